// Saving, dropping and erasing the program on the device, and the error list of the program
// check, driven through the menus and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/error_list.h"
#include "emulator/lcd.h"
#include "emulator/menus.h"
#include "emulator/run_control.h"
#include "emulator/signal_image.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

// Builds a program image, boots a simulated device from it, triggers an action from a menu node,
// and then compares the program in memory, the same bytes in the memory file, and the menu
// position with its LCD text. The device has run one pass before a test touches it, so the effects
// of loading are already in place. Some tests walk the menus by keys, while others write the node
// and row straight into the firmware and tap only the last key. Lines are counted from 0 in memory
// but from 1 in the displayed error list.
constexpr uint8_t kEsc = 1, kZ4 = 2, kOk = 6, kZ2 = 7;
constexpr uint8_t kI = ElementCode(KindI), kQ = ElementCode(KindQ);
constexpr uint8_t kExitMenuSave = 1, kExitMenuExit = 2, kExitMenuShowError = 3;
constexpr uint8_t kNodeDeleteAll = 34;
constexpr int kProgramOffset = 16;  // the program region in the memory file

// The order in the constructor matters: the file must exist before Start loads it, and the pass
// that follows lets the first menu screen settle before a test changes nodes.
struct Device : DeviceHarness {
    explicit Device(const LadImage& image) {
        WriteFile(image.Bytes());
        Start();
        Pass();
    }
    // The editor's exit menu on one of its items, then OK.
    void ChooseFromExitMenu(uint8_t row) {
        // Node and row are set directly, so no earlier key has to lead here. Tap then acts on this
        // node and row, which is why both are written first.
        fw().menu.current_node = kNodeEditorExit;
        fw().menu.cursor_row = row;
        Tap(kOk);
    }
    uint8_t Node() { return fw().menu.current_node; }
    uint8_t Row() { return fw().menu.cursor_row; }
    // Cuts out the same span that ProgramInMemory copies, so the two strings can be compared byte
    // for byte. The header before offset 16 and the counter values behind the program are left
    // out.
    std::string ProgramInFile() { return FileBytes().substr(kProgramOffset, kProgramImageSize); }
    std::string ProgramInMemory() { return std::string(fw().program.begin(), fw().program.end()); }
};

// The LCD text a node shows.
std::string TextOf(uint8_t node) {
    // A separate Firmware renders the text, so the device under test keeps its own LCD contents
    // and the result is purely the node's fixed text.
    Firmware fw;
    LcdShowText(fw, NodeOf(node).text);
    return std::string(fw.lcd_text.begin(), fw.lcd_text.end());
}

// Takes a 12-character row from the LCD text. Inside Device the member Row() hides this function,
// so Row(text, n) is meant for the test bodies, where d.Row() is the cursor row.
std::string Row(const std::string& text, int row) { return text.substr(row * kLcdColumns, 12); }

// A sound rung on each given line, its contact numbered after the line so that a moved line is
// told from the others.
LadImage RungsOn(const std::vector<int>& lines) {
    LadImage image;
    for (int line : lines)
        image.Rung(line, Contact(kI, static_cast<uint8_t>(line + 1)), {0, kQ, 1});
    return image;
}

// Faulty lines (a connection of one bit alone) on lines 0..n-1.
LadImage FaultyLines(int n) {
    LadImage image;
    for (int line = 0; line < n; ++line) image.Rung(line, Contact(kI, 1, 0x88), {0, kQ, 1});
    return image;
}

// The contact number of each line, 0 for an empty line.
std::vector<int> LineMarks(const Firmware& fw, int lines) {
    std::vector<int> marks;
    for (int line = 0; line < lines; ++line) {
        // Byte 0 of a line is the kind of its first cell and byte 1 its number, so only column 0
        // is looked at. A line whose first cell is empty counts as empty here even if later cells
        // are filled.
        const uint8_t number = fw.program[line * kLineSize + 1];
        marks.push_back(number == CellEmpty ? 0 : number);
    }
    return marks;
}

