/*
 * Checks how ReplyFraming decides, from the bytes received so far, whether a reply has ended. Each
 * case compares a verdict and a byte count: Incomplete comes with 0, the other verdicts with the
 * length received or announced.
 */
#include "link/reply_framing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/modbus_master.h"
#include "tests/support/link_frames.h"

namespace plinkqv {
namespace {

using test::WithCrc;

TEST(ReplyFraming, EndsAtTheLengthTheReplyAnnounces) {
    const std::vector<uint8_t> write_ack = WithCrc({1, 101, 4, 2, 1, 240});
    std::vector<uint8_t> bad_write_ack = write_ack;
    // Flips the lowest bit of the last CRC byte, so the two buffers differ in nothing but the
    // check.
    bad_write_ack[7] ^= 1;
    struct Case {
        std::string name;
        std::vector<uint8_t> received;
        ReplyEnd end;
    };
    // Lengths include the CRC. FC3 with a count of 2 ends at 3 + 2 + 2 = 7, which leaves the tail
    // out. FC100 takes its count from the sixth byte alone: 3 gives 6 + 3 + 2 = 11, and 255 gives
    // 263, Overlong from the header on.
    const Case cases[] = {
        {"one byte", {1}, {ReplyEnd::Incomplete, 0}},
        {"exception, 4 bytes", {1, 0x83, 2, 0}, {ReplyEnd::Incomplete, 0}},
        {"exception", {1, 0x83, 2, 0xC0, 0xF1}, {ReplyEnd::Complete, 5}},
        {"FC3 count still due", {1, 3}, {ReplyEnd::Incomplete, 0}},
        {"FC3 short", {1, 3, 4, 0, 1, 0, 2}, {ReplyEnd::Incomplete, 0}},
        {"FC3 with a tail", {1, 3, 2, 0, 1, 9, 9, 7, 7}, {ReplyEnd::Complete, 7}},
        {"FC16", {1, 16, 1, 0, 0, 6, 9, 9}, {ReplyEnd::Complete, 8}},
        {"FC15, 7 bytes", {1, 15, 0, 0, 0, 16, 9}, {ReplyEnd::Incomplete, 0}},
        {"FC100 header due", {1, 100, 0, 6, 0}, {ReplyEnd::Incomplete, 0}},
        {"FC100 time", {1, 100, 0, 6, 0, 3, 12, 30, 0, 9, 9}, {ReplyEnd::Complete, 11}},
        {"FC101 CRC checks at 8", write_ack, {ReplyEnd::Complete, 8}},
        {"FC101 CRC fails at 8", bad_write_ack, {ReplyEnd::AtSilence, 8}},
        {"other function, 4 bytes", {0, 0, 0, 0}, {ReplyEnd::Incomplete, 0}},
        {"other function", {0, 0, 0, 0, 0xAA}, {ReplyEnd::AtSilence, 5}},
        {"FC100 of 255 data bytes", {1, 100, 1, 2, 1, 255}, {ReplyEnd::Overlong, 263}},
        {"other function, 257 bytes", std::vector<uint8_t>(257, 0), {ReplyEnd::Overlong, 257}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplyFraming(c.received), c.end) << c.name;
    // 17 with a byte count of 17: 3 + 17 + 2 bytes.
    EXPECT_EQ(ReplyFraming(std::vector<uint8_t>(22, 17)), (ReplyEnd{ReplyEnd::Complete, 22}));
}

}  // namespace
}  // namespace plinkqv
