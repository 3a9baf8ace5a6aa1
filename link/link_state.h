#pragma once
// The link's shared state, alive for the whole run: the flags the waits and the handlers meet
// through, the received bytes, the device-address probe's flags and the transfer progress. The
// abort flag is SessionFlags::gblnAbortComm.
#include <cstdint>
#include <vector>

#include "link/link_result.h"

namespace plinkqv {

// The flags of the device-address probe and scan, shared with the link and the commands that run
// the probe.
struct ModbusIdProbeState {
    uint8_t gbytTrialModbusID = 0;   // 254 or 1 during the probe, 2 to 247 during the scan
    bool gblnModbusIdProbe = false;  // a device-address probe runs
    bool gblnModbusIdScan = false;   // the address scan runs
    bool gblnCommRetry = false;      // the user chose Try Again
    bool gblnCommCancel = false;     // the user chose Cancel
    uint8_t gbytProbeAttempt = 0;    // probe try 0..2; scan loop counter; 254 after closing
    bool gblnDeviceFound = false;    // the probe or the scan got an answer
};

// The Transfer dialog's progress bar as the link keeps it.
struct TransferProgress {
    int min = 0;
    int max = 100;
    int value = 0;
};

struct LinkState {
    bool gblnCommTimeout = false;       // the response time-out expired
    bool gblnFrameReceived = false;     // a reply frame is complete
    std::vector<uint8_t> gbytRxBuffer;  // received bytes in arrival order
    ModbusIdProbeState probe;
    bool gblnTransferFormLoaded = false;  // the progress routines act only then
    bool gblnAdoptModel = false;          // the model check takes over the device's AC/DC kind
    TransferProgress progress;
    // The result of the step that decided the last transaction (or the last send or receive).
    LinkResult last_result = LinkResult::LinkOk;
};

}  // namespace plinkqv
