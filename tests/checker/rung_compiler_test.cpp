#include "checker/rung_compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "checker/compile_dump.h"
#include "localization/string_table.h"
#include "platform/recording_message_service.h"
#include "tests/checker/checker_fixture.h"
#include "tests/support/test_support.h"

namespace plinkqv {

// A fault as a failed expectation names it.
void PrintTo(const CompileFault& fault, std::ostream* out) {
    *out << (fault.kind == CompileFaultKind::SubscriptOutOfRange ? "out of range" : "error ")
         << fault.number << " at line " << fault.line << ", texts " << fault.text_ids[0] << " + "
         << fault.text_ids[1];
}

namespace {

using test::E;
using test::H;
using test::kI;
using test::kLD;
using test::kLR;
using test::kLRD;
using test::kLU;
using test::kLUR;
using test::kLURD;
using test::kNoWire;
using test::kQ;
using test::kRD;
using test::kUR;
using test::kURD;
using test::LadderLine;
using test::N;

std::string T(int id) { return LoadText(id, LangEnglish); }

// A numbered fault: its number, the 1-based line (0 = none) and the texts of its message.
CompileFault Numbered(int number, int line, std::array<int, 2> text_ids) {
    return {CompileFaultKind::Numbered, number, line, text_ids};
}
const CompileFault kOutOfRange{CompileFaultKind::SubscriptOutOfRange, 0, 0, {}};

class RungCompilerTest : public ::testing::Test {
protected:
    // Compiles; a failure carries the fault's message.
    ::testing::AssertionResult Compiles(const LadderProgram& program) {
        const Result<void, CompileFault> compiled = CompileNetwork(program, network);
        if (compiled) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << CompileFaultText(compiled.error(), TextService());
    }
    // The fault of a compile that must fail.
    CompileFault FaultOf(const LadderProgram& program) {
        const Result<void, CompileFault> compiled = CompileNetwork(program, network);
        EXPECT_FALSE(compiled.ok());
        return compiled ? CompileFault{} : compiled.error();
    }
    // The compile with its box and dump.
    bool CompileWithBox(const LadderProgram& program, const TextService& texts = TextService()) {
        return CompileProgram(program, network, messages, texts, {scratch.path(), true});
    }
    bool DumpWritten() const { return std::filesystem::exists(scratch.File(kCompileDumpFile)); }

