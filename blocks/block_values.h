#pragma once
// The words that name a timer's or a counter's values wherever they are shown (the timer dialog,
// the soft text overlays, the embedded-data picker), and the timer mode with two set points.
#include <cstddef>

#include "document/block_records.h"
#include "document/ladder_program.h"

namespace plinkqv {

inline constexpr int kTimerModeAsymmetric = TimerModeAsymmetric;  // an ON and an OFF set point

inline constexpr int kCounterSpId = 4047;   // "SP"
inline constexpr int kCounterPvId = 4116;   // "PV"
inline constexpr int kTimerSpId = 4117;     // "SP"
inline constexpr int kTimerPvId = 4118;     // "PV"
inline constexpr int kTimerSpOffId = 4119;  // "SP OFF"
inline constexpr int kTimerSpOnId = 4134;   // "SP ON"

}  // namespace plinkqv
