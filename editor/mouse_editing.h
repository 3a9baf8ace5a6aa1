#pragma once
// What the mouse and the editing keys do on the ladder cells: selecting, placing the chosen
// tool, toggling a joining link in a contact cell and the four wire halves of a connection cell.
// Positions are in the cell's own units, (0, 0) at its top left, `w` x `h` its size.
#include "editor/editor_view.h"

namespace plinkqv {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// Key codes of the editing keys and the Shift state that counts as "Shift".
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyF4 = 115;
inline constexpr int kShiftOnly = 1;

// The middle band of a cell, 40 % to 60 % of its height, both ends excluded: where a press
// toggles a joining link and where the horizontal wire halves lie.
bool InMiddleRowBand(double y, double h);
bool InMiddleColumnBand(double x, double w);

// Which wire of a connection cell a release at (x, y) toggles.
enum class WireHit { Up, Down, Left, Right, Corner };
WireHit WireHitAt(double x, double y, double w, double h);

// The click logic of a contact or coil cell, left or right button.
void ContactClick(EditorContext& ctx, int screen_index, int button);
void CoilClick(EditorContext& ctx, int row, int button);

// Mouse press on a contact cell: selects it; a left press in the middle band of an empty contact
// of column 2 or 3 makes it a joining link, on a link empties it.
void ContactPress(EditorContext& ctx, int screen_index, int button, double x, double y, double w,
                  double h);

// Mouse release on a connection cell: toggles the wire half under the pointer; a vertical half
// also sets or clears its mirror bit in the rung above or below.
void ConnectionRelease(EditorContext& ctx, int screen_index, double x, double y, double w,
                       double h);

// Delete on a focused connection cell: removes all its wires (not the mirror bits).
void ConnectionKeyDown(EditorContext& ctx, int key);

// The editing keys of a focused contact or coil cell.
void CellKeyDown(EditorContext& ctx, int key, int shift);
void CellKeyUp(EditorContext& ctx, int cell_kind);

}  // namespace plinkqv
