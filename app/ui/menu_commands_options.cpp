/*
 * Connects the Options menu to driver installation, the port settings dialog and the device
 * simulator. The port and simulator commands do nothing when the context has no service for them.
 */
#include <QAction>

#include "app/main_window_logic.h"
#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "platform/system_info.h"
#include "simulation/device_session_guards.h"
#include "simulation/ui/device_simulator_window.h"

namespace plinkqv {

void WireOptionCommands(MainWindow& main, CommandContext& c) {
    QObject::connect(main.OptionsUsbDriversItem, &QAction::triggered, &main, [&c] {
        InstallUsbCableDrivers(UsbSerialDriverPresent(), c.settings, c.files.program_folder,
                               c.files.messages, c.files.texts, c.apply_comm_settings);
    });
    QObject::connect(main.OptionsCommPortItem, &QAction::triggered, &main, [&c] {
        if (c.port_settings) c.port_settings->ShowPortSettingsDialog();
    });
    // A program with rungs must check without errors (the check tells the user otherwise).
    QObject::connect(main.OptionsDeviceSimulatorItem, &QAction::triggered, &main, [&c] {
        if (!c.device_simulator || !c.device_guards) return;
        // The block count comes first, so a program without blocks skips the check and opens the
        // simulator at once; otherwise a true result from the check stops here.
        if (FindNumBlocksUsed(c) && c.device_guards->guards.CheckForProgramErrors()) return;
        c.device_simulator->Show();
    });
}

}  // namespace plinkqv
