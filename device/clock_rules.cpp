/*
 * Converts clock and daylight saving values between picker fields, device registers, device texts
 * and kept strings. The functions hold no state, and the ones that read a device reply give either
 * a complete value or none, so the caller can keep what it had. Register replies are range checked
 * after masking, while texts are parsed and then formatted again to see that they match. The
 * register writers check no ranges, so their input must already be valid.
 */
#include "device/clock_rules.h"

#include <charconv>
#include <ctime>

namespace plinkqv {
namespace {

// The limits follow the text lists in the header, so adding an entry there also widens the
// accepted indexes: 5 weeks give 0 to 4.
constexpr int kWeekEntries = static_cast<int>(kDstWeekTexts.size());
constexpr int kWeekdayEntries = static_cast<int>(kDstWeekdayTexts.size());
constexpr int kMonthEntries = static_cast<int>(kDstMonthTexts.size());

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

// A kept slot as a number: digits only, nothing else.
std::optional<int> SlotNumber(const std::string& text) {
    // Four digits at most keep the number at 9999 or below, so the conversion cannot overflow.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with `end` short
    // of the text's end and is refused. It also accepts a leading minus, which is why "-5" needs
    // its own test.
    if (error != std::errc() || end != text.data() + text.size() || text[0] == '-')
        return std::nullopt;
    return value;
}

// The high byte is dropped before any range check: 0x0117 counts as 23.
int LowByte(uint16_t value) { return value & 0xFF; }

// One begin or end block of the DST registers: week, weekday, month, hour, minute from `at`.
bool CheckDstBlock(const DstRegisters& r, size_t at, std::vector<int>& messages) {
    // The list may already hold messages, so the block's result is whether its own checks added
    // one. All five checks run, which lets one block earn several messages.
    const size_t before = messages.size();
    if (!InRange(LowByte(r[at]), 0, kWeekEntries - 1)) messages.push_back(kDstWeekNotValidText);
    if (!InRange(LowByte(r[at + 1]), 0, kWeekdayEntries - 1))
        messages.push_back(kDstDayNotValidText);
    if (!InRange(LowByte(r[at + 2]), 0, kMonthEntries - 1))
        messages.push_back(kDstMonthNotValidText);
    if (!InRange(LowByte(r[at + 3]), 0, 23)) messages.push_back(kDstHourNotValidText);
    if (!InRange(LowByte(r[at + 4]), 0, 59)) messages.push_back(kDstMinuteNotValidText);
    return messages.size() == before;
}

// The runs of digits of a text, in order.
std::vector<std::string> DigitRuns(const std::string& text) {
    std::vector<std::string> runs;
    auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    // The loop header has no step because both branches move `at` on. "2021-07-04" gives "2021",
    // "07", "04", with leading zeros kept for the layout comparison in ReadDeviceDateText.
    for (size_t at = 0; at < text.size();) {
        if (!is_digit(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && is_digit(text[end])) ++end;
        runs.push_back(text.substr(at, end - at));
        at = end;
    }
    return runs;
}

}  // namespace

ClockValue LocalClockValue(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    // A failed conversion gives the defaults of ClockValue, 1 January 2000 at 0:00:00.
    if (localtime_r(&seconds, &local) == nullptr) return {};
    // tm counts months from 0 and years from 1900, so tm_mon 6 and tm_year 124 become July 2024.
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
            local.tm_hour, local.tm_min,     local.tm_sec};
}

bool IsRealDate(int day, int month, int year) {
    // The month must be checked before it indexes the table of days below.
    if (!InRange(year, kFirstPickerYear, kLastPickerYear) || !InRange(month, 1, 12)) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A century year is leap only when 400 divides it: 2000 has a 29 February, 1900 does not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return InRange(day, 1, last);
}

bool IsValidClockValue(const ClockValue& v) {
    return IsRealDate(v.day, v.month, v.year) && InRange(v.hour, 0, 23) &&
           InRange(v.minute, 0, 59) && InRange(v.second, 0, 59);
}

std::array<int16_t, 6> ClockRegisterValues(const ClockValue& v) {
    // The largest picker year, 9999, fits a signed 16-bit word, so the cast loses nothing for a
    // valid value.
    auto word = [](int value) { return static_cast<int16_t>(value); };
    return {word(v.day), word(v.month), word(v.year), word(v.hour), word(v.minute), word(v.second)};
}

std::optional<ClockValue> ClockValueFromRegisters(const ClockRegisters& r) {
    // The year alone is taken whole, because it does not fit in one byte: 2024 is 0x07E8, and its
    // low byte would be 232.
    const ClockValue value{LowByte(r[0]), LowByte(r[1]), r[2],
                           LowByte(r[3]), LowByte(r[4]), LowByte(r[5])};
    if (!IsValidClockValue(value)) return std::nullopt;
    return value;
}

int DstListEntries(int index) {
    // Begin and end lists repeat the same order of three, so index 4, the end weekday, gives 1 and
    // takes the weekday count.
    switch (index % 3) {
    case 0: return kWeekEntries;
    case 1: return kWeekdayEntries;
    default: return kMonthEntries;
    }
}

std::array<int16_t, 13> DstRegisterValues(const DstFields& f) {
    auto word = [](int value) { return static_cast<int16_t>(value); };
    // The order must match the offsets in ReadDstRegisters: flag at 0, begin block from 1, end
    // block from 6, offsets from 11.
    return {1,
            word(f.lists[0]),
            word(f.lists[1]),
            word(f.lists[2]),
            word(f.begin_hour),
            word(f.begin_minute),
            word(f.lists[3]),
            word(f.lists[4]),
            word(f.lists[5]),
            word(f.end_hour),
            word(f.end_minute),
            word(f.offset_hours),
            word(f.offset_minutes)};
}

DstReplyReading ReadDstRegisters(const DstRegisters& r, const DstFields& current) {
    constexpr size_t kEnable = 0, kBegin = 1, kEnd = 6, kOffset = 11;
    DstReplyReading reading;
    // Each early return leaves `fields` empty, which tells the caller to apply nothing. A bad
    // begin block therefore hides faults in the end block and offsets.
    if (!CheckDstBlock(r, kBegin, reading.messages)) return reading;
    if (!CheckDstBlock(r, kEnd, reading.messages)) return reading;
    if (!InRange(LowByte(r[kOffset]), 0, kDstOffsetHourEntries - 1))
        reading.messages.push_back(kDstHourNotValidText);
    if (!InRange(LowByte(r[kOffset + 1]), 0, kDstOffsetMinuteEntries - 1))
        reading.messages.push_back(kDstMinuteNotValidText);
    // Both offsets are checked before this return, so a reply can earn the hour and the minute
    // message together.
    if (!reading.messages.empty()) return reading;
    if (LowByte(r[kEnable]) > 1) {
        reading.messages.push_back(kInvalidClockSettingsText);
        return reading;
    }
    // Starting from a copy of `current` is what keeps the lists and times when the reply says the
    // box is off.
    DstFields fields = current;
    fields.enabled = LowByte(r[kEnable]) == 1;
    if (fields.enabled) {
        for (size_t i = 0; i < 3; ++i) {
            fields.lists[i] = LowByte(r[kBegin + i]);
            // The end block fills lists 3 to 5, so the end month at i = 2 comes from register 8
            // and lands in lists[5].
            fields.lists[3 + i] = LowByte(r[kEnd + i]);
        }
        fields.begin_hour = LowByte(r[kBegin + 3]);
        fields.begin_minute = LowByte(r[kBegin + 4]);
        fields.end_hour = LowByte(r[kEnd + 3]);
        fields.end_minute = LowByte(r[kEnd + 4]);
        fields.offset_hours = LowByte(r[kOffset]);
        fields.offset_minutes = LowByte(r[kOffset + 1]);
    }
    reading.fields = fields;
    return reading;
}

bool IsValidPickerTime(int hour, int minute) {
    return InRange(hour, 0, 23) && InRange(minute, 0, 59);
}

void RestoreDstFields(const KeptDstSettings& kept, DstFields& f) {
    // A slot that is empty, not a number or above `last` leaves its field as it was, so one bad
    // string does not spoil the others.
    auto take = [&kept](size_t slot, int last, int& into) {
        if (std::optional<int> value = SlotNumber(kept[slot]); value && InRange(*value, 0, last))
            into = *value;
    };
    // The flag goes through an int so that `take` can handle it; an unusable slot 0 then gives
    // back the old state.
    int enabled = f.enabled ? 1 : 0;
    take(0, 1, enabled);
    f.enabled = enabled == 1;
    for (size_t i = 0; i < f.lists.size(); ++i)
        take(1 + i, DstListEntries(static_cast<int>(i)) - 1, f.lists[i]);
    take(7, 23, f.begin_hour);
    take(8, 59, f.begin_minute);
    take(9, 23, f.end_hour);
    take(10, 59, f.end_minute);
    take(11, kDstOffsetHourEntries - 1, f.offset_hours);
    take(12, kDstOffsetMinuteEntries - 1, f.offset_minutes);
}

int SaveDstFields(const DstFields& f, KeptDstSettings& kept) {
    kept[0] = std::to_string(f.enabled ? 1 : 0);
    for (size_t i = 0; i < f.lists.size(); ++i) kept[1 + i] = std::to_string(f.lists[i]);
    // Both times are tested before slots 7 to 12 are touched. One bad time keeps the old strings
    // of the good time and of the offsets too.
    const int failed = (IsValidPickerTime(f.begin_hour, f.begin_minute) ? 0 : 1) +
                       (IsValidPickerTime(f.end_hour, f.end_minute) ? 0 : 1);
    if (failed > 0) return failed;
    const int rest[] = {f.begin_hour, f.begin_minute, f.end_hour,
                        f.end_minute, f.offset_hours, f.offset_minutes};
    for (size_t i = 0; i < 6; ++i) kept[7 + i] = std::to_string(rest[i]);
    return 0;
}

std::optional<ClockValue> ReadDeviceDateText(
    const std::string& text, const ClockValue& current,
    const std::function<std::string(uint8_t, uint8_t, uint8_t)>& format) {
    constexpr int kFirstYear = 2000, kLastYear = 2000 + 255;  // the year byte's years
    // Only the digits matter for parsing here; separators are compared later by the round trip.
    const std::vector<std::string> fields = DigitRuns(text);
    if (text.empty() || fields.size() != 3 || !format) return std::nullopt;
    // Where the formatter puts day, month and year: a date with three different fields.
    const std::vector<std::string> layout = DigitRuns(format(1, 2, 3));
    if (layout.size() != 3) return std::nullopt;
    std::optional<int> day, month, year;
    // Position i means whatever the sample date shows there. If the sample is "02/01/2003", then
    // "07/04/2021" reads as month 7, day 4, year 2021. A format without two-digit day and month
    // and a four-digit year leaves a field empty and gives nothing.
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<int> value = SlotNumber(fields[i]);
        if (layout[i] == "01") day = value;
        if (layout[i] == "02") month = value;
        if (layout[i] == "2003") year = value;
    }
    // The year range has to hold before the cast below, since 2256 would wrap to year byte 0.
    if (!day || !month || !year || !InRange(*year, kFirstYear, kLastYear) ||
        !IsRealDate(*day, *month, *year))
        return std::nullopt;
    // Writing the date again catches what the digits miss, such as other separators or extra text.
    // The year goes in as its distance from 2000, so 2021 is passed as 21.
    if (format(static_cast<uint8_t>(*day), static_cast<uint8_t>(*month),
               static_cast<uint8_t>(*year - kFirstYear)) != text)
        return std::nullopt;
    ClockValue value = current;
    value.day = *day;
    value.month = *month;
    value.year = *year;
    return value;
}

