/*
 * Scans the ladder cells and block records of a program and adds a translated row to the error
 * list for each rule that is broken. The helpers build on one another: a bounds-checked byte read,
 * then tests of one contact or coil, then searches and counts over the whole ladder, which the
 * public checks combine with the records. Nothing is kept between checks and the program is never
 * changed, but several checks trust the records' used flags, so those must be up to date first.
 * Ladder lines, columns and block numbers count from 1 here, while the record accessors count from
 * 0, hence the many n - 1 arguments.
 */
#include "checker/block_rules.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "checker/rule_texts.h"
#include "document/block_records.h"
#include "localization/string_table.h"

namespace plinkqv {

namespace {

// String-table id of the analog message. Unlike the other messages, which are literals here, this
// one is loaded with the language offset.
constexpr int kAnalogRuleText = 331;

// Every ladder read goes through this, so no index runs past the cells.
template <size_t N>
uint8_t ReadCell(const std::array<uint8_t, N>& table, int index) {
    // The sign test must come first, because a negative index cast to size_t would become a huge
    // number. An index outside the table reads as 0 instead of failing.
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)] : 0;
}

// line 1..250
uint8_t LadderByte(const LadderProgram& program, int line, int slot) {
    return ReadCell(program.ladder_cells, (line - 1) * kRungBytes + slot);
}

// The ladder stores an operand number as a byte with the base added: with a base of 209, number 1
// is 210. The byte holds numbers up to 46; beyond that the cast would wrap.
uint8_t Number(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }

// A contact's code byte is either the plain letter or the letter plus NcCodeOffset, and both count
// as the same element. The sum is computed as int, so it cannot wrap round to a small code.
bool IsCodeOf(uint8_t code, uint8_t letter) {
    return code == letter || code == letter + NcCodeOffset;
}

// Letter and number must both match, since the same number byte can stand beside a different
// letter.
bool IsContactOf(const LadderProgram& program, int line, int column, uint8_t letter, int n) {
    return IsCodeOf(LadderByte(program, line, ContactCodeSlot(column)), letter) &&
           LadderByte(program, line, ContactNumberSlot(column)) == Number(n);
}

// Coils are matched by the plain letter only; the offset form accepted for contacts is not tried
// here. The coil's function is ignored, so a reset coil matches as well as a trigger coil.
bool IsCoilOf(const LadderProgram& program, int line, uint8_t letter, int n) {
    return LadderByte(program, line, kSlotCoilLetter) == letter &&
           LadderByte(program, line, kSlotCoilNumber) == Number(n);
}

bool IsCoilWith(const LadderProgram& program, int line, uint8_t letter, int n, uint8_t function) {
    return IsCoilOf(program, line, letter, n) &&
           LadderByte(program, line, kSlotCoilFunction) == function;
}

// Counts lines, as each line has one set of coil slots. Coils of the same element with another
// function are left out, so one trigger and one reset never add up to a duplicate.
int CountCoils(const LadderProgram& program, uint8_t letter, int n, uint8_t function) {
    int count = 0;
    for (int line = 1; line <= kRungCount; ++line)
        if (IsCoilWith(program, line, letter, n, function)) ++count;
    return count;
}

// True for a coil with whatever function; use HasCoilWith where the function matters.
bool HasCoil(const LadderProgram& program, uint8_t letter, int n) {
    for (int line = 1; line <= kRungCount; ++line)
        if (IsCoilOf(program, line, letter, n)) return true;
    return false;
}

bool HasCoilWith(const LadderProgram& program, uint8_t letter, int n, uint8_t function) {
    return CountCoils(program, letter, n, function) > 0;
}

struct Cell {
    int line = 0;
    int column = 0;
};

// The first contact of X n, line by line, columns 1 to 3.
std::optional<Cell> FirstContact(const LadderProgram& program, uint8_t letter, int n) {
    for (int line = 1; line <= kRungCount; ++line)
        for (int column = 1; column <= 3; ++column)
            if (IsContactOf(program, line, column, letter, n)) return Cell{line, column};
    // No value means the element is nowhere a contact, and callers then add no row.
    return std::nullopt;
}

// Places the row on one contact, so the column must be the contact's own, 1 to 3.
void AddContactRow(ErrorList& list, Cell cell, std::string message) {
    list.AddErrorRow(cell.line, ErrLocContact, cell.column, std::move(message));
}

