#pragma once
// Simulation > With Device before its session: the device may leave run mode, the port is ready,
// the device's kind suits the program's model (when the port opens), and the device answers
// under an address the address probe found.
#include <functional>

#include "document/ladder_program.h"
#include "link/modbus_id_probe.h"
#include "link/modbus_master.h"
#include "link/port_readiness.h"
#include "link/session_guards.h"
#include "link/standard_requests.h"
#include "platform/screen_pointer.h"

namespace plinkqv {

struct DeviceSessionGuardParts {
    SessionGuards& guards;
    PortReadiness& port_check;
    ModbusMaster& master;
    ModbusIdProbe& probe;
    LinkState& state;  // the probe's flags
    ScreenPointer& pointer;
    DeviceModelServices model_check;
    LadderProgram& program;
};

// What the command does next: the session (GoOn), nothing (Stop: a step declined or failed and
// said so), or the whole command once more (RunAgain: Try Again in the communication error
// dialog), after which this run ends.
ProbeOutcome GuardDeviceSession(DeviceSessionGuardParts& parts);

// The whole command: `before` (the Find window unloaded), the guards, then `session`. After Try
// Again the command runs once more from its start and this run ends, so one session runs.
void RunDeviceSimulationCommand(DeviceSessionGuardParts& parts, const std::function<void()>& before,
                                const std::function<void()>& session);

}  // namespace plinkqv
