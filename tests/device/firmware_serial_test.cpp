// The firmware update over a real serial line at the link's own timings: QSerialPort on a socat
// pair, fake_zelmo with a boot loader (linear unless a test starts another) at the far end. The
// device answers at once (no pacing), so a whole update takes the frame gaps of its 269 blocks,
// about 45 seconds.
#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
    size_t DeviceRequests() const { return DeviceLog().size(); }
    // The requests the device took, in order.
    std::vector<std::vector<uint8_t>> DeviceLog() const {
        // The log is opened afresh at each call, since the device keeps adding to it while a test
        // runs. If there is no log yet, the result is an empty list.
        std::ifstream log(link.folder + "/requests.log");
        std::vector<std::vector<uint8_t>> requests;
        for (std::string line; std::getline(log, line);) {
            std::istringstream bytes(line);
            requests.emplace_back();
            // The bytes are read as unsigned because a stream would read single characters into a
            // uint8_t, not hex numbers. The loop ends with the line.
            for (unsigned byte; bytes >> std::hex >> byte;)
                requests.back().push_back(static_cast<uint8_t>(byte));
        }
        return requests;
    }
    // The boot frames of the device's log with this command byte. The device's Modbus ID is 1,
    // so only a boot frame starts with a write command; an erase is told by its length too.
    std::vector<std::vector<uint8_t>> BootFrames(uint8_t command, size_t length = 0) const {
        // A length of 0 accepts frames of whatever size. Empty requests are passed over before
        // their first byte is looked at.
        std::vector<std::vector<uint8_t>> frames;
        for (auto& request : DeviceLog())
            if (!request.empty() && request[0] == command && (!length || request.size() == length))
                frames.push_back(std::move(request));
        return frames;
    }

    // Members are built in this order, so the link exists before the port check and the update
    // that are handed its parts. The update comes last and is therefore destroyed first.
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
    // The update has a port of its own but shares the clock, settings, session, state and messages
    // with the main link, so its boxes land in the link's message list.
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
        // QCoreApplication keeps references to argc and argv, so they must live as long as it
        // does. Locals of this function would be gone when the tests run.
        static int argc = 1;
        static char name[] = "firmware_serial_tests";
        static char* argv[] = {name, nullptr};
        // A process may have one application object only, so an existing one is used as it is.
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(d_.link.Ready()) << "socat gave no pseudo-terminals";
        // Assertions that fail here keep the test body from running, so no update starts without a
        // device at the far end.
        ASSERT_TRUE(d_.link.StartDevice({"--boot", "linear", "--version", "04.01.000", "--flash",
                                         flash_, "--log", d_.link.folder + "/requests.log"}));
        test::WriteFile(d_.program.File("new.zlx"), test::LinearFirmwareFile("04.02.000"));
        // The choice is set up before Browse, which asks the file chooser for it. The file's
        // version, 04.02.000, is above the device's 04.01.000.
        d_.files.Choose(d_.program.File("new.zlx"));
        d_.update.Browse();
        ASSERT_TRUE(d_.update.Controls().start_enabled);
    }

    static inline std::unique_ptr<QCoreApplication> app_;
    test::ScratchFolder folder_;
    // The folder is declared above because its path is needed to build this member.
    SerialFirmware d_{folder_.path()};
    std::string flash_ = folder_.File("flash.bin");
};

TEST_F(FirmwareSerialTest, TheWholeUpdate) {
    d_.update.StartUpdate();
    ASSERT_FALSE(d_.link.messages.messages.empty());
    EXPECT_EQ(d_.link.messages.messages.back().text, kUpdateSuccessfulText);
    // A successful update shows three boxes in total, counted from the fixture's Browse onward.
    EXPECT_EQ(d_.link.messages.messages.size(), 3u);
    const std::string flash = test::ReadBytes(flash_);
    ASSERT_EQ(flash.size(), 65536u);
    // Blocks of 240 bytes are written from address 1024 up, so the part below is left out of the
    // comparison.
    for (size_t a = 1024; a < flash.size(); ++a)
        ASSERT_EQ(static_cast<uint8_t>(flash[a]), test::ImageByte(a)) << a;
    EXPECT_FALSE(d_.boot_port.IsOpen());
}

