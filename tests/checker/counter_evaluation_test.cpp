#include "checker/counter_evaluation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/checker/coil_rig.h"

namespace plinkqv {
namespace {

using test::CoilRig;

constexpr int kCount = 0, kReset = 1, kDirection = 2;  // the OR3 groups of counter 1's coils

// Counter 1 with its count, reset and direction coils on groups 0, 1 and 2.
struct CounterRig : CoilRig {
    explicit CounterRig(int16_t preset) {
        program.counter_params[CounterIndex(0, 0)] = 1;
        state.counter_presets[0] = preset;
        network.counter_count_coils[0] = kCount;
        network.counter_reset_coils[0] = kReset;
        network.counter_direction_coils[0] = kDirection;
    }

    // One scan per character: '1' count input on, '0' off, 'r' reset with the input on, 'x' reset
    // with it off, 'd' count input on with the direction coil on, 'u' direction on and input off.
    void Run(const std::string& pattern) {
        for (char c : pattern) {
            switch (c) {
            case '1': SetGroups({kCount}); break;
            case 'r': SetGroups({kCount, kReset}); break;
            case 'x': SetGroups({kReset}); break;
            case 'd': SetGroups({kCount, kDirection}); break;
            case 'u': SetGroups({kDirection}); break;
            default: SetGroups({}); break;
            }
            ASSERT_TRUE(EvaluateCounters(program, network, state));
        }
    }
    int16_t Value() const { return state.counter_values[0]; }
    bool Output() const { return On(OperandKind::Counters, 0); }
};

// The counting both engines share (edges, the direction coil, the limits, a held reset) is in the
// engine cases; these are the PC's own rules on leaving a reset.
TEST(CounterEvaluation, CountsRisingEdgesOfItsInput) {
    struct Case {
        const char* name;
        int16_t start;
        int16_t preset;
        const char* pattern;
        int16_t value;
        bool output;
    } cases[] = {
        {"released with the input held", 4, 5, "rr111", 1, false},
        {"released as the input rises", 4, 5, "x1", 1, false},
        {"released with the input off", 4, 5, "x0", 0, false},
        {"preset 0: on out of reset", 4, 0, "x0", 0, true},
    };
    for (const Case& c : cases) {
        CounterRig rig(c.preset);
        rig.state.counter_values[0] = c.start;
        rig.Run(c.pattern);
        EXPECT_EQ(rig.Value(), c.value) << c.name;
        EXPECT_EQ(rig.Output(), c.output) << c.name;
    }
}

TEST(CounterEvaluation, ResetHoldsTheOutputOffEvenAtPresetZero) {
    CounterRig rig(0);
    rig.Run("1");
    EXPECT_TRUE(rig.Output());
    rig.Run("x");
    EXPECT_FALSE(rig.Output());
    EXPECT_TRUE(rig.state.counter_was_reset[0]);
    rig.Run("0");
    EXPECT_FALSE(rig.state.counter_was_reset[0]);
    // The held-input rule belongs to the first scan after the reset only: a later held input
    // keeps its count.
    rig.Run("101111");
    EXPECT_EQ(rig.Value(), 2);
}

TEST(CounterEvaluation, ARetentiveCountSurvivesTheResetOfASimulation) {
    CounterRig rig(9);
    rig.program.counter_params[CounterIndex(0, 0)] = 0x11;  // used and retentive
    rig.Run("101010");
    struct NoLamps : OutputLamps {
        void SetLampColor(int, uint32_t) override {}
    } lamps;
    ResetSimulationState(rig.program, rig.network, rig.state, lamps);
    EXPECT_EQ(rig.Value(), 3);
    rig.network.counter_count_coils[0] = kCount;
    rig.state.counter_presets[0] = 9;
    rig.Run("01");
    EXPECT_EQ(rig.Value(), 4);
}

TEST(CounterEvaluation, UnusedCountersAndBadGroups) {
    CounterRig unused(0);
    unused.program.counter_params[CounterIndex(0, 0)] = 0;
    unused.Run("1010");
    EXPECT_EQ(unused.Value(), 0);
    EXPECT_FALSE(unused.Output());

    CounterRig bad(0);
    bad.network.counter_direction_coils[0] = -3;
    EXPECT_FALSE(EvaluateCounters(bad.program, bad.network, bad.state));
}

TEST(PresetConversion, TimerPresetsBecomeSecondsByTheirTimeBase) {
    struct Case {
        uint8_t base;
        uint8_t d1, d2, d3, d4;
        float seconds;
    } cases[] = {
        {0, 0, 0, 0, 1, 0.1f},    {0, 9, 9, 9, 9, 999.9f},  {1, 0, 1, 3, 0, 90.0f},
        {1, 9, 9, 5, 9, 5999.0f}, {2, 0, 1, 3, 0, 5400.0f}, {2, 9, 9, 5, 9, 359940.0f},
        {3, 1, 1, 1, 1, -1.0f},   {9, 1, 1, 1, 1, -1.0f},  // keep the old value
    };
    for (const Case& c : cases) {
        LadderProgram program;
        // Timer 3's preset 1 and timer 3's preset 2 get the same base and digits.
        program.timer_params[TimerIndex(1, 2)] = static_cast<uint8_t>(c.base | c.base << 4);
        for (int first_row : {3, 7}) {
            program.timer_params[TimerIndex(first_row, 2)] = c.d1;
            program.timer_params[TimerIndex(first_row + 1, 2)] = c.d2;
            program.timer_params[TimerIndex(first_row + 2, 2)] = c.d3;
            program.timer_params[TimerIndex(first_row + 3, 2)] = c.d4;
        }
        SimulationState state;
        state.timer_preset1.fill(-1.0f);
        state.timer_preset2.fill(-1.0f);
        ConvertTimerPresetsToSeconds(program, state);
        EXPECT_EQ(state.timer_preset1[2], c.seconds) << int{c.base};
        EXPECT_EQ(state.timer_preset2[2], c.seconds) << int{c.base};
        EXPECT_EQ(state.timer_preset1[0], 0.0f);  // base 0, no digits
    }
}

TEST(PresetConversion, ABaseThatIsNoDigitEndsTheConversion) {
    LadderProgram program;
    program.timer_params[TimerIndex(1, 5)] = 0x0A;  // timer 6: preset 1 base "A"
    for (int n = 0; n < kTimerCount; ++n) program.timer_params[TimerIndex(6, n)] = 5;
    SimulationState state;
    state.timer_preset1.fill(-1.0f);
    state.timer_preset2.fill(-1.0f);
    ConvertTimerPresetsToSeconds(program, state);
    EXPECT_EQ(state.timer_preset1[4], 0.5f);   // converted before it
    EXPECT_EQ(state.timer_preset1[5], -1.0f);  // it and every later preset keep the old value
    EXPECT_EQ(state.timer_preset1[6], -1.0f);
    EXPECT_EQ(state.timer_preset2[0], -1.0f);
}

TEST(PresetConversion, CounterPresetsFromTheirFourDigits) {
    LadderProgram program;
    for (int row = 1; row <= 4; ++row) program.counter_params[CounterIndex(row, 1)] = row - 1;
    // Counter 4's digits overflow: the conversion ends there.
    program.counter_params[CounterIndex(1, 3)] = 40;
    program.counter_params[CounterIndex(4, 5)] = 7;
    SimulationState state;
    state.counter_presets.fill(-1);
    ConvertCounterPresets(program, state);
    EXPECT_EQ(state.counter_presets[0], 0);
    EXPECT_EQ(state.counter_presets[1], 123);
    EXPECT_EQ(state.counter_presets[3], -1);
    EXPECT_EQ(state.counter_presets[5], -1);
}

}  // namespace
}  // namespace plinkqv
