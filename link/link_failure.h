#pragma once
// Who shows a link failure. A step or request of the link shows its own box for a run-time
// failure inside it (its description), a failed line test and a request whose attempts are used
// up (both kLinkFailureText). A request ended by an invalid reply shows nothing; the device
// operation's step that sent it reports it (ReportInvalidReply, Succeeded).
#include "link/link_result.h"
#include "platform/message_service.h"

namespace plinkqv {

// The link's failure text, English in every language.
inline constexpr const char* kLinkFailureText =
    "The communication with the device was unsuccessful because the communication cable may be "
    "faulty or not connected or the device may not be powered ON.\r\n\r\n"
    "Please verify the proper connection and try again. \r\n\r\n"
    "Please also verify the MODBUS ID settings.";

// The causes of a reply that came but failed its checks: the link ends such a transaction at once
// and without a message.
bool IsInvalidReply(LinkResult cause);
// A device operation's step whose request failed on an invalid reply says so with the link's
// failure text; the link has shown every other failure itself (or it was a Stop).
void ReportInvalidReply(LinkResult cause, MessageService& messages);
// Whether a request succeeded, its failure on an invalid reply reported.
template <typename Request>
bool Succeeded(const Request& request, MessageService& messages) {
    if (!request) ReportInvalidReply(request.error(), messages);
    return request.ok();
}

}  // namespace plinkqv
