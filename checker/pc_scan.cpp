#include "checker/pc_scan.h"

#include <algorithm>
#include <span>

#include "checker/counter_evaluation.h"
#include "checker/scan_tables.h"
#include "checker/timer_evaluation.h"
#include "document/block_records.h"

namespace plinkqv {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kDaysPerWeek = 7;

constexpr int DayAfter(int day) { return day == kDaysPerWeek ? 1 : day + 1; }

// Adds [start, end) to a day; false when the day or its window count lies outside the tables.
bool AddWindow(TimeSwitchWindows& windows, int day, int start, int end) {
    if (day < 1 || day > kDaysPerWeek) return false;
    int16_t& count = windows.clock_window_count[static_cast<size_t>(day)];
    if (count < 0 || count >= kClockWindowsPerDay) return false;
    const auto d = static_cast<size_t>(day);
    const auto w = static_cast<size_t>(count);
    windows.clock_on_minutes[d][w] = static_cast<int16_t>(start);
    windows.clock_off_minutes[d][w] = static_cast<int16_t>(end);
    ++count;
    return true;
}

// The windows of time switch `n` in the order they are built, each given to add(day, start,
// end), which returns false to end the build. The day range goes to `day_list` first; a range
// longer than the list ends the build before any window.
template <typename Add>
void ForEachTimeSwitchWindow(const LadderProgram& program, int n, std::array<int16_t, 8>& day_list,
                             int& day_list_length, Add add) {
    day_list_length = 0;
    if (n < 0 || n >= kTimeSwitchCount) return;
    const ConstTimeSwitchView block = TimeSwitch(program, n);
    int first = block.FirstDay();
    int last = block.LastDay();
    if (last == 0) last = first;
    if (first == 0) first = last;
    if (first == 0) return;

    // The day range, 7 followed by 1.
    int days = last - first + 1;
    if (last < first) days += kDaysPerWeek;
    for (int i = 0, day = first; i < days; ++i, day = DayAfter(day)) {
        if (i >= static_cast<int>(day_list.size())) return;
        day_list[static_cast<size_t>(i)] = static_cast<int16_t>(day);
        day_list_length = i + 1;
    }

    const int on = block.OnHour() * 60 + block.OnMinute();
    const int off = block.OffHour() * 60 + block.OffMinute();
    for (int i = 0; i < day_list_length; ++i) {
        const int day = day_list[static_cast<size_t>(i)];
        if (on < off) {
            if (!add(day, on, off)) return;
        } else {  // past midnight, or round the clock when ON equals OFF
            if (!add(day, on, kMinutesPerDay)) return;
            if (!add(DayAfter(day), 0, off)) return;
        }
    }
}

// What a comparison decides for its operand.
enum class Verdict { On, Off, Unchanged };

// The analog functions switch with a hysteresis of one step: equality (or a difference of one)
// keeps the previous state where the operator alone would make it flicker.
Verdict AnalogVerdict(int op, int f1, int f2) {
    const bool equal_at_end = f1 == f2 && (f1 == 1023 || f1 == 0);
    const int diff = f1 - f2;
    switch (op) {
    case CompareGreater:
        if (f1 > f2) return Verdict::On;
        if (f1 < f2 || equal_at_end) return Verdict::Off;
        return Verdict::Unchanged;
    case CompareLess:
        if (f1 < f2) return Verdict::On;
        if (f1 > f2 || equal_at_end) return Verdict::Off;
        return Verdict::Unchanged;
    case CompareGreaterOrEqual:
        if (f1 >= f2) return Verdict::On;
        if (-diff >= 2) return Verdict::Off;
        return Verdict::Unchanged;
    case CompareLessOrEqual:
        if (f1 <= f2) return Verdict::On;
        if (diff >= 2) return Verdict::Off;
        return Verdict::Unchanged;
    case CompareEqual:
        if (f1 == f2) return Verdict::On;
        if (diff >= 2 || -diff >= 2) return Verdict::Off;
        return Verdict::Unchanged;
    case CompareNotEqual:
        if (diff >= 2 || -diff >= 2) return Verdict::On;
        if (f1 == f2) return Verdict::Off;
        return Verdict::Unchanged;
    default: return Verdict::Unchanged;
    }
}

Verdict CompareVerdict(int op, int f1, int f2) {
    bool on = false;
    switch (op) {
    case CompareGreater: on = f1 > f2; break;
    case CompareLess: on = f1 < f2; break;
    case CompareGreaterOrEqual: on = f1 >= f2; break;
    case CompareLessOrEqual: on = f1 <= f2; break;
    case CompareEqual: on = f1 == f2; break;
    case CompareNotEqual: on = f1 != f2; break;
    default: return Verdict::Unchanged;
    }
    return on ? Verdict::On : Verdict::Off;
}

void Apply(SimulationState& state, int no_entry, int nc_entry, Verdict verdict) {
    if (verdict != Verdict::Unchanged)
        SetOperand(state, no_entry, nc_entry, verdict == Verdict::On);
}

void ReadInputs(const std::array<bool, kPanelInputCount>& ticked, SimulationState& state) {
    constexpr OperandKind kUnits[] = {OperandKind::InputsBase, OperandKind::InputsExtA,
                                      OperandKind::InputsExtB, OperandKind::InputsExtC};
    for (int unit = 0; unit < 4; ++unit) {
        const SignalBase& base = SignalBaseOf(kUnits[unit]);
        for (int k = 0; k < 8; ++k)
            SetOperand(state, base.no_base + k, base.nc_base + k,
                       ticked[static_cast<size_t>(unit * 8 + k)]);
    }
}

// Each used switch is on when one of its windows of today holds the present minute. The windows
// are those BuildTimeSwitchWindows stores, met one by one without storing them: a day never gets
// more than four (a range of at most eight days, each adding one to itself and one to the day
// after), so the table limit of BuildTimeSwitchWindows never applies.
void EvaluateTimeSwitches(const LadderProgram& program, SimulationState& state,
                          const LocalClockReading& now) {
    const SignalBase& base = SignalBaseOf(OperandKind::TimeSwitches);
    const int minute = now.hour * 60 + now.minute;
    std::array<int16_t, 8> day_list;
    int day_list_length = 0;
    for (int n = 0; n < kTimeSwitchCount; ++n) {
        SetOperand(state, base.no_base + n, base.nc_base + n, false);
        if (!TimeSwitch(program, n).Used()) continue;
        bool on = false;
        ForEachTimeSwitchWindow(program, n, day_list, day_list_length,
                                [&](int day, int start, int end) {
                                    if (day < 1 || day > kDaysPerWeek) return false;
                                    on = day == now.weekday && start <= minute && minute < end;
                                    return !on;
                                });
        SetOperand(state, base.no_base + n, base.nc_base + n, on);
    }
}

void EvaluateAnalogFunctions(const LadderProgram& program, SimulationState& state) {
    const SignalBase& base = SignalBaseOf(OperandKind::AnalogFunctions);
    for (int a = 0; a < kAnalogCount; ++a) {
        const ConstAnalogView analog = Analog(program, a);
        if (!analog.Used()) continue;
        const int f1 = state.analog_inputs[static_cast<size_t>(analog.FirstInput())];
        const int code = analog.SecondOperand();
        const int f2 = code < kAnalogReferenceCode ? state.analog_inputs[static_cast<size_t>(code)]
                                                   : analog.Reference();
        Apply(state, base.no_base + a, base.nc_base + a, AnalogVerdict(analog.Operator(), f1, f2));
    }
}

// One OR level: each group ORs the values of its members, taken one after the other from the
// member table. False when a count, a member position or a member lies outside its table.
template <size_t N>
bool EvaluateOrLevel(const ConstOrLevelTables& level, const std::array<int16_t, N>& inputs,
                     StateTable& groups) {
    const int count = level.count;
    if (count > kNetworkEntries) return false;
    const int16_t* sizes = level.size.data();
    const int16_t* members = level.member.data();
    int position = 0;
    for (int g = 0; g < count;) {
        // A run of groups of one member each (the usual rung), without an inner loop; the run
        // stops before the member table ends.
        const int run_start = g;
        const int run_end = std::min(count, g + kNetworkEntries - position);
        for (; g < run_end && sizes[g] == 1; ++g) {
            const auto member = static_cast<uint16_t>(members[position + (g - run_start)]);
            if (member >= N) return false;  // a negative member too
            groups[static_cast<size_t>(g)] = inputs[member];
        }
        position += g - run_start;
        if (g == count) break;

        const int size = sizes[g];
        if (size > kNetworkEntries - position) return false;
        int value = 0;
        for (int m = position; m < position + size; ++m) {
            const auto member = static_cast<uint16_t>(members[m]);
            if (member >= N) return false;
            value |= inputs[member];
        }
        if (size > 0) position += size;
        groups[static_cast<size_t>(g++)] = static_cast<int16_t>(value);
    }
    return true;
}

// One AND level: each term is its contact's image entry AND its feeding group.
bool EvaluateAndLevel(const ConstAndLevelTables& level, const SimulationState& state,
                      const StateTable& groups, StateTable& terms) {
    const int count = level.count;
    if (count > kNetworkEntries) return false;
    const int16_t* pair = level.pair.data();
    for (int k = 0; k < count; ++k) {
        const int group = pair[2 * k];
        const int signal = pair[2 * k + 1];
        if (static_cast<unsigned>(group) >= static_cast<unsigned>(kNetworkEntries) ||
            static_cast<unsigned>(signal) >= static_cast<unsigned>(kSignalImageEntries))
            return false;
        terms[static_cast<size_t>(k)] = static_cast<int16_t>(
            state.signal_image[static_cast<size_t>(signal)] & groups[static_cast<size_t>(group)]);
    }
    return true;
}

bool EvaluateNetwork(const CompiledNetwork& network, SimulationState& state) {
    return EvaluateOrLevel(OrLevel(network, 1), state.signal_image, state.or1_states) &&
           EvaluateAndLevel(AndLevel(network, 1), state, state.or1_states, state.and1_states) &&
           EvaluateOrLevel(OrLevel(network, 2), state.and1_states, state.or2_states) &&
           EvaluateAndLevel(AndLevel(network, 2), state, state.or2_states, state.and2_states) &&
           EvaluateOrLevel(OrLevel(network, 3), state.and2_states, state.coil_group_states);
}

void EvaluateCompareCounters(const LadderProgram& program, SimulationState& state) {
    const SignalBase& base = SignalBaseOf(OperandKind::CompareCounters);
    for (int p = 0; p < kCompareCount; ++p) {
        const ConstCompareView compare = Compare(program, p);
        if (!compare.Used()) continue;
        const int f1 = state.counter_values[static_cast<size_t>(compare.FirstCounter())];
        const int f2 = compare.Constant()
                           ? DigitsValue(compare.Reference())
                           : state.counter_values[static_cast<size_t>(compare.SecondCounter())];
        Apply(state, base.no_base + p, base.nc_base + p,
              CompareVerdict(compare.Operator(), f1, f2));
    }
}

// The coil tables of one relay or output kind.
struct CoilTables {
    OperandKind kind;
    std::span<const int16_t> reset, set, contactor, remote;  // one entry per operand
    bool is_output;  // an output without any coil is switched off; a relay keeps its state
};

// Sets the operands of one kind from their coils; false when a table names no group of the
// state tables.
bool EvaluateCoils(const CoilTables& tables, SimulationState& state) {
    const SignalBase& base = SignalBaseOf(tables.kind);
    for (size_t i = 0; i < static_cast<size_t>(base.count); ++i) {
        CoilGroup r, s, d, p;
        if (!ReadCoilGroup(state, tables.reset[i], r) || !ReadCoilGroup(state, tables.set[i], s) ||
            !ReadCoilGroup(state, tables.contactor[i], d) ||
            !ReadCoilGroup(state, tables.remote[i], p))
            return false;
        const int no = base.no_base + static_cast<int>(i);
        const int nc = base.nc_base + static_cast<int>(i);
        if (!r.present && !s.present && !d.present && !p.present) {
            if (tables.is_output) SetOperand(state, no, nc, false);
        } else if (r.on) {
            SetOperand(state, no, nc, false);
        } else if (s.on) {
            SetOperand(state, no, nc, true);
        } else if (d.present) {
            SetOperand(state, no, nc, d.on);
        } else if (p.present && p.Rising()) {
            SetOperand(state, no, nc, state.signal_image[static_cast<size_t>(no)] != 1);
        }
    }
    return true;
}

bool EvaluateAllCoils(const CompiledNetwork& n, SimulationState& state) {
    using K = OperandKind;
    const CoilTables kinds[] = {
        {K::AuxRelays, n.m_reset_coils, n.m_set_coils, n.m_contactor_coils,
         n.m_remote_control_coils, false},
        {K::OutputsBase, n.q_reset_coils, n.q_set_coils, n.q_contactor_coils,
         n.q_remote_control_coils, true},
        {K::OutputsExtA, n.u_reset_coils, n.u_set_coils, n.u_contactor_coils,
         n.u_remote_control_coils, true},
        {K::OutputsExtB, n.v_reset_coils, n.v_set_coils, n.v_contactor_coils,
         n.v_remote_control_coils, true},
        {K::OutputsExtC, n.w_reset_coils, n.w_set_coils, n.w_contactor_coils,
         n.w_remote_control_coils, true},
    };
    for (const CoilTables& tables : kinds)
        if (!EvaluateCoils(tables, state)) return false;
    return true;
}

int16_t EndWithOutOfRange(MessageService& messages) {
    messages.Show(kSubscriptOutOfRange, MsgIcon::Critical, MsgButtons::Ok);
    return ScanEnd;
}

}  // namespace

