/*
 * Sends single requests over a serial port and waits for their replies. A public request builds
 * its frame and sets the frame gap, then Transaction adds the CRC, transmits, receives and checks,
 * repeating after an invalid reply. While waiting, Pump moves bytes from the port to input_ and on
 * to the shared rx_buffer, and runs the gap and time-out timers. They report through
 * frame_received and abort_comm, which end the wait. The port must have been opened with
 * OpenBootLink, otherwise a request returns false unsent.
 */
#include "device/boot_link.h"

#include <algorithm>

#include "link/modbus_codes.h"
#include "link/modbus_master.h"
#include "platform/serial_ports.h"

namespace plinkqv {
namespace {

constexpr uint8_t kErrorBit = 0x80;

uint8_t LowByte(uint32_t value) { return static_cast<uint8_t>(value & 0xFF); }
uint8_t HighByte(uint32_t value) { return static_cast<uint8_t>(value >> 8 & 0xFF); }

}  // namespace

std::vector<uint8_t> BootCommandFrame(uint8_t command) { return {command, 0, 0, 0, 0, 0}; }

std::vector<uint8_t> AreaCommandFrame(uint8_t modbus_id, uint8_t function, uint8_t area) {
    return {modbus_id, function, 0, area, 0, 0, 0, 0};
}

// The address goes low byte first: 0x1234 is sent as 0x34, 0x12. The data starts at byte 4 and two
// zero bytes follow it. The length has one byte, so it can state at most 255.
std::vector<uint8_t> WriteBlockFrame(uint8_t command, uint16_t address,
                                     std::span<const uint8_t> data) {
    std::vector<uint8_t> frame(data.size() + 6, 0);
    frame[0] = command;
    frame[1] = LowByte(address);
    frame[2] = HighByte(address);
    frame[3] = static_cast<uint8_t>(data.size());
    std::copy(data.begin(), data.end(), frame.begin() + 4);
    return frame;
}

std::vector<uint8_t> ReadBlockFrame(uint8_t command, uint16_t address, uint8_t count) {
    return {command, LowByte(address), HighByte(address), count, 0, 0};
}

LinkDone CheckBootReply(std::span<const uint8_t> reply) {
    // The CRC comes first, since the status bit of a damaged reply means nothing.
    if (LinkDone crc = CheckReplyCrc(reply); !crc) return crc;
    if (reply[0] & kErrorBit) return Err(LinkResult::LinkExceptionReply);
    return Ok();
}

LinkDone CheckAppReply(std::span<const uint8_t> reply, uint8_t modbus_id) {
    if (LinkDone crc = CheckReplyCrc(reply); !crc) return crc;
    // Tested before the error bit, so that an exception from another ID is reported as a wrong
    // address.
    if (reply[0] != modbus_id) return Err(LinkResult::LinkWrongAddress);
    if (reply[1] & kErrorBit) return Err(LinkResult::LinkExceptionReply);
    return Ok();
}

BootLink::BootLink(BootLinkServices services) : s_(services) {}

void BootLink::Warn(const std::string& text) {
    s_.messages.Show(text, MsgIcon::Warning, MsgButtons::Ok);
}

bool BootLink::OpenBootLink() {
    if (closing_) return false;
    // Drops a port still open from an earlier session, together with its timers and bytes.
    ResetBootLink();
    // The mask clears bit 15: a stored 0x8003 opens port 3.
    std::optional<std::string> path = SerialPortPath(s_.settings.CommPort() & 0x7FFF);
    if (!path) {
        Warn(kInvalidPortNumber);
        return false;
    }
    Result<void, std::string> opened = s_.port.Open(*path, kBootLineSettings);
    if (!opened) {
        Warn(opened.error());
        return false;
    }
    s_.clock.Sleep(BclOpenPauseMs);
    return true;
}

void BootLink::ResetBootLink() {
    if (s_.port.IsOpen()) s_.port.Close();
    input_.clear();
    gap_due_.reset();
    timeout_due_.reset();
}

void BootLink::StartBootTimeout() {
    // An armed time-out is left alone, so restarting it takes a StopBootTimeout() first, as the
    // callers do.
    if (!timeout_due_) timeout_due_ = s_.clock.Now() + BclResponseTimeoutMs;
}

LinkDone BootLink::TransmitFrame(std::span<const uint8_t> frame) {
    // Late bytes of an earlier attempt must not be read as the start of this reply.
    s_.port.DiscardInput();
    input_.clear();
    s_.state.rx_buffer.clear();
    Result<void, std::string> written = s_.port.Write(frame);
    StopBootTimeout();
    StartBootTimeout();
    if (!written) {
        // A port that fails its write ends the request as a silent device would.
        StopBootTimeout();
        s_.session.abort_comm = true;
        Warn(written.error());
        return Err(LinkResult::LinkRuntimeError);
    }
    return Ok();
}

void BootLink::ReceiveEvent() {
    // A single waiting byte stays in input_ and restarts no timer; the next event or the end of
    // the gap picks it up.
    if (input_.size() < BclReceiveThreshold) return;
    std::vector<uint8_t>& rx = s_.state.rx_buffer;
    rx.insert(rx.end(), input_.begin(), input_.end());
    input_.clear();
    gap_due_ = s_.clock.Now() + gap_;
    StopBootTimeout();
    StartBootTimeout();
}

void BootLink::FrameGapTick() {
    gap_due_.reset();
    if (!s_.port.IsOpen()) return;
    std::vector<uint8_t>& rx = s_.state.rx_buffer;
    // Takes the tail the threshold held back: if the last byte of a reply came alone, it joins the
    // frame here.
    rx.insert(rx.end(), input_.begin(), input_.end());
    input_.clear();
    if (!rx.empty()) {
        s_.state.frame_received = true;
        StopBootTimeout();
    }
}

void BootLink::TimeoutTick() {
    // Once per wait: the next transmit arms it again.
    timeout_due_.reset();
    // This flag, not a return value, is what ends the loop in ReceiveFrame.
    s_.session.abort_comm = true;
    if (report_comm_failure) Warn(kLinkFailureText);
}

void BootLink::Pump() {
    // Waits at most until the earliest timer, or for the response time when none is armed.
    LinkClock::TimePoint due = s_.clock.Now() + BclResponseTimeoutMs;
    if (gap_due_) due = std::min(due, *gap_due_);
    if (timeout_due_) due = std::min(due, *timeout_due_);
    s_.clock.Wait(due);
    if (s_.port.IsOpen()) s_.port.ReadAvailable(input_);
    // Runs before the timers are tested, so bytes that have just arrived push the gap back instead
    // of being cut off from their frame.
    ReceiveEvent();
    const LinkClock::TimePoint now = s_.clock.Now();
    if (gap_due_ && now >= *gap_due_) FrameGapTick();
    if (timeout_due_ && now >= *timeout_due_ && !s_.state.frame_received) TimeoutTick();
}

LinkReply BootLink::ReceiveFrame() {
    std::vector<uint8_t>& rx = s_.state.rx_buffer;
    rx.clear();
    input_.clear();
    s_.state.frame_received = false;
    while (!s_.state.frame_received) {
        Pump();
        // Tested after each pass, so a time-out or a stop wins even over a frame completed in the
        // same pass.
        if (s_.session.abort_comm) return Err(LinkResult::LinkAborted);
    }
    s_.state.frame_received = false;
    if (rx.size() == 1) return Err(LinkResult::LinkOneByte);
    // An oversized reply does not set the abort flag, so Transaction may try again.
    if (rx.size() > BclMaxReply) {
        Warn(kSubscriptOutOfRange);
        return Err(LinkResult::LinkRuntimeError);
    }
    return rx;
}

bool BootLink::Transaction(std::vector<uint8_t>& frame, std::vector<uint8_t>& reply,
                           bool boot_check) {
    // Done once before the loop, so all attempts send the same bytes. It changes the caller's
    // frame, which must not be passed in a second time.
    AppendCrc(frame);
    bool& abort = s_.session.abort_comm;
    // Clears what an earlier request left behind; without this the first wait would end at once.
    abort = false;
    if (closing_ || !s_.port.IsOpen()) return false;
    for (int attempt = 1;; ++attempt) {
        if (TransmitFrame(frame)) {
            LinkReply received = ReceiveFrame();
            StopBootTimeout();
            // A silent device or a stop ends the request here; the further attempts are for
            // replies that arrived but failed their check.
            if (!received && received.error() == LinkResult::LinkAborted) return false;
            if (received) {
                const LinkDone check = boot_check
                                           ? CheckBootReply(*received)
                                           : CheckAppReply(*received, s_.settings.ModbusId());
                if (check) {
                    reply = std::move(*received);
                    return true;
                }
            }
            s_.clock.Sleep(BclRetryPauseMs);
        }
        if (attempt >= BclAttempts) {
            // Leaves the same flag as a time-out, so the retry loops of WriteData and ReadData
            // stop too.
            abort = true;
            return false;
        }
        // Catches a failed write, which set the flag in TransmitFrame, and a stop during the retry
        // pause.
        if (abort) return false;
    }
}

// The frame is taken by value because Transaction extends it; of the reply only its validity is
// kept.
bool BootLink::SendCommand(std::vector<uint8_t> frame, std::chrono::milliseconds gap,
                           bool boot_check) {
    SetBootFrameGap(gap);
    std::vector<uint8_t> reply;
    return Transaction(frame, reply, boot_check);
}

std::string BootLink::SendReadDeviceInfoQuery() {
    SetBootFrameGap(BclFrameGapMs);
    std::vector<uint8_t> frame =
        AreaCommandFrame(s_.settings.ModbusId(), FcReadArea, AreaDeviceInfo);
    std::vector<uint8_t> reply;
    if (!Transaction(frame, reply, false)) return "";
    std::string version;
    // Bytes 6 to 14 are the version text and 15 to 19 go to device_info. A shorter reply gives a
    // shorter text and leaves the remaining device_info bytes unchanged.
    for (size_t at = 6; at <= 14 && at < reply.size(); ++at)
        version.push_back(static_cast<char>(reply[at]));
    for (size_t i = 0; i < device_info.size() && 15 + i < reply.size(); ++i)
        device_info[i] = reply[15 + i];
    return version;
}

bool BootLink::SendJumpToBootLoader() {
    return SendCommand(AreaCommandFrame(s_.settings.ModbusId(), FcWriteArea, AreaJumpToBootloader),
                       BclFrameGapMs, false);
}

bool BootLink::SendConnect() {
    return SendCommand(BootCommandFrame(BclCmdConnect), BclFrameGapMs, true);
}

bool BootLink::SendBootTypeQuery() {
    return SendCommand(BootCommandFrame(BclCmdQueryBootType), BclFrameGapMs, true);
}

bool BootLink::SendReboot() {
    return SendCommand(BootCommandFrame(BclCmdReboot), BclFrameGapMs, true);
}

bool BootLink::SendErase(uint8_t command) {
    // The reply counts as complete only after this long silence. A gap must stay below
    // BclResponseTimeoutMs: both timers restart together, so the time-out would otherwise fire
    // first.
    return SendCommand(BootCommandFrame(command), BclEraseGapMs, true);
}

bool BootLink::SendWriteBlock(uint8_t command, const BclBuffer& buffer, size_t n, int32_t address,
                              size_t offset) {
    // Keeps the block inside the buffer: n 200 at offset 100 becomes 156, and an offset past the
    // end gives 0.
    n = std::min(n, buffer.size() - std::min(offset, buffer.size()));
    return SendCommand(WriteBlockFrame(command, static_cast<uint16_t>(address + offset),
                                       std::span(buffer).subspan(offset, n)),
                       BclFrameGapMs, true);
}

bool BootLink::WriteData(uint8_t command, const BclBuffer& data, int16_t count, int32_t address) {
    if (count <= 0) return false;
    bool written = false;
    for (int tries = 0; tries < BclWriteTries && !written; ++tries) {
        written = SendWriteBlock(command, data, static_cast<size_t>(count), address, 0);
        // A raised flag means the link has given up or was stopped, so no further try is made.
        if (s_.session.abort_comm) return false;
    }
    return written;
}

int BootLink::SendReadBlock(uint8_t command, BclBuffer& buffer, size_t n, int32_t address,
                            size_t offset) {
    SetBootFrameGap(BclReadGapMs);
    std::vector<uint8_t> frame =
        ReadBlockFrame(command, static_cast<uint16_t>(address + offset), static_cast<uint8_t>(n));
    std::vector<uint8_t> reply;
    if (!Transaction(frame, reply, true)) return 0;
    // Status, count, the data, the CRC: a count beyond the data or the data beyond the count
    // asked is no answer.
    const size_t count = reply[1];
    // A full reply to 128 bytes has 132, so data is 128. Under four bytes the subtraction wraps to
    // a huge value, which data > n then rejects.
    const size_t data = reply.size() - 4;
    if (count > data || data > n || offset + data > buffer.size()) return 0;
    std::copy_n(reply.begin() + 2, count, buffer.begin() + static_cast<std::ptrdiff_t>(offset));
    return static_cast<int>(count);
}

int16_t BootLink::ReadData(uint8_t command, BclBuffer& buffer, int16_t count, int32_t address) {
    if (count <= 0) return 0;
    const size_t total = std::min(static_cast<size_t>(count), buffer.size());
    // 256 bytes are read as 240 + 16 in the linear family and as 128 + 128 in the two-region one.
    const size_t chunk = update_family == BclFamilyTwoRegion ? BclChunkTwoRegion : BclChunkLinear;
    size_t offset = 0;
    while (offset < total) {
        const size_t n = std::min(total - offset, chunk);
        int got = 0;
        for (int tries = 0; tries < BclChunkTries && got == 0; ++tries) {
            got = SendReadBlock(command, buffer, n, address, offset);
            if (s_.session.abort_comm) return 0;
        }
        // A failed chunk voids the whole read: the result is 0 even though the buffer may already
        // hold earlier chunks.
        if (got == 0) return 0;
        // Advances by what came, not by what was asked, so a short answer is continued from its
        // end.
        offset += static_cast<size_t>(got);
    }
    return static_cast<int16_t>(offset);
}

}  // namespace plinkqv
