#pragma once
// The two clocks a PC simulation reads: a monotonic one for the timers, in seconds since the
// program started, and the local wall clock for the time switches. The program uses the system's;
// tests step fakes.
#include <chrono>

namespace plinkqv {

class TimerClock {
public:
    virtual ~TimerClock() = default;
    virtual double SecondsSinceStart() = 0;
};

// The local time: the time switches read the hour, the minute and the weekday; the device
// screen also shows the date.
struct LocalClockReading {
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int weekday = 1;  // 1 Monday .. 7 Sunday
    int day = 1;      // 1..31
    int month = 1;    // 1..12
    int year = 2000;

    bool operator==(const LocalClockReading&) const = default;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalClockReading Now() = 0;
};

// Seconds on the steady clock since this object was made (the program makes it at start-up).
class SteadyTimerClock final : public TimerClock {
public:
    double SecondsSinceStart() override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The system's local time.
class SystemLocalClock final : public LocalClock {
public:
    LocalClockReading Now() override;
};

// A local time from the fields of a broken-down time (tm_wday 0 = Sunday).
LocalClockReading LocalReadingOf(int hour, int minute, int tm_wday);

}  // namespace plinkqv
