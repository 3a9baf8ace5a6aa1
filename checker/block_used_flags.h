#pragma once
// Which function blocks and soft texts the ladder uses: the used flag of every timer, counter,
// analog function, compare counter and time switch, and the use mark of every soft text message,
// derived from the cells. The checks, the scan, the run-time views and the printouts read them.
#include <span>
#include <vector>

#include "checker/error_list.h"
#include "document/ladder_program.h"

namespace plinkqv {

// A cell whose operand number lies outside its kind: a contact (column 1..3) or the coil of a line.
struct InvalidElementCell {
    int line = 0;                                // 1..250
    ErrorLocationKind location = ErrLocContact;  // ErrLocContact or ErrLocCoil
    int column = 0;                              // contact column 1..3; 0 for the coil

    bool operator==(const InvalidElementCell&) const = default;
};

// Recomputes the used flags; the other bits of row 0 stay. A block or soft text is used when it is
// a contact (a soft text: a normally-open contact) or, for a soft text, any coil; a counter also
// when a compare counter that reads it is a contact. A cell with a number outside its kind marks
// nothing and is returned, contacts first (line by line), then coils, so a rule can report it.
std::vector<InvalidElementCell> UpdateBlockUsedFlags(LadderProgram& program);

// One "Invalid element number" row per cell, at its line and contact or coil; Portuguese at 900.
void AddInvalidElementRows(ErrorList& list, std::span<const InvalidElementCell> cells,
                           int language_offset);

}  // namespace plinkqv
