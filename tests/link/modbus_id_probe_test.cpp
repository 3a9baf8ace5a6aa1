/*
 * Checks the search for a device's Modbus address against an in-memory port with a simulated
 * device and clock. The probe pings the configured address, then 254, then 1, and opens the error
 * dialog when none of them answers. The dialog handler runs inside that probe call, so a test can
 * press a button there or start the scan from address 2 upward. The tests then compare the
 * recorded pings, the saved settings, the probe flags and the outcome taken from them.
 */
#include "link/modbus_id_probe.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_graph_doubles.h"

namespace plinkqv {
namespace {

using namespace std::chrono_literals;

// Member order matters: graph is built from link and doubles, and master and probe refer into
// graph, so each must be declared after what it uses.
struct ProbeRig {
    test::MemoryLinkParts link;
    test::LinkGraphDoubles doubles;
    test::RecordingScanView scan_view;
    LinkGraph graph = doubles.Graph(link.Services());
    ModbusMaster& master = *graph.master;
    ModbusIdProbe& probe = *graph.probe;
    test::RecordingScreenPointer& pointer = doubles.pointer;

    // The addresses of the pings on the wire, in order.
    std::vector<int> Pinged() const {
        std::vector<int> ids;
        // A ping has six body bytes plus a two-byte CRC. The size check comes first and drops the
        // five-byte port test frame before frame[3] is read.
        for (const auto& frame : link.port.writes)
            if (frame.size() == 8 && frame[1] == FcReadArea && frame[3] == AreaTime)
                ids.push_back(frame[0]);
        return ids;
    }
    // The dialog's Scan Modbus ID button: the scan, then the dialog closes (unless it has).
    void ScanInDialog() {
        link.windows.on_error_dialog = [this] {
            probe.BeginModbusIdScan();
            probe.ScanModbusIds(scan_view);
            CloseDialog();
        };
    }
    void CloseDialog() {
        // A second call must do nothing: when a scan is cancelled, the clock callback closes the
        // dialog first, and the handler calls this again once ScanModbusIds returns.
        if (dialog_closed) return;
        dialog_closed = true;
        CommErrorClosed(probe.State());
    }
    bool dialog_closed = false;
};

std::vector<int> Repeat(int id, int times) {
    // Parentheses pick the count-and-value constructor: Repeat(1, 3) gives 1, 1, 1.
    return std::vector<int>(static_cast<size_t>(times), id);
}

std::vector<int> Join(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ModbusIdProbe, AnAnsweringAddressIsFoundAndAnotherOneSaved) {
    struct Case {
        std::string name;
        uint8_t configured;
        std::function<void(test::FakeZelmo&)> device;
        std::vector<int> pinged;
        uint8_t saved;
        int config_writes;
    };
    // With 5 configured and the device at 1, the order on the wire is 5, 5, 5, 254, 254, 254, 1,
    // 1, 1. The bad CRC does not hide the device, and its address is saved with one write. When
    // the configured address answers, nothing is written.
    const Case cases[] = {
        {"configured ID", 1, [](test::FakeZelmo& d) { d.modbus_id = 1; }, {1}, 1, 0},
        {"only 254", 1, [](test::FakeZelmo& d) { d.modbus_id = 254; },
         Join({Repeat(1, 3), Repeat(254, 3)}), 254, 1},
        {"ID 1 with a bad CRC", 5,
         [](test::FakeZelmo& d) {
             d.modbus_id = 1;
             d.bad_crc = true;
         },
         Join({Repeat(5, 3), Repeat(254, 3), Repeat(1, 3)}), 1, 1},
    };
    for (const Case& c : cases) {
        ProbeRig rig;
        rig.link.settings.modbus_id = c.configured;
        c.device(rig.link.device);
        EXPECT_TRUE(rig.probe.ProbeDeviceModbusId()) << c.name;
        EXPECT_EQ(rig.Pinged(), c.pinged) << c.name;
        EXPECT_EQ(rig.link.settings.modbus_id, c.saved) << c.name;
        EXPECT_EQ(rig.link.settings.config_writes, c.config_writes) << c.name;
        EXPECT_EQ(rig.link.windows.error_dialogs, 0) << c.name;
        EXPECT_TRUE(rig.link.messages.messages.empty()) << c.name;
        EXPECT_FALSE(rig.link.port.IsOpen()) << c.name;
        EXPECT_FALSE(rig.link.state.probe.modbus_id_probe) << c.name;
        EXPECT_EQ(rig.pointer.changes.back(), "normal") << c.name;
        EXPECT_EQ(TakeProbeOutcome(rig.link.state.probe), ProbeOutcome::GoOn) << c.name;
    }
}

TEST(ModbusIdProbe, AllAddressesFailingShowTheDialogAndItsChoiceReachesTheCommand) {
    struct Case {
        std::string name;
        void (*button)(ModbusIdProbeState&);
        ProbeOutcome outcome;
    };
    const Case cases[] = {
        {"Try Again", CommErrorTryAgain, ProbeOutcome::RunAgain},
        {"Cancel", CommErrorCancel, ProbeOutcome::Stop},
    };
    for (const Case& c : cases) {
        ProbeRig rig;
        rig.link.device.silent = true;
        size_t pings_at_dialog = 0;
        // Counting here and again after the call shows that the nine pings, three for each of
        // three addresses, precede the dialog and that Try Again sends nothing itself; it only
        // hands RunAgain to the caller.
        rig.link.windows.on_error_dialog = [&] {
            pings_at_dialog = rig.Pinged().size();
            c.button(rig.probe.State());
            CommErrorClosed(rig.probe.State());
        };
        EXPECT_FALSE(rig.probe.ProbeDeviceModbusId()) << c.name;
        EXPECT_EQ(rig.link.windows.error_dialogs, 1) << c.name;
        EXPECT_EQ(pings_at_dialog, 9u) << c.name;
        EXPECT_EQ(rig.Pinged().size(), 9u) << c.name;
        EXPECT_TRUE(rig.link.messages.messages.empty()) << c.name;
        EXPECT_EQ(rig.link.settings.config_writes, 0) << c.name;
        EXPECT_EQ(rig.link.state.probe.probe_attempt, 0) << c.name;
        EXPECT_EQ(TakeProbeOutcome(rig.link.state.probe), c.outcome) << c.name;
        // Read after TakeProbeOutcome: none of these flags may survive into the next command.
        const ModbusIdProbeState& flags = rig.link.state.probe;
        EXPECT_FALSE(flags.comm_retry || flags.comm_cancel || flags.device_found ||
                     flags.modbus_id_probe || flags.modbus_id_scan)
            << c.name;
    }
}

TEST(ModbusIdProbe, TheScanFindsTheDeviceAndSavesItsAddressOnce) {
    ProbeRig rig;
    rig.link.device.modbus_id = 17;
    rig.ScanInDialog();
    // True although the probe's own nine pings fail, because the scan inside the dialog finds the
    // device before this call returns.
    EXPECT_TRUE(rig.probe.ProbeDeviceModbusId());
    std::vector<int> scanned;
    for (int id = 2; id <= 17; ++id) scanned.push_back(id);
    EXPECT_EQ(rig.Pinged(), Join({Repeat(1, 3), Repeat(254, 3), Repeat(1, 3), scanned}));
    ASSERT_EQ(rig.link.messages.messages.size(), 1u);
    EXPECT_EQ(rig.link.messages.messages[0].text, "ModBus ID modified\r\nDevice ModBus ID =17");
    EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(rig.link.settings.modbus_id, 17);
    EXPECT_EQ(rig.link.settings.config_writes, 1);
    EXPECT_EQ(rig.probe.ScanBar().value, 255);
    EXPECT_EQ(rig.scan_view.values.back(), 255);
    EXPECT_EQ(rig.scan_view.trial_ids.back(), 17);
    EXPECT_EQ(rig.scan_view.animation_stops, 1);
    EXPECT_EQ(TakeProbeOutcome(rig.link.state.probe), ProbeOutcome::GoOn);
}

TEST(ModbusIdProbe, AScanWithoutAnswerStopsAt248Silently) {
    ProbeRig rig;
    rig.link.device.silent = true;
    rig.ScanInDialog();
    EXPECT_FALSE(rig.probe.ProbeDeviceModbusId());
    const std::vector<int> pinged = rig.Pinged();
    // The probe's nine pings come first, then one for each address from 2 to 247, which is 246.
    // Address 248 is shown as a trial ID but not pinged.
    ASSERT_EQ(pinged.size(), 9u + 246u);
    EXPECT_EQ(pinged[9], 2);
    EXPECT_EQ(pinged.back(), 247);
    EXPECT_EQ(rig.scan_view.trial_ids.back(), 248);
    // One step per address 2 to 248 on a bar of 255: it only climbs.
    const std::vector<int>& values = rig.scan_view.values;
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), 247);
    EXPECT_TRUE(rig.link.messages.messages.empty());
    EXPECT_EQ(rig.link.settings.config_writes, 0);
    EXPECT_EQ(rig.scan_view.animation_stops, 0);
    // An exhausted scan returns false yet leaves GoOn, unlike Cancel, which leaves Stop.
    EXPECT_EQ(TakeProbeOutcome(rig.link.state.probe), ProbeOutcome::GoOn);
}

