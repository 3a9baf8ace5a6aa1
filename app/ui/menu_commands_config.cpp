/*
 * Opens the model dialog when its menu item is triggered; the dialog works on the program and the
 * modified flag themselves, and the workspace serves as both document and view.
 */
#include <QAction>

#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "app/ui/model_dialog.h"
#include "app/ui/workspace.h"

namespace plinkqv {

void WireConfigCommands(MainWindow& main, CommandContext& c) {
    QObject::connect(main.ConfigModelItem, &QAction::triggered, &main, [&main, &c] {
        ModelDialog dialog(c.files.program, c.files.session.program_modified, c.workspace,
                           c.workspace, c.files.texts, c.metrics, &main);
        c.RunModal(dialog);
    });
}

}  // namespace plinkqv
