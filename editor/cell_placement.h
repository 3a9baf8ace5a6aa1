#pragma once
// Placing the element chosen in the function toolbox into the selected contact or coil cell.
#include <cstdint>

#include "editor/editor_view.h"

namespace plinkqv {

// Joins an element to the left side of its rung: from connection `column` (1..3) leftwards,
// adding wire halves and turning empty contacts into joining links until a branch (an Up wire),
// an element or the first connection is reached. Never clears a bit, never touches contact 1.
void LeftwardFill(LadderProgram& program, int rung_start, int column);

// The function a coil of this letter gets when it is placed.
uint8_t DefaultCoilFunction(uint8_t letter);

// Blanks the 36 character cells of the soft text message a coil's number byte names; a number
// that names no message blanks nothing.
void BlankTextMessage(LadderProgram& program, uint8_t number_byte);

// Writes the chosen tool into the selected cell, takes the undo point, refreshes the view with
// the program check and releases the tool. Refused placements (the X tool on a contact, a coil
// tool of another category than timers, counters, outputs, auxiliary relays or soft texts)
// write nothing but still take the undo point and release the tool.
void PlaceToolInCell(EditorContext& ctx);

}  // namespace plinkqv
