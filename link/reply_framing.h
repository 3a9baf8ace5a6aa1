#pragma once
// Where a reply ends. A reply ends at the length its function code and its own count bytes give;
// only a reply of another function code ends at a silence of 3.5 characters. Nothing under 5 bytes
// is a reply, and nothing over 256 bytes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace plinkqv {

struct ReplyEnd {
    enum Kind {
        Incomplete,  // more bytes are due
        Complete,    // the first `length` bytes are the reply
        AtSilence,   // complete once the line has been silent for 3.5 characters
        Overlong,    // more than 256 bytes: never a reply
    };
    Kind kind = Incomplete;
    size_t length = 0;

    bool operator==(const ReplyEnd&) const = default;
};

// Exception: 5 bytes; functions 2, 3, 4, 17: 3 + byte 2 + 2; 15, 16: 8; 100: 6 + byte 5 + 2;
// 101: 8 when the CRC checks there; any other at a silence.
ReplyEnd ReplyFraming(std::span<const uint8_t> received);

// The shortest reply the link takes: shorter ones run into the response time-out.
inline constexpr size_t kMinReplyBytes = 5;

}  // namespace plinkqv
