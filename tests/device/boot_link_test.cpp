// The boot-loader link over a fake device on the virtual clock: its frames, its reply checks,
// its attempts and pauses, the frame gap and the response time-out.
#include "device/boot_link.h"

#include <gtest/gtest.h>

#include "tests/support/link_doubles.h"
#include "tests/support/link_frames.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// Joins a BootLink to the in-memory link. `link` has to stay declared before `boot`, whose
// initializer reads its members, and the constructor prepares the fake device before it opens the
// link.
struct BootLinkRig {
    explicit BootLinkRig(bool in_boot_loader = true) {
        link.device.boot_loader.emplace(test::FakeBootLoader::Kind::Linear);
        link.device.in_boot_loader = in_boot_loader;
        EXPECT_TRUE(boot.OpenBootLink());
    }
    // Virtual time from the write with this zero-based index up to now. `at` throws when there was
    // no such write, so a missing frame fails the test instead of reading past the list.
    std::chrono::milliseconds Since(size_t write) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            link.clock.Now() - link.port.write_times.at(write));
    }
    test::MemoryLink link;
    BootLink boot{BootLinkServices{.port = link.port,
                                   .clock = link.clock,
                                   .settings = link.settings,
                                   .session = link.session,
                                   .state = link.state,
                                   .messages = link.messages}};
};

// Compares whole frames byte by byte, so a change in byte order, length or CRC shows up here.
// Opening the link must also sleep exactly once, for 300 ms.
TEST(BootLink, FramesOnTheLine) {
    BootLinkRig rig(false);
    EXPECT_EQ(rig.link.port.settings, (SerialLineSettings{}));
    EXPECT_EQ(rig.link.clock.sleeps, std::vector<std::chrono::milliseconds>{300ms});
    rig.boot.SendJumpToBootLoader();
    BclBuffer data;
    data.fill(0xAA);
    rig.boot.WriteData(BclCmdWriteFlash, data, 1, 1024);
    BclBuffer read;
    rig.boot.ReadData(BclCmdReadFlash, read, 192, 65344);
    // Later writes are allowed, but fewer than three must stop the test before the indexes below
    // run off the list.
    ASSERT_GE(rig.link.port.writes.size(), 3u);
    EXPECT_EQ(rig.link.port.writes[0], (Bytes{0x01, 0x65, 0x00, 0x0B, 0x00, 0x00, 0x3C, 0x00}));
    // Address 1024 is 0x0400 and goes out low byte first as 00 04, then the count 01. The buffer
    // is full of 0xAA, yet one data byte follows, because the count and not the buffer size
    // decides the length.
    EXPECT_EQ(rig.link.port.writes[1], (Bytes{0x04, 0x00, 0x04, 0x01, 0xAA, 0x15, 0xEE}));
    // Address 65344 is 0xFF40, sent as 40 FF, and the count 192 is C0. A read carries no data, so
    // the CRC follows at once.
    EXPECT_EQ(rig.link.port.writes[2], (Bytes{0x07, 0x40, 0xFF, 0xC0, 0x41, 0x24}));
}

