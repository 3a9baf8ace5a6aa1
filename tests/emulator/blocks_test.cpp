// The function blocks at exact instants of run time: timers, counters with their retentive
// values, time switches, analog and compare blocks.
#include <gtest/gtest.h>

#include <vector>

#include "emulator/compare_analog_blocks.h"
#include "emulator/run_control.h"
#include "emulator/signal_image.h"
#include "emulator/timer_counter_blocks.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

constexpr uint8_t kI = ElementCode(KindI), kT = ElementCode(KindT), kC = ElementCode(KindC),
                  kTS = ElementCode(KindTimeSwitch), kA = ElementCode(KindA),
                  kP = ElementCode(KindP), kQ = ElementCode(KindQ);
constexpr int kT1 = 36, kC1 = 52, kTS1 = 68, kA1 = 84, kP1 = 96;

// Timer T1: I1 its trigger coil, I2 its reset coil, its contact drives Q1.
struct TimerChange {
    // The state holds from this instant until the next change. Changes must stand in ascending
    // order, because the last one not later than the instant asked for wins.
    int at;  // ms of run time from the scan in which the timer first sees its trigger
    bool trigger, reset;
};
struct TimerCheck {
    // Must be a multiple of 50: the runner compares it with the scan instants, so a check at 4975
    // would be passed over without a failure.
    int at;
    bool output;
    int value;  // -1: not checked
};
// The base stands before the presets here, while LadImage::Timer takes preset1, bases, preset2.
// The last check sets how long the case runs, so there must be at least one and the latest must
// come last.
struct TimerCase {
    const char* name;
    // The low four bits of bases belong to preset1 and the high four to preset2: 0x20 counts
    // preset1 in tenths of a second and preset2 in minutes.
    uint8_t function, bases;
    uint16_t preset1, preset2;
    std::vector<TimerChange> changes;
    std::vector<TimerCheck> checks;
};

void RunTimerCase(const TimerCase& c) {
    SCOPED_TRACE(c.name);
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kT, 1});
    image.Rung(1, Contact(kI, 2), {1, kT, 1});
    image.Rung(2, Contact(kT, 1), {0, kQ, 1});
    image.Timer(1, c.function, c.preset1, c.bases, c.preset2);
    DeviceHarness h;
    ASSERT_TRUE(h.StartRunning(image.Bytes()));
    // Scans run every 50 ms of run time; the ladder drives the coils one scan before the timer
    // reads them.
    const int edge = 200;
    // Gives the input byte for an instant, I1 in bit 0 and I2 in bit 1; before the first change
    // both are off. With a trigger at 0, a reset added at 500 and taken away at 1000, instant 950
    // gives 3 and instant 1000 gives 1.
    const auto inputs_at = [&](int at) {
        bool trigger = false, reset = false;
        for (const TimerChange& change : c.changes) {
            if (change.at <= at) {
                trigger = change.trigger;
                reset = change.reset;
            }
        }
        return static_cast<uint8_t>((trigger ? 1 : 0) | (reset ? 2 : 0));
    };
    const int last = c.checks.back().at;
    // The loop counts from the edge, so it starts at 50 - 200 = -150, the scan with run time 50.
    // The trigger of instant 0 goes in at -50, when the ladder drives the coil, and the timer
    // reads it in the scan after.
    for (int at = 50 - edge; at <= last; at += 50) {
        h.frame.UpdateInputs(UnitBase, inputs_at(at + 50));
        h.Pass();
        ASSERT_EQ(static_cast<int>(h.io().run_time) - edge, at);
        for (const TimerCheck& check : c.checks) {
            if (check.at != at) continue;
            EXPECT_EQ(h.Signal(kT1), check.output) << "at " << at;
            // Q1 is expected in the same scan as the contact: the timer is worked before the
            // ladder, so its new state already feeds the third rung.
            EXPECT_EQ(h.Output(UnitBase, 0), check.output) << "Q1 at " << at;
            if (check.value >= 0) {
                EXPECT_EQ(h.fw().timers[0].value, check.value) << "at " << at;
            }
        }
    }
}

