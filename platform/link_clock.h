#pragma once
// Time as the serial link sees it: a monotonic now, a blocking pause that lets nothing through,
// and a wait that lets window events (received bytes, Stop buttons) through until something
// happens or the time is up. The program uses the steady clock and the event loop; tests step a
// virtual clock.
#include <chrono>

namespace plinkqv {

class LinkClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~LinkClock() = default;
    virtual TimePoint Now() = 0;
    // Blocks for `duration`; no event is handled meanwhile.
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    // Lets pending events through and returns when one came (bytes among them) or at `until`,
    // whichever is first; returns at once when `until` has passed.
    virtual void Wait(TimePoint until) = 0;
};

}  // namespace plinkqv
