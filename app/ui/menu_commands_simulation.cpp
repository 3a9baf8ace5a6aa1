/*
 * Starts and stops simulations from the menu. Both starting commands send the session through
 * RunSession, which holds the main commands off around it. The PC command unloads the Find window
 * itself, while the device command hands that step and the session as callbacks to
 * RunDeviceSimulationCommand.
 */
#include <QAction>

#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "editor/ui/find_dialog.h"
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
    // The lines below run only if this returns, so a failure must end inside the wrapper;
    // otherwise undo, redo and the main commands would stay off.
    IgnoreHandlerFailure(session);
    c.workspace.UpdateUndoRedoCommands(true);
    c.workspace.EnableMainCommands(true);
}

}  // namespace

void WireSimulationCommands(MainWindow& main, CommandContext& c) {
    QObject::connect(main.SimulateWithPcItem, &QAction::triggered, &main, [&main, &c] {
        if (!c.simulation) return;
        UnloadFindWindow(&main);
        RunSession(c, [&c] { c.simulation->SimulateWithPC(); });
    });
    QObject::connect(main.SimulateWithDeviceItem, &QAction::triggered, &main, [&main, &c] {
        if (!c.simulation || !c.device_guards) return;
        IgnoreHandlerFailure([&] {
            RunDeviceSimulationCommand(
                *c.device_guards, [&main] { UnloadFindWindow(&main); },
                [&c] { RunSession(c, [&c] { c.simulation->SimulateWithDevice(); }); });
        });
    });
    // Stop bypasses RunSession, which would switch the main commands back on under a session still
    // running.
    QObject::connect(main.SimulationStopItem, &QAction::triggered, &main,
                     [&c] { c.workspace.StopSimulation(); });
}

}  // namespace plinkqv