    test::ScratchFolder scratch;
    RecordingMessageService messages;
    CompiledNetwork network;
};

TEST_F(RungCompilerTest, EmptyGridHasNoProgramToRun) {
    EXPECT_EQ(FaultOf(test::ProgramOf({})), Numbered(50, 0, {4263, 0}));
    EXPECT_EQ(T(4263), "There is no program to run.");
}

TEST_F(RungCompilerTest, OneStraightLineCompilesToOneGroupPerLevel) {
    ASSERT_TRUE(CompileWithBox(test::ProgramOf({test::kStraightLine})));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(network.rung_count, 1);
    EXPECT_EQ(network.rung_first_line[0], 0);
    EXPECT_EQ(network.rung_last_line[0], 0);
    for (int level = 1; level <= 3; ++level) {
        ConstOrLevelTables t = OrLevel(std::as_const(network), level);
        EXPECT_EQ(t.count, 1) << level;
        EXPECT_EQ(t.size[0], 1) << level;
        EXPECT_EQ(t.line[0], 0) << level;
        EXPECT_EQ(t.member[0], 0) << level;  // I1's signal, then term 0
    }
    for (int level = 1; level <= 2; ++level) {
        ConstAndLevelTables t = AndLevel(std::as_const(network), level);
        EXPECT_EQ(t.count, 1) << level;
        EXPECT_EQ(t.pair[0], 0) << level;
        EXPECT_EQ(t.pair[1], 255) << level;  // the link always conducts
        EXPECT_EQ(t.line[0], 0) << level;
    }
    CompiledNetwork expected_coils;           // every coil table NoGroup ...
    expected_coils.q_contactor_coils[0] = 0;  // ... but Q1's contactor
    CompiledNetwork coils = network;
    ClearLevelTables(coils, NetworkLevel::Or1);  // compare the coil tables only
    for (auto level :
         {NetworkLevel::And1, NetworkLevel::Or2, NetworkLevel::And2, NetworkLevel::Or3})
        ClearLevelTables(coils, level);
    coils.rung_count = 0;
    coils.rung_first_line.fill(0);
    coils.rung_last_line.fill(0);
    EXPECT_TRUE(coils == expected_coils);
    EXPECT_EQ(test::ReadBytes(scratch.File(kCompileDumpFile)),
              test::ReadFixture("checker/one_line_x.txt"));

    std::filesystem::remove(scratch.File(kCompileDumpFile));
    ASSERT_TRUE(CompileProgram(test::ProgramOf({test::kStraightLine}), network, messages,
                               TextService(), {scratch.path(), false}));
    EXPECT_FALSE(DumpWritten());
}

// Line 0: I1 joined down (kLRD) to I2 on line 1 (kLU); I3 in column 2 of line 0.
constexpr LadderLine kOrTop = {kI, N(1), kLRD, kI, N(3), kLR, H, H, kLR, CoilContactor, kQ, N(1)};
constexpr LadderLine kOrBottom = {kI, N(2), kLU, E, E, E, E, E, E, E, E, E};

TEST_F(RungCompilerTest, TwoLineOrFormsOneGroupOfTwo) {
    ASSERT_TRUE(Compiles(test::ProgramOf({kOrTop, kOrBottom})));
    EXPECT_EQ(network.rung_count, 1);
    EXPECT_EQ(network.rung_last_line[0], 1);
    EXPECT_EQ(network.or1_count, 1);
    EXPECT_EQ(network.or1_size[0], 2);
    EXPECT_EQ(network.or1_line[0], 0);
    EXPECT_EQ(network.or1_member[0], 0);
    EXPECT_EQ(network.or1_member[1], 1);
    EXPECT_EQ(network.and1_count, 1);
    EXPECT_EQ(network.and1_pair[0], 0);
    EXPECT_EQ(network.and1_pair[1], 2);  // I3
    EXPECT_EQ(network.q_contactor_coils[0], 0);
}

// One rung over all 250 lines, each column's wires on a common bus with its only output on the
// last line: every contact and coil finds that one group, down the whole bus.
TEST_F(RungCompilerTest, RungAlongTheWholeBusFeedsEverythingFromItsLastLine) {
    LadderProgram program = test::ProgramOf({});
    for (int line = 0; line < kRungCount; ++line) {
        const uint8_t wire = line == 0 ? kLRD : line == kRungCount - 1 ? kLUR : kLURD;
        const LadderLine cells = {
            kI, N(1), wire, kI, N(2), wire, kI, N(3), wire, CoilContactor, 'M', N(line % 32 + 1)};
        std::copy(cells.begin(), cells.end(), program.ladder_cells.begin() + line * kRungBytes);
    }
    ASSERT_TRUE(Compiles(program));
    EXPECT_EQ(network.rung_count, 1);
    EXPECT_EQ(network.rung_last_line[0], 249);
    for (int level = 1; level <= 3; ++level) {
        ConstOrLevelTables t = OrLevel(std::as_const(network), level);
        EXPECT_EQ(t.count, 1);
        EXPECT_EQ(t.size[0], 250);
        EXPECT_EQ(t.line[0], 249);
    }
    EXPECT_EQ(network.and2_count, 250);
    EXPECT_EQ(network.and2_pair[2 * 249], 0);
    EXPECT_EQ(network.and2_pair[2 * 249 + 1], 2);  // I3
    EXPECT_EQ(network.m_contactor_coils,
              decltype(network.m_contactor_coils){});  // all driven by group 0
}

TEST_F(RungCompilerTest, ContactFedByAClosingWireIsRefused) {
    LadderLine bottom = kOrBottom;
    bottom[3] = kI, bottom[4] = N(4);  // a column-2 contact behind the kLU of line 1
    EXPECT_EQ(FaultOf(test::ProgramOf({kOrTop, bottom})), Numbered(1, 2, {4266, 4270}));
}

TEST_F(RungCompilerTest, SingleWireEndAnywhereIsError99) {
    LadderProgram program = test::ProgramOf({test::kStraightLine});
    program.ladder_cells[26] = test::kD;
    EXPECT_EQ(FaultOf(program), Numbered(99, 3, {4262, 0}));
    EXPECT_EQ(T(4262), "Improper connection in one of the column of line ");
}

// Each program fails at one step; the fault names it.
TEST_F(RungCompilerTest, StepFailuresGiveTheirNumberedFault) {
    constexpr uint8_t C = CoilContactor;
    struct Case {
        const char* what;
        LadderLine line;
        CompileFault fault;
    } cases[] = {
        {"no OR1 group",
         {E, E, kNoWire, E, E, E, E, E, E, C, kQ, N(1)},
         Numbered(51, 0, {4264, 0})},
        {"no AND1 term",
         {kI, N(1), kLR, E, E, kNoWire, E, E, kNoWire, C, kQ, N(1)},
         Numbered(52, 0, {4272, 0})},
        {"no OR2 group",
         {kI, N(1), kLR, kI, N(2), kNoWire, E, E, kNoWire, C, kQ, N(1)},
         Numbered(51, 0, {4273, 0})},
        {"no AND2 term",
         {kI, N(1), kLR, kI, N(2), kLR, E, E, kNoWire, C, kQ, N(1)},
         Numbered(54, 0, {4272, 0})},
        {"no OR3 group",
         {kI, N(1), kLR, kI, N(2), kLR, kI, N(3), kNoWire, C, kQ, N(1)},
         Numbered(55, 0, {4273, 0})},
    };
    for (const Case& c : cases) EXPECT_EQ(FaultOf(test::ProgramOf({c.line})), c.fault) << c.what;
    EXPECT_EQ(T(4273), "There are insufficient contacts in column 2.");
}

// A feeding wire that must find its group by searching, with no group output to find. Line 0 is
// a complete rung so that OR1 and OR2 have a group; the faulty rung starts on line 1.
TEST_F(RungCompilerTest, FeedingSearchesWithoutAGroupReportTheirWire) {
    constexpr uint8_t C = CoilContactor;
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, LadderLine>> rung;
        CompileFault fault;
    } cases[] = {
        {"up-right finds nothing above",
         {{1, {E, E, kRD, E, E, E, E, E, E, E, E, E}},
          {2, {E, E, kUR, kI, N(5), kLR, H, H, kLR, C, kQ, N(2)}}},
         Numbered(1, 3, {4267, 4271})},
        {"down-right finds nothing below",
         {{1, {E, E, kRD, kI, N(5), kLR, H, H, kLR, C, kQ, N(2)}},
          {2, {E, E, kUR, E, E, E, E, E, E, E, E, E}}},
         Numbered(1, 2, {4268, 4271})},
        {"up-down-right finds nothing on the bus or below",
         {{1, {E, E, kRD, E, E, E, E, E, E, E, E, E}},
          {2, {E, E, kURD, kI, N(5), kLR, H, H, kLR, C, kQ, N(2)}},
          {3, {E, E, kUR, E, E, E, E, E, E, E, E, E}}},
         Numbered(1, 3, {4269, 4271})},
        {"level 2 down-right is error 1 too",
         {{1, {kI, N(1), kLR, kI, N(2), kRD, kI, N(3), kLR, C, kQ, N(2)}},
          {2, {E, E, E, E, E, kUR, E, E, E, E, E, E}}},
         Numbered(1, 2, {4268, 4271})},
        {"level 2 closing wire is error 10",
         {{1, {kI, N(1), kLR, kI, N(2), kLD, kI, N(3), kLR, C, kQ, N(2)}},
          {2, {kI, N(4), kLR, kI, N(5), kLU, E, E, E, E, E, E}}},
         Numbered(10, 2, {4266, 4274})},
    };
    for (const Case& c : cases) {
        LadderProgram program = test::ProgramAt(c.rung);
        std::copy(test::kStraightLine.begin(), test::kStraightLine.end(),
                  program.ladder_cells.begin());
        EXPECT_EQ(FaultOf(program), c.fault) << c.what;
    }
}

TEST_F(RungCompilerTest, FailedStepLeavesTheLaterTablesOfThePreviousCompile) {
    ASSERT_TRUE(Compiles(test::ProgramOf({kOrTop, kOrBottom})));
    const CompiledNetwork before = network;
    LadderLine bottom = kOrBottom;
    bottom[3] = kI, bottom[4] = N(4);
    ASSERT_EQ(FaultOf(test::ProgramOf({kOrTop, bottom})), Numbered(1, 2, {4266, 4270}));
    EXPECT_EQ(network.and1_count, 0);  // the failing level was cleared
    EXPECT_EQ(network.or2_count, before.or2_count);
    EXPECT_EQ(network.or2_member, before.or2_member);
    EXPECT_EQ(network.and2_pair, before.and2_pair);
    EXPECT_EQ(network.or3_line, before.or3_line);
    EXPECT_EQ(network.q_contactor_coils, before.q_contactor_coils);
}

// The boxes of CompileProgram. A numbered fault: its message with a warning, then the dump of
// the tables as the failed compile left them (here the OR2 group of the compile before).
TEST_F(RungCompilerTest, NumberedFaultShowsAWarningThenDumps) {
    ASSERT_TRUE(CompileWithBox(test::ProgramOf({kOrTop, kOrBottom})));
    LadderLine bottom = kOrBottom;
    bottom[3] = kI, bottom[4] = N(4);
    EXPECT_FALSE(CompileWithBox(test::ProgramOf({kOrTop, bottom})));
    ASSERT_EQ(messages.messages.size(), 1u);
    const RecordedMessage& box = messages.messages.front();
    EXPECT_EQ(box.text,
              "Error Number: 1\r\n Left-down, left-up, up-down, or left-up-down  "
              "connection is at line 2");
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, "P-LINK QV");
    const std::string dump = test::ReadBytes(scratch.File(kCompileDumpFile));
    EXPECT_EQ(dump, CompileDumpText(network));
    EXPECT_NE(dump.find("OR2 No:  0 "), std::string::npos);
}

