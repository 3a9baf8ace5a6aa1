#pragma once
// The cell items of the Edit menu (its right-click form over a cell), built for the selected
// contact or coil, the line commands of the rung buttons, the state of Cut, Copy and Paste, and
// what each cell item runs. The items live in EditorState::edit_menu; every public step below
// that changes them shows the result with EditorView::ApplyEditMenu.
#include "editor/editor_view.h"

namespace plinkqv {

// The menus' own captions of Cut, Copy and Paste, used until the editor sets its first.
inline constexpr int kEditCutCaption = 122;
inline constexpr int kEditCopyCaption = 123;
inline constexpr int kEditPasteCaption = 124;

// Rebuilds the ten items for the cell named by menu_cell_kind (0 contact, 1 coil; other kinds
// leave the items empty) and selected_cell_index, with Cut, Copy and Paste in their element form
// (its captions in the language of the run) and the three commands on unless a simulation runs.
void PrepareCellContextMenu(EditorContext& ctx);
// Shows the menu model on the main window's Edit menu; in the print-footer edit mode its cell
// items stay hidden and the clipboard commands off.
void ShowEditMenu(EditorContext& ctx);
// The two builders PrepareCellContextMenu runs; they only fill the model.
void BuildContactContextMenu(EditorContext& ctx);
void BuildCoilContextMenu(EditorContext& ctx);

// Cut, Copy and Paste on (`enable`) or off; always off while a simulation runs.
void SetClipboardCommandsEnabled(EditorContext& ctx, bool enable);

// A connection cell has no items: the ten are hidden, Cut, Copy and Paste off.
void ClearCellContextMenu(EditorContext& ctx);

// The menu of a rung button: only Line Delete and Line Insert among the items, and Cut, Copy and
// Paste in their line form, which acts on the whole rung, with its captions.
void PrepareRungButtonMenu(EditorContext& ctx);

// Runs cell item `index` (0..9) of the menu last built, by the menu kind and, for a coil, by its
// letter now: then the program check, the error list and the view follow, the remembered cell is
// selected again and the blocks' used flags are recomputed. Other indexes do nothing.
void RunCellItem(EditorContext& ctx, int index);

}  // namespace plinkqv
