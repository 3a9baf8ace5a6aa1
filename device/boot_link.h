#pragma once
// The firmware update's own serial link to the device, beside the main link and never open with
// it: two requests to the device's running firmware in the area-frame form (device information
// and the jump to the boot loader) and the boot loader's commands. Each request is one frame and
// its reply, tried up to four times. A reply is complete after a silence (the frame gap) that
// every receive event restarts; the response time-out, re-armed by every receive event, sets the
// abort flag and, while failures are reported, shows the link's failure text. The link waits
// through LinkClock::Wait, so Stop and the window's closing reach it through abort_comm.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/session_flags.h"
#include "link/link_result.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "platform/link_clock.h"
#include "platform/message_service.h"
#include "platform/serial_transport.h"

namespace plinkqv {

// The boot loader's commands.
inline constexpr uint8_t BclCmdEraseFlash = 1;
inline constexpr uint8_t BclCmdWriteFlash = 4;
inline constexpr uint8_t BclCmdReadFlash = 7;
inline constexpr uint8_t BclCmdReboot = 13;
inline constexpr uint8_t BclCmdConnect = 14;
inline constexpr uint8_t BclCmdEraseSecond = 23;
inline constexpr uint8_t BclCmdEraseFirst = 24;
inline constexpr uint8_t BclCmdWriteRegion2 = 28;
inline constexpr uint8_t BclCmdWriteRegion1 = 29;
inline constexpr uint8_t BclCmdReadRegion2 = 33;
inline constexpr uint8_t BclCmdReadRegion1 = 34;
inline constexpr uint8_t BclCmdQueryBootType = 35;

// Update families.
inline constexpr uint8_t BclFamilyLinear = 1;
inline constexpr uint8_t BclFamilyTwoRegion = 2;
inline constexpr size_t BclChunkLinear = 240;
inline constexpr size_t BclChunkTwoRegion = 128;

// Timing and counts.
inline constexpr std::chrono::milliseconds BclFrameGapMs{50};
inline constexpr std::chrono::milliseconds BclReadGapMs{100};
inline constexpr std::chrono::milliseconds BclEraseGapMs{2000};
inline constexpr std::chrono::milliseconds BclResponseTimeoutMs{5000};
inline constexpr std::chrono::milliseconds BclOpenPauseMs{300};
inline constexpr std::chrono::milliseconds BclRetryPauseMs{50};
inline constexpr int BclAttempts = 4;
inline constexpr int BclWriteTries = 6;  // one write and five more
inline constexpr int BclChunkTries = 5;
// The receive event fires once this many bytes wait.
inline constexpr size_t BclReceiveThreshold = 2;
inline constexpr size_t BclMaxReply = 256;
// The line of the update link.
inline constexpr SerialLineSettings kBootLineSettings{};  // 9600,N,8,1

// A block buffer, as the sequences fill it.
using BclBuffer = std::array<uint8_t, 256>;

// Frames without their CRC bytes filled (the transaction appends it).
std::vector<uint8_t> BootCommandFrame(uint8_t command);
std::vector<uint8_t> AreaCommandFrame(uint8_t modbus_id, uint8_t function, uint8_t area);
std::vector<uint8_t> WriteBlockFrame(uint8_t command, uint16_t address,
                                     std::span<const uint8_t> data);
std::vector<uint8_t> ReadBlockFrame(uint8_t command, uint16_t address, uint8_t count);

// Reply checks: the CRC's cause, then LinkExceptionReply for bit 7 of the status byte.
LinkDone CheckBootReply(std::span<const uint8_t> reply);
// The CRC's cause, then LinkWrongAddress for another ID, LinkExceptionReply for bit 7 of the
// function byte; the function itself is not compared.
LinkDone CheckAppReply(std::span<const uint8_t> reply, uint8_t modbus_id);

struct BootLinkServices {
    SerialTransport& port;  // its own port, never the main link's
    LinkClock& clock;
    LinkSettings& settings;  // comm_port, modbus_id
    SessionFlags& session;   // abort_comm
    LinkState& state;        // rx_buffer, frame_received
    MessageService& messages;
};

class BootLink {
public:
    explicit BootLink(BootLinkServices services);

    // Opens the chosen port (its USB mark dropped) at 9600,N,8,1 and pauses 300 ms; a failure
    // shows its description.
    bool OpenBootLink();
    // Closes the port; the timers and the waiting input dropped.
    void ResetBootLink();

    // One request: the CRC appended, up to BclAttempts sends. The valid reply, or false.
    bool Transaction(std::vector<uint8_t>& frame, std::vector<uint8_t>& reply, bool boot_check);

    // The device's version text ("" when it did not answer); fills device_info.
    std::string SendReadDeviceInfoQuery();
    bool SendJumpToBootLoader();
    bool SendConnect();
    bool SendBootTypeQuery();
    bool SendReboot();
    bool SendErase(uint8_t command);
    // `count` bytes from the start of `data` to `address`, tried up to six times.
    bool WriteData(uint8_t command, const BclBuffer& data, int16_t count, int32_t address);
    // `count` bytes from `address` into the start of `buffer`, in chunks of the family's size,
    // each tried up to five times; the bytes read, 0 on failure.
    int16_t ReadData(uint8_t command, BclBuffer& buffer, int16_t count, int32_t address);

    // The steps of a transaction, for the tests.
    LinkDone TransmitFrame(std::span<const uint8_t> frame);
    LinkReply ReceiveFrame();

    // From the window's closing on, no request is sent and the link stays closed.
    void EndForClosing() { closing_ = true; }

    bool report_comm_failure = false;
    std::array<uint8_t, 5> device_info{};
    uint8_t update_family = BclFamilyLinear;

private:
    bool SendCommand(std::vector<uint8_t> frame, std::chrono::milliseconds gap, bool boot_check);
    bool SendWriteBlock(uint8_t command, const BclBuffer& buffer, size_t n, int32_t address,
                        size_t offset);
    int SendReadBlock(uint8_t command, BclBuffer& buffer, size_t n, int32_t address, size_t offset);
    void SetBootFrameGap(std::chrono::milliseconds gap) { gap_ = gap; }
    void StartBootTimeout();
    void StopBootTimeout() { timeout_due_.reset(); }
    // One pass of the wait: events let through until the next due timer, then the timers and
    // the receive event.
    void Pump();
    void ReceiveEvent();
    void FrameGapTick();
    void TimeoutTick();
    void Warn(const std::string& text);

    BootLinkServices s_;
    std::vector<uint8_t> input_;  // received, not yet taken by a receive event
    std::chrono::milliseconds gap_ = BclFrameGapMs;
    std::optional<LinkClock::TimePoint> gap_due_;      // MBTimer
    std::optional<LinkClock::TimePoint> timeout_due_;  // TimeoutTimer
    bool closing_ = false;
};

}  // namespace plinkqv
