#include <QAction>

#include "app/ui/frm_main.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "editor/ui/frm_find.h"
#include "platform/handler_failure.h"
#include "simulation/simulation_session.h"

namespace plinkqv {

void WireSimulationCommands(frmMain& main, CommandContext& c) {
    // Simulation > With PC: the main commands are off while the session runs inside this
    // handler, and on again once it has ended.
    QObject::connect(main.mnuSimulateWithPC, &QAction::triggered, &main, [&main, &c] {
        if (!c.simulation) return;
        UnloadFindWindow(&main);
        c.workspace.UpdateUndoRedoCommands(false);
        c.workspace.EnableMainCommands(false);
        IgnoreHandlerFailure([&c] { c.simulation->SimulateWithPC(); });
        c.workspace.UpdateUndoRedoCommands(true);
        c.workspace.EnableMainCommands(true);
    });
    QObject::connect(main.mnuSimulationEnd, &QAction::triggered, &main,
                     [&c] { c.workspace.StopSimulation(); });
}

}  // namespace plinkqv
