// The link over real serial ports: QSerialPort on one end of a socat pseudo-terminal pair, the
// fake device (fake_zelmo) on the other.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <memory>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "link/modbus_master.h"
#include "platform/qt_link_clock.h"
#include "platform/qt_serial_transport.h"
#include "tests/support/fake_zelmo.h"
#include "tests/support/link_doubles.h"
#include "tests/support/pty_pair.h"
#include "tests/support/test_support.h"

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

    void SetUp() override {
        ASSERT_TRUE(pty_.Ready()) << "socat gave no pseudo-terminals";
        ::setenv(kSerialPortsVariable, ("7=" + pty_.b).c_str(), 1);
        settings_.comm_port = 7;
    }
    void TearDown() override { ::unsetenv(kSerialPortsVariable); }

    // fake_zelmo on the far end, answering once it has the line open.
    void StartDevice() {
        const std::string ready = folder_.File("ready");
        device_ = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{FAKE_ZELMO_PATH, "--port", pty_.a, "--ready", ready},
            folder_.File("fake_zelmo.log"));
        ASSERT_TRUE(test::WaitForPath(ready, 5s));
    }

    ModbusMaster& Master(LinkTiming timing = {}) {
        master_ = std::make_unique<ModbusMaster>(
            LinkServices{port_, clock_, settings_, session_, state_, messages_, windows_, timing});
        return *master_;
    }

    static inline std::unique_ptr<QCoreApplication> app_;
    test::ScratchFolder folder_;
    test::PtyPair pty_{folder_.path()};
    std::unique_ptr<test::ChildProcess> device_;
    QtSerialTransport port_;
    QtLinkClock clock_;
    test::FakeLinkSettings settings_;
    SessionFlags session_;
    LinkState state_;
    RecordingMessageService messages_;
    test::RecordingLinkWindows windows_;
    std::unique_ptr<ModbusMaster> master_;
};

TEST_F(SerialPtyTest, EveryFrameReopensThePortAndThePingGivesTheDevicesTime) {
    StartDevice();
    LinkTiming quick;
    quick.PortSettleMs = 0ms;
    ModbusMaster& master = Master(quick);
    ASSERT_TRUE(master.OpenCommPort());
    ASSERT_TRUE(master.ProbeCommPort());

    test::FakeZelmo same;
    same.FillPattern();
    Bytes ping = {1, FcReadArea, BlockTypeQuery, AreaTime, 0, 0, 0, 0};
    AppendCrc(ping);
    const Bytes expected = same.Answer(ping);
    for (int i = 0; i < 20; ++i) {
        Bytes request = {1, FcReadArea, BlockTypeQuery, AreaTime, 0, 0, 0, 0};
        Bytes reply;
        ASSERT_TRUE(master.ModbusTransaction(request, reply, false)) << "frame " << i;
        EXPECT_EQ(reply, expected) << "frame " << i;
    }
    EXPECT_EQ(expected[6], 12);  // 12:34:56
    master.CloseCommPort();
    master.StopModbusTimeout();
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(SerialPtyTest, TheLineSettingsReachThePort) {
    settings_.line.gstrBaudRate = "2400";
    settings_.line.gstrStopBit = "2";
    ModbusMaster& master = Master();
    ASSERT_EQ(master.ApplyCommSettings(), std::nullopt);
    ASSERT_TRUE(master.OpenCommPort());
    int fd = ::open(pty_.b.c_str(), O_RDWR | O_NOCTTY);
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
    settings_.line.gstrParity = "EVEN";
    ModbusMaster& master = Master();
    ASSERT_EQ(master.ApplyCommSettings(), std::nullopt);
    EXPECT_FALSE(master.OpenCommPort());
    EXPECT_FALSE(master.PortOpen());

    QtSerialTransport direct;
    Result<void, std::string> refused =
        direct.Open(pty_.b, {9600, SerialParity::Even, 8, SerialStopBits::One});
    ASSERT_FALSE(refused.ok());
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_FALSE(refused.error().empty());
    EXPECT_EQ(messages_.messages[0].text, refused.error());
    EXPECT_EQ(messages_.messages[0].icon, MsgIcon::Warning);
}

}  // namespace
}  // namespace plinkqv
