// The device clock window's logic over a fake device on the virtual clock: the PC's local time,
// both device generations, the clock and DST replies, the DST writes and the kept DST fields.
#include "device/device_clock.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/device_service_rig.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono;
using namespace std::chrono_literals;

// The process's time zone for one test, put back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // The old value is copied into a string, because the pointer from getenv may no longer
        // hold it once setenv has run.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // An unset TZ is removed again rather than set to an empty string, which the C library treats
    // differently. tzset then makes it take up the restored zone.
    ~TimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

// A POSIX rule, so no zone database is needed. The sign is reversed: CET-1 lies one hour ahead of
// UTC. M3.5.0 is the last Sunday of March, at the default 02:00, and M10.5.0/3 the last Sunday of
// October at 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

system_clock::time_point Utc(year_month_day day, seconds time_of_day) {
    return sys_days{day} + time_of_day;
}

// A DeviceClock with a recording window. `window` is declared before `clock`, which receives it on
// construction, and the device's DST registers are cleared before Load runs.
struct ClockRig : test::DeviceServiceRig {
    ClockRig() {
        SetDeviceDst(std::vector<int>(13, 0));  // a rule that is off
        clock.Load();
    }
    test::RecordingClockWindow window;
    DeviceClock clock{ClockServices(), window};

    // The holding registers 256-261 as the device keeps them.
    std::vector<int> DeviceRegisters() const {
        return {link.device.holding.begin(), link.device.holding.begin() + 6};
    }
    // Index 6 of the fake's registers is 262, the enable flag; the twelve values of the rule
    // follow it.
    std::vector<int> DeviceDst() const {
        return {link.device.holding.begin() + 6, link.device.holding.end()};
    }
    // Changes the fake's memory directly, so no frame is logged. A shorter list leaves the
    // remaining registers as they were; more than 13 values would run past the end.
    void SetDeviceDst(std::vector<int> values) {
        for (size_t i = 0; i < values.size(); ++i)
            link.device.holding[6 + i] = static_cast<uint16_t>(values[i]);
    }
};

