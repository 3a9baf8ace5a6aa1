// The Parameters window's grids: the rows of the used blocks, every cell's text, the refresh of
// the selected tab that writes only the cells whose text changed, its failures, and the block a
// double-click opens.
#include "simulation/run_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_message_service.h"
#include "tests/support/parameter_grid_doubles.h"

namespace plinkqv {
namespace {

using G = ParameterGrid;

// Bits of row 0 in a block's parameter table; other bits may share the byte, as the counter test's
// 0x10 does.
constexpr uint8_t kUsed = 0x01, kLocked = 0x02;

// Fixture with one program, run-time state and network, and a view that records what the grids
// receive. A test fills the tables, calls Activate to build the rows, then Refresh for the
// run-time cells. The tables count blocks from 0, while the helpers take the block number n from
// 1.
class RunParametersTest : public ::testing::Test {
protected:
    // With each cell empty no block counts as used, so a grid gets only the rows a test asks for
    // through Use.
    RunParametersTest() { program.ladder_cells.fill(CellEmpty); }

    // A normally-open contact of block n on the next ladder line: the activation marks it used.
    void Use(uint8_t code, int n) {
        // The first call writes at byte 0, the second at kRungBytes, so no contact overwrites an
        // earlier one.
        const auto cell = static_cast<size_t>(kRungBytes * lines_++);
        program.ladder_cells[cell] = code;
        program.ladder_cells[cell + 1] = static_cast<uint8_t>(OperandNumberBase + n);
    }
    // A timer used in mode `mode` with both presets' time bases and digits.
    void SetTimer(int n, int mode, int bases, std::array<uint8_t, 4> p1,
                  std::array<uint8_t, 4> p2) {
        // Row 1 of the table holds the time bases, row 2 the mode, rows 3 to 6 the digits of
        // preset 1 and rows 7 to 10 those of preset 2. Row 0, the flags, is left to the activation
        // and to the test.
        Use(ElementCode::T, n);
        auto& t = program.timer_params;
        t[TimerIndex(1, n - 1)] = static_cast<uint8_t>(bases);
        t[TimerIndex(2, n - 1)] = static_cast<uint8_t>(mode);
        // The digits run from the highest down: {0, 1, 2, 5} reads 012.5 s in seconds and 01:25 in
        // minutes or hours.
        for (int d = 0; d < 4; ++d) {
            t[TimerIndex(3 + d, n - 1)] = p1[d];
            t[TimerIndex(7 + d, n - 1)] = p2[d];
        }
    }
    // The signal image is one array for all kinds; no_base is where the kind starts, so block n
    // lies at no_base + n - 1.
    void SetSignal(OperandKind kind, int n, bool on) {
        state.signal_image[SignalBaseOf(kind).no_base + n - 1] = on ? 1 : 0;
    }
    // A coil driven by OR3 group `group`, which is on or off.
    int16_t Coil(int16_t group, bool on) {
        // Returns the group so that a test can set the state and store the coil in one line. Coils
        // of one test need different groups, or the later call changes the state of the earlier
        // coil.
        state.coil_group_states[group] = on ? 1 : 0;
        return group;
    }

    // Row 0 is the header, so the first block stands in row 1; column 0 holds the block's name.
    std::string Cell(G grid, int row, int column) { return view.Text(grid, row, column); }
    // The texts of a row, column 0 on.
    std::vector<std::string> RowTexts(G grid, int row) {
        std::vector<std::string> texts;
        // The column list sets the length, so a column added or removed makes the whole-row
        // comparisons fail.
        for (size_t c = 0; c < ParameterGridColumns(grid).size(); ++c)
            texts.push_back(view.Text(grid, row, static_cast<int>(c)));
        return texts;
    }
    // The refresh works on the selected tab only, so the tab is chosen first; a grid's enumerator
    // value is also its tab index. The result is false when the refresh fails or the tab has no
    // grid.
    bool Refresh(G grid) {
        parameters.SelectTab(static_cast<int>(grid));
        return parameters.ShowRunParameters();
    }

