#pragma once
// The editor's run-time state: which cell is selected, what the function toolbox offers as the
// current tool, and the few flags the editor window and its logic share.
#include <cstdint>
#include <string>

#include "editor/edit_menu.h"
#include "editor/symbol_style.h"

namespace plinkqv {

// Kinds of the selected cell (selected_cell_kind).
inline constexpr int kCellContact = 0;
inline constexpr int kCellConnection = 1;
inline constexpr int kCellCoil = 2;
inline constexpr int kCellNone = 100;

// tool_slot while no element is chosen in the toolbox.
inline constexpr int kNoToolSlot = 100;

// The editor shows ten rungs; the first shown runs 0..240 (the rung bar's maximum).
inline constexpr int kVisibleRungs = 10;
inline constexpr int kMaxTopRung = 240;
inline constexpr int kContactCellsOnScreen = 30;  // three per row; connections likewise

// Kinds of the cell remembered by RememberSelectedCell (saved_cell_kind).
inline constexpr uint8_t kSavedNothing = 0;
inline constexpr uint8_t kSavedContact = 1;
inline constexpr uint8_t kSavedConnection = 2;
inline constexpr uint8_t kSavedCoil = 3;

static_assert(kSavedContact == kCellContact + 1 && kSavedConnection == kCellConnection + 1 &&
              kSavedCoil == kCellCoil + 1);

// A cell painted in the selection colour: kind kSavedContact/Connection/Coil and its screen index.
struct HighlightedCell {
    uint8_t kind = kSavedNothing;
    int screen_index = 0;
    bool operator==(const HighlightedCell&) const = default;
};

struct EditorState {
    // Selection.
    int selected_cell_kind = kCellNone;
    int selected_screen_index = 0;  // contacts and connections 0..29, coils 0..9
    int selected_cell_index = 0;    // key byte of the selected cell in ladder_cells
    int selected_rung_start = 0;    // rung x 12 of the selected cell
    int menu_cell_kind = 0;         // 0 contact items, 1 coil items of the cell menu
    int saved_cell_index = 0;
    uint8_t saved_cell_kind = kSavedNothing;

    // View: the first rung shown (the rung bar's value) and the rung whose button is pressed.
    int top_rung = 0;
    int selected_rung = -1;            // screen row 0..9 of a whole selected rung, -1 none
    bool suppress_cell_click = false;  // the next label press or connection release only selects
    // The cell the editor last painted in the selection colour, kind kSavedNothing when none.
    HighlightedCell highlighted;
    // The ladder symbol style every cell is drawn in; View > Edit Mode's marks show it and the
    // settings store keeps it between runs.
    SymbolStyle symbol_style = SymbolStyle::Zelmo;

    // Toolbox.
    int toolbox_category = 0;
    int toolbox_module = 0;
    int pressed_toolbox_button = 0;  // the pressed category button, 1-based; 0 none
    std::string tool_category_code;
    int tool_slot = kNoToolSlot;
    int tool_code = 0;    // the normally-open element code of the chosen element
    int tool_number = 0;  // its operand number byte

    // The print-footer edit mode is on: the Edit menu's cell items stay away, the clipboard
    // commands off, and the grid takes no input. File > Edit Print Footer's mark shows it.
    bool footer_mode = false;

    // True while the detail printout steps through its pages: scrolling selects nothing.
    bool printing_pages = false;

    // True while code fills comment boxes; their change handlers then write nothing back.
    bool filling_comment_boxes = false;

    // The Edit menu's cell items and clipboard commands (cell_menus.h).
    EditMenu edit_menu;
    // 1 while one of the ten rung comment boxes has the keyboard focus, else 0.
    uint8_t rung_comment_focus = 0;

    bool ToolChosen() const { return tool_slot != kNoToolSlot; }
};

// Screen indexes that name a cell: contacts and connections 0..29, coils by row 0..9.
inline constexpr bool IsContactScreenIndex(int screen_index) {
    return screen_index >= 0 && screen_index < kContactCellsOnScreen;
}
inline constexpr bool IsCoilRow(int row) { return row >= 0 && row < kVisibleRungs; }

// Cell indexes of the grid for a screen index, with `top_rung` the first rung shown.
inline constexpr int ContactRungStart(int screen_index, int top_rung) {
    return (screen_index / 3 + top_rung) * 12;
}
inline constexpr int CoilRungStart(int row, int top_rung) { return (top_rung + row) * 12; }
inline constexpr int ContactCellIndex(int screen_index, int top_rung) {
    return ContactRungStart(screen_index, top_rung) + (screen_index % 3) * 3;
}
inline constexpr int ConnectionCellIndex(int screen_index, int top_rung) {
    return ContactCellIndex(screen_index, top_rung) + 2;
}
inline constexpr int CoilLetterIndex(int row, int top_rung) {
    return CoilRungStart(row, top_rung) + 10;
}

}  // namespace plinkqv
