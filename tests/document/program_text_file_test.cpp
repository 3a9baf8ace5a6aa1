/*
 * Checks the text form of a ladder program: what ProgramFileText lays out, what WriteProgramFile
 * puts on disk and what ReadProgramFile takes back. The layout is positional, 780 lines ended by
 * CRLF, so the tests pin line numbers as well as values. A read either fills the document or fails
 * and leaves it as it was, and title and path stay with the target except for one special file.
 * The fixture passes read and write results through the reporting functions, so message boxes can
 * be checked, while the cause and damage tests call the reader directly.
 */
#include "document/program_text_file.h"

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "platform/recording_message_service.h"
#include "tests/support/document_fixtures.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

using test::ScratchFolder;

// Splits on CRLF only, so a lone CR or LF stays inside its line. A final CRLF adds no empty line
// after it, and a last line without one is marked, which makes a missing ending fail the
// comparison.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos) + "<no CRLF>");
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class ProgramFileTest : public ::testing::Test {
protected:
    // A read and a write as the commands do them: a failure shows its box.
    bool Read(LadderProgram& program, const std::string& path, const TextService& language) {
        // The scratch folder is passed as the program folder, which is what lets a def.txt written
        // there count as the program's own in the title and path test.
        return ReportProgramFileRead(ReadProgramFile(program, path, folder.path()), path, messages,
                                     language);
    }
    bool Read(LadderProgram& program, const std::string& path) {
        return Read(program, path, texts);
    }
    bool Write(const LadderProgram& program, const std::string& path) {
        return ReportProgramFileWrite(WriteProgramFile(program, path), messages);
    }

    ScratchFolder folder;
    RecordingMessageService messages;
    TextService texts;
};

TEST_F(ProgramFileTest, NewDocumentIsTheFixedLayout) {
    LadderProgram p;
    ResetToNewProgram(p);
    std::string text = ProgramFileText(p);
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    std::vector<std::string> lines = Lines(text);
    // 780 is 3 head lines, 250 rungs, 92 table lines and 435 text lines. Texts that are empty
    // still take a line each, since a reader finds an item by its position.
    ASSERT_EQ(lines.size(), 780u);
    // Each number is written with a blank on both sides, so two neighbours are two blanks apart.
    // The first is the model, followed by the three extension modules.
    EXPECT_EQ(lines[0], " 1  0  0  0 ");
    EXPECT_EQ(lines[1], "Untitled.q64");
    EXPECT_EQ(lines[2], "");
    for (int line = 4; line <= 253; ++line) ASSERT_EQ(lines[line - 1], Repeat(" 128 ", 12)) << line;
    for (int line = 254; line <= 269; ++line) EXPECT_EQ(lines[line - 1], Repeat(" 0 ", 7)) << line;
    for (int line = 270; line <= 285; ++line) EXPECT_EQ(lines[line - 1], Repeat(" 0 ", 11)) << line;
    for (int line = 286; line <= 301; ++line) EXPECT_EQ(lines[line - 1], Repeat(" 0 ", 5)) << line;
    // The 12 analog blocks have five numbers to a line. Row 5 of the analog table is not written,
    // which is why the round trip below treats it apart.
    for (int line = 302; line <= 313; ++line)
        EXPECT_EQ(lines[line - 1], " 0  0  128  128  0 ") << line;
    for (int line = 314; line <= 329; ++line)
        EXPECT_EQ(lines[line - 1], " 128  0  0  0  0  0  0 ") << line;
    for (int line = 330; line <= 345; ++line) EXPECT_EQ(lines[line - 1], Repeat(" 0 ", 36)) << line;
    for (int line = 346; line <= 780; ++line) ASSERT_EQ(lines[line - 1], "") << line;
}

