/*
 * Handles mouse and key input on the ladder's cells: selecting, placing the chosen tool, opening
 * the cell menu, and toggling links and wires. ContactPress edits a link itself or hands the press
 * on to ContactClick; ConnectionRelease uses WireHitAt to find which wire was meant. The handlers
 * share the selection held in ctx.state, and the byte edited is the one at selected_cell_index, so
 * the selection has to be updated before any cell is changed. Direct edits follow one order: undo
 * point, bytes, refresh, then selecting the cell again.
 */
#include "editor/mouse_editing.h"

#include "editor/cell_commands.h"
#include "editor/cell_menus.h"
#include "editor/cell_placement.h"
#include "editor/cell_selection.h"
#include "editor/undo_redo.h"

namespace plinkqv {
namespace {

// Moves the highlight to the clicked cell without the rest of SelectCell, as the click does
// before it places a tool or opens the menu.
void HighlightForTool(EditorContext& ctx, int kind, int screen_index) {
    // Deselection must come first, while the state still holds the old cell's kind and index; the
    // next lines overwrite them.
    DeselectPresentCell(ctx);
    ctx.state.selected_cell_kind = kind;
    ctx.state.selected_screen_index = screen_index;
    PaintCell(ctx, kind, screen_index, true);
}

void ToggleBit(uint8_t& byte, uint8_t bit) { byte = static_cast<uint8_t>(byte ^ bit); }

// Callers pass a masked byte as `on`, and any nonzero value converts to true, so the two bits need
// not have the same position.
void SetBit(uint8_t& byte, uint8_t bit, bool on) {
    byte = static_cast<uint8_t>(on ? (byte | bit) : (byte & ~bit));
}

}  // namespace

// Both limits are exclusive: in a cell 40 high the band runs between 16 and 24, and neither edge
// belongs to it.
bool InMiddleRowBand(double y, double h) { return 0.4 * h < y && y < 0.6 * h; }
bool InMiddleColumnBand(double x, double w) { return 0.4 * w < x && x < 0.6 * w; }

// The column band is tested first, so the centre of the cell always means a vertical wire. In a
// cell of 40 x 40, (20, 18) is Up, (20, 20) is Down, (5, 20) is Left and (5, 5) is Corner.
WireHit WireHitAt(double x, double y, double w, double h) {
    if (InMiddleColumnBand(x, w)) return y < 0.5 * h ? WireHit::Up : WireHit::Down;
    if (!InMiddleRowBand(y, h)) return WireHit::Corner;
    return x < 0.5 * w ? WireHit::Left : WireHit::Right;
}

void ContactClick(EditorContext& ctx, int screen_index, int button) {
    if (!IsContactScreenIndex(screen_index)) return;
    EditorState& s = ctx.state;
    SetContactIndexes(s, screen_index);
    s.menu_cell_kind = 0;
    ctx.view.PrepareCellContextMenu();
    if (button == kLeftButton) {
        // While the simulation runs a click only moves the selection; the program stays as it is,
        // even with a tool chosen.
        if (ctx.simulation_running) {
            ShowNewContactSelection(ctx, screen_index);
        } else if (!s.ToolChosen()) {
            DeselectPresentCell(ctx);
            SelectCell(ctx, kCellContact, screen_index);
        } else {
            HighlightForTool(ctx, kCellContact, screen_index);
            PlaceToolInCell(ctx);
            // The kind and index are read back from the state instead of the arguments, so the
            // selection follows whatever the state holds after placement.
            SelectCell(ctx, s.selected_cell_kind, s.selected_screen_index);
        }
    } else if (button == kRightButton) {
        if (ctx.simulation_running || !s.ToolChosen())
            ShowNewContactSelection(ctx, screen_index);
        else
            HighlightForTool(ctx, kCellContact, screen_index);
        // Set once more after the selection change, so that the menu opens with the indexes of the
        // clicked contact.
        SetContactIndexes(s, screen_index);
        // A contact of the first column cannot become a joining link.
        if (screen_index % 3 == 0) {
            s.edit_menu.items[4].enabled = false;
            ShowEditMenu(ctx);
        }
        ctx.view.ShowCellMenu();
    }
}

void CoilClick(EditorContext& ctx, int row, int button) {
    if (!IsCoilRow(row)) return;
    EditorState& s = ctx.state;
    // The index points at the coil's letter while the menu is prepared; SetCoilIndexes replaces it
    // once the selection has changed.
    s.selected_cell_index = CoilLetterIndex(row, s.top_rung);
    s.menu_cell_kind = 1;
    ctx.view.PrepareCellContextMenu();
    if (button == kLeftButton) {
        if (ctx.simulation_running || !s.ToolChosen()) {
            ShowNewCoilSelection(ctx, row);
        } else {
            HighlightForTool(ctx, kCellCoil, row);
            PlaceToolInCell(ctx);
            SelectCell(ctx, s.selected_cell_kind, s.selected_screen_index);
        }
        SetCoilIndexes(s, row);
    } else if (button == kRightButton) {
        if (ctx.simulation_running || !s.ToolChosen())
            ShowNewCoilSelection(ctx, row);
        else
            HighlightForTool(ctx, kCellCoil, row);
        SetCoilIndexes(s, row);
        ctx.view.ShowCellMenu();
    }
}

void ContactPress(EditorContext& ctx, int screen_index, int button, double /*x*/, double y,
                  double /*w*/, double h) {
    if (!IsContactScreenIndex(screen_index)) return;
    SelectRung(ctx, -1);
    ShowNewContactSelection(ctx, screen_index);
    // Only a plain left press with no tool and no simulation goes on to edit a link; the rest is
    // handled as a click.
    if (button != kLeftButton || ctx.simulation_running || ctx.state.ToolChosen()) {
        ContactClick(ctx, screen_index, button);
        return;
    }
    if (screen_index % 3 == 0) return;  // the first column always holds a real contact
    if (!InMiddleRowBand(y, h)) return;

    int i = ctx.state.selected_cell_index;
    // The edit below touches the bytes from i - 1 to i + 2, so all four must lie inside the
    // program.
    if (i < 1 || i + 2 >= kLadderBytes) return;
    uint8_t code = ctx.Cell(i);
    if (code == CellHLink) {
        // A link fills both the code and the number byte, so both are emptied together.
        AddUndoPoint(ctx);
        ctx.Cell(i) = CellEmpty;
        ctx.Cell(i + 1) = CellEmpty;
    } else if (code == CellEmpty) {
        AddUndoPoint(ctx);
        ctx.Cell(i) = CellHLink;
        ctx.Cell(i + 1) = CellHLink;
        // The connections on either side get the bit facing the new link, so that the line runs
        // through without a gap.
        ctx.Cell(i - 1) = static_cast<uint8_t>(ctx.Cell(i - 1) | ConnRight);
        ctx.Cell(i + 2) = static_cast<uint8_t>(ctx.Cell(i + 2) | ConnLeft);
    } else {
        // A real contact is left alone, with no undo point and no redraw.
        return;
    }
    ctx.view.RefreshLadderView(true);
    DeselectPresentCell(ctx);
    SelectCell(ctx, ctx.state.selected_cell_kind, ctx.state.selected_screen_index);
}

void ConnectionRelease(EditorContext& ctx, int screen_index, double x, double y, double w,
                       double h) {
    if (!IsContactScreenIndex(screen_index)) return;
    EditorState& s = ctx.state;
    SelectRung(ctx, -1);
    // The flag swallows a single release: it is cleared here, even during simulation, and the next
    // release edits again.
    if (s.suppress_cell_click) {
        s.suppress_cell_click = false;
        if (!ctx.simulation_running) {
            ShowNewConnectSelection(ctx, screen_index);
            ctx.view.ClearCellContextMenu();
        }
        return;
    }
    if (ctx.simulation_running) return;
    ctx.view.ClearCellContextMenu();
    ShowNewConnectSelection(ctx, screen_index);
    SetConnectionIndexes(s, screen_index);

    int i = s.selected_cell_index;
    if (!IsCellIndex(i)) return;
    switch (WireHitAt(x, y, w, h)) {
    case WireHit::Up: {
        // Screen indexes 0 to 2 are the top visible row. Returning before AddUndoPoint keeps a
        // click without effect out of the undo list.
        if (screen_index < 3 && s.top_rung == 0) return;  // nothing above the first rung
        AddUndoPoint(ctx);
        ToggleBit(ctx.Cell(i), ConnUp);
        // The cell above is set to match, not toggled, so both ends of the wire agree even if they
        // differed before. If its ConnDown was already on when ConnUp is switched on here, it
        // stays on.
        if (i - kRungBytes >= 0) SetBit(ctx.Cell(i - kRungBytes), ConnDown, ctx.Cell(i) & ConnUp);
        break;
    }
    case WireHit::Down: {
        // Indexes 27 to 29 are the last visible row, the counterpart of the test for Up.
        if (screen_index > 26 && s.top_rung == kMaxTopRung) return;  // nothing below rung 249
        AddUndoPoint(ctx);
        ToggleBit(ctx.Cell(i), ConnDown);
        if (i + kRungBytes < kLadderBytes)
            SetBit(ctx.Cell(i + kRungBytes), ConnUp, ctx.Cell(i) & ConnDown);
        break;
    }
    // A horizontal wire is one bit of this cell alone, so no neighbour has to be matched as for Up
    // and Down.
    case WireHit::Left:
        AddUndoPoint(ctx);
        ToggleBit(ctx.Cell(i), ConnLeft);
        break;
    case WireHit::Right:
        AddUndoPoint(ctx);
        ToggleBit(ctx.Cell(i), ConnRight);
        break;
    // Nothing changes and no undo point is added, though the view is still refreshed and the cell
    // selected again.
    case WireHit::Corner: break;
    }
    ctx.view.RefreshLadderView(true);
    SelectCell(ctx, s.selected_cell_kind, s.selected_screen_index);
}

void ConnectionKeyDown(EditorContext& ctx, int key) {
    if (key != kKeyDelete || ctx.simulation_running) return;
    int i = ctx.state.selected_cell_index;
    if (!IsCellIndex(i)) return;
    AddUndoPoint(ctx);
    // Replaces the whole byte, so the wires in all directions go in one step and come back with
    // one undo.
    ctx.Cell(i) = ConnNone;
    ctx.view.RefreshLadderView(true);
}

void CellKeyDown(EditorContext& ctx, int key, int shift) {
    // The Shift case must come first, because the next test ignores `shift` and would take
    // Shift+Delete as well. Insert without Shift does nothing.
    if (key == kKeyDelete && shift == kShiftOnly)
        DeleteSelectedLine(ctx);
    else if (key == kKeyDelete)
        DeleteSelectedElement(ctx);
    else if (key == kKeyInsert && shift == kShiftOnly)
        InsertLineAtSelection(ctx);
    else if (key == kKeyF4)
        OpenElementParameters(ctx);
}

void CellKeyUp(EditorContext& ctx, int cell_kind) {
    if (ctx.simulation_running) return;
    // The kind is set before the menu is prepared, as in the click handlers, since the call itself
    // passes no kind.
    ctx.state.menu_cell_kind = cell_kind == kCellCoil ? 1 : 0;
    ctx.view.PrepareCellContextMenu();
}

}  // namespace plinkqv