TEST(BootLink, ReplyChecks) {
    const Bytes good_boot = test::WithCrc({0x00, 14});
    const Bytes good_app = test::WithCrc({1, 100, 0, 1});
    Bytes bad_crc = good_boot;
    // Flipping one bit of the last byte leaves the content intact, so the CRC alone can be the
    // cause.
    bad_crc.back() ^= 1;
    // Apart from the short frame and the bad CRC, the replies carry a matching CRC, so a refusal
    // comes from their content. The exception case sets the high bit of function 100: 0x64 becomes
    // 0xE4. Function 3 passes, since the check does not insist on the function that was asked.
    const struct {
        const char* name;
        Bytes reply;
        bool boot;
        std::optional<LinkResult> cause;  // none: valid
    } cases[] = {
        {"3 bytes", {0, 1, 2}, true, LinkResult::LinkShortFrame},
        {"bad CRC", bad_crc, true, LinkResult::LinkCrcMismatch},
        {"boot error bit", test::WithCrc({0x80, 14}), true, LinkResult::LinkExceptionReply},
        {"app foreign ID", test::WithCrc({2, 100, 0, 1}), false, LinkResult::LinkWrongAddress},
        {"app exception bit", test::WithCrc({1, 0xE4, 0, 1}), false,
         LinkResult::LinkExceptionReply},
        {"app other function", test::WithCrc({1, 3, 0, 1}), false, std::nullopt},
        {"good boot", good_boot, true, std::nullopt},
        {"good app", good_app, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const LinkDone result = c.boot ? CheckBootReply(c.reply) : CheckAppReply(c.reply, 1);
        EXPECT_EQ(test::CauseOf(result), c.cause) << c.name;
    }
}

// A reply that arrives but fails its check is worth another try. After the fourth the link gives
// up by setting abort_comm, without a message.
TEST(BootLink, BadRepliesAreTriedFourTimesFiftyMillisecondsApart) {
    BootLinkRig rig;
    rig.link.device.bad_crc = true;
    EXPECT_FALSE(rig.boot.SendConnect());
    ASSERT_EQ(rig.link.port.writes.size(), 4u);
    // With the first write at t, the others follow at t + 100, t + 200 and t + 300 ms.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(rig.link.port.write_times[i] - rig.link.port.write_times[i - 1], 50ms + 50ms)
            << "the frame gap, then the pause";
    EXPECT_TRUE(rig.link.session.abort_comm);
    EXPECT_TRUE(rig.link.messages.messages.empty());
}

TEST(BootLink, AClosedPortSendsNothing) {
    BootLinkRig rig;
    rig.boot.ResetBootLink();
    // Zeroed after the reset, so that the count below covers the checks made by WriteData alone.
    rig.link.port.closed_checks = 0;
    BclBuffer data{};
    EXPECT_FALSE(rig.boot.WriteData(BclCmdWriteFlash, data, 16, 1024));
    EXPECT_TRUE(rig.link.port.writes.empty());
    EXPECT_EQ(rig.link.port.closed_checks, 6);  // every try finds the port closed
    // Unlike four bad replies, a closed port does not set abort_comm.
    EXPECT_FALSE(rig.link.session.abort_comm);
}

// ReadData returns the number of bytes read, and 0 stands for failure. Each variant gets its own
// rig because the write counts would otherwise add up.
TEST(BootLink, ReadRepliesWithoutTheirDataFail) {
    BootLinkRig rig;
    rig.link.device.boot_loader->read_count_zero = true;
    BclBuffer buffer{};
    EXPECT_EQ(rig.boot.ReadData(BclCmdReadFlash, buffer, 140, 1024), 0);
    // One write more than the four that a reply with a bad CRC costs; the oversized reply below
    // ends the same way.
    EXPECT_EQ(rig.link.port.writes.size(), 5u);

    BootLinkRig oversized;
    oversized.link.device.boot_loader->oversized_read = true;
    EXPECT_EQ(oversized.boot.ReadData(BclCmdReadFlash, buffer, 140, 1024), 0);
    EXPECT_EQ(oversized.link.port.writes.size(), 5u);

    // A reply longer than any frame: a warning, and the attempt fails like a bad one.
    BootLinkRig overlong;
    overlong.link.device.boot_loader->overlong_read = true;
    EXPECT_EQ(overlong.boot.ReadData(BclCmdReadFlash, buffer, 140, 1024), 0);
    EXPECT_EQ(overlong.link.port.writes.size(), 4u);
    ASSERT_EQ(overlong.link.messages.messages.size(), 4u);
    for (const auto& message : overlong.link.messages.messages) {
        EXPECT_EQ(message.text, kSubscriptOutOfRange);
        EXPECT_EQ(message.icon, MsgIcon::Warning);
    }
    EXPECT_TRUE(overlong.link.session.abort_comm);

    BootLinkRig good;
    EXPECT_EQ(good.boot.ReadData(BclCmdReadFlash, buffer, 140, 1024), 140);
    EXPECT_EQ(buffer[0], good.link.device.boot_loader->flash[1024]);
    // The last of 140 bytes from address 1024 is 1024 + 139 = 1163, so both ends of the block are
    // checked.
    EXPECT_EQ(buffer[139], good.link.device.boot_loader->flash[1163]);
}

// One byte does not count as a reply: the wait goes on to the full 5000 ms, and the query is not
// sent again. The caller gets an empty string either way; report_comm_failure decides only whether
// a message appears.
TEST(BootLink, ALoneReplyByteRunsIntoTheTimeOut) {
    for (bool report : {false, true}) {
        BootLinkRig rig(false);
        rig.boot.report_comm_failure = report;
        rig.link.device.short_replies = 1;
        rig.link.device.short_reply_bytes = 1;
        EXPECT_EQ(rig.boot.SendReadDeviceInfoQuery(), "");
        EXPECT_EQ(rig.link.port.writes.size(), 1u);
        EXPECT_EQ(rig.Since(0), 5000ms);
        EXPECT_EQ(rig.link.messages.messages.size(), report ? 1u : 0u);
        if (report) {
            EXPECT_EQ(rig.link.messages.messages[0].text, kLinkFailureText);
        }
    }
}

// Silence of 50 ms ends a frame. A 30 ms pause inside the reply is bridged and the first try
// succeeds, while 120 ms cuts the same reply in two.
TEST(BootLink, TheFrameGapJoinsOrSplitsAReply) {
    BootLinkRig joined;
    joined.link.device.split_reply = test::FakeZelmo::SplitReply{.at = 2, .gap = 30ms};
    EXPECT_TRUE(joined.boot.SendConnect());
    EXPECT_EQ(joined.link.port.writes.size(), 1u);

    BootLinkRig split;
    split.link.device.split_reply = test::FakeZelmo::SplitReply{.at = 2, .gap = 120ms};
    Bytes connect = BootCommandFrame(BclCmdConnect);
    AppendCrc(connect);
    // Sending and receiving by hand shows the two pieces one at a time, which SendConnect would
    // not reveal.
    ASSERT_TRUE(split.boot.TransmitFrame(connect));
    LinkReply first = split.boot.ReceiveFrame();
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->size(), 2u);
    LinkReply second = split.boot.ReceiveFrame();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->size(), 2u);
}