TEST_F(ProgramFileTest, LinesLandWhereTheLayoutPutsThem) {
    LadderProgram p;
    ResetToNewProgram(p);
    p.ladder_cells[249 * 12 + 11] = 7;
    p.time_switch_params[TimeSwitchIndex(6, 15)] = 1;
    p.timer_params[TimerIndex(10, 0)] = 2;
    p.compare_params[CompareIndex(6, 15)] = 3;
    p.text_messages[TextCellIndex(35, 15)] = 4;
    p.comments_i[0] = "I1";
    p.comments_m[31] = "M32";
    p.comments_p[0] = "P1";
    p.comments_x[15] = "X16";
    p.rung_comments[0] = "R0";
    p.footer_texts[8] = "F8";
    std::vector<std::string> lines = Lines(ProgramFileText(p));
    EXPECT_EQ(lines[253 - 1], Repeat(" 128 ", 11) + " 7 ");
    EXPECT_EQ(lines[269 - 1], Repeat(" 0 ", 6) + " 1 ");
    EXPECT_EQ(lines[270 - 1], Repeat(" 0 ", 10) + " 2 ");
    EXPECT_EQ(lines[329 - 1], " 128 " + Repeat(" 0 ", 5) + " 3 ");
    EXPECT_EQ(lines[345 - 1], Repeat(" 0 ", 35) + " 4 ");
    EXPECT_EQ(lines[346 - 1], "I1");
    EXPECT_EQ(lines[425 - 1], "M32");
    EXPECT_EQ(lines[470 - 1], "P1");
    EXPECT_EQ(lines[521 - 1], "X16");
    EXPECT_EQ(lines[522 - 1], "R0");
    EXPECT_EQ(lines[780 - 1], "F8");
}