    LadderProgram program;
    SimulationState state;
    CompiledNetwork network;
    SessionFlags session;
    RecordingMessageService messages;
    test::RecordingParameterGridView view;
    // Read through the callback below, so a test can change it after construction, as long as it
    // does so before the activation writes the presets.
    std::string separator = ".";
    // Declared after the objects it is given, because members are initialised in the order of
    // declaration.
    RunParameters parameters{{.program = program,
                              .state = state,
                              .network = network,
                              .session = session,
                              .messages = messages,
                              .view = view,
                              .weekday_short_names = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"},
                              .decimal_separator = [this] { return separator; }}};

private:
    // Counts the ladder lines taken by Use and never goes back, so blocks added after an
    // activation land on fresh lines.
    int lines_ = 0;
};

// One timer setting and the four texts its row must show; both presets get the same digits, so any
// difference between their texts comes from the time base or the mode.
struct TimerCase {
    const char* name;
    int mode;
    int bases;  // low nibble preset 1, high nibble preset 2
    // Phase 2 counts in the base of preset 2; phases 0 and 1 count in that of preset 1.
    uint8_t phase;
    // In seconds, whatever time base the text uses.
    float elapsed;
    const char* separator;
    // The letter follows the mode: 0 is A, 1 is B, 2 is C and 3 is D.
    const char* function;
    const char* preset_on;
    // Shows "--" in modes 0 to 2; of the modes tried here only mode 3 has a second preset.
    const char* preset_off;
    const char* current;
};

class TimerGridTest : public RunParametersTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerGridTest, PresetsAndCurrentInTheirTimeBases) {
    const TimerCase& c = GetParam();
    // Set before Activate, which already writes the preset texts with the separator.
    separator = c.separator;
    SetTimer(1, c.mode, c.bases, {0, 1, 2, 5}, {0, 1, 2, 5});
    state.timer_phase[0] = c.phase;
    state.timer_elapsed[0] = c.elapsed;
    // The rows must exist before the refresh, since the current value goes into a row the
    // activation built.
    parameters.Activate();
    ASSERT_TRUE(Refresh(G::Timers));
    EXPECT_EQ(Cell(G::Timers, 1, 3), c.function);
    EXPECT_EQ(Cell(G::Timers, 1, 4), c.preset_on);
    EXPECT_EQ(Cell(G::Timers, 1, 5), c.preset_off);
    EXPECT_EQ(Cell(G::Timers, 1, 6), c.current);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerGridTest,
    ::testing::Values(
        TimerCase{"Seconds", 3, 0x00, 0, 125.4f, ".", "D", "012.5 s", "012.5 s", "125.4 s"},
        TimerCase{"MinSec", 3, 0x11, 0, 125.4f, ".", "D", "01:25 m:s", "01:25 m:s", "02:05 m:s"},
        TimerCase{"HourMin", 3, 0x22, 0, 3725, ".", "D", "01:25 h:m", "01:25 h:m", "01:02 h:m"},
        TimerCase{"HourMinBelowAnHour", 0, 0x02, 0, 3599, ".", "A", "01:25 h:m", "--", "00:59 h:m"},
        TimerCase{"HourMinRoundsToTheHour", 1, 0x02, 0, 3599.6f, ".", "B", "01:25 h:m", "--",
                  "01:00 h:m"},
        TimerCase{"HourMinRoundsUpToTwoHours", 2, 0x02, 0, 7199.6f, ".", "C", "01:25 h:m", "--",
                  "02:00 h:m"},
        TimerCase{"MinSecRoundsToTheMinute", 0, 0x01, 0, 119.6f, ".", "A", "01:25 m:s", "--",
                  "02:00 m:s"},
        TimerCase{"AnyOtherBaseIsHourMin", 3, 0x75, 0, 0, ".", "D", "01:25 h:m", "01:25 h:m",
                  "00:00 h:m"},
        TimerCase{"OnPeriodInPreset1Base", 3, 0x10, 1, 125.4f, ".", "D", "012.5 s", "01:25 m:s",
                  "125.4 s"},
        TimerCase{"OffPeriodInPreset2Base", 3, 0x10, 2, 125.4f, ".", "D", "012.5 s", "01:25 m:s",
                  "02:05 m:s"},
        TimerCase{"UsersSeparator", 0, 0x00, 0, 7.3f, ",", "A", "012,5 s", "--", "007,3 s"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// T7 is set up before T2, yet the rows come in the order of the timer numbers. T2 has both coils
// and both presets, T7 lacks a reset coil and a second preset, so the two rows cover the filled
// and the empty form of those cells.
TEST_F(RunParametersTest, TimerRowsHoldTheUsedTimersWithTheirCoilsOutputLockAndComment) {
    SetTimer(7, 0, 0, {0, 0, 3, 0}, {});
    SetTimer(2, 3, 0x10, {0, 1, 0, 0}, {0, 2, 3, 0});
    // The activation has to add the used flag without clearing this bit: the row appears and its
    // lock cell still reads Yes.
    program.timer_params[TimerIndex(0, 1)] = kLocked;
    program.comments_t[6] = "pump delay";
    // A coil that is on shows Y, one that is off shows N, and a missing coil leaves its cell
    // empty.
    network.timer_trigger_coils[1] = Coil(4, true);
    network.timer_reset_coils[1] = Coil(5, false);
    network.timer_trigger_coils[6] = Coil(6, false);  // T7 has no reset coil
    SetSignal(OperandKind::Timers, 2, true);
    // Phase 2 takes the high nibble of 0x10, which is minutes, so 61 s shows as 01:01 m:s although
    // the first preset is in seconds.
    state.timer_phase[1] = 2;
    state.timer_elapsed[1] = 61;

    parameters.Activate();
    EXPECT_EQ(view.RowCount(G::Timers), 3);
    // The refresh-only cells wait for the first refresh.
    EXPECT_EQ(RowTexts(G::Timers, 1), (std::vector<std::string>{"T 2", "", "", "D", "010.0 s",
                                                                "02:30 m:s", "", "", "Yes", ""}));
    ASSERT_TRUE(Refresh(G::Timers));
    EXPECT_EQ(RowTexts(G::Timers, 1),
              (std::vector<std::string>{"T 2", "Y", "N", "D", "010.0 s", "02:30 m:s", "01:01 m:s",
                                        "Yes", "Yes", ""}));
    EXPECT_EQ(RowTexts(G::Timers, 2),
              (std::vector<std::string>{"T 7", "N", "", "A", "003.0 s", "--", "000.0 s", "No", "No",
                                        "pump delay"}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(RunParametersTest, AProgramWithoutTimersShowsOnlyTheHeaderAndADoubleClickOpensNothing) {
    // The activation works out the used flags from the ladder, so a flag left in the table must
    // not bring up a row.
    program.timer_params[TimerIndex(0, 0)] = kUsed;  // stale: no T1 contact in the ladder
    parameters.Activate();
    EXPECT_EQ(view.RowCount(G::Timers), 1);
    // Having no row to write is a success, not a failure.
    EXPECT_TRUE(Refresh(G::Timers));
    // Row 0 is the header and row 1 lies past the end; neither names a block.
    EXPECT_EQ(parameters.DoubleClick(G::Timers, 0), std::nullopt);
    EXPECT_EQ(parameters.DoubleClick(G::Timers, 1), std::nullopt);
}

// C2 and C5 differ in each coil, flag and output, so a value read from the wrong counter shows up
// in the row texts.
TEST_F(RunParametersTest, CounterRowsShowTheirCoilsPresetCountAndFlags) {
    Use(ElementCode::C, 2);
    Use(ElementCode::C, 5);
    auto& c = program.counter_params;
    // Both bits share one byte and feed separate cells, columns 7 and 8, which read Yes for C2 and
    // No for C5.
    c[CounterIndex(0, 1)] = kLocked | 0x10;  // retentive
    // Rows 1 to 4 hold the preset digits, highest first, so {0, 0, 4, 2} shows as 0042.
    for (int d = 0; d < 4; ++d) {
        c[CounterIndex(1 + d, 1)] = std::array<uint8_t, 4>{0, 0, 4, 2}[d];
        c[CounterIndex(1 + d, 4)] = std::array<uint8_t, 4>{9, 9, 9, 9}[d];
    }
    network.counter_count_coils[1] = Coil(1, true);
    network.counter_reset_coils[1] = Coil(2, false);  // C2 has no direction coil
    network.counter_direction_coils[4] = Coil(3, false);
    // Counts are filled with zeros to four digits, so 7 shows as 0007.
    state.counter_values[1] = 7;
    state.counter_values[4] = 12345;  // a longer number is never cut
    SetSignal(OperandKind::Counters, 5, true);

    parameters.Activate();
    ASSERT_TRUE(Refresh(G::Counters));
    EXPECT_EQ(RowTexts(G::Counters, 1), (std::vector<std::string>{"C 2", "Y", "N", "", "0042",
                                                                  "0007", "No", "Yes", "Yes", ""}));
    EXPECT_EQ(RowTexts(G::Counters, 2), (std::vector<std::string>{"C 5", "", "", "U", "9999",
                                                                  "12345", "Yes", "No", "No", ""}));
    // The group changes with no new activation: the refresh reads the coil again, and the
    // direction cell goes from U to D.
    state.coil_group_states[3] = 1;
    ASSERT_TRUE(Refresh(G::Counters));
    EXPECT_EQ(Cell(G::Counters, 2, 3), "D");
}

TEST_F(RunParametersTest, AnalogRowsShowTheInputsTheReferenceAndTheirValues) {
    Use(ElementCode::A, 1);
    Use(ElementCode::A, 4);
    auto& a = program.analog_params;
    // The low part, from bit 1 up, is the index of the first input and the high nibble that of the
    // second: 2 * 2 + 8 * 16 gives V3 and the reference, 5 * 16 gives V1 and V6.
    a[AnalogIndex(3, 0)] = 2 * 2 + 8 * 16;  // V3 against the reference
    // Row 1 carries the high part of the reference: 2 * 256 + 0 = 512.
    a[AnalogIndex(1, 0)] = 2;               // 512
    a[AnalogIndex(2, 0)] = 0;
    // Row 4 picks the comparison sign: 2 shows >= here, and 5 shows <> for A4.
    a[AnalogIndex(4, 0)] = 2;
    a[AnalogIndex(3, 3)] = 0 * 2 + 5 * 16;  // V1 against V6
    a[AnalogIndex(4, 3)] = 5;
    a[AnalogIndex(0, 3)] = kLocked;
    program.comments_a[3] = "level";
    // V1 is index 0, so V3 reads 100 and V6 reads 1023.
    state.analog_inputs = {1, 2, 100, 4, 5, 1023, 7, 8};
    SetSignal(OperandKind::AnalogFunctions, 4, true);

    parameters.Activate();
    EXPECT_EQ(RowTexts(G::Analog, 1),
              (std::vector<std::string>{"A 1", "V3", ">=", "0512", "", "", "", "No", ""}));
    ASSERT_TRUE(Refresh(G::Analog));
    // The reference stands in column 3 as the operand and again in column 5 as its value; only the
    // second waits for the refresh.
    EXPECT_EQ(RowTexts(G::Analog, 1), (std::vector<std::string>{"A 1", "V3", ">=", "0512", "0100",
                                                                "0512", "No", "No", ""}));
    EXPECT_EQ(RowTexts(G::Analog, 2), (std::vector<std::string>{"A 4", "V1", "<>", "V6", "0001",
                                                                "1023", "Yes", "Yes", "level"}));
}

TEST_F(RunParametersTest, CompareRowsShowTheConstantPlainAndInFourDigitsAndLockedInCapitals) {
    Use(ElementCode::P, 1);
    Use(ElementCode::P, 2);
    auto& p = program.compare_params;
    // This bit makes the digits in rows 1 to 4 the second operand, in place of the counter in the
    // high nibble of row 5.
    p[CompareIndex(0, 0)] = 0x08;  // F2 is the constant
    for (int d = 0; d < 4; ++d) p[CompareIndex(1 + d, 0)] = std::array<uint8_t, 4>{0, 0, 5, 0}[d];
    // The low nibble is the index of F1, so 2 means C3. The high nibble would mean C1, but the
    // constant takes its place.
    p[CompareIndex(5, 0)] = 0 * 16 + 2;  // F1 C3
    p[CompareIndex(6, 0)] = 1;
    p[CompareIndex(0, 1)] = kLocked;
    // High nibble 7 is C8 and low nibble 0 is C1, so the row reads C1 against C8.
    p[CompareIndex(5, 1)] = 7 * 16 + 0;  // C1 against C8
    p[CompareIndex(6, 1)] = 4;
    state.counter_values[0] = 3;
    state.counter_values[2] = 42;
    state.counter_values[7] = 9;
    SetSignal(OperandKind::CompareCounters, 1, true);

    parameters.Activate();
    ASSERT_TRUE(Refresh(G::Compare));
    // The constant's digits 0, 0, 5, 0 show as 50 in the operand column and as 0050 in the value
    // column.
    EXPECT_EQ(RowTexts(G::Compare, 1),
              (std::vector<std::string>{"P 1", "C3", "<", "50", "0042", "0050", "Yes", "NO", ""}));
    EXPECT_EQ(RowTexts(G::Compare, 2),
              (std::vector<std::string>{"P 2", "C1", "=", "C8", "0003", "0009", "No", "YES", ""}));
}

TEST_F(RunParametersTest, TimeSwitchRowsNeedADayAndShowTheirTimes) {
    auto& s = program.time_switch_params;
    // Row 1 is the first day, row 2 the last day, and rows 3 to 6 the hour and minute of the start
    // and of the end. Row 0 keeps the flags and is not touched.
    auto set = [&](int n, std::array<uint8_t, 6> rows) {
        Use(ElementCode::TimeSwitch, n);
        for (int r = 0; r < 6; ++r) s[TimeSwitchIndex(r + 1, n - 1)] = rows[r];
    };
    set(1, {0, 0, 8, 30, 9, 0});   // no day: no row
    set(2, {1, 0, 8, 30, 17, 5});  // only a first day
    set(5, {3, 7, 0, 0, 23, 59});
    s[TimeSwitchIndex(1, 2)] = 4;  // RTC 3 has a day but is not used
    s[TimeSwitchIndex(0, 4)] = kLocked;
    program.comments_rtc[4] = "lights";
    SetSignal(OperandKind::TimeSwitches, 5, true);

    parameters.Activate();
    // The header, RTC 2 and RTC 5: a row needs both a contact in the ladder and a day.
    EXPECT_EQ(view.RowCount(G::TimeSwitches), 3);
    ASSERT_TRUE(Refresh(G::TimeSwitches));
    // Day 1 is Mo, a missing last day shows "--", and minute 5 gets a leading zero.
    EXPECT_EQ(
        RowTexts(G::TimeSwitches, 1),
        (std::vector<std::string>{"RTC 2", "Mo", "--", "08 : 30", "17 : 05", "No", "No", ""}));
    EXPECT_EQ(RowTexts(G::TimeSwitches, 2),
              (std::vector<std::string>{"RTC 5", "We", "Su", "00 : 00", "23 : 59", "Yes", "Yes",
                                        "lights"}));
}

// One block of every kind, every coil present, for the refresh's writes.
class RefreshWritesTest : public RunParametersTest {
protected:
    // Ends with the activation but no refresh, so each test starts with rows whose run-time cells
    // are still blank.
    RefreshWritesTest() {
        SetTimer(1, 3, 0x00, {0, 1, 0, 0}, {0, 2, 0, 0});
        Use(ElementCode::C, 1);
        Use(ElementCode::A, 1);
        Use(ElementCode::P, 1);
        Use(ElementCode::TimeSwitch, 1);
        Use(ElementCode::TimeSwitch, 3);
        // Without a day the time switches would get no row. RTC 1 then takes row 1 and RTC 3 row
        // 2.
        program.time_switch_params[TimeSwitchIndex(1, 0)] = 1;
        program.time_switch_params[TimeSwitchIndex(1, 2)] = 2;
        network.timer_trigger_coils[0] = Coil(1, true);
        network.timer_reset_coils[0] = Coil(2, false);
        network.counter_count_coils[0] = Coil(3, true);
        network.counter_reset_coils[0] = Coil(4, false);
        network.counter_direction_coils[0] = Coil(5, true);
        state.timer_elapsed[0] = 4.2f;
        state.counter_values[0] = 17;
        parameters.Activate();
    }
};

TEST_F(RefreshWritesTest, AnUnchangedRefreshWritesNothingAndAChangeWritesItsCellOnly) {
    for (const G grid : {G::Timers, G::Counters, G::Analog, G::TimeSwitches, G::Compare}) {
        SCOPED_TRACE(static_cast<int>(grid));
        ASSERT_TRUE(Refresh(grid));
        // The first refresh fills the blank cells; clearing the log leaves only what the second
        // one writes.
        view.writes.clear();
        ASSERT_TRUE(Refresh(grid));
        EXPECT_TRUE(view.writes.empty());
    }
    // 4.2 to 4.3 changes the text in column 6 and no other cell of the row.
    state.timer_elapsed[0] = 4.3f;
    ASSERT_TRUE(Refresh(G::Timers));
    EXPECT_EQ(view.writes,
              (std::vector<test::RecordingParameterGridView::Write>{{G::Timers, 1, 6, "004.3 s"}}));
}

TEST_F(RefreshWritesTest, OnlyTheSelectedTabIsRefreshedAndTheTimeSwitchTabWritesOnlyItsOutput) {
    SetSignal(OperandKind::TimeSwitches, 3, true);
    // Leaves only the refresh's own writes for the comparison below.
    view.writes.clear();
    ASSERT_TRUE(Refresh(G::TimeSwitches));
    EXPECT_EQ(view.writes, (std::vector<test::RecordingParameterGridView::Write>{
                               {G::TimeSwitches, 1, 5, "No"}, {G::TimeSwitches, 2, 5, "Yes"}}));
    EXPECT_EQ(Cell(G::Timers, 1, 6), "");  // the timers' tab waits for its own refresh

    // The grids use tabs 0 to 4. Tab 5 has none, so the result is false but no warning appears.
    parameters.SelectTab(5);
    EXPECT_FALSE(parameters.ShowRunParameters());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(RefreshWritesTest, TheActivationRebuildsTheRowsAndBlanksTheRefreshCells) {
    ASSERT_TRUE(Refresh(G::Timers));
    SetTimer(4, 0, 0x00, {0, 0, 1, 0}, {});
    // T4 was added after the first build and gets its row only here; the same call blanks the
    // current value of T1 until the next refresh.
    parameters.Activate();
    EXPECT_EQ(view.RowCount(G::Timers), 3);
    EXPECT_EQ(Cell(G::Timers, 2, 0), "T 4");
    EXPECT_EQ(Cell(G::Timers, 1, 6), "");
    ASSERT_TRUE(Refresh(G::Timers));
    EXPECT_EQ(Cell(G::Timers, 1, 6), "004.2 s");
    EXPECT_EQ(Cell(G::Timers, 2, 6), "000.0 s");
}

TEST_F(RefreshWritesTest, ABlockPastTheRowsFailsWithAWarningAndKeepsTheCellsWritten) {
    // The refresh goes by the flags while the rows date from the activation: T6 would need row 2,
    // but the grid ends at row 1. T1 comes first, so its cells are written before the failure and
    // stay.
    program.timer_params[TimerIndex(0, 5)] |= kUsed;  // T6 used since the build
    EXPECT_FALSE(Refresh(G::Timers));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kSubscriptOutOfRange);
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    EXPECT_EQ(Cell(G::Timers, 1, 6), "004.2 s");
}

TEST_F(RefreshWritesTest, ACoilOutsideTheGroupTablesFails) {
    // The refresh must find this number out of range and stop with a warning instead of reading a
    // state for it.
    network.counter_reset_coils[0] = kNetworkEntries;
    EXPECT_FALSE(Refresh(G::Counters));
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(RunParametersTest, ADoubleClickOpensTheBlockNamedInColumnZero) {
    Use(ElementCode::T, 7);
    Use(ElementCode::C, 16);
    Use(ElementCode::A, 12);
    Use(ElementCode::P, 9);
    Use(ElementCode::TimeSwitch, 12);
    // A last day alone is enough to give RTC 12 its row.
    program.time_switch_params[TimeSwitchIndex(2, 11)] = 5;
    program.compare_params[CompareIndex(5, 8)] = 15 * 16 + 15;  // P9 reads C16 only
    parameters.Activate();
    // The expected block counts from 0, so T 7 is block 6; modal keeps its default, which must fit
    // a simulation that is not running.
    struct Case {
        G grid;
        ParameterGridBlock block;
    };
    for (const Case& c :
         {Case{G::Timers, {BlockDialog::Timer, 6}}, Case{G::Counters, {BlockDialog::Counter, 15}},
          Case{G::Analog, {BlockDialog::Analog, 11}},
          Case{G::TimeSwitches, {BlockDialog::TimeSwitch, 11}},
          Case{G::Compare, {BlockDialog::Compare, 8}}}) {
        SCOPED_TRACE(static_cast<int>(c.grid));
        // Each grid has one block, so row 1 names it, row 0 is the header and row 2 is past the
        // end.
        EXPECT_EQ(parameters.DoubleClick(c.grid, 1), c.block);
        EXPECT_EQ(parameters.DoubleClick(c.grid, 0), std::nullopt);
        EXPECT_EQ(parameters.DoubleClick(c.grid, 2), std::nullopt);
    }
    // The flag is read at the double-click, with no new activation needed, and makes the dialog
    // non-modal.
    session.simulation_running = true;
    EXPECT_EQ(parameters.DoubleClick(G::Timers, 1),
              (ParameterGridBlock{.dialog = BlockDialog::Timer, .block = 6, .modal = false}));
}

TEST(ParameterGridColumns, HeadersAndWidthsOfEveryGrid) {
    // Column 0 has header id 0 in each grid, as it holds the block names.
    auto ids = [](G grid) {
        std::vector<int> header_ids;
        for (const ParameterGridColumn& c : ParameterGridColumns(grid))
            header_ids.push_back(c.header_id);
        return header_ids;
    };
    EXPECT_EQ(ids(G::Timers),
              (std::vector<int>{0, 4135, 4136, 4137, 4138, 4139, 4140, 4141, 4142, 4143}));
    EXPECT_EQ(ids(G::Counters),
              (std::vector<int>{0, 4145, 4146, 4147, 4148, 4149, 4150, 4151, 4285, 4152}));
    EXPECT_EQ(ids(G::Analog),
              (std::vector<int>{0, 4153, 4154, 4155, 4156, 4157, 4158, 4159, 4160}));
    EXPECT_EQ(ids(G::TimeSwitches),
              (std::vector<int>{0, 4161, 4162, 4163, 4164, 4165, 4166, 4167}));
    EXPECT_EQ(ids(G::Compare), ids(G::Analog));
    EXPECT_EQ(ParameterGridColumns(G::TimeSwitches)[0].width_chars, 21);
    EXPECT_EQ(ParameterGridColumns(G::Counters)[9].width_chars, 84);
    EXPECT_EQ(ParameterTabCaptionId(G::Analog), 4070);
    EXPECT_EQ(ParameterTabCaptionId(G::Compare), 4068);
}

}  // namespace
}  // namespace plinkqv
