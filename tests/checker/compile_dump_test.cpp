/*
 * Checks the text that CompileDumpText makes from a compiled network, and how DumpCompileTables
 * behaves when there is no text or no folder to write to. One test compiles a real program and
 * compares the written bytes with the text; the others set network fields by hand to reach
 * particular layouts. Count and LineOf pick out repeated labels and single CRLF-ended lines from
 * the result.
 */
#include "checker/compile_dump.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "checker/rung_compiler.h"
#include "platform/recording_message_service.h"
#include "tests/checker/checker_fixture.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

// The search resumes one character after each hit, so overlapping occurrences count as well.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Gives the text from the first match up to the next CRLF. Without a CRLF the length exceeds what
// is left, and substr stops at the end of the text.
std::string LineOf(const std::string& text, const std::string& start) {
    size_t at = text.find(start);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find("\r\n", at) - at);
}

TEST(CompileDump, ListsAtMost64GroupsPerOrLevelButEveryTerm) {
    LadderProgram program = test::ProgramOf({});
    // 70 equal lines give more groups than the 64 listed per OR level, while the AND1 terms are
    // expected in full.
    for (int line = 0; line < 70; ++line)
        std::copy(test::kStraightLine.begin(), test::kStraightLine.end(),
                  program.ladder_cells.begin() + line * kRungBytes);
    test::ScratchFolder scratch;
    CompiledNetwork network;
    RecordingMessageService messages;
    ASSERT_TRUE(CompileProgram(program, network, messages, TextService(), {scratch.path(), true}));
    const std::optional<std::string> text = test::ReadBytes(scratch.File(kCompileDumpFile));
    ASSERT_EQ(text, CompileDumpText(network));
    EXPECT_EQ(Count(*text, "OR1 No: "), 64u);
    EXPECT_EQ(Count(*text, "OR2 No: "), 64u);
    EXPECT_EQ(Count(*text, "AND1 No: "), 70u);
    const std::string sp(14, ' ');
    // The blanks fill each item up to a 14-column zone: "OR1 No:  63 " has 12 characters and takes
    // 2, the next item has 17 and takes 11 to end at column 28.
    EXPECT_EQ(LineOf(*text, "OR1 No:  63 "), "OR1 No:  63 " + sp.substr(12) + "no of inputs:  1 " +
                                                 sp.substr(3) + "Ouput line no:  63 " +
                                                 sp.substr(5) + " 0 ");
}

// Items are 14-column zones wide; an item that ends exactly on a zone start moves on a whole zone.
TEST(CompileDump, ZoneAdvanceAtAZoneBoundaryTakesAWholeZone) {
    CompiledNetwork network;
    // Terms 0 to 100 are listed, and 100 is the first number wide enough to make its item exactly
    // 14 characters.
    network.and1_count = 101;
    network.and1_line[100] = 100;
    // A term owns two neighbouring entries, so term 100 has 200 and 201. In the output the minus
    // sign of -3 takes the place of a leading blank.
    network.and1_pair[200] = -3;
    network.and1_pair[201] = 255;
    std::optional<std::string> text = CompileDumpText(network);
    ASSERT_TRUE(text);
    // "AND1 No:  100 " and "Line No:  100 " are 14 characters each.
    const std::string zone(14, ' ');
    EXPECT_EQ(LineOf(*text, "AND1 No:  100 "),
              "AND1 No:  100 " + zone + "Line No:  100 " + zone + "OR1  no: -3   Dev ID :  255 ");
    // One digit makes the item 12 characters, so only 2 blanks follow it.
    EXPECT_EQ(LineOf(*text, "AND1 No:  9 "),
              "AND1 No:  9   Line No:  0   OR1  no:  0   Dev ID :  0 ");
}

TEST(CompileDump, SectionsAndCoilTablesInOrder) {
    CompiledNetwork network;  // nothing compiled: every coil table NoGroup
    std::optional<std::string> text = CompileDumpText(network);
    ASSERT_TRUE(text);
    const std::string qd = "QD" + std::string(12, ' ') + " 255          " + " 255          " +
                           " 255          " + " 255          ";
    std::string blank_sections;  // 3 + 3 + 3 + 3 + 2 blank lines around the empty sections
    for (int i = 0; i < 14; ++i) blank_sections += "\r\n";
    EXPECT_EQ(text->substr(0, blank_sections.size() + qd.size()), blank_sections + qd);
    for (const char* label :
         {"QP", "QS", "QR", "MD", "MP", "MS", "MR", "TT", "RT", "CC", "RC", "DC"})
        EXPECT_EQ(Count(*text, std::string("\r\n") + label + "   "), 1u) << label;
    EXPECT_LT(text->find("QR"), text->find("\r\n\r\nMD"));
    EXPECT_LT(text->find("MR"), text->find("\r\n\r\nTT"));
    EXPECT_LT(text->find("RT"), text->find("\r\n\r\nCC"));
    // The line holds one NoGroup value for each of 32 coils.
    EXPECT_EQ(Count(LineOf(*text, "MD"), " 255 "), 32u);
    EXPECT_EQ(text->find("UD"), std::string::npos);  // U, V, W and X tables are not listed
}

TEST(CompileDump, SizeRunningPastTheMemberTableWritesNothing) {
    test::ScratchFolder scratch;
    CompiledNetwork network;
    // The two groups together claim 260 members.
    network.or1_size[0] = 200;
    network.or1_size[1] = 60;
    EXPECT_FALSE(CompileDumpText(network));
    DumpCompileTables(network, scratch.path());
    EXPECT_FALSE(std::filesystem::exists(scratch.File(kCompileDumpFile)));
}

TEST(CompileDump, UnwritableFolderIsSilent) {
    // Passing means that the call returned: an exception leaving it would make the test fail.
    DumpCompileTables(CompiledNetwork{}, "/nonexistent-folder/for/dump");
    SUCCEED();
}

}  // namespace
}  // namespace plinkqv
