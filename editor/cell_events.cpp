/*
 * Routes mouse events on the parts of a ladder cell to the click logic, and picks the pointer
 * shape for the same parts. HandleCellMouse checks the index, then switches on control and event;
 * the handlers it calls work on ctx, and the returned CellFocus tells the caller where the
 * keyboard focus goes. CellPointerKey only reads ctx. Its band and code tests announce what a
 * press or double click will do, so the two functions need to change together.
 */
#include "editor/cell_events.h"

#include <algorithm>
#include <array>

#include "editor/cell_commands.h"
#include "editor/cell_selection.h"
#include "editor/mouse_editing.h"

namespace plinkqv {

bool IsCoilControl(CellControl control) {
    return control == CellControl::CoilPicture || control == CellControl::CoilFunctionPicture ||
           control == CellControl::CoilOperandLabel || control == CellControl::CoilCommentLabel;
}

namespace {

// Coil controls are numbered by row and the others by screen index, so 12 is a valid contact
// (0..29) but not a valid coil (0..9).
bool ValidControlIndex(CellControl control, int index) {
    return IsCoilControl(control) ? IsCoilRow(index) : IsContactScreenIndex(index);
}

// Element codes whose comment label announces the parameter window of a double click: timers,
// compare counters, analog functions, counters and time switches, normally open or closed.
constexpr std::array<uint8_t, 10> kBlockCodes = {84, 110, 80, 106, 65, 91, 67, 93, 146, 156};
// A coil letter may also be a soft text message.
constexpr std::array<uint8_t, 2> kTextMessageCodes = {88, 114};

bool IsBlockCode(uint8_t code) {
    return std::find(kBlockCodes.begin(), kBlockCodes.end(), code) != kBlockCodes.end();
}

bool IsCoilBlockCode(uint8_t code) {
    return IsBlockCode(code) || std::find(kTextMessageCodes.begin(), kTextMessageCodes.end(),
                                          code) != kTextMessageCodes.end();
}

// Gives 0 for an index outside the program; 0 is in neither code table, so the pointer stays an
// arrow there.
uint8_t CellByte(const EditorContext& ctx, int index) {
    return IsCellIndex(index) ? ctx.program.ladder_cells[static_cast<size_t>(index)] : 0;
}

using ClickFn = void (*)(EditorContext&, int, int);

// A press on an operand label: a pending suppression swallows it, else the cell's click logic.
std::optional<CellFocus> OperandLabelPress(EditorContext& ctx, ClickFn click, int kind, int index,
                                           int button) {
    // Comes before the suppression test, so a rung selection ends even when the press itself is
    // swallowed.
    SelectRung(ctx, -1);
    if (ctx.state.suppress_cell_click) {
        // One press uses up the suppression; the next one reaches the click logic again.
        ctx.state.suppress_cell_click = false;
        return std::nullopt;
    }
    click(ctx, index, button);
    return CellFocus{kind, index};
}

// The comment label of a contact or coil: the press and the click run the cell's click logic,
// the double click opens the element's parameters.
std::optional<CellFocus> CommentLabelEvent(EditorContext& ctx, ClickFn click, int kind,
                                           const CellMouse& m) {
    switch (m.event) {
    case CellEvent::MouseDown:
        SelectRung(ctx, -1);
        click(ctx, m.index, m.button);
        return CellFocus{kind, m.index};
    // Passes the left button whatever m.button holds and, unlike the press, leaves a rung
    // selection alone.
    case CellEvent::Click: click(ctx, m.index, kLeftButton); return CellFocus{kind, m.index};
    // Opens the window for the selected cell index in ctx, not for m.index.
    case CellEvent::DblClick: OpenElementParameters(ctx); return std::nullopt;
    case CellEvent::MouseUp: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CellFocus> HandleCellMouse(EditorContext& ctx, const CellMouse& m) {
    // Rejects a bad index once for all controls, so the branches below can pass it on unchecked.
    if (!ValidControlIndex(m.control, m.index)) return std::nullopt;
    const int i = m.index;
    switch (m.control) {
    case CellControl::ContactPicture:
        if (m.event == CellEvent::MouseDown) {
            ContactPress(ctx, i, m.button, m.x, m.y, m.w, m.h);  // ends a rung selection itself
            return CellFocus{kCellContact, i};
        }
        // The click names no cell to focus, since the press before it has already done so.
        if (m.event == CellEvent::Click) ContactCellClicked(ctx, i);
        return std::nullopt;
    case CellControl::ContactOperandLabel:
        if (m.event != CellEvent::MouseDown) return std::nullopt;
        return OperandLabelPress(ctx, ContactClick, kCellContact, i, m.button);
    case CellControl::ContactCommentLabel:
        return CommentLabelEvent(ctx, ContactClick, kCellContact, m);
    case CellControl::ConnectionPicture:
        // A connection reacts to the release alone; press, click and double click do nothing.
        if (m.event != CellEvent::MouseUp) return std::nullopt;
        // The release ends a rung selection and consumes a pending suppression itself.
        ConnectionRelease(ctx, i, m.x, m.y, m.w, m.h);
        return CellFocus{kCellConnection, i};
    case CellControl::CoilPicture:
        if (m.event == CellEvent::MouseDown) {
            SelectRung(ctx, -1);
            CoilClick(ctx, i, m.button);
            return CellFocus{kCellCoil, i};
        }
        if (m.event == CellEvent::Click) CoilCellClicked(ctx, i);
        return std::nullopt;
    case CellControl::CoilFunctionPicture:
        if (m.event != CellEvent::MouseDown) return std::nullopt;
        // Goes straight to CoilClick, without the suppression test that OperandLabelPress makes
        // for the labels.
        SelectRung(ctx, -1);
        CoilClick(ctx, i, m.button);
        return CellFocus{kCellCoil, i};
    case CellControl::CoilOperandLabel:
        if (m.event != CellEvent::MouseDown) return std::nullopt;
        return OperandLabelPress(ctx, CoilClick, kCellCoil, i, m.button);
    case CellControl::CoilCommentLabel: return CommentLabelEvent(ctx, CoilClick, kCellCoil, m);
    }
    return std::nullopt;
}

// The tests run from strongest to weakest: for contact and connection pictures a running
// simulation beats a chosen tool, and a chosen tool beats the position in the cell. The comment
// labels do not look at the simulation, because OpenElementParameters shows a block's window
// during one as well.
std::string CellPointerKey(const EditorContext& ctx, CellControl control, int index, double x,
                           double y, double w, double h, bool label_visible) {
    if (!ValidControlIndex(control, index)) return "Arrow";
    const EditorState& s = ctx.state;
    const bool tool = s.ToolChosen();
    switch (control) {
    case CellControl::ContactPicture:
        if (ctx.simulation_running) return "Arrow";
        if (tool) return "Arrow Contact";
        // Where a press in column 2 or 3 toggles a joining link.
        if (index % 3 != 0 && InMiddleRowBand(y, h) && !label_visible) return "Horizontal Line";
        return "Arrow";
    case CellControl::ConnectionPicture:
        if (ctx.simulation_running) return "Arrow";
        if (tool) return "Arrow Not Allowed";
        // The column band is tested first, so where both bands cross the vertical line wins.
        if (InMiddleColumnBand(x, w)) return "Vertical Line";
        if (InMiddleRowBand(y, h)) return "Horizontal Line";
        return "Arrow";
    case CellControl::CoilPicture: return tool ? "Arrow Coil" : "Arrow";
    case CellControl::ContactCommentLabel:
        if (tool) return "Arrow Contact";
        // Labels are numbered by their place on the screen, so top_rung is needed to find the
        // program byte behind one.
        return IsBlockCode(CellByte(ctx, ContactCellIndex(index, s.top_rung))) ? "Properties"
                                                                               : "Arrow";
    case CellControl::CoilCommentLabel:
        if (tool) return "Arrow Coil";
        return IsCoilBlockCode(CellByte(ctx, CoilLetterIndex(index, s.top_rung))) ? "Properties"
                                                                                  : "Arrow";
    case CellControl::ContactOperandLabel:
    case CellControl::CoilFunctionPicture:
    case CellControl::CoilOperandLabel: return "Arrow";
    }
    return "Arrow";
}

}  // namespace plinkqv
