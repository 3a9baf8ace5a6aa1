/*
 * Maps ladder contacts to entries of the signal image and puts a simulation at rest before a run.
 * Every lookup goes through the SignalIndexBase table, whose shape is proved at compile time, so
 * the run-time code indexes the image without further bounds checks. A contact's code byte selects
 * a table row and its number byte an offset within that row. The reset writes the image first and
 * paints the lamps from it afterwards.
 */
#include "checker/signal_image.h"

#include "document/block_records.h"
#include "platform/colors.h"

namespace plinkqv {
namespace {

// Every entry of the image belongs to at most one operand, and the link entry to none.
constexpr bool BasesAreDisjoint() {
    std::array<bool, kSignalImageEntries> used{};
    // Claimed up front, so an operand range that covered entry 255 would fail the check like any
    // other overlap.
    used[SignalLinkIndex] = true;
    for (const SignalBase& base : SignalIndexBase) {
        for (int start : {base.no_base, base.nc_base}) {
            // Tested before the loop below, which indexes `used` with every entry of the range.
            if (start < 0 || start + base.count > kSignalImageEntries) return false;
            for (int i = start; i < start + base.count; ++i) {
                if (used[static_cast<size_t>(i)]) return false;
                used[static_cast<size_t>(i)] = true;
            }
        }
    }
    return true;
}
static_assert(BasesAreDisjoint());

// The layout of the image, which the scan and the device's monitoring replies share.
constexpr bool Layout(OperandKind kind, uint8_t no_code, uint8_t nc_code, int count, int no_base,
                      int nc_base) {
    const SignalBase& base = SignalBaseOf(kind);
    // SignalBaseOf indexes by the enum's value, so comparing the kind also proves that the table
    // rows stand in OperandKind order.
    return base.kind == kind && base.no_code == no_code && base.nc_code == nc_code &&
           base.count == count && base.no_base == no_base && base.nc_base == nc_base;
}
using K = OperandKind;
static_assert(Layout(K::InputsBase, 73, 99, 8, 0, 8) && Layout(K::InputsExtA, 74, 100, 8, 16, 24) &&
              Layout(K::InputsExtB, 75, 101, 8, 32, 40) &&
              Layout(K::InputsExtC, 76, 102, 8, 48, 56) && Layout(K::ZKeys, 90, 116, 4, 64, 68) &&
              Layout(K::Timers, 84, 110, 16, 72, 88) && Layout(K::Counters, 67, 93, 16, 104, 120) &&
              Layout(K::TimeSwitches, 146, 156, 16, 136, 152) &&
              Layout(K::OutputsBase, 81, 107, 4, 176, 180) &&
              Layout(K::OutputsExtA, 85, 111, 4, 184, 188) &&
              Layout(K::OutputsExtB, 86, 112, 4, 192, 196) &&
              Layout(K::OutputsExtC, 87, 113, 4, 200, 204) &&
              Layout(K::TextMessages, 88, 114, 16, 208, 352) &&
              Layout(K::AnalogFunctions, 65, 91, 12, 224, 236) &&
              Layout(K::AuxRelays, 77, 103, 32, 256, 288) &&
              Layout(K::CompareCounters, 80, 106, 16, 320, 336));

}  // namespace

std::optional<int> NoSignalIndex(OperandKind kind, int index) {
    const SignalBase& base = SignalBaseOf(kind);
    if (index < 0 || index >= base.count) return std::nullopt;
    return base.no_base + index;
}

std::optional<int> NcSignalIndex(OperandKind kind, int index) {
    const SignalBase& base = SignalBaseOf(kind);
    if (index < 0 || index >= base.count) return std::nullopt;
    return base.nc_base + index;
}

int16_t ContactSignalIndex(const LadderProgram& program, int cell_index) {
    // The number byte sits one past the code byte, so the last cell of the grid is refused as a
    // code position too.
    if (cell_index < 0 || cell_index + 1 >= kLadderBytes) return 0;
    const uint8_t code = program.ladder_cells[static_cast<size_t>(cell_index)];
    // Decided before the number byte is read, since a link's index doesn't depend on it.
    if (code == CellHLink) return SignalLinkIndex;
    const uint8_t number = program.ladder_cells[static_cast<size_t>(cell_index) + 1];
    for (const SignalBase& base : SignalIndexBase) {
        if (code != base.no_code && code != base.nc_code) continue;
        const std::optional<int> index = OperandIndexIn(number, base.count);
        if (!index) return 0;
        // For code 99, the normally closed code of InputsBase, an offset of 2 gives 8 + 2 = 10.
        return static_cast<int16_t>((code == base.no_code ? base.no_base : base.nc_base) + *index);
    }
    return 0;
}

void ShowOutputLamps(const SimulationState& state, OutputLamps& lamps) {
    static constexpr OperandKind kOutputs[] = {OperandKind::OutputsBase, OperandKind::OutputsExtA,
                                               OperandKind::OutputsExtB, OperandKind::OutputsExtC};
    for (int unit = 0; unit < 4; ++unit) {
        const SignalBase& base = SignalBaseOf(kOutputs[unit]);
        for (int i = 0; i < 4; ++i) {
            const bool on = state.signal_image[static_cast<size_t>(base.no_base + i)] == 1;
            // Lamps run in unit order: unit 2, output 1 reads entry 192 + 1 = 193 and paints lamp
            // 2 * 4 + 1 = 9.
            lamps.SetLampColor(unit * 4 + i, BgrToRgb(on ? kLampOnBgr : kLampOffBgr));
        }
    }
}

void ResetSimulationState(const LadderProgram& program, CompiledNetwork& network,
                          SimulationState& state, OutputLamps& lamps) {
    ClearCoilTables(network);
    for (const SignalBase& base : SignalIndexBase) {
        for (int i = 0; i < base.count; ++i) {
            state.signal_image[static_cast<size_t>(base.no_base + i)] = 0;
            state.signal_image[static_cast<size_t>(base.nc_base + i)] = 1;
        }
    }
    for (int n = 0; n < kCounterCount; ++n) {
        // A retentive counter carries its value into the next run, while its preset is cleared
        // like the others.
        if (!Counter(program, n).Retentive()) state.counter_values[static_cast<size_t>(n)] = 0;
        state.counter_presets[static_cast<size_t>(n)] = 0;
    }
    state.timer_preset1.fill(0);
    state.timer_start.fill(0);
    state.timer_elapsed.fill(0);
    // Zero is TimerIdle in every mode, so each timer's first evaluation takes its idle step.
    state.timer_state.fill(0);
    state.or1_states.fill(0);
    state.or2_states.fill(0);
    state.coil_group_states.fill(0);
    // With the previous states at 0, a group that is already on at the first evaluation counts as
    // a rising edge.
    state.previous_coil_group_states.fill(0);
    ShowOutputLamps(state, lamps);
}

}  // namespace plinkqv
