/*
 * Runs UpdateBlockUsedFlags over small hand-written ladder programs and checks which blocks it
 * marks as used and which cells it returns as invalid. A test builds its program with the fixture,
 * presets block table bytes where it needs them, and makes one call per program. The helpers then
 * read the flags back as ascending lists of one-based block numbers, so that expectations can be
 * written as the numbers seen on a ladder. The last test hands the returned cells to
 * AddInvalidElementRows and checks the wording of the error rows.
 */
#include "checker/block_used_flags.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/checker/checker_fixture.h"

namespace plinkqv {
namespace {

using test::E;
using test::kLR;
using test::LadderLine;
using test::N;

constexpr uint8_t kNc = NcCodeOffset;

// One contact in column 1 and no coil.
LadderLine ContactLine(uint8_t code, uint8_t number) {
    // Bytes 0 to 2 are the element code, its number and the connection after it; the left-right
    // wire fills the connection cell.
    return {code, number, kLR, E, E, E, E, E, E, E, E, E};
}
LadderLine CoilLine(uint8_t function, uint8_t letter, uint8_t number) {
    // The nine bytes of the three contact columns stay empty; the coil's function, letter and
    // number take bytes 9 to 11.
    return {E, E, E, E, E, E, E, E, E, function, letter, number};
}

// The used flag is bit 0 alone. The byte's other bits hold settings, so 0xFE counts as unused
// although it is not zero.
bool Used(uint8_t flags) { return (flags & 1) != 0; }

std::vector<int> UsedTimers(const LadderProgram& p) {
    std::vector<int> used;
    for (int t = 0; t < kTimerCount; ++t)
        if (Used(p.timer_params[TimerIndex(0, t)])) used.push_back(t + 1);
    return used;
}
std::vector<int> UsedCounters(const LadderProgram& p) {
    std::vector<int> used;
    for (int c = 0; c < kCounterCount; ++c)
        if (Used(p.counter_params[CounterIndex(0, c)])) used.push_back(c + 1);
    return used;
}
// A message has a byte of its own instead of a shared flag byte, so any nonzero value counts as
// used.
std::vector<int> UsedMessages(const LadderProgram& p) {
    std::vector<int> used;
    for (int x = 0; x < kTextMessageCount; ++x)
        if (p.text_message_used[x] != 0) used.push_back(x + 1);
    return used;
}

TEST(BlockUsedFlags, EmptyProgramClearsOnlyTheUsedBits) {
    LadderProgram program = test::ProgramOf({});
    // All bits start set, so that clearing bit 0 alone (0xFE) can be told from zeroing the whole
    // byte (0x00).
    program.timer_params.fill(0xFF);
    program.counter_params.fill(0xFF);
    program.analog_params.fill(0xFF);
    program.compare_params.fill(0xFF);
    program.time_switch_params.fill(0xFF);
    program.text_message_used.fill(1);
    EXPECT_TRUE(UpdateBlockUsedFlags(program).empty());
    // One loop serves four tables, which relies on each having at least kCounterCount blocks per
    // row. The analog table has its own count and loop.
    for (int b = 0; b < kCounterCount; ++b) {
        EXPECT_EQ(program.timer_params[TimerIndex(0, b)], 0xFE);
        EXPECT_EQ(program.counter_params[CounterIndex(0, b)], 0xFE);  // locked, retentive kept
        EXPECT_EQ(program.compare_params[CompareIndex(0, b)], 0xFE);
        EXPECT_EQ(program.time_switch_params[TimeSwitchIndex(0, b)], 0xFE);
        EXPECT_EQ(program.timer_params[TimerIndex(1, b)], 0xFF);  // other rows untouched
    }
    for (int a = 0; a < kAnalogCount; ++a) EXPECT_EQ(program.analog_params[a], 0xFE);
    EXPECT_TRUE(UsedMessages(program).empty());
}

TEST(BlockUsedFlags, ContactsMarkTheirBlocksInBothFormsNormallyOpenOrClosed) {
    LadderProgram program = test::ProgramOf({
        ContactLine('T' + kNc, N(3)),   // T3 normally closed
        ContactLine('C', '0' + 5),      // C5 in the older number form
        ContactLine('A' + kNc, N(12)),  // A12, the last analog function
        ContactLine(ElementCode::TimeSwitchNc, N(16)),
        ContactLine('I', N(2)),            // inputs mark nothing
        CoilLine(CoilTrigger, 'T', N(9)),  // a trigger coil alone does not use T9
        ContactLine('X', N(5)),            // message 5, not the line's number
        ContactLine('X' + kNc, N(6)),      // a normally-closed X marks nothing
        CoilLine(CoilReset, 'X', N(9)),    // a reset-only coil uses its message
        CoilLine(CoilSet, 'X', '0' + 11),
    });
    // No cell is reported, so the blocks missing from the lists below, such as T9, were passed
    // over for their kind of cell and not for a bad number.
    EXPECT_TRUE(UpdateBlockUsedFlags(program).empty());
    EXPECT_EQ(UsedTimers(program), std::vector<int>{3});
    EXPECT_EQ(UsedCounters(program), std::vector<int>{5});
    EXPECT_TRUE(Used(program.analog_params[AnalogIndex(0, 11)]));
    EXPECT_TRUE(Used(program.time_switch_params[TimeSwitchIndex(0, 15)]));
    // Message 11 is written as '0' + 11 = 59, beyond the character '9': the older form is an
    // offset from '0', not a single digit.
    EXPECT_EQ(UsedMessages(program), (std::vector<int>{5, 9, 11}));
}

TEST(BlockUsedFlags, CompareContactMarksItsCounters) {
    struct Case {
        uint8_t flags;
        std::vector<int> counters;
    } cases[] = {
        {0x00, {4, 7}}, {0x08, {4}},  // second operand a constant
    };
    for (const Case& c : cases) {
        LadderProgram program = test::ProgramOf({ContactLine('P', N(2))});
        // Bit 3 (0x08) makes the second operand a constant. The call must keep it while setting
        // bit 0, so 0x08 should come back with both bits set.
        program.compare_params[CompareIndex(0, 1)] = c.flags;
        // Each half of the byte holds a zero-based counter: the low 3 is counter 4 and the high 6
        // is counter 7. With a constant as second operand the high half is ignored, which leaves
        // counter 4 alone.
        program.compare_params[CompareIndex(5, 1)] = 0x63;
        // Both halves would name counter 16. Its absence from the expected lists shows that a
        // compare block without a contact marks no counters.
        program.compare_params[CompareIndex(5, 2)] = 0xFF;  // P3, set up but not a contact
        UpdateBlockUsedFlags(program);
        EXPECT_EQ(UsedCounters(program), c.counters) << int(c.flags);
        EXPECT_TRUE(Used(program.compare_params[CompareIndex(0, 1)]));
        EXPECT_FALSE(Used(program.compare_params[CompareIndex(0, 2)]));
        EXPECT_EQ(program.compare_params[CompareIndex(0, 1)] & 8, c.flags);
    }
}

TEST(BlockUsedFlags, NumbersOutsideTheirKindAreSkippedAndReported) {
    LadderProgram program = test::ProgramAt({
        {0, ContactLine('T', N(17))},
        {1, ContactLine('T', N(3))},
        {2, {'M', N(1), kLR, 'A', N(13), kLR, 'Q', CellEmpty, kLR, CoilContactor, 'Q', N(6)}},
        {3, CoilLine(CoilSet, 'X', N(17))},
        {4, CoilLine(CoilReset, 'X', N(2))},
        {5, ContactLine('X' + kNc, N(20))},
    });
    const std::vector<InvalidElementCell> invalid = UpdateBlockUsedFlags(program);
    // T3 stands after the bad T17, so a bad number skips its own cell and does not end the pass.
    EXPECT_EQ(UsedTimers(program), std::vector<int>{3});
    EXPECT_EQ(UsedMessages(program), std::vector<int>{2});
    EXPECT_EQ(invalid, (std::vector<InvalidElementCell>{{1, ErrLocContact, 1},
                                                        {3, ErrLocContact, 2},
                                                        {3, ErrLocContact, 3},
                                                        {6, ErrLocContact, 1},
                                                        {3, ErrLocCoil, 0},
                                                        {4, ErrLocCoil, 0}}));
}

TEST(BlockUsedFlags, InvalidCellsGiveOneRowEach) {
    LadderProgram program = test::ProgramOf({ContactLine('T', N(17)), ContactLine('T', N(3))});
    const std::vector<InvalidElementCell> invalid = UpdateBlockUsedFlags(program);
    EXPECT_EQ(UsedTimers(program), std::vector<int>{3});
    for (int offset : {LangEnglish, LangPortuguese, LangPolish}) {
        TextService texts(offset);
        ErrorList list(texts);
        AddInvalidElementRows(list, invalid, offset);
        // The header and one row: T17 is reported, T3 is not.
        ASSERT_EQ(list.RowCount(), 2) << offset;
        // Only Portuguese has its own wording here; Polish is expected to show the English text.
        const char* message =
            offset == LangPortuguese ? "Número de elemento inválido" : "Invalid element number";
        const char* location = offset == LangPortuguese ? "Contato - 1" : "Contact - 1";
        EXPECT_EQ(list.Row(1), (ErrorRow{"", "Error", "001", location, message})) << offset;
    }
    TextService texts;
    ErrorList list(texts);
    // A coil's location is the bare word with no column after it.
    AddInvalidElementRows(list, std::vector<InvalidElementCell>{{250, ErrLocCoil, 0}}, 0);
    EXPECT_EQ(list.Row(1)[3], "Coil");
    EXPECT_EQ(list.Row(1)[2], "250");
}

}  // namespace
}  // namespace plinkqv
