#include <QAction>

#include "app/ui/frm_main.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"

namespace plinkqv {

void WireSimulationCommands(frmMain& main, CommandContext& c) {
    QObject::connect(main.mnuSimulationEnd, &QAction::triggered, &main,
                     [&c] { c.workspace.StopSimulation(); });
}

}  // namespace plinkqv
