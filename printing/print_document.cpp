#include "printing/print_document.h"

namespace plinkqv {

std::string PrintErrorText(const PrintError& error) {
    const char* what = error.cause == PrintErrorCause::CannotBegin
                           ? "The printer could not begin the document"
                           : "The printer could not begin a new page";
    return error.reason.empty() ? std::string(what) + "." : std::string(what) + ": " + error.reason;
}

}  // namespace plinkqv
