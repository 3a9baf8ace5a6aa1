#pragma once
// The live colouring of the ladder editor during a simulation: after a scan, every contact and
// coil of the ten rungs shown takes the "on" or "off" colour of its operand, the selected cell in
// colours of its own. A cell is redrawn only when the back colour it shows differs from the one it
// should have, so a frame whose states did not change draws nothing, and a scroll recolours the
// rungs it brings in at the next refresh. Connection cells are never recoloured; no pixel is read.
#include <cstdint>

#include "checker/compiled_network.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "editor/editor_state.h"
#include "editor/ladder_view.h"
#include "platform/colors.h"
#include "platform/message_service.h"
#include "platform/result.h"

namespace plinkqv {

// Back colours of the live view, 0xRRGGBB. Off, a contact shows kContactBackColor, a coil (and an
// empty coil cell) kCoilBackColor and the selected cell kSelectionBackColor.
inline constexpr Rgb kSimOnBackColor = BgrToRgb(0x80C0FF);          // a contact or coil that is on
inline constexpr Rgb kSimSelectedOnBackColor = BgrToRgb(0xFFC0C0);  // the selected cell, on

// The editor's cells as the live view sees them, by kind (kCellContact, kCellConnection,
// kCellCoil) and screen index (contacts and connections 0..29, coils by row 0..9).
class SimLadderView {
public:
    virtual ~SimLadderView() = default;
    // The back colour the cell shows now.
    virtual Rgb CellBackColor(int kind, int screen_index) const = 0;
    // Redraws a visible cell from its bytes on `back`, at the present screen scale.
    virtual Result<void, CellDrawError> DrawContactCell(int screen_index, Rgb back) = 0;
    virtual Result<void, CellDrawError> DrawCoilCell(int row, Rgb back) = 0;
};

// What the refresh reads.
struct SimLadderSources {
    const LadderProgram& program;
    const CompiledNetwork& network;
    const SimulationState& state;
    const EditorState& editor;  // the first rung shown and the selected cell
    const SessionFlags& flags;  // nothing is drawn while simulation_running is false
};

// The state of element `index` (from 0) of a contact code: its signal image entry, normally open
// or closed by the code. A code without an entry (empty, link, any other byte) and an index outside
// its kind give 0.
int16_t GetElementState(const SimulationState& state, uint8_t code, int index);

// Where a byte of the ladder grid shows while `top_rung` is the first rung shown: slots 0-1, 3-4
// and 6-7 are contacts 0 to 2 of its row, slots 2, 5 and 8 their connections, slots 9-11 the
// coil. A rung below the ten shown wraps onto their rows and one above them gives a negative
// index; callers check that the rung is shown.
struct ScreenCell {
    int kind = kCellContact;
    int screen_index = 0;
    bool operator==(const ScreenCell&) const = default;
};
ScreenCell CellIndexToScreenCell(int cell_index, int top_rung);

// Gives the contact or coil at `screen_index` the colour of `state` (non-zero is on), the selected
// cell's colours when it is the selected cell, and redraws it only when it shows another back
// colour. A connection draws nothing. The error of a cell that cannot be drawn.
Result<void, CellDrawError> PaintCellState(const EditorState& editor, SimLadderView& view,
                                           int screen_index, int16_t state, int kind);

// Recolours the ten rungs shown, row by row: the three contacts by their operands' states, then the
// coil by the group its coil table gives it (a coil without a group is off; an empty coil cell only
// gets the coil back colour). While no simulation runs it reads the states and draws nothing.
// False after a failure, shown in a critical box: a cell that cannot be drawn, or a coil whose
// number or group lies past its table.
bool RefreshSimLadderView(const SimLadderSources& sources, SimLadderView& view,
                          MessageService& messages);

}  // namespace plinkqv
