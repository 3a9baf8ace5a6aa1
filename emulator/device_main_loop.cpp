#include "device_main_loop.h"

namespace kavro {

void DeviceMainLoop(HostFrame& host) { host.fw().menu.first_pass = false; }

}  // namespace kavro