// The end of an erase reply is found by a longer silence than the usual 50 ms gap: the reply comes
// at 700 ms and the call returns at 2700 ms. The reboot afterwards must be back to the short gap.
TEST(BootLink, AnEraseReplyEndsAfterTwoSecondsOfSilence) {
    BootLinkRig rig;
    rig.link.device.reply_delay = 700ms;
    EXPECT_TRUE(rig.boot.SendErase(BclCmdEraseFlash));
    EXPECT_EQ(rig.Since(0), 700ms + 2000ms);
    rig.link.device.reply_delay = 0ms;
    EXPECT_TRUE(rig.boot.SendReboot());
    EXPECT_EQ(rig.Since(1), 50ms);
}

TEST(BootLink, StopEndsTheWaitAtOnce) {
    BootLinkRig rig;
    rig.link.device.silent = true;
    rig.boot.report_comm_failure = true;
    // The stop is set to fall 1200 ms into the wait, as the write goes out without any virtual
    // time passing before it.
    rig.link.clock.At(rig.link.clock.Now() + 1200ms,
                      [&rig] { rig.link.session.abort_comm = true; });
    BclBuffer data{};
    EXPECT_FALSE(rig.boot.WriteData(BclCmdWriteFlash, data, 8, 1024));
    EXPECT_EQ(rig.link.port.writes.size(), 1u);
    EXPECT_EQ(rig.Since(0), 1200ms);
    // Reporting is switched on above, so the empty list proves that a stop by the user is not
    // treated as a link failure.
    EXPECT_TRUE(rig.link.messages.messages.empty());
}

}  // namespace
}  // namespace plinkqv
