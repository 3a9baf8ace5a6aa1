#include "checker/timer_evaluation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/checker/coil_rig.h"

namespace plinkqv {
namespace {

using test::CoilRig;

constexpr int kTrigger = 0, kReset = 1;  // the OR3 groups of timer 1's coils
constexpr double kStep = 0.25;           // seconds per scan

// Timer 1 in one mode, its coils on groups 0 and 1, evaluated once per scan at 0, 0.25, 0.5 ...
struct TimerRig : CoilRig {
    double now = 0;

    explicit TimerRig(uint8_t mode, float preset1, float preset2 = 0, bool reset_coil = true) {
        program.timer_params[TimerIndex(0, 0)] = 1;
        program.timer_params[TimerIndex(2, 0)] = mode;
        state.timer_preset1[0] = preset1;
        state.timer_preset2[0] = preset2;
        network.timer_trigger_coils[0] = kTrigger;
        if (reset_coil) network.timer_reset_coils[0] = kReset;
    }

    // One scan; gives the timer's output after it.
    bool Scan(bool trigger, bool reset = false) {
        if (trigger && reset)
            SetGroups({kTrigger, kReset});
        else if (trigger)
            SetGroups({kTrigger});
        else if (reset)
            SetGroups({kReset});
        else
            SetGroups({});
        EXPECT_TRUE(EvaluateTimers(program, network, state, now));
        now += kStep;
        return On(OperandKind::Timers, 0);
    }

