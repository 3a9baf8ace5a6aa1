// The port settings dialog's rules: the ports it lists and the one it shows first.
#include <cstdlib>

#include <gtest/gtest.h>

#include "link/port_settings.h"
#include "platform/serial_ports.h"
#include "tests/support/port_doubles.h"

namespace plinkqv {
namespace {

TEST(PortSettings, ListsThePortsThatOpenNowByNumber) {
    ::setenv(kSerialPortsVariable, "7=/tmp/a;200=/tmp/b;300=/tmp/c", 1);
    test::PathTransport port;
    port.present = {"/dev/ttyS2", "/dev/ttyUSB1", "/dev/ttyS6", "/dev/pts/4", "/tmp/a", "/tmp/b"};
    const SerialLineSettings line{1200, SerialParity::Odd, 8, SerialStopBits::One};
    // ttyS6 is COM 7 no more, pts/4 has no number, COM 300 is past the list, ttyS0 does not open.
    const std::vector<PortChoice> ports = ListOpenablePorts(
        {"/dev/ttyUSB1", "/dev/ttyS2", "/dev/ttyS6", "/dev/ttyS0", "/dev/pts/4", "/dev/ttyS2"},
        port, line);
    ::unsetenv(kSerialPortsVariable);

    const std::vector<PortChoice> expected{
        {3, "/dev/ttyS2"}, {7, "/tmp/a"}, {34, "/dev/ttyUSB1"}, {200, "/tmp/b"}};
    EXPECT_EQ(ports, expected);
    EXPECT_EQ(port.opened, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS2", "/tmp/a",
                                                     "/dev/ttyUSB1", "/tmp/b"}));
    EXPECT_EQ(port.closes, 4);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.last_settings, line);
    EXPECT_EQ(PortChoiceText(ports[2]), "34 (/dev/ttyUSB1)");
}

TEST(PortSettings, ShowsTheChosenPortElseTheLast) {
    const std::vector<PortChoice> ports{
        {3, "/dev/ttyS2"}, {34, "/dev/ttyUSB1"}, {97, "/dev/ttyACM0"}};
    struct Case {
        int16_t comm_port;
        int row;
    };
    const Case cases[] = {{3, 0},
                          {34, 1},
                          {static_cast<int16_t>(kCommPortUsbBit | 34), 1},  // the cable's last COM
                          {5, 2},
                          {0, 2}};
    for (const Case& c : cases) EXPECT_EQ(PreselectedPortRow(ports, c.comm_port), c.row);
    EXPECT_EQ(PreselectedPortRow({}, 3), -1);
}

}  // namespace
}  // namespace plinkqv