// Many checks come in pairs, one scan before a switching point and at it, so that a timer one scan
// early or late fails. The cyclic timer is on first, for preset2 = 20 tenths, then off for preset1
// = 10, and its value starts from 0 at each change: off at 2000, on at 3000, off at 5000.
TEST(TimerBlocks, FunctionsAtExactInstants) {
    // With base 0 a preset counts tenths: 50 is 5.0 s, and at 4950 the value is 49 because part
    // tenths are dropped. With base 1 the high byte holds minutes and the low byte seconds: 0x0130
    // is 1 min 48 s, or 108 s, and at 107950 the value is 0x012F, 1 min 47 s.
    const TimerCase cases[] = {
        {"A 5.0 s: on at +5000, not at +4950; off at once when the trigger falls",
         TimerOnDelay,
         0,
         50,
         0,
         {{0, true, false}, {8000, false, false}},
         {{4950, false, 49}, {5000, true, 50}, {7950, true, 50}, {8000, false, 0}}},
        {"B 3.0 s: on with the trigger and 3.0 s after it falls",
         TimerOffDelay,
         0,
         30,
         0,
         {{0, true, false}, {1000, false, false}},
         {{0, true, 0}, {950, true, 0}, {3950, true, 29}, {4000, false, 0}}},
        {"C 2.0 s: a one-scan trigger gives the whole pulse; a second edge does not extend it",
         TimerPulse,
         0,
         20,
         0,
         {{0, true, false}, {50, false, false}, {1000, true, false}, {1050, false, false}},
         {{0, true, 0}, {1950, true, 19}, {2000, false, 20}, {3000, false, 20}}},
        {"D 1.0 s off / 2.0 s on, repeating",
         TimerCyclic,
         0,
         10,
         20,
         {{0, true, false}},
         {{0, true, 0},
          {1950, true, -1},
          {2000, false, 0},
          {2950, false, -1},
          {3000, true, 0},
          {4950, true, -1},
          {5000, false, 0}}},
        {"base 1 preset 0x0130: on after 108 s",
         TimerOnDelay,
         1,
         0x0130,
         0,
         {{0, true, false}},
         {{60000, false, 0x0100}, {107950, false, 0x012F}, {108000, true, 0x0130}}},
        {"base 2 of preset 2 in the second phase of D",
         TimerCyclic,
         0x20,
         10,
         0x0001,
         {{0, true, false}},
         {{59950, true, 0}, {60000, false, 0}, {61000, true, 0}}},
        {"a powered reset holds it; a trigger still on then counts as a new edge",
         TimerOnDelay,
         0,
         10,
         0,
         {{0, true, false}, {500, true, true}, {1000, true, false}},
         {{950, false, 0}, {1950, false, 9}, {2000, true, 10}}},
        {"preset 0 stays off", TimerOnDelay, 0, 0, 0, {{0, true, false}}, {{5000, false, 0}}},
        {"a time base above 2 never times",
         TimerOnDelay,
         3,
         5,
         0,
         {{0, true, false}},
         {{5000, false, 0}}},
        {"a function above 3 stays off", 4, 0, 5, 0, {{0, true, false}}, {{5000, false, -1}}},
    };
    // Each case gets a device of its own. A failed ASSERT returns from RunTimerCase alone, so the
    // cases after it still run.
    for (const TimerCase& c : cases) RunTimerCase(c);
}

TEST(TimerBlocks, APauseStopsTheTimeAndAReloadClearsTheValue) {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kT, 1});
    image.Rung(1, Contact(kT, 1), {0, kQ, 1});
    image.Timer(1, TimerOnDelay, 50);
    DeviceHarness h;
    ASSERT_TRUE(h.StartRunning(image.Bytes()));
    h.frame.UpdateInputs(UnitBase, 1);
    // Scan 2 is the edge with value 0, so 42 scans leave 40 steps of 50 ms, or 20 tenths.
    h.Pass(42);  // the ladder drives the trigger, then the timer runs 2.0 s
    EXPECT_EQ(h.fw().timers[0].value, 20);
    PauseRun(h.frame);
    h.Pass(200);
    StartRun(h.frame);
    // Scans 43 to 101 of the running time bring it to 99 x 50 = 4950 ms; the next one reaches the
    // preset. The 200 paused scans would have added 10 s.
    h.Pass(59);
    EXPECT_FALSE(h.Signal(kT1));
    h.Pass();
    EXPECT_TRUE(h.Signal(kT1));

    // No scan follows before the value is read, so the stop itself must clear it.
    StopRun(h.frame);
    EXPECT_EQ(h.fw().timers[0].value, 0);
}

// Counter C1: I1 count, I2 direction, I3 reset; its contact drives Q1.
LadImage CounterImage(uint16_t preset, uint8_t flags) {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kC, 1});
    image.Rung(1, Contact(kI, 2), {1, kC, 1});
    image.Rung(2, Contact(kI, 3), {2, kC, 1});
    image.Rung(3, Contact(kC, 1), {0, kQ, 1});
    image.Counter(1, preset, flags);
    return image;
}

