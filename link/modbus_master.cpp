#include "link/modbus_master.h"

#include <algorithm>

#include "link/crc16.h"
#include "link/modbus_codes.h"
#include "link/reply_framing.h"

namespace plinkqv {

void AppendCrc(std::span<uint8_t> frame) {
    if (frame.size() < 2) return;
    Crc16Bytes crc = ModbusCrc16(frame.first(frame.size() - 2));
    frame[frame.size() - 2] = crc.first;
    frame[frame.size() - 1] = crc.second;
}

LinkDone CheckReplyCrc(std::span<const uint8_t> reply) {
    if (reply.size() < 4) return Err(LinkResult::LinkShortFrame);
    Crc16Bytes crc = ModbusCrc16(reply.first(reply.size() - 2));
    if (crc != Crc16Bytes{reply[reply.size() - 2], reply[reply.size() - 1]})
        return Err(LinkResult::LinkCrcMismatch);
    return Ok();
}

LinkDone ValidateReply(std::span<const uint8_t> reply, uint8_t modbus_id, uint8_t function) {
    if (LinkDone crc = CheckReplyCrc(reply); !crc) return crc;
    if (reply[0] != modbus_id) return Err(LinkResult::LinkWrongAddress);
    // An exception answers the request only when it carries the request's function code.
    if ((reply[1] & ~kExceptionBit) != function) return Err(LinkResult::LinkWrongFunction);
    if (reply[1] & kExceptionBit) return Err(LinkResult::LinkExceptionReply);
    return Ok();
}

int16_t SwapWordBytes(int16_t value) {
    auto bits = static_cast<uint16_t>(value);
    return static_cast<int16_t>(static_cast<uint16_t>((bits << 8) | (bits >> 8)));
}

uint8_t WordByte(uint16_t value, bool low_byte) {
    return static_cast<uint8_t>(low_byte ? value & 0xFF : value >> 8);
}

void PutWord(std::vector<uint8_t>& frame, uint16_t value) {
    frame.push_back(WordByte(value, false));
    frame.push_back(WordByte(value, true));
}

ModbusMaster::ModbusMaster(LinkServices services) : s_(services) {}

void ModbusMaster::RuntimeFailure(const std::string& description) {
    s_.messages.Show(description, MsgIcon::Warning, MsgButtons::Ok);
}

LinkDone ModbusMaster::OpenCommPort() {
    if (s_.port.IsOpen()) s_.port.Close();
    int number = s_.settings.CommPort() & (kCommPortUsbBit - 1);
    std::optional<std::string> path = SerialPortPath(number);
    if (!path) {
        RuntimeFailure(kInvalidPortNumber);
        return Err(LinkResult::LinkRuntimeError);
    }
    Result<void, std::string> opened = s_.port.Open(*path, line_);
    if (!opened) {
        RuntimeFailure(opened.error());
        return Err(LinkResult::LinkRuntimeError);
    }
    s_.clock.Sleep(s_.timing.PortSettleMs);
    return Ok();
}

void ModbusMaster::CloseCommPort() {
    if (s_.port.IsOpen()) s_.port.Close();
}

LinkDone ModbusMaster::ProbeCommPort() {
    // The test timer runs from here, through the settle pause inside the send, so it is due at
    // the first pass of the wait: only a failed write or a frame already complete fails the probe.
    port_test_due_ = s_.clock.Now() + s_.timing.PortTestTimeoutMs;
    s_.session.abort_comm = false;
    LinkDone probed = SendFrame(PortProbeFrame);
    if (probed && ReceiveFrame().ok()) probed = Err(LinkResult::LinkProbeAnswered);
    port_test_due_.reset();
    if (!probed) {
        s_.messages.Show(kLinkFailureText, MsgIcon::Warning, MsgButtons::Ok);
        return probed;
    }
    s_.session.abort_comm = false;
    s_.clock.Sleep(s_.timing.PortSettleMs);
    return Ok();
}

LinkDone ModbusMaster::SendFrame(std::span<const uint8_t> frame) {
    tx_.assign(frame.begin(), frame.end());
    // Reopened before every frame; a port that does not open has shown why, and the attempt then
    // runs into the time-out.
    CloseCommPort();
    (void)OpenCommPort();
    if (s_.port.IsOpen()) {
        // Stale input goes only here, before the write: an echo or a late tail arriving after it
        // stays for the reply framing, which ends the reply at its own length.
        s_.port.DiscardInput();
        Result<void, std::string> written = s_.port.Write(tx_);
        if (!written) {
            RuntimeFailure(written.error());
            return Err(LinkResult::LinkRuntimeError);
        }
    }
    StopModbusTimeout();
    StartModbusTimeout();
    return Ok();
}

void ModbusMaster::ServiceTimers() {
    LinkClock::TimePoint now = s_.clock.Now();
    if (timeout_due_ && now >= *timeout_due_) {
        s_.state.comm_timeout = true;
        timeout_due_ = now + s_.timing.ResponseTimeoutMs;  // the timer stays enabled
    }
    if (port_test_due_ && now >= *port_test_due_) {
        s_.session.abort_comm = true;
        port_test_due_ = now + s_.timing.PortTestTimeoutMs;
    }
}

void ModbusMaster::ReceiveInput() {
    if (!s_.port.IsOpen()) return;
    std::vector<uint8_t>& rx = s_.state.rx_buffer;
    size_t before = rx.size();
    s_.port.ReadAvailable(rx);
    if (rx.size() > before) last_byte_at_ = s_.clock.Now();
    if (s_.state.frame_received || rx.empty()) return;
    ReplyEnd end = ReplyFraming(rx);
    switch (end.kind) {
    case ReplyEnd::Complete:
        frame_length_ = end.length;
        s_.state.frame_received = true;
        break;
    case ReplyEnd::AtSilence:
        if (s_.clock.Now() - last_byte_at_ >= FrameSilence(line_)) {
            frame_length_ = end.length;
            s_.state.frame_received = true;
        }
        break;
    case ReplyEnd::Overlong: overlong_ = true; break;
    case ReplyEnd::Incomplete: break;
    }
}

void ModbusMaster::Pump() {
    LinkClock::TimePoint now = s_.clock.Now();
    // Woken at the next due timer at the latest (and once in a while when none is armed).
    LinkClock::TimePoint due = now + s_.timing.ResponseTimeoutMs;
    if (timeout_due_) due = std::min(due, *timeout_due_);
    if (port_test_due_) due = std::min(due, *port_test_due_);
    const std::vector<uint8_t>& rx = s_.state.rx_buffer;
    if (!rx.empty() && !s_.state.frame_received && ReplyFraming(rx).kind == ReplyEnd::AtSilence) {
        auto silence_end = last_byte_at_ + FrameSilence(line_);
        due = std::min(due,
                       std::chrono::time_point_cast<LinkClock::TimePoint::duration>(silence_end));
    }
    s_.clock.Wait(due);
    ServiceTimers();
    ReceiveInput();
}

LinkReply ModbusMaster::ReceiveFrame() {
    std::vector<uint8_t>& rx = s_.state.rx_buffer;
    rx.clear();
    s_.state.frame_received = false;
    frame_length_ = 0;
    overlong_ = false;
    for (;;) {
        if (s_.state.frame_received) {
            s_.state.frame_received = false;
            size_t length = std::min(frame_length_, rx.size());
            return std::vector<uint8_t>(rx.begin(),
                                        rx.begin() + static_cast<std::ptrdiff_t>(length));
        }
        if (overlong_) {
            RuntimeFailure(kSubscriptOutOfRange);
            return Err(LinkResult::LinkRuntimeError);
        }
        Pump();
        if (s_.session.abort_comm) return Err(LinkResult::LinkAborted);
        // A lone byte never makes a reply; it runs into the time-out like any short reply.
        if (s_.state.comm_timeout)
            return Err(rx.size() == 1 ? LinkResult::LinkOneByte : LinkResult::LinkTimedOut);
    }
}

LinkDone ModbusMaster::ValidateReply(std::span<const uint8_t> reply, uint8_t function) const {
    return plinkqv::ValidateReply(reply, s_.settings.ModbusId(), function);
}

LinkReply ModbusMaster::ModbusTransaction(std::vector<uint8_t>& request, bool repeat_block_type) {
    ModbusIdProbeState& probe = s_.state.probe;
    bool& abort = s_.session.abort_comm;
    abort = false;
    // No port to send on; nothing is shown.
    if (!s_.port.IsOpen()) return Err(LinkResult::LinkRuntimeError);
    const uint8_t address = request.size() > 0 ? request[0] : 0;
    const uint8_t function = request.size() > 1 ? request[1] : 0;
    std::vector<uint8_t> found;                       // the reply of the device a probe found
    LinkResult cause = LinkResult::LinkRuntimeError;  // of the last attempt
    int attempts = 0;
    for (;;) {
        AppendCrc(request);
        if (LinkDone sent = SendFrame(request); !sent) {
            cause = sent.error();
        } else {
            // A port that did not reopen has shown why; its attempt still waits out the time-out,
            // and the port is what failed.
            const bool port_open = s_.port.IsOpen();
            LinkReply received = ReceiveFrame();
            if (!received) {
                cause = received.error();
                if (cause == LinkResult::LinkTimedOut && !port_open)
                    cause = LinkResult::LinkRuntimeError;
                if (cause == LinkResult::LinkAborted && !probe.modbus_id_probe) {
                    s_.windows.CloseCommunicationErrorMsg();
                    return Err(cause);
                }
                if (!probe.modbus_id_probe && !probe.modbus_id_scan)
                    s_.clock.Sleep(s_.timing.RetryPauseMs);
            } else {
                std::vector<uint8_t>& reply = *received;
                const LinkDone valid = ValidateReply(reply, function);
                if (valid) return std::move(reply);
                cause = valid.error();
                // An invalid reply is not retried, except that during a probe one that echoes
                // the request's address and function code counts as the device found. The probe's
                // last try ends as one that used up its attempts: in the communication error
                // dialog.
                if (!probe.modbus_id_probe) return Err(cause);
                if (reply.size() < 2 || reply[0] != address || reply[1] != function) {
                    if (probe.probe_attempt > 1 && !probe.modbus_id_scan && !probe.device_found)
                        break;
                    return Err(cause);
                }
                probe.device_found = true;
                found = std::move(reply);
            }
        }
        // A scan makes exactly one attempt per address.
        attempts += probe.modbus_id_probe && probe.modbus_id_scan ? s_.timing.LinkAttempts : 1;
        if (attempts >= s_.timing.LinkAttempts) break;
        if (abort && !probe.modbus_id_probe) return Err(LinkResult::LinkAborted);
        if (repeat_block_type && request.size() > 2 && request[2] == BlockTypeNext)
            request[2] = BlockTypeRepeat;
    }
    StopModbusTimeout();
    if (!probe.modbus_id_probe) {
        s_.messages.Show(kLinkFailureText, MsgIcon::Warning, MsgButtons::Ok);
    } else if (probe.probe_attempt > 1 && !probe.modbus_id_scan && !probe.device_found) {
        s_.windows.ShowCommunicationErrorMsg();
    }
    if (probe.device_found) return found;
    abort = true;
    return Err(cause);
}

void ModbusMaster::StartModbusTimeout() {
    if (timeout_due_) return;
    timeout_due_ = s_.clock.Now() + s_.timing.ResponseTimeoutMs;
    s_.state.comm_timeout = false;
}

void ModbusMaster::StopModbusTimeout() { timeout_due_.reset(); }

LinkDone ModbusMaster::ApplyCommSettings() {
    Result<SerialLineSettings, std::string> parsed =
        ParseCommSettings(CommSettingsText(s_.settings.LineChoice()));
    if (!parsed) return Err(LinkResult::LinkBadLineSettings);
    line_ = *parsed;
    return Ok();
}

}  // namespace plinkqv