TEST(ModbusIdProbe, CancellingTheScanFinishesTheRequestInFlightAsAnOrdinaryOne) {
    ProbeRig rig;
    rig.link.device.silent = true;
    rig.ScanInDialog();
    // The scan frame's Cancel, pressed 1 s into the wait for address 3: after the port's
    // opening and probe (900 ms), nine attempts and address 2 (4300 ms each) and the reopen.
    size_t pings_at_cancel = 0;
    // This comes to 45200 ms. A probe or scan attempt takes 300 ms of settling plus the 4000 ms
    // time-out, without the 50 ms retry pause. The callback must be registered before the probe
    // starts, since the simulated clock moves on during that call.
    rig.link.clock.At(LinkClock::TimePoint{} + 900ms + 10 * 4300ms + 300ms + 1000ms, [&] {
        pings_at_cancel = rig.Pinged().size();
        CommErrorCancel(rig.probe.State());
        rig.CloseDialog();
    });
    EXPECT_FALSE(rig.probe.ProbeDeviceModbusId());
    EXPECT_EQ(pings_at_cancel, 11u);
    // Address 3 makes its remaining two attempts and ends with the link's failure text.
    EXPECT_EQ(rig.Pinged(), Join({Repeat(1, 3), Repeat(254, 3), Repeat(1, 3), {2}, Repeat(3, 3)}));
    ASSERT_EQ(rig.link.messages.messages.size(), 1u);
    EXPECT_EQ(rig.link.messages.messages[0].text, kLinkFailureText);
    EXPECT_EQ(TakeProbeOutcome(rig.link.state.probe), ProbeOutcome::Stop);
}

