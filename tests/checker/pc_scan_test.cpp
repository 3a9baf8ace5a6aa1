#include "checker/pc_scan.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "checker/block_used_flags.h"
#include "checker/counter_evaluation.h"
#include "checker/rung_compiler.h"
#include "checker/scan_tables.h"
#include "platform/recording_message_service.h"
#include "tests/checker/checker_fixture.h"

namespace plinkqv {
namespace {

using test::E;
using test::H;
using test::kI;
using test::kLR;
using test::kLRD;
using test::kLU;
using test::kM;
using test::kQ;
using test::LadderLine;
using test::N;

class FakeInputs : public PanelInputs {
public:
    Result<void, ScanFault> ReadInputs(std::array<bool, kPanelInputCount>& out) override {
        ++reads;
        if (fault) return Err(*fault);
        out = ticked;
        return Ok();
    }
    std::array<bool, kPanelInputCount> ticked{};
    std::optional<ScanFault> fault;
    int reads = 0;
};

class FakeTimerClock : public TimerClock {
public:
    double SecondsSinceStart() override {
        ++reads;
        return now;
    }
    double now = 0;
    int reads = 0;
};

class FakeLocalClock : public LocalClock {
public:
    LocalClockReading Now() override {
        ++reads;
        return now;
    }
    LocalClockReading now{12, 0, 1};
    int reads = 0;
};

class RecordingLamps : public OutputLamps {
public:
    void SetLampColor(int lamp, uint32_t rgb) override { colors.push_back({lamp, rgb}); }
    std::vector<std::pair<int, uint32_t>> colors;
};

// A line of three contacts, each behind a straight wire, and a coil.
LadderLine Line(uint8_t c1, uint8_t n1, uint8_t c2, uint8_t n2, uint8_t c3, uint8_t n3,
                uint8_t function, uint8_t letter, uint8_t number) {
    return {c1, n1, kLR, c2, n2, kLR, c3, n3, kLR, function, letter, number};
}
// One contact driving a coil.
LadderLine Rung(uint8_t code, uint8_t number, uint8_t function, uint8_t letter, uint8_t coil) {
    return Line(code, number, H, H, H, H, function, letter, N(coil));
}

constexpr uint8_t kCoilC = 'C', kCoilT = 'T';

class PcScanTest : public ::testing::Test {
protected:
    // Prepares a run as the simulation start does: rest state, used flags, compile, presets.
    void Load(LadderProgram loaded) {
        program = std::move(loaded);
        ResetSimulationState(program, network, state, lamps);
        ASSERT_TRUE(UpdateBlockUsedFlags(program).empty());
        ASSERT_TRUE(CompileNetwork(program, network).ok());
        ConvertTimerPresetsToSeconds(program, state);
        ConvertCounterPresets(program, state);
    }
    int16_t Scan(int16_t mode = ScanFromPanel) {
        return RunPcScanCycle(mode, program, network, state, seams);
    }
    // An operand's state; both entries must agree.
    bool On(OperandKind kind, int n) {
        const SignalBase& base = SignalBaseOf(kind);
        const int no = state.signal_image[static_cast<size_t>(base.no_base + n - 1)];
        const int nc = state.signal_image[static_cast<size_t>(base.nc_base + n - 1)];
        EXPECT_EQ(no + nc, 1) << "entries " << base.no_base + n - 1 << ", " << base.nc_base + n - 1;
        return no == 1;
    }
    void Tick(int input, bool on) { inputs.ticked[static_cast<size_t>(input - 1)] = on; }