void AddLineRow(ErrorList& list, int line, std::string message) {
    list.AddErrorRow(line, ErrLocNone, 0, std::move(message));
}

std::string Num(int n) { return std::to_string(n); }

// Digits are compared with the number 0, not the character. One non-zero digit is enough to make a
// preset valid.
bool AllZero(const PresetDigits& digits) {
    for (const uint8_t digit : digits)
        if (digit != 0) return false;
    return true;
}

}  // namespace

void CheckTimerCoilsUsed(const LadderProgram& program, ErrorList& list, int language_offset) {
    const RuleTexts text(language_offset);
    for (int line = 1; line <= kRungCount; ++line)
        for (int n = 1; n <= kTimerCount; ++n)
            if (IsCoilOf(program, line, ElementCode::T, n) && !Timer(program, n - 1).Used())
                AddLineRow(list, line,
                           text("Timer - T", "Temporizador - T") + Num(n) +
                               text(" must be used as contact.", " deve ter usado como contato."));
}

void CheckTimerBlocks(const LadderProgram& program, ErrorList& list, int language_offset) {
    const RuleTexts text(language_offset);
    for (int n = 1; n <= kTimerCount; ++n) {
        // Both facts hold for the timer as a whole, so they are worked out once before its
        // contacts are scanned. Only preset 0 is tested here; the other one may be zero without a
        // row.
        const bool has_trigger = HasCoilWith(program, ElementCode::T, n, CoilTrigger);
        const bool zero_preset = AllZero(Timer(program, n - 1).Preset(0));
        bool done = false;
        for (int line = 1; line <= kRungCount && !done; ++line) {
            for (int column = 1; column <= 3 && !done; ++column) {
                if (!IsContactOf(program, line, column, ElementCode::T, n)) continue;
                const Cell cell{line, column};
                // Does not stop the scan, so with a non-zero preset each contact of a timer
                // without a trigger is reported.
                if (!has_trigger)
                    AddContactRow(list, cell,
                                  text("Timer T", "Temporizador - T") + Num(n) +
                                      text(" must have Trigger input in Coil column",
                                           " deve ter acionador da conta na coluna da bobina"));
                if (zero_preset) {
                    AddContactRow(list, cell,
                                  text("Timer T", "Temporizador T") + Num(n) +
                                      text(" must have non-zero Preset Time",
                                           " não deve ter zero no tempo presente"));
                    done = true;
                }
            }
        }
    }
    // A separate pass, so that these rows follow the contact rows of all timers. Three triggers
    // still give one row, because only the count above 1 matters.
    for (int n = 1; n <= kTimerCount; ++n) {
        if (CountCoils(program, ElementCode::T, n, CoilTrigger) > 1)
            AddLineRow(list, 0,
                       text("Timer T", "O acionador do temporizador T") + Num(n) +
                           text(" Trigger is used more than then once",
                                " está sendo usado mais de uma vez"));
        if (CountCoils(program, ElementCode::T, n, CoilReset) > 1)
            AddLineRow(list, 0,
                       text("Timer T", "O reiniciar do temporizador T") + Num(n) +
                           text(" Reset is used more than then once",
                                " está sendo usado mais de uma vez"));
    }
}