TEST_F(FirmwareSerialTest, AnImageThatEndsWithinTheLastBlockIsWrittenWhole) {
    // The last block starts at 1024 + 268 x 240 = 65344, so this image ends 56 bytes into it.
    constexpr size_t kImageBytes = 65400;
    test::WriteFile(d_.program.File("short.zlx"),
                    test::LinearFirmwareFile("04.02.000", kImageBytes));
    d_.files.Choose(d_.program.File("short.zlx"));
    d_.update.Browse();
    ASSERT_TRUE(d_.update.Controls().start_enabled);
    d_.update.StartUpdate();
    ASSERT_FALSE(d_.link.messages.messages.empty());
    EXPECT_EQ(d_.link.messages.messages.back().text, kUpdateSuccessfulText);
    EXPECT_EQ(d_.link.messages.messages.size(), 3u);
    const auto writes = d_.BootFrames(BclCmdWriteFlash);
    ASSERT_EQ(writes.size(), 269u);
    // Bytes 1 and 2 of a write frame are the address, low byte first, and byte 3 is the number of
    // data bytes. The last frame carries the 56 bytes that exist and is not filled up.
    EXPECT_EQ(writes.back()[1] | writes.back()[2] << 8, 65344);
    EXPECT_EQ(writes.back()[3], kImageBytes - 65344);
    const std::string flash = test::ReadBytes(flash_);
    ASSERT_EQ(flash.size(), 65536u);
    // Beyond the image the flash must still read 0xFF, its erased state, which shows that no
    // padding was written.
    for (size_t a = 1024; a < flash.size(); ++a)
        ASSERT_EQ(static_cast<uint8_t>(flash[a]), a < kImageBytes ? test::ImageByte(a) : 0xFF) << a;
}

TEST_F(FirmwareSerialTest, FilesThatCannotBeSentWholeAreRefusedBeforeTheErase) {
    // The linear minimum, 65345, is one byte into the last block at 65344. For two regions, 300
    // blocks make 64 + 300 x 138 = 41464 bytes, while all 512 need 64 + 512 x 138 = 70720.
    const struct {
        const char* boot;
        const char* info1;
        std::vector<uint8_t> file;
        std::string box;
    } cases[] = {
        {"linear", "0", test::LinearFirmwareFile("04.02.000", 30000),
         "This firmware file cannot be sent whole: its firmware image holds 30000 bytes, but the "
         "device needs at least 65345.\nNothing has been erased. Choose a complete .ZLX file."},
        {"two-region", "1", test::TwoRegionFirmwareFile("04.02.000", 300),
         "This firmware file cannot be sent whole: it is 41464 bytes long, but the two memory "
         "regions of the device need at least 70720.\nNothing has been erased. Choose a complete "
         ".ZLX file."},
    };
    for (const auto& c : cases) {
        // The fixture's device has used the same log. It is removed before the next device starts,
        // so the single request counted below belongs to this case.
        std::filesystem::remove(d_.link.folder + "/requests.log");
        ASSERT_TRUE(d_.link.StartDevice({"--boot", c.boot, "--info1", c.info1, "--version",
                                         "04.01.000", "--log", d_.link.folder + "/requests.log"}));
        test::WriteFile(d_.program.File("cut.zlx"), c.file);
        d_.files.Choose(d_.program.File("cut.zlx"));
        d_.update.Browse();
        ASSERT_TRUE(d_.update.Controls().start_enabled) << c.boot;
        // Boxes from earlier steps are dropped, so the one counted below comes from StartUpdate.
        d_.link.messages.messages.clear();
        d_.update.StartUpdate();
        const auto& shown = d_.link.messages.messages;
        ASSERT_EQ(shown.size(), 1u) << c.boot;
        EXPECT_EQ(shown[0].text, c.box);
        EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
        // The three erase commands are checked for both boot loaders, so an erase of the wrong
        // kind would be noticed too.
        for (uint8_t erase : {BclCmdEraseFlash, BclCmdEraseFirst, BclCmdEraseSecond})
            EXPECT_TRUE(d_.BootFrames(erase, 6).empty()) << c.boot;
        // One request also fixes the order: the size is judged after the device has answered the
        // information query and before it is told to jump.
        EXPECT_EQ(d_.DeviceRequests(), 1u) << c.boot << ": the information query alone";
        EXPECT_FALSE(d_.boot_port.IsOpen());
        EXPECT_TRUE(d_.update.Controls().start_enabled) << "ready for another file";
    }
}

TEST_F(FirmwareSerialTest, ADeviceThatGoesAwayFailsTheWrite) {
    // fake_zelmo ends once it has answered block 100's read back: two queries, the jump, the
    // connect, the erase and 100 blocks written and read back. Block 101's write goes unanswered.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] {
        // Each request is one line of the log, so 5 + 200 lines mark the end of block 100. Testing
        // the pointer first keeps the log from being read again once the device is gone.
        if (d_.link.device && d_.DeviceRequests() >= 5 + 100 * 2) d_.link.device.reset();
    });
    // The timer runs in this same thread, so it can fire only while StartUpdate handles events
    // during its waits. The short interval is meant to catch the gap before block 101.
    watch.start(5);
    d_.update.StartUpdate();
    // Proves that the failure came from the stopped device and not from an earlier fault on the
    // line.
    EXPECT_FALSE(d_.link.device) << "the device was stopped";
    const auto& shown = d_.link.messages.messages;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Unable to write into program memory. See help for more detail.");
    // The success text must be missing from the whole list, not just from its end.
    for (const auto& message : shown) EXPECT_NE(message.text, kUpdateSuccessfulText);
    // The value is one ahead of the blocks written, and one more value follows it, hence the
    // second place from the end.
    EXPECT_EQ(d_.view.values[d_.view.values.size() - 2], 101) << "100 blocks written";
    EXPECT_FALSE(d_.boot_port.IsOpen());
}

}  // namespace
}  // namespace plinkqv
