/*
 * Runs the area requests against a simulated device on an in-memory link, and checks both the
 * frames on the wire and the data that arrives at either end. AreaRig builds the device, the link
 * and the object graph; a test sets a fault or a device value, makes its requests and compares the
 * recorded frames with expected ones. Long areas travel as numbered blocks of up to 240 bytes, so
 * much of the checking concerns block order, lengths, retries and progress. Settings, firmware
 * version, date, time and mode commands follow. The rig opens the port first unless told not to,
 * which lets the settings test see the requests handle it themselves.
 */
#include "link/area_requests.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "platform/locale_formats.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_frames.h"
#include "tests/support/link_graph_doubles.h"
#include "tests/support/port_doubles.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

using test::WithCrc;

// A link to a patterned device, and a bar for the transfers that report their progress; the port
// is open unless the test is about the port handling.
struct AreaRig {
    // The body runs after all members are built, so it can use master although that is declared
    // further down.
    explicit AreaRig(bool open_port = true) {
        link.device.FillPattern();
        if (open_port) (void)master.OpenCommPort();
    }
    test::RecordingProgress progress;
    // The declaration order matters from here on: graph is built from link and doubles, and the
    // references below it are bound to objects that graph holds.
    test::MemoryLinkParts link;
    test::LinkGraphDoubles doubles;
    std::string date_format = "dd/MM/yyyy";
    // The date lambda captures this and reads date_format at each call, so a test can change the
    // format after the rig is built. The rig must therefore stay where it was constructed.
    LinkGraph graph = doubles.Graph(
        link.Services(), LocaleFormats{.short_date_format = [this] { return date_format; },
                                       .long_time_text =
                                           [](int h, int m, int s) {
                                               // An unmistakable made-up format, so that a time
                                               // formatted by the locale can be told from the plain
                                               // text of the device's values.
                                               return "long " + std::to_string(h) + "." +
                                                      std::to_string(m) + "." + std::to_string(s);
                                           }});
    ModbusMaster& master = *graph.master;
    AreaRequests& areas = *graph.areas;
    test::ScriptedPortSettings& port_settings = doubles.port_settings;
    test::RecordingScreenPointer& pointer = doubles.pointer;

    // The area frames on the wire (the port probe aside).
    std::vector<Bytes> AreaFrames() const {
        std::vector<Bytes> frames;
        // The size is tested before byte 1 is read. Eight bytes is the shortest area frame: six of
        // header and two of CRC.
        for (const Bytes& frame : link.port.writes)
            if (frame.size() >= 8 && (frame[1] == FcReadArea || frame[1] == FcWriteArea))
                frames.push_back(frame);
        return frames;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> shown;
        for (const auto& m : link.messages.messages) shown.push_back(m.text);
        return shown;
    }
};

// Neighbouring blocks start with different bytes, so swapped blocks show up: with seed 1, block 1
// starts with 1 and block 2 with (240 * 7 + 1) % 256 = 145.
DeviceProgramImage PatternImage(int seed) {
    DeviceProgramImage image;
    for (size_t k = 0; k < image.bytes.size(); ++k)
        image.bytes[k] = static_cast<uint8_t>((k * 7 + static_cast<size_t>(seed)) % 256);
    return image;
}

TEST(AreaRequests, AProgramReadIsOneQueryAndSeventeenBlocks) {
    AreaRig rig;
    const Result<Bytes, LinkResult> bytes =
        rig.areas.ReadDeviceArea(AreaProgramImage, &rig.progress);
    ASSERT_TRUE(bytes);
    // 4018 bytes are 16 full blocks of 240 and a last one of 178.
    ASSERT_EQ(bytes->size(), 4018u);
    EXPECT_TRUE(
        std::equal(rig.link.device.program.begin(), rig.link.device.program.end(), bytes->begin()));

    // The query comes first, then one First request and sixteen Next requests, each for a single
    // block.
    std::vector<Bytes> expected{AreaReadFrame(1, BlockTypeQuery, AreaProgramImage),
                                AreaReadFrame(1, BlockTypeFirst, AreaProgramImage)};
    for (int k = 0; k < 16; ++k) expected.push_back(AreaReadFrame(1, BlockTypeNext, 2));
    EXPECT_EQ(rig.AreaFrames(), expected);
    // Spelled out byte by byte, so the frame helper used above is checked too.
    EXPECT_EQ(expected[0], WithCrc({1, 100, 0, 2, 0, 0}));
    const auto& bar = rig.progress.shown;
    ASSERT_FALSE(bar.empty());
    // The maximum counts 17 full blocks, 17 * 240 = 4080, while the value counts bytes received.
    // The bar therefore ends at 4018, short of its maximum.
    EXPECT_EQ(bar.front().max, 4080);
    EXPECT_EQ(bar.back().max, 4080);
    EXPECT_EQ(bar.back().value, 4018);

    const Result<DeviceProgramImage, LinkResult> image = rig.areas.ReadProgramImage();
    ASSERT_TRUE(image);
    EXPECT_TRUE(
        std::equal(image->bytes.begin(), image->bytes.end(), rig.link.device.program.begin()));
    EXPECT_EQ(bar.size(), 18u);  // a read without a sink moves no bar
}

