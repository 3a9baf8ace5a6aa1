/*
 * Checks how COM numbers become Linux device paths and back, how an override text changes single
 * numbers, and how a settings text is parsed. The parsed settings also decide the silence that
 * parts two frames. Overrides come as an argument or, in the shorter calls, from an environment
 * variable; the plain mapping is tested with an empty override text.
 */
#include "platform/serial_ports.h"

#include <string>

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(SerialPorts, ComNumbersMapToDevicePaths) {
    struct Case {
        int number;
        std::optional<std::string> path;
    };
    // Three ranges follow one another: 1 to 32 are ttyS0 to ttyS31, 33 to 96 are ttyUSB0 to
    // ttyUSB63, and 97 to 160 are ttyACM0 to ttyACM63. So 96 gives 96 - 33 = 63, and the numbers
    // at both edges of each range are tested.
    const Case cases[] = {
        {0, std::nullopt},     {1, "/dev/ttyS0"},     {32, "/dev/ttyS31"},    {33, "/dev/ttyUSB0"},
        {96, "/dev/ttyUSB63"}, {97, "/dev/ttyACM0"},  {160, "/dev/ttyACM63"}, {161, std::nullopt},
        {-1, std::nullopt},    {32767, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SerialPortPath(c.number, ""), c.path) << c.number;
        if (c.path) {
            EXPECT_EQ(SerialPortNumber(*c.path, ""), c.number) << c.number;
        }
    }
    // A path has a number only if that number leads back to it: ttyUSB64 is one past its range,
    // and ttyS01 is not how ttyS1 is written.
    EXPECT_EQ(SerialPortNumber("/dev/ttyUSB64", ""), std::nullopt);
    EXPECT_EQ(SerialPortNumber("/dev/ttyS01", ""), std::nullopt);
    EXPECT_EQ(SerialPortNumber("/dev/pts/3", ""), std::nullopt);
}

TEST(SerialPorts, OverridesReplaceSingleNumbers) {
    // Entries without an equals sign, a number or a path are skipped and the others still count,
    // so 7 keeps ttyS6. An override may also name a port beyond 160, such as 200.
    const std::string overrides = "3=/tmp/plink/B;junk;200=/tmp/far;=x;7=";
    EXPECT_EQ(SerialPortPath(3, overrides), "/tmp/plink/B");
    EXPECT_EQ(SerialPortPath(200, overrides), "/tmp/far");
    EXPECT_EQ(SerialPortPath(4, overrides), "/dev/ttyS3");
    EXPECT_EQ(SerialPortPath(7, overrides), "/dev/ttyS6");
    EXPECT_EQ(SerialPortNumber("/tmp/far", overrides), 200);

    ::setenv(kSerialPortsVariable, "5=/tmp/five", 1);
    EXPECT_EQ(SerialPortPath(5), "/tmp/five");
    EXPECT_EQ(SerialPortNumber("/tmp/five"), 5);
    ::unsetenv(kSerialPortsVariable);
    // The variable is read again on each call, so removing it brings back the plain mapping at
    // once.
    EXPECT_EQ(SerialPortPath(5), "/dev/ttyS4");
}

TEST(SerialPorts, SettingsTexts) {
    using P = SerialParity;
    using S = SerialStopBits;
    struct Case {
        std::string text;
        std::optional<SerialLineSettings> settings;
    };
    // All four fields must be there with nothing after them. The parity letter may be small, and a
    // rate must be one of the known ones: 9601 is a number but is refused.
    const Case cases[] = {
        {"9600,N,8,1", SerialLineSettings{9600, P::None, 8, S::One}},
        {"2400,E,8,2", SerialLineSettings{2400, P::Even, 8, S::Two}},
        {"1200,o,7,1.5", SerialLineSettings{1200, P::Odd, 7, S::OneAndHalf}},
        {"115200,M,8,1", SerialLineSettings{115200, P::Mark, 8, S::One}},
        {"9601,N,8,1", std::nullopt},
        {"9600,,8,1", std::nullopt},
        {"9600,X,8,1", std::nullopt},
        {"9600,N,9,1", std::nullopt},
        {"9600,N,8,3", std::nullopt},
        {"9600,N,8", std::nullopt},
        {"9600,N,8,1,", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        Result<SerialLineSettings, std::string> parsed = ParseCommSettings(c.text);
        if (c.settings) {
            ASSERT_TRUE(parsed.ok()) << c.text;
            EXPECT_EQ(*parsed, *c.settings) << c.text;
        } else {
            ASSERT_FALSE(parsed.ok()) << c.text;
            EXPECT_EQ(parsed.error(), "Invalid property value") << c.text;
        }
    }
}

TEST(SerialPorts, FrameSilenceIsThreeAndAHalfCharacters) {
    // A character is a start bit, the data bits, a parity bit if used, and the stop bits. Here
    // that is 10 bits, and 3.5 * 10 / 9600 s is 3645.8, given as 3646 microseconds. The next line
    // has 12 bits: 3.5 * 12 / 2400 s is 17500.
    EXPECT_EQ(FrameSilence({9600, SerialParity::None, 8, SerialStopBits::One}).count(), 3646);
    EXPECT_EQ(FrameSilence({2400, SerialParity::Even, 8, SerialStopBits::Two}).count(), 17500);
}

}  // namespace
}  // namespace plinkqv
