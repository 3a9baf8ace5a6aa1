/*
 * Turns bar moves, keys, rung button releases and activation into scrolling and selection changes,
 * and works out the window's sizes. The key handlers do not write top_rung themselves: they move
 * the bar through the view, and the bar's change comes back into VerticalScroll, which stores the
 * new value. VerticalScroll also carries the selection along and holds back cell clicks until
 * ScrollTimerElapsed lets them act again. The size functions at the end work on their arguments
 * alone and touch no editor state.
 */
#include "editor/editor_window_logic.h"

#include <algorithm>
#include <cmath>

#include "editor/cell_menus.h"
#include "editor/cell_selection.h"
#include "editor/mouse_editing.h"

namespace plinkqv {
namespace {

// Moves the rung bar; the bar's change runs VerticalScroll. A value the bar already has is no
// change.
void MoveRungBar(EditorContext& ctx, int value) {
    // Clamping before the comparison makes a request past the end, such as 250 while the bar
    // stands at 240, count as no change.
    value = std::clamp(value, 0, kMaxTopRung);
    if (value != ctx.state.top_rung) ctx.view.SetEditorScrollValue(value);
}

void ScrollDown(EditorContext& ctx) {
    if (ctx.state.top_rung < kMaxTopRung) MoveRungBar(ctx, ctx.state.top_rung + 1);
}

void ScrollUp(EditorContext& ctx) {
    if (ctx.state.top_rung > 0) MoveRungBar(ctx, ctx.state.top_rung - 1);
}

void ShowNewSelection(EditorContext& ctx, int kind, int screen_index) {
    switch (kind) {
    case kCellContact: ShowNewContactSelection(ctx, screen_index); break;
    case kCellConnection: ShowNewConnectSelection(ctx, screen_index); break;
    case kCellCoil: ShowNewCoilSelection(ctx, screen_index); break;
    default: break;
    }
}

// The arrow keys: the neighbouring cell of the same kind, or one rung of scrolling at the edges
// of the view.
void ArrowKey(EditorContext& ctx, int key) {
    EditorState& s = ctx.state;
    int kind = s.selected_cell_kind;
    int i = s.selected_screen_index;
    bool grid_cell = kind == kCellContact || kind == kCellConnection;
    // With no cell selected, or a screen index outside the range of its kind, the arrows do
    // nothing at all, not even scroll.
    if (grid_cell && !IsContactScreenIndex(i)) return;
    if (kind == kCellCoil && !IsCoilRow(i)) return;
    if (!grid_cell && kind != kCellCoil) return;

    const int last_row = kVisibleRungs - 1;
    const int last = kContactCellsOnScreen - 1;
    switch (key) {
    case kKeyDown:
        // Contacts and connections lie three to a row, so one row down is 3 further; indexes 27 to
        // 29 are the bottom row and scroll instead. Coils lie one to a row and step by 1.
        if (grid_cell && i < last - 2)
            ShowNewSelection(ctx, kind, i + 3);
        else if (kind == kCellCoil && i < last_row)
            ShowNewSelection(ctx, kind, i + 1);
        else
            ScrollDown(ctx);
        break;
    case kKeyUp:
        if (grid_cell && i > 2)
            ShowNewSelection(ctx, kind, i - 3);
        else if (kind == kCellCoil && i > 0)
            ShowNewSelection(ctx, kind, i - 1);
        else
            ScrollUp(ctx);
        break;
    case kKeyLeft:
        if (!grid_cell) break;
        if (i > 0) {
            ShowNewSelection(ctx, kind, i - 1);
        } else {
            // From index 0 the left neighbour is on the rung above. After the scroll that rung is
            // row 0 and its last cell has index 2. An unchanged top_rung means rung 0 was already
            // on top, so the selection stays. This needs the bar's change to have run
            // VerticalScroll before ScrollUp returns.
            int top = s.top_rung;
            ScrollUp(ctx);
            if (s.top_rung != top) ShowNewSelection(ctx, kind, 2);
        }
        break;
    case kKeyRight:
        if (!grid_cell) break;
        if (i < last) {
            // Adding 1 also crosses from the end of a row to the start of the next, as from 2 to
            // 3.
            ShowNewSelection(ctx, kind, i + 1);
        } else {
            int top = s.top_rung;
            ScrollDown(ctx);
            // The mirror case: from 29 the selection goes on at 27, the first cell of the row that
            // scrolled in at the bottom.
            if (s.top_rung != top) ShowNewSelection(ctx, kind, last - 2);
        }
        break;
    default: break;
    }
}

}  // namespace

void VerticalScroll(EditorContext& ctx, int value) {
    EditorState& s = ctx.state;
    SelectRung(ctx, -1);
    s.top_rung = std::clamp(value, 0, kMaxTopRung);
    ctx.view.RefreshLadderView(false);
    s.suppress_cell_click = true;
    ctx.view.RestartScrollTimer();

    // The selection follows its cell: reselected where its rung now shows, else only unpainted.
    if (!IsCellIndex(s.selected_cell_index)) return;
    // Turns the cell's byte index back into a kind and a screen index. Byte 65 is rung 5, slot 5;
    // with top_rung 3 that is row 2, column 1 and, as 5 % 3 is 2, a connection: screen index 7.
    // Slots 9 to 11 belong to the coil, whose screen index is the row itself.
    int rung = s.selected_cell_index / kRungBytes;
    int slot = s.selected_cell_index % kRungBytes;
    if (rung < s.top_rung || rung > s.top_rung + kVisibleRungs - 1) {
        DeselectPresentCell(ctx);
        return;
    }
    int row = rung - s.top_rung;
    int kind = kCellCoil;
    int screen_index = row;
    if (slot < 9) {
        int column = slot / 3;
        kind = slot % 3 == 2 ? kCellConnection : kCellContact;
        screen_index = row * 3 + column;
    }
    DeselectPresentCell(ctx);
    if (!s.printing_pages) SelectCell(ctx, kind, screen_index);
}

void ScrollTimerElapsed(EditorState& state) { state.suppress_cell_click = false; }

void FormKeyDown(EditorContext& ctx, int key, int shift, bool footer_mode,
                 bool rung_comment_focus) {
    if (footer_mode || rung_comment_focus) return;
    const int value = ctx.state.top_rung;
    const bool ctrl = (shift & kCtrlMask) != 0;
    switch (key) {
    case kKeyDown:
    case kKeyUp:
    case kKeyLeft:
    case kKeyRight: ArrowKey(ctx, key); break;
    case kKeyHome:
        if (ctrl) MoveRungBar(ctx, 0);
        break;
    case kKeyEnd:
        if (ctrl) MoveRungBar(ctx, kMaxTopRung);
        break;
    // A page is the ten rungs of the view, cut short at the ends: Page Down from 235 stops at 240.
    case kKeyPageUp: MoveRungBar(ctx, std::max(value - 10, 0)); break;
    case kKeyPageDown: MoveRungBar(ctx, std::min(value + 10, kMaxTopRung)); break;
    default: break;  // Delete, Insert and F4 belong to the focused cell
    }
}

void RungButtonReleased(EditorContext& ctx, int row, int button, bool button_down) {
    if (ctx.simulation_running || !IsCoilRow(row)) return;
    // The right button skips this step, so the present cell is still selected when the menu is
    // prepared.
    if (button != kRightButton && ctx.state.selected_cell_kind != kCellNone)
        DeselectPresentCell(ctx);
    PrepareRungButtonMenu(ctx);
    // The rung's first contact becomes the selected cell, for row 4 screen index 12.
    if (button_down) ShowNewContactSelection(ctx, row * 3);
    if (button == kRightButton) {
        if (button_down) {
            SelectRung(ctx, row);
            ctx.view.ShowCellMenu();
        }
    } else {
        SelectRung(ctx, row);
    }
}

void EditorActivated(EditorState& state, bool& first_activate) {
    // The flag is the caller's and is cleared here, so just the first activation lets a cell click
    // act at once even with a cell selected.
    if (first_activate) {
        first_activate = false;
        state.suppress_cell_click = false;
    } else {
        // The click that brings the editor back to the front only selects.
        state.suppress_cell_click = state.selected_cell_kind != kCellNone;
    }
}

void EditorDeactivated(EditorState& state) { state.suppress_cell_click = false; }

TwipsSize ClampEditorSize(TwipsSize size, int max_height) {
    // The inner max keeps the upper bound from falling below 480, since std::clamp is undefined
    // when its bounds are reversed.
    return {std::clamp(size.width, 480, 15360),
            std::clamp(size.height, 480, std::max(480, max_height))};
}

int EditorMaxHeight(bool docked, std::optional<int> hidden_list_bottom, bool footer_mode) {
    if (!docked || !hidden_list_bottom || footer_mode) return kEditorMaxHeight;
    return std::max(kEditorMaxHeight, *hidden_list_bottom);
}

int HScrollMax(int drawing_width, int window_width, int contact_width) {
    if (contact_width <= 0) return 1;
    // Dividing as double keeps the fraction for the rounding: 3000 twips of overhang at a contact
    // width of 1200 give 2.5, rounded to 2, so the result is 3.
    double steps = static_cast<double>(drawing_width - window_width) / contact_width;
    return static_cast<int>(std::nearbyint(steps)) + 1;
}

int HScrollTop(int window_height, int bar_height, bool error_list_visible) {
    return window_height - bar_height - (error_list_visible ? 0 : 180);
}

std::optional<int> EditorRightEdgeOnActivation(int bar_left, std::optional<int> open_toolbox_left) {
    if (open_toolbox_left && bar_left > *open_toolbox_left) return open_toolbox_left;
    return std::nullopt;
}

EditorActivationStep EditorActivationChange(bool was_editor, bool now_editor) {
    if (was_editor == now_editor) return EditorActivationStep::None;
    return now_editor ? EditorActivationStep::Activate : EditorActivationStep::Deactivate;
}

int CellAreaLeft(int rung_bar_left, int rung_bar_width, int contact_width, int value) {
    if (value == 0) return 360;
    return rung_bar_left + rung_bar_width - contact_width * value;
}

}  // namespace plinkqv
