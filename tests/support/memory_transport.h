#pragma once
// A serial transport whose far end is a FakeZelmo on the virtual clock. Every write is one
// request; the device's reply (and the line's echo, when the device's knob asks for one) arrive
// at once or, paced, one character time per byte. Bytes on their way stay on the line across a
// close and reopen, as on a real line; only DiscardInput drops what has arrived.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial_transport.h"
#include "tests/support/virtual_link_clock.h"
#include "tools/fake_zelmo/fake_zelmo.h"

namespace plinkqv::test {

class MemoryTransport : public SerialTransport {
public:
    MemoryTransport(FakeZelmo& device, VirtualLinkClock& clock);
    ~MemoryTransport() override;
    MemoryTransport(const MemoryTransport&) = delete;
    MemoryTransport& operator=(const MemoryTransport&) = delete;

    Result<void, std::string> Open(const std::string& path,
                                   const SerialLineSettings& settings) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override {
        if (!open_) ++closed_checks;
        return open_;
    }
    void DiscardInput() override;
    Result<void, std::string> Write(std::span<const uint8_t> bytes) override;
    void ReadAvailable(std::vector<uint8_t>& into) override;

    // When the next byte on the line arrives.
    std::optional<LinkClock::TimePoint> NextArrival() const;

    // Faults of the port itself.
    std::optional<std::string> refuse_open;   // Open fails with this text
    std::function<bool()> refuse_open_when;   // ... from the moment this says so
    std::optional<std::string> refuse_write;  // Write fails with this text

    std::vector<std::vector<uint8_t>> writes;  // every frame written, in order
    std::vector<LinkClock::TimePoint> write_times;
    std::vector<std::string> opened_paths;
    mutable int closed_checks = 0;  // IsOpen asked while closed: each try on a closed port
    SerialLineSettings settings;    // of the last opening

private:
    struct LineByte {
        LinkClock::TimePoint at;
        uint8_t byte;
    };
    std::chrono::nanoseconds CharacterTime() const;

    FakeZelmo& device_;
    VirtualLinkClock& clock_;
    bool open_ = false;
    std::deque<LineByte> line_;
};

}  // namespace plinkqv::test
