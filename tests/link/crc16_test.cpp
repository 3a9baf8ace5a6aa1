/*
 * Checks sample entries of the CRC tables, then ModbusCrc16 on known frames and on a frame that
 * carries its own CRC.
 */
#include "link/crc16.h"

#include <vector>

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(Crc16, TablesAreThePublishedOnes) {
    const uint8_t hi[] = {0x00, 0xC1, 0x81, 0x40, 0x01, 0xC0, 0x80, 0x41};
    const uint8_t lo[] = {0x00, 0xC0, 0xC1, 0x01, 0xC3, 0x03, 0x02, 0xC2};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(crc_high[i], hi[i]) << i;
        EXPECT_EQ(crc_low[i], lo[i]) << i;
    }
    EXPECT_EQ(crc_high[255], 0x40);
    EXPECT_EQ(crc_low[255], 0x40);
}

TEST(Crc16, KnownFrames) {
    struct Case {
        std::vector<uint8_t> frame;
        Crc16Bytes crc;
    };
    // The CRC pair is in sending order, low byte first. The empty frame gives the start value
    // 0xFFFF, as no byte has changed it.
    const Case cases[] = {
        {{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}, {0xC5, 0xCD}},
        {{0x01, 0x04, 0x00, 0x00, 0x00, 0x01}, {0x31, 0xCA}},
        {{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, {0x76, 0x87}},
        {{}, {0xFF, 0xFF}},
    };
    for (const Case& c : cases) EXPECT_EQ(ModbusCrc16(c.frame), c.crc);
}

TEST(Crc16, FrameWithItsCrcChecksToZero) {
    std::vector<uint8_t> frame = {0xFE, 0x64, 0x00, 0x06, 0x00, 0x00};
    Crc16Bytes crc = ModbusCrc16(frame);
    // The order matters: the remainder comes to zero when `first` goes ahead of `second`, as on
    // the wire.
    frame.push_back(crc.first);
    frame.push_back(crc.second);
    EXPECT_EQ(ModbusCrc16(frame), (Crc16Bytes{0x00, 0x00}));
}

}  // namespace
}  // namespace plinkqv
