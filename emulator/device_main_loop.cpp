#include "device_main_loop.h"

#include "device_editor.h"
#include "error_list.h"
#include "ladder_scan.h"
#include "lcd.h"
#include "menus.h"
#include "parameter_screens.h"
#include "signal_image.h"

namespace kavro {
namespace {

// The key functions of this pass go to the menu handler first; the editor, the parameter screens
// and the error list take theirs after it.
bool DispatchKey(HostFrame& host, uint8_t function) {
    return MenuKey(host, function) || EditorKey(host, function) || ScreenKey(host, function) ||
           ErrorListKey(host.fw(), function);
}

// While the Z keys are on, every pass keeps the Z-key screen current on the Z operands.
void HoldZKeyScreen(Firmware& fw) {
    fw.menu.screen_number = kScreenZKeys;
    fw.menu.current_node = kNodeZKeyScreen;
    fw.screen.selected_block_element = ElementCode(KindZ);
    fw.screen.selected_block_number = 1;
    fw.menu.screen_field_step = 0;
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
    if (fw.menu.pass_key != 0xFF && DispatchKey(host, KeyFunction(fw, fw.menu.pass_key)))
        ShowNodeText(fw, fw.menu.current_node);
    if (fw.menu.zkey_mode) HoldZKeyScreen(fw);
    if ((fw.live_run_state & RunRunning) || (SavedRunState(fw) & RunPaused)) RunScanCycle(host);
    RunNodeAction(host);
    fw.menu.first_pass = false;
}

}  // namespace kavro
