#include "checker/signal_image.h"

#include "platform/colors.h"

namespace plinkqv {
namespace {

// Every entry of the image belongs to at most one operand, and the link entry to none.
constexpr bool BasesAreDisjoint() {
    std::array<bool, kSignalImageEntries> used{};
    used[SignalLinkIndex] = true;
    for (const SignalBase& base : SignalIndexBase) {
        for (int start : {base.no_base, base.nc_base}) {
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

}  // namespace

const SignalBase& SignalBaseOf(OperandKind kind) {
    for (const SignalBase& base : SignalIndexBase)
        if (base.kind == kind) return base;
    return SignalIndexBase[0];  // every kind has a row; see the table
}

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
    if (cell_index < 0 || cell_index + 1 >= kLadderBytes) return 0;
    const uint8_t code = program.gbytLadderCells[static_cast<size_t>(cell_index)];
    if (code == CellHLink) return SignalLinkIndex;
    const uint8_t number = program.gbytLadderCells[static_cast<size_t>(cell_index) + 1];
    // Both number forms: 210.. and the older '1'..
    const int index = number >= 210 ? number - 210 : number - 49;
    for (const SignalBase& base : SignalIndexBase) {
        if (code != base.no_code && code != base.nc_code) continue;
        if (index < 0 || index >= base.count) return 0;
        return static_cast<int16_t>((code == base.no_code ? base.no_base : base.nc_base) + index);
    }
    return 0;
}

void ShowOutputLamps(const SimulationState& state, OutputLamps& lamps) {
    static constexpr OperandKind kOutputs[] = {OperandKind::OutputsBase, OperandKind::OutputsExtA,
                                               OperandKind::OutputsExtB, OperandKind::OutputsExtC};
    for (int unit = 0; unit < 4; ++unit) {
        const SignalBase& base = SignalBaseOf(kOutputs[unit]);
        for (int i = 0; i < 4; ++i) {
            const bool on = state.gintSignalImage[static_cast<size_t>(base.no_base + i)] == 1;
            lamps.SetLampColor(unit * 4 + i, BgrToRgb(on ? kLampOnBgr : kLampOffBgr));
        }
    }
}

void ResetSimulationState(const LadderProgram& program, CompiledNetwork& network,
                          SimulationState& state, OutputLamps& lamps) {
    ClearCoilTables(network);
    for (const SignalBase& base : SignalIndexBase) {
        for (int i = 0; i < base.count; ++i) {
            state.gintSignalImage[static_cast<size_t>(base.no_base + i)] = 0;
            state.gintSignalImage[static_cast<size_t>(base.nc_base + i)] = 1;
        }
    }
    for (int n = 0; n < kCounterCount; ++n) {
        const bool retentive = (program.gbytCounterParams[CounterIndex(0, n)] & 0x10) != 0;
        if (!retentive) state.gintCounterValues[static_cast<size_t>(n)] = 0;
        state.gintCounterPresets[static_cast<size_t>(n)] = 0;
    }
    state.gsngTimerPreset1.fill(0);
    state.gsngTimerStart.fill(0);
    state.gsngTimerElapsed.fill(0);
    state.gintTimerState.fill(0);
    state.gintOr1State.fill(0);
    state.gintOr2State.fill(0);
    state.gintOr3State.fill(0);
    state.gintPrevOr3State.fill(0);
    ShowOutputLamps(state, lamps);
}

}  // namespace plinkqv
