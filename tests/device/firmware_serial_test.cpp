// The firmware update over a real serial line at the link's own timings: QSerialPort on a socat
// pair, fake_zelmo with a linear boot loader at the far end. The device answers at once (no
// pacing), so a whole update takes the frame gaps of its 269 blocks, about 45 seconds.
#include <QCoreApplication>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/firmware_rig.h"
#include "tests/support/pty_link.h"

namespace plinkqv {
namespace {

// The update's own port beside the main link's parts on COM 7.
struct SerialFirmware {
    explicit SerialFirmware(const std::string& folder) : link(folder) {
        std::filesystem::create_directories(program.path());
    }
    size_t DeviceRequests() const {
        std::ifstream log(link.folder + "/requests.log");
        size_t lines = 0;
        for (std::string line; std::getline(log, line);) ++lines;
        return lines;
    }

    test::PtyLink link;
    test::ScratchFolder program;
    TextService texts;
    test::ScriptedPortSettings port_settings;
    PortReadiness port_check{PortReadinessServices{.settings = link.settings,
                                                   .port = link.port,
                                                   .line = main_line,
                                                   .messages = link.messages,
                                                   .texts = texts,
                                                   .port_settings = port_settings,
                                                   .sys_root = ""}};
    SerialLineSettings main_line{};
    test::RecordingScreenPointer pointer;
    test::ScriptedFileChooser files;
    test::RecordingFirmwareWindow view;
    QtSerialTransport boot_port;
    FirmwareUpdate update{FirmwareUpdateServices{.link = {.port = boot_port,
                                                          .clock = link.clock,
                                                          .settings = link.settings,
                                                          .session = link.session,
                                                          .state = link.state,
                                                          .messages = link.messages},
                                                 .port_check = port_check,
                                                 .main_line = main_line,
                                                 .files = files,
                                                 .pointer = pointer,
                                                 .texts = texts,
                                                 .program_folder = program.path()},
                          view};
};

class FirmwareSerialTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "firmware_serial_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(d_.link.Ready()) << "socat gave no pseudo-terminals";
        ASSERT_TRUE(d_.link.StartDevice({"--boot", "linear", "--version", "04.01.000", "--flash",
                                         flash_, "--log", d_.link.folder + "/requests.log"}));
        test::WriteFile(d_.program.File("new.zlx"), test::LinearFirmwareFile("04.02.000"));
        d_.files.Choose(d_.program.File("new.zlx"));
        d_.update.BrowseBinFile_Click();
        ASSERT_TRUE(d_.update.Controls().start_enabled);
    }

    static inline std::unique_ptr<QCoreApplication> app_;
    test::ScratchFolder folder_;
    SerialFirmware d_{folder_.path()};
    std::string flash_ = folder_.File("flash.bin");
};

TEST_F(FirmwareSerialTest, TheWholeUpdate) {
    d_.update.WriteHexFileButton_Click();
    ASSERT_FALSE(d_.link.messages.messages.empty());
    EXPECT_EQ(d_.link.messages.messages.back().text, kUpdateSuccessfulText);
    EXPECT_EQ(d_.link.messages.messages.size(), 3u);
    const std::string flash = test::ReadBytes(flash_);
    ASSERT_EQ(flash.size(), 65536u);
    for (size_t a = 1024; a < flash.size(); ++a)
        ASSERT_EQ(static_cast<uint8_t>(flash[a]), test::ImageByte(a)) << a;
    EXPECT_FALSE(d_.boot_port.IsOpen());
}

TEST_F(FirmwareSerialTest, ADeviceThatGoesAwayFailsTheWrite) {
    // fake_zelmo ends once it has answered block 100's read back: two queries, the jump, the
    // connect, the erase and 100 blocks written and read back. Block 101's write goes unanswered.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] {
        if (d_.link.device && d_.DeviceRequests() >= 5 + 100 * 2) d_.link.device.reset();
    });
    watch.start(5);
    d_.update.WriteHexFileButton_Click();
    EXPECT_FALSE(d_.link.device) << "the device was stopped";
    const auto& shown = d_.link.messages.messages;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Unable to write into program memory. See help for more detail.");
    for (const auto& message : shown) EXPECT_NE(message.text, kUpdateSuccessfulText);
    EXPECT_EQ(d_.view.values[d_.view.values.size() - 2], 101) << "100 blocks written";
    EXPECT_FALSE(d_.boot_port.IsOpen());
}

}  // namespace
}  // namespace plinkqv
