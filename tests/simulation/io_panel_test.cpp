// The I/O panel: input 7 and 8 boxes paired with their bars at both ends however they are set,
// the bars' values and labels, the rows' rules, load and unload, the scan's inputs and lamps, and
// what the window is given to show.
#include "simulation/io_panel.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "checker/block_used_flags.h"
#include "checker/rung_compiler.h"
#include "platform/recording_message_service.h"
#include "tests/support/monitor_doubles.h"

namespace plinkqv {
namespace {

// Logs every call and keeps what it was given, as the window's controls would.
class RecordingPanelView : public IoPanelView {
public:
    // Booleans are logged as 0 or 1, so ticking box 6 gives "box 6 1"; the tests compare these
    // strings exactly. The at() calls here and below throw on an index past the array, so a stray
    // index fails the test instead of writing elsewhere.
    void ShowInputCheck(int index, bool ticked) override {
        Log("box " + std::to_string(index) + " " + std::to_string(ticked));
        boxes.at(static_cast<size_t>(index)) = ticked;
    }
    void ShowAnalogScroll(int index, int value) override {
        Log("bar " + std::to_string(index) + " " + std::to_string(value));
        bars.at(static_cast<size_t>(index)) = value;
    }
    void ShowValueLabel(int index, std::string_view text) override {
        Log("label " + std::to_string(index) + " " + std::string(text));
        labels.at(static_cast<size_t>(index)) = text;
    }
    void ShowLampColor(int lamp, uint32_t rgb) override {
        // Room for the eight digits a uint32_t can need and the terminator. The padding in the
        // format keeps leading zeros, so a colour always logs at least six digits.
        char hex[16];
        std::snprintf(hex, sizeof hex, "%06x", rgb);
        Log("lamp " + std::to_string(lamp) + " " + hex);
        lamps.at(static_cast<size_t>(lamp)) = rgb;
    }
    void ShowRowEnabled(int unit, bool enabled) override {
        Log("enabled " + std::to_string(unit) + " " + std::to_string(enabled));
        rows_enabled.at(static_cast<size_t>(unit)) = enabled;
    }
    void ShowRowVisible(int unit, bool visible) override {
        Log("visible " + std::to_string(unit) + " " + std::to_string(visible));
        rows_visible.at(static_cast<size_t>(unit)) = visible;
    }
    void ShowAnalogControls(bool visible) override {
        Log("analog " + std::to_string(visible));
        analog_visible = visible;
    }
    // The calls since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // In the order the panel made them. Take empties this list only: the arrays below keep the
    // last value shown, so a test can drop the log and still compare the state.
    std::vector<std::string> calls;
    // These start cleared, the labels as empty strings, so they match a loaded panel only once
    // ShowAll has run.
    std::array<bool, kPanelInputCount> boxes{};
    std::array<int, kAnalogBarCount> bars{};
    std::array<std::string, kAnalogBarCount> labels{};
    std::array<uint32_t, kOutputLampCount> lamps{};
    std::array<bool, kPanelUnits> rows_enabled{}, rows_visible{};
    bool analog_visible = false;

private:
    void Log(std::string call) { calls.push_back(std::move(call)); }
};

// GoogleTest builds a new fixture for each test, so nothing carries over between tests. The cases
// looped over inside one test do share it, which is why those loops call Load again.
class IoPanelTest : public ::testing::Test {
protected:
    // A model other than 0, so the analog controls are shown unless a test sets the model itself.
    IoPanelTest() { program.model = 1; }
    // Loads the panel, shows all of it and drops the log, so the next Take returns only what the
    // test changed. The bars come from simulation.analog_inputs, which Load does not clear: values
    // left by an earlier case come back as bar positions.
    void Load(bool with_device = false) {
        panel.Load(program, with_device);
        panel.ShowAll(view);
        view.Take();
    }
    int16_t Analog(int i) const { return simulation.analog_inputs[static_cast<size_t>(i)]; }
    // The window shows exactly what the panel holds.
    void ExpectMirrored(const std::string& name) {
        // Call this after ShowAll or ShowChanges, since the panel holds its changes until one of
        // them hands them to the view. The checks are not fatal, so one run lists every control
        // that differs, under the given name and its index.
        for (int i = 0; i < kPanelInputCount; ++i)
            EXPECT_EQ(view.boxes[static_cast<size_t>(i)], panel.InputCheck(i)) << name << i;
        for (int i = 0; i < kAnalogBarCount; ++i) {
            EXPECT_EQ(view.bars[static_cast<size_t>(i)], panel.AnalogScroll(i)) << name << i;
            EXPECT_EQ(view.labels[static_cast<size_t>(i)], panel.ValueLabel(i)) << name << i;
        }
        for (int i = 0; i < kOutputLampCount; ++i)
            EXPECT_EQ(view.lamps[static_cast<size_t>(i)], panel.LampColor(i)) << name << i;
        for (int u = 0; u < kPanelUnits; ++u) {
            EXPECT_EQ(view.rows_enabled[static_cast<size_t>(u)], panel.RowEnabled(u)) << name << u;
            EXPECT_EQ(view.rows_visible[static_cast<size_t>(u)], panel.RowVisible(u)) << name << u;
        }
        EXPECT_EQ(view.analog_visible, panel.AnalogControlsVisible()) << name;
    }

