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
inline constexpr int ContactCodeSlot(int column) { return 3 * (column - 1); }  // column 1..3
inline constexpr int ContactNumberSlot(int column) { return 3 * (column - 1) + 1; }
inline constexpr int ConnectionSlot(int column) { return 3 * (column - 1) + 2; }

// Element codes: a normally-open operand is the ASCII code of its letter, normally closed
// adds NcCodeOffset; the time switch, which has no letter, has codes of its own. ElementCode
// below names them.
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

// An empty rung is twelve 128s: empty contact and coil cells and connections without a wire.
static_assert(ConnNone == CellEmpty);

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
    InputsBase,
    InputsExtA,
    InputsExtB,
    InputsExtC,
    OutputsBase,
    OutputsExtA,
    OutputsExtB,
    OutputsExtC,
    AuxRelays,
    Timers,
    Counters,
    AnalogFunctions,
    CompareCounters,
    TimeSwitches,
    ZKeys,
    TextMessages,
};
inline constexpr int kOperandKindCount = 16;

// Unit of the toolbox a kind belongs to: -1 for kinds that are not per unit.
inline constexpr int kNoUnit = -1;

// The block parameter table whose window an element of a kind opens; None for kinds without
// parameters.
enum class BlockTable : uint8_t { None, Timer, Counter, Analog, TimeSwitch, TextMessage, Compare };

struct ElementKind {
    OperandKind kind;
    char letter;              // 0 for the time switch, which has no letter
    const char* find_letter;  // its name in the Find dialog: the letter, "RTC" for the time switch
    uint8_t no_code;
    uint8_t nc_code;
    char16_t label_no;  // character shown before the number of a drawn label
    char16_t label_nc;
    int count;
    // Signal image: element n (from 1) reads no_base + n - 1 when normally open and
    // nc_base + n - 1 when normally closed.
    int16_t no_base;
    int16_t nc_base;
    int toolbox_category;  // toolbox_category
    int unit;              // 0 base, 1..3 extension A..C, kNoUnit
    const char* category_code;
    BlockTable block_table;
    bool in_contacts;
    bool in_coils;
};

namespace vocabulary_rows {

// A kind named by a letter: its codes and labels follow from the letter.
constexpr ElementKind Lettered(OperandKind kind, char letter, const char* find_letter, int count,
                               int16_t no_base, int16_t nc_base, int toolbox_category, int unit,
                               const char* category_code, BlockTable block_table, bool in_coils) {
    const auto code = static_cast<uint8_t>(letter);
    return {kind,
            letter,
            find_letter,
            code,
            static_cast<uint8_t>(code + NcCodeOffset),
            static_cast<char16_t>(letter),
            static_cast<char16_t>(letter + 32),
            count,
            no_base,
            nc_base,
            toolbox_category,
            unit,
            category_code,
            block_table,
            true,
            in_coils};
}

}  // namespace vocabulary_rows

// The one table of operand kinds, indexed by OperandKind. Every other per-kind table of the
// program (signal image bases, the Find list, the parameter windows) is a view of this one.
inline constexpr std::array<ElementKind, kOperandKindCount> kElementKinds = [] {
    using K = OperandKind;
    using B = BlockTable;
    using vocabulary_rows::Lettered;
    return std::array<ElementKind, kOperandKindCount>{{
        //       kind                letter find count  image no/nc  toolbox unit code  window coil
        Lettered(K::InputsBase, 'I', "I", 8, 0, 8, 0, 0, "073", B::None, false),
        Lettered(K::InputsExtA, 'J', "J", 8, 16, 24, 0, 1, "074", B::None, false),
        Lettered(K::InputsExtB, 'K', "K", 8, 32, 40, 0, 2, "075", B::None, false),
        Lettered(K::InputsExtC, 'L', "L", 8, 48, 56, 0, 3, "076", B::None, false),
        Lettered(K::OutputsBase, 'Q', "Q", 4, 176, 180, 3, 0, "081", B::None, true),
        Lettered(K::OutputsExtA, 'U', "U", 4, 184, 188, 3, 1, "085", B::None, true),
        Lettered(K::OutputsExtB, 'V', "V", 4, 192, 196, 3, 2, "086", B::None, true),
        Lettered(K::OutputsExtC, 'W', "W", 4, 200, 204, 3, 3, "087", B::None, true),
        Lettered(K::AuxRelays, 'M', "M", 32, 256, 288, 7, kNoUnit, "077", B::None, true),
        Lettered(K::Timers, 'T', "T", 16, 72, 88, 1, kNoUnit, "084", B::Timer, true),
        Lettered(K::Counters, 'C', "C", 16, 104, 120, 2, kNoUnit, "067", B::Counter, true),
        Lettered(K::AnalogFunctions, 'A', "A", 12, 224, 236, 4, kNoUnit, "065", B::Analog, false),
        Lettered(K::CompareCounters, 'P', "P", 16, 320, 336, 10, kNoUnit, "080", B::Compare, false),
        {K::TimeSwitches, 0, "RTC", 146, 156, u'\u00D8', u'\u00F8', 16, 136, 152, 5, kNoUnit, "146",
         B::TimeSwitch, true, false},
        Lettered(K::ZKeys, 'Z', "Z", 4, 64, 68, 8, kNoUnit, "090", B::None, false),
        // Soft text messages: normally-closed entries of their own above the other operands, so
        // that no X contact reads another operand's state.
        Lettered(K::TextMessages, 'X', "X", 16, 208, 352, 9, kNoUnit, "088", B::TextMessage, true),
    }};
}();

