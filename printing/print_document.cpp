#include "printing/print_document.h"

namespace plinkqv {

namespace {

const char* PrintErrorWords(PrintErrorCause cause) {
    switch (cause) {
    case PrintErrorCause::CannotBegin: return "The printer could not begin the document";
    case PrintErrorCause::PageFailed: return "The printer could not begin a new page";
    case PrintErrorCause::CannotEnd: break;
    }
    return "The printer could not finish the document";
}

}  // namespace

std::string PrintErrorText(const PrintError& error) {
    const char* what = PrintErrorWords(error.cause);
    return error.reason.empty() ? std::string(what) + "." : std::string(what) + ": " + error.reason;
}

}  // namespace plinkqv
