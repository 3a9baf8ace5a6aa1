#pragma once
// The 16 timers and 16 counters: their evaluation once per scan, before the ladder is solved (so
// on the coil drive bits of the previous scan), and the clearing of their values by a reload.
// Timers measure the run time, which stands still while the program is paused or stopped.
#include "host_frame.h"

namespace kavro {

// Timer functions.
inline constexpr uint8_t TimerOnDelay = 0, TimerOffDelay = 1, TimerPulse = 2, TimerCyclic = 3;

void EvalTimers(HostFrame& host);
// Counts rising edges of the count coil (down while the direction coil is powered) within
// 0..9999; writes the retentive values to the memory file in a scan that changed a value.
void EvalCounters(HostFrame& host);

void ClearTimerValues(Firmware& fw);
// Only the counters whose retentive flag is clear.
void ClearCounterValues(Firmware& fw);

}  // namespace kavro
