/*
 * Colours the visible ladder rungs by the signal states of a simulation. RefreshSimLadderView
 * walks the screen rows down from the editor's top rung, reads the three contacts of a rung
 * through GetElementState and its coil through CoilState, and passes the states to PaintCellState.
 * No paint state is kept here: the back colours the view reports decide what needs drawing. A
 * failed draw or a coil outside its tables shows a message box and ends the pass with false.
 */
#include "simulation/sim_ladder_view.h"

#include <optional>
#include <span>

namespace plinkqv {
namespace {

// The last grid index a selected cell may have: the selection names a key byte, and the byte after
// it belongs to the same cell.
inline constexpr int kLastSelectableIndex = kLadderBytes - 2;

// Selection takes precedence over state, and the kind matters only for a cell that is neither
// selected nor on.
Rgb CellColor(int kind, bool on, bool selected) {
    if (selected) return on ? kSimSelectedOnBackColor : kSelectionBackColor;
    if (on) return kSimOnBackColor;
    return kind == kCellCoil ? kCoilBackColor : kContactBackColor;
}

bool IsSelectedCell(const EditorState& editor, int screen_index, int kind) {
    const int selected = editor.selected_cell_index;
    if (selected < 0 || selected > kLastSelectableIndex) return false;
    const int rung = selected / kRungBytes;
    // CellIndexToScreenCell wraps rows, so without this test a selection kVisibleRungs below the
    // top rung would light up row 0.
    if (rung < editor.top_rung || rung >= editor.top_rung + kVisibleRungs) return false;
    return CellIndexToScreenCell(selected, editor.top_rung) == ScreenCell{kind, screen_index};
}

// The state of the coil with these bytes: the state of the group its coil table gives it, 0 for a
// coil without a table or a group; nullopt when its number or group lies past its table.
std::optional<int16_t> CoilState(const CompiledNetwork& network, const SimulationState& state,
                                 uint8_t function, uint8_t letter, uint8_t number) {
    const std::span<const int16_t> table = CoilTable(network, function, letter);
    if (table.empty()) return int16_t{0};
    const int index = OperandNumberIndex(number);
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return std::nullopt;
    const int16_t group = table[static_cast<size_t>(index)];
    // Tested before the range check, so a coil without a group reads as off instead of failing the
    // pass.
    if (group == NoGroup) return int16_t{0};
    if (group < 0 || static_cast<size_t>(group) >= state.coil_group_states.size())
        return std::nullopt;
    return state.coil_group_states[static_cast<size_t>(group)];
}

// True means the caller must stop; the message box has already been shown.
bool Failed(const Result<void, CellDrawError>& drawn, MessageService& messages) {
    if (drawn) return false;
    messages.Show(CellDrawErrorText(drawn.error()), MsgIcon::Critical, MsgButtons::Ok);
    return true;
}

}  // namespace

int16_t GetElementState(const SimulationState& state, uint8_t code, int index) {
    const std::optional<OperandKind> kind = KindOfCode(code);
    if (!kind) return 0;
    // Normally open and normally closed contacts have separate entries in the signal image, so the
    // value is returned as stored, with no inversion here.
    const std::optional<int> signal = code == SignalBaseOf(*kind).no_code
                                          ? NoSignalIndex(*kind, index)
                                          : NcSignalIndex(*kind, index);
    return signal ? state.signal_image[static_cast<size_t>(*signal)] : int16_t{0};
}

// Slots before the coil come in threes, the third being the connection. With top_rung 10, slot 4
// of rung 12 is row 2, column 1, hence contact cell 2 * 3 + 1 = 7; slot 5 gives connection cell 7.
ScreenCell CellIndexToScreenCell(int cell_index, int top_rung) {
    const int rung = cell_index / kRungBytes;
    const int slot = cell_index % kRungBytes;
    const int row = rung - top_rung;
    if (slot >= kSlotCoilFunction) return {kCellCoil, row % kVisibleRungs};
    const int column = slot / 3;
    const int kind = slot % 3 == 2 ? kCellConnection : kCellContact;
    return {kind, (row * 3) % kContactCellsOnScreen + column};
}

Result<void, CellDrawError> PaintCellState(const EditorState& editor, SimLadderView& view,
                                           int screen_index, int16_t state, int kind) {
    if (kind != kCellContact && kind != kCellCoil) return Ok();
    const Rgb colour = CellColor(kind, state != 0, IsSelectedCell(editor, screen_index, kind));
    // Skips the draw when the colour already matches, so a change that leaves the colour alone is
    // not redrawn here.
    if (view.CellBackColor(kind, screen_index) == colour) return Ok();
    return kind == kCellContact ? view.DrawContactCell(screen_index, colour)
                                : view.DrawCoilCell(screen_index, colour);
}

bool RefreshSimLadderView(const SimLadderSources& sources, SimLadderView& view,
                          MessageService& messages) {
    const auto& cells = sources.program.ladder_cells;
    const EditorState& editor = sources.editor;
    const bool drawing = sources.flags.simulation_running;
    for (int row = 0; row < kVisibleRungs; ++row) {
        const int rung = editor.top_rung + row;
        // A screen row beyond either end of the program is skipped and keeps what it shows.
        if (rung < 0 || rung >= kRungCount) continue;
        const size_t start = static_cast<size_t>(rung * kRungBytes);
        // Columns count from 1 but screen cells from 0: row 2, column 3 paints contact cell 2 * 3
        // + 3 - 1 = 8.
        for (int column = 1; column <= 3; ++column) {
            const uint8_t code = cells[start + ContactCodeSlot(column)];
            const uint8_t number = cells[start + ContactNumberSlot(column)];
            const int16_t state = GetElementState(sources.state, code, OperandNumberIndex(number));
            if (drawing &&
                Failed(PaintCellState(editor, view, row * 3 + column - 1, state, kCellContact),
                       messages))
                return false;
        }
        const uint8_t letter = cells[start + kSlotCoilLetter];
        const std::optional<int16_t> state =
            CoilState(sources.network, sources.state, cells[start + kSlotCoilFunction], letter,
                      cells[start + kSlotCoilNumber]);
        // By now the contacts of this row and the rows above may be painted, and they stay so.
        if (!state) {
            messages.Show(kSubscriptOutOfRange, MsgIcon::Critical, MsgButtons::Ok);
            return false;
        }
        // Placed after the coil lookup, so a coil outside its tables fails the pass even when no
        // simulation is running.
        if (!drawing) continue;
        // An empty coil cell gets the plain coil colour even when selected, which PaintCellState
        // would not give it.
        if (letter == CellEmpty) {
            if (view.CellBackColor(kCellCoil, row) != kCoilBackColor &&
                Failed(view.DrawCoilCell(row, kCoilBackColor), messages))
                return false;
        } else if (Failed(PaintCellState(editor, view, row, *state, kCellCoil), messages)) {
            return false;
        }
    }
    return true;
}

}  // namespace plinkqv