TEST(AreaRequests, AProgramWriteIsSeventeenBlocksEndingWith178Bytes) {
    AreaRig rig;
    const DeviceProgramImage image = PatternImage(1);
    ASSERT_TRUE(rig.areas.WriteProgramImage(image, &rig.progress));
    const std::vector<Bytes> frames = rig.AreaFrames();
    ASSERT_EQ(frames.size(), 17u);
    for (size_t i = 0; i < frames.size(); ++i) {
        // The block type depends on the position: First opens the transfer, Last closes it, and
        // Next is everything between.
        const uint8_t type = i == 0 ? BlockTypeFirst : i == 16 ? BlockTypeLast : BlockTypeNext;
        const size_t count = i == 16 ? 178 : 240;
        const Bytes data(image.bytes.begin() + static_cast<std::ptrdiff_t>(240 * i),
                         image.bytes.begin() + static_cast<std::ptrdiff_t>(240 * i + count));
        // Block numbers on the wire start at 1, one above the loop index.
        EXPECT_EQ(frames[i],
                  AreaWriteFrame(1, type, AreaProgramImage, static_cast<uint8_t>(i + 1), data))
            << i;
    }
    EXPECT_EQ(frames[16].size(), 178u + 8u);
    // Seventeen blocks make one commit; the device does not store the program block by block.
    EXPECT_EQ(rig.link.device.program_commits, 1);
    EXPECT_TRUE(
        std::equal(image.bytes.begin(), image.bytes.end(), rig.link.device.program.begin()));
    const auto& bar = rig.progress.shown;
    // For a write the maximum is the length plus one block, 4018 + 240 = 4258, and the value again
    // stops at the bytes sent.
    EXPECT_EQ(bar.front().max, 4258);
    EXPECT_EQ(bar.back().max, 4258);
    EXPECT_EQ(bar.back().value, 4018);
}

TEST(AreaRequests, ALostBlockReplyIsRetriedAsARepeatOfTheSameBlock) {
    AreaRig rig;
    // The device's answer to the second block is lost, so that block has to be sent again: 17
    // frames become 18.
    rig.link.device.lost_reply = 2;
    const DeviceProgramImage image = PatternImage(5);
    ASSERT_TRUE(rig.areas.WriteProgramImage(image));
    const std::vector<Bytes> frames = rig.AreaFrames();
    ASSERT_EQ(frames.size(), 18u);
    Bytes repeat = frames[1];
    // The repeat differs from the lost block only in its type byte. The CRC covers that byte, so
    // it is worked out after the change.
    repeat[2] = BlockTypeRepeat;
    AppendCrc(repeat);
    EXPECT_EQ(frames[2], repeat);
    // The block number stays at 2. The image comparison below shows that the repeated data did not
    // shift the blocks after it.
    EXPECT_EQ(frames[2][4], 2);
    EXPECT_TRUE(
        std::equal(image.bytes.begin(), image.bytes.end(), rig.link.device.program.begin()));
}

TEST(AreaRequests, BlockLengthsOfOtherAreas) {
    struct Case {
        size_t length;
        std::vector<std::pair<uint8_t, uint8_t>> blocks;  // type and count of every frame
    };
    // A single block goes as First with no Last after it. A longer area must end with Last even if
    // nothing is left: 480 bytes fill two blocks, so an empty Last follows, while 250 leaves 10
    // bytes for it.
    const Case cases[] = {
        {8, {{BlockTypeFirst, 8}}},
        {480, {{BlockTypeFirst, 240}, {BlockTypeNext, 240}, {BlockTypeLast, 0}}},
        {250, {{BlockTypeFirst, 240}, {BlockTypeLast, 10}}},
    };
    for (const Case& c : cases) {
        AreaRig rig;
        const Bytes bytes(c.length, 0x5A);
        EXPECT_TRUE(rig.areas.WriteDeviceArea(AreaProgramImage, bytes, c.length)) << c.length;
        std::vector<std::pair<uint8_t, uint8_t>> sent;
        // Byte 2 of a write frame is the block type and byte 5 the count of data bytes.
        for (const Bytes& frame : rig.AreaFrames()) sent.push_back({frame[2], frame[5]});
        EXPECT_EQ(sent, c.blocks) << c.length;
    }
}

