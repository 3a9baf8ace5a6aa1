#include "editor/ui/edit_menu_actions.h"

#include <QAction>

namespace plinkqv {

void ShowEditMenu(const std::array<QAction*, 10>& mnuEditProperties, const EditMenuActions& actions,
                  const EditMenu& menu) {
    for (size_t k = 0; k < mnuEditProperties.size(); ++k) {
        QAction* action = mnuEditProperties[k];
        if (!action) continue;
        const EditMenuItem& item = menu.items[k];
        // A separator shows only its line: a text on it would be drawn too.
        action->setSeparator(item.IsSeparator());
        action->setText(item.IsSeparator() ? QString() : QString::fromStdString(item.caption));
        action->setEnabled(item.enabled);
        action->setVisible(item.visible);
    }
    if (actions.mnuEditBar3) actions.mnuEditBar3->setVisible(menu.bar3_visible);

    const std::array<std::pair<QAction*, QAction*>, 3> commands = {
        std::pair{actions.mnuEditCut, actions.toolbarCut},
        std::pair{actions.mnuEditCopy, actions.toolbarCopy},
        std::pair{actions.mnuEditPaste, actions.toolbarPaste}};
    for (size_t k = 0; k < commands.size(); ++k) {
        const auto& [item, button] = commands[k];
        const EditMenuCommand& command = menu.clipboard[k];
        if (item) {
            if (!command.caption.empty()) item->setText(QString::fromStdString(command.caption));
            item->setEnabled(command.enabled);
        }
        if (button) {
            button->setEnabled(command.enabled);
            if (item) button->setToolTip(item->text());
        }
    }
    if (actions.toolbarFind && actions.mnuEditFind)
        actions.toolbarFind->setToolTip(actions.mnuEditFind->text());
}

}  // namespace plinkqv
