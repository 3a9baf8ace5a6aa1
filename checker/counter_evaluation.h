#pragma once
// The sixteen counters of a PC simulation, and the conversions that turn the timer and counter
// presets, stored as decimal digits, into the numbers the scan compares with.
#include "checker/compiled_network.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"

namespace plinkqv {

inline constexpr int16_t kCounterMax = 9999;

// Once per scan, each used counter: held in reset it is 0 and off; after a reset a count input
// still held counts once; a rising edge of its count coil counts up, or down while its direction
// coil is on (0..9999); on when the count reaches the preset. False when a coil table names a
// group outside the state tables: the evaluation stopped at that counter.
[[nodiscard]] bool EvaluateCounters(const LadderProgram& program, const CompiledNetwork& network,
                                    SimulationState& state);

// Preset 1 of all sixteen timers, then preset 2, in seconds by each preset's time base (0 tenths of
// seconds, 1 minutes and seconds, 2 hours and minutes; 3..9 keep the old value). A base that is no
// decimal digit, or digits whose sum overflows, ends the conversion: presets already converted
// keep their new values, the others their old ones.
void ConvertTimerPresetsToSeconds(const LadderProgram& program, SimulationState& state);

// Every counter's preset from its four digits; a sum above 32767 ends the conversion there.
void ConvertCounterPresets(const LadderProgram& program, SimulationState& state);

}  // namespace plinkqv
