#pragma once
// The rules of the ladder editor window as a frame: the rung bar and what its change does, the
// keyboard navigation, the rung buttons, activation, and the size rules of the window.
#include <optional>

#include "editor/editor_view.h"

namespace plinkqv {

// Virtual-key codes of the navigation keys, and the Shift bits of a key event.
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// The change of the rung bar (by the bar, a key, the wheel or code) to `value`: ends a whole-rung
// selection, shows the rungs from `value`, suppresses the next cell click until the scroll timer
// runs out, and lets the selection follow its cell (only deselected while its rung is out of
// view). While the detail printout steps through its pages nothing is selected again.
void VerticalScroll(EditorContext& ctx, int value);
// The scroll timer ran out: cell clicks act again.
void ScrollTimerElapsed(EditorState& state);

// Form_KeyDown: the navigation keys. Nothing happens in the print-footer edit mode or while a
// rung comment box has the focus.
void FormKeyDown(EditorContext& ctx, int key, int shift, bool footer_mode, bool rung_comment_focus);

// The release of rung button `row` (left 1, right 2, other), `button_down` its state after the
// release; nothing while a simulation runs.
void RungButtonReleased(EditorContext& ctx, int row, int button, bool button_down);

// Activation and deactivation: whether the next cell click only selects.
void EditorActivated(EditorState& state, bool& first_activate);
void EditorDeactivated(EditorState& state);

// The size rules, all in twips.
struct TwipsSize {
    int width = 0;
    int height = 0;
    bool operator==(const TwipsSize&) const = default;
};
// At least 480 each way, at most 15360 wide and `max_height` high (EditorMaxHeight).
inline constexpr int kEditorMaxHeight = 9920;
TwipsSize ClampEditorSize(TwipsSize size, int max_height = kEditorMaxHeight);
// How high the editor may be: 9920, or, in the docked layout while the error list is hidden, down
// to the hidden list's bottom edge (`hidden_list_bottom`), so that the editor takes the room the
// list gave it. The print-footer mode hides the list without giving its room: 9920 there.
int EditorMaxHeight(bool docked, std::optional<int> hidden_list_bottom, bool footer_mode);
// The horizontal bar's Max: (drawing-area width - window width) / contact width to the nearest
// integer (halves to even), plus 1.
int HScrollMax(int drawing_width, int window_width, int contact_width);
// Its top: at the window's bottom with the error list shown, 180 twips higher without it.
int HScrollTop(int window_height, int bar_height, bool error_list_visible);
// The activation gives an open toolbox its room back: the editor's new right edge when the rung
// bar's left side lies past the toolbox's left edge, nothing when it does not or the toolbox is
// closed (a closed toolbox gave its width to the editor). Pixels in the main window's client area.
std::optional<int> EditorRightEdgeOnActivation(int bar_left, std::optional<int> open_toolbox_left);

// What the editor does when the child area's active window changes from `was_editor` to
// `now_editor`: it is told only when it gains or loses the activation, not when another child
// window takes it from a third one or the same frame is activated again.
enum class EditorActivationStep { None, Activate, Deactivate };
EditorActivationStep EditorActivationChange(bool was_editor, bool now_editor);

// The left edge of the cells' area for horizontal bar value `value`: right of the rung buttons,
// moved left by whole contact widths; 360 at value 0.
int CellAreaLeft(int rung_bar_left, int rung_bar_width, int contact_width, int value);

}  // namespace plinkqv
