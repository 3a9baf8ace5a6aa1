/*
 * Finds the Modbus address the device answers to by sending one-frame time reads through
 * ModbusMaster. When the last of up to three tries fails, the master shows the modal error dialog
 * from inside that transaction, and the scan and the button functions work while it waits. They
 * steer the waiting probe through the shared ModbusIdProbeState. A command then calls
 * TakeProbeOutcome to learn the user's choice.
 */
#include "link/modbus_id_probe.h"

#include <vector>

#include "link/modbus_codes.h"

namespace plinkqv {

ModbusIdProbe::ModbusIdProbe(ModbusMaster& master, LinkServices services, ScreenPointer& pointer)
    : master_(master), s_(services), pointer_(pointer) {}

std::string ModbusIdProbe::PingModbusId(uint8_t area, uint8_t address) {
    // The last two zeros are room for the CRC, which the master writes over the final two bytes
    // before each send.
    std::vector<uint8_t> request{address, FcReadArea, BlockTypeQuery, area, 0, 0, 0, 0};
    const bool answered = master_.ModbusTransaction(request, false).ok();
    return answered && area == AreaTime ? kPingSuccess : "";
}

bool ModbusIdProbe::ProbeDeviceModbusId() {
    ModbusIdProbeState& probe = s_.state.probe;
    bool& abort = s_.session.abort_comm;
    probe.probe_attempt = 0;
    probe.trial_modbus_id = 1;
    probe.device_found = false;
    probe.modbus_id_scan = false;
    // The tries run whatever these give: on a port that is not open each fails at once.
    if (master_.OpenCommPort() && master_.ProbeCommPort()) abort = false;
    probe.modbus_id_probe = true;
    bool found = false;
    while (probe.probe_attempt <= 2) {
        master_.StopModbusTimeout();
        abort = false;
        const uint8_t address =
            probe.probe_attempt == 0 ? s_.settings.ModbusId() : probe.trial_modbus_id;
        if (PingModbusId(AreaTime, address) == kPingSuccess) {
            found = true;
            // An address the scan found has been saved by the scan; the attempt then reads 254.
            if ((probe.probe_attempt == 1 || probe.probe_attempt == 2) && !probe.modbus_id_scan) {
                s_.settings.SetModbusId(probe.trial_modbus_id);
                s_.settings.WriteConfigIni();
            }
            probe.device_found = true;
            break;
        }
        // Try 0 uses the configured address, so the values set here serve tries 1 and 2: 254, then
        // 1.
        if (probe.probe_attempt == 0) probe.trial_modbus_id = 254;
        if (probe.probe_attempt == 1) probe.trial_modbus_id = 1;
        // A cancelled scan leaves 255; a closed dialog or a Stop button 254, which the step
        // below takes past the loop's end.
        if (probe.probe_attempt > kProbeAttemptClosed) {
            probe.device_found = false;
            break;
        }
        ++probe.probe_attempt;
    }
    master_.StopModbusTimeout();
    probe.modbus_id_probe = false;
    probe.probe_attempt = 0;
    master_.CloseCommPort();
    pointer_.ShowNormalPointer();
    return found;
}

void ModbusIdProbe::BeginModbusIdScan() {
    ModbusIdProbeState& probe = s_.state.probe;
    // During a probe this flag makes the master send once per address and keeps a silent address
    // from opening the error dialog again.
    probe.modbus_id_scan = true;
    // ScanModbusIds adds 1 before it pings, so the first address tried is 2.
    probe.trial_modbus_id = 1;
    scan_bar_ = ScanProgressBar{};
}

void ModbusIdProbe::StepScanProgress() {
    ScanProgressBar& bar = scan_bar_;
    if (bar.value + 1 <= bar.max)
        ++bar.value;
    else
        bar.value = bar.max;
    // From 254 the bar steps to 255 and drops to 1 at once, so it stays full only when a device
    // was found.
    if (bar.value == bar.max && !s_.state.probe.device_found) bar.value = 1;
}

bool ModbusIdProbe::ScanModbusIds(ScanView& view) {
    ModbusIdProbeState& probe = s_.state.probe;
    pointer_.ShowHourglass();
    view.ShowScanProgress(scan_bar_);
    // The attempt counts on from 2, its value when the dialog is shown; the address reaches 248
    // before the count runs out.
    while (probe.probe_attempt <= 250) {
        master_.StopModbusTimeout();
        s_.session.abort_comm = false;
        s_.clock.Wait(s_.clock.Now());  // the Cancel button gets its turn
        ++probe.trial_modbus_id;
        StepScanProgress();
        view.ShowScanProgress(scan_bar_);
        // ModbusTransaction reports a request that used up its attempts as answered when this flag
        // is set, so a leftover true would make a silent address count as found.
        probe.device_found = false;
        view.ShowTrialModbusId(probe.trial_modbus_id);
        if (probe.trial_modbus_id > kLastScannedModbusId) {
            probe.device_found = false;
            break;
        }
        if (PingModbusId(AreaTime, probe.trial_modbus_id) == kPingSuccess) {
            probe.device_found = true;
            break;
        }
        view.ShowTrialModbusId(probe.trial_modbus_id);
        ++probe.probe_attempt;
    }
    if (!probe.device_found) return false;
    scan_bar_.value = scan_bar_.max;
    view.ShowScanProgress(scan_bar_);
    view.StopScanAnimation();
    const uint8_t id = probe.trial_modbus_id;
    s_.messages.Show("ModBus ID modified\r\nDevice ModBus ID =" + std::to_string(id),
                     MsgIcon::Information);
    s_.settings.SetModbusId(id);
    s_.settings.WriteConfigIni();
    pointer_.ShowNormalPointer();
    return true;
}

void CommErrorTryAgain(ModbusIdProbeState& probe) {
    probe.comm_retry = true;
    probe.modbus_id_scan = false;
    probe.comm_cancel = false;
}

void CommErrorCancel(ModbusIdProbeState& probe) {
    CommErrorClosed(probe);  // the probe and the scan end as at any closing
    probe.comm_cancel = true;
}

// Leaves comm_retry, comm_cancel and device_found alone, so the user's choice and a found device
// outlast the closing.
void CommErrorClosed(ModbusIdProbeState& probe) {
    probe.modbus_id_scan = false;
    probe.modbus_id_probe = false;
    probe.probe_attempt = kProbeAttemptClosed;
}

ProbeOutcome TakeProbeOutcome(ModbusIdProbeState& probe) {
    probe.modbus_id_probe = false;
    // The command's later requests go through the same ModbusTransaction, which would take a
    // leftover true for an answer.
    probe.device_found = false;
    if (probe.comm_retry) {
        probe.comm_retry = false;
        return ProbeOutcome::RunAgain;
    }
    if (probe.comm_cancel) {
        probe.comm_cancel = false;
        return ProbeOutcome::Stop;
    }
    return ProbeOutcome::GoOn;
}

}  // namespace plinkqv