    LadderProgram program;
    CompiledNetwork network;
    SimulationState state;
    FakeInputs inputs;
    FakeTimerClock timer_clock;
    FakeLocalClock local_clock;
    RecordingLamps lamps;
    RecordingMessageService messages;
    bool display_goes_on = true;
    int display_calls = 0;
    ScanSeams seams{inputs,
                    timer_clock,
                    local_clock,
                    lamps,
                    [this] {
                        ++display_calls;
                        return display_goes_on;
                    },
                    messages};
};

using K = OperandKind;

// Eight copies of (a or b) and c, each over three inputs of its own ticked as one combination, so
// one scan evaluates every combination.
TEST_F(PcScanTest, OrThenAndForEveryInputCombinationInOneScan) {
    LadderProgram p = test::ProgramOf({});
    const uint8_t outputs[8][2] = {{kQ, 1},  {kQ, 2},  {kQ, 3},  {kQ, 4},
                                   {'U', 1}, {'U', 2}, {'U', 3}, {'U', 4}};
    const auto input = [](int x) {  // panel input x (0..23) as a contact: I, J or K
        return std::pair<uint8_t, uint8_t>{static_cast<uint8_t>('I' + x / 8), N(x % 8 + 1)};
    };
    for (int r = 0; r < 8; ++r) {
        const auto [a, an] = input(3 * r);
        const auto [b, bn] = input(3 * r + 1);
        const auto [c, cn] = input(3 * r + 2);
        const LadderLine top = {
            a, an, kLRD, c, cn, kLR, H, H, kLR, CoilContactor, outputs[r][0], N(outputs[r][1])};
        const LadderLine bottom = {b, bn, kLU, E, E, E, E, E, E, E, E, E};
        std::copy(top.begin(), top.end(), p.ladder_cells.begin() + 2 * r * kRungBytes);
        std::copy(bottom.begin(), bottom.end(), p.ladder_cells.begin() + (2 * r + 1) * kRungBytes);
        inputs.ticked[static_cast<size_t>(3 * r)] = (r & 1) != 0;
        inputs.ticked[static_cast<size_t>(3 * r + 1)] = (r & 2) != 0;
        inputs.ticked[static_cast<size_t>(3 * r + 2)] = (r & 4) != 0;
    }
    Load(p);
    ASSERT_EQ(Scan(), ScanGoOn);
    const bool expected[8] = {false, false, false, false, false, true, true, true};
    for (int r = 0; r < 8; ++r) {
        const K kind = r < 4 ? K::OutputsBase : K::OutputsExtA;
        EXPECT_EQ(On(kind, r % 4 + 1), expected[r])
            << "a " << (r & 1) << " b " << (r & 2) / 2 << " c " << (r & 4) / 4;
    }
    // The lamps follow: Q1-Q4 off, U2-U4 red.
    ASSERT_EQ(lamps.colors.size() % kOutputLampCount, 0u);
    const auto last = lamps.colors.end() - kOutputLampCount;
    EXPECT_EQ(last[5].second, 0xFF0000u);
    EXPECT_EQ(last[4].second, 0xC0C0C0u);
}

// I1 sets Q1, I2 resets it, I3 toggles Q2 by remote control; Q3 and M5 have no coil.
TEST_F(PcScanTest, SetResetAndRemoteControlCoils) {
    Load(test::ProgramOf({Rung(kI, N(1), CoilSet, kQ, 1), Rung(kI, N(2), CoilReset, kQ, 1),
                          Rung(kI, N(3), CoilRemoteControl, kQ, 2)}));
    const SignalBase& q = SignalBaseOf(K::OutputsBase);
    const SignalBase& m = SignalBaseOf(K::AuxRelays);
    struct Step {
        bool i1, i2, i3, q1, q2;
    } steps[] = {
        {true, false, false, true, false},   // set
        {false, false, false, true, false},  // set released: stays on
        {true, true, false, false, false},   // set and reset together: off
        {true, false, true, true, true},     // the rung rises: Q2 toggles on
        {false, false, true, true, true},    // held: no further toggle
        {false, true, false, false, true},   // released: Q2 unchanged
        {false, false, true, false, false},  // rises again: toggles off
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        Tick(1, s.i1), Tick(2, s.i2), Tick(3, s.i3);
        // Forged on before every scan: an output without a coil goes off, a relay keeps its state.
        SetOperand(state, q.no_base + 2, q.nc_base + 2, true);
        SetOperand(state, m.no_base + 4, m.nc_base + 4, true);
        ASSERT_EQ(Scan(), ScanGoOn);
        EXPECT_EQ(On(K::OutputsBase, 1), s.q1) << "step " << i;
        EXPECT_EQ(On(K::OutputsBase, 2), s.q2) << "step " << i;
        EXPECT_FALSE(On(K::OutputsBase, 3)) << "step " << i;
        EXPECT_TRUE(On(K::AuxRelays, 5)) << "step " << i;
    }
}

// C1 counts I1 to its preset 1; P1 (C1 >= 1) drives Q1, C1 itself drives Q2. Both contacts are
// set in the scan that counts, so the rungs see them one scan later.
TEST_F(PcScanTest, CounterAndCompareContactsReachTheRungsInTheNextScan) {
    LadderProgram p = test::ProgramOf({Rung(kI, N(1), CoilCount, kCoilC, 1),
                                       Rung('P', N(1), CoilContactor, kQ, 1),
                                       Rung('C', N(1), CoilContactor, kQ, 2)});
    p.counter_params[CounterIndex(4, 0)] = 1;  // preset 0001
    p.compare_params[CompareIndex(0, 0)] = 0x08;
    p.compare_params[CompareIndex(4, 0)] = 1;  // constant 0001
    p.compare_params[CompareIndex(5, 0)] = 0;  // C1
    p.compare_params[CompareIndex(6, 0)] = 2;  // >=
    Load(p);
    ASSERT_EQ(Scan(), ScanGoOn);
    EXPECT_FALSE(On(K::CompareCounters, 1));
    Tick(1, true);
    ASSERT_EQ(Scan(), ScanGoOn);
    EXPECT_EQ(state.counter_values[0], 1);
    EXPECT_TRUE(On(K::Counters, 1));
    EXPECT_TRUE(On(K::CompareCounters, 1));
    EXPECT_FALSE(On(K::OutputsBase, 1));
    EXPECT_FALSE(On(K::OutputsBase, 2));
    ASSERT_EQ(Scan(), ScanGoOn);
    EXPECT_TRUE(On(K::OutputsBase, 1));
    EXPECT_TRUE(On(K::OutputsBase, 2));
}

TEST_F(PcScanTest, CompareCounterOperands) {
    LadderProgram p = test::ProgramOf({Rung('P', N(1), CoilContactor, kQ, 1)});
    const auto set = [&](int row, uint8_t value) {
        p.compare_params[CompareIndex(row, 0)] = value;
    };
    set(5, 0x21);  // C2 against C3
    set(6, 4);     // =
    struct Case {
        bool constant;
        int16_t c2, c3;
        uint8_t op;
        bool on;
    } cases[] = {
        {true, 123, 0, 4, true},  {true, 122, 0, 4, false}, {true, 124, 0, 0, true},
        {true, 123, 0, 5, false}, {false, 7, 7, 4, true},   {false, 7, 8, 1, true},
        {false, 8, 7, 1, false},  {false, 8, 7, 3, false},  {false, 7, 7, 2, true},
    };
    for (const Case& c : cases) {
        set(0, c.constant ? 0x08 : 0);
        set(1, 0), set(2, 1), set(3, 2), set(4, 3);  // digits 0, 1, 2, 3
        set(6, c.op);
        Load(p);
        state.counter_values[1] = c.c2;
        state.counter_values[2] = c.c3;
        ASSERT_EQ(Scan(), ScanGoOn);
        EXPECT_EQ(On(K::CompareCounters, 1), c.on) << c.constant << " " << c.c2 << " " << c.c3;
    }
    // An operator above 5 changes nothing.
    set(0, 0x08), set(6, 6);
    Load(p);
    state.counter_values[1] = 123;
    SetOperand(state, SignalBaseOf(K::CompareCounters).no_base,
               SignalBaseOf(K::CompareCounters).nc_base, true);
    ASSERT_EQ(Scan(), ScanGoOn);
    EXPECT_TRUE(On(K::CompareCounters, 1));
}

struct SwitchCase {
    uint8_t first, last, on_h, on_m, off_h, off_m;
    int weekday, hour, minute;
    bool on;
};

// Switch 5 drives Q1; switch 7, with the same rows, is not used. The windows BuildTimeSwitchWindows
// stores and the scan's entries 136 + 4 and 152 + 4 must agree on every case.
TEST_F(PcScanTest, TimeSwitchesByDayRangeWithWindowsPastMidnight) {
    constexpr int Mon = 1, Tue = 2, Wed = 3, Thu = 4, Fri = 5, Sat = 6, Sun = 7;
    const SwitchCase cases[] = {
        // Friday to Tuesday, 22:00 to 06:00, carried into Wednesday morning.
        {5, 2, 22, 0, 6, 0, Fri, 21, 59, false},
        {5, 2, 22, 0, 6, 0, Fri, 22, 0, true},
        {5, 2, 22, 0, 6, 0, Sat, 0, 0, true},
        {5, 2, 22, 0, 6, 0, Sat, 5, 59, true},
        {5, 2, 22, 0, 6, 0, Sat, 6, 0, false},
        {5, 2, 22, 0, 6, 0, Sat, 22, 0, true},
        {5, 2, 22, 0, 6, 0, Wed, 0, 0, true},
        {5, 2, 22, 0, 6, 0, Wed, 5, 59, true},
        {5, 2, 22, 0, 6, 0, Wed, 6, 0, false},
        {5, 2, 22, 0, 6, 0, Wed, 22, 0, false},
        {5, 2, 22, 0, 6, 0, Thu, 3, 0, false},
        // Every day, ON equal to OFF: round the clock.
        {1, 7, 12, 0, 12, 0, Mon, 0, 0, true},
        {1, 7, 12, 0, 12, 0, Wed, 11, 59, true},
        {1, 7, 12, 0, 12, 0, Wed, 12, 0, true},
        {1, 7, 12, 0, 12, 0, Sun, 23, 59, true},
        // Monday only, ON equal to OFF at 08:00: Monday from 08:00 to Tuesday 08:00.
        {1, 1, 8, 0, 8, 0, Mon, 7, 59, false},
        {1, 1, 8, 0, 8, 0, Mon, 8, 0, true},
        {1, 1, 8, 0, 8, 0, Tue, 7, 59, true},
        {1, 1, 8, 0, 8, 0, Tue, 8, 0, false},
        // One day code 0 takes the other's value; both 0 give no windows.
        {0, 3, 8, 0, 9, 0, Wed, 8, 30, true},
        {3, 0, 8, 0, 9, 0, Wed, 8, 30, true},
        {3, 0, 8, 0, 9, 0, Thu, 8, 30, false},
        {0, 0, 0, 0, 0, 0, Mon, 12, 0, false},
        // Damaged day codes end the build without windows; a bad weekday is never on.
        {9, 9, 0, 0, 0, 0, Mon, 12, 0, false},
        {1, 200, 0, 0, 0, 0, Mon, 12, 0, false},
        {1, 7, 0, 0, 0, 0, 0, 12, 0, false},
        {1, 7, 0, 0, 0, 0, 8, 12, 0, false},
    };
    for (const SwitchCase& c : cases) {
        LadderProgram p =
            test::ProgramOf({Rung(ElementCode::TimeSwitch, N(5), CoilContactor, kQ, 1)});
        const uint8_t rows[] = {0, c.first, c.last, c.on_h, c.on_m, c.off_h, c.off_m};
        for (int n : {4, 6})
            for (int row = 1; row < kTimeSwitchRows; ++row)
                p.time_switch_params[TimeSwitchIndex(row, n)] = rows[row];
        Load(p);
        TimeSwitchWindows windows;
        windows.clock_window_count.fill(3);  // rebuilt from scratch
        BuildTimeSwitchWindows(program, 4, windows);
        local_clock.now = {c.hour, c.minute, c.weekday};
        ASSERT_EQ(Scan(), ScanGoOn);

        const std::string what = std::to_string(c.first) + "-" + std::to_string(c.last) + " " +
                                 std::to_string(c.on_h) + ":" + std::to_string(c.on_m) + "-" +
                                 std::to_string(c.off_h) + ":" + std::to_string(c.off_m) + " day " +
                                 std::to_string(c.weekday) + " " + std::to_string(c.hour) + ":" +
                                 std::to_string(c.minute);
        EXPECT_EQ(TimeSwitchOn(windows, c.weekday, c.hour * 60 + c.minute), c.on) << what;
        EXPECT_EQ(state.signal_image[136 + 4], c.on ? 1 : 0) << what;
        EXPECT_EQ(state.signal_image[152 + 4], c.on ? 0 : 1) << what;
        EXPECT_EQ(On(K::OutputsBase, 1), c.on) << what;  // switches come before the rungs
        EXPECT_FALSE(On(K::TimeSwitches, 7)) << what;
    }
}

TEST(TimeSwitchWindowsTest, DayListOfAWrappingRange) {
    LadderProgram program;
    program.time_switch_params[TimeSwitchIndex(1, 0)] = 5;
    program.time_switch_params[TimeSwitchIndex(2, 0)] = 2;
    TimeSwitchWindows windows;
    BuildTimeSwitchWindows(program, 0, windows);
    ASSERT_EQ(windows.day_list_length, 5);
    EXPECT_EQ((std::array<int16_t, 5>{windows.clock_day_list[0], windows.clock_day_list[1],
                                      windows.clock_day_list[2], windows.clock_day_list[3],
                                      windows.clock_day_list[4]}),
              (std::array<int16_t, 5>{5, 6, 7, 1, 2}));
    // 00:00 to 00:00: each day of the range gets [0, 1440), the day after it [0, 0).
    EXPECT_EQ(windows.clock_window_count, (std::array<int16_t, 8>{0, 2, 2, 1, 0, 1, 2, 2}));
}

// A1 compares V1 with its reference (row 3 = 0x80) and drives Q1; every step starts from the
// state the previous one left.
TEST_F(PcScanTest, AnalogFunctionsKeepTheirStateInsideTheHysteresis) {
    LadderProgram p = test::ProgramOf({Rung('A', N(1), CoilContactor, kQ, 1)});
    p.analog_params[AnalogIndex(3, 0)] = 0x80;
    Load(p);
    struct Step {
        int16_t model;
        uint8_t op, s;
        int reference;
        int16_t v1, v6, v4;
        bool on;
    } steps[] = {
        {1, 0, 0x80, 128, 500, 0, 0, true},   // V1 > 128
        {1, 0, 0x80, 128, 128, 0, 0, true},   // equal: unchanged
        {1, 0, 0x80, 0, 0, 0, 0, false},      // both 0: off
        {1, 0, 0x80, 128, 128, 0, 0, false},  // equal: unchanged
        {1, 2, 0x80, 128, 128, 0, 0, true},   // >=
        {1, 2, 0x80, 129, 128, 0, 0, true},   // F2 - F1 = 1: unchanged
        {1, 2, 0x80, 130, 128, 0, 0, false},  // F2 - F1 = 2: off
        {1, 6, 0x80, 0, 500, 0, 0, false},    // no operator: unchanged
        {1, 0, 0x3A, 0, 0, 600, 500, true},   // V6 > V4
        {1, 0, 0x3A, 0, 0, 500, 600, false},
        {0, 0, 0x80, 128, 500, 0, 0, false},  // model 0 has no analog functions
        {3, 0, 0x80, 128, 500, 0, 0, true},   // model 3 has them
        {2, 0, 0x80, 0, 0, 0, 0, true},       // model 2 not: unchanged
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        program.model = s.model;
        program.analog_params[AnalogIndex(1, 0)] = static_cast<uint8_t>(s.reference / 256);
        program.analog_params[AnalogIndex(2, 0)] = static_cast<uint8_t>(s.reference % 256);
        program.analog_params[AnalogIndex(3, 0)] = s.s;
        program.analog_params[AnalogIndex(4, 0)] = s.op;
        state.analog_inputs = {s.v1, 0, 0, s.v4, 0, s.v6, 0, 0};
        ASSERT_EQ(Scan(), ScanGoOn);
        EXPECT_EQ(On(K::AnalogFunctions, 1), s.on) << "step " << i;
        EXPECT_EQ(On(K::OutputsBase, 1), s.on) << "step " << i;
    }
}

TEST_F(PcScanTest, TextDisplayDecidesWhetherTheRunGoesOn) {
    Load(test::ProgramOf({test::kStraightLine}));
    EXPECT_EQ(Scan(), ScanGoOn);
    display_goes_on = false;
    EXPECT_EQ(Scan(), ScanEnd);
    EXPECT_EQ(display_calls, 2);
    seams.update_text_display = nullptr;  // no device screen: the run goes on
    EXPECT_EQ(Scan(), ScanGoOn);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PcScanTest, EachClockIsReadOncePerScan) {
    Load(test::ProgramOf({test::kStraightLine}));
    for (int scan = 1; scan <= 3; ++scan) {
        ASSERT_EQ(Scan(), ScanGoOn);
        EXPECT_EQ(timer_clock.reads, scan);
        EXPECT_EQ(local_clock.reads, scan);
    }
}

// T1 in mode A with preset 0.5 s: the timer sees the reading of this scan's timer clock.
TEST_F(PcScanTest, TimersRunOnTheTimerClockReading) {
    LadderProgram p = test::ProgramOf(
        {Rung(kI, N(1), CoilTrigger, kCoilT, 1), Rung('T', N(1), CoilContactor, kM, 1)});
    p.timer_params[TimerIndex(6, 0)] = 5;  // 000.5 s
    Load(p);
    Tick(1, true);
    timer_clock.now = 10.0;
    ASSERT_EQ(Scan(), ScanGoOn);
    timer_clock.now = 10.25;
    ASSERT_EQ(Scan(), ScanGoOn);
    EXPECT_FALSE(On(K::Timers, 1));
    timer_clock.now = 10.5;
    ASSERT_EQ(Scan(), ScanGoOn);
    EXPECT_TRUE(On(K::Timers, 1));
    EXPECT_FLOAT_EQ(state.timer_elapsed[0], 0.5f);
}

// Damaged tables: every index the scan takes from them is checked before it is used.
TEST_F(PcScanTest, IndexOutsideItsTableEndsTheScanWithACriticalBox) {
    Load(test::ProgramOf({test::kStraightLine, Rung('T', N(1), CoilTrigger, kCoilT, 1),
                          Rung('C', N(1), CoilCount, kCoilC, 1)}));
    const CompiledNetwork good = network;
    struct Case {
        const char* what;
        void (*forge)(CompiledNetwork&);
    } cases[] = {
        {"OR1 member past the image", [](CompiledNetwork& n) { n.or1_member[0] = 401; }},
        {"negative OR1 member", [](CompiledNetwork& n) { n.or1_member[0] = -1; }},
        {"OR1 count past its table", [](CompiledNetwork& n) { n.or1_count = 251; }},
        {"OR2 size past the members", [](CompiledNetwork& n) { n.or2_size[0] = 251; }},
        {"a group after the last member",
         [](CompiledNetwork& n) {
             n.or1_count = 2;
             n.or1_size[0] = 250;
             n.or1_size[1] = 1;
         }},
        {"groups of one member past the last",
         [](CompiledNetwork& n) {
             n.or2_count = 250;
             n.or2_size.fill(1);
             n.or2_size[0] = 2;
         }},
        {"OR3 member past the terms", [](CompiledNetwork& n) { n.or3_member[0] = 250; }},
        {"AND1 feeding group", [](CompiledNetwork& n) { n.and1_pair[0] = 250; }},
        {"AND2 contact signal", [](CompiledNetwork& n) { n.and2_pair[1] = 401; }},
        {"AND2 count", [](CompiledNetwork& n) { n.and2_count = 251; }},
        {"Q1 contactor group", [](CompiledNetwork& n) { n.q_contactor_coils[0] = 250; }},
        {"M7 remote-control group", [](CompiledNetwork& n) { n.m_remote_control_coils[6] = -2; }},
        {"W4 reset group", [](CompiledNetwork& n) { n.w_reset_coils[3] = 300; }},
        {"C1 count group", [](CompiledNetwork& n) { n.counter_count_coils[0] = 250; }},
        {"T1 trigger group", [](CompiledNetwork& n) { n.timer_trigger_coils[0] = 250; }},
    };
    for (const Case& c : cases) {
        network = good;
        c.forge(network);
        messages.messages.clear();
        display_calls = 0;
        EXPECT_EQ(Scan(), ScanEnd) << c.what;
        ASSERT_EQ(messages.messages.size(), 1u) << c.what;
        EXPECT_EQ(messages.messages[0].text, kSubscriptOutOfRange);
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.messages[0].title, kProgramTitle);
        EXPECT_EQ(display_calls, 0) << c.what;
    }
    network = good;
    network.or1_count = -1;  // no groups at all is no fault
    EXPECT_EQ(Scan(), ScanGoOn);
}

TEST_F(PcScanTest, InputFaultsEndTheScan) {
    Load(test::ProgramOf({test::kStraightLine}));
    struct Case {
        int number;
        bool box;
    } cases[] = {{8000, false}, {8005, false}, {8021, false},
                 {7999, true},  {8022, true},  {5, true}};
    for (const Case& c : cases) {
        messages.messages.clear();
        inputs.fault = ScanFault{c.number, "Device I/O error"};
        EXPECT_EQ(Scan(), ScanEnd) << c.number;
        ASSERT_EQ(messages.messages.size(), c.box ? 1u : 0u) << c.number;
        if (c.box) {
            EXPECT_EQ(messages.messages[0].text, "Device I/O error");
            EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
            EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);
        }
    }
    // In device mode the poll has stored the inputs: the panel is not read.
    const int reads = inputs.reads;
    state.signal_image[0] = 1, state.signal_image[8] = 0;  // I1 on
    EXPECT_EQ(Scan(ScanFromDevice), ScanGoOn);
    EXPECT_EQ(inputs.reads, reads);
    EXPECT_TRUE(On(K::InputsBase, 1));
}

}  // namespace
}  // namespace plinkqv