TEST(AreaRequests, TheSettingsRecordGoesAsOneFirstBlockAndComesBackAsOne) {
    AreaRig rig;
    // The password goes out low byte first, 0x1234 as 0x34, 0x12, and the remaining fields follow
    // in their order, eight bytes in all.
    const DeviceSettingsRecord record{0x1234, 2, 1, 5, 1, {7, 8}};
    ASSERT_TRUE(rig.areas.WriteSettingsRecord(record));
    EXPECT_EQ(rig.AreaFrames(),
              std::vector<Bytes>{WithCrc({1, 101, 4, 4, 1, 8, 0x34, 0x12, 2, 1, 5, 1, 7, 8})});
    EXPECT_EQ(rig.link.device.settings_commits, 1);

    const Result<DeviceSettingsRecord, LinkResult> back = rig.areas.ReadSettingsRecord();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    const std::vector<Bytes> frames = rig.AreaFrames();
    // The log still holds the write, so the read's query is frame 1 and its block request frame 2.
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2], AreaReadFrame(1, BlockTypeFirst, AreaSettings));
}

TEST(AreaRequests, AReadThatGoesWrongGivesNothing) {
    struct Case {
        std::string name;
        std::function<void(AreaRig&)> fault;
        size_t received;                  // the bytes ReadDeviceArea gives (0: it fails)
        std::optional<LinkResult> cause;  // why it fails
        size_t area_frames;               // the query and the block requests sent
    };
    using enum LinkResult;
    // The frame counts include the query. A bad block 5 ends the read after 1 + 5 = 6 frames. With
    // sixteen blocks, 16 * 240 = 3840 bytes arrive and the raw read succeeds. In the last case the
    // query and nine blocks are answered, and the next block is requested three times before the
    // timeout: 10 + 3 = 13.
    const Case cases[] = {
        {"restart at block 2", [](AreaRig& r) { r.link.device.restart_at_block_2 = true; }, 0,
         LinkBadReply, 4},
        {"a 0-byte block",
         [](AreaRig& r) {
             r.link.device.resized_block = test::FakeZelmo::ResizedBlock{5, 0};
         },
         0, LinkBadReply, 6},
        {"241 bytes in a block",
         [](AreaRig& r) {
             r.link.device.resized_block = test::FakeZelmo::ResizedBlock{3, 241};
         },
         0, LinkBadReply, 4},
        {"16 blocks", [](AreaRig& r) { r.link.device.program_blocks = 16; }, 3840, std::nullopt,
         17},
        {"no blocks", [](AreaRig& r) { r.link.device.program_blocks = 0; }, 0, LinkBadReply, 1},
        {"Stop between blocks",
         [](AreaRig& r) {
             // The stop is set off by the link's own clock two seconds into the read. Its frame
             // count is 0, which means it is not checked.
             r.link.clock.At(r.link.clock.Now() + 2s, [&r] { r.link.session.abort_comm = true; });
         },
         0, LinkAborted, 0},
        {"link broken after block 9", [](AreaRig& r) { r.link.device.broken_after = 10; }, 0,
         LinkTimedOut, 13},
    };
    for (const Case& c : cases) {
        // Every fault is tried on both reads. ReadProgramImage must fail in each case, even for
        // the 3840 bytes that the raw read accepts, because a whole image takes 4018.
        for (bool whole_image : {false, true}) {
            AreaRig rig;
            c.fault(rig);
            if (!whole_image) {
                const Result<Bytes, LinkResult> bytes = rig.areas.ReadDeviceArea(AreaProgramImage);
                EXPECT_EQ(bytes ? bytes->size() : 0u, c.received) << c.name;
                EXPECT_EQ(test::CauseOf(bytes), c.cause) << c.name;
                if (c.area_frames > 0) {
                    EXPECT_EQ(rig.AreaFrames().size(), c.area_frames) << c.name;
                }
                continue;
            }
            EXPECT_FALSE(rig.areas.ReadProgramImage()) << c.name;
        }
    }
}

