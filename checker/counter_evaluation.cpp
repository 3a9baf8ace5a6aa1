#include "checker/counter_evaluation.h"

#include <optional>

#include "checker/scan_tables.h"

namespace plinkqv {
namespace {

constexpr int kInt16Max = 32767;

// One timer preset by its time base: its seconds, or none for a base that keeps the old value;
// a base that is no decimal digit, or digits whose 16-bit sum overflows, end the conversion.
struct PresetValue {
    bool stop = false;             // the conversion ends here
    std::optional<float> seconds;  // nullopt: the preset keeps its old value
};

PresetValue TimerPresetSeconds(int base, int d1, int d2, int d3, int d4) {
    if (base > 9) return {true, std::nullopt};
    switch (base) {
    case 0: {
        const int tenths = 1000 * d1 + 100 * d2 + 10 * d3 + d4;
        if (tenths > kInt16Max) return {true, std::nullopt};
        return {false, static_cast<float>(tenths / 10.0)};
    }
    case 1: {
        const int seconds = 600 * d1 + 60 * d2 + 10 * d3 + d4;
        if (seconds > kInt16Max) return {true, std::nullopt};
        return {false, static_cast<float>(seconds)};
    }
    case 2: return {false, static_cast<float>(36000 * d1 + 3600 * d2 + 600 * d3 + 60 * d4)};
    default: return {};
    }
}

}  // namespace

bool EvaluateCounters(const LadderProgram& program, const CompiledNetwork& network,
                      SimulationState& state) {
    const SignalBase& base = SignalBaseOf(OperandKind::Counters);
    for (size_t i = 0; i < kCounterCount; ++i) {
        const int n = static_cast<int>(i);
        if ((program.gbytCounterParams[CounterIndex(0, n)] & 1) == 0) continue;
        CoilGroup count, reset, direction;
        if (!ReadCoilGroup(state, network.gintCoilCC[i], count) ||
            !ReadCoilGroup(state, network.gintCoilRC[i], reset) ||
            !ReadCoilGroup(state, network.gintCoilDC[i], direction)) {
            return false;
        }
        int16_t& value = state.gintCounterValues[i];
        if (reset.on) {
            SetOperand(state, base.no_base + n, base.nc_base + n, false);
            value = 0;
            state.gblnCounterWasReset[i] = true;
            continue;
        }
        // A count input held on through the end of the reset counts once, in the first scan
        // after it.
        if (state.gblnCounterWasReset[i]) {
            state.gblnCounterWasReset[i] = false;
            if (count.on && count.was_on) value = 1;
        }
        if (count.Rising()) {
            if (!direction.on) {
                if (value < kCounterMax) ++value;
            } else if (value > 0) {
                --value;
            }
        }
        SetOperand(state, base.no_base + n, base.nc_base + n, value >= state.gintCounterPresets[i]);
    }
    return true;
}

void ConvertTimerPresetsToSeconds(const LadderProgram& program, SimulationState& state) {
    for (int preset = 0; preset < 2; ++preset) {
        const int first_digit_row = preset == 0 ? 3 : 7;
        auto& presets = preset == 0 ? state.gsngTimerPreset1 : state.gsngTimerPreset2;
        for (int n = 0; n < kTimerCount; ++n) {
            const uint8_t bases = program.gbytTimerParams[TimerIndex(1, n)];
            const int base = preset == 0 ? bases & 0x0F : bases >> 4;
            auto digit = [&](int k) {
                return static_cast<int>(
                    program.gbytTimerParams[TimerIndex(first_digit_row + k, n)]);
            };
            const PresetValue value =
                TimerPresetSeconds(base, digit(0), digit(1), digit(2), digit(3));
            if (value.stop) return;
            if (value.seconds) presets[static_cast<size_t>(n)] = *value.seconds;
        }
    }
}

void ConvertCounterPresets(const LadderProgram& program, SimulationState& state) {
    for (int n = 0; n < kCounterCount; ++n) {
        auto digit = [&](int row) {
            return static_cast<int>(program.gbytCounterParams[CounterIndex(row, n)]);
        };
        const int preset = 1000 * digit(1) + 100 * digit(2) + 10 * digit(3) + digit(4);
        if (preset > kInt16Max) return;
        state.gintCounterPresets[static_cast<size_t>(n)] = static_cast<int16_t>(preset);
    }
}

}  // namespace plinkqv
