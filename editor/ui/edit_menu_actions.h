#pragma once
// The main window's Edit menu items and toolbar buttons that show the editor's EditMenu.
#include <array>

#include "editor/edit_menu.h"

class QAction;

namespace plinkqv {

struct EditMenuActions {
    QAction* CellItemsSeparator = nullptr;
    QAction* EditCutItem = nullptr;
    QAction* EditCopyItem = nullptr;
    QAction* EditPasteItem = nullptr;
    QAction* EditFindItem = nullptr;
    // The toolbar buttons "Cut", "Copy", "Paste" and "Find".
    QAction* toolbarCut = nullptr;
    QAction* toolbarCopy = nullptr;
    QAction* toolbarPaste = nullptr;
    QAction* toolbarFind = nullptr;
};

// Shows `menu` on the ten cell items, the separator before them and the clipboard commands; each
// toolbar button takes its command's state and, as its tooltip, the caption of its command.
void ShowEditMenu(const std::array<QAction*, 10>& CellItems, const EditMenuActions& actions,
                  const EditMenu& menu);

}  // namespace plinkqv
