/*
 * Checks a ladder program by scanning its cell bytes and adds a row to the error list for each
 * violation found. Reads go through CellAt, which takes 1-based lines and answers CellEmpty
 * outside the program. The wiring rules run one after another over the connection cells, so the
 * list is ordered by rule first and by position within a rule. The coil check works per element
 * instead, comparing the contacts that use it with the coils that drive it. Neither check stops at
 * a finding, so one faulty cell can bring rows from several rules.
 */
#include "checker/wiring_rules.h"

#include <string>
#include <utility>

#include "checker/rule_texts.h"

namespace plinkqv {

namespace {

uint8_t CellAt(const LadderProgram& program, int line, int slot) {
    if (line < 1 || line > kRungCount || slot < 0 || slot >= kRungBytes) return CellEmpty;
    return program.ladder_cells[static_cast<size_t>((line - 1) * kRungBytes + slot)];
}

uint8_t Connection(const LadderProgram& program, int line, int column) {
    return CellAt(program, line, ConnectionSlot(column));
}

bool Has(uint8_t connection, ConnectionBits wire) { return (connection & wire) != 0; }

// One rule over every connection cell, line by line and within a line column 1 to 3.
template <typename Rule>
void ForEachConnection(Rule rule) {
    // This order is also the order of a rule's rows in the list.
    for (int line = 1; line <= kRungCount; ++line)
        for (int column = 1; column <= 3; ++column) rule(line, column);
}

// The cell a connection leads into: the next contact, or the coil for the last column.
uint8_t CellAfter(const LadderProgram& program, int line, int column) {
    // A coil counts as present by its function byte, not by its letter.
    return column < 3 ? CellAt(program, line, ContactCodeSlot(column + 1))
                      : CellAt(program, line, kSlotCoilFunction);
}

// Vertical chains, column by column. The marks carry over from one chain (and column) to the
// next: a chain entered by an up wire keeps the marks of the chain before it.
void CheckVerticalChains(const LadderProgram& program, ErrorList& list) {
    bool no_input = false;
    bool no_output = false;
    for (int column = 1; column <= 3; ++column) {
        for (int line = 1; line <= kRungCount; ++line) {
            const uint8_t connection = Connection(program, line, column);
            // An empty cell neither starts nor ends a chain and leaves the marks as they are.
            if (connection == CellEmpty) continue;
            // A cell without an up wire is the top of a chain, so both marks start afresh here.
            if (!Has(connection, ConnUp)) no_input = no_output = true;
            if (Has(connection, ConnLeft)) no_input = false;
            if (Has(connection, ConnRight)) no_output = false;
            // The verdict waits for the bottom cell, because any cell further down may still bring
            // the input or output. The rows therefore name the chain's last line.
            if (Has(connection, ConnDown)) continue;
            if (no_input) list.AddErrorRow(line, ErrLocConnection, column, "Rung without input");
            if (no_output) list.AddErrorRow(line, ErrLocConnection, column, "Rung without output");
        }
    }
}

}  // namespace

void CheckLadderWires(const LadderProgram& program, ErrorList& list, int language_offset) {
    const RuleTexts text(language_offset);
    const auto add = [&](int line, ErrorLocationKind kind, int position, const RuleText& rule) {
        list.AddErrorRow(line, kind, position, text(rule));
    };

    for (int line = 1; line <= kRungCount; ++line) {
        // Both bytes of the contact must hold the link code; the code byte alone is not enough.
        if (CellAt(program, line, ContactCodeSlot(1)) == CellHLink &&
            CellAt(program, line, ContactNumberSlot(1)) == CellHLink)
            add(line, ErrLocContact, 1, {"Improper Connection", "Conexão faltante"});
    }

    ForEachConnection([&](int line, int column) {
        const uint8_t connection = Connection(program, line, column);
        // Compares the whole cell, not single bits: a cell with exactly one wire leads nowhere,
        // while left plus right passes.
        if (connection == Wires(ConnLeft) || connection == Wires(ConnUp) ||
            connection == Wires(ConnRight) || connection == Wires(ConnDown))
            add(line, ErrLocConnection, column,
                {"Improper or missing Connection", "Conexão faltante ou imprópria"});
    });

    ForEachConnection([&](int line, int column) {
        const bool occupied = CellAt(program, line, ContactCodeSlot(column)) != CellEmpty;
        // Unequal in either direction is reported: a contact without a left wire to it, and a left
        // wire with no contact beside it.
        if (occupied != Has(Connection(program, line, column), ConnLeft))
            add(line, ErrLocConnection, column,
                {"Left connection missing", "Faltando a conexão da esquerda"});
    });

    ForEachConnection([&](int line, int column) {
        const bool occupied = CellAfter(program, line, column) != CellEmpty;
        // The same two-way test towards the right, where column 3 looks at the coil.
        if (occupied != Has(Connection(program, line, column), ConnRight))
            add(line, ErrLocConnection, column,
                {"Right connection missing", "Faltando conexão da direita"});
    });

    for (int column = 1; column <= 3; ++column) {
        if (Has(Connection(program, 1, column), ConnUp))
            add(1, ErrLocConnection, column,
                {"UP Connection not required", "Conexões cima não necessária"});
    }

    for (int line = 2; line <= kRungCount; ++line) {
        for (int column = 1; column <= 3; ++column) {
            const bool up = Has(Connection(program, line, column), ConnUp);
            const bool down_above = Has(Connection(program, line - 1, column), ConnDown);
            if (up) {
                if (!down_above)
                    add(line, ErrLocConnection, column,
                        {"UP Connection open or not required",
                         "Conexões cima aberta ou não necessária"});
            } else if (down_above) {
                add(line - 1, ErrLocConnection, column,
                    {"DOWN Connection open or not required",
                     "Conexões baixo abertas ou não necessárias."});
            }
        }
    }

    for (int column = 1; column <= 3; ++column) {
        // The last line is never the upper one of a pair above, so its down wire needs this test.
        if (Has(Connection(program, kRungCount, column), ConnDown))
            add(kRungCount, ErrLocConnection, column,
                {"DOWN Connection not required", "Conexões baixo não necessárias."});
    }

    CheckVerticalChains(program, list);
}

void CheckCoilUsage(const LadderProgram& program, ErrorList& list, int language_offset,
                    uint8_t letter, int last_index) {
    const RuleTexts text(language_offset);
    // A normally closed contact carries the letter shifted by NcCodeOffset, so contacts are
    // compared with two codes but coils with the plain letter.
    const uint8_t nc_letter = static_cast<uint8_t>(letter + NcCodeOffset);
    // Element numbers beyond the last number byte cannot be stored, so they are not looked for.
    const int last =
        last_index + 1 < 255 - OperandNumberBase ? last_index + 1 : 255 - OperandNumberBase;
    for (int n = 1; n <= last; ++n) {
        const auto number = static_cast<uint8_t>(OperandNumberBase + n);
        const std::string name = std::string(1, static_cast<char>(letter)) + std::to_string(n);
        const auto is_coil = [&](int line) {
            return CellAt(program, line, kSlotCoilLetter) == letter &&
                   CellAt(program, line, kSlotCoilNumber) == number;
        };

        // Step 1: contacts of an element that has no coil anywhere.
        bool looked_for_coil = false;
        // Also ends the loops: one coil anywhere settles step 1 for this element.
        bool has_coil = false;
        for (int line = 1; line <= kRungCount && !has_coil; ++line) {
            for (int column = 1; column <= 3 && !has_coil; ++column) {
                const uint8_t code = CellAt(program, line, ContactCodeSlot(column));
                if ((code != letter && code != nc_letter) ||
                    CellAt(program, line, ContactNumberSlot(column)) != number)
                    continue;
                // The coil search runs once, at the first contact found. If it finds nothing, this
                // contact and all later ones of the element get a row without another search.
                if (!looked_for_coil) {
                    looked_for_coil = true;
                    for (int coil_line = 1; coil_line <= kRungCount && !has_coil; ++coil_line)
                        has_coil = is_coil(coil_line);
                    if (has_coil) break;
                }
                list.AddErrorRow(
                    line, ErrLocContact, column,
                    text("Coil " + name + " should be defined, since it is used as a contact",
                         "Bobina " + name + " deve ser definido já que é usado como contato."));
            }
        }

        // Step 2: how the coils of the element are assigned.
        int contactors = 0, remotes = 0, sets = 0, resets = 0;
        for (int line = 1; line <= kRungCount; ++line) {
            if (!is_coil(line)) continue;
            // Coils with other functions are not counted and so cannot cause a row in this step.
            switch (CellAt(program, line, kSlotCoilFunction)) {
            case CoilContactor: ++contactors; break;
            case CoilRemoteControl: ++remotes; break;
            case CoilSet: ++sets; break;
            case CoilReset: ++resets; break;
            default: break;
            }
        }
        const std::string more_than_once = text("Coil " + name + " is assigned more than once",
                                                "Bobina " + name + " atribuída mais de uma vez");
        const std::string multiple_ways = text("Coil " + name + " is assigned in multiple ways",
                                               "Bobina " + name + " atribuída de várias maneiras");
        std::string message;
        // The first matching case decides, so an element gets one row at most. Two contactors and
        // a set give "more than once"; one contactor and a set give "multiple ways". With neither
        // contactor nor remote control, one set and one reset pass, as does an element without
        // coils, while a set alone or two of both are improper.
        if (contactors >= 2) {
            message = more_than_once;
        } else if (contactors == 1) {
            if (remotes + sets + resets > 0) message = multiple_ways;
        } else if (remotes >= 2) {
            message = more_than_once;
        } else if (remotes == 1) {
            if (sets + resets > 0) message = multiple_ways;
        } else if (sets != resets || sets > 1) {
            message = text("Coil " + name + " Set/ Reset Improper",
                           "Bobina  " + name + " armada / definição / reiniciar imprópria");
        }
        if (!message.empty()) list.AddErrorRow(0, ErrLocNone, 0, std::move(message));
    }
}

}  // namespace plinkqv
