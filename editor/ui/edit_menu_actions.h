#pragma once
// The main window's Edit menu items and toolbar buttons that show the editor's EditMenu.
#include <array>

#include "editor/edit_menu.h"

class QAction;

namespace plinkqv {

struct EditMenuActions {
    QAction* mnuEditBar3 = nullptr;
    QAction* mnuEditCut = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditPaste = nullptr;
    QAction* mnuEditFind = nullptr;
    // The toolbar buttons "Cut", "Copy", "Paste" and "Find".
    QAction* toolbarCut = nullptr;
    QAction* toolbarCopy = nullptr;
    QAction* toolbarPaste = nullptr;
    QAction* toolbarFind = nullptr;
};

// Shows `menu` on the ten cell items, the separator before them and the clipboard commands; each
// toolbar button takes its command's state and, as its tooltip, the caption of its command.
void ShowEditMenu(const std::array<QAction*, 10>& mnuEditProperties, const EditMenuActions& actions,
                  const EditMenu& menu);

}  // namespace plinkqv
