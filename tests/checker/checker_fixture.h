#pragma once
// Ladder lines for compiler tests, written as their twelve bytes.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "document/ladder_program.h"

namespace plinkqv::test {

using LadderLine = std::array<uint8_t, kRungBytes>;

inline constexpr uint8_t E = CellEmpty;   // empty cell
inline constexpr uint8_t H = CellHLink;   // horizontal link (contact) or left-right wire
inline constexpr uint8_t kI = 'I', kQ = 'Q', kM = 'M';
inline constexpr uint8_t N(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }

// I1 link link Q1: three straight wires and a contactor coil.
inline constexpr LadderLine kStraightLine = {kI, N(1), 133, H, H, 133, H, H, 133, CoilContactor, kQ, N(1)};
inline constexpr LadderLine kEmptyLine = {E, E, E, E, E, E, E, E, E, E, E, E};

// A program holding the given lines from line 0 (or the given line numbers).
LadderProgram ProgramOf(std::initializer_list<LadderLine> lines);
LadderProgram ProgramAt(std::initializer_list<std::pair<int, LadderLine>> lines);

}  // namespace plinkqv::test