constexpr const std::array<ElementKind, kOperandKindCount>& ElementKinds() { return kElementKinds; }
constexpr const ElementKind& KindInfo(OperandKind kind) {
    return kElementKinds[static_cast<size_t>(kind)];
}

// The normally-open code of each kind, and the time switch's normally-closed one.
namespace ElementCode {
inline constexpr uint8_t I = KindInfo(OperandKind::InputsBase).no_code;
inline constexpr uint8_t J = KindInfo(OperandKind::InputsExtA).no_code;
inline constexpr uint8_t K = KindInfo(OperandKind::InputsExtB).no_code;
inline constexpr uint8_t L = KindInfo(OperandKind::InputsExtC).no_code;
inline constexpr uint8_t Q = KindInfo(OperandKind::OutputsBase).no_code;
inline constexpr uint8_t U = KindInfo(OperandKind::OutputsExtA).no_code;
inline constexpr uint8_t V = KindInfo(OperandKind::OutputsExtB).no_code;
inline constexpr uint8_t W = KindInfo(OperandKind::OutputsExtC).no_code;
inline constexpr uint8_t M = KindInfo(OperandKind::AuxRelays).no_code;
inline constexpr uint8_t T = KindInfo(OperandKind::Timers).no_code;
inline constexpr uint8_t C = KindInfo(OperandKind::Counters).no_code;
inline constexpr uint8_t P = KindInfo(OperandKind::CompareCounters).no_code;
inline constexpr uint8_t A = KindInfo(OperandKind::AnalogFunctions).no_code;
inline constexpr uint8_t Z = KindInfo(OperandKind::ZKeys).no_code;
inline constexpr uint8_t X = KindInfo(OperandKind::TextMessages).no_code;
inline constexpr uint8_t TimeSwitch = KindInfo(OperandKind::TimeSwitches).no_code;
inline constexpr uint8_t TimeSwitchNc = KindInfo(OperandKind::TimeSwitches).nc_code;
}  // namespace ElementCode
static_assert(ElementCode::I == 'I' && ElementCode::Q == 'Q' && ElementCode::X == 'X' &&
              ElementCode::TimeSwitch == 146 && ElementCode::TimeSwitchNc == 156);

// The kind of a contact or coil code, normally open or closed; nullopt for empty, link or junk.
constexpr std::optional<OperandKind> KindOfCode(uint8_t code) {
    for (const ElementKind& info : kElementKinds)
        if (info.no_code == code || info.nc_code == code) return info.kind;
    return std::nullopt;
}
inline constexpr bool IsNormallyClosed(uint8_t code) {
    return (code >= 'A' + NcCodeOffset && code <= 'Z' + NcCodeOffset) ||
           code == ElementCode::TimeSwitchNc;
}

// Operand numbers come in two forms: 210.. (current) and '1'.. (older files): the 0-based element
// index is byte - 210 from 210 up, else byte - 49. Unchecked: the result may lie outside any kind.
constexpr int OperandNumberIndex(uint8_t number_byte) {
    return number_byte > OperandNumberBase ? number_byte - (OperandNumberBase + 1)
                                           : number_byte - '1';
}
// The index checked against a count: nullopt when it is outside 0..count-1, so it can always
// index a table of that many entries.
constexpr std::optional<int> OperandIndexIn(uint8_t number_byte, int count) {
    const int index = OperandNumberIndex(number_byte);
    if (index < 0 || index >= count) return std::nullopt;
    return index;
}
// The index checked against the count of the kind.
constexpr std::optional<int> OperandIndex(uint8_t number_byte, OperandKind kind) {
    return OperandIndexIn(number_byte, KindInfo(kind).count);
}

// The comment array of a kind inside the document, element n at index n - 1.
std::span<std::string> CommentArray(LadderProgram& program, OperandKind kind);
std::span<const std::string> CommentArray(const LadderProgram& program, OperandKind kind);

}  // namespace plinkqv
