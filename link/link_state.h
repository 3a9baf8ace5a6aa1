#pragma once
// The link's shared state, alive for the whole run: the flags the waits and the handlers meet
// through, the received bytes and the device-address probe's flags. The abort flag is
// SessionFlags::abort_comm.
#include <cstdint>
#include <vector>

namespace plinkqv {

// The flags of the device-address probe and scan, shared with the link and the commands that run
// the probe.
struct ModbusIdProbeState {
    uint8_t trial_modbus_id = 0;   // 254 or 1 during the probe, 2 to 247 during the scan
    bool modbus_id_probe = false;  // a device-address probe runs
    bool modbus_id_scan = false;   // the address scan runs
    bool comm_retry = false;       // the user chose Try Again
    bool comm_cancel = false;      // the user chose Cancel
    uint8_t probe_attempt = 0;     // probe try 0..2; scan loop counter; 254 after closing
    bool device_found = false;     // the probe or the scan got an answer
};

struct LinkState {
    bool comm_timeout = false;       // the response time-out expired
    bool frame_received = false;     // a reply frame is complete
    std::vector<uint8_t> rx_buffer;  // received bytes in arrival order
    ModbusIdProbeState probe;
    bool adopt_model = false;  // the model check takes over the device's AC/DC kind
};

}  // namespace plinkqv
