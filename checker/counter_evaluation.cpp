#include "checker/counter_evaluation.h"

#include <optional>

#include "checker/scan_tables.h"
#include "document/block_records.h"

namespace plinkqv {
namespace {

constexpr int kInt16Max = 32767;

// One timer preset by its time base: its seconds, or none for a base that keeps the old value;
// a base that is no decimal digit, or digits whose 16-bit sum overflows, end the conversion.
struct PresetValue {
    bool stop = false;             // the conversion ends here
    std::optional<float> seconds;  // nullopt: the preset keeps its old value
};

PresetValue TimerPresetSeconds(int base, const PresetDigits& digits) {
    if (base > 9) return {true, std::nullopt};
    const int d1 = digits[0], d2 = digits[1], d3 = digits[2], d4 = digits[3];
    switch (base) {
    case TimerBaseSeconds: {
        const int tenths = DigitsValue(digits);
        if (tenths > kInt16Max) return {true, std::nullopt};
        return {false, static_cast<float>(tenths / 10.0)};
    }
    case TimerBaseMinSec: {
        const int seconds = 600 * d1 + 60 * d2 + 10 * d3 + d4;
        if (seconds > kInt16Max) return {true, std::nullopt};
        return {false, static_cast<float>(seconds)};
    }
    case TimerBaseHourMin:
        return {false, static_cast<float>(36000 * d1 + 3600 * d2 + 600 * d3 + 60 * d4)};
    default: return {};
    }
}

}  // namespace

bool EvaluateCounters(const LadderProgram& program, const CompiledNetwork& network,
                      SimulationState& state) {
    const SignalBase& base = SignalBaseOf(OperandKind::Counters);
    for (size_t i = 0; i < kCounterCount; ++i) {
        const int n = static_cast<int>(i);
        if (!Counter(program, n).Used()) continue;
        CoilGroup count, reset, direction;
        if (!ReadCoilGroup(state, network.counter_count_coils[i], count) ||
            !ReadCoilGroup(state, network.counter_reset_coils[i], reset) ||
            !ReadCoilGroup(state, network.counter_direction_coils[i], direction)) {
            return false;
        }
        int16_t& value = state.counter_values[i];
        if (reset.on) {
            SetOperand(state, base.no_base + n, base.nc_base + n, false);
            value = 0;
            state.counter_was_reset[i] = true;
            continue;
        }
        // A count input held on through the end of the reset counts once, in the first scan
        // after it.
        if (state.counter_was_reset[i]) {
            state.counter_was_reset[i] = false;
            if (count.on && count.was_on) value = 1;
        }
        if (count.Rising()) {
            if (!direction.on) {
                if (value < kCounterMax) ++value;
            } else if (value > 0) {
                --value;
            }
        }
        SetOperand(state, base.no_base + n, base.nc_base + n, value >= state.counter_presets[i]);
    }
    return true;
}

void ConvertTimerPresetsToSeconds(const LadderProgram& program, SimulationState& state) {
    for (int preset = 0; preset < 2; ++preset) {
        auto& presets = preset == 0 ? state.timer_preset1 : state.timer_preset2;
        for (int n = 0; n < kTimerCount; ++n) {
            const ConstTimerView timer = Timer(program, n);
            const PresetValue value =
                TimerPresetSeconds(timer.TimeBase(preset), timer.Preset(preset));
            if (value.stop) return;
            if (value.seconds) presets[static_cast<size_t>(n)] = *value.seconds;
        }
    }
}

void ConvertCounterPresets(const LadderProgram& program, SimulationState& state) {
    for (int n = 0; n < kCounterCount; ++n) {
        const int preset = DigitsValue(Counter(program, n).Preset());
        if (preset > kInt16Max) return;
        state.counter_presets[static_cast<size_t>(n)] = static_cast<int16_t>(preset);
    }
}

}  // namespace plinkqv