TEST(AreaRequests, TheDeviceSettingsKeepThePasswordInTheProgramsOrder) {
    for (bool big_endian : {false, true}) {
        // The port starts closed, so the settings calls have to open it themselves; the checks
        // after the read show it closed again with no timeout armed.
        AreaRig rig(false);
        // The program's setting and the device's own order are switched together, so the password
        // must read as 0x1234 either way.
        rig.link.settings.big_endian = big_endian;
        rig.link.device.SetPassword(0x1234, true, big_endian);
        Result<DeviceSettingsRecord, LinkResult> read = rig.areas.ReadDeviceSettings();
        ASSERT_TRUE(read);
        DeviceSettingsRecord record = *read;
        EXPECT_EQ(record.password, 0x1234) << big_endian;
        EXPECT_EQ(record.flags, 2) << big_endian;
        EXPECT_FALSE(rig.link.port.IsOpen());
        EXPECT_FALSE(rig.master.ModbusTimeoutArmed());

        // The write puts its own copy into the device's order.
        record.password = 0x0102;
        ASSERT_TRUE(rig.areas.WriteDeviceSettings(record));
        const std::array<uint8_t, 2> stored{rig.link.device.settings[0],
                                            rig.link.device.settings[1]};
        // 0x0102 lies in the device as 1, 2 when big-endian and as 2, 1 otherwise.
        EXPECT_EQ(stored,
                  big_endian ? (std::array<uint8_t, 2>{1, 2}) : (std::array<uint8_t, 2>{2, 1}));
        // One hourglass and normal pair for the read and another for the write.
        EXPECT_EQ(rig.pointer.changes,
                  (std::vector<std::string>{"hourglass", "normal", "hourglass", "normal"}));
        EXPECT_TRUE(rig.link.messages.messages.empty());
    }

    // No port chosen, and none chosen in the dialog: nothing is sent.
    AreaRig rig(false);
    rig.link.settings.comm_port = 0;
    const Result<DeviceSettingsRecord, LinkResult> none = rig.areas.ReadDeviceSettings();
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), LinkResult::LinkRuntimeError);
    EXPECT_EQ(rig.port_settings.shown, 1);
    EXPECT_TRUE(rig.link.port.writes.empty());
    // The pointer goes back to normal although the request failed before anything was sent.
    EXPECT_EQ(rig.pointer.changes, (std::vector<std::string>{"hourglass", "normal"}));
}

TEST(AreaRequests, TheFirmwareVersionIsItsHexadecimalDigitsReadAsDecimal) {
    struct Case {
        uint8_t level_byte;
        std::optional<uint8_t> level;  // none: no decimal level (LinkBadReply)
    };
    // The hexadecimal digits are read as decimal ones: 0x12 is level 12, not 18. A digit above 9
    // in either half, as in 0x0A or 0xA0, gives LinkBadReply.
    for (const Case& c : {Case{0x12, 12}, Case{0x03, 3}, Case{0x0A, {}}, Case{0xA0, {}}}) {
        AreaRig rig;
        rig.link.device.device_info[11] = c.level_byte;
        const Result<uint8_t, LinkResult> level = rig.areas.ReadFirmwareVersion();
        EXPECT_EQ(level ? std::optional<uint8_t>(*level) : std::nullopt, c.level)
            << int{c.level_byte};
        if (!level) {
            EXPECT_EQ(level.error(), LinkResult::LinkBadReply);
        }
        EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 100, 0, 1, 0, 0}));
    }
    AreaRig rig;
    rig.link.device.exception_code = 2;
    const Result<uint8_t, LinkResult> level = rig.areas.ReadFirmwareVersion();
    ASSERT_FALSE(level);
    EXPECT_EQ(level.error(), LinkResult::LinkExceptionReply);
    // An exception reply comes back as an error only; no message box is shown for it.
    EXPECT_TRUE(rig.link.messages.messages.empty());
}

TEST(AreaRequests, DeviceDatesFollowTheShortDateFormat) {
    struct Case {
        std::string format;
        std::string text;
    };
    // The format decides only the order of day, month and year. The text has slashes and a
    // four-digit year in every accepted case, so dd/MMM/yy still gives 05/03/2011. Letter case
    // counts: DD/MM/YYYY is refused.
    const Case cases[] = {
        {"dd.MM.yyyy", "05/03/2011"},
        {"dd/MMM/yy", "05/03/2011"},
        {"M/d/yyyy", "03/05/2011"},
        {"MM-dd-yy", "03/05/2011"},
        {"yyyy-MM-dd", "2011/03/05"},
        {"yy.MM.dd", "2011/03/05"},
        {"d.M.yyyy", ""},
        {"DD/MM/YYYY", ""},
    };
    for (const Case& c : cases) {
        AreaRig rig;
        rig.date_format = c.format;
        // A refused format is no link error: the call succeeds with an empty text, and the date
        // has been requested from the device all the same.
        EXPECT_EQ(rig.areas.GetDeviceDateTime(AreaDate).value(), c.text) << c.format;
        EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 100, 0, 5, 0, 0}));
        if (c.text.empty()) {
            ASSERT_EQ(rig.link.messages.messages.size(), 1u) << c.format;
            const RecordedMessage& box = rig.link.messages.messages[0];
            EXPECT_EQ(box.text,
                      "Please change Regional date format computer settings to either dd/mm/yyyy "
                      "or mm/dd/yyyy.");
            EXPECT_EQ(box.icon, MsgIcon::None);
            EXPECT_EQ(box.title, "P-LINK QV");
        } else {
            EXPECT_TRUE(rig.link.messages.messages.empty()) << c.format;
        }
    }
}

