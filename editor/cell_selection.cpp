/*
 * Keeps track of the selected cell and of a rung selected as a whole, together with what is
 * painted for them. SelectCell turns a screen position into byte indexes through top_rung, and
 * PaintCell records in highlighted which cell shows the selection colour. RememberSelectedCell
 * saves that record, and RestoreSelectedCell later selects the cell again and ends in the click
 * handlers, which prepare the menu or, in a simulation, pass the click on.
 */
#include "editor/cell_selection.h"

#include "editor/mouse_editing.h"

namespace plinkqv {
namespace {

// Coils count one per row, contacts and connections three per row, so the latter two share one
// range check.
bool ValidScreenIndex(int kind, int screen_index) {
    return kind == kCellCoil ? IsCoilRow(screen_index) : IsContactScreenIndex(screen_index);
}

}  // namespace

// These indexes hold for the present top_rung only: after scrolling, the same screen index lies
// over another rung and they must be computed again.
void SetContactIndexes(EditorState& s, int screen_index) {
    s.selected_cell_index = ContactCellIndex(screen_index, s.top_rung);
    s.selected_rung_start = ContactRungStart(screen_index, s.top_rung);
}

void SetConnectionIndexes(EditorState& s, int screen_index) {
    s.selected_cell_index = ConnectionCellIndex(screen_index, s.top_rung);
    s.selected_rung_start = ContactRungStart(screen_index, s.top_rung);
}

void SetCoilIndexes(EditorState& s, int row) {
    s.selected_cell_index = CoilLetterIndex(row, s.top_rung);
    s.selected_rung_start = CoilRungStart(row, s.top_rung);
}

void SelectCell(EditorContext& ctx, int kind, int screen_index) {
    EditorState& s = ctx.state;
    if (kind != kCellContact && kind != kCellConnection && kind != kCellCoil) return;
    if (!ValidScreenIndex(kind, screen_index)) return;
    // A connection leaves menu_cell_kind as it was, since that field only tells contacts (0) from
    // coils (1).
    switch (kind) {
    case kCellContact:
        s.menu_cell_kind = 0;
        SetContactIndexes(s, screen_index);
        break;
    case kCellConnection: SetConnectionIndexes(s, screen_index); break;
    case kCellCoil:
        SetCoilIndexes(s, screen_index);
        s.menu_cell_kind = 1;
        break;
    }
    PaintCell(ctx, kind, screen_index, true);
    ctx.view.SetCellHelpContext();
    s.selected_screen_index = screen_index;
    s.selected_cell_kind = kind;
}

void PaintCell(EditorContext& ctx, int kind, int screen_index, bool selected) {
    ctx.view.PaintCell(kind, screen_index, selected);
    const HighlightedCell cell{static_cast<uint8_t>(kind + 1), screen_index};  // kSavedContact..
    // Painting a cell normal clears the record only if it names that very cell, so repainting some
    // other cell does not lose the present highlight.
    if (selected)
        ctx.state.highlighted = cell;
    else if (ctx.state.highlighted == cell)
        ctx.state.highlighted = {};
}

void DeselectPresentCell(EditorContext& ctx) {
    int kind = ctx.state.selected_cell_kind;
    if (kind != kCellContact && kind != kCellConnection && kind != kCellCoil) return;
    if (!ValidScreenIndex(kind, ctx.state.selected_screen_index)) return;
    PaintCell(ctx, kind, ctx.state.selected_screen_index, false);
}

void ShowNewContactSelection(EditorContext& ctx, int screen_index) {
    if (ctx.state.selected_cell_kind != kCellNone) DeselectPresentCell(ctx);
    SelectCell(ctx, kCellContact, screen_index);
}

// No test for kCellNone is needed, because DeselectPresentCell ignores that kind itself.
void ShowNewConnectSelection(EditorContext& ctx, int screen_index) {
    DeselectPresentCell(ctx);
    SelectCell(ctx, kCellConnection, screen_index);
}

void ShowNewCoilSelection(EditorContext& ctx, int screen_index) {
    if (ctx.state.selected_cell_kind != kCellNone) DeselectPresentCell(ctx);
    SelectCell(ctx, kCellCoil, screen_index);
}

void SelectRung(EditorContext& ctx, int row) {
    EditorState& s = ctx.state;
    int old = s.selected_rung;
    if (row == -1) {
        if (old == -1) return;
        PaintRungCells(ctx, old, 0);
        s.selected_rung = -1;
        ctx.view.SelectRung(-1);
        return;
    }
    if (!IsCoilRow(row)) return;
    // Selecting the same row again skips this and just paints its cells once more.
    if (old != -1 && old != row) PaintRungCells(ctx, old, 0);
    s.selected_rung = row;
    PaintRungCells(ctx, row, 1);
    ctx.view.SelectRung(row);
}

void PaintRungCells(EditorContext& ctx, int row, int mode) {
    if (!IsCoilRow(row) || (mode != 0 && mode != 1)) return;
    bool selected = mode == 1;
    // Row 2 covers contacts 6 to 8, connections 6 to 8 and coil 2. In mode 0 PaintCell also
    // empties highlighted if it names one of these cells.
    for (int column = 0; column < 3; ++column)
        PaintCell(ctx, kCellContact, row * 3 + column, selected);
    for (int column = 0; column < 3; ++column)
        PaintCell(ctx, kCellConnection, row * 3 + column, selected);
    PaintCell(ctx, kCellCoil, row, selected);
    // The scan of RememberSelectedCell finds the rung's first contact before its other cells.
    if (selected) ctx.state.highlighted = {kSavedContact, row * 3};
}

// Has to run before a whole-rung selection is ended, because SelectRung with -1 repaints the rung
// and can empty highlighted.
void RememberSelectedCell(EditorContext& ctx) {
    const HighlightedCell& cell = ctx.state.highlighted;
    if (cell.kind == kSavedNothing) return;
    ctx.state.saved_cell_kind = cell.kind;
    ctx.state.saved_cell_index = cell.screen_index;
}

void RestoreSelectedCell(EditorContext& ctx) {
    // The saved index is a screen position. If top_rung has changed since, the same place on the
    // screen is selected, but over a different rung.
    int index = ctx.state.saved_cell_index;
    switch (ctx.state.saved_cell_kind) {
    case kSavedContact:
        ShowNewContactSelection(ctx, index);
        ctx.view.FocusCell(kCellContact, index);
        // The click comes after the selection, because the menu is built for the cell that
        // selected_cell_index names.
        ContactCellClicked(ctx, index);
        break;
    case kSavedConnection:
        ShowNewConnectSelection(ctx, index);
        ctx.view.FocusCell(kCellConnection, index);
        ctx.view.ClearCellContextMenu();
        break;
    case kSavedCoil:
        ShowNewCoilSelection(ctx, index);
        ctx.view.FocusCell(kCellCoil, index);
        CoilCellClicked(ctx, index);
        break;
    default: break;
    }
}

// During a simulation the click counts as a left-button press on the contact and no menu is
// prepared.
void ContactCellClicked(EditorContext& ctx, int screen_index) {
    if (ctx.simulation_running) {
        ContactClick(ctx, screen_index, kLeftButton);
        return;
    }
    // Set here as well, because a click can arrive without SelectCell having run just before it.
    ctx.state.menu_cell_kind = 0;
    ctx.view.PrepareCellContextMenu();
}

void CoilCellClicked(EditorContext& ctx, int row) {
    if (ctx.simulation_running) {
        CoilClick(ctx, row, kLeftButton);
        return;
    }
    ctx.state.menu_cell_kind = 1;
    ctx.view.PrepareCellContextMenu();
}

// Searches from the bottom up, so empty rungs between used ones count: with only rungs 0 and 4
// filled the result is 5.
int GetLastUsedLine(const LadderProgram& program) {
    for (int rung = kRungCount - 1; rung >= 0; --rung)
        if (!RungIsEmpty(program, rung)) return rung + 1;
    return 0;
}

}  // namespace plinkqv
