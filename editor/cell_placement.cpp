/*
 * Writes the element chosen in the toolbox into the selected cell of the rungs on screen and wires
 * it to the left. PlaceToolInCell takes the undo point before a byte changes, writes the element,
 * lets LeftwardFill add the wiring, then refreshes the view and frees the tool. The table
 * kElementKinds decides which categories may become coils, and the assertions pin that set at
 * compile time.
 */
#include "editor/cell_placement.h"

#include "document/block_records.h"
#include "editor/undo_redo.h"

namespace plinkqv {
namespace {

// Toolbox categories whose elements can be coils.
constexpr bool CoilCategory(int category) {
    for (const ElementKind& k : kElementKinds)
        if (k.in_coils && k.toolbox_category == category) return true;
    return false;
}
// Timers, counters, outputs, auxiliary relays and soft text messages; no other category.
static_assert(CoilCategory(1) && CoilCategory(2) && CoilCategory(3) && CoilCategory(7) &&
              CoilCategory(9));
static_assert(!CoilCategory(0) && !CoilCategory(4) && !CoilCategory(5) && !CoilCategory(6) &&
              !CoilCategory(8) && !CoilCategory(10) && !CoilCategory(-1) && !CoilCategory(11));

// Tested before the casts in PlaceToolInCell, where 256 would otherwise wrap to 0 and be stored as
// another byte.
bool FitsByte(int value) { return value >= 0 && value <= 255; }

}  // namespace

void BlankTextMessage(LadderProgram& program, uint8_t number_byte) {
    std::optional<int> message = OperandIndex(number_byte, OperandKind::TextMessages);
    if (!message) return;
    const TextMessageView text = TextMessage(program, *message);
    for (int cell = 0; cell < kTextMessageCells; ++cell) text.SetCell(cell, ' ');
}

// Walks from right to left. With column 3, no Up wires and contacts 2 and 3 empty, connections 3,
// 2 and 1 get both halves and contacts 3 and 2 become links.
void LeftwardFill(LadderProgram& program, int rung_start, int column) {
    if (rung_start < 0 || rung_start + kRungBytes > kLadderBytes) return;
    auto cell = [&](int slot) -> uint8_t& {
        return program.ladder_cells[static_cast<size_t>(rung_start + slot)];
    };
    for (int k = column; k >= 1 && k <= 3; --k) {
        uint8_t& connection = cell(ConnectionSlot(k));
        // The Up wire already leads on from here, so only the right half is added and the cells
        // further left stay as they are.
        if (connection & ConnUp) {
            connection = static_cast<uint8_t>(connection | ConnRight);
            return;
        }
        connection = static_cast<uint8_t>(connection | ConnLeft | ConnRight);
        if (k == 1) return;
        // The number byte alone decides whether the contact is occupied; its code byte is not
        // looked at.
        if (cell(ContactNumberSlot(k)) != CellEmpty) return;
        cell(ContactCodeSlot(k)) = CellHLink;
        cell(ContactNumberSlot(k)) = CellHLink;
    }
}

uint8_t DefaultCoilFunction(uint8_t letter) {
    switch (letter) {
    case ElementCode::T: return CoilTrigger;
    case ElementCode::C: return CoilCount;
    default: return CoilContactor;  // Q U V W M and X
    }
}

void PlaceToolInCell(EditorContext& ctx) {
    EditorState& s = ctx.state;
    LadderProgram& p = ctx.program;
    if (s.top_rung < 0 || s.top_rung > kMaxTopRung) return;
    bool tool_fits = FitsByte(s.tool_code) && FitsByte(s.tool_number);
    uint8_t code = static_cast<uint8_t>(s.tool_code);
    uint8_t number = static_cast<uint8_t>(s.tool_number);

    if (s.selected_cell_kind == kCellContact && s.ToolChosen()) {
        int e = s.selected_screen_index;
        // Leaving here skips the undo point as well as the release below, so the tool stays
        // chosen.
        if (!IsContactScreenIndex(e) || !tool_fits) return;
        AddUndoPoint(ctx);
        if (code != ElementCode::X) {  // a soft text message is only ever a coil
            int i = ContactCellIndex(e, s.top_rung);
            ctx.Cell(i) = code;
            ctx.Cell(i + 1) = number;
            ctx.Cell(i + 2) = static_cast<uint8_t>(ctx.Cell(i + 2) | ConnLeft);
            // The element's own connection has its left half by now, so the fill starts one
            // further left: e = 5 gives column 3 and a fill from connection 2. Column 1 has
            // nothing to its left.
            int column = e % 3 + 1;
            int rung_start = ContactRungStart(e, s.top_rung);
            if (column >= 2) LeftwardFill(p, rung_start, column - 1);
        }
    } else if (s.selected_cell_kind == kCellCoil && s.ToolChosen()) {
        int row = s.selected_screen_index;
        if (!IsCoilRow(row) || !tool_fits) return;
        AddUndoPoint(ctx);
        if (CoilCategory(s.toolbox_category)) {
            int rung_start = CoilRungStart(row, s.top_rung);
            ctx.Cell(rung_start + kSlotCoilLetter) = code;
            ctx.Cell(rung_start + kSlotCoilNumber) = number;
            ctx.Cell(rung_start + kSlotCoilFunction) = DefaultCoilFunction(code);
            if (code == ElementCode::X) BlankTextMessage(p, number);
            // With an Up wire at connection 3 the view stays where it is. LeftwardFill leaves that
            // bit as it found it.
            bool branch_joins = ctx.Cell(rung_start + ConnectionSlot(3)) & ConnUp;
            LeftwardFill(p, rung_start, 3);
            // A coil placed on the bottom row moves the view on, so the next rung is in reach.
            if (!branch_joins && row == kVisibleRungs - 1 && s.top_rung < kMaxTopRung) {
                s.top_rung += 1;
                ctx.view.SetEditorScrollValue(s.top_rung);
            }
        }
    }

    ctx.view.RefreshLadderView(true);
    // The row is released by its slot number, so this comes before tool_slot is reset.
    if (s.ToolChosen()) ctx.view.ReleaseToolboxRow(s.tool_slot);
    s.tool_slot = kNoToolSlot;
}

}  // namespace plinkqv
