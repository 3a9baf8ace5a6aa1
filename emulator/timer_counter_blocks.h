#pragma once
// The 16 timers and 16 counters: their evaluation once per scan, before the ladder is solved (so
// on the coil drive bits of the previous scan), and the clearing of their values by a reload.
// Timers measure the run time, which stands still while the program is paused or stopped.
#include "host_frame.h"

namespace kavro {

// Timer functions.
inline constexpr uint8_t TimerOnDelay = 0, TimerOffDelay = 1, TimerPulse = 2, TimerCyclic = 3;
// Time bases of a timer preset: tenths of a second, minutes:seconds, hours:minutes.
inline constexpr uint8_t TimeBaseSeconds = 0, TimeBaseMinSec = 1, TimeBaseHourMin = 2;

// Whether a timer times to its preset 2 now: function D in its second phase.
inline bool TimerUsesPreset2(const uint8_t* record, const TimerRun& run) {
    return record[2] == TimerCyclic && (run.flags & TimerSecondPhase);
}
// A timer's time base: the low nibble of its byte 1 for preset 1, the high one for preset 2.
inline uint8_t TimeBaseOf(const uint8_t* record, bool second) {
    return second ? record[1] >> 4 : record[1] & 0x0F;
}

void EvalTimers(HostFrame& host);
// Counts rising edges of the count coil (down while the direction coil is powered) within
// 0..9999; writes the retentive values to the memory file in a scan that changed a value.
void EvalCounters(HostFrame& host);

void ClearTimerValues(Firmware& fw);
// Only the counters whose retentive flag is clear.
void ClearCounterValues(Firmware& fw);

}  // namespace kavro