TEST(DeviceClock, TransferSystemClockSendsThePcsLocalTime) {
    TimeZone cet(kCentralEurope);
    struct Case {
        system_clock::time_point instant;
        std::vector<int> registers;
    };
    // The first two instants are one second apart, but local time jumps from 01:59:59 to 03:00:00.
    // In October 00:30 and 01:30 UTC both give 02:30, so the registers cannot tell the two apart.
    // The last pair crosses the year at local midnight, an hour before UTC does.
    const Case cases[] = {
        {Utc(2024y / 3 / 31, 59min + 59s), {31, 3, 2024, 1, 59, 59}},
        {Utc(2024y / 3 / 31, 1h), {31, 3, 2024, 3, 0, 0}},
        {Utc(2024y / 10 / 27, 30min), {27, 10, 2024, 2, 30, 0}},
        {Utc(2024y / 10 / 27, 1h + 30min), {27, 10, 2024, 2, 30, 0}},
        {Utc(2024y / 2 / 29, 11h), {29, 2, 2024, 12, 0, 0}},
        {Utc(2024y / 12 / 31, 22h + 59min + 59s), {31, 12, 2024, 23, 59, 59}},
        {Utc(2024y / 12 / 31, 23h), {1, 1, 2025, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ClockRig rig;
        rig.pc_clock.now = c.instant;
        rig.clock.TransferSystemClock();
        EXPECT_EQ(rig.DeviceRegisters(), c.registers);
        EXPECT_TRUE(rig.Shown().empty());
    }
    ClockRig rig;
    rig.pc_clock.now = Utc(2024y / 12 / 31, 22h + 59min + 59s);
    rig.clock.TransferSystemClock();
    const auto writes = rig.Frames(FcWriteMultipleRegisters);
    ASSERT_EQ(writes.size(), 1u);
    // Six registers from 0x0100, which is 256, in 0x0C = 12 bytes. Values go high byte first: 31
    // is 00 1F and the year 2024 is 07 E8. The last two bytes are the CRC.
    EXPECT_EQ(writes[0], (Bytes{0x01, 0x10, 0x01, 0x00, 0x00, 0x06, 0x0C, 0x00, 0x1F, 0x00, 0x0C,
                                0x07, 0xE8, 0x00, 0x17, 0x00, 0x3B, 0x00, 0x3B, 0x07, 0x66}));
    EXPECT_TRUE(rig.window.controls_enabled);
}

TEST(DeviceClock, ALevelZeroDeviceUsesTheDateAndTimeAreas) {
    ClockRig rig;
    rig.link.device.SetProtocolLevel(0);
    rig.clock.ClockEdited({29, 2, 2024, 12, 0, 0});
    rig.clock.SetClock();
    const auto dates = rig.Frames(FcWriteArea, AreaDate);
    ASSERT_EQ(dates.size(), 1u);
    // The date travels as three bytes, 1D 02 18, or 29, 2 and 24: the year is sent without its
    // century.
    EXPECT_EQ(dates[0], (Bytes{0x01, 0x65, 0x00, 0x05, 0x00, 0x03, 0x1D, 0x02, 0x18, 0x50, 0x0A}));
    const auto date_at = rig.FrameTimes(FcWriteArea, AreaDate);
    const auto time_at = rig.FrameTimes(FcWriteArea, AreaTime);
    ASSERT_EQ(time_at.size(), 1u);
    // Date and time are separate writes here, the date first, and the device gets at least 20 ms
    // between them.
    EXPECT_GE(time_at[0] - date_at[0], 20ms);
    EXPECT_EQ(rig.link.device.time, (std::array<uint8_t, 3>{12, 0, 0}));

    // Read back under each kind of short date format: the same date.
    for (const char* format : {"dd.MM.yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        rig.short_date_format = format;
        rig.link.device.time = {7, 8, 9};
        // Moves the clock to another date first, so that a read that changed nothing could not
        // pass. The device still holds the date written above.
        rig.clock.ClockEdited({1, 1, 2000, 0, 0, 0});
        rig.clock.ReadClock();
        EXPECT_EQ(rig.clock.Clock(), (ClockValue{29, 2, 2024, 7, 8, 9})) << format;
        EXPECT_EQ(rig.window.shown_clock, rig.clock.Clock()) << format;
    }
    EXPECT_TRUE(rig.Shown().empty());

    // A date the device cannot have, and a time a 12-hour format wrote, read back or refused.
    rig.long_time_text = [](int h, int m, int s) {
        // Midnight is the awkward hour: 0:05:06 is written as hour 12 with AM and must come back
        // as hour 0, not 12.
        return test::TwentyFourHourTime(h % 12 == 0 ? 12 : h % 12, m, s) + (h < 12 ? " AM" : " PM");
    };
    rig.link.device.time = {0, 5, 6};
    rig.clock.ReadClock();
    EXPECT_EQ(rig.clock.Clock(), (ClockValue{29, 2, 2024, 0, 5, 6}));
    // April has 30 days. The reading is refused with one message, and the clock keeps the value
    // from the read before.
    rig.link.device.date = {31, 4, 24};
    rig.clock.ReadClock();
    EXPECT_EQ(rig.Shown(), std::vector<std::string>{rig.Text(kInvalidClockSettingsText)});
    EXPECT_EQ(rig.clock.Clock(), (ClockValue{29, 2, 2024, 0, 5, 6}));

    // Neither DST button sends a register request.
    rig.link.messages.messages.clear();
    rig.clock.SetDst();
    rig.clock.ReadDst();
    const std::string unsupported = rig.Text(kFirmwareLacksFeatureText);
    EXPECT_EQ(rig.Shown(), (std::vector<std::string>{unsupported, unsupported}));
    EXPECT_TRUE(rig.Frames(FcReadHoldingRegisters).empty());
    EXPECT_TRUE(rig.Frames(FcWriteMultipleRegisters).empty());
}

TEST(DeviceClock, AClockReadingGoesInWholeOrNotAtAll) {
    struct Case {
        ClockRegisters registers;
        std::optional<ClockValue> applied;
    };
    // The year keeps its full 16 bits, while 0x0100 | 29 counts as day 29 and 0x0300 as hour 0.
    // The refused readings each have one impossible part, such as 29 February in 2023, which is no
    // leap year.
    const Case cases[] = {
        {{31, 12, 2024, 23, 59, 59}, ClockValue{31, 12, 2024, 23, 59, 59}},
        // Only the low bytes carry the day, the month and the time.
        {{0x0100 | 29, 0x0200 | 2, 2024, 0x0300, 0x0400, 0x0500}, ClockValue{29, 2, 2024, 0, 0, 0}},
        {{29, 2, 2023, 10, 0, 0}, std::nullopt},
        {{31, 4, 2024, 10, 0, 0}, std::nullopt},
        {{1, 13, 2024, 10, 0, 0}, std::nullopt},
        {{1, 1, 2024, 24, 0, 0}, std::nullopt},
        {{1, 1, 0, 10, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        ClockRig rig;
        const ClockValue before{5, 6, 2020, 7, 8, 9};
        rig.clock.ClockEdited(before);
        // Loading and editing may already have shown a clock, so the counter starts again just
        // before the reading.
        rig.window.clock_shows = 0;
        rig.clock.ShowClockRegisters(c.registers);
        EXPECT_EQ(rig.clock.Clock(), c.applied.value_or(before));
        EXPECT_EQ(rig.window.clock_shows, c.applied ? 1 : 0);
        EXPECT_EQ(rig.Shown().size(), c.applied ? 0u : 1u);
        if (!c.applied) {
            EXPECT_EQ(rig.Shown()[0], rig.Text(kInvalidClockSettingsText));
        }
    }
    // Through the device: Read Device Clock.
    ClockRig rig;
    const uint16_t device_clock[] = {31, 12, 2024, 23, 59, 59};
    std::copy(std::begin(device_clock), std::end(device_clock), rig.link.device.holding.begin());
    rig.clock.ReadClock();
    EXPECT_EQ(rig.clock.Clock(), (ClockValue{31, 12, 2024, 23, 59, 59}));
}

// The pickers never pass the PC's time off as the device's: a read that brings no clock leaves
// them empty and locked, with Set Device Clock, until a clock comes in.
TEST(DeviceClock, AReadThatBringsNoClockLeavesThePickersEmpty) {
    struct Case {
        const char* name;
        std::function<void(ClockRig&)> fault;
    };
    // The faults strike at different stages: no reply at all, month 13 in register 257, a date
    // text that cannot be interpreted, hour 25, and no port to open. The outcome has to be the
    // same for each.
    const Case cases[] = {
        {"a silent device", [](ClockRig& r) { r.link.device.silent = true; }},
        {"registers no clock holds", [](ClockRig& r) { r.link.device.holding[1] = 13; }},
        {"level 0, a short date of no known form",
         [](ClockRig& r) {
             r.link.device.SetProtocolLevel(0);
             r.short_date_format = "EEEE";
         }},
        {"level 0, a time of day the device cannot have",
         [](ClockRig& r) {
             r.link.device.SetProtocolLevel(0);
             r.link.device.time = {25, 7, 0};
         }},
        {"no port", [](ClockRig& r) { r.link.settings.comm_port = 0; }},
    };
    for (const Case& c : cases) {
        ClockRig rig;
        c.fault(rig);
        rig.window.clock_shows = 0;
        rig.clock.ReadClock();
        EXPECT_EQ(rig.window.clock_shows, 0) << c.name;
        EXPECT_TRUE(rig.window.clock_empty) << c.name;
        EXPECT_FALSE(rig.window.pickers_enabled) << c.name;
        // The window's other controls come back after the failed read, so the user can try again;
        // the pickers stay locked on their own flag.
        EXPECT_TRUE(rig.window.controls_enabled) << c.name;
        EXPECT_FALSE(rig.clock.ClockShown()) << c.name;

        // Read System Clock fills them again.
        rig.pc_clock.now = Utc(2024y / 5 / 6, 12h);
        rig.clock.ReadSystemClock();
        EXPECT_FALSE(rig.window.clock_empty) << c.name;
        EXPECT_TRUE(rig.window.pickers_enabled) << c.name;
        // The expectation goes through LocalClockValue, so it holds in whatever time zone the test
        // runs.
        EXPECT_EQ(rig.window.shown_clock, LocalClockValue(rig.pc_clock.now)) << c.name;
    }

    // So does a read that succeeds, on either generation.
    for (int level : {0, 12}) {
        ClockRig rig;
        rig.link.device.SetProtocolLevel(level);
        rig.link.device.silent = true;
        rig.clock.ReadClock();
        ASSERT_TRUE(rig.window.clock_empty) << level;
        rig.link.device.silent = false;
        rig.clock.ReadClock();
        EXPECT_FALSE(rig.window.clock_empty) << level;
        EXPECT_TRUE(rig.window.pickers_enabled) << level;
        // The fake starts with this date and time on both levels.
        EXPECT_EQ(rig.window.shown_clock, (ClockValue{5, 3, 2011, 12, 34, 56})) << level;
    }
}

TEST(DeviceClock, SetDstWritesTheRuleOrSwitchesItOff) {
    // Builds a rule from its six list positions (week, weekday and month of the begin, then of the
    // end) followed by the times and the offset. Positions count from zero: week 4 is the last
    // one, weekday 0 Sunday and month 2 March.
    auto fields = [](std::array<int, 6> lists, int bh, int bm, int eh, int em, int oh, int om) {
        DstFields f;
        f.enabled = true;
        f.lists = lists;
        f.begin_hour = bh, f.begin_minute = bm, f.end_hour = eh, f.end_minute = em;
        f.offset_hours = oh, f.offset_minutes = om;
        return f;
    };
    struct Case {
        DstFields dst;
        std::vector<int> registers;
    };
    // The registers do not follow the order of the fields: each begin or end triple is followed
    // directly by its own hour and minute. So {4, 0, 2, 4, 0, 9} is split by the begin time 2, 0.
    const Case cases[] = {
        // Last Sunday of March 02:00 to last Sunday of October 03:00, one hour.
        {fields({4, 0, 2, 4, 0, 9}, 2, 0, 3, 0, 1, 0), {1, 4, 0, 2, 2, 0, 4, 0, 9, 3, 0, 1, 0}},
        {fields({0, 0, 0, 4, 6, 11}, 0, 0, 23, 59, 3, 59),
         {1, 0, 0, 0, 0, 0, 4, 6, 11, 23, 59, 3, 59}},
    };
    for (const Case& c : cases) {
        ClockRig rig;
        // The switch has its own call. DstEdited does not take over the enabled flag of the fields
        // it is given, as the switched-off example below shows.
        rig.clock.SetDstEnabled(true);
        rig.clock.DstEdited(c.dst);
        rig.clock.SetDst();
        EXPECT_EQ(rig.DeviceDst(), c.registers);
        EXPECT_TRUE(rig.Shown().empty());
    }
    ClockRig example;
    example.clock.SetDstEnabled(true);
    example.clock.DstEdited(cases[0].dst);
    example.clock.SetDst();
    ASSERT_EQ(example.Frames(FcWriteMultipleRegisters).size(), 1u);
    const Bytes frame = example.Frames(FcWriteMultipleRegisters)[0];
    // The CRC is computed over the bytes before it, so these two stand in for spelling out the
    // whole frame.
    EXPECT_EQ(Bytes(frame.end() - 2, frame.end()), (Bytes{0xFC, 0x9B}));

    ClockRig off;
    // Starts from a rule that is on, with distinct values, to show what the write touches.
    // Switching off sends a single register, 0x0106 = 262, and the other twelve keep their values.
    off.SetDeviceDst({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2});
    off.clock.DstEdited(cases[0].dst);
    off.clock.SetDst();
    EXPECT_EQ(
        off.Frames(FcWriteMultipleRegisters),
        (std::vector<Bytes>{{0x01, 0x10, 0x01, 0x06, 0x00, 0x01, 0x02, 0x00, 0x00, 0xB6, 0xF6}}));
    EXPECT_EQ(off.DeviceDst(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2}));
}

TEST(DeviceClock, ADstReplyIsCheckedWholeBeforeAnythingChanges) {
    const std::vector<int> valid{1, 4, 0, 2, 2, 0, 4, 0, 9, 3, 0, 1, 0};
    struct Case {
        std::string name;
        size_t register_index;  // 262 + index
        int value;
        std::vector<int> messages;
    };
    // Each case spoils one value of a valid reply. As positions count from zero, week 5 and month
    // 12 are already one too many.
    const Case cases[] = {
        {"begin week 7", 1, 7, {kDstWeekNotValidText}},
        {"begin week 5", 1, 5, {kDstWeekNotValidText}},
        {"begin weekday 9", 2, 9, {kDstDayNotValidText}},
        {"end month 12", 8, 12, {kDstMonthNotValidText}},
        {"begin minute 60", 5, 60, {kDstMinuteNotValidText}},
        {"offset hours 5", 11, 5, {kDstHourNotValidText}},
        {"offset minutes 60", 12, 60, {kDstMinuteNotValidText}},
        {"enable 2", 0, 2, {kInvalidClockSettingsText}},
    };
    for (const Case& c : cases) {
        ClockRig rig;
        std::vector<int> reply = valid;
        reply[c.register_index] = c.value;
        rig.SetDeviceDst(reply);
        const DstFields before = rig.clock.Dst();
        rig.clock.ReadDst();
        std::vector<std::string> expected;
        for (int id : c.messages) expected.push_back(rig.Text(id));
        EXPECT_EQ(rig.Shown(), expected) << c.name;
        // All fields are compared, so a reply with one bad value must not leave its good ones
        // behind either.
        EXPECT_EQ(rig.clock.Dst(), before) << c.name;
    }
    // Every begin field beyond its range has its message; the end is not looked at then.
    ClockRig several;
    several.SetDeviceDst({1, 7, 9, 12, 24, 60, 9, 9, 99, 99, 99, 1, 0});
    several.clock.ReadDst();
    // Week, weekday, month, hour and minute of the begin are reported in register order, although
    // the text numbers are not ascending. The end is just as wrong here but adds no message.
    EXPECT_EQ(several.Shown(),
              (std::vector<std::string>{several.Text(301), several.Text(302), several.Text(303),
                                        several.Text(299), several.Text(300)}));

    ClockRig on;
    on.SetDeviceDst(valid);
    on.clock.ReadDst();
    EXPECT_TRUE(on.Shown().empty());
    EXPECT_TRUE(on.clock.Dst().enabled);
    EXPECT_EQ(on.clock.Dst().lists, (std::array<int, 6>{4, 0, 2, 4, 0, 9}));
    EXPECT_EQ(on.window.shown_dst, on.clock.Dst());
    EXPECT_TRUE(on.window.dst_controls_enabled);

    // 262 = 0: the box goes off and the DST controls with it; their values stay.
    std::vector<int> off_reply = valid;
    off_reply[0] = 0;
    // The reply also carries another begin week, so the 4 still expected below proves that a rule
    // switched off is not copied into the fields.
    off_reply[1] = 0;
    on.SetDeviceDst(off_reply);
    on.clock.ReadDst();
    EXPECT_FALSE(on.clock.Dst().enabled);
    EXPECT_EQ(on.clock.Dst().lists, (std::array<int, 6>{4, 0, 2, 4, 0, 9}));
    EXPECT_FALSE(on.window.dst_controls_enabled);
    EXPECT_TRUE(on.window.controls_enabled);
}

TEST(DeviceClock, KeptDstFieldsSurviveAReopenAndFileNewResetsThem) {
    ClockRig rig;
    DstFields f;
    f.lists = {4, 0, 2, 4, 0, 9};
    f.begin_hour = 2, f.end_hour = 3, f.end_minute = 15, f.offset_hours = 1, f.offset_minutes = 30;
    rig.clock.SetDstEnabled(true);
    rig.clock.DstEdited(f);
    // Closing stores the fields in the kept settings and sets abort_comm, which ends any exchange
    // still waiting.
    rig.clock.Close();
    EXPECT_TRUE(rig.link.session.abort_comm);
    // Set only now: the enabled state went in through SetDstEnabled, and the reopened clock has to
    // bring it back from the kept settings.
    f.enabled = true;
    {
        // A second window and clock over the same services, so the values can arrive only through
        // what Close stored.
        test::RecordingClockWindow window;
        DeviceClock reopened(rig.ClockServices(), window);
        reopened.Load();
        EXPECT_EQ(reopened.Dst(), f);
        EXPECT_EQ(window.shown_dst, f);
        EXPECT_TRUE(window.dst_controls_enabled);
    }
    // File New puts "0" into every slot; a slot that does not read is skipped.
    rig.kept_dst.fill("0");
    rig.kept_dst[3] = "x";
    // Unlike the "x", this one does read as a number, yet the fields must still come out equal to
    // a default DstFields.
    rig.kept_dst[11] = "4";
    test::RecordingClockWindow window;
    DeviceClock fresh(rig.ClockServices(), window);
    fresh.Load();
    EXPECT_EQ(fresh.Dst(), DstFields{});
    EXPECT_FALSE(window.dst_controls_enabled);
}

TEST(DeviceClock, OnlyTheReadOfTheClockPassesNoPasswordGate) {
    struct Case {
        std::string name;
        void (DeviceClock::*button)();
        size_t settings_reads;
    };
    // The gate can be seen by its query of the settings area. The device asks for no password
    // here, so the gated buttons pass it without a prompt.
    const Case cases[] = {
        {"Read Device Clock", &DeviceClock::ReadClock, 0},
        {"Set Device Clock", &DeviceClock::SetClock, 1},
        {"Read DST", &DeviceClock::ReadDst, 1},
        {"Set DST", &DeviceClock::SetDst, 1},
    };
    for (const Case& c : cases) {
        ClockRig rig;
        (rig.clock.*c.button)();
        const auto queries = rig.Frames(FcReadArea, AreaSettings);
        size_t reads = 0;
        // Byte 2 of an area frame is the block type. Other frames to the settings area are not
        // counted as a read.
        for (const Bytes& frame : queries) reads += frame[2] == BlockTypeQuery ? 1 : 0;
        EXPECT_EQ(reads, c.settings_reads) << c.name;
        EXPECT_EQ(rig.prompt.shown, 0) << c.name;
        EXPECT_TRUE(rig.Shown().empty()) << c.name;
    }
}

// The first probe fails and the error dialog gives the prepared answer. Try Again must lead to
// exactly one write, not two; Cancel sends no clock request. Both must leave the controls enabled,
// or the window would stay locked.
TEST(DeviceClock, TryAgainRunsTheRoadOnceMoreAndCancelEndsIt) {
    ClockRig again;
    again.FailProbeOnceThen(CommErrorTryAgain);
    again.clock.SetClock();
    EXPECT_EQ(again.link.windows.error_dialogs, 1);
    EXPECT_EQ(again.Frames(FcWriteMultipleRegisters).size(), 1u);
    EXPECT_TRUE(again.window.controls_enabled);
    EXPECT_FALSE(again.clock.Busy());

    ClockRig cancel;
    cancel.FailProbeOnceThen(CommErrorCancel);
    cancel.clock.ReadClock();
    EXPECT_TRUE(cancel.Frames(FcReadHoldingRegisters).empty());
    EXPECT_TRUE(cancel.window.controls_enabled);
}

TEST(DeviceClock, ThePasswordPromptGatesTheClockWrite) {
    struct Case {
        uint16_t password;
        std::optional<uint16_t> entered;  // nothing: Cancel or the close box
        bool written;
    };
    // A cancelled prompt is refused even when the password is 0xFFFF, so no answer must never be
    // turned into a number that could match. A wrong entry ends the attempt after one prompt, with
    // the same message as Cancel.
    const Case cases[] = {
        {12, 12, true},
        {12, std::nullopt, false},
        {0xFFFF, std::nullopt, false},
        {12, 13, false},
    };
    for (const Case& c : cases) {
        ClockRig rig;
        rig.link.device.SetPassword(c.password, true);
        rig.prompt.answer = c.entered;
        rig.clock.SetClock();
        EXPECT_EQ(rig.prompt.shown, 1);
        EXPECT_EQ(rig.Frames(FcWriteMultipleRegisters).size(), c.written ? 1u : 0u);
        EXPECT_EQ(rig.Shown(), c.written
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{rig.Text(kInvalidPasswordText)});
    }
}

TEST(DeviceClock, ATimeThePickersCannotTakeIsReplacedWithSetProperTime) {
    // Under UTC the PC's time of day equals the instant set below, so the replacement can be
    // written out as plain numbers.
    TimeZone utc("UTC0");
    ClockRig rig;
    rig.pc_clock.now = Utc(2024y / 5 / 6, 7h + 8min + 9s);
    rig.clock.ClockEdited({1, 2, 2024, 24, 0, 0});
    // Hour 24 costs the whole entry: the date falls back to 1 January 1970 and the time becomes
    // the PC's 7:08:09.
    EXPECT_EQ(rig.clock.Clock(), (ClockValue{1, 1, 1970, 7, 8, 9}));
    DstFields f;
    f.end_hour = 23;
    f.end_minute = 60;
    rig.clock.DstEdited(f);
    // Hour 23 would be fine alone, but 23:60 is replaced as a pair by 12:00.
    EXPECT_EQ(rig.clock.Dst().end_hour, 12);
    EXPECT_EQ(rig.clock.Dst().end_minute, 0);
    // The focus goes to the picker that was refused: -1 is recorded for the clock and 1 for the
    // end time of the DST rule.
    EXPECT_EQ(rig.window.focused, (std::vector<int>{-1, 1}));
    const std::string proper = rig.Text(kSetProperTimeText);
    EXPECT_EQ(rig.Shown(), (std::vector<std::string>{proper, proper}));

    // Kept at closing: the times only when both pickers pass.
    KeptDstSettings kept;
    // A filler that no field produces, so a slot that was not written can be recognised.
    kept.fill("k");
    f.end_minute = 59;
    f.lists[2] = 3;
    EXPECT_EQ(SaveDstFields(f, kept), 0);
    EXPECT_EQ(kept[3], "3");
    EXPECT_EQ(kept[10], "59");
    kept.fill("k");
    f.begin_hour = 24;
    // Begin hour 24 fails, so the call returns 1 and slot 7 keeps its filler. The month in slot 3
    // is stored all the same, since the lists do not depend on the times.
    EXPECT_EQ(SaveDstFields(f, kept), 1);
    EXPECT_EQ(kept[3], "3");
    EXPECT_EQ(kept[7], "k");
}

}  // namespace
}  // namespace plinkqv