void CheckCounterBlocks(const LadderProgram& program, ErrorList& list, int language_offset) {
    const RuleTexts text(language_offset);
    for (int line = 1; line <= kRungCount; ++line)
        for (int n = 1; n <= kCounterCount; ++n)
            if (IsCoilOf(program, line, ElementCode::C, n) && !Counter(program, n - 1).Used())
                AddLineRow(list, line,
                           text("Counter - C", "Contador - C") + Num(n) +
                               text(" must be used as contact.", " deve ter usado como contato."));
    for (int n = 1; n <= kCounterCount; ++n) {
        // Only the first contact is needed, so a counter without a count coil gets one row, unlike
        // a timer, which can get one per contact.
        const std::optional<Cell> first = FirstContact(program, ElementCode::C, n);
        if (first && !HasCoilWith(program, ElementCode::C, n, CoilCount))
            AddContactRow(list, *first,
                          text("Counter C", "Contador C") + Num(n) +
                              text(" must have Count input in Coil column",
                                   " deve ter a entrada da conta na coluna da bobina"));
    }
    // Count, reset and direction are counted apart, so one coil of each is accepted, and a counter
    // can get up to three rows here.
    for (int n = 1; n <= kCounterCount; ++n) {
        const std::string name = text("Counter C", "Contador C") + Num(n);
        if (CountCoils(program, ElementCode::C, n, CoilCount) > 1)
            AddLineRow(list, 0,
                       name + text(" Count Input is used more than then once",
                                   " Entrada da conta está sendo usada mais de uma vez"));
        if (CountCoils(program, ElementCode::C, n, CoilReset) > 1)
            AddLineRow(list, 0,
                       name + text(" Reset is used more than then once",
                                   " Reiniciar está sendo usado mais de uma vez"));
        if (CountCoils(program, ElementCode::C, n, CoilDirection) > 1)
            AddLineRow(list, 0,
                       name + text(" Direction is used more than then once",
                                   "  Direção está sendo usada mais de uma vez"));
    }
    for (int n = 1; n <= kCounterCount; ++n) {
        const ConstCounterView counter = Counter(program, n - 1);
        // An unused counter may keep a zero preset without being reported.
        if (!counter.Used()) continue;
        if (AllZero(counter.Preset()))
            AddLineRow(list, 0,
                       text("Preset Value of Counter C", "O valor presente do contador C") +
                           Num(n) + text(" must be non-zero", " não deve ser zero."));
    }
}

// Enable and reset coils are counted separately, so one of each is accepted. The used flag and the
// contacts play no part.
void CheckTextMessageCoils(const LadderProgram& program, ErrorList& list, int language_offset) {
    const RuleTexts text(language_offset);
    for (int n = 1; n <= kTextMessageCount; ++n) {
        if (CountCoils(program, ElementCode::X, n, CoilContactor) > 1)
            AddLineRow(list, 0,
                       text("Text X", "Texto X") + Num(n) +
                           text(" Trigger Input is used more than then once",
                                " acionador da conta está sendo usada mais de uma vez"));
        if (CountCoils(program, ElementCode::X, n, CoilReset) > 1)
            AddLineRow(list, 0,
                       text("Text X ", "O reiniciar do Texto X") + Num(n) +
                           text(" Reset is used more than then once",
                                " está sendo usado mais de uma vez"));
    }
}

void CheckExtensionModules(const LadderProgram& program, ErrorList& list, int language_offset) {
    struct Module {
        char name;
        uint8_t input;
        uint8_t output;
    };
    // The position in this table is also the index into ext_modules, so the order of the entries
    // must match that array.
    constexpr std::array<Module, 3> kModules{{
        {'A', ElementCode::J, ElementCode::U},
        {'B', ElementCode::K, ElementCode::V},
        {'C', ElementCode::L, ElementCode::W},
    }};
    const RuleTexts text(language_offset);
    const auto message = [&](char name) {
        const std::string m(1, name);
        return text("Extension Module ", "O módulo ") + m +
               text(" should be selected in Configuration",
                    " de extensão deve ser selecionado na configuração");
    };
    const auto selected = [&](size_t module) { return program.ext_modules[module] != 0; };
    // Contacts of all three modules are handled before the coils, which fixes the order of the
    // rows. Only the letter is compared, so the operand number does not matter.
    for (size_t module = 0; module < kModules.size(); ++module) {
        if (selected(module)) continue;
        std::optional<Cell> first;
        for (int line = 1; line <= kRungCount && !first; ++line) {
            for (int column = 1; column <= 3 && !first; ++column) {
                const uint8_t code = LadderByte(program, line, ContactCodeSlot(column));
                if (IsCodeOf(code, kModules[module].input) ||
                    IsCodeOf(code, kModules[module].output))
                    first = Cell{line, column};
            }
        }
        if (first) AddContactRow(list, *first, message(kModules[module].name));
    }
    // Coils are searched for the output letter only. A module can therefore get two rows in total,
    // one for a contact and one for a coil.
    for (size_t module = 0; module < kModules.size(); ++module) {
        if (selected(module)) continue;
        for (int line = 1; line <= kRungCount; ++line) {
            if (LadderByte(program, line, kSlotCoilLetter) == kModules[module].output) {
                list.AddErrorRow(line, ErrLocCoil, 0, message(kModules[module].name));
                // Leaves the line loop after the first coil, which keeps it to one coil row per
                // module.
                break;
            }
        }
    }
}

