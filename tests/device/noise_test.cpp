// The device operations against a device in memory that answers every frame with noise: each
// shows the communication error dialog of the address probe, then the link's failure text for
// the step that failed, once, and ends idle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/device_service_rig.h"
#include "tests/support/transfer_rig.h"

namespace plinkqv {
namespace {

const std::string kLeaveRunMode =
    "The requested operation will move the device out from the run mode.\r\nDo you want to "
    "continue?";

TEST(NoisyDevice, EveryOperationSaysTheLinkFailed) {
    for (bool to_device : {true, false}) {
        test::MemoryTransferRig r;
        r.link.device.garbage = 7;
        const LadderProgram before = r.rig.program;
        if (to_device)
            r.rig.transfer.PcToDevice();
        else
            r.rig.transfer.DeviceToPc();
        EXPECT_EQ(r.link.windows.error_dialogs, 1) << to_device;
        EXPECT_EQ(r.rig.Texts(), (std::vector<std::string>{kLeaveRunMode, kLinkFailureText}))
            << to_device;
        EXPECT_EQ(r.rig.program.ladder_cells, before.ladder_cells) << to_device;
        EXPECT_TRUE(r.rig.transfer_view.buttons.back()) << to_device;
    }
    {
        test::DeviceServiceRig rig;
        rig.link.device.garbage = 7;
        test::RecordingClockWindow window;
        DeviceClock clock{rig.ClockServices(), window};
        clock.Load();
        clock.ReadClock();
        EXPECT_EQ(rig.link.windows.error_dialogs, 1);
        EXPECT_EQ(rig.Shown(), std::vector<std::string>{kLinkFailureText});
        EXPECT_FALSE(clock.Busy());
    }
    {
        test::DeviceServiceRig rig;
        rig.link.device.garbage = 7;
        test::RecordingUtilitiesWindow window;
        DeviceUtilities utilities{rig.UtilityServices(), window};
        utilities.StartDevice();
        EXPECT_EQ(rig.link.windows.error_dialogs, 1);
        EXPECT_EQ(rig.Shown(), std::vector<std::string>{kLinkFailureText});
    }
}

}  // namespace
}  // namespace plinkqv
