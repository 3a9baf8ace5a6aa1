#pragma once
// One pass of the device's main loop, run by every cycle of the caller.
#include "host_frame.h"

namespace kavro {

void DeviceMainLoop(HostFrame& host);

}  // namespace kavro
