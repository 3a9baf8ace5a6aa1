#pragma once
// The program check: every rule of the ladder, the blocks and the configuration, run in order into
// the Program Errors list after the block used flags are brought up to date.
#include <functional>

#include "checker/error_list.h"
#include "document/ladder_program.h"

namespace plinkqv {

// Resets the list to its header, updates the used flags, runs every rule and, last, `after`
// (the toolbox's check marks follow every check).
void CheckProgram(LadderProgram& program, ErrorList& list, int language_offset,
                  const std::function<void()>& after = {});

}  // namespace plinkqv