TEST(ModbusIdProbe, StepScanProgressStartsAFullBarAgainAtOne) {
    ProbeRig rig;
    rig.probe.BeginModbusIdScan();
    for (int i = 0; i < 254; ++i) rig.probe.StepScanProgress();
    EXPECT_EQ(rig.probe.ScanBar().value, 254);
    rig.probe.StepScanProgress();
    EXPECT_EQ(rig.probe.ScanBar().value, 1);
    // Without a found device the bar wraps from 254 to 1 and does not reach 255. With device_found
    // set, 254 steps from 1 do reach it.
    rig.link.state.probe.device_found = true;
    for (int i = 0; i < 254; ++i) rig.probe.StepScanProgress();
    EXPECT_EQ(rig.probe.ScanBar().value, 255);
}

TEST(ModbusIdProbe, PingModbusIdSucceedsOnlyForTheTimeArea) {
    ProbeRig rig;
    // PingModbusId is called directly here, so the test opens the port itself; the other probe
    // tests leave that to ProbeDeviceModbusId.
    ASSERT_TRUE(rig.master.OpenCommPort());
    EXPECT_EQ(rig.probe.PingModbusId(AreaTime, 1), "Success");
    EXPECT_EQ(rig.link.port.writes.back(),
              (std::vector<uint8_t>{0x01, 0x64, 0x00, 0x06, 0x00, 0x00, 0x90, 0x03}));
    EXPECT_EQ(rig.probe.PingModbusId(AreaDate, 1), "");
}

}  // namespace
}  // namespace plinkqv