    // Scans with the trigger as `pattern` gives it ('1' on, '0' off, 'r' reset and trigger on,
    // 'x' reset alone); gives the outputs as the same kind of string.
    std::string Run(const std::string& pattern) {
        std::string out;
        for (char c : pattern) {
            const bool output = Scan(c == '1' || c == 'r', c == 'r' || c == 'x');
            out += output ? '1' : '0';
        }
        return out;
    }
};

TEST(TimerEvaluation, OnDelayTurnsOnAtItsPresetAndOffOneScanAfterTheTrigger) {
    TimerRig rig(TimerModeOnDelay, 2.0f);
    // Scans at 0 .. 2.5 s with the trigger on, then off: on from the scan at 2.0 s, which is the
    // first with 2.0 s elapsed, and still on in the scan the trigger drops.
    EXPECT_EQ(rig.Run("1111111111110000"), "0000000011111000");
    EXPECT_EQ(rig.state.timer_state[0], TimerIdle);
    EXPECT_EQ(rig.state.timer_elapsed[0], 0.0f);
    EXPECT_EQ(rig.state.timer_phase[0], 0);
}

TEST(TimerEvaluation, OnDelayDroppedEarlyGoesIdleAndStartsAgainFromZero) {
    TimerRig rig(TimerModeOnDelay, 2.0f);
    rig.Run("11110");  // 0.75 s measured, then the trigger drops
    EXPECT_EQ(rig.state.timer_state[0], TimerIdle);
    rig.Run("0");
    EXPECT_EQ(rig.state.timer_elapsed[0], 0.0f);
    // A new trigger needs the whole preset again.
    EXPECT_EQ(rig.Run("111111111"), "000000001");
}

TEST(TimerEvaluation, OffDelayHoldsForItsPresetAfterTheTriggerFalls) {
    TimerRig rig(TimerModeOffDelay, 1.0f);
    // On one scan after the rise, held while the trigger is on and 1.0 s after it falls (the scan
    // at the fall starts the delay; the scan that reaches it still shows on).
    EXPECT_EQ(rig.Run("111100000000"), "011111111000");
    // A new trigger during the delay restarts it at the next fall.
    TimerRig again(TimerModeOffDelay, 1.0f);
    EXPECT_EQ(again.Run("1100110000000"), "0111111111100");
}

TEST(TimerEvaluation, SinglePulseGivesOneFullPulsePerTrigger) {
    // Held longer than the preset: one pulse of 1.0 s, the next one only after a fall.
    TimerRig held(TimerModeSinglePulse, 1.0f);
    EXPECT_EQ(held.Run("11111111111001"), "01111000000000");
    // A one-scan trigger still gives the whole pulse.
    TimerRig blip(TimerModeSinglePulse, 1.0f);
    EXPECT_EQ(blip.Run("10000000"), "01111000");
}

TEST(TimerEvaluation, AsymmetricAlternatesItsPresetsWhateverTheTriggerDoes) {
    TimerRig rig(TimerModeAsymmetric, 1.0f, 3.0f);
    std::string phases;
    std::string out;
    for (int scan = 0; scan <= 22; ++scan) {  // 0 .. 5.5 s, the trigger dropped after 0.5 s
        out += rig.Scan(scan <= 2) ? '1' : '0';
        phases += static_cast<char>('0' + rig.state.timer_phase[0]);
    }
    // On 0.25 .. 1.0 s, off 1.25 .. 4.0 s, on again from 4.25 s.
    EXPECT_EQ(out, "01111000000000000111100");
    // The phase is the state at the start of each evaluation.
    EXPECT_EQ(phases, "01111222222222222111122");
}

TEST(TimerEvaluation, AResetCoilKeepsEveryModeOffFromTheNextScan) {
    struct Case {
        uint8_t mode;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {TimerModeOnDelay, "11111rrrr11", "00001100000"},
        {TimerModeOffDelay, "111rrrr1", "01110000"},
        {TimerModeSinglePulse, "11rrrrr1", "01100000"},
        {TimerModeAsymmetric, "11rrrrr", "0110000"},
    };
    for (const Case& c : cases) {
        TimerRig rig(c.mode, 1.0f, 1.0f);
        EXPECT_EQ(rig.Run(c.pattern), c.expected) << "mode " << int{c.mode};
    }
}

TEST(TimerEvaluation, ABaseChangeStopsARunningTimerUntilANewEdge) {
    for (uint8_t mode : {TimerModeOnDelay, TimerModeSinglePulse, TimerModeAsymmetric}) {
        TimerRig rig(mode, 1.0f, 1.0f);
        rig.Run("11");
        rig.state.timer_base_changed[0] = true;
        rig.Run("1");  // the scan that sees the change stops the timer
        EXPECT_EQ(rig.Run("1111111"), "0000000") << "mode " << int{mode};
        EXPECT_TRUE(rig.state.timer_await_edge[0]);
        EXPECT_FALSE(rig.state.timer_base_changed[0]);
        rig.Run("0");
        rig.Run("1");  // the rising edge starts it again
        EXPECT_FALSE(rig.state.timer_await_edge[0]);
        EXPECT_EQ(rig.state.timer_state[0], 1) << "mode " << int{mode};
    }
}

TEST(TimerEvaluation, APresetLoweredBelowTheElapsedTimeIsReachedInThatScan) {
    TimerRig rig(TimerModeOnDelay, 2.0f);
    rig.Run("11111");  // 1.0 s elapsed
    rig.state.timer_preset1[0] = 0.5f;
    rig.state.timer_preset_changed[0] = true;
    EXPECT_TRUE(rig.Scan(true));
    EXPECT_EQ(rig.state.timer_state[0], 2);
    EXPECT_FALSE(rig.state.timer_preset_changed[0]);
}

TEST(TimerEvaluation, TimersThatAreNotEvaluatedNeverChange) {
    TimerRig mode4(4, 0.5f);
    TimerRig unused(TimerModeOnDelay, 0.5f);
    unused.program.timer_params[TimerIndex(0, 0)] = 0;
    for (TimerRig* rig : {&mode4, &unused}) {
        rig->state.timer_elapsed[0] = 7.0f;
        EXPECT_EQ(rig->Run("1111110"), "0000000");
        EXPECT_EQ(rig->state.timer_state[0], TimerIdle);
        EXPECT_EQ(rig->state.timer_elapsed[0], 7.0f);
    }
    // Without a trigger coil a timer only reads 0 elapsed.
    TimerRig no_trigger(TimerModeOffDelay, 0.5f);
    no_trigger.network.timer_trigger_coils[0] = NoGroup;
    no_trigger.state.timer_elapsed[0] = 7.0f;
    no_trigger.state.timer_base_changed[0] = true;
    EXPECT_EQ(no_trigger.Run("1x1"), "000");
    EXPECT_EQ(no_trigger.state.timer_elapsed[0], 0.0f);
    EXPECT_TRUE(no_trigger.state.timer_base_changed[0]);
}

TEST(TimerEvaluation, AGroupOutsideTheStateTablesStopsTheEvaluation) {
    TimerRig rig(TimerModeOnDelay, 1.0f);
    rig.network.timer_reset_coils[0] = kNetworkEntries;
    EXPECT_FALSE(EvaluateTimers(rig.program, rig.network, rig.state, 0));
}

}  // namespace
}  // namespace plinkqv
