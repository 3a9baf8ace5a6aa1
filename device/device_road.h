#pragma once
// One runner for every button of the device windows that talks to the device: the window goes
// busy, the road's steps run in order, and the window is idle again on every way out. After the
// device-address probe the road follows the user's choice in the communication error dialog:
// Try Again runs the whole road once more from its first step and then ends this run; Cancel
// ends the road; otherwise the road goes on.
#include <functional>

#include "link/modbus_id_probe.h"

namespace plinkqv {

class DeviceRoad {
public:
    explicit DeviceRoad(ModbusIdProbe& probe) : probe_(probe) {}

    // `busy(true)`, the steps, `busy(false)` (also when a step throws).
    static void Run(const std::function<void(bool)>& busy, const std::function<void()>& steps);

    // ProbeDeviceModbusId and its outcome: true when the road goes on. On Try Again `again` (the
    // button's handler) runs before the answer, which is then false.
    bool ProbeDeviceModbusId(const std::function<void()>& again);

private:
    ModbusIdProbe& probe_;
};

}  // namespace plinkqv
