#pragma once
// The 16 timers and 16 counters: their evaluation once per scan, before the ladder is solved, and
// the clearing of their values by a reload.
#include "host_frame.h"

namespace kavro {

void ClearTimerValues(Firmware& fw);
// Only the counters whose retentive flag is clear.
void ClearCounterValues(Firmware& fw);

}  // namespace kavro