// A table index past its table: a critical box and no dump.
TEST_F(RungCompilerTest, CoilNumberOutsideItsTableShowsACriticalBoxWithoutDump) {
    LadderLine line = test::kStraightLine;
    line[kSlotCoilNumber] = N(5);  // Q5: the base unit has four outputs
    EXPECT_FALSE(CompileWithBox(test::ProgramOf({line})));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Subscript out of range");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    EXPECT_FALSE(DumpWritten());
}

// The texts come in the language of the run; a fault without a line names none. The dump follows.
TEST_F(RungCompilerTest, FaultTextsFollowTheLanguage) {
    EXPECT_FALSE(CompileWithBox(test::ProgramOf({}), TextService(LangPortuguese)));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Error Number: 50\r\n" + LoadText(4263, LangPortuguese));
    EXPECT_NE(LoadText(4263, LangPortuguese), T(4263));
    EXPECT_TRUE(DumpWritten());
}

TEST_F(RungCompilerTest, RungSplit) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, LadderLine>> lines;
        std::vector<std::pair<int, int>> rungs;
    } cases[] = {
        {"empty lines inside an open rung stay in it",
         {{0, {kI, N(1), kLRD, H, H, kLR, H, H, kLR, CoilContactor, kQ, N(1)}},
          {2, {kI, N(2), kLU, E, E, E, E, E, E, E, E, E}},
          {5, test::kStraightLine}},
         {{0, 2}, {5, 5}}},
        {"a line opening with an up wire belongs to no rung",
         {{0, {kI, N(2), kLU, E, E, E, E, E, E, E, E, E}}, {1, test::kStraightLine}},
         {{1, 1}}},
        {"a rung never closed is dropped",
         {{0, test::kStraightLine}, {3, {kI, N(2), kLD, E, E, E, E, E, E, E, E, E}}},
         {{0, 0}}},
        {"the last line may close a rung",
         {{248, {kI, N(1), kLRD, H, H, kLR, H, H, kLR, CoilContactor, kQ, N(1)}},
          {249, {kI, N(2), kLU, E, E, E, E, E, E, E, E, E}}},
         {{248, 249}}},
    };
    for (const Case& c : cases) {
        CompiledNetwork split;
        const int count = SplitRungs(test::ProgramAt(c.lines), split);
        ASSERT_EQ(count, static_cast<int>(c.rungs.size())) << c.what;
        EXPECT_EQ(split.rung_count, count) << c.what;
        for (int r = 0; r < count; ++r) {
            EXPECT_EQ(split.rung_first_line[r], c.rungs[r].first) << c.what;
            EXPECT_EQ(split.rung_last_line[r], c.rungs[r].second) << c.what;
        }
    }
}

