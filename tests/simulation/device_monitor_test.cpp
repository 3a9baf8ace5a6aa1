// What one pass of monitoring does with the device's readings: the signal image, the I/O window's
// boxes and bars, the device screen's keys, and the coils the scan's outputs give.
#include "simulation/device_monitor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/monitor_doubles.h"

namespace plinkqv {
namespace {

// Feeds made-up device readings through the monitoring functions and checks both places they
// reach: the simulation state that the scan reads, and the doubles that record what the windows
// were told. Inputs and analog values go from the device to the state and the windows; coils go
// the other way, from the signal image to the bytes for the device. A fresh rig for each case
// keeps the call counts and recorded keys apart.
struct MonitorRig {
    SimulationState simulation;
    test::RecordingIoPanelPoll io_panel_poll;
    test::RecordingDeviceScreen device_screen;
};

// The signal image's NO and NC entries of unit `unit`'s input `input` (from 0).
std::pair<int16_t, int16_t> Entries(const SimulationState& s, size_t unit, int input) {
    // The order matters: unit 0 is the base unit and 1 to 3 are the extensions, matching the bytes
    // of the device's input reading.
    const OperandKind kinds[] = {OperandKind::InputsBase, OperandKind::InputsExtA,
                                 OperandKind::InputsExtB, OperandKind::InputsExtC};
    const SignalBase& base = SignalBaseOf(kinds[unit]);
    return {s.signal_image[static_cast<size_t>(base.no_base + input)],
            s.signal_image[static_cast<size_t>(base.nc_base + input)]};
}

TEST(DeviceMonitor, InputBitsGoToTheImageAndTheBoxesAndKeysToTheShownScreen) {
    struct Case {
        std::string name;
        DeviceInputs inputs;
        bool screen_shown;
        std::vector<int> on;  // the boxes ticked, 0-31
        std::vector<std::string> keys;
    };
    const std::vector<std::string> none_pressed{"up 0", "up 1", "up 2", "up 3",
                                                "up 4", "up 5", "up 6", "up 7"};
    // Bit b of input byte u is box 8 * u + b, so 0x80 in byte 1 is box 15 and 0x01 in byte 3 is
    // box 24. In the key byte, 0x05 has bits 0 and 2 set, so those keys go down and the other six
    // are reported up.
    const Case cases[] = {
        {"I1 and I8", {{0x81, 0, 0, 0}, 0}, true, {0, 7}, none_pressed},
        {"Z1 and Z3 pressed",
         {{0, 0, 0, 0}, 0x05},
         true,
         {},
         {"down 0", "up 1", "down 2", "up 3", "up 4", "up 5", "up 6", "up 7"}},
        {"keys of a hidden screen", {{0, 0, 0, 0}, 0x05}, false, {}, {}},
        {"J8 and L1", {{0, 0x80, 0, 0x01}, 0}, false, {15, 24}, {}},
    };
    for (const Case& c : cases) {
        MonitorRig rig;
        // 7 is neither on nor off, so an entry that was not written can be told from one set to 0
        // or 1.
        rig.simulation.signal_image.fill(7);
        rig.device_screen.visible = c.screen_shown;
        ApplyDeviceInputs(c.inputs, rig.simulation, rig.io_panel_poll, rig.device_screen);
        for (int box = 0; box < 32; ++box) {
            const bool on = std::find(c.on.begin(), c.on.end(), box) != c.on.end();
            EXPECT_EQ(rig.io_panel_poll.checks[static_cast<size_t>(box)], on)
                << c.name << " " << box;
            // The two entries must be opposites: an open contact and a closed one on the same
            // input cannot conduct together.
            const auto [no, nc] = Entries(rig.simulation, static_cast<size_t>(box / 8), box % 8);
            EXPECT_EQ(no, on ? 1 : 0) << c.name << " " << box;
            EXPECT_EQ(nc, on ? 0 : 1) << c.name << " " << box;
        }
        // One call per box, whether its state changed or not.
        EXPECT_EQ(rig.io_panel_poll.check_calls, 32) << c.name;
        // Keys reach the image through the screen, and the double only records them, so the entry
        // keeps its filler.
        EXPECT_EQ(rig.simulation.signal_image[64], 7) << c.name;  // the keys' own entries
        EXPECT_EQ(rig.device_screen.keys, c.keys) << c.name;
    }
}

TEST(DeviceMonitor, AnAnalogValueIsLimitedByItsBarAndKeptForTheScan) {
    struct Case {
        int16_t value;
        int bar_max;
        int shown;
    };
    // A reading of 1023 on a bar that ends at 1000 becomes 1000 both on the bar and in the state,
    // so the scan works with the value the user sees.
    const Case cases[] = {{1023, 1000, 1000}, {0, 1000, 0}, {500, 1000, 500}, {1023, 1023, 1023}};
    for (const Case& c : cases) {
        MonitorRig rig;
        rig.io_panel_poll.scroll_max[2] = c.bar_max;
        AnalogValues values{};
        values[2] = c.value;
        ApplyAnalogValues(values, rig.simulation, rig.io_panel_poll);
        EXPECT_EQ(rig.io_panel_poll.scrolls[2], c.shown) << c.value;
        EXPECT_EQ(rig.simulation.analog_inputs[2], c.shown) << c.value;
        // All eight values are written, including the seven left at zero here.
        EXPECT_EQ(rig.io_panel_poll.scroll_calls, 8) << c.value;
    }
}

TEST(DeviceMonitor, OutputsOfUnselectedExtensionsGoAsZero) {
    struct Case {
        std::array<int16_t, 3> extensions;
        DeviceOutputCoils coils;
    };
    // Entry 176 is the base unit's and gives 0x01. Entries 184 to 187 add 0xF0 when the first
    // extension is selected, and 193 and 203 together give 0x82 when the other two are.
    const Case cases[] = {
        {{0, 0, 0}, {0x01, 0x00}},
        {{1, 0, 0}, {0xF1, 0x00}},
        {{0, 1, 1}, {0x01, 0x82}},
        {{1, 1, 1}, {0xF1, 0x82}},
    };
    for (const Case& c : cases) {
        SimulationState simulation;
        LadderProgram program;
        program.ext_modules = c.extensions;
        auto& image = simulation.signal_image;
        for (int index : {176, 184, 185, 186, 187, 193, 203}) image[static_cast<size_t>(index)] = 1;
        // If any nonzero value counted as on, the first byte would gain 0x02 in each case.
        image[177] = 2;  // only 1 means on
        EXPECT_EQ(DeviceOutputsOf(simulation, program), c.coils);
    }
}

}  // namespace
}  // namespace plinkqv
