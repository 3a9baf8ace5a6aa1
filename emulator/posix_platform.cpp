/*
 * Serves the tick count and the local time from the POSIX clocks.
 */
#include "platform.h"

#include <ctime>

namespace kavro {

uint32_t PosixPlatform::TickMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // Truncation wraps the count at 2^32 ms, about every 49.7 days.
    return static_cast<uint32_t>(ms);
}

HostLocalTime PosixPlatform::LocalTime() {
    const time_t now = time(nullptr);
    tm local{};
    // A failed conversion yields the defaults, Saturday 2000-01-01 at midnight.
    if (!localtime_r(&now, &local)) return HostLocalTime{};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     local.tm_wday};
}

}  // namespace kavro
