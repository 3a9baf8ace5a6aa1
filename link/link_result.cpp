/*
 * Turns the cause of a failed link step into a fixed English sentence through a single switch,
 * without touching any link state.
 */
#include "link/link_result.h"

#include "platform/serial_ports.h"

namespace plinkqv {

// The switch has no default, so a compiler that checks enum switches can point out a cause added
// without a text.
const char* LinkResultText(LinkResult result) {
    switch (result) {
    case LinkResult::LinkRuntimeError: return "A run-time failure ended the step.";
    case LinkResult::LinkAborted: return "The wait for the reply was stopped.";
    case LinkResult::LinkWrongAddress: return "The reply came from another Modbus ID.";
    case LinkResult::LinkExceptionReply: return "The device answered with an exception.";
    case LinkResult::LinkCrcMismatch: return "The CRC of the reply is wrong.";
    case LinkResult::LinkShortFrame: return "The reply is shorter than 4 bytes.";
    case LinkResult::LinkOneByte: return "A single byte came in place of a reply.";
    case LinkResult::LinkTimedOut: return "The device did not answer in time.";
    case LinkResult::LinkWrongFunction:
        return "The reply carries another function code than the request.";
    case LinkResult::LinkBadReply: return "The reply does not carry what was asked for.";
    case LinkResult::LinkProbeAnswered: return "A frame came back on the line test.";
    case LinkResult::LinkBadLineSettings: return kInvalidPropertyValue;
    }
    // Reached only by a number that is no enumerator, such as 0 or 3 cast to LinkResult.
    return "Unknown link result.";
}

}  // namespace plinkqv
