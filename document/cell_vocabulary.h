#pragma once
// What every byte of the ladder grid means. 250 rungs of 12 bytes:
//   slot 0 1 2 | 3 4 5 | 6 7 8 : contact code, operand number, connection to its right
//   slot 9 10 11             : coil function, coil letter, operand number
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace plinkqv {

struct LadderProgram;

inline constexpr int kRungCount = 250;
inline constexpr int kRungBytes = 12;
inline constexpr int kLadderBytes = kRungCount * kRungBytes;

// Slots of a rung.
inline constexpr int kSlotCoilFunction = 9;
inline constexpr int kSlotCoilLetter = 10;
inline constexpr int kSlotCoilNumber = 11;
inline constexpr int ContactCodeSlot(int column) { return 3 * (column - 1); }        // column 1..3
inline constexpr int ContactNumberSlot(int column) { return 3 * (column - 1) + 1; }
inline constexpr int ConnectionSlot(int column) { return 3 * (column - 1) + 2; }

// Element codes: a normally-open operand is the ASCII code of its letter, normally closed
// adds NcCodeOffset.
namespace ElementCode {
inline constexpr uint8_t I = 'I', J = 'J', K = 'K', L = 'L';
inline constexpr uint8_t Q = 'Q', U = 'U', V = 'V', W = 'W';
inline constexpr uint8_t M = 'M', T = 'T', C = 'C', P = 'P', A = 'A', Z = 'Z', X = 'X';
inline constexpr uint8_t TimeSwitch = 146;
inline constexpr uint8_t TimeSwitchNc = 156;
}  // namespace ElementCode

inline constexpr uint8_t NcCodeOffset = 26;
inline constexpr uint8_t CellEmpty = 128;
inline constexpr uint8_t CellHLink = 133;
inline constexpr uint8_t OperandNumberBase = 209;  // element n is stored as 209 + n

// Connection cells: ConnNone (128, no wire) plus any of these wires.
inline constexpr uint8_t ConnNone = 128;
enum ConnectionBits : uint8_t {
    ConnLeft = 1,
    ConnUp = 2,
    ConnRight = 4,
    ConnDown = 8,
};

// The connection cell that holds exactly the given wires: Wires(ConnLeft | ConnRight) is 133.
constexpr uint8_t Wires(unsigned bits) { return static_cast<uint8_t>(ConnNone | (bits & 15u)); }
static_assert(Wires(ConnLeft | ConnRight) == 133 && Wires(0) == ConnNone &&
              Wires(ConnLeft | ConnUp | ConnRight | ConnDown) == 143);

enum CoilFunction : uint8_t {
    CoilContactor = 148,
    CoilRemoteControl = 149,
    CoilSet = 83,
    CoilReset = 82,
    CoilTrigger = 84,
    CoilCount = 67,
    CoilDirection = 68,
};

// The sixteen operand kinds, in the order of the comment arrays.
enum class OperandKind : uint8_t {
    InputsBase, InputsExtA, InputsExtB, InputsExtC,
    OutputsBase, OutputsExtA, OutputsExtB, OutputsExtC,
    AuxRelays, Timers, Counters, AnalogFunctions, CompareCounters, TimeSwitches, ZKeys, TextMessages,
};
inline constexpr int kOperandKindCount = 16;

// Unit of the toolbox a kind belongs to: -1 for kinds that are not per unit.
inline constexpr int kNoUnit = -1;

struct ElementKind {
    OperandKind kind;
    char letter;           // 0 for the time switch, which has no letter
    uint8_t no_code;
    uint8_t nc_code;
    char16_t label_no;     // character shown before the number of a drawn label
    char16_t label_nc;
    int count;
    int toolbox_category;  // gintToolboxCategory
    int unit;              // 0 base, 1..3 extension A..C, kNoUnit
    const char* category_code;
    bool in_contacts;
    bool in_coils;
};

const std::array<ElementKind, kOperandKindCount>& ElementKinds();
const ElementKind& KindInfo(OperandKind kind);

// The kind of a contact or coil code, normally open or closed; nullopt for empty, link or junk.
std::optional<OperandKind> KindOfCode(uint8_t code);
inline constexpr bool IsNormallyClosed(uint8_t code) {
    return (code >= 'A' + NcCodeOffset && code <= 'Z' + NcCodeOffset) ||
           code == ElementCode::TimeSwitchNc;
}

// Operand numbers come in two forms: 210.. (current) and '1'.. (older files): the 0-based element
// index is byte - 210 from 210 up, else byte - 49. Checked against the count of the kind: nullopt
// when the result is outside 0..count-1, so it can always index the kind's tables.
std::optional<int> OperandIndex(uint8_t number_byte, OperandKind kind);

// The comment array of a kind inside the document, element n at index n - 1.
std::span<std::string> CommentArray(LadderProgram& program, OperandKind kind);
std::span<const std::string> CommentArray(const LadderProgram& program, OperandKind kind);

}  // namespace plinkqv
