#include <QAction>

#include "app/frm_main.h"
#include "app/menu_commands.h"
#include "app/workspace.h"
#include "editor/cell_menus.h"

namespace plinkqv {

// The ten cell items of the Edit menu share one handler: it passes the item's index to the
// editor.
void WireCellItemCommands(frmMain& main, CommandContext& c) {
    for (int index = 0; index < static_cast<int>(main.mnuEditProperties.size()); ++index)
        QObject::connect(main.mnuEditProperties[static_cast<size_t>(index)], &QAction::triggered,
                         &main,
                         [&c, index] { mnuEditProperties_Click(c.workspace.Editor(), index); });
}

}  // namespace plinkqv