TEST_F(ProgramFileTest, RoundTripRestoresEveryStoredMember) {
    LadderProgram with_awkward_texts = test::FilledProgram();
    // A comma, leading blanks and trailing blanks would each be lost or split the text if it were
    // written bare, so these cases need the quoted form to come back unchanged.
    with_awkward_texts.comments_i[0] = "start, stop";
    with_awkward_texts.rung_comments[7] = "   leading blanks";
    with_awkward_texts.rung_comments[8] = "trailing blanks   ";
    // Inner quotes survive in this text, which has no comma and no outer blanks. In a text that
    // has to be quoted they turn into apostrophes, as the next test shows.
    with_awkward_texts.footer_texts[0] = "a \"quote\" inside";
    with_awkward_texts.program_title = "plant, v2.q64";
    with_awkward_texts.program_path = " /home/user/plant, v2.q64";
    LadderProgram empty;
    ResetToNewProgram(empty);

    const std::pair<const char*, LadderProgram> sources[] = {
        {"all values", test::AllValuesProgram()},
        {"filled", test::FilledProgram()},
        {"awkward texts", with_awkward_texts},
        {"new", empty},
    };
    for (const auto& [name, source] : sources) {
        std::string path = folder.File("round.q64");
        ASSERT_TRUE(Write(source, path)) << name;
        ASSERT_EQ(Lines(test::ReadBytes(path)).size(), 780u) << name;

        LadderProgram target = test::AllValuesProgram();
        // Title, path and marks are given values of their own, so that a read which overwrote them
        // would show up in the comparison.
        target.program_title = "target.q64";
        target.program_path = "/target.q64";
        target.text_message_used.fill(1);
        // The expected result is the source, except for the members a read leaves to the target:
        // title, path, the text message marks and analog row 5.
        LadderProgram expected = source;
        expected.program_title = target.program_title;
        expected.program_path = target.program_path;
        expected.text_message_used = target.text_message_used;
        for (int block = 0; block < kAnalogCount; ++block)
            expected.analog_params[AnalogIndex(5, block)] =
                target.analog_params[AnalogIndex(5, block)];

        ASSERT_TRUE(Read(target, path)) << name;
        EXPECT_TRUE(test::SameDocument(target, expected)) << name;
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ProgramFileTest, QuotedTextsTurnInnerQuotesIntoApostrophes) {
    LadderProgram p = test::FilledProgram();
    // The comma forces the outer quotes, and a quote inside them would end the text early. The
    // inner ones are therefore written as apostrophes, a change that reading does not undo.
    p.comments_q[0] = "\"on\", \"off\"";
    std::string path = folder.File("q.q64");
    ASSERT_TRUE(Write(p, path));
    EXPECT_EQ(Lines(test::ReadBytes(path))[378 - 1], "\"'on', 'off'\"");
    LadderProgram back = test::FilledProgram();
    ASSERT_TRUE(Read(back, path));
    EXPECT_EQ(back.comments_q[0], "'on', 'off'");
    // The neighbouring comment must still be in its place, which shows that the comma was not
    // taken as a separator between items.
    EXPECT_EQ(back.comments_q[1], p.comments_q[1]);
}

TEST_F(ProgramFileTest, TextsAreWindows1252AndLineBreaksCannotSplitALine) {
    LadderProgram p = test::FilledProgram();
    // In Windows-1252 ç, ã and € are the single bytes E7, E3 and 80.
    p.comments_i[0] = "Ação €";
    // CR and LF become one blank each, hence the two blanks expected below. A line break left in
    // the text would push each later item down a line.
    p.comments_i[1] = "two\r\nlines";
    // Of the Polish letters only ó exists in Windows-1252, as F3; ż, ł and ć each become one
    // question mark.
    p.comments_i[2] = "Zażółć";
    std::vector<std::string> lines = Lines(ProgramFileText(p));
    ASSERT_EQ(lines.size(), 780u);
    EXPECT_EQ(lines[346 - 1], "A\xE7\xE3o \x80");
    EXPECT_EQ(lines[347 - 1], "two  lines");
    EXPECT_EQ(lines[348 - 1], "Za?\xF3??");
}

TEST_F(ProgramFileTest, TitleAndPathComeOnlyFromTheProgramFoldersDefTxt) {
    LadderProgram source = test::FilledProgram();
    struct Case {
        std::string path;
        bool adopted;
    };
    // The path is compared as text. "//def.txt" and "sub/../def.txt" lead to the same file as the
    // first case, yet the title and path in it are not adopted.
    const Case cases[] = {
        {folder.File("def.txt"), true},       {folder.File("DEF.TXT"), false},
        {folder.path() + "//def.txt", false}, {folder.File("sub/../def.txt"), false},
        {folder.File("other.txt"), false},
    };
    // On POSIX systems a path through "sub/.." resolves only if sub exists, so without this folder
    // that case would fail to open at all.
    std::filesystem::create_directory(folder.File("sub"));
    for (const Case& c : cases) {
        ASSERT_TRUE(Write(source, c.path)) << c.path;
        LadderProgram target;
        target.program_title = "kept.q64";
        target.program_path = "/kept.q64";
        ASSERT_TRUE(Read(target, c.path)) << c.path;
        EXPECT_EQ(target.program_title, c.adopted ? "plant.q64" : "kept.q64") << c.path;
        EXPECT_EQ(target.program_path, c.adopted ? "/home/user/plant.q64" : "/kept.q64") << c.path;
    }
}

TEST_F(ProgramFileTest, BadFilesFailAndLeaveTheDocumentAlone) {
    LadderProgram good;
    ResetToNewProgram(good);
    const std::string text = ProgramFileText(good);
    // The first " 128 " in the text is the first cell of rung 0. 256 is one more than a byte can
    // hold.
    std::string cell_256 = text;
    cell_256.replace(cell_256.find(" 128 "), 5, " 256 ");
    std::string junk_cell = text;
    junk_cell.replace(junk_cell.find(" 128 "), 5, " 1x8 ");
    std::string negative_cell = text;
    negative_cell.replace(negative_cell.find(" 128 "), 5, " -1 ");
    // This replaces the leading " 1 ", the model number, with a value above 32767, the largest
    // that 16 signed bits can hold.
    std::string model_overflow = text;
    model_overflow.replace(0, 3, " 40000 ");
    std::string too_many_items;
    // Every line is one item, so 32768 lines are one item over the limit of 32767.
    for (int i = 0; i < 32768; ++i) too_many_items += "x\r\n";

    const std::pair<const char*, std::string> cases[] = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"cut after the tables", text.substr(0, text.find("\r\n\r\n", 2000))},
        {"cell 256", cell_256},
        {"junk cell", junk_cell},
        {"negative cell", negative_cell},
        {"model overflow", model_overflow},
        {"empty", ""},
        {"more than 32767 items", too_many_items},
        {"binary", std::string("\0\xFF\x01,\"", 5)},
    };
    for (const auto& [name, bytes] : cases) {
        std::string path = folder.File("bad.q64");
        test::WriteBytes(path, bytes);
        LadderProgram target = test::FilledProgram();
        // Emptying the list for each case lets the count below prove that one failure shows
        // exactly one box.
        messages.messages.clear();
        EXPECT_FALSE(Read(target, path)) << name;
        // The numbers ahead of the bad spot are valid in several cases, so a reader that stored
        // values while parsing would leave traces here.
        EXPECT_TRUE(test::SameDocument(target, test::FilledProgram())) << name;
        ASSERT_EQ(messages.messages.size(), 1u) << name;
        EXPECT_EQ(messages.messages[0].text, "Unable to open file." + path) << name;
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    }

    LadderProgram target = test::FilledProgram();
    EXPECT_FALSE(Read(target, folder.File("missing.q64")));
    EXPECT_EQ(messages.messages.back().text, "Unable to open file." + folder.File("missing.q64"));
}

