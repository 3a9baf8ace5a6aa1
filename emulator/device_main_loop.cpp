#include "device_main_loop.h"

#include "ladder_scan.h"
#include "lcd.h"
#include "memory_file.h"
#include "run_control.h"

namespace kavro {
namespace {

// The actions of the current node that a device left running needs to start again: node 14
// reloads the program (and, after the first pass, clears the retentive values), and the
// input/output screen it leads to starts the run when it is prepared; a failed check stops the
// device inside StartRun. The menus step completes this with the other nodes' actions and the
// screens.
void RunNodeAction(HostFrame& host) {
    MenuState& menu = host.fw().menu;
    if (menu.current_node == kNodeRunReset) {
        ReloadProgram(host);
        if (!menu.first_pass) ClearRetentiveCounters(host);
    } else if (menu.current_node == kNodeSettingsScreen &&
               menu.screen_number == kScreenInputOutput && (menu.screen_field_step & 0x0F) == 0) {
        menu.screen_field_step = 1;
        StartRun(host);
    }
}

}  // namespace

void DeviceMainLoop(HostFrame& host) {
    Firmware& fw = host.fw();
    FrameState& io = host.io();
    host.ReadClock();
    if (!fw.menu.zkey_mode) LcdBlinkCursor(host);
    // A pressed key is taken once; it stays held until the caller releases it.
    fw.menu.pass_key = 0xFF;
    if (io.key_pending == KeyPressed) {
        io.key_pending = KeyHeld;
        io.last_key = io.key_code;
        fw.menu.pass_key = io.key_code;
    }
    fw.menu.key_taken = false;
    if ((fw.live_run_state & RunRunning) || (SavedRunState(fw) & RunPaused)) RunScanCycle(host);
    RunNodeAction(host);
    fw.menu.first_pass = false;
}

}  // namespace kavro
