// The fake device's own area protocol, as the transfer code will meet it.
#include "tools/fake_zelmo/fake_zelmo.h"

#include <vector>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "link/modbus_master.h"
#include "tests/support/link_frames.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;
using test::FakeZelmo;
using test::WithCrc;

// Requests and replies share one header: address, function, block type, area, block number, byte
// count. A read request leaves the last two at 0.
Bytes AreaRead(uint8_t type, uint8_t area) { return WithCrc({1, FcReadArea, type, area, 0, 0}); }

// Takes `count` bytes of `data` from `offset`; the range must lie within `data`, and the count has
// to fit its single header byte.
Bytes BlockWrite(uint8_t type, uint8_t area, uint8_t block, const Bytes& data, size_t offset,
                 size_t count) {
    Bytes body{1, FcWriteArea, type, area, block, static_cast<uint8_t>(count)};
    body.insert(body.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                data.begin() + static_cast<std::ptrdiff_t>(offset + count));
    return WithCrc(body);
}

TEST(FakeZelmo, ReadsTheProgramAreaIn17Blocks) {
    FakeZelmo device;
    device.FillPattern();
    // A query moves no data; its reply has the number of blocks where other replies have the block
    // number.
    EXPECT_EQ(device.Answer(AreaRead(BlockTypeQuery, AreaProgramImage))[4], 17);
    Bytes image;
    Bytes reply = device.Answer(AreaRead(BlockTypeFirst, AreaProgramImage));
    // The loop ends on the block type the device reports. The ASSERT_LT further down stops it
    // should the last block never come.
    for (int block = 1;; ++block) {
        ASSERT_TRUE(ValidateReply(reply, 1, FcReadArea));
        EXPECT_EQ(reply[4], block);
        // Cuts off the six header bytes in front and the two CRC bytes behind.
        image.insert(image.end(), reply.begin() + 6, reply.end() - 2);
        if (reply[2] == BlockTypeLast) {
            EXPECT_EQ(block, 17);
            EXPECT_EQ(reply[5], 178);
            break;
        }
        ASSERT_LT(block, 17);
        // The request names no block: the device itself remembers which one comes next.
        reply = device.Answer(AreaRead(BlockTypeNext, AreaProgramImage));
    }
    EXPECT_EQ(image, device.program);

    // With this switch on, a further request after block 2 brings block 2 again instead of block
    // 3.
    device.restart_at_block_2 = true;
    device.Answer(AreaRead(BlockTypeFirst, AreaProgramImage));
    EXPECT_EQ(device.Answer(AreaRead(BlockTypeNext, AreaProgramImage))[4], 2);
    Bytes third = device.Answer(AreaRead(BlockTypeNext, AreaProgramImage));
    EXPECT_EQ((Bytes{third[2], third[3], third[4]}), (Bytes{BlockTypeNext, AreaProgramImage, 2}));
}

TEST(FakeZelmo, AProgramWriteTakesEffectWithItsLastBlock) {
    FakeZelmo device;
    const Bytes image(FakeZelmo::kProgramBytes, 0x5A);
    for (uint8_t block = 1; block <= 17; ++block) {
        uint8_t type = block == 1 ? BlockTypeFirst : block == 17 ? BlockTypeLast : BlockTypeNext;
        size_t offset = (block - 1) * AreaBlockSize;
        size_t count = block == 17 ? 178 : AreaBlockSize;
        Bytes request = BlockWrite(type, AreaProgramImage, block, image, offset, count);
        Bytes ack = device.Answer(request);
        // The acknowledgement repeats the request's six header bytes under a new CRC, without the
        // data.
        EXPECT_EQ(ack, WithCrc(Bytes(request.begin(), request.begin() + 6)));
        EXPECT_EQ(device.program_commits, block == 17 ? 1 : 0);
        // The old program stays whole until block 17 arrives, so a transfer broken off halfway
        // changes nothing.
        EXPECT_EQ(device.program[0], block == 17 ? 0x5A : 0);
    }
    EXPECT_EQ(device.program, image);

    const Bytes record{1, 2, 3, 4, 5, 6, 7, 8};
    // The settings record fits one block, so a write marked as the first block takes effect at
    // once, and the read below is answered with type last.
    device.Answer(BlockWrite(BlockTypeFirst, AreaSettings, 1, record, 0, 8));
    EXPECT_EQ(Bytes(device.settings.begin(), device.settings.end()), record);
    Bytes read = device.Answer(AreaRead(BlockTypeFirst, AreaSettings));
    EXPECT_EQ(read[2], BlockTypeLast);
    EXPECT_EQ(Bytes(read.begin() + 6, read.end() - 2), record);
}

TEST(FakeZelmo, StaysSilentWhereADeviceWould) {
    FakeZelmo device;
    device.modbus_id = 17;
    EXPECT_TRUE(device.Answer(Bytes{0, 0, 0, 0, 0xAA}).empty());  // the port probe
    // Well formed, but for address 1 while the device is at 17.
    EXPECT_TRUE(device.Answer(WithCrc({1, FcReadArea, 0, AreaTime, 0, 0})).empty());
    // Right in all but one bit of the CRC.
    Bytes spoiled = WithCrc({17, FcReadArea, 0, AreaTime, 0, 0});
    spoiled.back() ^= 1;
    EXPECT_TRUE(device.Answer(spoiled).empty());
    // A function the device does not know is answered, not ignored: 0x81 is function 1 with the
    // exception bit 0x80, followed by exception code 1.
    EXPECT_EQ(device.Answer(WithCrc({17, 1, 0, 0, 0, 1})), WithCrc({17, 0x81, 1}));
    // Counts received frames, answered or not. Four came before, so the fifth is still answered
    // and the sixth is not, though it is logged.
    device.broken_after = 5;
    EXPECT_FALSE(device.Answer(WithCrc({17, FcReportSlaveId})).empty());
    EXPECT_TRUE(device.Answer(WithCrc({17, FcReportSlaveId})).empty());
    EXPECT_EQ(device.log.size(), 6u);
}

// Outside masters reach the fake through fake_zelmo: a frame cut short is dropped as line noise,
// never read past its end.
TEST(FakeZelmo, StaysSilentToAFrameTooShortForItsFields) {
    FakeZelmo device;
    device.FillPattern();
    // Each frame carries a correct CRC, so its length is the sole reason for silence. The second
    // announces 8 data bytes and brings 2; the last announces 4 and brings 1.
    const Bytes truncated[] = {
        WithCrc({1, FcWriteArea}),
        WithCrc({1, FcWriteArea, BlockTypeFirst, AreaSettings, 1, 8, 1, 2}),
        WithCrc({1, FcReadHoldingRegisters, 1, 0}),
        WithCrc({1, FcWriteMultipleCoils, 0, 0}),
        WithCrc({1, FcWriteMultipleRegisters, 1, 6, 0, 2, 4, 0x12}),
    };
    for (const Bytes& frame : truncated)
        EXPECT_TRUE(device.Answer(frame).empty())
            << "function " << int{frame[1]} << ", " << frame.size() << " bytes";
    // Silence is not enough: the short writes must not have changed the device either. Holding
    // registers are indexed from RegClockStart.
    EXPECT_EQ(device.settings_commits, 0);
    EXPECT_EQ(device.holding[RegDstStart - RegClockStart], 1);
    // A frame longer than its fields is answered with exception 2.
    EXPECT_EQ(device.Answer(WithCrc({1, FcReadHoldingRegisters, 1, 0, 0, 6, 0})),
              WithCrc({1, FcReadHoldingRegisters | kExceptionBit, 2}));
}

}  // namespace
}  // namespace plinkqv