TEST_F(ProgramFileTest, ReadMessageFollowsTheLanguage) {
    LadderProgram target;
    const TextService pt(LangPortuguese);
    EXPECT_FALSE(Read(target, "/no/file.q64", pt));
    EXPECT_EQ(messages.messages.back().text, "Não foi possível abrir o arquivo./no/file.q64");
}

// Each cause of a failed read, and the words shown for it: message 4226 and the path, whatever
// the cause, in the user's language.
TEST_F(ProgramFileTest, EachReadFailureHasItsCauseAndTheWordsOf4226) {
    // The file opens and its first line is well formed, but the rest is absent, so the cause is
    // its content and not access to it.
    test::WriteBytes(folder.File("short.q64"), " 1  0  0  0 \r\n");
    // A folder exists under that name but cannot be read as a file, so it counts as unreadable,
    // just like a missing one.
    std::filesystem::create_directory(folder.File("folder.q64"));
    const std::pair<const char*, ProgramFileError> causes[] = {
        {"missing.q64", ProgramFileError::Unreadable},
        {"folder.q64", ProgramFileError::Unreadable},
        {"short.q64", ProgramFileError::NotAProgram},
    };
    for (const auto& [file, cause] : causes) {
        LadderProgram target;
        const Result<void, ProgramFileError> read =
            ReadProgramFile(target, folder.File(file), folder.path());
        ASSERT_FALSE(read) << file;
        EXPECT_EQ(read.error(), cause) << file;
    }
    const std::pair<int, std::string> languages[] = {
        {LangEnglish, "Unable to open file./a.q64"},
        {LangPortuguese, "Não foi possível abrir o arquivo./a.q64"},
        {LangPolish, "Nie można otworzyć pliku./a.q64"},
    };
    for (const auto& [language, text] : languages)
        for (ProgramFileError cause : {ProgramFileError::Unreadable, ProgramFileError::NotAProgram})
            EXPECT_EQ(ProgramFileErrorText(cause, "/a.q64", TextService(language)), text);
}

TEST_F(ProgramFileTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    LadderProgram p = test::FilledProgram();
    // The folders on the way are not created by a write; their absence is reported as a path that
    // was not found.
    EXPECT_FALSE(Write(p, folder.File("no/such/folder/a.q64")));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Path not found");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);

    // A folder in the way of the file: the write fails and the folder stays.
    std::filesystem::create_directory(folder.File("taken.q64"));
    EXPECT_FALSE(Write(p, folder.File("taken.q64")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("taken.q64")));
}

TEST_F(ProgramFileTest, OlderLayoutReadsWithResetValuesForWhatItLacks) {
    // The program is filled first, so items the older layout lacks must be set to their reset
    // values by the read itself. The checks in this loop hold for both files, because the commas
    // in the second one only affect the rung comments that come later.
    for (const char* fixture : {"older_layout.q61", "older_layout_commas.q61"}) {
        LadderProgram p = test::FilledProgram();
        ASSERT_TRUE(Read(p, test::FixturePath(fixture))) << fixture;
        EXPECT_EQ(p.model, 0);
        EXPECT_EQ(p.ext_modules, (std::array<int16_t, 3>{1, 0, 0}));
        EXPECT_EQ(p.program_title, "plant.q64");  // not def.txt: the name stays
        // The number bytes 49 and 50 are still in the older form after reading. Turning them into
        // 210 and 211 is the separate step of UpgradeCellNumberCodes.
        const uint8_t rung0[12] = {73, 49, 133, 74, 50, 133, 133, 133, 133, 148, 81, 49};
        for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(p.ladder_cells[slot], rung0[slot]);
        EXPECT_EQ(p.ladder_cells[12 + 11], 64);
        EXPECT_EQ(p.time_switch_params[TimeSwitchIndex(6, 15)], 16);
        EXPECT_EQ(p.timer_params[TimerIndex(10, 15)], 200);
        EXPECT_EQ(p.counter_params[CounterIndex(4, 15)], 4);
        EXPECT_EQ(p.analog_params[AnalogIndex(2, 11)], 255);
        EXPECT_EQ(p.text_messages[TextCellIndex(35, 15)], 80);
        for (int block = 0; block < kCompareCount; ++block) {
            EXPECT_EQ(p.compare_params[CompareIndex(0, block)], 128);
            EXPECT_EQ(p.compare_params[CompareIndex(6, block)], 0);
        }
        EXPECT_EQ(p.comments_m[15], "M16 comment");
        // M16 is the last M comment filled from this layout, though the program has room for 32.
        EXPECT_EQ(p.comments_m[16], "");
        EXPECT_EQ(p.comments_t[0], "T1 comment");
        EXPECT_EQ(p.comments_a[11], "A12 comment");
        for (const std::string& comment : p.comments_p) EXPECT_EQ(comment, "");
        EXPECT_EQ(p.comments_rtc[0], "RTC1 comment");
        EXPECT_EQ(p.comments_x[15], "X16 comment");
    }
    LadderProgram plain;
    ASSERT_TRUE(Read(plain, test::FixturePath("older_layout.q61")));
    EXPECT_EQ(plain.rung_comments[3], "rung 3");
    EXPECT_EQ(plain.rung_comments[249], "rung 249");
    EXPECT_EQ(plain.footer_texts[8], "footer 8");

    // In the file with commas a comma still splits its text into items, as it always has.
    LadderProgram commas;
    // The split adds two items, "start" and "stop", so what follows moves on by two places: the
    // comment meant for rung 1 ends up at index 3.
    ASSERT_TRUE(Read(commas, test::FixturePath("older_layout_commas.q61")));
    EXPECT_EQ(commas.rung_comments[0], "rung 0");
    EXPECT_EQ(commas.rung_comments[1], "start");
    EXPECT_EQ(commas.rung_comments[2], "stop");
    EXPECT_EQ(commas.rung_comments[3], "rung 1");
}