    // Declared before the panel, which is constructed on it: members are built in declaration
    // order. The tests read this state directly to see what the panel wrote, and set it directly
    // to prepare a load.
    SimulationState simulation;
    LadderProgram program;
    IoPanel panel{simulation};
    RecordingPanelView view;
};

using Calls = std::vector<std::string>;

TEST(IoPanelText, ValueLabelIsVAndTheBarNumberAndFourDigits) {
    // The index counts from 0 and the label from 1, so bar 2 reads V3. Shorter numbers are padded
    // with zeros to four digits, which 1023 fills.
    EXPECT_EQ(AnalogValueText(2, 512), "V3 = 0512");
    EXPECT_EQ(AnalogValueText(0, 0), "V1 = 0000");
    EXPECT_EQ(AnalogValueText(4, 7), "V5 = 0007");
    EXPECT_EQ(AnalogValueText(7, 1023), "V8 = 1023");
}

TEST_F(IoPanelTest, AnInput7Or8BoxPutsItsBarAtMaxOrMin) {
    struct Case {
        int box;
        int bar;  // -1: the box has no bar
    };
    // A box index is unit * 8 + place and a bar index unit * 2 + 0 or 1, and only places 6 and 7
    // have a bar. Box 14 is 1 * 8 + 6, so bar 2; box 31 is 3 * 8 + 7, so bar 7; box 13 is place 5
    // of unit 1 and has none.
    const Case cases[] = {{6, 0}, {7, 1}, {14, 2}, {31, 7}, {5, -1}, {13, -1}, {24, -1}};
    for (const Case& c : cases) {
        // Clears what the case before left, such as box 5, which is still ticked when its case
        // ends. Each case with a bar ends with it back at 0, so the load finds only zeros in the
        // analog inputs.
        Load();
        const std::string box = "box " + std::to_string(c.box);
        panel.SetInputCheck(c.box, true);
        if (c.bar < 0) {
            panel.ShowChanges(view);
            // One entry and no more: a box without a bar reports neither a bar nor a label.
            EXPECT_EQ(view.Take(), (Calls{box + " 1"}));
            EXPECT_EQ(simulation.analog_inputs, (std::array<int16_t, 8>{})) << c.box;
            continue;
        }
        const std::string bar = std::to_string(c.bar), v = std::to_string(c.bar + 1);
        EXPECT_EQ(panel.AnalogScroll(c.bar), 1023) << c.box;
        EXPECT_EQ(Analog(c.bar), 1023) << c.box;
        panel.ShowChanges(view);
        // The box comes first, then the bar and its label. The box appears once, although the bar
        // has reached the value that ticks it, because it was ticked already.
        EXPECT_EQ(view.Take(), (Calls{box + " 1", "bar " + bar + " 1023",
                                      "label " + bar + " V" + v + " = 1023"}));

        panel.SetInputCheck(c.box, true);  // unchanged: nothing happens
        panel.ShowChanges(view);
        EXPECT_TRUE(view.Take().empty()) << c.box;

        panel.SetInputCheck(c.box, false);
        EXPECT_EQ(panel.AnalogScroll(c.bar), 0) << c.box;
        EXPECT_EQ(Analog(c.bar), 0) << c.box;
        panel.ShowChanges(view);
        EXPECT_EQ(view.Take(),
                  (Calls{box + " 0", "bar " + bar + " 0", "label " + bar + " V" + v + " = 0000"}));
        // Unticking leaves every box clear, so the pairing ticked no box besides the one under
        // test.
        for (int other = 0; other < kPanelInputCount; ++other)
            EXPECT_FALSE(panel.InputCheck(other)) << c.box << " " << other;
    }
}

TEST_F(IoPanelTest, ABarChecksItsBoxAtMaxUnchecksItAtMinAndLeavesItBetween) {
    struct Case {
        bool box_before;
        int value;
        bool box_after;
        int bar_after;
    };
    // The order of the cases matters, because Load takes the bar from the value the last case
    // left. After a case that ends at 1023 the box is loaded ticked, so a case with box_before
    // false cannot follow it; {true, 1023} is followed by {true, -1} for that reason.
    const Case cases[] = {
        {false, 0, false, 0},      {true, 0, false, 0},        {false, 1, false, 1},
        {true, 1, true, 1},        {false, 1022, false, 1022}, {true, 1022, true, 1022},
        {false, 1023, true, 1023}, {true, 1023, true, 1023},   {true, -1, true, 512},
        {false, 1024, false, 512},  // refused, as the bar refuses them
    };
    // Bar 5 is 2 * 2 + 1 and box 23 is 2 * 8 + 7, so the two are a pair. Change them together.
    constexpr int kBar = 5, kBox = 23;  // unit 2's input 8
    for (const Case& c : cases) {
        Load();
        // The box goes first: ticking it throws the bar to 1023, and moving the bar to 512
        // afterwards leaves the box as it is. The other order would start the case at 1023 instead
        // of 512.
        if (c.box_before) panel.SetInputCheck(kBox, true);
        panel.SetAnalogScroll(kBar, 512);
        // Fatal, because the expectations below mean nothing if the starting state was not
        // reached.
        ASSERT_EQ(panel.InputCheck(kBox), c.box_before) << c.value;
        panel.SetAnalogScroll(kBar, c.value);
        EXPECT_EQ(panel.InputCheck(kBox), c.box_after) << c.box_before << " " << c.value;
        EXPECT_EQ(panel.AnalogScroll(kBar), c.bar_after) << c.box_before << " " << c.value;
        EXPECT_EQ(Analog(kBar), c.bar_after) << c.box_before << " " << c.value;
        // A refused value leaves the label alone too: after 1024 it still reads V6 = 0512.
        EXPECT_EQ(panel.ValueLabel(kBar), AnalogValueText(kBar, c.bar_after)) << c.value;
        panel.ShowChanges(view);
        ExpectMirrored("value " + std::to_string(c.value) + ": ");
    }
}

TEST_F(IoPanelTest, TheDevicePollSetsBoxesAndBarsAsTheUserDoes) {
    Load(true);
    // The poll functions reach the panel through this interface, so the test passes it the same
    // way.
    IoPanelPollView& io_panel_poll = panel;
    test::RecordingDeviceScreen screen;
    // Each byte holds one unit's inputs, the lowest bit first: 0x41 is bits 0 and 6, so boxes 0
    // and 6, and 0x80 in the fourth byte is bit 7, so box 3 * 8 + 7 = 31. Boxes 6 and 31 bring
    // bars 0 and 7 to 1023 with them.
    ApplyDeviceInputs({{0x41, 0, 0, 0x80}, 0}, simulation, io_panel_poll, screen);  // I1, I7, L8
    EXPECT_TRUE(panel.InputCheck(0));
    EXPECT_EQ(panel.AnalogScroll(0), 1023);
    EXPECT_EQ(panel.AnalogScroll(7), 1023);
    EXPECT_EQ(Analog(0), 1023);
    EXPECT_EQ(Analog(7), 1023);

    // The bars' own values: below Max the boxes keep their state; above Max a value is limited.
    EXPECT_EQ(io_panel_poll.AnalogScrollMax(3), 1023);
    AnalogValues values{};
    // Bar 0 goes between the ends, bar 1 is asked past its end, and bar 7 goes from 1023 to 0. The
    // values not named stay 0 from the initialiser.
    values[0] = 500, values[1] = 2000, values[7] = 0;
    ApplyAnalogValues(values, simulation, io_panel_poll);
    EXPECT_EQ(panel.AnalogScroll(0), 500);
    EXPECT_TRUE(panel.InputCheck(6));
    // 2000 ends at 1023 here, whereas SetAnalogScroll given 1024 directly leaves the bar where it
    // was.
    EXPECT_EQ(panel.AnalogScroll(1), 1023);
    EXPECT_TRUE(panel.InputCheck(7));
    EXPECT_FALSE(panel.InputCheck(31));
    EXPECT_EQ(simulation.analog_inputs, (std::array<int16_t, 8>{500, 1023}));

    // Box 6 is still ticked with its bar at 500, so clearing it is a real change and sends the bar
    // to 0. Box 7 does the same to bar 1 from 1023.
    ApplyDeviceInputs({{0, 0, 0, 0}, 0}, simulation, io_panel_poll, screen);
    EXPECT_EQ(panel.AnalogScroll(0), 0);
    EXPECT_EQ(panel.AnalogScroll(1), 0);
    EXPECT_EQ(simulation.analog_inputs, (std::array<int16_t, 8>{}));
    panel.ShowChanges(view);
    ExpectMirrored("poll: ");
}

TEST_F(IoPanelTest, ModelZeroHidesTheBarsWhileItsBoxesStillDriveThem) {
    for (const auto& [model, shown] : {std::pair{0, false}, {1, true}, {3, true}}) {
        // Set before Load, which takes the model from the program.
        program.model = static_cast<int16_t>(model);
        Load();
        EXPECT_EQ(view.analog_visible, shown) << model;
        EXPECT_EQ(panel.AnalogControlsVisible(), shown) << model;
        panel.SetInputCheck(7, true);
        EXPECT_EQ(panel.AnalogScroll(1), 1023) << model;
        EXPECT_EQ(Analog(1), 1023) << model;
        panel.SetInputCheck(7, false);
        EXPECT_EQ(Analog(1), 0) << model;
    }
}

TEST_F(IoPanelTest, RowsShowTheSelectedModulesAndFollowTheDeviceFlag) {
    struct Case {
        std::array<int16_t, 3> modules;
        bool with_device;
        std::array<bool, 4> visible;
    };
    // Row 0 is shown in every case, and row u above it follows modules[u - 1]: {0, 1, 0} shows
    // rows 0 and 2.
    const Case cases[] = {
        {{0, 0, 0}, false, {true, false, false, false}},
        {{0, 1, 0}, false, {true, false, true, false}},
        {{1, 1, 1}, true, {true, true, true, true}},
        {{2, 0, 1}, true, {true, false, false, true}},  // only 1 selects a module
    };
    for (const Case& c : cases) {
        program.ext_modules = c.modules;
        Load(c.with_device);
        for (int u = 0; u < kPanelUnits; ++u) {
            EXPECT_EQ(panel.RowVisible(u), c.visible[static_cast<size_t>(u)]) << u;
            // The device flag switches every row off, the hidden ones as well.
            EXPECT_EQ(panel.RowEnabled(u), !c.with_device) << u;
        }
        ExpectMirrored("rows: ");
    }

    // The flag set once the window is shown: the rows follow at the next rules.
    program.ext_modules = {0, 1, 0};
    Load(false);
    panel.ApplyRowRules(program, true);
    panel.ShowChanges(view);
    // Only the enabled calls appear, because no row's visibility changed. Rows 1 and 3 are
    // reported although they are hidden.
    EXPECT_EQ(view.Take(), (Calls{"enabled 0 0", "enabled 1 0", "enabled 2 0", "enabled 3 0"}));
}

TEST_F(IoPanelTest, LoadTakesTheBarsFromTheAnalogInputsAndClearsTheRest) {
    // What a previous load left.
    Load();
    panel.SetInputCheck(0, true);
    // Box 15 is 1 * 8 + 7, so this also sends bar 3 to 1023. The load below must bring that bar to
    // 7 and untick the box.
    panel.SetInputCheck(15, true);
    panel.SetLampColor(3, 0xFF0000);

    // Written behind the panel's back, so the bars follow only at the Load below. -1 and 2000 lie
    // outside 0 to 1023, and 1 and 1022 just inside the ends, where no box is ticked.
    simulation.analog_inputs = {0, 512, 1023, 7, -1, 2000, 1, 1022};
    panel.Load(program, false);
    const int bars[] = {0, 512, 1023, 7, 0, 0, 1, 1022};
    for (int i = 0; i < kAnalogBarCount; ++i) {
        EXPECT_EQ(panel.AnalogScroll(i), bars[i]) << i;
        EXPECT_EQ(panel.ValueLabel(i), AnalogValueText(i, bars[i])) << i;
    }
    EXPECT_EQ(panel.ValueLabel(1), "V2 = 0512");
    // A bar loaded at Max checks its box; the values the bars refused stay.
    for (int i = 0; i < kPanelInputCount; ++i) EXPECT_EQ(panel.InputCheck(i), i == 14) << i;
    EXPECT_EQ(simulation.analog_inputs,
              (std::array<int16_t, 8>{0, 512, 1023, 7, -1, 2000, 1, 1022}));
    // The grey of a lamp that is off; lamp 3 was red before the load.
    for (int i = 0; i < kOutputLampCount; ++i) EXPECT_EQ(panel.LampColor(i), 0xC0C0C0u) << i;
    panel.ShowAll(view);
    ExpectMirrored("load: ");
    view.Take();
    // ShowAll has also settled what was pending, so the next ShowChanges has nothing to report.
    panel.ShowChanges(view);
    EXPECT_TRUE(view.Take().empty());
}

TEST_F(IoPanelTest, UnloadPutsEveryBarAtMinAndUnchecksTheirBoxes) {
    Load();
    panel.SetInputCheck(0, true);
    panel.SetInputCheck(6, true);
    panel.SetInputCheck(15, true);
    panel.SetAnalogScroll(4, 1023);  // checks box 22
    // A bar between the ends with its box, 14, unticked: the unload has to move the bar but has no
    // box to clear.
    panel.SetAnalogScroll(2, 700);
    panel.ShowChanges(view);
    view.Take();

    panel.Unload();
    for (int i = 0; i < kAnalogBarCount; ++i) EXPECT_EQ(panel.AnalogScroll(i), 0) << i;
    EXPECT_EQ(simulation.analog_inputs, (std::array<int16_t, 8>{}));
    // Box 0 has no bar, so the unload leaves it ticked.
    for (int i = 0; i < kPanelInputCount; ++i) EXPECT_EQ(panel.InputCheck(i), i == 0) << i;
    panel.ShowChanges(view);
    // All box changes come before the bars, each group by rising index, and each bar is followed
    // by its label. Box 14 and bars 1, 5, 6 and 7 were clear already and are not reported.
    EXPECT_EQ(view.Take(), (Calls{"box 6 0", "box 15 0", "box 22 0", "bar 0 0", "label 0 V1 = 0000",
                                  "bar 2 0", "label 2 V3 = 0000", "bar 3 0", "label 3 V4 = 0000",
                                  "bar 4 0", "label 4 V5 = 0000"}));
}

// Time never advances, so nothing in the scan can depend on how fast the test runs.
class StillTimerClock : public TimerClock {
public:
    double SecondsSinceStart() override { return 0; }
};
// A fixed reading, for the same reason: each scan sees the same clock.
class NoonClock : public LocalClock {
public:
    LocalClockReading Now() override { return {12, 0, 1}; }
};

TEST_F(IoPanelTest, TheScanReadsTheBoxesAndPaintsTheLamps) {
    // I1 -- Q1.
    program.ladder_cells.fill(CellEmpty);
    // Operand numbers are stored with OperandNumberBase added, so this byte stands for 1 in both
    // I1 and Q1.
    const uint8_t wire = Wires(ConnLeft | ConnRight), n1 = OperandNumberBase + 1;
    // Four groups of three bytes: the contact I1 with its wire, two plain links each with a wire,
    // then the coil Q1. Every group before the coil ends in a wire joined left and right, which
    // carries the contact through to it.
    const uint8_t rung[kRungBytes] = {'I',       n1,        wire, CellHLink,     CellHLink, wire,
                                      CellHLink, CellHLink, wire, CoilContactor, 'Q',       n1};
    std::copy(std::begin(rung), std::end(rung), program.ladder_cells.begin());
    Load();
    CompiledNetwork network;
    ResetSimulationState(program, network, simulation, panel);
    // The network must compile before the first scan, so these checks are fatal.
    ASSERT_TRUE(UpdateBlockUsedFlags(program).empty());
    ASSERT_TRUE(CompileNetwork(program, network).ok());
    StillTimerClock timer_clock;
    NoonClock local_clock;
    RecordingMessageService messages;
    // The panel takes both ends of the scan: its boxes are the inputs and its lamps receive the
    // outputs. The text display callback is left empty.
    ScanSeams seams{.inputs = panel,
                    .timer_clock = timer_clock,
                    .local_clock = local_clock,
                    .lamps = panel,
                    .update_text_display = {},
                    .messages = messages};
    const auto scan = [&] {
        return RunPcScanCycle(ScanFromPanel, program, network, simulation, seams);
    };

    ASSERT_EQ(scan(), ScanGoOn);
    panel.ShowChanges(view);
    EXPECT_TRUE(view.Take().empty());  // every lamp was off already

    panel.SetInputCheck(0, true);
    ASSERT_EQ(scan(), ScanGoOn);
    ASSERT_EQ(scan(), ScanGoOn);
    EXPECT_EQ(panel.LampColor(0), 0xFF0000u);
    panel.ShowChanges(view);
    // Two scans give one lamp entry, because the panel keeps changes until ShowChanges and reports
    // where things ended up.
    EXPECT_EQ(view.Take(), (Calls{"box 0 1", "lamp 0 ff0000"}));

    panel.SetInputCheck(0, false);
    ASSERT_EQ(scan(), ScanGoOn);
    panel.ShowChanges(view);
    EXPECT_EQ(view.Take(), (Calls{"box 0 0", "lamp 0 c0c0c0"}));
    EXPECT_TRUE(messages.messages.empty());

    // Every box reaches the scan, a hidden row's too.
    panel.SetInputCheck(9, true);
    panel.SetInputCheck(31, true);
    std::array<bool, kPanelInputCount> ticked{};
    // Reads the boxes straight from the panel, without a scan. Box 0 was unticked above, so 9 and
    // 31 are the only ones expected.
    ASSERT_TRUE(panel.ReadInputs(ticked).ok());
    for (int i = 0; i < kPanelInputCount; ++i)
        EXPECT_EQ(ticked[static_cast<size_t>(i)], i == 9 || i == 31) << i;
}

TEST_F(IoPanelTest, AnIndexOutsideItsControlsIsIgnored) {
    Load();
    panel.SetInputCheck(-1, true);
    // The counts are one past the last index, so these calls test the first invalid value at the
    // upper end.
    panel.SetInputCheck(kPanelInputCount, true);
    panel.SetAnalogScroll(-1, 5);
    panel.SetAnalogScroll(kAnalogBarCount, 5);
    panel.SetLampColor(kOutputLampCount, 0xFF0000);
    panel.ShowChanges(view);
    EXPECT_TRUE(view.Take().empty());
    EXPECT_FALSE(panel.InputCheck(kPanelInputCount));
    EXPECT_EQ(panel.AnalogScroll(kAnalogBarCount), 0);
    EXPECT_EQ(panel.ValueLabel(-1), "");
    // An unknown lamp gives 0, which differs from the 0xC0C0C0 of a lamp that is off.
    EXPECT_EQ(panel.LampColor(-1), 0u);
    EXPECT_FALSE(panel.RowVisible(kPanelUnits));
}

TEST(IoPanelPlacement, FirstActivationPutsTheBottomTheStatusBarOffsetAboveTheMainBottom) {
    struct Case {
        int main_height, panel_height, status_bar_offset, top;
    };
    // The top is the main height less the panel height and the offset: 9000 - 1860 - 400 = 6740.
    // It is not held at 0, so 2000 - 1860 - 400 gives -260.
    const Case cases[] = {
        {9000, 1860, 400, 6740},  // a status bar of 20 pixels
        {11520, 1860, 0, 9660},
        {2000, 1860, 400, -260},  // a main window lower than the panel: above its top, as ever
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstActivationPlace(c.main_height, c.panel_height, c.status_bar_offset),
                  (IoPanelPlace{.left = 0, .top = c.top}))
            << c.main_height;
    }
}

}  // namespace
}  // namespace plinkqv
