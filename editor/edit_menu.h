#pragma once
// The main window's Edit menu as the editor last set it: the ten cell items after the separator,
// the separator itself, and Cut, Copy and Paste. The window shows exactly this.
#include <array>
#include <string>

namespace plinkqv {

struct EditMenuItem {
    std::string caption;  // "-" makes the item a separator line
    bool enabled = true;
    bool visible = false;

    bool IsSeparator() const { return caption == "-"; }
    bool operator==(const EditMenuItem&) const = default;
};

// Cut, Copy or Paste; its toolbar button takes the same state, its caption as the tooltip.
struct EditMenuCommand {
    std::string caption;  // empty until the editor first sets it: the menu's own caption stays
    bool enabled = true;

    bool operator==(const EditMenuCommand&) const = default;
};

inline constexpr int kEditCut = 0;
inline constexpr int kEditCopy = 1;
inline constexpr int kEditPaste = 2;

struct EditMenu {
    std::array<EditMenuItem, 10> items;        // CellItems(0..9)
    bool bar3_visible = false;                 // CellItemsSeparator, before the cell items
    std::array<EditMenuCommand, 3> clipboard;  // by kEditCut, kEditCopy, kEditPaste
    // Cut, Copy and Paste act on the selected rung as a whole (the rung button's menu gave them
    // their line captions), else on the selected element.
    bool clipboard_on_line = false;
};

}  // namespace plinkqv
