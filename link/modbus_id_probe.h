#pragma once
// Making sure the link talks to the device under the right Modbus address before a device
// operation: the probe tries the configured address, then 254, then 1, with a one-frame time
// read, and keeps an address that answered on the second or third try. When all three fail the
// link shows the communication error dialog, which offers Try Again, Cancel or a scan of the
// addresses 2 to 247. The dialog's buttons and the commands meet the probe only through the
// ModbusIdProbeState flags.
#include <cstdint>
#include <string>

#include "link/link_state.h"
#include "link/modbus_master.h"
#include "platform/screen_pointer.h"

namespace plinkqv {

// PingModbusId's answer when the device gave its time.
inline constexpr const char* kPingSuccess = "Success";

// The communication error dialog's text, English in every language.
inline constexpr const char* kCommunicationErrorText =
    "The communication with the device was unsuccessful because \r\n"
    "1. The communication cable may be faulty or not connected or \r\n"
    "2. The device may not be powered ON.\r\n"
    "\r\n"
    "Please verify the proper connection and try again. \r\n"
    "\r\n"
    "Please also verify the MODBUS ID settings. Press Scan Modbus ID \r\n"
    "to automatic scanning of ID (in case of Device Modbus ID is \r\n"
    "not matching with that which set at PC.)";

// The last address the scan tries, and the probe attempt after the dialog has closed.
inline constexpr uint8_t kLastScannedModbusId = 247;
inline constexpr uint8_t kProbeAttemptClosed = 254;

// The scan frame's progress bar ScanProgress.
struct ScanProgressBar {
    int min = 0;
    int max = 255;
    int value = 0;
};

// What the scan frame of the communication error dialog shows while the scan runs.
class ScanView {
public:
    virtual ~ScanView() = default;
    virtual void ShowScanProgress(const ScanProgressBar& bar) = 0;  // ScanProgress
    virtual void ShowTrialModbusId(uint8_t id) = 0;                 // TrialIdBox
    // The animation's last step once the device is found.
    virtual void StopScanAnimation() = 0;
};

class ModbusIdProbe {
public:
    // `services` are the master's own; the probe uses their state, settings, session flags,
    // messages and clock.
    ModbusIdProbe(ModbusMaster& master, LinkServices services, ScreenPointer& pointer);

    // Tries the configured address, 254 and 1; true when one answered. An address other than the
    // configured one that answered is saved (Config.ini rewritten), unless the scan found it and
    // saved it already. Leaves the port closed and the pointer normal.
    bool ProbeDeviceModbusId();

    // The area read [address, 100, 0, area, 0, 0]: kPingSuccess when the transaction succeeded
    // and the area is the device time, "" otherwise.
    std::string PingModbusId(uint8_t area, uint8_t address);

    // The Scan Modbus ID button before its scan: the scan flag, the first address and the bar
    // of a freshly shown dialog.
    void BeginModbusIdScan();
    // Tries the addresses 2 to 247 once each, letting window events through between them; the
    // address found becomes the configured one and is saved, with a message. True when found.
    bool ScanModbusIds(ScanView& view);
    // One step of ScanProgress; a full bar starts again at 1 while nothing is found.
    void StepScanProgress();
    const ScanProgressBar& ScanBar() const { return scan_bar_; }

    ModbusIdProbeState& State() { return s_.state.probe; }
    ScreenPointer& Pointer() { return pointer_; }

private:
    ModbusMaster& master_;
    LinkServices s_;
    ScreenPointer& pointer_;
    ScanProgressBar scan_bar_;
};

// The dialog's buttons and its closing, on the probe's flags. Each button also closes the
// dialog, and every closing runs CommErrorClosed. Both Cancel buttons (the dialog's and the
// scan frame's) run CommErrorCancel.
void CommErrorTryAgain(ModbusIdProbeState& probe);
void CommErrorCancel(ModbusIdProbeState& probe);
void CommErrorClosed(ModbusIdProbeState& probe);

// What a command does after its ProbeDeviceModbusId.
enum class ProbeOutcome {
    GoOn,      // neither Try Again nor Cancel: the command goes on with its work
    RunAgain,  // Try Again: the command runs once more from its start, then this run returns
    Stop,      // Cancel: the command ends
};
// Clears the probe's running and found flags and takes the user's choice (clearing its flag).
ProbeOutcome TakeProbeOutcome(ModbusIdProbeState& probe);

}  // namespace plinkqv
