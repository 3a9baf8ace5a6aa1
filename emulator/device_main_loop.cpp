#include "device_main_loop.h"

namespace kavro {

void DeviceMainLoop(HostFrame& host) {
    Firmware& fw = host.fw();
    FrameState& io = host.io();
    host.ReadClock();
    // A pressed key is taken once; it stays held until the caller releases it.
    fw.menu.pass_key = 0xFF;
    if (io.key_pending == KeyPressed) {
        io.key_pending = KeyHeld;
        io.last_key = io.key_code;
        fw.menu.pass_key = io.key_code;
    }
    fw.menu.key_taken = false;
    fw.menu.first_pass = false;
}

}  // namespace kavro
