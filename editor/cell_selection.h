#pragma once
// The selected cell of the ladder editor: selecting and repainting it, remembering it across an
// operation that redraws the view, and the last rung the program uses.
#include "editor/editor_view.h"

namespace plinkqv {

// Points selected_cell_index and selected_rung_start at contact or connection `screen_index`, or at
// the coil of screen row `row`, of the rungs shown.
void SetContactIndexes(EditorState& s, int screen_index);
void SetConnectionIndexes(EditorState& s, int screen_index);
void SetCoilIndexes(EditorState& s, int row);

// Paints cell `kind` at `screen_index` in the selection colour or in its normal colour, and keeps
// EditorState::highlighted up to date with what is painted.
void PaintCell(EditorContext& ctx, int kind, int screen_index, bool selected);

// Selects cell `kind` (contact, connection, coil) at `screen_index` and paints it selected.
// The previous selection is not repainted.
void SelectCell(EditorContext& ctx, int kind, int screen_index);

// Repaints the selected cell in its normal colour; the selection state stays.
void DeselectPresentCell(EditorContext& ctx);

// Repaints the previous selection, then selects the given cell.
void ShowNewContactSelection(EditorContext& ctx, int screen_index);
void ShowNewConnectSelection(EditorContext& ctx, int screen_index);
void ShowNewCoilSelection(EditorContext& ctx, int screen_index);

// Selects the rung of screen row `row` as a whole (its button down, its seven cells in the
// selection colour), or ends a whole-rung selection (-1); a previously selected rung goes back to
// its normal colours. Other rows do nothing.
void SelectRung(EditorContext& ctx, int row);

// Paints the seven cells of screen row `row` in the selection colour (mode 1) or in their normal
// colours (mode 0); other modes and rows do nothing. A rung painted selected counts as its first
// contact highlighted.
void PaintRungCells(EditorContext& ctx, int row, int mode);

// Stores the highlighted cell; with nothing highlighted the earlier saved cell stays.
void RememberSelectedCell(EditorContext& ctx);
// Selects the saved cell again, focuses it and runs its click.
void RestoreSelectedCell(EditorContext& ctx);

// The click of a contact or coil cell picture (also run from outside after New and Open).
void ContactCellClicked(EditorContext& ctx, int screen_index);
void CoilCellClicked(EditorContext& ctx, int row);

// The 1-based number of the last rung holding any byte other than CellEmpty; 0 when none.
int GetLastUsedLine(const LadderProgram& program);

}  // namespace plinkqv
