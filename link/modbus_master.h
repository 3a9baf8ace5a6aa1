#pragma once
// The master side of the Modbus RTU link on the main serial port: one request at a time, the
// port reopened before every frame, the reply checked (CRC, address, exception, function) and a
// request repeated up to three times while nothing valid came. Every device request is one
// ModbusTransaction on a port the device operation has opened (OpenCommPort) and probed
// (ProbeCommPort), and closes again (CloseCommPort, StopModbusTimeout). Every step gives a
// Result with the cause of its failure (link/link_failure.h says which failures it has shown).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/session_flags.h"
#include "link/link_failure.h"
#include "link/link_result.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "link/link_timing.h"
#include "link/link_windows.h"
#include "platform/link_clock.h"
#include "platform/message_service.h"
#include "platform/serial_ports.h"
#include "platform/serial_transport.h"

namespace plinkqv {

// The raw line test, sent without a CRC.
inline constexpr uint8_t PortProbeFrame[] = {0x00, 0x00, 0x00, 0x00, 0xAA};

// Writes the CRC of bytes 0..n-3 into the last two bytes, low byte first. Frames under 2 bytes
// are left alone.
void AppendCrc(std::span<uint8_t> frame);
// LinkShortFrame under 4 bytes, LinkCrcMismatch for a wrong CRC.
LinkDone CheckReplyCrc(std::span<const uint8_t> reply);
// The CRC, then the address, the function code (bit 7 aside) and the exception bit, in that order.
LinkDone ValidateReply(std::span<const uint8_t> reply, uint8_t modbus_id, uint8_t function);

// The 16-bit value with its two bytes exchanged (0x00FF gives -256).
int16_t SwapWordBytes(int16_t value);
// The high byte of the 16-bit value when `low_byte` is false, its low byte when true.
uint8_t WordByte(uint16_t value, bool low_byte);
// Appends the 16-bit value to the frame, high byte first, as every register and count travels.
void PutWord(std::vector<uint8_t>& frame, uint16_t value);

struct LinkServices {
    SerialTransport& port;
    LinkClock& clock;
    LinkSettings& settings;
    SessionFlags& session;  // abort_comm
    LinkState& state;
    MessageService& messages;
    LinkWindows& windows;
    LinkTiming timing{};
};

class ModbusMaster {
public:
    explicit ModbusMaster(LinkServices services);

    // Opens the port afresh and pauses PortSettleMs; a failure shows its description and gives
    // LinkRuntimeError.
    LinkDone OpenCommPort();
    void CloseCommPort();
    // Sends the PortProbeFrame on the open port: done unless the write fails (LinkRuntimeError)
    // or a complete frame comes back within PortTestTimeoutMs (LinkProbeAnswered). A failure
    // shows kLinkFailureText.
    LinkDone ProbeCommPort();

    // One request and its reply. The CRC is written into `request`; with `repeat_block_type` a
    // retried block of type 1 goes out as type 2. The valid reply (during a device-address probe:
    // the reply of the device found), or the cause of the last attempt's failure.
    LinkReply ModbusTransaction(std::vector<uint8_t>& request, bool repeat_block_type);

    // Reopens the port, drops waiting input, writes the frame and arms the time-out afresh; a
    // failed write shows its description and gives LinkRuntimeError.
    LinkDone SendFrame(std::span<const uint8_t> frame);
    // Waits for one reply (or the abort flag, or the time-out).
    LinkReply ReceiveFrame();
    // ValidateReply against the configured Modbus ID.
    LinkDone ValidateReply(std::span<const uint8_t> reply, uint8_t function) const;

    // Arms the response time-out unless it is armed; clears comm_timeout when it arms it.
    void StartModbusTimeout();
    void StopModbusTimeout();
    // Whether the response time-out is armed (a state, not a step).
    bool ModbusTimeoutArmed() const { return timeout_due_.has_value(); }

    // Takes the line settings text of the chosen settings for every later opening. A text the
    // port cannot take leaves the kept settings unchanged and gives LinkBadLineSettings, which
    // the caller shows (LinkResultText gives its description).
    LinkDone ApplyCommSettings();
    const SerialLineSettings& LineSettings() const { return line_; }

private:
    // One pass of the event loop while a reply is awaited: the wait, the due timers, the bytes.
    void Pump();
    void ServiceTimers();
    void ReceiveInput();
    void RuntimeFailure(const std::string& description);

    LinkServices s_;
    SerialLineSettings line_{};
    std::vector<uint8_t> tx_;                            // the frame as last written
    std::optional<LinkClock::TimePoint> timeout_due_;    // response time-out timer
    std::optional<LinkClock::TimePoint> port_test_due_;  // port probe timer
    LinkClock::TimePoint last_byte_at_{};
    size_t frame_length_ = 0;  // of the complete reply in rx_buffer
    bool overlong_ = false;
};

}  // namespace plinkqv
