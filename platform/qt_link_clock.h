#pragma once
// The link's clock in the program: the steady clock, a thread sleep, and a wait that runs the event
// loop until an event came or the time is up.
#include "platform/link_clock.h"

namespace plinkqv {

class QtLinkClock final : public LinkClock {
public:
    TimePoint Now() override;
    void Sleep(std::chrono::milliseconds duration) override;
    void Wait(TimePoint until) override;
};

}  // namespace plinkqv