TEST(ProgramStore, SaveClosesTheGapsAndWritesTheProgramAndTheRetentiveValues) {
    struct Case {
        const char* name;
        std::vector<int> used;
        std::vector<int> marks;  // the first lines after the save
        int used_lines;
    } cases[] = {
        {"empty lines 3, 4 and 7", {0, 1, 2, 5, 6, 8}, {1, 2, 3, 6, 7, 9, 0, 0, 0}, 6},
        {"an empty line 0 stays", {2, 3, 5}, {0, 3, 4, 6, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image = RungsOn(c.used);
        image.Counter(1, 5, BlockUsed | CounterRetentive);
        Device d(image);
        d.fw().program = image.program;  // the gaps as the editor leaves them (the start compacts)
        // 300 is 0x012C, stored low byte first, which gives the 2C 01 expected in the file below.
        // Counter 1 has to be retentive for this to test a kept value.
        d.fw().counter_values[0] = 300;
        d.fw().editor.resume_edit = 1;
        d.ChooseFromExitMenu(kExitMenuSave);
        EXPECT_TRUE(d.frame.Holding()) << "the saving message is held";
        EXPECT_EQ(LineMarks(d.fw(), static_cast<int>(c.marks.size())), c.marks);
        EXPECT_EQ(d.fw().used_line_count, c.used_lines);
        EXPECT_EQ(d.ProgramInFile(), d.ProgramInMemory());
        // The same four bytes are expected at two places, 34 bytes apart. The explicit length
        // keeps the zero byte, at which a plain string literal would end.
        EXPECT_EQ(d.FileBytes().substr(8180, 4), std::string("\x2C\x01\x32\x00", 4));
        EXPECT_EQ(d.FileBytes().substr(8214, 4), std::string("\x2C\x01\x32\x00", 4));
        EXPECT_EQ(d.Node(), kNodeRoot);
        EXPECT_EQ(d.Row(), 0);
        // Text() already gives the root menu although the saving message is still held: the hold
        // covers the screen but does not delay the menu change.
        EXPECT_EQ(d.Text(), TextOf(kNodeRoot));
        EXPECT_EQ(d.fw().editor.resume_edit, 0);
    }
}

TEST(ProgramStore, SavingAnEditBegunFromParametersReturnsToParameters) {
    Device d(RungsOn({0}));
    // This is a different exit node from the one ChooseFromExitMenu uses, so the nodes are set by
    // hand. The node it was entered from is set as well, and the root cursor ends on row 2 rather
    // than on row 0 as after a save from the editor.
    d.fw().menu.current_node = kNodeBlockScreensExit;
    d.fw().menu.previous_node = kNodeBlockScreens;
    d.fw().menu.cursor_row = 1;  // SAVE & EXIT
    d.Tap(kOk);
    EXPECT_EQ(d.Node(), kNodeRoot);
    EXPECT_EQ(d.Row(), 2);
}

TEST(ProgramStore, ExitDropsTheEditsSinceTheLastSave) {
    Device d(RungsOn({0}));
    d.fw().program[1] = 7;  // I1 becomes I7, and saved
    d.ChooseFromExitMenu(kExitMenuSave);
    const std::string saved = d.ProgramInFile();
    ASSERT_EQ(saved[1], 7);

    // The save leaves its message held, so time passes before the next edits and the next tap.
    d.Pass(1, 2000);
    d.fw().program[1] = 9;
    // A byte in the timer parameters is changed too, so that dropping the edits is tested on the
    // block settings as well as on the lines.
    d.fw().program[kTimerParams] = 0x55;
    d.fw().editor.resume_edit = 1;
    d.ChooseFromExitMenu(kExitMenuExit);
    EXPECT_EQ(d.ProgramInMemory(), saved);
    EXPECT_EQ(d.ProgramInFile(), saved);
    EXPECT_EQ(d.Node(), kNodeRoot);
    EXPECT_EQ(d.Row(), 0);
    EXPECT_EQ(d.Text(), TextOf(kNodeRoot));
    EXPECT_EQ(d.fw().editor.resume_edit, 0);
}

TEST(ProgramStore, DeleteWritesAnEmptyProgramAndEndsOnDeleteInTheProgramMenu) {
    LadImage image = RungsOn({0, 1});
    // A timer, a text character and a running counter are set besides the rungs, so an erase that
    // cleared only the lines would be noticed.
    image.Timer(1, 0, 10);
    image.program[kTextMessages] = 'A';
    image.header[3] = 1;  // the backlight mode is no part of the program
    Device d(image);
    d.fw().counter_values[0] = 12;
    d.Tap(kOk);  // PROGRAM
    d.Tap(kZ2);  // DELETE
    d.Tap(kOk);
    ASSERT_EQ(d.Text(), TextOf(33));
    d.Tap(kOk);  // DELETE!

    LadImage empty;
    EXPECT_EQ(d.ProgramInMemory(), std::string(empty.program.begin(), empty.program.end()));
    EXPECT_EQ(d.ProgramInFile(), d.ProgramInMemory());
    // The cleared counter reads 0 in memory, while its word in the file becomes 05 00; the two
    // places do not hold the same number.
    EXPECT_EQ(d.FileBytes().substr(8180, 2), std::string("\x05\x00", 2));
    EXPECT_EQ(d.fw().counter_values[0], 0);
    EXPECT_EQ(d.FileBytes()[3], 1);
    EXPECT_EQ(d.Node(), kNodeProgram);
    // Row 1 is the DELETE item that Z2 had moved to, so the cursor returns to where the deletion
    // began.
    EXPECT_EQ(d.Row(), 1);
    EXPECT_EQ(d.Text(), TextOf(kNodeProgram));
}

TEST(ProgramStore, DeleteAllErasesTheProgramAndTheSettings) {
    // Runs once without failed password entries and once with four; the erase must give the same
    // result both times.
    for (const uint8_t failures : {0, 4}) {
        SCOPED_TRACE(failures);
        LadImage image = RungsOn({0, 3});
        image.Counter(2, 9);
        // The header bytes are mostly nonzero, so clearing them can be seen. Unlike the plain
        // delete, this one must wipe the header too, both in the file and in memory.
        image.header = {0x34, 0x12, 2, 1, 7, 0, 0, 0};
        Device d(image);
        d.fw().menu.password_failures = failures;
        d.fw().menu.current_node = kNodeDeleteAll;
        d.Tap(kOk);
        EXPECT_TRUE(d.frame.Holding()) << "the initialising message is held";

        const std::string file = d.FileBytes();
        // Stops the test on a short file, because substr throws when its start lies beyond the
        // end.
        ASSERT_GE(file.size(), 4034u);
        // Both bounds are inclusive, hence the + 1: all(0, 7, 0) compares eight bytes.
        auto all = [&](int from, int to, char value) {
            return file.substr(from, to - from + 1) == std::string(to - from + 1, value);
        };
        EXPECT_TRUE(all(0, 7, 0));
        EXPECT_TRUE(all(16, 3015, '\x80'));
        EXPECT_TRUE(all(3016, 3455, 0));
        EXPECT_TRUE(all(3456, 4031, '\x80'));
        EXPECT_EQ(d.fw().header, (std::array<uint8_t, kHeaderSize>{}));
        EXPECT_EQ(d.Node(), kNodeRoot);
        EXPECT_EQ(d.Row(), 0);
        EXPECT_EQ(d.Text(), TextOf(kNodeRoot));
    }
}

TEST(ErrorList, OneRowPerErrorWithItsCodeAndLine) {
    Device d(LadImage{});
    d.ChooseFromExitMenu(kExitMenuShowError);
    EXPECT_EQ(d.Node(), kNodeErrorList);
    const std::string first("\x45\x72\x85\x35\x30\x2F\x4C\x6E\x85\x30\x30\x31", 12);
    EXPECT_EQ(Row(d.Text(), 0), first) << "the empty program: Er-50/Ln-001";
    EXPECT_EQ(d.Text().substr(12), std::string(36, '\x80'));
    EXPECT_EQ(d.fw().editor.active, 1);
    EXPECT_FALSE(d.frame.Holding());

    Device four(FaultyLines(5));
    four.ChooseFromExitMenu(kExitMenuShowError);
    for (int row = 0; row < 4; ++row) {
        const std::string line = "00" + std::to_string(row + 1);
        // The literals are split because a hex escape takes in every hex digit after it, so the 9s
        // would otherwise become part of \x85.
        EXPECT_EQ(Row(four.Text(), row),
                  "Er\x85"
                  "99/Ln\x85" +
                      line);
    }
}

TEST(ErrorList, TheKeysPickAnEntryAndLeadToItsLine) {
    LadImage image;
    for (int line = 0; line < 4; ++line) image.Rung(line, Contact(kI, 1), {0, kQ, 1});
    // The gaps at 5, 7 and 8 close when the device loads the image, so the lines written at 4, 6,
    // 9 and 10 end up at 4, 5, 6 and 7.
    for (int line : {4, 6, 9, 10}) image.Rung(line, Contact(kI, 1, 0x88), {0, kQ, 1});
    Device d(image);
    d.ChooseFromExitMenu(kExitMenuShowError);
    ASSERT_EQ(d.fw().connection_error_count, 4);
    EXPECT_EQ(d.fw().editor.top_line, 4) << "compacted: the faulty lines are 4-7";

    d.fw().menu.cursor_row = 3;
    d.Tap(kZ2);
    EXPECT_EQ(d.Row(), 0) << "Z2 on the fourth wraps to the first";
    d.Tap(kZ4);
    EXPECT_EQ(d.Row(), 3) << "Z4 on the first wraps to the fourth";
    d.Tap(kZ4);
    EXPECT_EQ(d.Row(), 2);
    d.Tap(kEsc);
    EXPECT_EQ(d.Node(), NodeOf(kNodeErrorList).parent);
    EXPECT_EQ(d.fw().error_list_lock, 0);
    EXPECT_EQ(d.fw().editor.top_line, 6);
    EXPECT_EQ(d.fw().editor.cursor_line, 6);
    EXPECT_EQ(d.Row(), 0);
}

TEST(ErrorList, LeavingOnLine248PutsTheCursorOnThatLine) {
    LadImage image;
    for (int line = 0; line < 247; ++line) image.Rung(line, Contact(kI, 1), {0, kQ, 1});
    image.Rung(247, Contact(kI, 1, 0x88), {0, kQ, 1});
    Device d(image);
    d.ChooseFromExitMenu(kExitMenuShowError);
    EXPECT_EQ(Row(d.Text(), 0),
              "Er\x85"
              "99/Ln\x85"
              "248");
    // The picked line must stay under the cursor: with the top line held at 246, row 1 gives 246 +
    // 1 = 247.
    d.Tap(kEsc);
    // The editor keeps its top line at 246 at most and moves the cursor down instead.
    EXPECT_EQ(d.fw().editor.cursor_line, 247);
    EXPECT_EQ(d.fw().editor.top_line, 246);
    EXPECT_EQ(d.Row(), 1);

    d.fw().menu.current_node = kNodeErrorList;
    ErrorListLeave(d.fw());
    EXPECT_EQ(d.fw().editor.top_line, 247);
    EXPECT_EQ(d.Row(), 0);
}

TEST(ErrorList, WithoutAnEntryTheKeysDoNothing) {
    Device d(RungsOn({0}));
    d.fw().menu.current_node = kNodeErrorList;
    d.fw().error_list_lock = 1;
    // With no entries there is no line to go to, so even ESC must leave the node as it is.
    d.fw().connection_error_count = 0;
    d.fw().menu.cursor_row = 0;
    for (uint8_t key : {kEsc, kZ2, kZ4}) {
        d.Tap(key);
        EXPECT_EQ(d.Node(), kNodeErrorList);
        EXPECT_EQ(d.Row(), 0);
    }
}

TEST(ErrorList, ASoundProgramWhileStoppedShowsNoErrorAndReturnsToTheExitMenu) {
    Device d(RungsOn({0}));
    d.ChooseFromExitMenu(kExitMenuShowError);
    EXPECT_TRUE(d.frame.Holding()) << "NO ERROR is held for a second";
    const auto& shown = d.frame.ShownText();
    // ShownText is what the display holds, while Text() below already gives the exit menu. NO and
    // ERROR are split because E is a hex digit and would be read into \x80.
    EXPECT_EQ(std::string(shown.begin(), shown.begin() + 12),
              "NO\x80"
              "ERROR\x80\x80\x80\x80");
    EXPECT_EQ(d.Node(), kNodeEditorExit);
    EXPECT_EQ(d.Text(), TextOf(kNodeEditorExit));
    EXPECT_EQ(d.fw().error_list_lock, 0);
    // 900 and then 100 add up to exactly the one-second hold, so the message must still stand just
    // before the end and be gone at it.
    d.Pass(1, 900);
    EXPECT_TRUE(d.frame.Holding());
    d.Pass(1, 100);
    EXPECT_FALSE(d.frame.Holding());
    EXPECT_EQ(d.Node(), kNodeEditorExit) << "the check ran once";
}

TEST(ErrorList, ARunStartShowsNothingForASoundProgramAndTheRowsForAFaultyOne) {
    // RUN, CONTINUE: the input/output screen starts the run.
    Device sound(RungsOn({0}));
    sound.Tap(kZ2);
    sound.Tap(kOk);
    sound.Tap(kOk);
    EXPECT_TRUE(sound.fw().live_run_state & RunRunning);
    EXPECT_EQ(sound.Node(), kNodeSettingsScreen);
    // The same check from the exit menu would hold NO ERROR here; a run start must go straight to
    // the input/output screen.
    EXPECT_FALSE(sound.frame.Holding());
    EXPECT_EQ(sound.Text().find("ERROR"), std::string::npos);
    EXPECT_EQ(sound.Text().find("Er\x85"), std::string::npos);

    Device faulty(FaultyLines(2));
    faulty.Tap(kZ2);
    faulty.Tap(kOk);
    faulty.Tap(kOk);
    EXPECT_EQ(faulty.Node(), kNodeErrorList);
    EXPECT_EQ(Row(faulty.Text(), 1),
              "Er\x85"
              "99/Ln\x85"
              "002");
    // Input bit 0 is I1, the contact in front of Q1 on both lines. With it on, a running program
    // could switch the output, so an output that stays off means something.
    faulty.frame.UpdateInputs(UnitBase, 0x01);
    faulty.Pass(3);
    EXPECT_EQ(faulty.fw().live_run_state, 0);
    EXPECT_FALSE(faulty.Output(UnitBase, 0)) << "nothing runs";
}

}  // namespace
}  // namespace kavro::test
