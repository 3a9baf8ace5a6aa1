#pragma once
// The link's timing. The program runs with these values; a benchmark may drop the settle pause.
#include <chrono>
#include <cstddef>

namespace plinkqv {

struct LinkTiming {
    // The old end-of-reply gap; replies now end at their expected length (see ReplyFraming).
    std::chrono::milliseconds FrameGapMs{500};
    // From the write of a request to the last byte of its reply; the timer stays armed after a
    // successful transaction and fires again every interval.
    std::chrono::milliseconds ResponseTimeoutMs{4000};
    // The port probe passes when no frame came back within this time.
    std::chrono::milliseconds PortTestTimeoutMs{200};
    // Blocking pause after every opening of the port and after a passed probe.
    std::chrono::milliseconds PortSettleMs{300};
    // Blocking pause between attempts, outside a probe or a scan.
    std::chrono::milliseconds RetryPauseMs{50};
    int LinkAttempts = 3;
};

// The longest reply the link takes.
inline constexpr size_t kMaxReplyBytes = 256;

}  // namespace plinkqv
