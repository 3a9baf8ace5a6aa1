/*
 * Carries out the editing commands on the selected contact, coil or rung, and moves the selection
 * to a given cell. The commands find their target through ctx.state (selected_cell_index,
 * selected_rung_start, menu_cell_kind), check its range, write the program's bytes and refresh the
 * view. Deleting and inserting take their own undo point just before the first write; the normally
 * open, normally closed and joining link changes leave that to the caller. The two rung functions
 * work on a bare LadderProgram and touch neither view nor undo.
 */
#include "editor/cell_commands.h"

#include "editor/cell_placement.h"
#include "editor/cell_selection.h"
#include "editor/undo_redo.h"
#include "localization/string_table.h"

namespace plinkqv {
namespace {

constexpr int kLastRungStart = (kRungCount - 1) * kRungBytes;  // 2988

// Accepts only the first byte of a rung: 0, 12, 24 and so on up to 2988. A start of 30 is refused
// because 30 % 12 is 6.
bool ValidRungStart(int rung_start) {
    return rung_start >= 0 && rung_start <= kLastRungStart && rung_start % kRungBytes == 0;
}

// The selected contact's code byte, with room for its number byte after it.
uint8_t* SelectedContactCode(EditorContext& ctx) {
    int i = ctx.state.selected_cell_index;
    if (i < 0 || i + 1 >= kLadderBytes) return nullptr;
    return &ctx.Cell(i);
}

// The window each block table opens: BlockDialog lists the tables in their order, without None.
constexpr std::optional<BlockDialog> DialogOf(BlockTable table) {
    // None has no entry in BlockDialog, which is why the cast below subtracts 1; without this test
    // None would become -1.
    if (table == BlockTable::None) return std::nullopt;
    return static_cast<BlockDialog>(static_cast<int>(table) - 1);
}
// Ties the cast in DialogOf to the order of both enums: reordering one of them alone stops the
// build.
static_assert(DialogOf(BlockTable::Timer) == BlockDialog::Timer &&
              DialogOf(BlockTable::Counter) == BlockDialog::Counter &&
              DialogOf(BlockTable::Analog) == BlockDialog::Analog &&
              DialogOf(BlockTable::TimeSwitch) == BlockDialog::TimeSwitch &&
              DialogOf(BlockTable::TextMessage) == BlockDialog::TextMessage &&
              DialogOf(BlockTable::Compare) == BlockDialog::Compare && !DialogOf(BlockTable::None));

// Timers, counters, analog functions, time switches, soft texts and compare counters open a
// window, each shown beside the comment boxes of its toolbox category; no other kind does.
constexpr bool Opens(OperandKind kind, BlockDialog dialog, int toolbox_category) {
    return DialogOf(KindInfo(kind).block_table) == dialog &&
           KindInfo(kind).toolbox_category == toolbox_category;
}
// Counts the kinds that have a block table, so the assertion below also fails when a seventh kind
// gains a window without being listed there.
constexpr int KindsWithAWindow() {
    int kinds = 0;
    for (const ElementKind& k : kElementKinds) kinds += k.block_table != BlockTable::None;
    return kinds;
}
static_assert(Opens(OperandKind::Timers, BlockDialog::Timer, 1) &&
              Opens(OperandKind::Counters, BlockDialog::Counter, 2) &&
              Opens(OperandKind::AnalogFunctions, BlockDialog::Analog, 4) &&
              Opens(OperandKind::TimeSwitches, BlockDialog::TimeSwitch, 5) &&
              Opens(OperandKind::TextMessages, BlockDialog::TextMessage, 9) &&
              Opens(OperandKind::CompareCounters, BlockDialog::Compare, 10) &&
              KindsWithAWindow() == 6);

}  // namespace

// Moves a letter code up by NcCodeOffset, for example A from 65 to 91; the time switch has a code
// pair of its own. A letter that is already closed lies above 'Z', so a second call changes
// nothing. The caller takes the undo point before calling.
void MakeContactNormallyClosed(EditorContext& ctx) {
    if (uint8_t* b = SelectedContactCode(ctx)) {
        if (*b >= 'A' && *b <= 'Z')
            *b = static_cast<uint8_t>(*b + NcCodeOffset);
        else if (*b == ElementCode::TimeSwitch)
            *b = ElementCode::TimeSwitchNc;
    }
    ctx.view.RefreshLadderView(false);
}

// The inverse of MakeContactNormallyClosed: 91 goes back to 65, and a code outside the closed
// range is left alone.
void MakeContactNormallyOpen(EditorContext& ctx) {
    if (uint8_t* b = SelectedContactCode(ctx)) {
        if (*b >= 'A' + NcCodeOffset && *b <= 'Z' + NcCodeOffset)
            *b = static_cast<uint8_t>(*b - NcCodeOffset);
        else if (*b == ElementCode::TimeSwitchNc)
            *b = ElementCode::TimeSwitch;
    }
    ctx.view.RefreshLadderView(false);
}

void DeleteSelectedElement(EditorContext& ctx) {
    if (ctx.simulation_running) return;
    int i = ctx.state.selected_cell_index;
    if (ctx.state.menu_cell_kind == 0) {
        if (i < 0 || i + 1 >= kLadderBytes) return;
        AddUndoPoint(ctx);
        // A contact owns two bytes, code and number; the connection byte after them is kept.
        ctx.Cell(i) = CellEmpty;
        ctx.Cell(i + 1) = CellEmpty;
    } else {
        // A coil's function byte lies just before the selected letter, hence the lower limit of 1
        // and the three bytes cleared below.
        if (i < 1 || i + 1 >= kLadderBytes) return;
        AddUndoPoint(ctx);
        if (ctx.Cell(i) == ElementCode::X) {
            // The message text goes only with the last coil that shows it.
            uint8_t number = ctx.Cell(i + 1);
            // The count runs before the cells are cleared, so the selected coil is part of it: 1
            // means no other coil uses this number, 2 means another one still needs the text.
            int coils = 0;
            for (int rung = 0; rung < kRungCount; ++rung)
                if (ctx.Cell(rung * kRungBytes + kSlotCoilLetter) == ElementCode::X &&
                    ctx.Cell(rung * kRungBytes + kSlotCoilNumber) == number)
                    ++coils;
            if (coils <= 1) BlankTextMessage(ctx.program, number);
        }
        ctx.Cell(i - 1) = CellEmpty;
        ctx.Cell(i) = CellEmpty;
        ctx.Cell(i + 1) = CellEmpty;
    }
    ctx.view.RefreshLadderView(true);
}

void ReplaceWithJoiningLink(EditorContext& ctx) {
    if (uint8_t* b = SelectedContactCode(ctx)) {
        b[0] = CellHLink;
        b[1] = CellHLink;
    }
    ctx.view.RefreshLadderView(true);
}

void DeleteSelectedLine(EditorContext& ctx) {
    if (ctx.simulation_running) return;
    // A start that is no rung's first byte ends the command before an undo point is taken.
    if (!ValidRungStart(ctx.state.selected_rung_start)) return;
    AddUndoPoint(ctx);
    RemoveSelectedRung(ctx.program, ctx.state.selected_rung_start);
    ctx.view.RefreshLadderView(true);
}

void InsertLineAtSelection(EditorContext& ctx) {
    if (ctx.simulation_running) return;
    if (!ValidRungStart(ctx.state.selected_rung_start)) return;
    // Inserting pushes rung 249 out of the program, so the user is asked when it holds something.
    // The question comes before the undo point: any answer but Yes leaves program and undo list as
    // they were.
    if (!RungIsEmpty(ctx.program, kRungCount - 1)) {
        MsgAnswer answer = ctx.messages.Show(ctx.texts.Text(kRemoveLastLineQuestion),
                                             MsgIcon::Question, MsgButtons::YesNo);
        if (answer != MsgAnswer::Yes) return;
    }
    AddUndoPoint(ctx);
    InsertEmptyRungAtSelection(ctx.program, ctx.state.selected_rung_start);
    ctx.view.RefreshLadderView(true);
}

void RemoveSelectedRung(LadderProgram& program, int rung_start) {
    if (!ValidRungStart(rung_start)) return;
    auto& cells = program.ladder_cells;
    // Ascending order matters: each byte is read 12 places above where it is written, so none is
    // overwritten before it is copied. Removing rung 2 (start 24) begins with byte 36 going to 24
    // and ends with 2999 going to 2987. For the last rung the loop does not run.
    for (int i = rung_start; i < kLastRungStart; ++i)
        cells[static_cast<size_t>(i)] = cells[static_cast<size_t>(i + kRungBytes)];
    for (int i = kLastRungStart; i < kLadderBytes; ++i) cells[static_cast<size_t>(i)] = CellEmpty;
    int rung = rung_start / kRungBytes;
    for (int k = rung + 1; k < kRungCount; ++k)
        program.rung_comments[static_cast<size_t>(k - 1)] =
            std::move(program.rung_comments[static_cast<size_t>(k)]);
    // Nothing lies above rung 0, so no wire may lead up from it.
    for (int column = 1; column <= 3; ++column) {
        uint8_t& connection = cells[static_cast<size_t>(ConnectionSlot(column))];
        connection = static_cast<uint8_t>(connection & ~ConnUp);
    }
    // This comment was either moved from, which leaves its value unspecified, or belonged to the
    // removed last rung; both need an explicit clear.
    program.rung_comments[kRungCount - 1].clear();
}

void InsertEmptyRungAtSelection(LadderProgram& program, int rung_start) {
    if (!ValidRungStart(rung_start)) return;
    auto& cells = program.ladder_cells;
    // Descending here, because the bytes move to higher indexes: going upwards would read bytes
    // that had already been overwritten.
    for (int i = kLastRungStart - 1; i >= rung_start; --i)
        cells[static_cast<size_t>(i + kRungBytes)] = cells[static_cast<size_t>(i)];
    for (int i = rung_start; i < rung_start + kRungBytes; ++i)
        cells[static_cast<size_t>(i)] = CellEmpty;
    int rung = rung_start / kRungBytes;
    // The comments shift in the same downward order, so each one is moved on before its place is
    // refilled.
    for (int k = kRungCount - 1; k >= rung + 1; --k)
        program.rung_comments[static_cast<size_t>(k)] =
            std::move(program.rung_comments[static_cast<size_t>(k - 1)]);
    program.rung_comments[static_cast<size_t>(rung)].clear();
}

// Works in three steps: code to kind, kind to window, number byte to block index. The first step
// without an answer ends it.
std::optional<ElementParameters> DecodeElementParameters(uint8_t code, uint8_t number_byte) {
    const std::optional<OperandKind> kind = KindOfCode(code);
    if (!kind) return std::nullopt;
    const ElementKind& info = KindInfo(*kind);
    const std::optional<BlockDialog> dialog = DialogOf(info.block_table);
    if (!dialog) return std::nullopt;
    const std::optional<int> block = OperandIndex(number_byte, *kind);
    if (!block) return std::nullopt;
    return ElementParameters{*dialog, *block, info.toolbox_category, *kind};
}

void OpenElementParameters(EditorContext& ctx) {
    int i = ctx.state.selected_cell_index;
    std::optional<ElementParameters> target;
    // Without a valid cell the target stays empty, and only the check and the redraws at the end
    // run.
    if (i >= 0 && i + 1 < kLadderBytes)
        target = DecodeElementParameters(ctx.Cell(i), ctx.Cell(i + 1));
    if (target) {
        if (!ctx.simulation_running) {
            ctx.view.ShowBlockDialog(target->dialog, target->block, true);
            // The boxes are filled only if the toolbox is showing this kind's category;
            // filling_comment_boxes is raised just for the duration of the fill.
            if (ctx.state.toolbox_category == target->toolbox_category) {
                ctx.state.filling_comment_boxes = true;
                ctx.view.FillToolboxCommentBoxes(CommentArray(ctx.program, target->kind));
                ctx.state.filling_comment_boxes = false;
            }
        } else {
            // An open window reads its block only when it is loaded, so it is loaded afresh.
            if (target->dialog != BlockDialog::TextMessage &&
                ctx.view.IsBlockDialogLoaded(target->dialog))
                ctx.view.UnloadBlockDialog(target->dialog);
            ctx.view.ShowBlockDialog(target->dialog, target->block, false);
        }
    }
    ctx.view.CheckProgram();
    ctx.view.RepaintErrorList();
    ctx.view.ShowElementComments();
}

bool GoToCell(EditorContext& ctx, int cell_index) {
    if (cell_index < 0 || cell_index > kLadderBytes - 2) return false;
    EditorState& s = ctx.state;
    int rung = cell_index / kRungBytes;
    int slot = cell_index % kRungBytes;
    if (rung < s.top_rung || rung > s.top_rung + kVisibleRungs - 1) {
        // A rung that is off screen becomes the top row, except that a rung of the first screenful
        // scrolls to 0 and the top never passes kMaxTopRung.
        s.top_rung = rung > kMaxTopRung ? kMaxTopRung : rung >= kVisibleRungs ? rung : 0;
        ctx.view.SetEditorScrollValue(s.top_rung);
    }
    int row = rung - s.top_rung;
    int kind, screen_index;
    if (slot >= kSlotCoilFunction) {
        kind = kCellCoil;
        screen_index = row;
    } else {
        // With top_rung 20, cell 305 is rung 25, slot 5: row 5, a connection because 5 % 3 is 2,
        // at screen index 5 * 3 + 1 = 16. Slots 0 and 1, code and number, both lead to the same
        // contact.
        kind = slot % 3 == 2 ? kCellConnection : kCellContact;
        screen_index = row * 3 + slot / 3;
    }
    DeselectPresentCell(ctx);
    SelectCell(ctx, kind, screen_index);
    RememberSelectedCell(ctx);
    return true;
}

}  // namespace plinkqv
