#pragma once
// The results of the link's send, receive and check steps, and the failure causes of every
// request. The value 3 is not used.
#include <cstdint>
#include <vector>

#include "platform/result.h"

namespace plinkqv {

enum class LinkResult : uint8_t {
    LinkOk = 0,              // step succeeded; reply complete and valid
    LinkRuntimeError = 1,    // a run-time failure inside the step
    LinkAborted = 2,         // the abort flag was found set while waiting
    LinkWrongAddress = 4,    // reply byte 0 is not the configured Modbus ID
    LinkExceptionReply = 5,  // bit 7 of the reply's function code is set
    LinkCrcMismatch = 6,     // the CRC in the last two reply bytes is wrong
    LinkShortFrame = 7,      // the reply has fewer than 4 bytes
    LinkOneByte = 8,         // a single byte came
    LinkTimedOut = 9,        // the response time-out expired while waiting
    LinkWrongFunction = 10,  // the reply carries another function code than the request
    LinkBadReply = 11,       // a valid reply without the data asked for, or with a value the
                             // device cannot have
};

// One short English description per result.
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
