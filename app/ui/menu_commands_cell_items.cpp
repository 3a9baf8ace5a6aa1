#include <QAction>

#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "editor/cell_menus.h"

namespace plinkqv {

// The ten cell items of the Edit menu share one handler: it passes the item's index to the
// editor.
void WireCellItemCommands(MainWindow& main, CommandContext& c) {
    for (int index = 0; index < static_cast<int>(main.CellItems.size()); ++index)
        QObject::connect(main.CellItems[static_cast<size_t>(index)], &QAction::triggered, &main,
                         [&c, index] { RunCellItem(c.workspace.Editor(), index); });
}

}  // namespace plinkqv
