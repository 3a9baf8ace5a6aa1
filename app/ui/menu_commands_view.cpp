#include <QAction>

#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "printing/ui/all_comments_dialog.h"

namespace plinkqv {

// View > Edit Mode: the item's style becomes the editor's, the ladder is drawn again and the
// style kept.
void WireViewCommands(MainWindow& main, CommandContext& c) {
    // View > Parameters (and its toolbar button): opened or unloaded by the window's state.
    QObject::connect(main.ViewParametersItem, &QAction::triggered, &main,
                     [&c] { c.workspace.ToggleParameters(); });
    // View > Device Screen: shown when hidden during a session, hidden when shown.
    QObject::connect(main.ViewTextDisplayItem, &QAction::triggered, &main,
                     [&c] { c.workspace.ToggleDeviceScreen(); });
    // View > Comments: the operand comment editor, modal.
    QObject::connect(main.ViewCommentsItem, &QAction::triggered, &main, [&main, &c] {
        AllCommentsDialog dialog(c.files.program, c.files.session.program_modified, c.workspace,
                                 c.files.texts, c.metrics, &main);
        c.RunModal(dialog);
    });
    for (size_t i = 0; i < main.EditModeItems.size(); ++i)
        QObject::connect(main.EditModeItems[i], &QAction::triggered, &main, [&main, &c, i] {
            main.SetViewMode(static_cast<SymbolStyle>(i));
            c.workspace.RefreshLadderView(false);
            main.SaveViewMode();
        });
}

}  // namespace plinkqv