// The locale's own short date, as the program reads it, for the device's 5 March 2011.
TEST(AreaRequests, DeviceDatesUnderTheLocalesShortDates) {
    struct Case {
        const char* locale_format;
        std::string text;
    };
    const Case cases[] = {
        {"d.MM.yyyy", "05/03/2011"},
        {"d MMM yyyy", "05/03/2011"},
        {"M/d/yy", "03/05/2011"},
        {"yyyy-MM-dd", "2011/03/05"},
        {"dd/MM/yyyy", "05/03/2011"},
        {"d/M/yy", "05/03/2011"},
        {"EEEE", ""},
    };
    const std::vector<std::string> regional_format{
        "Please change Regional date format computer settings to either dd/mm/yyyy or "
        "mm/dd/yyyy."};
    for (const Case& c : cases) {
        AreaRig rig;
        // The locale's pattern is converted first, and only the result reaches the request. That
        // is how a format such as d/M/yy is accepted here.
        rig.date_format = ClassicShortDateFormat(c.locale_format);
        EXPECT_EQ(rig.areas.GetDeviceDateTime(AreaDate).value(), c.text) << c.locale_format;
        // An empty date must come with exactly one message, and a readable date with none.
        EXPECT_EQ(rig.Texts(), c.text.empty() ? regional_format : std::vector<std::string>{})
            << c.locale_format;
    }
}

TEST(AreaRequests, DeviceTimesAndTheirWrites) {
    AreaRig rig;
    EXPECT_EQ(rig.areas.GetDeviceDateTime(AreaTime).value(), "long 12.34.56");
    // Hour 25 cannot go through the locale's format, so the text is the three values with two
    // digits each.
    rig.link.device.time = {25, 7, 0};  // no time of day: left as it came
    EXPECT_EQ(rig.areas.GetDeviceDateTime(AreaTime).value(), "25:07:00");

    DeviceDateTime value{2011, 3, 5, 13, 14, 15};
    ASSERT_TRUE(rig.areas.SetDeviceDateTime(value, AreaDate));
    // The date goes as day, month and two-digit year, 2011 as 11. Only the part named by the area
    // is sent, so the time fields of value stay out of this frame.
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 101, 0, 5, 0, 3, 5, 3, 11}));
    ASSERT_TRUE(rig.areas.SetDeviceDateTime(value, AreaTime));
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 101, 0, 6, 0, 3, 13, 14, 15}));
    EXPECT_EQ(rig.link.device.date, (std::array<uint8_t, 3>{5, 3, 11}));
    EXPECT_EQ(rig.link.device.time, (std::array<uint8_t, 3>{13, 14, 15}));

    // With no answer at all the call fails with a timeout, unlike a refused date format, which
    // gives an empty text.
    rig.link.device.silent = true;
    const Result<std::string, LinkResult> unread = rig.areas.GetDeviceDateTime(AreaTime);
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.error(), LinkResult::LinkTimedOut);
}

TEST(AreaRequests, RunModeAndPcMasterCommands) {
    AreaRig rig;
    ASSERT_TRUE(rig.areas.WriteDeviceRunMode(RunModeStop));
    // Written out with its two CRC bytes, so this check does not depend on the CRC helper used for
    // the other frames. The data byte 3 is RunModeStop.
    EXPECT_EQ(rig.link.port.writes.back(),
              (Bytes{0x01, 0x65, 0x00, 0x09, 0x00, 0x01, 0x03, 0x40, 0x38}));
    EXPECT_EQ(rig.link.device.run_mode, RunModeStop);
    ASSERT_TRUE(rig.areas.WritePcMasterMode());
    // The command carries no data: its count is 0, and the area number alone tells the device what
    // to do.
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 101, 0, 8, 0, 0}));
    EXPECT_TRUE(rig.link.device.pc_master_mode);
}

}  // namespace
}  // namespace plinkqv
