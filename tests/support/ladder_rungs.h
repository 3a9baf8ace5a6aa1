#pragma once
// Rungs for tests that need a program that does something.
#include <algorithm>
#include <cstdint>

#include "document/cell_vocabulary.h"
#include "document/ladder_program.h"

namespace plinkqv::test {

// "I1 -> Q1" in rung `rung`: the contact, links across, a contactor coil.
inline void PutI1ToQ1(LadderProgram& program, int rung = 0) {
    constexpr uint8_t one = OperandNumberBase + 1;
    const uint8_t line[kRungBytes] = {'I',       one,           CellHLink, CellHLink,
                                      CellHLink, CellHLink,     CellHLink, CellHLink,
                                      CellHLink, CoilContactor, 'Q',       one};
    std::copy(std::begin(line), std::end(line),
              program.ladder_cells.begin() + static_cast<long>(rung) * kRungBytes);
}

}  // namespace plinkqv::test
