/*
 * Reads the steady clock and the system's local time into the forms the simulation uses.
 */
#include "platform/clocks.h"

#include <ctime>

namespace plinkqv {

double SteadyTimerClock::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

LocalClockReading LocalReadingOf(int hour, int minute, int tm_wday) {
    // Sunday moves from 0 to 7; Monday to Saturday keep 1 to 6.
    return {hour, minute, tm_wday == 0 ? 7 : tm_wday};
}

LocalClockReading SystemLocalClock::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // On failure the reading keeps its defaults, midnight on 1 January 2000.
    if (localtime_r(&now, &local) == nullptr) return {};
    LocalClockReading reading = LocalReadingOf(local.tm_hour, local.tm_min, local.tm_wday);
    reading.day = local.tm_mday;
    reading.month = local.tm_mon + 1;
    reading.year = local.tm_year + 1900;
    return reading;
}

}  // namespace plinkqv
