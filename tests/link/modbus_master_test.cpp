/*
 * Checks single Modbus requests and their replies over an in-memory port, with a simulated device
 * and clock. ModbusTransaction puts the CRC into the request, reopens the port, sends, waits and
 * validates the reply; depending on how that goes it retries, fails silently or fails with a
 * message. The tests tell these paths apart by the number of frames written, the simulated time
 * that passed, the returned LinkResult and the abort flag. The fixture opens the port first, and
 * tests that loop over device faults build a fresh link for each case.
 */
#include "link/modbus_master.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_frames.h"

namespace plinkqv {
namespace {

using namespace std::chrono_literals;
using test::MemoryLink;

using Bytes = std::vector<uint8_t>;

// A request with room for its CRC.
Bytes Request(Bytes body) {
    // resize appends two zero bytes, which the transaction overwrites with the checksum: Ping(1)
    // is 01 64 00 06 00 00 plus these two, and leaves ending in 90 03.
    body.resize(body.size() + 2);
    return body;
}

Bytes Ping(uint8_t id) { return Request({id, FcReadArea, BlockTypeQuery, AreaTime, 0, 0}); }

TEST(LinkTiming, TheLinksConstants) {
    LinkTiming timing;
    // The elapsed times expected further down are built from these values: 300 ms, 4000 ms and 50
    // ms make up one ordinary attempt without an answer.
    EXPECT_EQ(timing.FrameGapMs, 500ms);
    EXPECT_EQ(timing.ResponseTimeoutMs, 4000ms);
    EXPECT_EQ(timing.PortTestTimeoutMs, 200ms);
    EXPECT_EQ(timing.PortSettleMs, 300ms);
    EXPECT_EQ(timing.RetryPauseMs, 50ms);
    EXPECT_EQ(timing.LinkAttempts, 3);
    EXPECT_EQ(kMaxReplyBytes, 256u);
}

TEST(LinkBytes, SwapWordBytesAndWordByte) {
    EXPECT_EQ(SwapWordBytes(0x1234), 0x3412);
    // The result is a signed 16-bit value: 0x00FF swaps to 0xFF00, which reads as -256.
    EXPECT_EQ(SwapWordBytes(0x00FF), -256);
    EXPECT_EQ(SwapWordBytes(-256), 0x00FF);
    // 262 is 0x0106, so the high byte is 1 and the low byte 6; the flag selects the low one.
    EXPECT_EQ(WordByte(262, false), 1);
    EXPECT_EQ(WordByte(262, true), 6);
    EXPECT_EQ(WordByte(0xFFFF, false), 0xFF);
}

TEST(LinkBytes, ValidateReplyChecksInOrder) {
    auto reply = [](Bytes body, bool spoil_crc = false) {
        body = test::WithCrc(std::move(body));
        // Flipping one bit after the CRC is added spoils the checksum but leaves address and
        // function readable, so a case can show which check comes first.
        if (spoil_crc) body.back() ^= 1;
        return body;
    };
    struct Case {
        std::string name;
        Bytes reply;
        std::optional<LinkResult> cause;  // none: valid
    };
    // The CRC is judged before the address: the second case fails both and reports the CRC. An
    // exception counts as such only when it answers the function asked: 0x83 is 3 with the top bit
    // set, while 0x84 belongs to function 4 and is a wrong function.
    const Case cases[] = {
        {"3 bytes", {1, 3, 0}, LinkResult::LinkShortFrame},
        {"bad CRC and foreign ID", reply({9, 3, 2, 0, 5}, true), LinkResult::LinkCrcMismatch},
        {"foreign ID", reply({9, 3, 2, 0, 5}), LinkResult::LinkWrongAddress},
        {"exception", reply({1, 0x83, 2}), LinkResult::LinkExceptionReply},
        {"exception to another function", reply({1, 0x84, 2}), LinkResult::LinkWrongFunction},
        {"other function", reply({1, 4, 2, 0, 5}), LinkResult::LinkWrongFunction},
        {"valid", reply({1, 3, 2, 0, 5}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::CauseOf(ValidateReply(c.reply, 1, 3)), c.cause) << c.name;
}

class LinkTest : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body. Opening writes no frame, so
    // port.writes counts only what the test sends.
    void SetUp() override { ASSERT_TRUE(link.master.OpenCommPort()); }

    // The link's time since `from`.
    std::chrono::milliseconds Since(LinkClock::TimePoint from) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(link.clock.Now() - from);
    }

    MemoryLink link;
};

TEST_F(LinkTest, RequestsGoOutAsTheirGoldenFrames) {
    struct Case {
        Bytes request;
        Bytes wire;
    };
    const Case cases[] = {
        {Ping(1), {0x01, 0x64, 0x00, 0x06, 0x00, 0x00, 0x90, 0x03}},
        {Request({1, 2, WordByte(0, false), WordByte(0, true), WordByte(40, false),
                  WordByte(40, true)}),
         {0x01, 0x02, 0x00, 0x00, 0x00, 0x28, 0x78, 0x14}},
        {Request({1, 4, 0x00, 0x30, 0x00, 0x08}), {0x01, 0x04, 0x00, 0x30, 0x00, 0x08, 0xF1, 0xC3}},
        {Request({1, 3, 0x01, 0x00, 0x00, 0x06}), {0x01, 0x03, 0x01, 0x00, 0x00, 0x06, 0xC4, 0x34}},
        {Request({1, 17}), {0x01, 0x11, 0xC0, 0x2C}},
    };
    for (const Case& c : cases) {
        // The transaction needs a buffer it can write the CRC into, and the cases are const.
        Bytes request = c.request;
        const LinkReply reply = link.master.ModbusTransaction(request, false);
        ASSERT_TRUE(reply);
        EXPECT_EQ(link.port.writes.back(), c.wire);
        EXPECT_EQ(*reply, link.device.log.back().reply);
    }
    ASSERT_TRUE(link.master.ProbeCommPort());
    EXPECT_EQ(link.port.writes.back(), (Bytes{0x00, 0x00, 0x00, 0x00, 0xAA}));
    EXPECT_TRUE(link.messages.messages.empty());
}

TEST_F(LinkTest, ASilentDeviceFailsAfterThreeAttempts) {
    link.device.silent = true;
    const auto start = link.clock.Now();
    Bytes request = Ping(1);
    const LinkReply reply = link.master.ModbusTransaction(request, false);
    ASSERT_FALSE(reply);
    EXPECT_EQ(link.port.writes.size(), 3u);
    // An attempt costs the reopen's settling, the full time-out and the retry pause, and the last
    // attempt pauses too: three times 4350 ms is 13050 ms.
    EXPECT_EQ(Since(start), 3 * (300ms + 4000ms + 50ms));
    ASSERT_EQ(link.messages.messages.size(), 1u);
    EXPECT_EQ(link.messages.messages[0].text,
              "The communication with the device was unsuccessful because the communication "
              "cable may be faulty or not connected or the device may not be powered ON.\r\n\r\n"
              "Please verify the proper connection and try again. \r\n\r\n"
              "Please also verify the MODBUS ID settings.");
    EXPECT_EQ(link.messages.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(link.messages.messages[0].title, "P-LINK QV");
    // Giving up after time-outs raises the abort flag, unlike an invalid reply, which leaves it
    // down.
    EXPECT_TRUE(link.session.abort_comm);
    EXPECT_FALSE(link.master.ModbusTimeoutArmed());
    EXPECT_EQ(reply.error(), LinkResult::LinkTimedOut);
}

TEST_F(LinkTest, DuringAProbeAttemptsFollowWithoutPauseOrText) {
    link.device.silent = true;
    link.state.probe.modbus_id_probe = true;
    const auto start = link.clock.Now();
    Bytes request = Ping(254);
    const LinkReply reply = link.master.ModbusTransaction(request, false);
    ASSERT_FALSE(reply);
    EXPECT_EQ(link.port.writes.size(), 3u);
    EXPECT_EQ(Since(start), 3 * (300ms + 4000ms));
    EXPECT_TRUE(link.messages.messages.empty());
    EXPECT_EQ(link.windows.error_dialogs, 0);
    EXPECT_TRUE(link.session.abort_comm);

    // The third address tried shows the communication error dialog instead.
    link.state.probe.probe_attempt = 2;
    // probe_attempt counts from 0, so 2 means the third address. The abort flag left by the first
    // request does not stop this one.
    request = Ping(1);
    EXPECT_FALSE(link.master.ModbusTransaction(request, false));
    EXPECT_EQ(link.windows.error_dialogs, 1);
    EXPECT_TRUE(link.messages.messages.empty());
}

TEST_F(LinkTest, ADuringAProbeReplyEchoingAddressAndFunctionFindsTheDevice) {
    link.device.bad_crc = true;
    link.state.probe.modbus_id_probe = true;
    Bytes request = Ping(1);
    const LinkReply reply = link.master.ModbusTransaction(request, false);
    // Outside a probe the same bad CRC ends the request with LinkCrcMismatch after one write; here
    // an echoed address and function are enough.
    ASSERT_TRUE(reply);
    EXPECT_TRUE(link.state.probe.device_found);
    EXPECT_EQ(link.port.writes.size(), 3u);  // the remaining attempts are still made

    // A scan makes one attempt per address.
    link.state.probe.device_found = false;
    link.state.probe.modbus_id_scan = true;
    // The scan flag comes on top of the probe flag and cuts three attempts to one, so the write
    // count goes from 3 to 4.
    link.device.silent = true;
    request = Ping(17);
    EXPECT_FALSE(link.master.ModbusTransaction(request, false));
    EXPECT_EQ(link.port.writes.size(), 4u);
}

TEST_F(LinkTest, InvalidRepliesFailAtOnceWithoutText) {
    struct Case {
        std::string name;
        void (*spoil)(test::FakeZelmo&);
        LinkResult result;
    };
    // In these cases a complete reply arrived, so the master does not repeat the request, unlike
    // after silence or a short frame.
    const Case cases[] = {
        {"bad CRC", [](test::FakeZelmo& d) { d.bad_crc = true; }, LinkResult::LinkCrcMismatch},
        {"foreign ID", [](test::FakeZelmo& d) { d.foreign_id = 9; }, LinkResult::LinkWrongAddress},
        {"exception", [](test::FakeZelmo& d) { d.exception_code = 2; },
         LinkResult::LinkExceptionReply},
    };
    for (const Case& c : cases) {
        // The expected write count and the device's faults belong to one case, so each needs a
        // link without history; the fixture's own link stays unused.
        MemoryLink fresh;
        ASSERT_TRUE(fresh.master.OpenCommPort());
        c.spoil(fresh.device);
        const auto start = fresh.clock.Now();
        Bytes request = Ping(1);
        const LinkReply reply = fresh.master.ModbusTransaction(request, false);
        ASSERT_FALSE(reply) << c.name;
        EXPECT_EQ(fresh.port.writes.size(), 1u) << c.name;
        // The reopen's pause, and no time-out waited for.
        EXPECT_EQ(fresh.clock.Now() - start, 300ms) << c.name;
        EXPECT_TRUE(fresh.messages.messages.empty()) << c.name;
        EXPECT_FALSE(fresh.session.abort_comm) << c.name;
        EXPECT_EQ(reply.error(), c.result) << c.name;
    }
}

TEST_F(LinkTest, ShortRepliesAreRetried) {
    // The first attempt gets a cut frame, the second the complete 11 bytes, and the request
    // succeeds without a message.
    link.device.short_replies = 1;
    Bytes request = Ping(1);
    const LinkReply reply = link.master.ModbusTransaction(request, false);
    ASSERT_TRUE(reply);
    EXPECT_EQ(link.port.writes.size(), 2u);
    EXPECT_EQ(reply->size(), 11u);
    EXPECT_TRUE(link.messages.messages.empty());
}

TEST_F(LinkTest, ARetriedBlockWriteGoesOutAsARepeat) {
    struct Case {
        uint8_t type;
        bool repeat_flag;
        uint8_t retried_type;
    };
    // Of these types, only Next sent with the flag set changes on the second attempt. First and
    // Last keep theirs even with the flag.
    const Case cases[] = {
        {BlockTypeNext, true, BlockTypeRepeat},
        {BlockTypeNext, false, BlockTypeNext},
        {BlockTypeFirst, true, BlockTypeFirst},
        {BlockTypeLast, true, BlockTypeLast},
    };
    for (const Case& c : cases) {
        MemoryLink fresh;
        ASSERT_TRUE(fresh.master.OpenCommPort());
        fresh.device.short_replies = 1;
        Bytes request = Request({1, FcWriteArea, c.type, AreaProgramImage, 2, 2, 0xAB, 0xCD});
        (void)fresh.master.ModbusTransaction(request, c.repeat_flag);
        ASSERT_EQ(fresh.port.writes.size(), 2u);
        Bytes retried = fresh.port.writes[1];
        EXPECT_EQ(retried[2], c.retried_type);
        // The retry may differ from the first frame only in byte 2 and the checksum. AppendCrc
        // writes over the last two bytes, so the length stays the same.
        Bytes expected = fresh.port.writes[0];
        expected[2] = c.retried_type;
        AppendCrc(expected);
        EXPECT_EQ(retried, expected);  // same block and data, a fresh CRC
    }
}

TEST_F(LinkTest, StopDuringTheWaitEndsTheTransaction) {
    link.device.silent = true;
    const auto start = link.clock.Now();
    // The callback runs while the transaction waits. Of the 1000 ms, 300 go to the reopen, so it
    // strikes 700 ms into the response wait, and the request ends at that moment without using up
    // the 4000 ms.
    link.clock.At(start + 1000ms, [this] {
        link.session.abort_comm = true;
        link.master.CloseCommPort();
    });
    Bytes request = Ping(1);
    const LinkReply reply = link.master.ModbusTransaction(request, false);
    ASSERT_FALSE(reply);
    EXPECT_EQ(link.port.writes.size(), 1u);
    EXPECT_EQ(Since(start), 1000ms);
    EXPECT_TRUE(link.messages.messages.empty());
    EXPECT_EQ(link.windows.error_dialog_closes, 1);
    EXPECT_EQ(reply.error(), LinkResult::LinkAborted);
    // The port stays closed: a further request fails silently.
    EXPECT_FALSE(link.master.ModbusTransaction(request, false));
    EXPECT_EQ(link.port.writes.size(), 1u);
    EXPECT_TRUE(link.messages.messages.empty());
}

TEST_F(LinkTest, TheProbePassesOnAnEchoingLineWhoseRequestsThenFail) {
    link.device.echo_writes = true;
    link.device.pacing_baud = 9600;
    EXPECT_TRUE(link.master.ProbeCommPort());
    EXPECT_TRUE(link.messages.messages.empty());
    EXPECT_FALSE(link.session.abort_comm);

    // The echo of the probe arrived during the settle pause and was dropped before the next
    // write. That request's own echo then comes first and is taken as the reply: byte 2 of
    // an FC 3 request (the start's high byte, 1) reads as a byte count, the frame ends after 6
    // bytes and fails its CRC. So on an echoing line this request fails, at once and silently,
    // rather than being misread (not every request does: the copy of an area query without
    // data is itself a well-formed reply). The master keeps the copy: a reply can equal its
    // request byte for byte (an acknowledged write), so dropping what looks like the request
    // is no cure.
    for (int i = 0; i < 2; ++i) {
        Bytes request = Request({1, FcReadHoldingRegisters, 0x01, 0x00, 0x00, 0x06});
        const LinkReply reply = link.master.ModbusTransaction(request, false);
        ASSERT_FALSE(reply) << "request " << i;
        EXPECT_EQ(reply.error(), LinkResult::LinkCrcMismatch) << "request " << i;
        // Address, function and byte count, then six registers of two bytes, then the CRC: the
        // device did answer in full, with 17 bytes, so the failure comes from the echo ahead of
        // it.
        EXPECT_EQ(link.device.log.back().reply.size(), 3u + 12u + 2u) << "request " << i;
    }
    EXPECT_EQ(link.port.writes.size(), 3u);  // the probe and one attempt per request
    EXPECT_TRUE(link.messages.messages.empty());
    EXPECT_FALSE(link.session.abort_comm);
}

TEST_F(LinkTest, TheProbeFailsOnAFailedWrite) {
    link.port.refuse_write = "Input/output error";
    EXPECT_FALSE(link.master.ProbeCommPort());
    ASSERT_EQ(link.messages.messages.size(), 2u);
    EXPECT_EQ(link.messages.messages[0].text, "Input/output error");
    EXPECT_EQ(link.messages.messages[1].text, kLinkFailureText);
}

TEST_F(LinkTest, APortThatDoesNotReopenWarnsOnEveryAttempt) {
    // Set after the fixture has opened the port, so it is the reopen before each attempt that
    // fails. The three attempts report it one by one, and the general text follows once at the
    // end.
    link.port.refuse_open = "Permission denied";
    Bytes request = Ping(1);
    const LinkReply reply = link.master.ModbusTransaction(request, false);
    ASSERT_FALSE(reply);
    std::vector<std::string> texts;
    for (const auto& message : link.messages.messages) texts.push_back(message.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Permission denied", "Permission denied",
                                               "Permission denied", kLinkFailureText}));
    EXPECT_TRUE(link.port.writes.empty());
}

TEST_F(LinkTest, TheResponseTimeoutArmsOnlyOnce) {
    link.master.StartModbusTimeout();
    link.clock.Sleep(4000ms);
    // The test sets the flag itself, once the full time-out has passed. A second start while armed
    // must leave it set, or an expired wait would look like a new one; a start after a stop clears
    // it.
    link.state.comm_timeout = true;
    link.master.StartModbusTimeout();  // already armed: no restart, the flag stays
    EXPECT_TRUE(link.state.comm_timeout);
    link.master.StopModbusTimeout();
    link.master.StartModbusTimeout();
    EXPECT_FALSE(link.state.comm_timeout);
}

TEST_F(LinkTest, ApplyCommSettingsTakesTheChosenLine) {
    CommLineChoice choice;
    choice.baud_rate = "2400";
    choice.parity = "EVEN";
    choice.stop_bit = "2";
    link.settings.line = choice;
    EXPECT_EQ(CommSettingsText(choice), "2400,E,8,2");
    EXPECT_TRUE(link.master.ApplyCommSettings());
    ASSERT_TRUE(link.master.OpenCommPort());
    EXPECT_EQ(link.port.settings,
              (SerialLineSettings{2400, SerialParity::Even, 8, SerialStopBits::Two}));

    // 9601 is not an accepted rate. A refused choice must leave the last good line in place, here
    // 2400 baud.
    link.settings.line.baud_rate = "9601";
    const LinkDone refused = link.master.ApplyCommSettings();
    ASSERT_FALSE(refused);
    EXPECT_EQ(LinkResultText(refused.error()), std::string("Invalid property value"));
    EXPECT_EQ(link.master.LineSettings().baud_rate, 2400);  // kept
}

}  // namespace
}  // namespace plinkqv