std::optional<ClockValue> ReadDeviceTimeText(
    const std::string& text, const ClockValue& current,
    const std::function<std::string(int, int, int)>& long_time_text) {
    const std::vector<std::string> fields = DigitRuns(text);
    if (text.empty() || fields.size() < 2 || fields.size() > 3 || !long_time_text)
        return std::nullopt;
    const std::optional<int> minute = SlotNumber(fields[1]);
    // A text with two runs of digits has no seconds, and they count as 0.
    const std::optional<int> second = fields.size() == 3 ? SlotNumber(fields[2]) : 0;
    if (!minute || !second || !InRange(*minute, 0, 59) || !InRange(*second, 0, 59))
        return std::nullopt;
    // The hour as the format wrote it, a 12-hour clock with its day-half marker included.
    for (int hour = 0; hour < 24; ++hour) {
        // The hour is found by trying: with minute 5 and second 0, a text of "2:05:00 PM" matches
        // at hour 14 if the format writes it so. The first matching hour is taken, and separators
        // and markers need no parsing.
        if (long_time_text(hour, *minute, *second) != text) continue;
        ClockValue value = current;
        value.hour = hour;
        value.minute = *minute;
        value.second = *second;
        return value;
    }
    return std::nullopt;
}

}  // namespace plinkqv
