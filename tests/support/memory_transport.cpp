/*
 * Write works out the arrival time of each echo and reply byte up front and queues them in line_.
 * ReadAvailable and DiscardInput then take from the front what the virtual clock has reached. The
 * clock learns the front byte's time through its next_arrival hook, so line_ has to stay in time
 * order.
 */
#include "tests/support/memory_transport.h"

#include "platform/serial_ports.h"

namespace plinkqv::test {

MemoryTransport::MemoryTransport(FakeZelmo& device, VirtualLinkClock& clock)
    : device_(device), clock_(clock) {
    // The hook captures this, so the destructor clears it, and the clock must outlive the
    // transport.
    clock_.next_arrival = [this] { return NextArrival(); };
}

MemoryTransport::~MemoryTransport() { clock_.next_arrival = nullptr; }

Result<void, std::string> MemoryTransport::Open(const std::string& path,
                                                const SerialLineSettings& line_settings) {
    opened_paths.push_back(path);
    // A refused attempt is still in opened_paths, but leaves settings and the open state as they
    // were.
    if (refuse_open && (!refuse_open_when || refuse_open_when())) return Err(*refuse_open);
    settings = line_settings;
    open_ = true;
    return Ok();
}

std::chrono::nanoseconds MemoryTransport::CharacterTime() const {
    if (device_.pacing_baud <= 0) return std::chrono::nanoseconds(0);
    // For 10 bits at 9600 baud this gives 1,041,666 ns; without pacing, every byte takes no time.
    return std::chrono::nanoseconds(1'000'000'000LL * CharacterBits(settings) /
                                    device_.pacing_baud);
}

void MemoryTransport::DiscardInput() {
    while (!line_.empty() && line_.front().at <= clock_.Now()) line_.pop_front();
}

Result<void, std::string> MemoryTransport::Write(std::span<const uint8_t> bytes) {
    if (!open_) return Err(std::string("Port is closed"));
    if (refuse_write) return Err(*refuse_write);
    writes.emplace_back(bytes.begin(), bytes.end());
    write_times.push_back(clock_.Now());
    const auto character = CharacterTime();
    LinkClock::TimePoint start = clock_.Now();
    // Bytes still on their way push the new ones behind them, which keeps the queue ordered.
    if (!line_.empty() && line_.back().at > start) start = line_.back().at;
    auto at = [&](size_t characters) {
        return start + std::chrono::duration_cast<LinkClock::TimePoint::duration>(
                           character * static_cast<long long>(characters));
    };
    if (device_.echo_writes)
        for (size_t i = 0; i < bytes.size(); ++i) line_.push_back({at(i + 1), bytes[i]});
    // The device answers once the whole request has reached it.
    std::vector<uint8_t> reply = device_.Answer(bytes);
    for (size_t i = 0; i < reply.size(); ++i) {
        // With a 2-byte request, 1 ms characters and no delay, the first reply byte arrives at
        // start + 3 ms.
        LinkClock::TimePoint when = at(bytes.size() + i + 1) + device_.reply_delay;
        if (device_.split_reply && i >= device_.split_reply->at) when += device_.split_reply->gap;
        line_.push_back({when, reply[i]});
    }
    return Ok();
}

void MemoryTransport::ReadAvailable(std::vector<uint8_t>& into) {
    if (!open_) return;
    while (!line_.empty() && line_.front().at <= clock_.Now()) {
        into.push_back(line_.front().byte);
        line_.pop_front();
    }
}

std::optional<LinkClock::TimePoint> MemoryTransport::NextArrival() const {
    if (line_.empty()) return std::nullopt;
    return line_.front().at;
}

}  // namespace plinkqv::test
