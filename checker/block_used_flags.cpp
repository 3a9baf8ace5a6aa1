/*
 * Works out which blocks and soft texts a ladder program uses by reading its contact and coil
 * cells. UpdateBlockUsedFlags clears the old marks first, then walks the contacts and after them
 * the coils, so no mark from an earlier state of the ladder survives. The marks live in the
 * program's own records and are current only until its cells change. Cells whose number does not
 * resolve are returned, and AddInvalidElementRows turns them into rows of the error list.
 */
#include "checker/block_used_flags.h"

#include <cstddef>
#include <optional>

#include "checker/rule_texts.h"
#include "document/block_records.h"

namespace plinkqv {

namespace {

// Ladder reads go through this, so no index runs past the cells.
template <size_t N>
uint8_t ReadCell(const std::array<uint8_t, N>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)] : 0;
}

// Marks block `index` of a record kind used; an index outside the kind marks nothing.
template <typename Record>
void SetUsed(LadderProgram& program, Record (*record)(LadderProgram&, int), int index) {
    // Record is deduced from the accessor passed in, and the non-const LadderProgram parameter
    // selects the overload whose view can write.
    if (index >= 0 && index < Record::kBlockCount) record(program, index).SetUsed(true);
}

template <typename Record>
void ClearUsed(LadderProgram& program, Record (*record)(LadderProgram&, int)) {
    for (int block = 0; block < Record::kBlockCount; ++block) record(program, block).SetUsed(false);
}

void MarkTextMessage(LadderProgram& program, int message) {
    if (message >= 0 && message < kTextMessageCount) TextMessage(program, message).SetUsed(true);
}

// Marks the compare counter and the counters it reads. The counter numbers come from the block's
// record, not from a cell, so SetUsed has to range-check them.
void MarkCompareCounter(LadderProgram& program, int block) {
    if (block < 0 || block >= kCompareCount) return;
    const CompareView compare = Compare(program, block);
    compare.SetUsed(true);
    SetUsed(program, Counter, compare.FirstCounter());
    // With a constant the comparison uses the stored reference value, so a second counter number
    // in the record must not mark anything.
    if (!compare.Constant()) SetUsed(program, Counter, compare.SecondCounter());
}

// A contact of a known kind with a valid number: what it marks.
void MarkContact(LadderProgram& program, OperandKind kind, bool normally_closed, int index) {
    switch (kind) {
    case OperandKind::Timers: SetUsed(program, Timer, index); break;
    case OperandKind::Counters: SetUsed(program, Counter, index); break;
    case OperandKind::AnalogFunctions: SetUsed(program, Analog, index); break;
    case OperandKind::TimeSwitches: SetUsed(program, TimeSwitch, index); break;
    case OperandKind::CompareCounters: MarkCompareCounter(program, index); break;
    case OperandKind::TextMessages:
        if (!normally_closed) MarkTextMessage(program, index);
        break;
    // Other kinds, such as inputs and relays, have no use mark here.
    default: break;
    }
}

uint8_t LadderByte(const LadderProgram& program, int line, int slot) {
    // The cells form one flat array, kRungBytes per line: slot 2 of line index 3 is at 3 *
    // kRungBytes + 2.
    return ReadCell(program.ladder_cells, line * kRungBytes + slot);
}

// The kind whose coils carry this letter, if any.
std::optional<OperandKind> CoilKindOfLetter(uint8_t letter) {
    // A coil letter is compared with the kind's no_code, the code its normally-open contacts use;
    // in_coils rules out kinds that cannot be coils.
    for (const ElementKind& info : kElementKinds)
        if (info.in_coils && info.no_code == letter) return info.kind;
    return std::nullopt;
}

}  // namespace

std::vector<InvalidElementCell> UpdateBlockUsedFlags(LadderProgram& program) {
    ClearUsed(program, Timer);
    ClearUsed(program, Counter);
    ClearUsed(program, Analog);
    ClearUsed(program, Compare);
    ClearUsed(program, TimeSwitch);
    for (int message = 0; message < kTextMessageCount; ++message)
        TextMessage(program, message).SetUsed(false);

    std::vector<InvalidElementCell> invalid;
    for (int line = 0; line < kRungCount; ++line) {
        for (int column = 1; column <= 3; ++column) {
            const uint8_t code = LadderByte(program, line, ContactCodeSlot(column));
            const std::optional<OperandKind> kind = KindOfCode(code);
            // A cell whose code belongs to no kind is skipped without being reported.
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
    // A second pass over the lines, rather than a coil step in the first, keeps all contacts ahead
    // of all coils in the result.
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
        // Coils of other kinds have only their number checked: a timer that has a trigger coil but
        // no contact stays unused.
        if (*kind == OperandKind::TextMessages) MarkTextMessage(program, *index);
    }
    return invalid;
}

void AddInvalidElementRows(ErrorList& list, std::span<const InvalidElementCell> cells,
                           int language_offset) {
    const char* message =
        RuleTexts(language_offset)("Invalid element number", "Número de elemento inválido");
    // Each cell goes through the list's pending row, which afterwards still holds the last cell's
    // values. An empty span leaves it untouched.
    for (const InvalidElementCell& cell : cells) {
        list.error_line = static_cast<int16_t>(cell.line);
        list.error_position_kind = cell.location;
        list.error_position = static_cast<int16_t>(cell.column);
        list.error_message = message;
        list.AddErrorRow();
    }
}

}  // namespace plinkqv
