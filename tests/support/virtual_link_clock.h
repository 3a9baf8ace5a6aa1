#pragma once
// The link's clock for tests: time moves only when the link sleeps or waits. A wait jumps to the
// first of its deadline, the line's next byte and the next scripted window event, and runs the
// events that are due.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/link_clock.h"

namespace plinkqv::test {

class VirtualLinkClock : public LinkClock {
public:
    TimePoint Now() override { return now_; }

    void Sleep(std::chrono::milliseconds duration) override {
        sleeps.push_back(duration);
        now_ += duration;
    }

    void Wait(TimePoint until) override {
        if (++waits > kMaxWaits) throw std::runtime_error("the link waits without end");
        TimePoint next = until;
        if (next_arrival)
            if (std::optional<TimePoint> arrival = next_arrival(); arrival && *arrival < next)
                next = *arrival;
        if (!events_.empty() && events_.begin()->first < next) next = events_.begin()->first;
        if (next > now_) now_ = next;
        while (!events_.empty() && events_.begin()->first <= now_) {
            std::function<void()> event = std::move(events_.begin()->second);
            events_.erase(events_.begin());
            event();
        }
    }

    // A window event (a Stop button, a closing window) handled by the first wait at or after
    // `when`.
    void At(TimePoint when, std::function<void()> event) {
        events_.emplace(when, std::move(event));
    }

    std::chrono::milliseconds Elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - TimePoint{});
    }

    // When the far end delivers its next byte; set by the transport.
    std::function<std::optional<TimePoint>()> next_arrival;
    std::vector<std::chrono::milliseconds> sleeps;
    long waits = 0;

private:
    static constexpr long kMaxWaits = 10'000'000;
    TimePoint now_{};
    std::multimap<TimePoint, std::function<void()>> events_;
};

}  // namespace plinkqv::test
