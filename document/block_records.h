#pragma once
// Named fields over the block parameter tables of the program document. A record is a view: it
// holds the program and a block index and reads and writes the table bytes in place, so the
// tables, the program file and the device image stay as they are. Each table stores row r of
// block b at r x blocks + b; row 0 of every table holds the block's flags.
//
// TimerView / ConstTimerView and the others are made by Timer(program, index) and so on, the
// index counting from 0 (timer T1 is 0). The index must lie inside its table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "document/ladder_program.h"

namespace plinkqv {

// Row 0 of every block table: bit 0 the block is used in the program (the program check sets
// it), bit 1 Locked.
inline constexpr uint8_t kBlockUsedBit = 0x01;
inline constexpr uint8_t kBlockLockedBit = 0x02;
// Row 0 of a compare counter: bit 3, the second operand is the reference count, not a counter.
inline constexpr uint8_t kCompareConstantBit = 0x08;
// Row 0 of a counter: bit 4, the count survives the start of a simulation.
inline constexpr uint8_t kCounterRetentiveBit = 0x10;

// Timer modes (row 2 of a timer).
inline constexpr uint8_t TimerModeOnDelay = 0;      // A
inline constexpr uint8_t TimerModeOffDelay = 1;     // B
inline constexpr uint8_t TimerModeSinglePulse = 2;  // C
inline constexpr uint8_t TimerModeAsymmetric = 3;   // D: an ON and an OFF set point

// The time base of a timer preset.
enum TimerBase : uint8_t {
    TimerBaseSeconds = 0,  // "SEC": d1d2d3.d4 seconds
    TimerBaseMinSec = 1,   // "MM:SS"
    TimerBaseHourMin = 2,  // "HH:MM"
};

// "SEC", "MM:SS", "HH:MM"; "" for a base that is none of them.
std::string_view TimeBaseText(int base);

// The second operand code of an analog function that stands for its reference value.
inline constexpr int kAnalogReferenceCode = 8;

// The operator of an analog function or a compare counter: the first operand against the second.
enum CompareOperator : uint8_t {
    CompareGreater = 0,         // >
    CompareLess = 1,            // <
    CompareGreaterOrEqual = 2,  // >=
    CompareLessOrEqual = 3,     // <=
    CompareEqual = 4,           // =
    CompareNotEqual = 5,        // <>
};

// Four decimal digits, one per byte, thousands first.
using PresetDigits = std::array<uint8_t, 4>;

// The number the digits spell: 1000 x d1 + 100 x d2 + 10 x d3 + d4, each byte as stored (a
// byte above 9 weighs as it is). A timer preset in seconds counts tenths of seconds.
constexpr int DigitsValue(const PresetDigits& d) {
    return 1000 * d[0] + 100 * d[1] + 10 * d[2] + d[3];
}

// `value` (0 to 9999) as four digits.
constexpr PresetDigits ValueDigits(int value) {
    return {static_cast<uint8_t>(value / 1000), static_cast<uint8_t>(value % 1000 / 100),
            static_cast<uint8_t>(value % 100 / 10), static_cast<uint8_t>(value % 10)};
}

namespace block_detail {

// One block of table `Member` of a program, const or not.
template <typename Program, auto Member, int kBlocks, int kRows>
class BlockRecord {
public:
    static constexpr bool kWritable = !std::is_const_v<Program>;
    static constexpr int kBlockCount = kBlocks;
    static constexpr int kRowCount = kRows;

    BlockRecord(Program& program, int block) : program_(&program), block_(block) {}
    // A writable record reads as a const one.
    template <typename Other>
    requires(!kWritable && !std::is_const_v<Other>)
        BlockRecord(const BlockRecord<Other, Member, kBlocks, kRows>& other)
        : program_(&other.Document()), block_(other.Index()) {}

    Program& Document() const { return *program_; }
    int Index() const { return block_; }

    // The byte of a row, 0 to kRows - 1.
    uint8_t Row(int row) const { return Byte(row); }
    void SetRow(int row, uint8_t value) const requires kWritable { Byte(row) = value; }

    uint8_t Flags() const { return Byte(0); }
    bool Used() const { return (Byte(0) & kBlockUsedBit) != 0; }
    bool Locked() const { return (Byte(0) & kBlockLockedBit) != 0; }
    void SetFlags(uint8_t flags) const requires kWritable { Byte(0) = flags; }
    void SetUsed(bool on) const requires kWritable { SetBit(0, kBlockUsedBit, on); }
    void SetLocked(bool on) const requires kWritable { SetBit(0, kBlockLockedBit, on); }

