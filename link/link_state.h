#pragma once
// The link's shared state, alive for the whole run: the flags the waits and the handlers meet
// through, the received bytes and the device-address probe's flags. The abort flag is
// SessionFlags::gblnAbortComm.
#include <cstdint>
#include <vector>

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

struct LinkState {
    bool gblnCommTimeout = false;       // the response time-out expired
    bool gblnFrameReceived = false;     // a reply frame is complete
    std::vector<uint8_t> gbytRxBuffer;  // received bytes in arrival order
    ModbusIdProbeState probe;
    bool gblnAdoptModel = false;  // the model check takes over the device's AC/DC kind
};

}  // namespace plinkqv
