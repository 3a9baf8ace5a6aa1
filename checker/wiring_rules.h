#pragma once
// The first rules of a program check: the wiring of the connection cells, cell by cell and as
// vertical chains, and the use of the output and auxiliary-relay coils. Each rule only reads the
// program and adds one row per violation to the list, in its own scan order.
#include <cstdint>

#include "checker/error_list.h"
#include "document/ladder_program.h"

namespace plinkqv {

// The wiring rules, each over all 250 lines before the next: a link in contact column 1, single
// wires, missing left or right wires, up and down wires without a partner, and vertical chains
// without an input or an output. Portuguese texts at offset 900 only; the chain texts are English
// in every language.
void CheckLadderWires(const LadderProgram& program, ErrorList& list, int language_offset);

// The coils of `letter` 1..last_index + 1, in order: first every contact of an element that has
// no coil, then at most one row on how its coils are assigned (contactor, remote control, set and
// reset). Numbers are matched in the current form only.
void CheckCoilUsage(const LadderProgram& program, ErrorList& list, int language_offset,
                    uint8_t letter, int last_index);

}  // namespace plinkqv