TEST(UpgradeCellNumberCodes, ConvertsTheOlderNumberForms) {
    struct Case {
        uint8_t before;
        uint8_t after;
    };
    // Two ranges move: 49 to 64 gain 161 and become 210 to 225, and 10 to 24 gain 160 and become
    // 170 to 184. The values next to each range, 9, 25, 48 and 65, must stay, as must codes
    // already in the new form, such as 210.
    const Case cases[] = {{49, 210}, {64, 225}, {10, 170},  {24, 184},  {48, 48},   {65, 65},
                          {9, 9},    {25, 25},  {128, 128}, {133, 133}, {209, 209}, {210, 210}};
    LadderProgram p;
    // Case i goes to slot i of rung i, so the twelve cases use each slot once. The conversion thus
    // goes by the byte's value, not its slot: 49 is converted in slot 0, where a contact code
    // stands.
    for (size_t i = 0; i < std::size(cases); ++i) p.ladder_cells[i * 12 + i % 12] = cases[i].before;
    UpgradeCellNumberCodes(p);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(p.ladder_cells[i * 12 + i % 12], cases[i].after) << int(cases[i].before);
}

}  // namespace
}  // namespace plinkqv

namespace plinkqv {
namespace {

// Damaged files of every kind: the reader answers each one without touching memory it does not
// own (the sanitizer build runs this too) and never half-fills the document.
TEST(ProgramFileDamage, EveryDamagedFileIsReadWholeOrNotAtAll) {
    const std::string good = ProgramFileText(test::AllValuesProgram());
    test::ScratchFolder folder;
    const std::string path = folder.File("damaged.q64");
    // A fixed seed gives the same number sequence on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    // Mostly characters that mean something to the parser: separators, quotes, line breaks,
    // digits, signs and exponents. The last one is a byte outside ASCII.
    const char alphabet[] = " ,\"\r\n0123456789-.eEx\xE9";
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            size_t at = random() % text.size();
            switch (random() % 4) {
            // The -1 leaves out the string's closing zero byte.
            case 0: text[at] = alphabet[random() % (sizeof alphabet - 1)]; break;
            case 1: text.erase(at, 1 + random() % 40); break;
            case 2:
                text.insert(
                    at, std::string(1 + random() % 3, alphabet[random() % (sizeof alphabet - 1)]));
                break;
            case 3: text.resize(at); break;
            }
            // A cut at position 0 empties the text, and the next edit would then take a remainder
            // by zero.
            if (text.empty()) text = ",";
        }
        test::WriteBytes(path, text);
        LadderProgram target = test::FilledProgram();
        // Some edits leave a file that is still readable, so success is accepted without further
        // checks. Only a refusal has a fixed outcome: the target is unchanged.
        if (!ReadProgramFile(target, path, folder.path())) {
            ASSERT_TRUE(test::SameDocument(target, test::FilledProgram())) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace plinkqv
