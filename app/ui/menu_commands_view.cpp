#include <QAction>

#include "app/ui/frm_main.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"

namespace plinkqv {

// View > Edit Mode: one style checked at a time; the ladder is drawn again and the style kept.
void WireViewCommands(frmMain& main, CommandContext& c) {
    for (QAction* item : main.mnuViewEditModeMode)
        QObject::connect(item, &QAction::triggered, &main, [&main, &c, item] {
            for (QAction* other : main.mnuViewEditModeMode) other->setChecked(false);
            item->setChecked(true);
            c.workspace.RefreshLadderView(false);
            main.SaveViewMode();
        });
}

}  // namespace plinkqv
