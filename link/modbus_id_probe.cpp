#include "link/modbus_id_probe.h"

#include <vector>

#include "link/modbus_codes.h"

namespace plinkqv {

ModbusIdProbe::ModbusIdProbe(ModbusMaster& master, LinkServices services, ScreenPointer& pointer)
    : master_(master), s_(services), pointer_(pointer) {}

std::string ModbusIdProbe::PingModbusId(uint8_t area, uint8_t address) {
    std::vector<uint8_t> request{address, FcReadArea, BlockTypeQuery, area, 0, 0, 0, 0};
    const bool answered = master_.ModbusTransaction(request, false).ok();
    return answered && area == AreaTime ? kPingSuccess : "";
}

bool ModbusIdProbe::ProbeDeviceModbusId() {
    ModbusIdProbeState& probe = s_.state.probe;
    bool& abort = s_.session.gblnAbortComm;
    probe.gbytProbeAttempt = 0;
    probe.gbytTrialModbusID = 1;
    probe.gblnDeviceFound = false;
    probe.gblnModbusIdScan = false;
    // The tries run whatever these give: on a port that is not open each fails at once.
    if (master_.OpenCommPort() && master_.ProbeCommPort()) abort = false;
    probe.gblnModbusIdProbe = true;
    bool found = false;
    while (probe.gbytProbeAttempt <= 2) {
        master_.StopModbusTimeout();
        abort = false;
        const uint8_t address =
            probe.gbytProbeAttempt == 0 ? s_.settings.ModbusId() : probe.gbytTrialModbusID;
        if (PingModbusId(AreaTime, address) == kPingSuccess) {
            found = true;
            // An address the scan found has been saved by the scan; the attempt then reads 254.
            if ((probe.gbytProbeAttempt == 1 || probe.gbytProbeAttempt == 2) &&
                !probe.gblnModbusIdScan) {
                s_.settings.SetModbusId(probe.gbytTrialModbusID);
                s_.settings.WriteConfigIni();
            }
            probe.gblnDeviceFound = true;
            break;
        }
        if (probe.gbytProbeAttempt == 0) probe.gbytTrialModbusID = 254;
        if (probe.gbytProbeAttempt == 1) probe.gbytTrialModbusID = 1;
        // A cancelled scan leaves 255; a closed dialog or a Stop button 254, which the step
        // below takes past the loop's end.
        if (probe.gbytProbeAttempt > kProbeAttemptClosed) {
            probe.gblnDeviceFound = false;
            break;
        }
        ++probe.gbytProbeAttempt;
    }
    master_.StopModbusTimeout();
    probe.gblnModbusIdProbe = false;
    probe.gbytProbeAttempt = 0;
    master_.CloseCommPort();
    pointer_.ShowNormalPointer();
    return found;
}

void ModbusIdProbe::BeginModbusIdScan() {
    ModbusIdProbeState& probe = s_.state.probe;
    probe.gblnModbusIdScan = true;
    probe.gbytTrialModbusID = 1;
    scan_bar_ = ScanProgressBar{};
}

void ModbusIdProbe::StepScanProgress() {
    ScanProgressBar& bar = scan_bar_;
    if (bar.value + 1 <= bar.max)
        ++bar.value;
    else
        bar.value = bar.max;
    if (bar.value == bar.max && !s_.state.probe.gblnDeviceFound) bar.value = 1;
}

bool ModbusIdProbe::ScanModbusIds(ScanView& view) {
    ModbusIdProbeState& probe = s_.state.probe;
    pointer_.ShowHourglass();
    view.ShowScanProgress(scan_bar_);
    // The attempt counts on from 2, its value when the dialog is shown; the address reaches 248
    // before the count runs out.
    while (probe.gbytProbeAttempt <= 250) {
        master_.StopModbusTimeout();
        s_.session.gblnAbortComm = false;
        s_.clock.Wait(s_.clock.Now());  // the Cancel button gets its turn
        ++probe.gbytTrialModbusID;
        StepScanProgress();
        view.ShowScanProgress(scan_bar_);
        probe.gblnDeviceFound = false;
        view.ShowTrialModbusId(probe.gbytTrialModbusID);
        if (probe.gbytTrialModbusID > kLastScannedModbusId) {
            probe.gblnDeviceFound = false;
            break;
        }
        if (PingModbusId(AreaTime, probe.gbytTrialModbusID) == kPingSuccess) {
            probe.gblnDeviceFound = true;
            break;
        }
        view.ShowTrialModbusId(probe.gbytTrialModbusID);
        ++probe.gbytProbeAttempt;
    }
    if (!probe.gblnDeviceFound) return false;
    scan_bar_.value = scan_bar_.max;
    view.ShowScanProgress(scan_bar_);
    view.StopScanAnimation();
    const uint8_t id = probe.gbytTrialModbusID;
    s_.messages.Show("ModBus ID modified\r\nDevice ModBus ID =" + std::to_string(id),
                     MsgIcon::Information);
    s_.settings.SetModbusId(id);
    s_.settings.WriteConfigIni();
    pointer_.ShowNormalPointer();
    return true;
}

void CommErrorTryAgain(ModbusIdProbeState& probe) {
    probe.gblnCommRetry = true;
    probe.gblnModbusIdScan = false;
    probe.gblnCommCancel = false;
}

void CommErrorCancel(ModbusIdProbeState& probe) {
    CommErrorClosed(probe);  // the probe and the scan end as at any closing
    probe.gblnCommCancel = true;
}

void CommErrorClosed(ModbusIdProbeState& probe) {
    probe.gblnModbusIdScan = false;
    probe.gblnModbusIdProbe = false;
    probe.gbytProbeAttempt = kProbeAttemptClosed;
}

ProbeOutcome TakeProbeOutcome(ModbusIdProbeState& probe) {
    probe.gblnModbusIdProbe = false;
    probe.gblnDeviceFound = false;
    if (probe.gblnCommRetry) {
        probe.gblnCommRetry = false;
        return ProbeOutcome::RunAgain;
    }
    if (probe.gblnCommCancel) {
        probe.gblnCommCancel = false;
        return ProbeOutcome::Stop;
    }
    return ProbeOutcome::GoOn;
}

}  // namespace plinkqv
