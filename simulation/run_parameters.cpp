/*
 * Writes the parameters and live values of a ladder program's used blocks into five text grids:
 * timers, counters, analog functions, time switches and counter compares. Activate has to run
 * first: it updates the used flags and rebuilds the grids, one row per listed block in block
 * order. ShowRunParameters then refreshes the grid of the current tab, finding rows by walking the
 * used blocks in the same order, or by the name in column 0 for time switches. All cell text goes
 * through Put, which keeps a copy in rows_ and calls the view when the text differs. DoubleClick
 * turns a row's name back into a block number.
 */
#include "simulation/run_parameters.h"

#include <algorithm>
#include <utility>

#include "blocks/analog_dialog.h"
#include "blocks/block_frame.h"
#include "blocks/block_values.h"
#include "blocks/digit_text.h"
#include "blocks/run_label.h"
#include "blocks/timer_value_text.h"
#include "checker/block_used_flags.h"
#include "checker/scan_tables.h"
#include "document/block_records.h"

namespace plinkqv {
namespace {

using G = ParameterGrid;
using CellText = RunLabel<24>;

// The position in the array is the column number, so the order here has to agree with the numbers
// in timer_col; the other grids pair up with their own column namespaces in the same way.
constexpr std::array<ParameterGridColumn, 10> kTimerColumns = {{{0, 12},
                                                                {4135, 7},
                                                                {4136, 6},
                                                                {4137, 7},
                                                                {4138, 13},
                                                                {4139, 14},
                                                                {4140, 12},
                                                                {4141, 11},
                                                                {4142, 9},
                                                                {4143, 68}}};
constexpr std::array<ParameterGridColumn, 10> kCounterColumns = {{{0, 12},
                                                                  {4145, 8},
                                                                  {4146, 8},
                                                                  {4147, 9},
                                                                  {4148, 12},
                                                                  {4149, 13},
                                                                  {4150, 12},
                                                                  {4151, 8},
                                                                  {4285, 10},
                                                                  {4152, 84}}};
constexpr std::array<ParameterGridColumn, 9> kAnalogColumns = {{{0, 12},
                                                                {4153, 8},
                                                                {4154, 8},
                                                                {4155, 9},
                                                                {4156, 11},
                                                                {4157, 12},
                                                                {4158, 10},
                                                                {4159, 11},
                                                                {4160, 80}}};
constexpr std::array<ParameterGridColumn, 8> kTimeSwitchColumns = {
    {{0, 21}, {4161, 15}, {4162, 13}, {4163, 13}, {4164, 11}, {4165, 12}, {4166, 11}, {4167, 78}}};
// Indexed by the grid's enum value, so the order has to be that of ParameterGrid.
constexpr std::array<int, kParameterGridCount> kTabCaptionIds = {4066, 4067, 4070, 4071, 4068};

// Column numbers of the cells the logic fills.
namespace timer_col {
// Numbering starts at 1 because column 0 holds the block name, which FillUsedRows writes for all
// the grids.
constexpr int kTrigger = 1, kReset = 2, kFunction = 3, kPresetOn = 4, kPresetOff = 5;
constexpr int kCurrent = 6, kOutput = 7, kLocked = 8, kComment = 9;
}  // namespace timer_col
namespace counter_col {
constexpr int kCount = 1, kReset = 2, kDirection = 3, kPreset = 4, kCurrent = 5, kOutput = 6;
constexpr int kLocked = 7, kRetentive = 8, kComment = 9;
}  // namespace counter_col
namespace analog_col {  // the compare grid's columns too
constexpr int kF1 = 1, kOperator = 2, kF2 = 3, kCurrentF1 = 4, kCurrentF2 = 5, kOutput = 6;
constexpr int kLocked = 7, kComment = 8;
}  // namespace analog_col
namespace switch_col {
constexpr int kFrom = 1, kTo = 2, kOn = 3, kOff = 4, kOutput = 5, kLocked = 6, kComment = 7;
}  // namespace switch_col

// BlockName writes this prefix, and RefreshTimeSwitchGrid and DoubleClick cut it off again to read
// the number, so the three have to agree on it.
constexpr std::string_view kTimeSwitchPrefix = "RTC ";
constexpr size_t kLetterPrefixLength = 2;  // "T ", "C ", "A ", "P "

constexpr std::string_view YesNo(bool on) { return on ? "Yes" : "No"; }

// Four of the grids are walked with the timer count, so a change to the number of counters, time
// switches or compares has to be carried into this switch as well.
int BlockCount(G grid) {
    switch (grid) {
    case G::Analog: return kAnalogCount;
    case G::Timers:
    case G::Counters:
    case G::TimeSwitches:
    case G::Compare: break;
    }
    return kTimerCount;
}

bool ValidGrid(G grid) { return static_cast<int>(grid) < kParameterGridCount; }

// Column 0: "T 3", "RTC 12".
CellText BlockName(G grid, int block) {
    CellText name;
    switch (grid) {
    case G::Timers: name.Append("T "); break;
    case G::Counters: name.Append("C "); break;
    case G::Analog: name.Append("A "); break;
    case G::TimeSwitches: name.Append(kTimeSwitchPrefix); break;
    case G::Compare: name.Append("P "); break;
    }
    // Blocks count from 0 in the program and from 1 in the grid: timer block 2 becomes "T 3".
    // DoubleClick subtracts the 1 again.
    return name.AppendNumber(block + 1);
}

bool SignalOn(const SimulationState& state, OperandKind kind, int block) {
    // Blocks of one kind lie side by side in the signal image from that kind's no_base, so a base
    // of 100 and block 4 would read entry 104. A value other than 1 counts as off.
    return state.signal_image[static_cast<size_t>(SignalBaseOf(kind).no_base + block)] == 1;
}

// A time-base nibble as the grid reads it: 0 seconds, 1 minutes:seconds, any other hours:minutes.
int GridBase(unsigned nibble) {
    if (nibble == 0) return TimerBaseSeconds;
    return nibble == 1 ? TimerBaseMinSec : TimerBaseHourMin;
}

constexpr std::string_view BaseSuffix(int base) {
    if (base == TimerBaseSeconds) return " s";
    return base == TimerBaseMinSec ? " m:s" : " h:m";
}

// The used flag of a block of each grid.
bool TimerUsed(const LadderProgram& p, int block) { return Timer(p, block).Used(); }
// These wrappers share one plain signature so that filling and refreshing a grid can be given the
// same test; with different tests the rows would no longer line up with the blocks.
bool CounterUsed(const LadderProgram& p, int block) { return Counter(p, block).Used(); }
bool AnalogUsed(const LadderProgram& p, int block) { return Analog(p, block).Used(); }
bool TimeSwitchUsed(const LadderProgram& p, int block) { return TimeSwitch(p, block).Used(); }
bool CompareUsed(const LadderProgram& p, int block) { return Compare(p, block).Used(); }

// Preset 1 (`second` false) or 2 from its four digits: "012.5 s", "05:30 m:s", "01:15 h:m".
CellText TimerPresetText(const LadderProgram& program, int timer, bool second, char separator) {
    const ConstTimerView record = Timer(program, timer);
    const int preset = second ? 1 : 0;
    const int base = GridBase(static_cast<unsigned>(record.TimeBase(preset)));
    char d[4];
    // Turned into characters before the layout is chosen, because both layouts use the same four
    // digits and differ in where they split them: after the third for seconds, after the second
    // otherwise.
    for (int i = 0; i < 4; ++i) d[i] = ShownDigitCharacter(record.PresetDigit(preset, i));
    CellText text;
    // The separator is a single character without a terminating zero, so it is passed as a view of
    // length 1. Digits 0, 1, 2, 5 with a comma give "012,5 s".
    if (base == TimerBaseSeconds)
        text.Append({d, 3}).Append({&separator, 1}).Append({d + 3, 1});
    else
        text.Append({d, 2}).Append(":").Append({d + 2, 2});
    return text.Append(BaseSuffix(base));
}

// A label's text, never more than its capacity.
template <size_t N>
void AppendLabel(CellText& text, const RunLabel<N>& label) {
    // The length is capped at N so that the view cannot reach past the label's array, whatever
    // size says.
    text.Append(std::string_view(label.chars.data(), std::min<size_t>(label.size, N)));
}

// The elapsed time in the base of the preset being timed: preset 2's in the OFF period of an
// asymmetric timer (a phase other than none and ON), else preset 1's.
CellText TimerCurrentText(const LadderProgram& program, const SimulationState& state, int timer,
                          char separator) {
    const auto n = static_cast<size_t>(timer);
    // The phase decides which preset's base applies, since the two presets of a timer can have
    // different bases.
    const bool off_period =
        state.timer_phase[n] != TimerPhaseNone && state.timer_phase[n] != TimerPhaseOn;
    // The flag doubles as the preset index: false reads preset 1 at index 0, true reads preset 2
    // at index 1.
    const int base = GridBase(static_cast<unsigned>(Timer(program, timer).TimeBase(off_period)));
    const TimerValueText value = FormatTimerValue(state.timer_elapsed[n], base, separator);
    CellText text;
    AppendLabel(text, value.left);
    // In seconds the left part is the whole value and the right part is not used. In the other
    // bases Append hands back text itself, so the colon is in place before the right part follows.
    if (base != TimerBaseSeconds) AppendLabel(text.Append(":"), value.right);
    return text.Append(BaseSuffix(base));
}

CellText CounterPresetText(const LadderProgram& program, int counter) {
    CellText text;
    // Digits are appended in stored order and none is dropped, so leading zeros stay: 0, 0, 2, 5
    // shows as "0025".
    for (const uint8_t stored : Counter(program, counter).Preset()) {
        const char digit = ShownDigitCharacter(stored);
        text.Append({&digit, 1});
    }
    return text;
}

// Pads to four digits, so 25 becomes "0025".
CellText FourDigits(int value) { return CellText{}.AppendNumber(value, 4); }

// Also names counters: the letter "V" with index 2 gives "V3", and "C" with index 0 gives "C1".
CellText InputName(std::string_view letter, int index) {
    return CellText{}.Append(letter).AppendNumber(index + 1);
}

// The analog function's operands: F1's input, F2's input or the reference, and their values.
struct AnalogOperands {
    int f1 = 0;
    int f2 = 0;
    int reference = 0;
    // The second operand holds either an input index or, from kAnalogReferenceCode up, a code that
    // selects the reference. Ask this before using f2 as an index into the analog inputs.
    bool F2IsReference() const { return f2 >= kAnalogReferenceCode; }
};

AnalogOperands AnalogOperandsOf(const LadderProgram& program, int block) {
    const ConstAnalogView analog = Analog(program, block);
    return {
        .f1 = analog.FirstInput(), .f2 = analog.SecondOperand(), .reference = analog.Reference()};
}

// The compare counter's constant from its four digits, thousands first.
// "08 : 30": two digits each, a longer number in full.
CellText ClockTimeText(uint8_t hour, uint8_t minute) {
    return CellText{}.AppendNumber(hour, 2).Append(" : ").AppendNumber(minute, 2);
}

}  // namespace

std::span<const ParameterGridColumn> ParameterGridColumns(ParameterGrid grid) {
    // The spans point at constant arrays and stay valid for the whole run. Their lengths differ
    // from grid to grid, and a value outside the enum gives an empty span.
    switch (grid) {
    case G::Timers: return kTimerColumns;
    case G::Counters: return kCounterColumns;
    case G::Analog:
    case G::Compare: return kAnalogColumns;  // the compare grid copies the analog one's headers
    case G::TimeSwitches: return kTimeSwitchColumns;
    }
    return {};
}

int ParameterTabCaptionId(ParameterGrid grid) {
    return ValidGrid(grid) ? kTabCaptionIds[static_cast<size_t>(grid)] : 0;
}

RunParameters::RunParameters(RunParametersParts parts) : p_(std::move(parts)) {}

void RunParameters::Activate() {
    // Must come before the fills, which pick their rows by the used flags.
    UpdateBlockUsedFlags(p_.program);
    // Read once per activation and kept, so refreshes use the same separator as the fill until the
    // next Activate. Without a decimal_separator function a point is used.
    separator_ = p_.decimal_separator ? TimerDecimalSeparator(p_.decimal_separator()) : '.';
    FillTimerGrid();
    FillCounterGrid();
    FillAnalogGrid();
    FillTimeSwitchGrid();
    FillCompareGrid();
}

void RunParameters::Put(ParameterGrid grid, int row, int column, std::string_view text) {
    // Grid rows count from 1 because row 0 is the heading, while rows_ holds data rows only: grid
    // row 1 is entry 0. Nothing is range-checked here, so the row must have been added already.
    std::string& cell = Rows(grid)[static_cast<size_t>(row - 1)][static_cast<size_t>(column)];
    // An unchanged text costs no view call, which lets the refreshes write whole rows at every
    // pass. The cells of a new row start empty, so putting an empty text there sends nothing
    // either.
    if (cell == text) return;
    cell.assign(text);
    p_.view.SetCell(grid, row, column, text);
}

// Returns false in every case, so a refresh can show the message and report failure in one return
// statement.
bool RunParameters::Fail() {
    p_.messages.Show(kSubscriptOutOfRange, MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

std::string_view RunParameters::Cell(ParameterGrid grid, int row, int column) const {
    // The column is checked against the widest grid, so a column past the end of a narrower grid
    // gives the empty text stored there.
    if (!ValidGrid(grid) || row < 1 || row > DataRows(grid) || column < 0 ||
        column >= kParameterGridMaxColumns)
        return {};
    // The view points into the stored string and holds until that cell is rewritten or the grid is
    // filled again.
    return rows_[static_cast<size_t>(grid)][static_cast<size_t>(row - 1)]
                [static_cast<size_t>(column)];
}

int RunParameters::DataRows(ParameterGrid grid) const {
    return ValidGrid(grid) ? static_cast<int>(rows_[static_cast<size_t>(grid)].size()) : 0;
}

template <typename Fill>
void RunParameters::FillUsedRows(ParameterGrid grid, bool (*used)(const LadderProgram&, int),
                                 Fill fill, bool (*shown)(const LadderProgram&, int)) {
    std::vector<Row>& rows = Rows(grid);
    // The stored rows and the view's rows are emptied together. If the view kept old rows, Put
    // would compare with fresh empty cells and could leave old text on screen.
    rows.clear();
    p_.view.SetRowCount(grid, 1);
    for (int block = 0; block < BlockCount(grid); ++block) {
        // A null `shown` means that the used flag alone decides; a block skipped here takes no row
        // number.
        if (!used(p_.program, block) || (shown && !shown(p_.program, block))) continue;
        // The row has to exist on both sides before the first Put. After the append, size() is
        // already the grid row number, and the view gets one more for the heading: with blocks 0
        // and 4 used, block 4 lands in row 2 and the view has 3 rows.
        rows.emplace_back();
        const int row = static_cast<int>(rows.size());
        p_.view.SetRowCount(grid, row + 1);
        Put(grid, row, 0, BlockName(grid, block).View());
        fill(row, block);
    }
}

// Writes the cells that come from the program alone. Trigger, reset, current value and output
// depend on the running simulation and stay empty until RefreshTimerGrid.
void RunParameters::FillTimerGrid() {
    FillUsedRows(G::Timers, TimerUsed, [&](int row, int t) {
        const ConstTimerView timer = Timer(p_.program, t);
        const uint8_t mode = timer.Mode();
        constexpr std::string_view kLetters = "ABCD";
        // Modes 0 to 3 become A to D, so mode 2 shows "C"; a higher mode shows "A", which also
        // keeps substr inside the four letters.
        Put(G::Timers, row, timer_col::kFunction, kLetters.substr(mode <= 3 ? mode : 0, 1));
        PutTimerPresets(row, t);
        Put(G::Timers, row, timer_col::kLocked, YesNo(timer.Locked()));
        Put(G::Timers, row, timer_col::kComment, p_.program.comments_t[static_cast<size_t>(t)]);
    });
}

void RunParameters::FillCounterGrid() {
    // The count, reset, direction, current value and output cells are left for RefreshCounterGrid,
    // which also writes the preset again.
    FillUsedRows(G::Counters, CounterUsed, [&](int row, int c) {
        const ConstCounterView counter = Counter(p_.program, c);
        Put(G::Counters, row, counter_col::kPreset, CounterPresetText(p_.program, c).View());
        Put(G::Counters, row, counter_col::kLocked, YesNo(counter.Locked()));
        Put(G::Counters, row, counter_col::kRetentive, YesNo(counter.Retentive()));
        Put(G::Counters, row, counter_col::kComment, p_.program.comments_c[static_cast<size_t>(c)]);
    });
}

void RunParameters::FillAnalogGrid() {
    FillUsedRows(G::Analog, AnalogUsed, [&](int row, int a) {
        // The operands go through the helper that the refresh uses too, so both passes format them
        // alike.
        PutAnalogOperands(row, a);
        Put(G::Analog, row, analog_col::kLocked, YesNo(Analog(p_.program, a).Locked()));
        Put(G::Analog, row, analog_col::kComment, p_.program.comments_a[static_cast<size_t>(a)]);
    });
}

void RunParameters::FillTimeSwitchGrid() {
    const LadderProgram& program = p_.program;
    auto day = [&](uint8_t d) -> std::string_view {
        // Days are numbered from 1 and the names from 0, so day 1 reads entry 0. A day outside 1
        // to kWeekdayCount shows as "--" and never reaches the array.
        if (d < 1 || d > kWeekdayCount) return "--";
        return p_.weekday_short_names[static_cast<size_t>(d - 1)];
    };
    // A switch without a first and a last day gets no row.
    auto has_day = [](const LadderProgram& prog, int s) {
        // Takes the program as a parameter and captures nothing, because a capturing lambda would
        // not convert to the plain function pointer FillUsedRows expects. One day set is enough:
        // first day 0 and last day 3 still get a row, with "--" in the first column.
        const ConstTimeSwitchView block = TimeSwitch(prog, s);
        return block.FirstDay() != 0 || block.LastDay() != 0;
    };
    FillUsedRows(
        G::TimeSwitches, TimeSwitchUsed,
        [&](int row, int s) {
            const ConstTimeSwitchView block = TimeSwitch(program, s);
            Put(G::TimeSwitches, row, switch_col::kFrom, day(block.FirstDay()));
            Put(G::TimeSwitches, row, switch_col::kTo, day(block.LastDay()));
            Put(G::TimeSwitches, row, switch_col::kOn,
                ClockTimeText(block.OnHour(), block.OnMinute()).View());
            Put(G::TimeSwitches, row, switch_col::kOff,
                ClockTimeText(block.OffHour(), block.OffMinute()).View());
            Put(G::TimeSwitches, row, switch_col::kLocked, YesNo(block.Locked()));
            Put(G::TimeSwitches, row, switch_col::kComment,
                program.comments_rtc[static_cast<size_t>(s)]);
        },
        has_day);
}

void RunParameters::FillCompareGrid() {
    FillUsedRows(G::Compare, CompareUsed, [&](int row, int b) {
        // The compare grid has no column numbers of its own and uses those of the analog grid,
        // whose headers it shares.
        PutCompareOperands(row, b);
        Put(G::Compare, row, analog_col::kLocked, Compare(p_.program, b).Locked() ? "YES" : "NO");
        Put(G::Compare, row, analog_col::kComment, p_.program.comments_p[static_cast<size_t>(b)]);
    });
}

void RunParameters::PutTimerPresets(int row, int timer) {
    Put(G::Timers, row, timer_col::kPresetOn,
        TimerPresetText(p_.program, timer, false, separator_).View());
    // Only an asymmetric timer times its second preset, so other modes show "--". The temporary
    // text behind View() lives until Put returns, and Put copies it.
    Put(G::Timers, row, timer_col::kPresetOff,
        Timer(p_.program, timer).Mode() == kTimerModeAsymmetric
            ? TimerPresetText(p_.program, timer, true, separator_).View()
            : "--");
}

bool RunParameters::ShowRunParameters() {
    // Only the current tab is refreshed; the live cells of the other grids keep their last text
    // until their tab is current. An unknown tab gives false without a message, unlike a failed
    // refresh.
    switch (tab_) {
    case 0: return RefreshTimerGrid();
    case 1: return RefreshCounterGrid();
    case 2: return RefreshAnalogGrid();
    case 3: return RefreshTimeSwitchGrid();
    case 4: return RefreshCompareGrid();
    default: return false;
    }
}

template <typename Refresh>
bool RunParameters::RefreshUsed(ParameterGrid grid, bool (*used)(const LadderProgram&, int),
                                Refresh refresh) {
    // Counts rows as FillUsedRows did, one per used block: with blocks 0 and 4 used, block 4 is
    // row 2 again. This holds while the used flags are those of the last Activate.
    int row = 0;
    for (int block = 0; block < BlockCount(grid); ++block) {
        if (!used(p_.program, block)) continue;
        // The row is counted and checked before refresh runs, because Put does not check it. A
        // block that has come into use since the fill runs past the last row and ends in Fail; the
        // rows before it are already updated.
        if (++row > DataRows(grid) || !refresh(row, block)) return Fail();
    }
    return true;
}

bool RunParameters::PutCoil(ParameterGrid grid, int row, int column, int16_t entry,
                            std::string_view on_text, std::string_view off_text) {
    // An entry of NoGroup has no coil to read, so the cell is left as it is and the refresh goes
    // on. This is not a failure.
    if (entry == NoGroup) return true;
    CoilGroup coil;
    // A failed read leaves the cell untouched; the false travels through the grid's lambda to
    // RefreshUsed, which shows the message.
    if (!ReadCoilGroup(p_.state, entry, coil)) return false;
    Put(grid, row, column, coil.on ? on_text : off_text);
    return true;
}

bool RunParameters::RefreshTimerGrid() {
    return RefreshUsed(G::Timers, TimerUsed, [&](int row, int t) {
        const auto n = static_cast<size_t>(t);
        // The coils are read in turn and the first failure skips the rest of the row, so its
        // presets and current value are not written in that pass.
        if (!PutCoil(G::Timers, row, timer_col::kTrigger, p_.network.timer_trigger_coils[n], "Y",
                     "N") ||
            !PutCoil(G::Timers, row, timer_col::kReset, p_.network.timer_reset_coils[n], "Y", "N"))
            return false;
        // Presets are written again at each pass so that a value edited in the program during the
        // run shows up; Put drops the ones that have not changed.
        PutTimerPresets(row, t);
        Put(G::Timers, row, timer_col::kCurrent,
            TimerCurrentText(p_.program, p_.state, t, separator_).View());
        Put(G::Timers, row, timer_col::kOutput, YesNo(SignalOn(p_.state, OperandKind::Timers, t)));
        return true;
    });
}

bool RunParameters::RefreshCounterGrid() {
    return RefreshUsed(G::Counters, CounterUsed, [&](int row, int c) {
        const auto n = static_cast<size_t>(c);
        // Three coils are read here, and the direction coil uses its own letters: "D" when it is
        // on, "U" when it is off.
        if (!PutCoil(G::Counters, row, counter_col::kCount, p_.network.counter_count_coils[n], "Y",
                     "N") ||
            !PutCoil(G::Counters, row, counter_col::kReset, p_.network.counter_reset_coils[n], "Y",
                     "N") ||
            !PutCoil(G::Counters, row, counter_col::kDirection,
                     p_.network.counter_direction_coils[n], "D", "U"))
            return false;
        // Taken from the program again and not from the state, so an edited preset appears at the
        // next pass.
        Put(G::Counters, row, counter_col::kPreset, CounterPresetText(p_.program, c).View());
        Put(G::Counters, row, counter_col::kCurrent, FourDigits(p_.state.counter_values[n]).View());
        Put(G::Counters, row, counter_col::kOutput,
            YesNo(SignalOn(p_.state, OperandKind::Counters, c)));
        return true;
    });
}

void RunParameters::PutAnalogOperands(int row, int block) {
    const AnalogOperands op = AnalogOperandsOf(p_.program, block);
    Put(G::Analog, row, analog_col::kF1, InputName("V", op.f1).View());
    Put(G::Analog, row, analog_col::kOperator,
        AnalogOperatorText(Analog(p_.program, block).Operator()));
    // A reference of 500 shows as "0500", while an operand of 2 below the reference code shows as
    // the input name "V3".
    Put(G::Analog, row, analog_col::kF2,
        op.F2IsReference() ? FourDigits(op.reference).View() : InputName("V", op.f2).View());
}

bool RunParameters::RefreshAnalogGrid() {
    return RefreshUsed(G::Analog, AnalogUsed, [&](int row, int a) {
        const AnalogOperands op = AnalogOperandsOf(p_.program, a);
        const auto& inputs = p_.state.analog_inputs;
        // The operands are put again before their values so that names and values in a row come
        // from the same state of the program.
        PutAnalogOperands(row, a);
        Put(G::Analog, row, analog_col::kCurrentF1,
            FourDigits(inputs[static_cast<size_t>(op.f1)]).View());
        // The reference test comes before the array access, because a reference code in f2 is not
        // an input index. With a reference of 512 this cell shows "0512", the same as the operand
        // cell.
        Put(G::Analog, row, analog_col::kCurrentF2,
            FourDigits(op.F2IsReference() ? op.reference : inputs[static_cast<size_t>(op.f2)])
                .View());
        Put(G::Analog, row, analog_col::kOutput,
            YesNo(SignalOn(p_.state, OperandKind::AnalogFunctions, a)));
        return true;
    });
}

void RunParameters::PutCompareOperands(int row, int block) {
    const LadderProgram& program = p_.program;
    const ConstCompareView compare = Compare(program, block);
    Put(G::Compare, row, analog_col::kF1, InputName("C", compare.FirstCounter()).View());
    Put(G::Compare, row, analog_col::kOperator, AnalogOperatorText(compare.Operator()));
    // A constant appears here without padding, so 25 shows as "25", while the current-value column
    // pads the same number to "0025".
    Put(G::Compare, row, analog_col::kF2,
        compare.Constant() ? CellText{}.AppendNumber(ShownDigitsValue(compare.Reference())).View()
                           : InputName("C", compare.SecondCounter()).View());
}

bool RunParameters::RefreshCompareGrid() {
    return RefreshUsed(G::Compare, CompareUsed, [&](int row, int b) {
        const LadderProgram& program = p_.program;
        const ConstCompareView compare = Compare(program, b);
        const bool constant = compare.Constant();
        const auto& values = p_.state.counter_values;
        PutCompareOperands(row, b);
        Put(G::Compare, row, analog_col::kCurrentF1,
            FourDigits(values[static_cast<size_t>(compare.FirstCounter())]).View());
        // With a constant the second counter is not looked up at all, and the constant stands in
        // for its value.
        Put(G::Compare, row, analog_col::kCurrentF2,
            FourDigits(constant ? ShownDigitsValue(compare.Reference())
                                : values[static_cast<size_t>(compare.SecondCounter())])
                .View());
        Put(G::Compare, row, analog_col::kOutput,
            YesNo(SignalOn(p_.state, OperandKind::CompareCounters, b)));
        return true;
    });
}

bool RunParameters::RefreshTimeSwitchGrid() {
    // Goes by the stored names and not by counting used blocks, since a used switch without days
    // has no row and a count would drift from the rows after it.
    for (int row = 1; row <= DataRows(G::TimeSwitches); ++row) {
        const std::string_view name = Cell(G::TimeSwitches, row, 0);
        // "RTC 12" gives 12, and the signal is then read for block 11. A name without the prefix
        // gives 0, which the range test below turns into a failure.
        const int n = name.starts_with(kTimeSwitchPrefix)
                          ? DigitBoxValue(name.substr(kTimeSwitchPrefix.size()))
                          : 0;
        if (n < 1 || n > kTimeSwitchCount) return Fail();
        Put(G::TimeSwitches, row, switch_col::kOutput,
            YesNo(SignalOn(p_.state, OperandKind::TimeSwitches, n - 1)));
    }
    return true;
}

std::optional<ParameterGridBlock> RunParameters::DoubleClick(ParameterGrid grid, int row) const {
    // Row 0 is the heading, so a double click there opens nothing.
    if (!ValidGrid(grid) || row < 1 || row > DataRows(grid)) return std::nullopt;
    const std::string_view name = Cell(grid, row, 0);
    const size_t prefix = grid == G::TimeSwitches ? kTimeSwitchPrefix.size() : kLetterPrefixLength;
    // A name no longer than its prefix has no number to read. The test also keeps substr from
    // starting past the end, which would throw.
    if (name.size() <= prefix) return std::nullopt;
    const int n = DigitBoxValue(name.substr(prefix));
    // The number comes from text, so it is checked against the grid's block count before it
    // becomes an index.
    if (n < 1 || n > BlockCount(grid)) return std::nullopt;
    // Indexed by the grid's enum value, as the tab captions are, so the order has to follow
    // ParameterGrid.
    static constexpr std::array<BlockDialog, kParameterGridCount> kDialogs = {
        BlockDialog::Timer, BlockDialog::Counter, BlockDialog::Analog, BlockDialog::TimeSwitch,
        BlockDialog::Compare};
    // "T 3" gives the timer dialog for block 2. The dialog is modal only while no simulation is
    // running, so a running one is not held up by it.
    return ParameterGridBlock{.dialog = kDialogs[static_cast<size_t>(grid)],
                              .block = n - 1,
                              .modal = !p_.session.simulation_running};
}

}  // namespace plinkqv
