/*
 * Checks that the block records, which are views of one block's bytes inside the document's
 * parameter tables, read and write the right bytes and leave the rest alone. A FieldCase pairs a
 * write through the record with a byte found by row arithmetic done here, without the record, and
 * ExpectFields compares whole documents after the write. Values that span several bytes, such as
 * four-digit presets, are checked outside the cases. The later tests cover comparing records, the
 * digit and time base helpers, and a trip through the program file text.
 */
#include "document/block_records.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "document/program_text_file.h"
#include "tests/support/document_fixtures.h"

namespace plinkqv {
namespace {

// A table that holds a different value in every byte, so a write to the wrong byte shows.
template <typename Table>
void Pattern(Table& table, int seed) {
    // 37 and 251 share no factor, so a value comes back only after 251 bytes. The next block in a
    // row is 37 further on and the same block one row of 16 down is 592 % 251 = 90 further on, so
    // a byte taken from a neighbour reads differently.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>((i * 37 + static_cast<size_t>(seed)) % 251);
}

// The seeds differ so that one offset holds different values in different tables: byte 5 is 186 in
// the timer table and 187 in the counter table. What is not filled here keeps its LadderProgram
// default.
LadderProgram PatternProgram() {
    LadderProgram p;
    Pattern(p.timer_params, 1);
    Pattern(p.counter_params, 2);
    Pattern(p.time_switch_params, 3);
    Pattern(p.analog_params, 4);
    Pattern(p.compare_params, 5);
    Pattern(p.text_messages, 6);
    Pattern(p.text_message_used, 7);
    return p;
}

// One field of one block: what writing it does to one byte of its table, and what the field reads
// back from the bytes the write left.
struct FieldCase {
    std::string field;
    std::function<void(LadderProgram&)> write;  // through the record
    // Returns a reference, not a value, because ExpectFields changes the expected document through
    // it.
    std::function<uint8_t&(LadderProgram&)> byte;
    std::function<uint8_t(uint8_t)> expected;  // the byte after the write, from the byte before
    std::function<int(const LadderProgram&)> read;  // through the const record
    // A case that checks two getters packs both readings into this one number, so 12 can stand for
    // a first reading of 1 and a second of 2.
    int value = 0;                                  // what read gives after the write
};

// Starts every case from a fresh pattern, so cases do not build on one another and their order
// does not matter. The expected document is a copy with exactly one byte changed by hand; a record
// that also touches a neighbouring byte no longer matches it.
void ExpectFields(const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        LadderProgram program = PatternProgram();
        LadderProgram expected = program;
        // Refers into the expected document, so the next line reads the old byte, works out the
        // new one and stores it in place.
        uint8_t& byte = c.byte(expected);
        byte = c.expected(byte);
        c.write(program);
        EXPECT_TRUE(test::SameDocument(program, expected));
        EXPECT_EQ(c.read(program), c.value);
    }
}

// Tables are stored row by row, with one byte per block in a row. Row 3 of timer 5 is therefore 3
// * 16 + 5 = 53, while row 4 of the last analog block, in rows of 12, is 4 * 12 + 11 = 59. The
// index is not range checked, so the caller must pass the stride that belongs to the table.
template <size_t N>
uint8_t& At(std::array<uint8_t, N>& table, int row, int blocks, int block) {
    return table[static_cast<size_t>(row * blocks + block)];
}

// For fields that own their whole byte: the byte before the write does not matter.
std::function<uint8_t(uint8_t)> Set(uint8_t value) {
    return [value](uint8_t) { return value; };
}
// For flags that share a byte: the other bits must survive. Timer 5 starts with 186 in row 0, so
// switching bit 1 on gives 187, and switching on bit 2, already set there, leaves 186.
std::function<uint8_t(uint8_t)> BitOn(uint8_t bit) {
    return [bit](uint8_t b) { return static_cast<uint8_t>(b | bit); };
}
// The complement is computed as an int, hence the cast back to a byte. Taking bit 2 out of 186
// gives 184.
std::function<uint8_t(uint8_t)> BitOff(uint8_t bit) {
    return [bit](uint8_t b) { return static_cast<uint8_t>(b & ~bit); };
}

// Uses a block in the middle of the row, so a slip to either neighbour would show.
TEST(BlockRecordsTest, TimerFieldsAreTheirRowsAndBits) {
    constexpr int n = 5;
    // The explicit return type is needed: without it the inner lambda would return a copy of the
    // byte. The row is captured by value because the returned lambda outlives this call.
    auto row = [](int r) {
        return [r](LadderProgram& p) -> uint8_t& { return At(p.timer_params, r, 16, n); };
    };
    // Taking the document as const selects the read-only record, so reads are checked on a
    // different type from the writes.
    const auto t = [](const LadderProgram& p) { return Timer(p, n); };
    // Row 0 holds the flags, row 1 both time bases, row 2 the mode, rows 3 to 6 the first preset
    // and rows 7 to 10 the second. The bases share a byte with the first in the low nibble: 0x21
    // reads as 1 and 2, packed as 1 * 10 + 2 = 12. Only the first and last digit of a preset are
    // checked here.
    ExpectFields({
        {"used on", [](LadderProgram& p) { Timer(p, n).SetUsed(true); }, row(0), BitOn(1),
         [&](const LadderProgram& p) { return int{t(p).Used()}; }, 1},
        {"used off", [](LadderProgram& p) { Timer(p, n).SetUsed(false); }, row(0), BitOff(1),
         [&](const LadderProgram& p) { return int{t(p).Used()}; }, 0},
        {"locked on", [](LadderProgram& p) { Timer(p, n).SetLocked(true); }, row(0), BitOn(2),
         [&](const LadderProgram& p) { return int{t(p).Locked()}; }, 1},
        {"locked off", [](LadderProgram& p) { Timer(p, n).SetLocked(false); }, row(0), BitOff(2),
         [&](const LadderProgram& p) { return int{t(p).Locked()}; }, 0},
        {"flags", [](LadderProgram& p) { Timer(p, n).SetFlags(0x83); }, row(0), Set(0x83),
         [&](const LadderProgram& p) { return int{t(p).Flags()}; }, 0x83},
        {"time bases", [](LadderProgram& p) { Timer(p, n).SetTimeBases(0x21); }, row(1), Set(0x21),
         [&](const LadderProgram& p) { return t(p).TimeBase(0) * 10 + t(p).TimeBase(1); }, 12},
        {"mode", [](LadderProgram& p) { Timer(p, n).SetMode(TimerModeAsymmetric); }, row(2), Set(3),
         [&](const LadderProgram& p) { return int{t(p).Asymmetric()}; }, 1},
        {"preset 1 digit 1", [](LadderProgram& p) { Timer(p, n).SetPresetDigit(0, 0, 7); }, row(3),
         Set(7), [&](const LadderProgram& p) { return int{t(p).Preset(0)[0]}; }, 7},
        {"preset 1 digit 4", [](LadderProgram& p) { Timer(p, n).SetPresetDigit(0, 3, 4); }, row(6),
         Set(4), [&](const LadderProgram& p) { return int{t(p).PresetDigit(0, 3)}; }, 4},
        {"preset 2 digit 1", [](LadderProgram& p) { Timer(p, n).SetPresetDigit(1, 0, 8); }, row(7),
         Set(8), [&](const LadderProgram& p) { return int{t(p).Preset(1)[0]}; }, 8},
        {"preset 2 digit 4", [](LadderProgram& p) { Timer(p, n).SetPresetDigit(1, 3, 2); }, row(10),
         Set(2), [&](const LadderProgram& p) { return int{t(p).PresetDigit(1, 3)}; }, 2},
    });
    // A whole preset covers four bytes, which a FieldCase cannot express. Digits are stored most
    // significant first, so 1, 2, 3, 4 go to rows 7 to 10 and read back as 1234.
    LadderProgram p;
    Timer(p, n).SetPreset(1, {1, 2, 3, 4});
    for (int k = 0; k < 4; ++k) EXPECT_EQ(At(p.timer_params, 7 + k, 16, n), k + 1);
    EXPECT_EQ(DigitsValue(ConstTimerView(p, n).Preset(1)), 1234);
}

TEST(BlockRecordsTest, CounterFieldsAreTheirRowsAndBits) {
    // The last block of the row: an index one too high would land on block 0 of the next row.
    constexpr int n = 15;
    auto row = [](int r) {
        return [r](LadderProgram& p) -> uint8_t& { return At(p.counter_params, r, 16, n); };
    };
    const auto c = [](const LadderProgram& p) { return Counter(p, n); };
    // Bit 0x10 of the flag row is the retentive mark. The pattern puts 55 there for this counter,
    // so clearing the mark must give 39 and keep the used and locked bits.
    ExpectFields({
        {"used on", [](LadderProgram& p) { Counter(p, n).SetUsed(true); }, row(0), BitOn(1),
         [&](const LadderProgram& p) { return int{c(p).Used()}; }, 1},
        {"locked off", [](LadderProgram& p) { Counter(p, n).SetLocked(false); }, row(0), BitOff(2),
         [&](const LadderProgram& p) { return int{c(p).Locked()}; }, 0},
        {"retentive on", [](LadderProgram& p) { Counter(p, n).SetRetentive(true); }, row(0),
         BitOn(0x10), [&](const LadderProgram& p) { return int{c(p).Retentive()}; }, 1},
        {"retentive off", [](LadderProgram& p) { Counter(p, n).SetRetentive(false); }, row(0),
         BitOff(0x10), [&](const LadderProgram& p) { return int{c(p).Retentive()}; }, 0},
    });
    LadderProgram p = PatternProgram();
    Counter(p, n).SetPreset(ValueDigits(9071));
    // The preset follows the flags directly, in rows 1 to 4. The zero in 9071 must be stored as a
    // digit of its own.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(At(p.counter_params, 1 + k, 16, n), PresetDigits({9, 0, 7, 1})[k]);
    EXPECT_EQ(DigitsValue(ConstCounterView(p, n).Preset()), 9071);
}

TEST(BlockRecordsTest, TimeSwitchFieldsAreTheirRows) {
    constexpr int n = 3;
    auto row = [](int r) {
        return [r](LadderProgram& p) -> uint8_t& { return At(p.time_switch_params, r, 16, n); };
    };
    const auto s = [](const LadderProgram& p) { return TimeSwitch(p, n); };
    std::vector<FieldCase> cases = {
        {"used on", [](LadderProgram& p) { TimeSwitch(p, n).SetUsed(true); }, row(0), BitOn(1),
         [&](const LadderProgram& p) { return int{s(p).Used()}; }, 1},
        {"locked on", [](LadderProgram& p) { TimeSwitch(p, n).SetLocked(true); }, row(0), BitOn(2),
         [&](const LadderProgram& p) { return int{s(p).Locked()}; }, 1},
        {"first day", [](LadderProgram& p) { TimeSwitch(p, n).SetFirstDay(5); }, row(1), Set(5),
         [&](const LadderProgram& p) { return int{s(p).FirstDay()}; }, 5},
        {"last day", [](LadderProgram& p) { TimeSwitch(p, n).SetLastDay(1); }, row(2), Set(1),
         [&](const LadderProgram& p) { return int{s(p).LastDay()}; }, 1},
    };
    // Names, getters, time field numbers and table rows are tied together by the index k, so the
    // two arrays must keep the same order: k = 0 is the on hour in row 3, k = 3 the off minute in
    // row 6.
    const char* names[] = {"on hour", "on minute", "off hour", "off minute"};
    using Getter = uint8_t (ConstTimeSwitchView::*)() const;
    const Getter getters[] = {&ConstTimeSwitchView::OnHour, &ConstTimeSwitchView::OnMinute,
                              &ConstTimeSwitchView::OffHour, &ConstTimeSwitchView::OffMinute};
    // The lambdas capture k by value because they run in ExpectFields, after the loop has ended.
    for (int k = 0; k < 4; ++k)
        cases.push_back({names[k],
                         [k](LadderProgram& p) {
                             TimeSwitch(p, n).SetTimeField(k, static_cast<uint8_t>(20 + k));
                         },
                         row(3 + k), Set(static_cast<uint8_t>(20 + k)),
                         [&, k](const LadderProgram& p) {
                             // Reads the byte by its named getter and by its number, and packs
                             // both into one result. For k = 2 both give 22, so the sum is 22 *
                             // 100 + 22 = 2222, which is 22 * 101.
                             return (s(p).*getters[k])() * 100 + s(p).TimeField(k);
                         },
                         (20 + k) * 101});
    ExpectFields(cases);
}

TEST(BlockRecordsTest, AnalogFieldsAreTheirRowsAndNibbles) {
    constexpr int n = 11;  // the last block of the twelve
    auto row = [](int r) {
        return [r](LadderProgram& p) -> uint8_t& { return At(p.analog_params, r, 12, n); };
    };
    const auto a = [](const LadderProgram& p) { return Analog(p, n); };
    // The reference is a 16-bit value over two rows, high byte first: 3 * 256 + 17 = 785 puts 3 in
    // row 1 and 17 in row 2. It changes two bytes, so it is checked apart from the cases.
    LadderProgram reference = PatternProgram();
    Analog(reference, n).SetReference(3 * 256 + 17);
    EXPECT_EQ(At(reference.analog_params, 1, 12, n), 3);
    EXPECT_EQ(At(reference.analog_params, 2, 12, n), 17);
    EXPECT_EQ(ConstAnalogView(reference, n).Reference(), 3 * 256 + 17);
    // Row 3 packs both operands: the first input times 2, plus the second operand times 16. Inputs
    // 5 and 2 give 10 + 32 = 42. The reference as second operand adds 128 and reads back as 8,
    // hence 7 * 10 + 8 = 78. SetInputs stores the packed byte unchanged.
    ExpectFields({
        {"used off", [](LadderProgram& p) { Analog(p, n).SetUsed(false); }, row(0), BitOff(1),
         [&](const LadderProgram& p) { return int{a(p).Used()}; }, 0},
        {"locked on", [](LadderProgram& p) { Analog(p, n).SetLocked(true); }, row(0), BitOn(2),
         [&](const LadderProgram& p) { return int{a(p).Locked()}; }, 1},
        {"operands: an input", [](LadderProgram& p) { Analog(p, n).SetOperands(5, 2); }, row(3),
         Set(5 * 2 + 2 * 16),
         [&](const LadderProgram& p) { return a(p).FirstInput() * 10 + a(p).SecondOperand(); }, 52},
        {"operands: the reference",
         [](LadderProgram& p) { Analog(p, n).SetOperands(7, kAnalogReferenceCode); }, row(3),
         Set(7 * 2 + 128),
         [&](const LadderProgram& p) { return a(p).FirstInput() * 10 + a(p).SecondOperand(); }, 78},
        {"inputs", [](LadderProgram& p) { Analog(p, n).SetInputs(0x93); }, row(3), Set(0x93),
         [&](const LadderProgram& p) { return int{a(p).Inputs()}; }, 0x93},
        {"operator", [](LadderProgram& p) { Analog(p, n).SetOperator(5); }, row(4), Set(5),
         [&](const LadderProgram& p) { return int{a(p).Operator()}; }, 5},
        {"spare row", [](LadderProgram& p) { Analog(p, n).SetRow(5, 66); }, row(5), Set(66),
         [&](const LadderProgram& p) { return int{a(p).Row(5)}; }, 66},
    });
}

TEST(BlockRecordsTest, CompareFieldsAreTheirRowsAndBits) {
    // The first block, where the offset is simply the row times 16.
    constexpr int n = 0;
    auto row = [](int r) {
        return [r](LadderProgram& p) -> uint8_t& { return At(p.compare_params, r, 16, n); };
    };
    const auto c = [](const LadderProgram& p) { return Compare(p, n); };
    // Row 5 holds both counters, the first in the low nibble: 0xC3 reads as 3 and 12. A nibble can
    // exceed 9, so the readings are packed with a factor of 100 to give 312.
    ExpectFields({
        {"used on", [](LadderProgram& p) { Compare(p, n).SetUsed(true); }, row(0), BitOn(1),
         [&](const LadderProgram& p) { return int{c(p).Used()}; }, 1},
        {"locked on", [](LadderProgram& p) { Compare(p, n).SetLocked(true); }, row(0), BitOn(2),
         [&](const LadderProgram& p) { return int{c(p).Locked()}; }, 1},
        {"constant on", [](LadderProgram& p) { Compare(p, n).SetConstant(true); }, row(0), BitOn(8),
         [&](const LadderProgram& p) { return int{c(p).Constant()}; }, 1},
        {"constant off", [](LadderProgram& p) { Compare(p, n).SetConstant(false); }, row(0),
         BitOff(8), [&](const LadderProgram& p) { return int{c(p).Constant()}; }, 0},
        {"counters", [](LadderProgram& p) { Compare(p, n).SetCounters(0xC3); }, row(5), Set(0xC3),
         [&](const LadderProgram& p) { return c(p).FirstCounter() * 100 + c(p).SecondCounter(); },
         312},
        {"operator", [](LadderProgram& p) { Compare(p, n).SetOperator(4); }, row(6), Set(4),
         [&](const LadderProgram& p) { return int{c(p).Operator()}; }, 4},
    });
    LadderProgram p = PatternProgram();
    Compare(p, n).SetReference(ValueDigits(4005));
    // The reference digits sit between the flags in row 0 and the counters in row 5, so a
    // four-digit write must stay within rows 1 to 4.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(At(p.compare_params, 1 + k, 16, n), PresetDigits({4, 0, 0, 5})[k]);
    EXPECT_EQ(DigitsValue(ConstCompareView(p, n).Reference()), 4005);
}

// Cells are the rows of the text table, so cell 35 of message 9 is byte 35 * 16 + 9 = 569. The use
// mark lives in a table of its own with one byte per message, and setting it writes the whole
// byte, not a bit.
TEST(BlockRecordsTest, TextMessageCellsAndUseMark) {
    constexpr int m = 9;
    const auto x = [](const LadderProgram& p) { return TextMessage(p, m); };
    ExpectFields({
        {"cell 0", [](LadderProgram& p) { TextMessage(p, m).SetCell(0, 'Q'); },
         [](LadderProgram& p) -> uint8_t& { return At(p.text_messages, 0, 16, m); }, Set('Q'),
         [&](const LadderProgram& p) { return int{x(p).Cell(0)}; }, 'Q'},
        {"cell 35", [](LadderProgram& p) { TextMessage(p, m).SetCell(35, 96); },
         [](LadderProgram& p) -> uint8_t& { return At(p.text_messages, 35, 16, m); }, Set(96),
         [&](const LadderProgram& p) { return int{x(p).Cell(35)}; }, 96},
        {"used", [](LadderProgram& p) { TextMessage(p, m).SetUsed(true); },
         [](LadderProgram& p) -> uint8_t& { return p.text_message_used[m]; }, Set(1),
         [&](const LadderProgram& p) { return int{x(p).Used()}; }, 1},
        {"not used", [](LadderProgram& p) { TextMessage(p, m).SetUsed(false); },
         [](LadderProgram& p) -> uint8_t& { return p.text_message_used[m]; }, Set(0),
         [&](const LadderProgram& p) { return int{x(p).Used()}; }, 0},
    });
    // Only a mark of 1 reads as used.
    LadderProgram p;
    p.text_message_used[m] = 2;
    EXPECT_FALSE(x(p).Used());
}

TEST(BlockRecordsTest, RecordsCompareTheirBlocksBytes) {
    LadderProgram a = test::RecordsProgram();
    LadderProgram b = a;
    // A writable record and a const one can be compared with each other, here across two
    // documents.
    EXPECT_TRUE(Timer(a, 4) == Timer(std::as_const(b), 4));
    const ConstTimerView read = Timer(b, 4);  // a writable record reads as a const one
    // The record refers to the document it was made from and holds no copy of it.
    EXPECT_EQ(&read.Document(), &b);
    EXPECT_EQ(read.Index(), 4);
    // Records compare by content and not by type alone, so this needs RecordsProgram to fill
    // timers 4 and 5 differently.
    EXPECT_FALSE(Timer(a, 4) == Timer(a, 5));
    Timer(b, 4).SetPresetDigit(1, 2, 9);
    EXPECT_FALSE(Timer(a, 4) == Timer(b, 4));
    EXPECT_TRUE(Analog(a, 2) == Analog(b, 2));
    // The spare row counts in the comparison too, so records that differ in nothing else are
    // unequal.
    Analog(b, 2).SetRow(AnalogView::kSpareRow, 1);
    EXPECT_FALSE(Analog(a, 2) == Analog(b, 2));
    EXPECT_TRUE(TextMessage(a, 1) == TextMessage(b, 1));
    // Flips the mark whatever its starting value, to show that equality covers the use mark as
    // well as the cells.
    TextMessage(b, 1).SetUsed(!TextMessage(b, 1).Used());
    EXPECT_FALSE(TextMessage(a, 1) == TextMessage(b, 1));
}

TEST(BlockRecordsTest, TimeBaseTextsAndDigits) {
    EXPECT_EQ(TimeBaseText(TimerBaseSeconds), "SEC");
    EXPECT_EQ(TimeBaseText(TimerBaseMinSec), "MM:SS");
    EXPECT_EQ(TimeBaseText(TimerBaseHourMin), "HH:MM");
    // A base outside the three known ones gives an empty text, below the range as well as above
    // it.
    EXPECT_EQ(TimeBaseText(3), "");
    EXPECT_EQ(TimeBaseText(-1), "");
    EXPECT_EQ(DigitsValue({9, 9, 9, 9}), 9999);
    EXPECT_EQ(DigitsValue({0, 0, 1, 12}), 22);  // a stored byte above 9 weighs as it is
    // Short values are padded with leading zeros: 305 becomes 0, 3, 0, 5 and weighs 305 again.
    for (int value : {0, 7, 10, 305, 9999}) EXPECT_EQ(DigitsValue(ValueDigits(value)), value);
}

// The program file keeps every field written through the records, byte for byte.
TEST(BlockRecordsTest, RecordsRoundTripThroughTheProgramFile) {
    const LadderProgram written = test::RecordsProgram();
    LadderProgram read;
    ResetToNewProgram(read);
    // Stops the test when parsing fails, since comparing the tables would then say nothing about
    // the fields.
    ASSERT_TRUE(ParseProgramFileText(ProgramFileText(written), read, false));
    EXPECT_EQ(read.timer_params, written.timer_params);
    EXPECT_EQ(read.counter_params, written.counter_params);
    EXPECT_EQ(read.time_switch_params, written.time_switch_params);
    // The file does not keep analog row 5, so this holds only while RecordsProgram leaves that row
    // as ResetToNewProgram sets it.
    EXPECT_EQ(read.analog_params, written.analog_params);
    EXPECT_EQ(read.compare_params, written.compare_params);
    // Only the cells are compared: the use marks of the texts are not written to the file.
    EXPECT_EQ(read.text_messages, written.text_messages);
    for (int n = 0; n < kTimerCount; ++n) EXPECT_TRUE(Timer(read, n) == Timer(written, n));
}

}  // namespace
}  // namespace plinkqv
