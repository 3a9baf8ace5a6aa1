#pragma once
// Why a step of the link or one of its requests failed. Every step gives Result<T, LinkResult>
// (LinkDone when it gives no value): success is the Result's own, never a cause. The numbers
// stay as they have always been; 0 and 3 are not used.
#include <cstdint>
#include <vector>

#include "platform/result.h"

namespace plinkqv {

enum class LinkResult : uint8_t {
    LinkRuntimeError = 1,      // a run-time failure inside the step
    LinkAborted = 2,           // the abort flag was found set while waiting
    LinkWrongAddress = 4,      // reply byte 0 is not the configured Modbus ID
    LinkExceptionReply = 5,    // bit 7 of the reply's function code is set
    LinkCrcMismatch = 6,       // the CRC in the last two reply bytes is wrong
    LinkShortFrame = 7,        // the reply has fewer than 4 bytes
    LinkOneByte = 8,           // a single byte came
    LinkTimedOut = 9,          // the response time-out expired while waiting
    LinkWrongFunction = 10,    // the reply carries another function code than the request
    LinkBadReply = 11,         // a valid reply without the data asked for, or with a value the
                               // device cannot have
    LinkProbeAnswered = 12,    // a frame came back on the raw line test: the line is not usable
    LinkBadLineSettings = 13,  // the chosen line settings text is not one the port takes
};

// One short English description per cause; for LinkBadLineSettings the description the
// program shows.
const char* LinkResultText(LinkResult result);

// A reply frame, or why none came.
using LinkReply = Result<std::vector<uint8_t>, LinkResult>;
// A request that gives nothing back: done, or why not.
using LinkDone = Result<void, LinkResult>;

// Whether a request whose reply carries nothing more was answered.
inline LinkDone Done(const LinkReply& reply) {
    if (!reply) return Err(reply.error());
    return Ok();
}

}  // namespace plinkqv
