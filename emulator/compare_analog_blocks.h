#pragma once
// The blocks without coils: 16 time switches on the device clock, 12 analog blocks comparing
// analog inputs (with a hysteresis of one step) and 16 compare blocks comparing counter values.
// Each is evaluated once per scan when the program uses its contact.
#include <cstdint>

#include "host_frame.h"

namespace kavro {

// Operators of the analog and compare blocks.
inline constexpr uint8_t OpGreater = 0, OpLess = 1, OpGreaterOrEqual = 2, OpLessOrEqual = 3,
                         OpEqual = 4, OpNotEqual = 5;

// Whether a time switch from first_day to last_day (1 Monday .. 7 Sunday), on and off given as
// hour x 256 + minute, is on at `now` of `weekday`. A window whose on time is not before its off
// time runs over midnight into the next day.
bool TimeSwitchOn(uint8_t weekday, uint16_t now, uint8_t first_day, uint8_t last_day, uint16_t on,
                  uint16_t off);

void EvalTimeSwitches(HostFrame& host);
void EvalAnalogBlocks(HostFrame& host);
void EvalCompareCounters(Firmware& fw);

}  // namespace kavro
