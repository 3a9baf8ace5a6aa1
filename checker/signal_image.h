#pragma once
// The signal image: the on/off state of every contact operand during a PC simulation or a device
// monitoring run, by signal index, with the states of the compiled groups and terms and the timer
// and counter run arrays beside it. An operand is on when its normally-open entry is 1 and its
// normally-closed entry 0; every writer sets both.
#include <array>
#include <cstdint>
#include <optional>

#include "checker/compiled_network.h"
#include "document/cell_vocabulary.h"
#include "document/ladder_program.h"

namespace plinkqv {

inline constexpr int kSignalImageEntries = 401;  // entries 0 to 400
inline constexpr int16_t SignalLinkIndex = 255;  // the horizontal link: always 1 during a scan

// Where each operand kind's contacts live in the image: element n (from 1) reads no_base + n - 1
// when normally open and nc_base + n - 1 when normally closed. The compiler, the scan and the
// run-time views all use this one view of the operand table, a row per kind in OperandKind order
// (the image entries of the kinds do not overlap, so no reader depends on the order).
struct SignalBase {
    OperandKind kind;
    uint8_t no_code;
    uint8_t nc_code;
    int16_t count;
    int16_t no_base;
    int16_t nc_base;
};
inline constexpr std::array<SignalBase, kOperandKindCount> SignalIndexBase = [] {
    std::array<SignalBase, kOperandKindCount> bases{};
    for (size_t i = 0; i < bases.size(); ++i) {
        const ElementKind& k = kElementKinds[i];
        bases[i] = {k.kind,    k.no_code, k.nc_code, static_cast<int16_t>(k.count),
                    k.no_base, k.nc_base};
    }
    return bases;
}();

constexpr const SignalBase& SignalBaseOf(OperandKind kind) {
    return SignalIndexBase[static_cast<size_t>(kind)];
}

// Signal index of element `index` (0-based) of a kind; nullopt when the index is outside the kind.
std::optional<int> NoSignalIndex(OperandKind kind, int index);
std::optional<int> NcSignalIndex(OperandKind kind, int index);

// The signal index of the contact whose code byte is at `cell_index` of the ladder grid (the
// number byte follows it). A horizontal link gives SignalLinkIndex; an empty cell, any other code,
// a number outside its kind and an index outside the grid give 0.
int16_t ContactSignalIndex(const LadderProgram& program, int cell_index);

using StateTable = std::array<int16_t, kNetworkEntries>;

// The states of a timer's machine (SimulationState::timer_state): idle in every mode, the others
// each of one mode.
enum TimerState : int16_t {
    TimerIdle = 0,
    // Mode A: timing preset 1 while the trigger is on, then done with the output on.
    TimerOnDelayTiming = 1,
    TimerOnDelayDone = 2,
    // Mode B: held on by the trigger, timing preset 1 after it fell, the delay run out.
    TimerOffDelayHeld = 1,
    TimerOffDelayTiming = 2,
    TimerOffDelayExpired = 3,
    // Mode C: the pulse of preset 1, then the pulse given until the trigger falls.
    TimerPulseRunning = 1,
    TimerPulseDone = 2,
    // Mode D: the ON period (preset 1) and the OFF period (preset 2), over and over.
    TimerOnPeriod = 1,
    TimerOffPeriod = 2,
};

// Which preset a timer times (SimulationState::timer_phase): in mode D the state at the start of
// its evaluation, so the ON or the OFF period; none in the other modes.
enum TimerPhase : uint8_t {
    TimerPhaseNone = TimerIdle,
    TimerPhaseOn = TimerOnPeriod,
    TimerPhaseOff = TimerOffPeriod,
};

struct SimulationState {
    std::array<int16_t, kSignalImageEntries> signal_image{};
    // 0/1 of every group and term of the compiled network's levels this scan; the third OR level's
    // groups are those that drive the coils (the coil tables name them).
    StateTable or1_states{}, and1_states{}, or2_states{}, and2_states{}, coil_group_states{};
    StateTable previous_coil_group_states{};  // coil_group_states one scan earlier, for edges

    // Timer and counter run state.
    std::array<int16_t, kCounterCount> counter_values{};
    std::array<int16_t, kCounterCount> counter_presets{};
    std::array<bool, kCounterCount> counter_was_reset{};
    std::array<float, kTimerCount> timer_preset1{}, timer_preset2{};
    std::array<double, kTimerCount> timer_start{};  // timer clock reading, seconds
    std::array<float, kTimerCount> timer_elapsed{};
    std::array<int16_t, kTimerCount> timer_state{};  // a TimerState
    std::array<uint8_t, kTimerCount> timer_phase{};  // a TimerPhase
    std::array<bool, kTimerCount> timer_await_edge{}, timer_base_changed{};
    std::array<bool, kTimerCount> timer_preset_changed{};

    std::array<int16_t, 8> analog_inputs{};  // V1 to V8, 0 to 1023
};

// The sixteen output lamps of the I/O panel: 0-3 Q1-Q4, 4-7 U1-U4, 8-11 V1-V4, 12-15 W1-W4.
class OutputLamps {
public:
    virtual ~OutputLamps() = default;
    virtual void SetLampColor(int lamp, uint32_t rgb) = 0;
};
inline constexpr int kOutputLampCount = 16;
inline constexpr uint32_t kLampOnBgr = 0x0000FF;   // red
inline constexpr uint32_t kLampOffBgr = 0xC0C0C0;  // light grey

// Paints every lamp from the normally-open entry of its output.
void ShowOutputLamps(const SimulationState& state, OutputLamps& lamps);

// Puts the whole simulation state at rest before a run: no coil has a group, every contact is
// off (normally open 0, normally closed 1), non-retentive counters and all timers are cleared,
// no group is on, and the lamps show it.
void ResetSimulationState(const LadderProgram& program, CompiledNetwork& network,
                          SimulationState& state, OutputLamps& lamps);

}  // namespace plinkqv
