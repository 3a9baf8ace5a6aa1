#include <QAction>

#include "app/ui/frm_main.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"

namespace plinkqv {

// View > Edit Mode: the item's style becomes the editor's, the ladder is drawn again and the
// style kept.
void WireViewCommands(frmMain& main, CommandContext& c) {
    // View > Parameters (and its toolbar button): opened or unloaded by the window's state.
    QObject::connect(main.mnuViewParameters, &QAction::triggered, &main,
                     [&c] { c.workspace.ToggleParameters(); });
    // View > Device Screen: shown when hidden during a session, hidden when shown.
    QObject::connect(main.mnuViewTextDisplay, &QAction::triggered, &main,
                     [&c] { c.workspace.ToggleDeviceScreen(); });
    for (size_t i = 0; i < main.mnuViewEditModeMode.size(); ++i)
        QObject::connect(main.mnuViewEditModeMode[i], &QAction::triggered, &main, [&main, &c, i] {
            main.SetViewMode(static_cast<SymbolStyle>(i));
            c.workspace.RefreshLadderView(false);
            main.SaveViewMode();
        });
}

}  // namespace plinkqv