void CheckModelFeatures(const LadderProgram& program, ErrorList& list, int language_offset) {
    // Other models leave before the ladder is read.
    if (program.model != 0 && program.model != 2) return;
    const RuleTexts text(language_offset);
    for (int line = 1; line <= kRungCount; ++line)
        for (int column = 1; column <= 3; ++column)
            if (IsCodeOf(LadderByte(program, line, ContactCodeSlot(column)), ElementCode::A))
                AddContactRow(list, {line, column},
                              text("Analog functions are not permitted in this model",
                                   "Funções analógicas não são permitidas neste modelo"));
}

void CheckTimeSwitchDays(const LadderProgram& program, ErrorList& list, int language_offset) {
    const RuleTexts text(language_offset);
    for (int n = 1; n <= kTimeSwitchCount; ++n) {
        const ConstTimeSwitchView block = TimeSwitch(program, n - 1);
        if (!block.Used()) continue;
        // One defined day is enough to pass: a first day of 1 with a last day of 0 gives no row.
        if (block.FirstDay() == 0 && block.LastDay() == 0)
            AddLineRow(list, 0,
                       text("At Least one Block of CLOCK - ", "Pelo Menos um Bloco de CLOCK - ") +
                           Num(n) + text(" must have days defined", " deve ter os dias definidos"));
    }
}

void CheckCompareCounters(const LadderProgram& program, ErrorList& list, int language_offset) {
    const RuleTexts text(language_offset);
    // Shared by both operands; n is the compare block's number and counter the missing counter's,
    // both counted from 1.
    const auto missing_counter = [&](int n, int counter) {
        return text("Parameters of compare counter P",
                    "Parâmetro do Comparando Blocos de contato P") +
               Num(n) + text(", Counter", ", Contador C") + Num(counter) +
               text(", must be defined in Coil column",
                    " deve ter a entrada da conta na coluna da bobina");
    };
    for (int line = 1; line <= kRungCount; ++line) {
        for (int column = 1; column <= 3; ++column) {
            if (!IsCodeOf(LadderByte(program, line, ContactCodeSlot(column)), ElementCode::P))
                continue;
            // The block's own number in either form; a number outside the kind is reported by
            // the invalid element rule.
            const std::optional<int> block = OperandIndex(
                LadderByte(program, line, ContactNumberSlot(column)), OperandKind::CompareCounters);
            // Without a valid index there is no record to read, so the contact is skipped before
            // Compare is called.
            if (!block) continue;
            const int n = *block + 1;
            const ConstCompareView compare = Compare(program, *block);
            // With a constant, the second operand is not treated as a counter, so both the
            // equality test and the second coil test are skipped.
            const bool constant = compare.Constant();
            const int first = compare.FirstCounter() + 1;
            const int second = compare.SecondCounter() + 1;
            if (!constant && first == second)
                AddContactRow(list, {line, column},
                              text("Parameters of compare counter P",
                                   "Parâmetro do Comparando Blocos de contato P") +
                                  Num(n) + text(" must not be same", " não deve ser same."));
            // A coil of the counter with any function satisfies this, even a reset. The tests are
            // independent: P1 comparing C2 with C2, without a C2 coil, gives three rows, one for
            // the equal operands and one for each operand's missing coil.
            if (!HasCoil(program, ElementCode::C, first))
                AddLineRow(list, line, missing_counter(n, first));
            if (!constant && !HasCoil(program, ElementCode::C, second))
                AddLineRow(list, line, missing_counter(n, second));
        }
    }
}

// Only the low four bits of the inputs byte take part in the comparison: a second operand of 3
// doubles to 6, which matches an inputs byte of 0x56 but not 0x57.
void CheckAnalogFunctions(const LadderProgram& program, ErrorList& list, int language_offset) {
    for (int n = 1; n <= kAnalogCount; ++n) {
        const ConstAnalogView analog = Analog(program, n - 1);
        // Unused blocks are passed over, so leftover settings in them raise no row.
        if (!analog.Used()) continue;
        // The second operand's code against the first input's nibble, bit 0 included.
        if (analog.SecondOperand() * 2 == (analog.Inputs() & 15))
            AddLineRow(list, 0, LoadText(kAnalogRuleText, language_offset) + Num(n));
    }
}

}  // namespace plinkqv
