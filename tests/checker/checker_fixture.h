#pragma once
// Ladder lines for compiler tests, written as their twelve bytes.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "document/ladder_program.h"

namespace plinkqv::test {

using LadderLine = std::array<uint8_t, kRungBytes>;

inline constexpr uint8_t E = CellEmpty;  // empty contact or coil cell
inline constexpr uint8_t H = CellHLink;  // horizontal link in a contact cell
inline constexpr uint8_t kI = 'I', kQ = 'Q', kM = 'M';
inline constexpr uint8_t N(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }

// Connection cells by their wires: L left, U up, R right, D down.
inline constexpr uint8_t kNoWire = ConnNone;
inline constexpr uint8_t kL = Wires(ConnLeft), kU = Wires(ConnUp), kR = Wires(ConnRight),
                         kD = Wires(ConnDown);
inline constexpr uint8_t kLU = Wires(ConnLeft | ConnUp), kLR = Wires(ConnLeft | ConnRight),
                         kLD = Wires(ConnLeft | ConnDown), kUR = Wires(ConnUp | ConnRight),
                         kUD = Wires(ConnUp | ConnDown), kRD = Wires(ConnRight | ConnDown);
inline constexpr uint8_t kLUR = Wires(ConnLeft | ConnUp | ConnRight),
                         kLUD = Wires(ConnLeft | ConnUp | ConnDown),
                         kLRD = Wires(ConnLeft | ConnRight | ConnDown),
                         kURD = Wires(ConnUp | ConnRight | ConnDown),
                         kLURD = Wires(ConnLeft | ConnUp | ConnRight | ConnDown);

// I1 link link Q1: three straight wires and a contactor coil.
inline constexpr LadderLine kStraightLine = {kI, N(1), kLR,           H,  H,   kLR, H,
                                             H,  kLR,  CoilContactor, kQ, N(1)};
inline constexpr LadderLine kEmptyLine = {E, E, E, E, E, E, E, E, E, E, E, E};

// A program holding the given lines from line 0 (or the given line numbers).
LadderProgram ProgramOf(std::initializer_list<LadderLine> lines);
LadderProgram ProgramAt(std::initializer_list<std::pair<int, LadderLine>> lines);

}  // namespace plinkqv::test