    // The same bytes in both blocks.
    template <typename Other>
    bool operator==(const BlockRecord<Other, Member, kBlocks, kRows>& other) const {
        for (int row = 0; row < kRows; ++row)
            if (Row(row) != other.Row(row)) return false;
        return true;
    }

protected:
    auto& Byte(int row) const {
        return ((*program_).*Member)[static_cast<size_t>(row * kBlocks + block_)];
    }
    void SetBit(int row, uint8_t bit, bool on) const requires kWritable {
        uint8_t& byte = Byte(row);
        byte = static_cast<uint8_t>(on ? byte | bit : byte & ~bit);
    }
    PresetDigits DigitRows(int first_row) const {
        return {Byte(first_row), Byte(first_row + 1), Byte(first_row + 2), Byte(first_row + 3)};
    }
    void SetDigitRows(int first_row, const PresetDigits& digits) const requires kWritable {
        for (int k = 0; k < 4; ++k) Byte(first_row + k) = digits[static_cast<size_t>(k)];
    }

private:
    Program* program_;
    int block_;
};

}  // namespace block_detail

// A timer: row 1 the time bases (low nibble preset 1, high nibble preset 2), row 2 the mode,
// rows 3 to 6 the digits of preset 1, rows 7 to 10 those of preset 2.
template <typename Program>
class TimerRecord : public block_detail::BlockRecord<Program, &LadderProgram::timer_params,
                                                     kTimerCount, kTimerRows> {
    using Base =
        block_detail::BlockRecord<Program, &LadderProgram::timer_params, kTimerCount, kTimerRows>;

public:
    using Base::Base;
    static constexpr int kTimeBasesRow = 1, kModeRow = 2, kPreset1Row = 3, kPreset2Row = 7;

    // Both time bases in one byte, as the timer dialog's run view takes them.
    uint8_t TimeBases() const { return this->Byte(kTimeBasesRow); }
    // The time base of preset 1 (preset 0) or preset 2 (preset 1).
    int TimeBase(int preset) const {
        const uint8_t bases = TimeBases();
        return preset == 0 ? bases & 0x0F : bases >> 4;
    }
    uint8_t Mode() const { return this->Byte(kModeRow); }
    bool Asymmetric() const { return Mode() == TimerModeAsymmetric; }
    // Preset 1 (preset 0) or preset 2 (preset 1).
    PresetDigits Preset(int preset) const { return this->DigitRows(PresetRow(preset)); }
    uint8_t PresetDigit(int preset, int k) const { return this->Byte(PresetRow(preset) + k); }

    void SetTimeBases(uint8_t bases) const requires Base::kWritable {
        this->Byte(kTimeBasesRow) = bases;
    }
    void SetMode(uint8_t mode) const requires Base::kWritable { this->Byte(kModeRow) = mode; }
    void SetPreset(int preset, const PresetDigits& digits) const requires Base::kWritable {
        this->SetDigitRows(PresetRow(preset), digits);
    }
    void SetPresetDigit(int preset, int k, uint8_t digit) const requires Base::kWritable {
        this->Byte(PresetRow(preset) + k) = digit;
    }

private:
    static int PresetRow(int preset) { return preset == 0 ? kPreset1Row : kPreset2Row; }
};

// A counter: row 0 bit 4 retentive, rows 1 to 4 the digits of the set point.
template <typename Program>
class CounterRecord : public block_detail::BlockRecord<Program, &LadderProgram::counter_params,
                                                       kCounterCount, kCounterRows> {
    using Base = block_detail::BlockRecord<Program, &LadderProgram::counter_params, kCounterCount,
                                           kCounterRows>;

public:
    using Base::Base;
    static constexpr int kPresetRow = 1;

    bool Retentive() const { return (this->Flags() & kCounterRetentiveBit) != 0; }
    PresetDigits Preset() const { return this->DigitRows(kPresetRow); }

    void SetRetentive(bool on) const requires Base::kWritable {
        this->SetBit(0, kCounterRetentiveBit, on);
    }
    void SetPreset(const PresetDigits& digits) const requires Base::kWritable {
        this->SetDigitRows(kPresetRow, digits);
    }
};

// A time switch: rows 1 and 2 the first and last day of its range (1 Monday to 7 Sunday, 0 none),
// rows 3 and 4 the ON hour and minute, rows 5 and 6 the OFF hour and minute.
template <typename Program>
class TimeSwitchRecord
    : public block_detail::BlockRecord<Program, &LadderProgram::time_switch_params,
                                       kTimeSwitchCount, kTimeSwitchRows> {
    using Base = block_detail::BlockRecord<Program, &LadderProgram::time_switch_params,
                                           kTimeSwitchCount, kTimeSwitchRows>;

public:
    using Base::Base;
    static constexpr int kFirstDayRow = 1, kLastDayRow = 2, kOnHourRow = 3, kOnMinuteRow = 4,
                         kOffHourRow = 5, kOffMinuteRow = 6;

    uint8_t FirstDay() const { return this->Byte(kFirstDayRow); }
    uint8_t LastDay() const { return this->Byte(kLastDayRow); }
    uint8_t OnHour() const { return this->Byte(kOnHourRow); }
    uint8_t OnMinute() const { return this->Byte(kOnMinuteRow); }
    uint8_t OffHour() const { return this->Byte(kOffHourRow); }
    uint8_t OffMinute() const { return this->Byte(kOffMinuteRow); }
    // ON hour, ON minute, OFF hour, OFF minute: rows 3 to 6.
    uint8_t TimeField(int k) const { return this->Byte(kOnHourRow + k); }

    void SetFirstDay(uint8_t day) const requires Base::kWritable { this->Byte(kFirstDayRow) = day; }
    void SetLastDay(uint8_t day) const requires Base::kWritable { this->Byte(kLastDayRow) = day; }
    void SetTimeField(int k, uint8_t value) const requires Base::kWritable {
        this->Byte(kOnHourRow + k) = value;
    }
};

// An analog function: rows 1 and 2 the reference (high byte, low byte), row 3 the inputs (first
// input's code x 2 in the low nibble, second operand's code in the high nibble, 8 the reference),
// row 4 the operator (a CompareOperator), row 5 a spare row the program file does not keep.
template <typename Program>
class AnalogRecord : public block_detail::BlockRecord<Program, &LadderProgram::analog_params,
                                                      kAnalogCount, kAnalogRows> {
    using Base = block_detail::BlockRecord<Program, &LadderProgram::analog_params, kAnalogCount,
                                           kAnalogRows>;

public:
    using Base::Base;
    static constexpr int kReferenceHighRow = 1, kReferenceLowRow = 2, kInputsRow = 3,
                         kOperatorRow = 4, kSpareRow = 5;

    uint8_t ReferenceHigh() const { return this->Byte(kReferenceHighRow); }
    uint8_t ReferenceLow() const { return this->Byte(kReferenceLowRow); }
    int Reference() const { return ReferenceHigh() * 256 + ReferenceLow(); }
    uint8_t Inputs() const { return this->Byte(kInputsRow); }
    int FirstInput() const { return (Inputs() / 2) & 7; }       // 0..7, V1..V8
    int SecondOperand() const { return (Inputs() / 16) & 15; }  // 0..7 an input, 8 the reference
    uint8_t Operator() const { return this->Byte(kOperatorRow); }

    void SetReference(int reference) const requires Base::kWritable {
        this->Byte(kReferenceHighRow) = static_cast<uint8_t>(reference / 256);
        this->Byte(kReferenceLowRow) = static_cast<uint8_t>(reference % 256);
    }
    void SetReferenceBytes(uint8_t high, uint8_t low) const requires Base::kWritable {
        this->Byte(kReferenceHighRow) = high;
        this->Byte(kReferenceLowRow) = low;
    }
    void SetInputs(uint8_t inputs) const requires Base::kWritable {
        this->Byte(kInputsRow) = inputs;
    }
    // First input 0..7, second operand 0..8.
    void SetOperands(int first_input, int second_operand) const requires Base::kWritable {
        SetInputs(static_cast<uint8_t>(first_input * 2 + second_operand * 16));
    }
    void SetOperator(uint8_t op) const requires Base::kWritable { this->Byte(kOperatorRow) = op; }
};

// A compare counter: row 0 bit 3 the second operand is the reference count, rows 1 to 4 the
// reference count's digits, row 5 the counters (second counter x 16 + first counter), row 6 the
// operator (a CompareOperator).
template <typename Program>
class CompareRecord : public block_detail::BlockRecord<Program, &LadderProgram::compare_params,
                                                       kCompareCount, kCompareRows> {
    using Base = block_detail::BlockRecord<Program, &LadderProgram::compare_params, kCompareCount,
                                           kCompareRows>;

public:
    using Base::Base;
    static constexpr int kReferenceRow = 1, kCountersRow = 5, kOperatorRow = 6;

    bool Constant() const { return (this->Flags() & kCompareConstantBit) != 0; }
    PresetDigits Reference() const { return this->DigitRows(kReferenceRow); }
    uint8_t Counters() const { return this->Byte(kCountersRow); }
    int FirstCounter() const { return Counters() & 15; }   // 0..15
    int SecondCounter() const { return Counters() >> 4; }  // 0..15; none with a constant
    uint8_t Operator() const { return this->Byte(kOperatorRow); }

    void SetConstant(bool on) const requires Base::kWritable {
        this->SetBit(0, kCompareConstantBit, on);
    }
    void SetReference(const PresetDigits& digits) const requires Base::kWritable {
        this->SetDigitRows(kReferenceRow, digits);
    }
    void SetCounters(uint8_t counters) const requires Base::kWritable {
        this->Byte(kCountersRow) = counters;
    }
    void SetOperator(uint8_t op) const requires Base::kWritable { this->Byte(kOperatorRow) = op; }
};

// A soft text message: 36 character cells (three lines of twelve), cell c at c x 16 + message,
// and the use mark the program check sets (1 used).
template <typename Program>
class TextMessageRecord {
public:
    static constexpr bool kWritable = !std::is_const_v<Program>;

