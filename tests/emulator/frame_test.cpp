// The host frame: terminals, the virtual 50 ms tick, run time, the device clock, keys and the
// message hold.
#include <gtest/gtest.h>

#include <vector>

#include "emulator/host_frame.h"
#include "tests/emulator/device_harness.h"

namespace kavro::test {
namespace {

// I7 is bit 0x40 and I8 is 0x80. A voltage of 236 turns its input on and 149 turns it off; 150 to
// 235 leave it as it was. From 0x41, the pair 149 and 236 clears 0x40 and sets 0x80 but keeps bit
// 0, which gives 0x81.
TEST(HostFrame, VoltagesSwitchInputs7And8WithABand) {
    struct Step {
        bool voltage;  // else an input byte
        uint16_t first, second;
        uint8_t inputs;  // the byte for an input step
        uint8_t expect;  // the unit's input byte afterwards
    };
    struct Case {
        const char* name;
        Unit unit;
        std::vector<Step> steps;
    } cases[] = {
        {"149 and 236 clear I7 and set I8; 200 and 200 leave both",
         UnitBase,
         {{false, 0, 0, 0x41, 0x41}, {true, 149, 236, 0, 0x81}, {true, 200, 200, 0, 0x81}}},
        {"the band keeps an input that is on",
         UnitBase,
         {{true, 236, 236, 0, 0xC0}, {true, 150, 235, 0, 0xC0}, {true, 149, 149, 0, 0x00}}},
        {"the last setter wins: inputs 0 clear I7 again",
         UnitBase,
         {{true, 236, 0, 0, 0x40}, {false, 0, 0, 0x00, 0x00}}},
        {"ExtC: its own byte", UnitExtC, {{true, 1023, 1023, 0, 0xC0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceHarness h;
        h.Start();
        for (const Step& s : c.steps) {
            if (s.voltage)
                h.frame.UpdateVoltage(c.unit, s.first, s.second);
            else
                h.frame.UpdateInputs(c.unit, s.inputs);
            EXPECT_EQ(h.io().inputs[c.unit], s.expect);
        }
        // A setter must touch its own unit only, so the other three input bytes still read 0.
        for (Unit other : {UnitBase, UnitExtA, UnitExtB, UnitExtC}) {
            if (other != c.unit) {
                EXPECT_EQ(h.io().inputs[other], 0);
            }
        }
    }
    DeviceHarness h;
    h.Start();
    // ExtB's pair lands in analog slots 4 and 5, the first voltage in the lower one; two different
    // values would show a swap.
    h.frame.UpdateVoltage(UnitExtB, 300, 700);
    EXPECT_EQ(h.io().analog[4], 300);
    EXPECT_EQ(h.io().analog[5], 700);
}

TEST(HostFrame, TwentyTicksRaiseTheClockFlagOnce) {
    DeviceHarness h;
    h.Start();
    // Counted from here because Start has already read the clock itself. Twenty ticks of 50 ms
    // make one second, so the 20th pass brings the next read and the 40th the one after.
    const int reads = h.platform.local_time_reads;
    h.Pass(19);
    EXPECT_EQ(h.platform.local_time_reads, reads);
    h.Pass();
    EXPECT_EQ(h.platform.local_time_reads, reads + 1);
    h.Pass(20);
    EXPECT_EQ(h.platform.local_time_reads, reads + 2);
}

TEST(HostFrame, RunTimeGrowsByTheTrueTimeOnlyWhileRunning) {
    DeviceHarness h;
    h.Start();
    h.Pass(100);
    EXPECT_EQ(h.io().run_time, 0u) << "stopped";

    // The state is set directly, so run time counts without any program having been started.
    h.fw().live_run_state = RunRunning;
    h.Pass(1, 50);
    h.Pass(1, 120);  // ticks due at 100 and 150, run at 170
    EXPECT_EQ(h.io().run_time, 170u);

    const uint32_t ticks = h.frame.TicksRun();
    // About 200 ticks fall due in these 10 s, but the number run is the catch-up cap. Run time
    // does not depend on the ticks run: it takes the whole gap, 170 + 10000 = 10170.
    h.Pass(1, 10000);
    EXPECT_EQ(h.frame.TicksRun() - ticks, static_cast<uint32_t>(kMaxCatchUpTicks));
    EXPECT_EQ(h.io().run_time, 10170u);
    h.Pass(1, 50);
    EXPECT_EQ(h.frame.TicksRun() - ticks, static_cast<uint32_t>(kMaxCatchUpTicks) + 1)
        << "the steps start again from the end of the stall";

    // Ten more passes move the clock by 500 ms, yet run time stays at 10170 + 50 = 10220.
    h.fw().live_run_state = 0;
    h.Pass(10);
    EXPECT_EQ(h.io().run_time, 10220u) << "paused or stopped: it stands still";
}

TEST(HostFrame, AGapOfMoreThan24DaysTicksAndCountsOnce) {
    DeviceHarness h;
    h.Start();
    h.fw().live_run_state = RunRunning;
    h.Pass(1, 50);
    const uint32_t run_time = h.io().run_time;
    const uint32_t ticks = h.frame.TicksRun();
    // Read as a signed 32-bit number this step is negative, as if the clock had gone back. The
    // elapsed time therefore has to be an unsigned difference, or the gap would give no ticks and
    // a wrong run time.
    h.Pass(1, 0x90000000u);  // beyond 2^31 ms
    EXPECT_EQ(h.frame.TicksRun() - ticks, static_cast<uint32_t>(kMaxCatchUpTicks));
    EXPECT_EQ(h.io().run_time - run_time, 0x90000000u);
    h.Pass(1, 50);
    EXPECT_EQ(h.frame.TicksRun() - ticks, static_cast<uint32_t>(kMaxCatchUpTicks) + 1)
        << "the steps start again from the end of the gap";
    EXPECT_EQ(h.io().run_time - run_time, 0x90000000u + 50);
}

TEST(HostFrame, TheTickIsOneWhateverTheStartsAndStopsOnEnd) {
    DeviceHarness h;
    h.Start();
    // A second start must not add a second tick: the 50 ms pass below still runs exactly one.
    h.frame.StartDLLTimer();
    const uint32_t ticks = h.frame.TicksRun();
    h.Pass(1, 50);
    EXPECT_EQ(h.frame.TicksRun(), ticks + 1);
    h.frame.EndDLLTimer();
    // These 250 ms pass with the timer ended. After the restart, one 50 ms pass runs one tick, not
    // the six that 300 ms would make.
    h.Pass(5, 50);
    EXPECT_EQ(h.frame.TicksRun(), ticks + 1);
    h.frame.StartDLLTimer();
    h.Pass(1, 50);
    EXPECT_EQ(h.frame.TicksRun(), ticks + 2) << "re-armed from now, not from the old steps";
}

TEST(HostFrame, ComputeWeekday) {
    // The year counts from 2000, and weekdays run from 1 for Monday to 7 for Sunday. The pair 29
    // February and 1 March 2012 checks the step over a leap day, 3 to 4, and 1 January of year 0
    // is a Saturday, 6.
    struct Case {
        uint8_t day, month, year, weekday;
    } cases[] = {
        {29, 4, 11, 5},  // Friday
        {1, 5, 11, 7},   // Sunday
        {1, 1, 12, 7},   // a January of a leap year
        {29, 2, 12, 3}, {1, 3, 12, 4}, {1, 1, 0, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeWeekday(c.day, c.month, c.year), c.weekday)
            << int(c.day) << "." << int(c.month) << "." << int(c.year);
}

TEST(HostFrame, TheRtcRegistersReadTheHostLocalTime) {
    // The host counts Sunday as 0 and the registers as 7; other weekdays carry over unchanged. The
    // year register is one byte holding the year less 2000, so 2255 gives 255, the largest it can
    // hold.
    struct Case {
        HostLocalTime local;
        RtcRegisters clock;  // second, minute, hour, day, month, year, weekday
    } cases[] = {
        {{2011, 5, 1, 13, 45, 30, 0}, {30, 45, 13, 1, 5, 11, 7}},  // Sunday reads 7
        {{2000, 1, 3, 0, 0, 0, 1}, {0, 0, 0, 3, 1, 0, 1}},         // Monday, year 0
        {{2255, 12, 31, 23, 59, 59, 6}, {59, 59, 23, 31, 12, 255, 6}},
    };
    for (const Case& c : cases) {
        DeviceHarness h;
        h.platform.local = c.local;
        h.Start();  // the start reads the clock
        const RtcRegisters& got = h.io().clock;
        EXPECT_EQ(got.second, c.clock.second);
        EXPECT_EQ(got.minute, c.clock.minute);
        EXPECT_EQ(got.hour, c.clock.hour);
        EXPECT_EQ(got.day, c.clock.day);
        EXPECT_EQ(got.month, c.clock.month);
        EXPECT_EQ(got.year, c.clock.year);
        EXPECT_EQ(got.weekday, c.clock.weekday);
    }
}

TEST(HostFrame, ClockChangedComparesWithTheScreensSnapshot) {
    DeviceHarness h;
    h.Start();
    // No pass runs after this copy, so the registers stand still and each result below comes from
    // the flipped fields alone. XOR with 1 changes a field whatever value the clock gave it.
    h.fw().clock_snapshot = h.io().clock;
    EXPECT_EQ(h.frame.ClockChanged(), 0);
    h.fw().clock_snapshot.second ^= 1;
    EXPECT_EQ(h.frame.ClockChanged(), 0) << "seconds do not count";
    h.fw().clock_snapshot.month ^= 1;
    EXPECT_EQ(h.frame.ClockChanged(), 1);
    // The month still differs, so its 1 stays in the result and the minute adds 2, which makes 3.
    h.fw().clock_snapshot.minute ^= 1;
    EXPECT_EQ(h.frame.ClockChanged(), 3);
}

TEST(HostFrame, APressedKeyIsTakenOnceAndAKeyReleasedBeforeAPassIsLost) {
    DeviceHarness h;
    h.Start();
    h.frame.SetNewKeyCode(6);
    h.frame.ResetNewKeyCode(6);
    h.Pass();
    // 0xFF in pass_key means that the pass took no key. last_key is still 0, so the press left no
    // trace at all.
    EXPECT_EQ(h.fw().menu.pass_key, 0xFF);
    EXPECT_EQ(h.io().last_key, 0);

    h.frame.SetNewKeyCode(7);
    h.Pass();
    EXPECT_EQ(h.fw().menu.pass_key, 7);
    EXPECT_EQ(h.io().key_pending, KeyHeld);
    EXPECT_EQ(h.io().last_key, 7);
    h.Pass();
    EXPECT_EQ(h.fw().menu.pass_key, 0xFF) << "held, not pressed again";

    h.frame.ResetNewKeyCode(7);
    // The release leaves the pending state at KeyNone, and the refused code 11 must not change
    // that.
    h.frame.SetNewKeyCode(11);
    h.Pass();
    EXPECT_EQ(h.io().key_pending, KeyNone) << "codes above 10 are ignored";
}

TEST(HostFrame, AHeldMessageSkipsPassesButNotTicks) {
    DeviceHarness h;
    h.Start();
    // The hold lasts 40 passes of 50 ms. After 39 passes, at 1950 ms, the key still waits as
    // KeyPressed although 39 ticks have run; the 40th pass reaches 2000 ms, ends the hold and
    // takes the key in that same pass.
    h.frame.Delay(200001);  // 2000 ms
    h.frame.SetNewKeyCode(6);
    const uint32_t ticks = h.frame.TicksRun();
    h.Pass(39);
    EXPECT_EQ(h.io().key_pending, KeyPressed);
    EXPECT_EQ(h.frame.TicksRun(), ticks + 39);
    h.Pass();
    EXPECT_EQ(h.io().key_pending, KeyHeld);
    EXPECT_FALSE(h.frame.Holding());
}

}  // namespace
}  // namespace kavro::test
