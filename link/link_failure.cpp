/*
 * Separates replies that arrived but failed their checks from the other link results, and shows
 * the failure box for the former alone, so no failure is reported twice.
 */
#include "link/link_failure.h"

namespace plinkqv {

bool IsInvalidReply(LinkResult cause) {
    switch (cause) {
    case LinkResult::LinkWrongAddress:
    case LinkResult::LinkExceptionReply:
    case LinkResult::LinkCrcMismatch:
    case LinkResult::LinkShortFrame:
    case LinkResult::LinkWrongFunction: return true;
    default: return false;
    }
}

void ReportInvalidReply(LinkResult cause, MessageService& messages) {
    if (IsInvalidReply(cause)) messages.Show(kLinkFailureText, MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace plinkqv
