#include <QAction>

#include "app/ui/frm_main.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "editor/ui/frm_find.h"
#include "platform/handler_failure.h"
#include "simulation/device_session_guards.h"
#include "simulation/simulation_session.h"

namespace plinkqv {
namespace {

// The main commands are off while a session runs inside its command's handler, and on again
// once it has ended.
template <typename Session>
void RunSession(CommandContext& c, Session session) {
    c.workspace.UpdateUndoRedoCommands(false);
    c.workspace.EnableMainCommands(false);
    IgnoreHandlerFailure(session);
    c.workspace.UpdateUndoRedoCommands(true);
    c.workspace.EnableMainCommands(true);
}

// Simulation > With Device: its guards, then the session; after Try Again the command runs once
// more from its start and this run ends.
void SimulateWithDeviceCommand(frmMain& main, CommandContext& c) {
    UnloadFindWindow(&main);
    switch (GuardDeviceSession(*c.device_guards)) {
    case ProbeOutcome::RunAgain: return SimulateWithDeviceCommand(main, c);
    case ProbeOutcome::Stop: return;
    case ProbeOutcome::GoOn: break;
    }
    RunSession(c, [&c] { c.simulation->SimulateWithDevice(); });
}

}  // namespace

void WireSimulationCommands(frmMain& main, CommandContext& c) {
    QObject::connect(main.mnuSimulateWithPC, &QAction::triggered, &main, [&main, &c] {
        if (!c.simulation) return;
        UnloadFindWindow(&main);
        RunSession(c, [&c] { c.simulation->SimulateWithPC(); });
    });
    QObject::connect(main.mnuSimulateWithPLC, &QAction::triggered, &main, [&main, &c] {
        if (!c.simulation || !c.device_guards) return;
        IgnoreHandlerFailure([&] { SimulateWithDeviceCommand(main, c); });
    });
    QObject::connect(main.mnuSimulationEnd, &QAction::triggered, &main,
                     [&c] { c.workspace.StopSimulation(); });
}

}  // namespace plinkqv
