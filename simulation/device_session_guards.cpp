/*
 * Takes the user's command through its checks in a fixed order: leaving run mode, the port, the
 * device's model, then the address probe. The port is opened for the model check alone and closed
 * again before the probe starts. The probe's outcome then decides between the session, nothing,
 * and a fresh run of the whole command.
 */
#include "simulation/device_session_guards.h"

namespace plinkqv {

ProbeOutcome GuardDeviceSession(DeviceSessionGuardParts& p) {
    if (!p.guards.ConfirmLeaveRunMode()) return ProbeOutcome::Stop;
    if (!p.port_check.CheckCommPort()) return ProbeOutcome::Stop;
    p.pointer.ShowHourglass();
    // The model check when the port opens; a port that does not is the probe's to meet.
    const bool port_open = p.master.OpenCommPort() && p.master.ProbeCommPort();
    const bool suits = !port_open || CheckDeviceModel(p.model_check, p.program);
    p.pointer.ShowNormalPointer();
    p.master.CloseCommPort();
    p.master.StopModbusTimeout();
    // Tested only here so that a refused model still gets the port closed and the normal pointer
    // back.
    if (!suits) return ProbeOutcome::Stop;
    p.pointer.ShowHourglass();
    (void)p.probe.ProbeDeviceModbusId();
    const ProbeOutcome outcome = TakeProbeOutcome(p.state.probe);
    // On RunAgain the hourglass stays, because the command starts over at once.
    if (outcome != ProbeOutcome::RunAgain) p.pointer.ShowNormalPointer();
    return outcome;
}

void RunDeviceSimulationCommand(DeviceSessionGuardParts& parts, const std::function<void()>& before,
                                const std::function<void()>& session) {
    before();
    switch (GuardDeviceSession(parts)) {
    case ProbeOutcome::RunAgain: return RunDeviceSimulationCommand(parts, before, session);
    case ProbeOutcome::Stop: return;
    case ProbeOutcome::GoOn: break;
    }
    session();
}

}  // namespace plinkqv
