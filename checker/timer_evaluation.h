#pragma once
// The sixteen timers of a PC simulation: once per scan, each used timer runs the state machine of
// its mode (A on-delay, B off-delay, C single pulse, D asymmetric) from its trigger and reset coils
// and writes its contacts, which the rungs read in the next scan.
#include "checker/compiled_network.h"
#include "checker/signal_image.h"
#include "document/block_records.h"
#include "document/ladder_program.h"

namespace plinkqv {

// Runs every used timer's machine once; `now` is the timer clock's reading of this scan, in
// seconds. False when a coil table names a group outside the state tables: the evaluation stopped
// at that timer (damaged tables; the scan reports it).
[[nodiscard]] bool EvaluateTimers(const LadderProgram& program, const CompiledNetwork& network,
                                  SimulationState& state, double now);

}  // namespace plinkqv