TEST_F(RungCompilerTest, RungNeverClosedAloneGivesError50) {
    EXPECT_EQ(FaultOf(test::ProgramOf({{kI, N(1), kLD, E, E, E, E, E, E, E, E, E}})),
              Numbered(50, 0, {4263, 0}));
}

TEST_F(RungCompilerTest, FindNumBlocksUsedSplitsSilentlyAndDumpsWhenNothingIsThere) {
    EXPECT_TRUE(FindNumBlocksUsed(test::ProgramOf({test::kStraightLine}), network, scratch.path()));
    EXPECT_EQ(network.rung_count, 1);
    EXPECT_FALSE(DumpWritten());
    EXPECT_FALSE(FindNumBlocksUsed(test::ProgramOf({}), network, scratch.path()));
    EXPECT_EQ(network.rung_count, 0);
    EXPECT_TRUE(DumpWritten());
}

// Coil search: up the bus from the coil's line, then down to the last line across rungs; the
// lowest group wins when two share an output line.
TEST_F(RungCompilerTest, CoilTablesFindTheirDrivingGroup) {
    constexpr uint8_t C = CoilContactor;
    LadderProgram program = test::ProgramAt({
        {0, test::kStraightLine},                                          // OR3 group 0, line 0
        {1, {E, E, E, E, E, E, E, E, kUR, CoilSet, kQ, N(2)}},             // bus up to line 0
        {2, {E, E, E, E, E, E, E, E, kNoWire, C, kQ, N(3)}},               // no right wire
        {4, {E, E, E, E, E, E, E, E, kUR, CoilReset, 'T', N(16)}},         // nothing up: down to 5
        {5, {kI, N(1), kLR, H, H, kLR, H, H, kLR, CoilCount, 'C', N(1)}},  // OR3 group 1, line 5
        // Group 2 closes with kLU and keeps output line 0, the line of group 0.
        {7, {kI, N(1), kLR, H, H, kLR, H, H, kLD, E, E, E}},
        {8, {kI, N(1), kLR, H, H, kLR, H, H, kLU, E, E, E}},
        {9, {E, E, E, E, E, E, E, E, kUR, CoilRemoteControl, 'M', N(32)}},  // no bus above 9
    });
    ASSERT_TRUE(Compiles(program));
    EXPECT_EQ(network.or3_count, 3);
    EXPECT_EQ(network.or3_line[2], 0);
    EXPECT_EQ(network.q_contactor_coils[0], 0);
    EXPECT_EQ(network.q_set_coils[1], 0);
    EXPECT_EQ(network.q_contactor_coils[2], NoGroup);
    EXPECT_EQ(network.timer_reset_coils[15], 1);
    EXPECT_EQ(network.counter_count_coils[0], 1);
    EXPECT_EQ(network.m_remote_control_coils[31],
              NoGroup);  // nothing at or below line 9 carries an output
}

