#include "checker/block_used_flags.h"

#include <cstddef>
#include <optional>

namespace plinkqv {

namespace {

constexpr uint8_t kUsedBit = 1;
constexpr uint8_t kCompareConstantBit = 8;  // row 0 of a compare counter: second operand constant
constexpr int kCompareOperandRow = 5;       // low nibble first counter, high nibble second

// Every read and write goes through these, so no index runs past its table.
template <size_t N>
uint8_t ReadCell(const std::array<uint8_t, N>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)] : 0;
}

template <size_t N>
void SetUsed(std::array<uint8_t, N>& table, int index) {
    if (index >= 0 && static_cast<size_t>(index) < N) table[static_cast<size_t>(index)] |= kUsedBit;
}

template <size_t N>
void ClearUsed(std::array<uint8_t, N>& table, int blocks) {
    for (int block = 0; block < blocks && static_cast<size_t>(block) < N; ++block)
        table[static_cast<size_t>(block)] &= static_cast<uint8_t>(~kUsedBit);
}

void MarkTextMessage(LadderProgram& program, int message) {
    if (message >= 0 && static_cast<size_t>(message) < program.gbytTextMsgUsed.size())
        program.gbytTextMsgUsed[static_cast<size_t>(message)] = 1;
}

void MarkCompareCounter(LadderProgram& program, int block) {
    SetUsed(program.gbytCompareParams, CompareIndex(0, block));
    const uint8_t operands =
        ReadCell(program.gbytCompareParams, CompareIndex(kCompareOperandRow, block));
    SetUsed(program.gbytCounterParams, CounterIndex(0, operands & 15));
    if ((ReadCell(program.gbytCompareParams, CompareIndex(0, block)) & kCompareConstantBit) == 0)
        SetUsed(program.gbytCounterParams, CounterIndex(0, operands >> 4));
}

// A contact of a known kind with a valid number: what it marks.
void MarkContact(LadderProgram& program, OperandKind kind, bool normally_closed, int index) {
    switch (kind) {
    case OperandKind::Timers: SetUsed(program.gbytTimerParams, TimerIndex(0, index)); break;
    case OperandKind::Counters: SetUsed(program.gbytCounterParams, CounterIndex(0, index)); break;
    case OperandKind::AnalogFunctions:
        SetUsed(program.gbytAnalogParams, AnalogIndex(0, index));
        break;
    case OperandKind::TimeSwitches:
        SetUsed(program.gbytTimeSwitchParams, TimeSwitchIndex(0, index));
        break;
    case OperandKind::CompareCounters: MarkCompareCounter(program, index); break;
    case OperandKind::TextMessages:
        if (!normally_closed) MarkTextMessage(program, index);
        break;
    default: break;
    }
}

uint8_t LadderByte(const LadderProgram& program, int line, int slot) {
    return ReadCell(program.gbytLadderCells, line * kRungBytes + slot);
}

// The kind whose coils carry this letter, if any.
std::optional<OperandKind> CoilKindOfLetter(uint8_t letter) {
    for (const ElementKind& info : kElementKinds)
        if (info.in_coils && info.no_code == letter) return info.kind;
    return std::nullopt;
}

}  // namespace

std::vector<InvalidElementCell> UpdateBlockUsedFlags(LadderProgram& program) {
    ClearUsed(program.gbytTimerParams, kTimerCount);
    ClearUsed(program.gbytCounterParams, kCounterCount);
    ClearUsed(program.gbytAnalogParams, kAnalogCount);
    ClearUsed(program.gbytCompareParams, kCompareCount);
    ClearUsed(program.gbytTimeSwitchParams, kTimeSwitchCount);
    program.gbytTextMsgUsed.fill(0);

    std::vector<InvalidElementCell> invalid;
    for (int line = 0; line < kRungCount; ++line) {
        for (int column = 1; column <= 3; ++column) {
            const uint8_t code = LadderByte(program, line, ContactCodeSlot(column));
            const std::optional<OperandKind> kind = KindOfCode(code);
            if (!kind) continue;
            const std::optional<int> index =
                OperandIndex(LadderByte(program, line, ContactNumberSlot(column)), *kind);
            if (!index) {
                invalid.push_back({line + 1, ErrLocContact, column});
                continue;
            }
            MarkContact(program, *kind, IsNormallyClosed(code), *index);
        }
    }
    for (int line = 0; line < kRungCount; ++line) {
        const std::optional<OperandKind> kind =
            CoilKindOfLetter(LadderByte(program, line, kSlotCoilLetter));
        if (!kind) continue;
        const std::optional<int> index =
            OperandIndex(LadderByte(program, line, kSlotCoilNumber), *kind);
        if (!index) {
            invalid.push_back({line + 1, ErrLocCoil, 0});
            continue;
        }
        if (*kind == OperandKind::TextMessages) MarkTextMessage(program, *index);
    }
    return invalid;
}

void AddInvalidElementRows(ErrorList& list, std::span<const InvalidElementCell> cells,
                           int language_offset) {
    const char* message = language_offset == LangPortuguese ? "Número de elemento inválido"
                                                            : "Invalid element number";
    for (const InvalidElementCell& cell : cells) {
        list.gintErrLine = static_cast<int16_t>(cell.line);
        list.gintErrPosKind = cell.location;
        list.gintErrPos = static_cast<int16_t>(cell.column);
        list.gstrErrMessage = message;
        list.AddErrorRow();
    }
}

}  // namespace plinkqv
