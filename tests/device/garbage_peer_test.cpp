// The device operations against a peer that answers every frame with noise (a foreign device, or
// a line at the wrong baud rate), over a real serial line: each shows the communication error
// dialog of the address probe and then the message of the step that failed, and ends idle with
// nothing changed.
#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/device_clock.h"
#include "device/device_utilities.h"
#include "tests/support/device_service_rig.h"
#include "tests/support/document_fixtures.h"
#include "tests/support/pty_link.h"
#include "tests/support/serial_transfer_rig.h"

namespace plinkqv {
namespace {

using namespace std::chrono_literals;

const std::string kLeaveRunMode =
    "The requested operation will move the device out from the run mode.\r\nDo you want to "
    "continue?";

// The transfer's link and parts on COM 7, with the clock window's and the utilities' logic over
// them.
struct SerialDevice : test::SerialTransferRig {
    SerialDevice() : SerialTransferRig(test::QuickLinkTiming(), TransferTiming{50ms, 50ms}) {}
    StandardRequests& requests = rig.requests;
    test::SetPcClock pc_clock;
    KeptDstSettings kept_dst;
    test::RecordingClockWindow clock_window;
    DeviceClock device_clock{DeviceClockServices{.master = rig.master,
                                                 .probe = rig.probe,
                                                 .port_check = rig.port_check,
                                                 .requests = requests,
                                                 .areas = rig.areas,
                                                 .guards = rig.guards,
                                                 .session = session,
                                                 .state = state,
                                                 .link_clock = SerialLinkParts::clock,
                                                 .messages = messages,
                                                 .texts = rig.texts,
                                                 .pc_clock = pc_clock,
                                                 .locale = {},
                                                 .kept_dst = kept_dst},
                             clock_window};
    test::RecordingUtilitiesWindow utilities_window;
    DeviceUtilities utilities{DeviceUtilitiesServices{.probe = rig.probe,
                                                      .port_check = rig.port_check,
                                                      .areas = rig.areas,
                                                      .guards = rig.guards,
                                                      .link_clock = SerialLinkParts::clock,
                                                      .messages = messages,
                                                      .texts = rig.texts},
                              utilities_window};
};

// What the user was told: `first` (if any), then the link's failure text at least once (the port
// probe can meet a frame of noise too, and says so each time), and nothing else.
bool ToldTheLinkFailed(const std::vector<std::string>& shown, const std::string& first = "") {
    size_t at = 0;
    if (!first.empty()) {
        if (shown.empty() || shown[0] != first) return false;
        at = 1;
    }
    if (shown.size() <= at) return false;
    return std::all_of(shown.begin() + static_cast<std::ptrdiff_t>(at), shown.end(),
                       [](const std::string& text) { return text == kLinkFailureText; });
}

class GarbagePeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "device_serial_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(link_.Ready()) << "socat gave no pseudo-terminals";
        ASSERT_TRUE(link_.StartDevice({"--garbage", "7"}));
    }

    static inline std::unique_ptr<QCoreApplication> app_;
    test::ScratchFolder folder_;
    test::PtyLink link_{folder_.path()};
};

TEST_F(GarbagePeerTest, BothTransfersSayTheLinkFailedAndChangeNothing) {
    for (bool to_device : {true, false}) {
        SerialDevice d;
        const LadderProgram before = d.rig.program;
        if (to_device)
            d.rig.transfer.PcToDevice();
        else
            d.rig.transfer.DeviceToPc();
        EXPECT_EQ(d.windows.error_dialogs, 1) << to_device;
        EXPECT_TRUE(ToldTheLinkFailed(d.rig.Texts(), kLeaveRunMode)) << to_device;
        EXPECT_TRUE(test::SameDocument(d.rig.program, before)) << to_device;
        EXPECT_FALSE(d.session.program_modified) << to_device;
        // Idle: the buttons on, the bar hidden, the port closed.
        ASSERT_FALSE(d.rig.transfer_view.buttons.empty());
        EXPECT_TRUE(d.rig.transfer_view.buttons.back()) << to_device;
        EXPECT_FALSE(d.rig.transfer_view.bar_shown) << to_device;
        EXPECT_FALSE(d.port.IsOpen()) << to_device;
    }
}

TEST_F(GarbagePeerTest, ReadDeviceClockSaysTheLinkFailed) {
    SerialDevice d;
    d.device_clock.Load();
    const ClockValue shown = d.device_clock.Clock();
    d.clock_window.clock_shows = 0;
    d.device_clock.ReadClock();
    EXPECT_EQ(d.windows.error_dialogs, 1);
    EXPECT_TRUE(ToldTheLinkFailed(d.rig.Texts()));
    EXPECT_EQ(d.device_clock.Clock(), shown);
    EXPECT_EQ(d.clock_window.clock_shows, 0);
    EXPECT_FALSE(d.device_clock.Busy());
    EXPECT_TRUE(d.clock_window.controls_enabled);
    EXPECT_FALSE(d.port.IsOpen());
}

TEST_F(GarbagePeerTest, StartingTheDeviceSaysTheLinkFailed) {
    SerialDevice d;
    d.utilities.StartDevice();
    EXPECT_EQ(d.windows.error_dialogs, 1);
    EXPECT_TRUE(ToldTheLinkFailed(d.rig.Texts()));
    EXPECT_FALSE(d.port.IsOpen());
}

}  // namespace
}  // namespace plinkqv