    TextMessageRecord(Program& program, int message) : program_(&program), message_(message) {}
    template <typename Other>
    requires(!kWritable && !std::is_const_v<Other>)
        TextMessageRecord(const TextMessageRecord<Other>& other)
        : program_(&other.Document()), message_(other.Index()) {}

    Program& Document() const { return *program_; }
    int Index() const { return message_; }
    uint8_t Cell(int cell) const { return CellByte(cell); }
    bool Used() const { return UsedByte() == 1; }

    void SetCell(int cell, uint8_t code) const requires kWritable { CellByte(cell) = code; }
    void SetUsed(bool on) const requires kWritable { UsedByte() = on ? 1 : 0; }

    template <typename Other>
    bool operator==(const TextMessageRecord<Other>& other) const {
        for (int cell = 0; cell < kTextMessageCells; ++cell)
            if (Cell(cell) != other.Cell(cell)) return false;
        return Used() == other.Used();
    }

private:
    auto& CellByte(int cell) const {
        return program_->text_messages[static_cast<size_t>(TextCellIndex(cell, message_))];
    }
    auto& UsedByte() const { return program_->text_message_used[static_cast<size_t>(message_)]; }

    Program* program_;
    int message_;
};

// Row `row` of block `block` in the table of `kind`, for code that walks the rows of any block:
// timers, counters, analog functions, time switches, soft texts (a message's rows are its cells)
// and, for any other kind, compare counters. A row or block outside the table gives the table's
// first byte rather than a byte past it.
uint8_t& BlockRow(LadderProgram& program, OperandKind kind, int row, int block);
uint8_t BlockRow(const LadderProgram& program, OperandKind kind, int row, int block);

// The Locked bit (bit 1 of row 0) of a block of `kind`, through BlockRow.
bool BlockLocked(const LadderProgram& program, OperandKind kind, int block);
void SetBlockLocked(LadderProgram& program, OperandKind kind, int block, bool locked);

using TimerView = TimerRecord<LadderProgram>;
using ConstTimerView = TimerRecord<const LadderProgram>;
using CounterView = CounterRecord<LadderProgram>;
using ConstCounterView = CounterRecord<const LadderProgram>;
using TimeSwitchView = TimeSwitchRecord<LadderProgram>;
using ConstTimeSwitchView = TimeSwitchRecord<const LadderProgram>;
using AnalogView = AnalogRecord<LadderProgram>;
using ConstAnalogView = AnalogRecord<const LadderProgram>;
using CompareView = CompareRecord<LadderProgram>;
using ConstCompareView = CompareRecord<const LadderProgram>;
using TextMessageView = TextMessageRecord<LadderProgram>;
using ConstTextMessageView = TextMessageRecord<const LadderProgram>;

inline TimerView Timer(LadderProgram& p, int timer) { return {p, timer}; }
inline ConstTimerView Timer(const LadderProgram& p, int timer) { return {p, timer}; }
inline CounterView Counter(LadderProgram& p, int counter) { return {p, counter}; }
inline ConstCounterView Counter(const LadderProgram& p, int counter) { return {p, counter}; }
inline TimeSwitchView TimeSwitch(LadderProgram& p, int block) { return {p, block}; }
inline ConstTimeSwitchView TimeSwitch(const LadderProgram& p, int block) { return {p, block}; }
inline AnalogView Analog(LadderProgram& p, int block) { return {p, block}; }
inline ConstAnalogView Analog(const LadderProgram& p, int block) { return {p, block}; }
inline CompareView Compare(LadderProgram& p, int block) { return {p, block}; }
inline ConstCompareView Compare(const LadderProgram& p, int block) { return {p, block}; }
inline TextMessageView TextMessage(LadderProgram& p, int message) { return {p, message}; }
inline ConstTextMessageView TextMessage(const LadderProgram& p, int message) {
    return {p, message};
}

// Whether timer `number` (1 to 16) is stored in mode D; false for any other number.
inline bool TimerInModeD(const LadderProgram& program, int number) {
    if (number < 1 || number > kTimerCount) return false;
    return Timer(program, number - 1).Asymmetric();
}

}  // namespace plinkqv
