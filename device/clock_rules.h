#pragma once
// The rules of the device clock window without the window: the PC's local time, the clock and
// daylight saving register values, the checks a device reply must pass before it reaches the
// pickers, the DST lists and the DST fields kept between openings of the window.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/standard_requests.h"

namespace plinkqv {

// The PC's own clock: the current instant. The program reads the system clock; tests set it.
class PcClock {
public:
    virtual ~PcClock() = default;
    virtual std::chrono::system_clock::time_point Now() = 0;
};

class SystemPcClock final : public PcClock {
public:
    std::chrono::system_clock::time_point Now() override {
        return std::chrono::system_clock::now();
    }
};

// One date and time as the pickers DateEdit and TimeEdit hold it.
struct ClockValue {
    int day = 1;
    int month = 1;  // 1-12
    int year = 2000;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const ClockValue&) const = default;
};

// The years the date picker takes.
inline constexpr int kFirstPickerYear = 1601;
inline constexpr int kLastPickerYear = 9999;

// `instant` in the PC's local time (the time zone of the process, TZ included).
ClockValue LocalClockValue(std::chrono::system_clock::time_point instant);

// True for a day that exists in the picker's years (29 February in leap years only).
bool IsRealDate(int day, int month, int year);
// True for a date the picker takes and a time of 0:00:00 to 23:59:59.
bool IsValidClockValue(const ClockValue& value);

// Registers 256-261: day, month, full year, hour, minute, second.
std::array<int16_t, 6> ClockRegisterValues(const ClockValue& value);

// The clock registers as read: the six values (day, month, hour, minute and second from their
// registers' low bytes) when they make one real date and time, nothing otherwise.
std::optional<ClockValue> ClockValueFromRegisters(const ClockRegisters& registers);

// The daylight saving rule as the window's DST controls hold it: list indexes, not numbers.
struct DstFields {
    bool enabled = false;        // DstCheck
    std::array<int, 6> lists{};  // DstDayLists(0..5): begin week, day, month; end week, ...
    int begin_hour = 0, begin_minute = 0;  // DstTimeEdits(0)
    int end_hour = 0, end_minute = 0;      // DstTimeEdits(1)
    int offset_hours = 0;                  // OffsetHourList, "0" to "3"
    int offset_minutes = 0;                // OffsetMinuteList, "0" to "59"

    bool operator==(const DstFields&) const = default;
};

// The entries of the DST lists: string ids of the week, weekday and month lists, and the number
// of entries of the offset lists.
inline constexpr std::array<int, 5> kDstWeekTexts = {305, 306, 307, 308, 309};
inline constexpr std::array<int, 7> kDstWeekdayTexts = {4188, 4182, 4183, 4184, 4185, 4186, 4187};
inline constexpr std::array<int, 12> kDstMonthTexts = {310, 311, 312, 313, 314, 315,
                                                       316, 317, 318, 319, 320, 321};
inline constexpr int kDstOffsetHourEntries = 4;     // "0" to "3"
inline constexpr int kDstOffsetMinuteEntries = 60;  // "0" to "59"
// The number of entries of DstDayLists(index): week, weekday or month list.
int DstListEntries(int index);

// Registers 262-274 for a ticked box: 1, the list indexes and times in register order, offsets.
std::array<int16_t, 13> DstRegisterValues(const DstFields& fields);

// Messages of the window (the language offset is added by the text service).
inline constexpr int kDstHourNotValidText = 299;
inline constexpr int kDstMinuteNotValidText = 300;
inline constexpr int kDstWeekNotValidText = 301;
inline constexpr int kDstDayNotValidText = 302;
inline constexpr int kDstMonthNotValidText = 303;
inline constexpr int kFirmwareLacksFeatureText = 304;
inline constexpr int kSetProperTimeText = 329;
inline constexpr int kInvalidClockSettingsText = 4244;

// A DST reply read: the fields it gives, or the messages it earns (nothing is applied then).
struct DstReplyReading {
    std::optional<DstFields> fields;
    std::vector<int> messages;  // string ids in the order they are shown
};

// The 13 registers as read (their low bytes: the enable flag, the begin block of week, weekday,
// month, hour and minute, the end block, the offset hours and minutes). The begin fields are
// checked first (week 301, weekday 302, month 303, hour 299, minute 300, every one that applies);
// the end fields only when the begin passed, then the offsets (hours 299, minutes 300), then the
// enable flag (0 or 1, else 4244). A reading whose box is off keeps `current`'s other fields.
DstReplyReading ReadDstRegisters(const DstRegisters& registers, const DstFields& current);

// ValidateTimePicker: an hour of 0-23 and a minute of 0-59.
bool IsValidPickerTime(int hour, int minute);

// A level 0 device's date text as GetDeviceDateTime gave it, read by the order of the formatter
// that wrote it (day, month and year byte in, text out): `current` with that date, only when the
// formatter writes the date exactly so.
std::optional<ClockValue> ReadDeviceDateText(
    const std::string& text, const ClockValue& current,
    const std::function<std::string(uint8_t day, uint8_t month, uint8_t year)>& format);
// The device's time text, read back by the long time format that wrote it: `current` with that
// time.
std::optional<ClockValue> ReadDeviceTimeText(
    const std::string& text, const ClockValue& current,
    const std::function<std::string(int hour, int minute, int second)>& long_time_text);

// dst_settings: the 15 kept strings; this window uses slots 0 to 12.
using KeptDstSettings = std::array<std::string, 15>;

// RestoreDstFields: every slot that is not empty and reads as a value its control takes.
void RestoreDstFields(const KeptDstSettings& kept, DstFields& fields);
// SaveDstFields: slots 0-6 always, slots 7-12 only when both DST times pass ValidateTimePicker.
// Gives the number of DST times that failed (each one earns message 329).
int SaveDstFields(const DstFields& fields, KeptDstSettings& kept);

}  // namespace plinkqv
