/*
 * Connects the menu item that ends a simulation to the workspace; the context c must outlive main.
 */
#include <QAction>

#include "app/frm_main.h"
#include "app/menu_commands.h"
#include "app/workspace.h"

namespace plinkqv {

void WireSimulationCommands(frmMain& main, CommandContext& c) {
    QObject::connect(main.mnuSimulationEnd, &QAction::triggered, &main,
                     [&c] { c.workspace.StopSimulation(); });
}

}  // namespace plinkqv
