/*
 * Connects the model menu item to a modal dialog that works directly on the open program and its
 * modified flag.
 */
#include <QAction>

#include "app/config_form.h"
#include "app/frm_main.h"
#include "app/menu_commands.h"
#include "app/workspace.h"

namespace plinkqv {

void WireConfigCommands(frmMain& main, CommandContext& c) {
    // The handler holds c by reference, so c must outlive main.
    QObject::connect(main.mnuConfigModel, &QAction::triggered, &main, [&main, &c] {
        config_form dialog(c.files.program, c.files.session.gblnProgramModified, c.workspace,
                           c.files.texts, c.metrics, &main);
        c.RunModal(dialog);
    });
}

}  // namespace plinkqv
