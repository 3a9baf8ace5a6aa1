#pragma once
// The commands on the selected cell or line: normally open or closed, delete an element, joining
// link, delete and insert a line, open a block's parameter window, and going to a cell.
#include <optional>

#include "editor/editor_view.h"

namespace plinkqv {

inline constexpr int kRemoveLastLineQuestion = 4224;

void MakeContactNormallyOpen(EditorContext& ctx);
void MakeContactNormallyClosed(EditorContext& ctx);
void DeleteSelectedElement(EditorContext& ctx);
void ReplaceWithJoiningLink(EditorContext& ctx);
void DeleteSelectedLine(EditorContext& ctx);
void InsertLineAtSelection(EditorContext& ctx);

// The rungs after the selected one move up with their comments; rung 249 becomes empty; the Up
// wires of rung 0 are cleared.
void RemoveSelectedRung(LadderProgram& program, int rung_start);
// The selected rung and the ones after it move down with their comments (rung 249 is lost); the
// selected rung becomes empty.
void InsertEmptyRungAtSelection(LadderProgram& program, int rung_start);

// The parameter window an element code opens, with the block it shows.
struct ElementParameters {
    BlockDialog dialog;
    int block;             // 0-based
    int toolbox_category;  // the toolbox category whose comment boxes show this kind
    OperandKind kind;
};
// nullopt when the code opens no window or the number is no block of its kind.
std::optional<ElementParameters> DecodeElementParameters(uint8_t code, uint8_t number_byte);

void OpenElementParameters(EditorContext& ctx);

// Scrolls the editor so that the cell's rung is shown and selects the cell. False, and nothing
// changes, for an index outside 0..2998.
bool GoToCell(EditorContext& ctx, int cell_index);

}  // namespace plinkqv
