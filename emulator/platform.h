#pragma once
// What the device takes from the PC: a millisecond tick count and the local time. The library
// runs on the POSIX clocks; the tests give it a clock of their own.
#include <cstdint>

namespace kavro {

// The local time as the PC reads it: month 1-12, day 1-31, weekday 0 Sunday .. 6 Saturday.
struct HostLocalTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 6;
};

class Platform {
public:
    virtual ~Platform() = default;
    // Milliseconds of a steady clock, modulo 2^32.
    virtual uint32_t TickMs() = 0;
    virtual HostLocalTime LocalTime() = 0;
};

// CLOCK_MONOTONIC for the ticks, localtime_r for the time of day.
class PosixPlatform final : public Platform {
public:
    uint32_t TickMs() override;
    HostLocalTime LocalTime() override;
};

}  // namespace kavro
