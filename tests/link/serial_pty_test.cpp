// The link over real serial ports: QSerialPort on one end of a socat pseudo-terminal pair, the
// fake device (fake_zelmo) on the other.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <memory>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "link/modbus_master.h"
#include "tests/support/link_frames.h"
#include "tests/support/pty_link.h"
#include "tests/support/test_support.h"
#include "tools/fake_zelmo/fake_zelmo.h"

namespace plinkqv {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

class SerialPtyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "link_serial_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override { ASSERT_TRUE(link_.Ready()) << "socat gave no pseudo-terminals"; }

    static inline std::unique_ptr<QCoreApplication> app_;
    test::ScratchFolder folder_;
    test::PtyLink link_{folder_.path()};
};

TEST_F(SerialPtyTest, EveryFrameReopensThePortAndThePingGivesTheDevicesTime) {
    ASSERT_TRUE(link_.StartDevice());
    LinkTiming quick;
    quick.PortSettleMs = 0ms;
    ModbusMaster& master = link_.Master(quick);
    ASSERT_TRUE(master.OpenCommPort());
    ASSERT_TRUE(master.ProbeCommPort());

    test::FakeZelmo same;
    same.FillPattern();
    const Bytes expected =
        same.Answer(test::WithCrc({1, FcReadArea, BlockTypeQuery, AreaTime, 0, 0}));
    for (int i = 0; i < 20; ++i) {
        Bytes request = {1, FcReadArea, BlockTypeQuery, AreaTime, 0, 0, 0, 0};
        const LinkReply reply = master.ModbusTransaction(request, false);
        ASSERT_TRUE(reply) << "frame " << i;
        EXPECT_EQ(*reply, expected) << "frame " << i;
    }
    EXPECT_EQ(expected[6], 12);  // 12:34:56
    master.CloseCommPort();
    master.StopModbusTimeout();
    EXPECT_TRUE(link_.messages.messages.empty());
}

TEST_F(SerialPtyTest, TheLineSettingsReachThePort) {
    link_.settings.line.baud_rate = "2400";
    link_.settings.line.stop_bit = "2";
    ModbusMaster& master = link_.Master();
    ASSERT_TRUE(master.ApplyCommSettings());
    ASSERT_TRUE(master.OpenCommPort());
    int fd = ::open(link_.pty.b.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios line{};
    ASSERT_EQ(::tcgetattr(fd, &line), 0);
    ::close(fd);
    EXPECT_EQ(::cfgetospeed(&line), speed_t{B2400});
    EXPECT_EQ(::cfgetispeed(&line), speed_t{B2400});
    EXPECT_TRUE(line.c_cflag & CSTOPB);
    EXPECT_FALSE(line.c_cflag & PARENB);
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t{CS8});
    master.CloseCommPort();
}

TEST_F(SerialPtyTest, APortRefusingTheParityFailsToOpenWithItsText) {
    link_.settings.line.parity = "EVEN";
    ModbusMaster& master = link_.Master();
    ASSERT_TRUE(master.ApplyCommSettings());
    EXPECT_FALSE(master.OpenCommPort());
    EXPECT_FALSE(link_.port.IsOpen());

    QtSerialTransport direct;
    Result<void, std::string> refused =
        direct.Open(link_.pty.b, {9600, SerialParity::Even, 8, SerialStopBits::One});
    ASSERT_FALSE(refused.ok());
    ASSERT_EQ(link_.messages.messages.size(), 1u);
    EXPECT_FALSE(refused.error().empty());
    EXPECT_EQ(link_.messages.messages[0].text, refused.error());
    EXPECT_EQ(link_.messages.messages[0].icon, MsgIcon::Warning);
}

// A port that goes away names its device in every box, which come as for any port that does not
// reopen: one per attempt, then the link's failure.
TEST_F(SerialPtyTest, APortThatIsGoneNamesItsDevice) {
    QtSerialTransport direct;
    const std::string gone = folder_.File("ttyGone");
    Result<void, std::string> missing = direct.Open(gone, {});
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), gone + ": No such file or directory");
    EXPECT_FALSE(direct.IsOpen());

    ASSERT_TRUE(link_.StartDevice());
    LinkTiming quick;
    quick.PortSettleMs = 0ms;
    quick.ResponseTimeoutMs = 100ms;  // each attempt waits it out: no port, no reply
    ModbusMaster& master = link_.Master(quick);
    ASSERT_TRUE(master.OpenCommPort());
    ASSERT_TRUE(master.ProbeCommPort());
    ASSERT_EQ(::unlink(link_.pty.b.c_str()), 0);  // the device's node is gone
    Bytes request = {1, FcReadArea, BlockTypeQuery, AreaTime, 0, 0, 0, 0};
    EXPECT_FALSE(master.ModbusTransaction(request, false));
    master.CloseCommPort();
    master.StopModbusTimeout();
    const std::string vanished = link_.pty.b + ": No such file or directory";
    std::vector<std::string> texts;
    for (const RecordedMessage& message : link_.messages.messages) {
        texts.push_back(message.text);
        EXPECT_EQ(message.icon, MsgIcon::Warning);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{vanished, vanished, vanished, kLinkFailureText}));
}

// The peers of these tests must not outlive a test that crashes or is killed: its destructors
// never run then.
TEST(ChildProcess, EndsWithTheProcessThatStartedIt) {
    int line[2];
    ASSERT_EQ(::pipe(line), 0);
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        // An owner that dies without running its destructors.
        ::close(line[0]);
        test::ChildProcess child({"sleep", "600"});  // holds the pipe's write end
        ::_exit(0);
    }
    ::close(line[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    // The pipe ends once its last writer, the owner's child, has gone.
    pollfd end{line[0], POLLIN, 0};
    ASSERT_EQ(::poll(&end, 1, 20'000), 1) << "the child outlived its owner";
    char byte = 0;
    EXPECT_EQ(::read(line[0], &byte, 1), 0);
    ::close(line[0]);
}

}  // namespace
}  // namespace plinkqv
