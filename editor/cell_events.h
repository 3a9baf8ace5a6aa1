#pragma once
// What the mouse does on each control of a ladder cell: the event table of the cell pictures and
// their labels (which handler runs, which events a pending suppression swallows, where the focus
// goes afterwards) and the pointer shape that announces what a click will do.
#include <optional>
#include <string>

#include "editor/editor_view.h"

namespace plinkqv {

// The controls of a cell. Contacts and connections are numbered 0..29 by screen index, the coil
// controls 0..9 by row.
enum class CellControl : uint8_t {
    ContactPicture,       // contact cell picture
    ContactOperandLabel,  // its operand label
    ContactCommentLabel,  // its comment label
    ConnectionPicture,    // connection cell picture
    CoilPicture,          // coil cell picture
    CoilFunctionPicture,  // its coil-function picture
    CoilOperandLabel,     // its operand label
    CoilCommentLabel,     // its comment label
};
enum class CellEvent : uint8_t { MouseDown, MouseUp, Click, DblClick };
// The controls of a coil cell, numbered by row.
bool IsCoilControl(CellControl control);

// A mouse event on a cell control: `button` 1 left, 2 right, other; (x, y) in the cell picture's
// own units, `w` x `h` its size (only the pictures' presses and releases use them).
struct CellMouse {
    CellControl control = CellControl::ContactPicture;
    CellEvent event = CellEvent::MouseDown;
    int index = 0;
    int button = 1;
    double x = 0, y = 0, w = 1, h = 1;
};

// The cell that gets the keyboard focus after the event: its kind (contact, connection, coil) and
// screen index. A press on a cell picture focuses that cell.
struct CellFocus {
    int kind = kCellContact;
    int index = 0;
    bool operator==(const CellFocus&) const = default;
};

// Runs the handler of the event; the result names the cell to focus, nullopt for none. Events
// the table does not list do nothing.
std::optional<CellFocus> HandleCellMouse(EditorContext& ctx, const CellMouse& mouse);

// The pointer shown while the mouse moves over a control: a key of the cursor pictures ("Arrow",
// "Properties", "Arrow Coil", "Arrow Contact", "Vertical Line", "Horizontal Line",
// "Arrow Not Allowed"). `label_visible` is whether the contact's operand label shows.
std::string CellPointerKey(const EditorContext& ctx, CellControl control, int index, double x,
                           double y, double w, double h, bool label_visible);

}  // namespace plinkqv