// One scan per character: '1' count on, '0' all off, 'd' count with the direction coil, 'u'
// direction only, 'r' reset with the count input on, 'x' reset only.
uint8_t CounterInputs(char c) {
    // I1, I2 and I3 are bits 0, 1 and 2, so 'd' is 1 + 2 = 3 and 'r' is 1 + 4 = 5. A character not
    // listed gives 0, as '0' does.
    switch (c) {
    case '1': return 1;
    case 'd': return 3;
    case 'u': return 2;
    case 'r': return 5;
    case 'x': return 4;
    default: return 0;
    }
}

// The counting both engines share (edges, the direction coil, the limits, a held reset) is in the
// engine cases; this is the device's own rule on a zero preset.
TEST(CounterBlocks, CountRisingEdgesWithinTheirRange) {
    struct Case {
        const char* name;
        uint16_t start, preset;
        const char* pattern;
        uint16_t value;
        bool output;
    } cases[] = {
        {"preset 0: on at value 0", 0, 0, "00", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceHarness h;
        ASSERT_TRUE(h.StartRunning(CounterImage(c.preset, BlockUsed).Bytes()));
        h.fw().counter_values[0] = c.start;
        for (const char* p = c.pattern; *p; ++p) {
            h.frame.UpdateInputs(UnitBase, CounterInputs(*p));
            h.Pass();
        }
        // With the inputs released, the two extra scans finish the pattern without adding an edge
        // of their own.
        h.frame.UpdateInputs(UnitBase, 0);
        h.Pass(2);  // the last drive is counted, and Q1 follows the contact
        EXPECT_EQ(h.fw().counter_values[0], c.value);
        EXPECT_EQ(h.Signal(kC1), c.output);
        EXPECT_EQ(h.Output(UnitBase, 0), c.output);
    }
}

// The steps must be read with the one-scan delay between ladder and counter: the inputs of one
// step show their writes in the next. That is why the first '0' after the held reset still writes
// twice, for the coil was on in the scan before, and the second '0' writes nothing.
TEST(CounterBlocks, RetentiveValuesAreWrittenOnlyInScansWithAChange) {
    DeviceHarness h;
    ASSERT_TRUE(h.StartRunning(CounterImage(5, BlockUsed | CounterRetentive).Bytes()));
    struct Step {
        char inputs;
        uint32_t writes;  // file writes of the scan
    } steps[] = {
        {'1', 0},                      // the ladder drives the count coil
        {'1', 2},                      // counted: both copies written
        {'0', 0}, {'1', 0}, {'0', 2},  // counted in the scan after the edge
        {'x', 0}, {'x', 2}, {'x', 2},  // a held reset rewrites the block every scan
        {'0', 2}, {'0', 0},
    };
    for (const Step& s : steps) {
        const uint32_t writes = h.fw().file_log.writes;
        h.frame.UpdateInputs(UnitBase, CounterInputs(s.inputs));
        h.Pass();
        EXPECT_EQ(h.fw().file_log.writes - writes, s.writes) << s.inputs;
    }
    // After the reset both copies hold 0 and then 5, the preset, low byte first. The length 4 must
    // be given: without it std::string would stop at the first zero byte and the expected text
    // would be empty.
    const std::string bytes = h.FileBytes();
    EXPECT_EQ(bytes.substr(8180, 4), std::string("\x00\x00\x05\x00", 4));
    EXPECT_EQ(bytes.substr(8214, 4), std::string("\x00\x00\x05\x00", 4));
}

TEST(TimeSwitchBlocks, TheTwoWeeks) {
    // A clock time holds the hour in the high byte and the minute in the low: 0x103B is 16:59,
    // since 0x10 = 16 and 0x3B = 59. Plain comparison thus orders the times within a day.
    constexpr uint16_t k0800 = 0x0800, k1659 = 0x103B, k1700 = 0x1100, k2200 = 0x1600,
                       k2300 = 0x1700, k0300 = 0x0300, k0500 = 0x0500, k0600 = 0x0600,
                       k0700 = 0x0700, k1200 = 0x0C00;
    // Weekdays run from 1, Monday, to 7, Sunday, and a range may wrap: 5 to 1 is Friday to Monday.
    // When the off time is not later than the on time, the window runs into the next day but
    // belongs to the day it began. So Tuesday 05:00 is on, as Monday's night, while Friday 05:00
    // is off, as Thursday is outside the range.
    struct Case {
        const char* name;
        uint8_t from, to;
        uint16_t on, off;
        uint8_t weekday;
        uint16_t now;
        bool output;
    } cases[] = {
        {"Mon-Fri 08-17: Friday 16:59", 1, 5, k0800, k1700, 5, k1659, true},
        {"Mon-Fri 08-17: Friday 17:00", 1, 5, k0800, k1700, 5, k1700, false},
        {"Mon-Fri 08-17: Monday 08:00", 1, 5, k0800, k1700, 1, k0800, true},
        {"Mon-Fri 08-17: Saturday noon", 1, 5, k0800, k1700, 6, k1200, false},
        {"Fri-Mon 22-06: Friday 23:00", 5, 1, k2200, k0600, 5, k2300, true},
        {"Fri-Mon 22-06: Friday 05:00", 5, 1, k2200, k0600, 5, k0500, false},
        {"Fri-Mon 22-06: Saturday 03:00", 5, 1, k2200, k0600, 6, k0300, true},
        {"Fri-Mon 22-06: Saturday noon", 5, 1, k2200, k0600, 6, k1200, false},
        {"Fri-Mon 22-06: Tuesday 05:00", 5, 1, k2200, k0600, 2, k0500, true},
        {"Fri-Mon 22-06: Tuesday 07:00", 5, 1, k2200, k0600, 2, k0700, false},
        {"Fri-Mon 22-06: Wednesday 03:00", 5, 1, k2200, k0600, 3, k0300, false},
        {"on = off: the first day from the on time", 2, 3, k0800, k0800, 2, k0700, false},
        {"on = off: the first day after it", 2, 3, k0800, k0800, 2, k0800, true},
        {"on = off: further days all day", 2, 3, k0800, k0800, 3, k0300, true},
        {"on = off: the day after until the off time", 2, 3, k0800, k0800, 4, k0700, true},
        {"on = off: the day after from the off time", 2, 3, k0800, k0800, 4, k0800, false},
        {"Sunday to Sunday over midnight: Monday early", 7, 7, k2200, k0600, 1, k0500, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeSwitchOn(c.weekday, c.now, c.from, c.to, c.on, c.off), c.output) << c.name;
}

TEST(TimeSwitchBlocks, TheScanReadsTheDeviceClock) {
    LadImage image;
    image.Rung(0, Contact(kTS, 1), {0, kQ, 1});
    image.TimeSwitch(1, 1, 5, 0x0800, 0x1100);
    DeviceHarness h;
    h.platform.local = {2011, 4, 29, 16, 59, 30, 5};  // Friday 16:59:30
    ASSERT_TRUE(h.StartRunning(image.Bytes()));
    h.Pass();
    EXPECT_TRUE(h.Signal(kTS1));
    EXPECT_EQ(h.fw().clock_word, 0x103B);
    h.platform.local = {2011, 4, 29, 17, 0, 0, 5};
    // 20 scans of 50 ms make 1000 ms, so a reading of the new time falls among them; after a
    // single pass the block could still be working with 16:59.
    h.Pass(20);  // the clock is read once a second
    EXPECT_FALSE(h.Signal(kTS1));
    EXPECT_FALSE(h.Output(UnitBase, 0));
}

// The block keeps its state within one step of the threshold: with >= 100, the value 99 leaves it
// on after 100 and off after 98. At the ends of the range no further step exists, so > with both
// at 0 and < with both at 1023 switch off on equality, though > keeps its state at 3 against 3.
TEST(AnalogBlocks, ComparatorsWithAStepOfHysteresis) {
    struct Case {
        const char* name;
        uint8_t op;
        bool constant;                                      // B is the constant 100, else channel 2
        std::vector<std::pair<uint16_t, uint16_t>> inputs;  // channel 1, channel 2 per scan
        std::vector<bool> states;
    } cases[] = {
        {">= 100: 99 keeps, 98 switches off",
         OpGreaterOrEqual,
         true,
         {{100, 0}, {99, 0}, {98, 0}, {99, 0}, {100, 0}},
         {true, true, false, false, true}},
        {"> with both 0 is off", OpGreater, false, {{5, 0}, {3, 3}, {0, 0}}, {true, true, false}},
        {"< with both 1023 is off", OpLess, false, {{0, 1023}, {1023, 1023}}, {true, false}},
        {"<= 100: 101 keeps, 102 off",
         OpLessOrEqual,
         true,
         {{100, 0}, {101, 0}, {102, 0}},
         {true, true, false}},
        {"= 100: a step keeps, two switch off",
         OpEqual,
         true,
         {{100, 0}, {101, 0}, {98, 0}},
         {true, true, false}},
        {"<> 100: two steps on, one keeps, equal off",
         OpNotEqual,
         true,
         {{102, 0}, {101, 0}, {100, 0}, {99, 0}},
         {true, true, false, false}},
        {"an operator above 5 keeps the state", 6, true, {{500, 0}, {0, 0}}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        image.Rung(0, Contact(kA, 1), {0, kQ, 1});
        image.Analog(1, 1, 2, c.op, 100,
                     static_cast<uint8_t>(BlockUsed | (c.constant ? CompareWithConstant : 0)));
        DeviceHarness h;
        ASSERT_TRUE(h.StartRunning(image.Bytes()));
        // One device goes through the scans of a case, because a result depends on the state the
        // scan before left. The first scan starts with the contact off.
        for (size_t i = 0; i < c.inputs.size(); ++i) {
            h.frame.UpdateVoltage(UnitBase, c.inputs[i].first, c.inputs[i].second);
            h.Pass();
            EXPECT_EQ(h.Signal(kA1), c.states[i]) << "scan " << i;
            EXPECT_EQ(h.fw().analog_live_a[0], c.inputs[i].first);
            EXPECT_EQ(h.fw().analog_live_b[0], c.inputs[i].second)
                << "the channel, constant or not";
        }
    }
}

TEST(AnalogBlocks, ChannelsOutsideOneToEightReadZero) {
    LadImage image;
    image.Rung(0, Contact(kA, 1), {0, kQ, 1});
    // Channel 9 lies just above the range and 0 just below. A < 1 holds for the value 0 alone, so
    // the contact proves that channel 9 read as zero.
    image.Analog(1, 9, 0, OpLess, 1, BlockUsed | CompareWithConstant);
    DeviceHarness h;
    ASSERT_TRUE(h.StartRunning(image.Bytes()));
    // With full values on the four units, a read that landed on a real channel would give 1023 and
    // leave the contact off.
    for (Unit u : {UnitBase, UnitExtA, UnitExtB, UnitExtC}) h.frame.UpdateVoltage(u, 1023, 1023);
    h.Pass();
    EXPECT_TRUE(h.Signal(kA1));
    EXPECT_EQ(h.fw().analog_live_a[0], 0);
}

TEST(CompareBlocks, CounterValuesAgainstEachOtherOrTheConstant) {
    struct Case {
        const char* name;
        uint8_t counter_a, counter_b, op;
        bool constant;
        // Chosen so that a wrong operand shows. Against the constant 7, C2 holds 9, and a
        // comparison with it would be false; for counter 17, C1 holds 9, and 9 < 1 would be false
        // where 0 < 1 is true.
        uint16_t a, b;  // the values of C1 and C2
        bool output;
    } cases[] = {
        {"C1 > C2", 1, 2, OpGreater, false, 5, 4, true},
        {"C1 > C2, equal", 1, 2, OpGreater, false, 4, 4, false},
        {"C1 <= C2", 1, 2, OpLessOrEqual, false, 4, 4, true},
        {"C1 <> C2", 1, 2, OpNotEqual, false, 4, 5, true},
        {"C1 = 7, the constant", 1, 2, OpEqual, true, 7, 9, true},
        {"against the constant the second number is not read", 1, 0, OpEqual, true, 7, 0, true},
        {"a counter outside 1-16 reads 0", 17, 2, OpLess, false, 9, 1, true},
        {"an operator above 5 is off", 1, 2, 6, false, 5, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        image.Rung(0, Contact(kP, 1), {0, kQ, 1});
        image.Counter(1, 9999);
        image.Counter(2, 9999);
        image.Compare(1, c.counter_a, c.counter_b, c.op, 7,
                      static_cast<uint8_t>(BlockUsed | (c.constant ? CompareWithConstant : 0)));
        DeviceHarness h;
        ASSERT_TRUE(h.StartRunning(image.Bytes()));
        h.fw().counter_values[0] = c.a;
        h.fw().counter_values[1] = c.b;
        h.Pass(2);
        EXPECT_EQ(h.Signal(kP1), c.output);
        EXPECT_EQ(h.Output(UnitBase, 0), c.output);
    }
}

}  // namespace
}  // namespace kavro::test
