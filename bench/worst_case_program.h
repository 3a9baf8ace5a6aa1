#pragma once
// The largest program the simulation runs: 250 rungs, every timer, counter, compare counter, time
// switch and analog function, and a coil for every output and auxiliary relay.
#include "checker/compiled_network.h"
#include "document/ladder_program.h"

namespace plinkqv::bench {

LadderProgram WorstCaseProgram();
// Whether the program uses every block and gives every output and relay a coil.
bool UsesEverything(const LadderProgram& program, const CompiledNetwork& network);

}  // namespace plinkqv::bench
