// The port check before a device operation: the USB cable found in sysfs, a serial port opened
// once, or the port settings dialog when no port is chosen.
#include <gtest/gtest.h>

#include "link/port_readiness.h"
#include "platform/recording_message_service.h"
#include "tests/support/link_doubles.h"
#include "tests/support/port_doubles.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

// The USB mark with no COM number beside it: the cable is chosen, but the port it sits on has not
// been looked up yet.
constexpr int16_t kUsbCable = static_cast<int16_t>(kCommPortUsbBit);
// The mark together with the COM number that was found. The tests below show ttyUSB0 as COM 33, so
// ttyUSB3 must come out as UsbOn(36).
constexpr int16_t UsbOn(int com) { return static_cast<int16_t>(kCommPortUsbBit | com); }

// Members are built in declaration order: folder_ comes before sysfs_, which asks it for a path,
// and check_ comes last because it is handed the others. Tests change settings_ after check_
// exists and expect the next check to see the change.
class PortCheckTest : public ::testing::Test {
protected:
    test::ScratchFolder folder_;
    test::FakeSysfs sysfs_{folder_.File("sys")};
    test::FakeLinkSettings settings_;
    test::PathTransport port_;
    SerialLineSettings line_{2400, SerialParity::None, 8, SerialStopBits::Two};
    RecordingMessageService messages_;
    TextService texts_;
    test::ScriptedPortSettings dialog_;
    PortReadiness check_{{settings_, port_, line_, messages_, texts_, dialog_, sysfs_.root()}};
};

TEST_F(PortCheckTest, NoCableOrSeveralStopBeforeAnyPortIsTouched) {
    struct Case {
        // Vendor id, then product id. The position in the list also decides the device's name and
        // its tty number.
        std::vector<std::pair<std::string, std::string>> devices;  // ids of 1-1, 1-2, ...
        const char* text;
        MsgIcon icon;
    };
    const Case cases[] = {
        // A hub and a bridge of another product are no cables.
        {{{"1d6b", "0002"}, {"10c4", "ea70"}},
         "The USB cable is not connected. Please connect it and try again.",
         MsgIcon::Information},
        {{{"10c4", "ea60"}, {"1d6b", "0002"}, {"10c4", "ea60"}},
         "Multiple USB-Serial cables detected.\r\nPlease either remove all cables and plug-in only "
         "one cable for device, or select serial port instead of USB port for communication.",
         MsgIcon::Warning},
    };
    for (const Case& c : cases) {
        // A new folder and sysfs tree for each row, so the devices of one row are not counted in
        // the next.
        test::ScratchFolder folder;
        test::FakeSysfs sysfs(folder.File("sys"));
        for (size_t i = 0; i < c.devices.size(); ++i) {
            const std::string name = "1-" + std::to_string(i + 1);
            sysfs.AddDevice(name, c.devices[i].first, c.devices[i].second);
            // The hub and the foreign bridge get a tty as well, so having a serial port is not
            // enough: the id pair has to decide what counts as a cable.
            sysfs.SetTty(name, "1.0", "ttyUSB" + std::to_string(i));
        }
        RecordingMessageService messages;
        settings_.comm_port = kUsbCable;
        PortReadiness check({settings_, port_, line_, messages, texts_, dialog_, sysfs.root()});
        EXPECT_FALSE(check.CheckCommPort()) << c.text;
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.text);
        EXPECT_EQ(messages.messages[0].icon, c.icon);
        EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
        // With no cable or several, the mark stays as it was. This differs from a cable without a
        // driver, which the next test sees turn the setting into -1.
        EXPECT_EQ(settings_.comm_port, kUsbCable);
    }
    // port_ and dialog_ are shared by both rows, so one look after the loop covers them together.
    EXPECT_TRUE(port_.opened.empty());
    EXPECT_EQ(dialog_.shown, 0);
}