TEST_F(RungCompilerTest, CoilNumberOutsideItsTableIsOutOfRange) {
    LadderLine line = test::kStraightLine;
    line[kSlotCoilNumber] = N(5);  // Q5: the base unit has four outputs
    EXPECT_EQ(FaultOf(test::ProgramOf({line})), kOutOfRange);
}

// At levels 2 and 3 a group counts only the terms it received: a line whose column-2 contact is
// missing adds nothing, so the scan cannot read into the next group's members.
TEST_F(RungCompilerTest, GroupSizeCountsOnlyMembersReceived) {
    LadderProgram program = test::ProgramOf({
        {kI, N(1), kLR, kI, N(2), kLD, E, E, kNoWire, E, E, E},
        {kI, N(3), kNoWire, E, E, kLU, E, E, E, E, E, E},  // left wire but no term on this line
        test::kStraightLine,
    });
    ASSERT_TRUE(Compiles(program));
    EXPECT_EQ(network.or2_count, 2);
    EXPECT_EQ(network.or2_size[0], 1);
    EXPECT_EQ(network.or2_member[0], 0);
    EXPECT_EQ(network.or2_size[1], 1);
    EXPECT_EQ(network.or2_member[1], 1);
}

// A group given up before it closes (here by kRD on line 1) takes back the member it received:
// the group closed by kLU holds only I3, the member its size counts, not I1 ahead of it.
TEST_F(RungCompilerTest, GroupGivenUpTakesBackItsMembers) {
    constexpr uint8_t C = CoilContactor;
    ASSERT_TRUE(Compiles(test::ProgramOf({
        {kI, N(1), kLD, E, E, E, E, E, E, E, E, E},
        {E, E, kRD, kI, N(5), kLR, H, H, kLR, C, kQ, N(1)},
        {kI, N(3), kLU, E, E, E, E, E, E, E, E, E},
    })));
    EXPECT_EQ(network.or1_count, 1);
    EXPECT_EQ(network.or1_size[0], 1);
    EXPECT_EQ(network.or1_line[0], 1);
    EXPECT_EQ(network.or1_member[0], 2);  // I3
    EXPECT_EQ(network.and1_pair[0], 0);   // I5 is fed by that group through the kRD
    EXPECT_EQ(network.and1_pair[1], 4);
}

}  // namespace
}  // namespace plinkqv
