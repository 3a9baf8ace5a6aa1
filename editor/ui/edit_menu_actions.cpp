/*
 * Puts the state held in an EditMenu onto the Qt actions that show it, keeping nothing itself, so
 * it has to run again after the menu changes. The clipboard items are updated before their toolbar
 * buttons, because the tooltips are read back from the items.
 */
#include "editor/ui/edit_menu_actions.h"

#include <QAction>

namespace plinkqv {

void ShowEditMenu(const std::array<QAction*, 10>& CellItems, const EditMenuActions& actions,
                  const EditMenu& menu) {
    for (size_t k = 0; k < CellItems.size(); ++k) {
        QAction* action = CellItems[k];
        // A null slot is skipped without shifting the rest: action k shows menu.items[k].
        if (!action) continue;
        const EditMenuItem& item = menu.items[k];
        // A separator shows only its line: a text on it would be drawn too.
        action->setSeparator(item.IsSeparator());
        action->setText(item.IsSeparator() ? QString() : QString::fromStdString(item.caption));
        action->setEnabled(item.enabled);
        action->setVisible(item.visible);
    }
    if (actions.CellItemsSeparator) actions.CellItemsSeparator->setVisible(menu.bar3_visible);

    const std::array<std::pair<QAction*, QAction*>, 3> commands = {
        std::pair{actions.EditCutItem, actions.toolbarCut},
        std::pair{actions.EditCopyItem, actions.toolbarCopy},
        std::pair{actions.EditPasteItem, actions.toolbarPaste}};
    for (size_t k = 0; k < commands.size(); ++k) {
        const auto& [item, button] = commands[k];
        const EditMenuCommand& command = menu.clipboard[k];
        if (item) {
            // An empty caption keeps the item's present text, which the tooltip below then
            // repeats.
            if (!command.caption.empty()) item->setText(QString::fromStdString(command.caption));
            item->setEnabled(command.enabled);
        }
        if (button) {
            button->setEnabled(command.enabled);
            if (item) button->setToolTip(item->text());
        }
    }
    // Find has no entry in the commands above, so its enabled state stays untouched here.
    if (actions.toolbarFind && actions.EditFindItem)
        actions.toolbarFind->setToolTip(actions.EditFindItem->text());
}

}  // namespace plinkqv