void BuildTimeSwitchWindows(const LadderProgram& program, int n, TimeSwitchWindows& windows) {
    windows.clock_window_count.fill(0);
    ForEachTimeSwitchWindow(
        program, n, windows.clock_day_list, windows.day_list_length,
        [&](int day, int start, int end) { return AddWindow(windows, day, start, end); });
}

bool TimeSwitchOn(const TimeSwitchWindows& windows, int weekday, int minute) {
    if (weekday < 1 || weekday > kDaysPerWeek) return false;
    const auto d = static_cast<size_t>(weekday);
    const int count = windows.clock_window_count[d];
    for (int w = 0; w < count && w < kClockWindowsPerDay; ++w) {
        const auto i = static_cast<size_t>(w);
        if (windows.clock_on_minutes[d][i] <= minute && minute < windows.clock_off_minutes[d][i])
            return true;
    }
    return false;
}

int16_t RunPcScanCycle(int16_t mode, const LadderProgram& program, const CompiledNetwork& network,
                       SimulationState& state, ScanSeams& seams) {
    // 1, 2: last scan's OR3 states for the edges; the link conducts.
    state.previous_coil_group_states = state.coil_group_states;
    state.or1_states.fill(0);
    state.or2_states.fill(0);
    state.coil_group_states.fill(0);
    state.signal_image[SignalLinkIndex] = 1;

    // 3: the panel's inputs; in device mode the poll has stored them already.
    if (mode == ScanFromPanel) {
        std::array<bool, kPanelInputCount> ticked{};
        const Result<void, ScanFault> read = seams.inputs.ReadInputs(ticked);
        if (!read) {
            const ScanFault& fault = read.error();
            if (fault.number < kSerialLinkErrorFirst || fault.number > kSerialLinkErrorLast)
                seams.messages.Show(fault.description ? fault.description : "", MsgIcon::Critical,
                                    MsgButtons::Ok);
            return ScanEnd;
        }
        ReadInputs(ticked, state);
    }

    // 4, 5: time switches by the local clock; analog functions on the models with analog inputs.
    EvaluateTimeSwitches(program, state, seams.local_clock.Now());
    if (program.model == 1 || program.model == 3) EvaluateAnalogFunctions(program, state);

    // 6 to 9: the network, then the blocks that read its coils.
    if (!EvaluateNetwork(network, state)) return EndWithOutOfRange(seams.messages);
    if (!EvaluateCounters(program, network, state)) return EndWithOutOfRange(seams.messages);
    EvaluateCompareCounters(program, state);
    if (!EvaluateTimers(program, network, state, seams.timer_clock.SecondsSinceStart()))
        return EndWithOutOfRange(seams.messages);

    // 10 to 12: relays and outputs, the lamps and the device screen. Without a screen the run
    // goes on.
    if (!EvaluateAllCoils(network, state)) return EndWithOutOfRange(seams.messages);
    ShowOutputLamps(state, seams.lamps);
    if (!seams.update_text_display) return ScanGoOn;
    return seams.update_text_display() ? ScanGoOn : ScanEnd;
}

}  // namespace plinkqv