TEST_F(PortCheckTest, TheCablesPortIsLookedUpAgainAtEveryCheck) {
    sysfs_.AddDevice("1-1", "1d6b", "0002");
    sysfs_.AddDevice("1-2", "10c4", "ea60");
    sysfs_.SetTty("1-2", "1.0", "ttyUSB0");
    settings_.comm_port = kUsbCable;
    EXPECT_TRUE(check_.CheckCommPort());
    EXPECT_EQ(settings_.comm_port, UsbOn(33));
    EXPECT_EQ(check_.UsbCableCount(), 1);

    // Plugged into another socket.
    sysfs_.SetTty("1-2", "1.0", "ttyUSB1");
    // The setting still holds UsbOn(33) from the check before. The result must be 34, so a number
    // found earlier is not taken over.
    EXPECT_TRUE(check_.CheckCommPort());
    EXPECT_EQ(settings_.comm_port, UsbOn(34));
    EXPECT_TRUE(messages_.messages.empty());

    // No driver bound: no port.
    sysfs_.RemoveInterface("1-2", "1.0");
    EXPECT_FALSE(check_.CheckCommPort());
    // -1 has every bit set, the USB mark included, so the next check still takes the cable path
    // and can recover.
    EXPECT_EQ(settings_.comm_port, -1);
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(messages_.messages[0].text,
              "USB cable driver is not properly installed. Please install it properly and try "
              "again.");
    EXPECT_EQ(messages_.messages[0].icon, MsgIcon::Critical);

    // The driver back, on the cable's second interface only: found again from -1.
    sysfs_.SetTty("1-2", "1.1", "ttyUSB3");
    EXPECT_TRUE(check_.CheckCommPort());
    // 33 + 3 = 36, found on interface 1.1 now that 1.0 is gone.
    EXPECT_EQ(settings_.comm_port, UsbOn(36));
    // In cable mode the answer comes from sysfs alone; the transport is not used, and the COM
    // number found is not written to the configuration.
    EXPECT_TRUE(port_.opened.empty());
    EXPECT_EQ(settings_.config_writes, 0);
}

TEST_F(PortCheckTest, ASerialPortIsOpenedOnceWithTheLinksSettingsAndClosed) {
    struct Case {
        // COM numbers run one ahead of the ttyS names: 3 stands for /dev/ttyS2.
        int16_t comm_port;
        bool present;
        bool ready;
        const char* message;  // "" for none
    };
    const Case cases[] = {
        {3, true, true, ""},
        {3, false, false, "No such file or directory"},
        {200, false, false, "Invalid port number"},  // no device has that number
    };
    for (const Case& c : cases) {
        // A new transport for each row; otherwise the ttyS2 made present in the first row would
        // still open in the second.
        test::PathTransport port;
        if (c.present) port.present.insert("/dev/ttyS2");
        RecordingMessageService messages;
        settings_.comm_port = c.comm_port;
        PortReadiness check({settings_, port, line_, messages, texts_, dialog_, sysfs_.root()});
        EXPECT_EQ(check.CheckCommPort(), c.ready) << c.message;
        EXPECT_FALSE(port.IsOpen());
        if (c.ready) {
            EXPECT_EQ(port.opened, std::vector<std::string>{"/dev/ttyS2"});
            // One open and one close: the check only tries the port and leaves it free for the
            // operation that follows.
            EXPECT_EQ(port.closes, 1);
            EXPECT_EQ(port.last_settings, line_);
            EXPECT_TRUE(messages.messages.empty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, c.message);
            EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
        }
    }
}

TEST_F(PortCheckTest, NoPortChosenOpensTheDialogFirst) {
    settings_.comm_port = 0;
    // on_show is not set yet, so the dialog returns with comm_port still 0, which counts as
    // cancelled.
    EXPECT_FALSE(check_.CheckCommPort());  // cancelled: nothing said
    EXPECT_EQ(dialog_.shown, 1);
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(port_.opened.empty());

    port_.present.insert("/dev/ttyS2");
    // Plays the user choosing COM 3. The check has to read the setting again after the dialog
    // returns, or it would still see 0.
    dialog_.on_show = [this] { settings_.comm_port = 3; };
    EXPECT_TRUE(check_.CheckCommPort());
    EXPECT_EQ(dialog_.shown, 2);
    EXPECT_EQ(port_.opened, std::vector<std::string>{"/dev/ttyS2"});
}

}  // namespace
}  // namespace plinkqv
