/*
 * Passes the stored description on for Failed alone, and otherwise an empty string.
 */
#include "platform/printer_chooser.h"

namespace plinkqv {

std::string PrinterErrorText(const PrinterError& error) {
    return error.cause == PrinterErrorCause::Failed ? error.description : std::string();
}

}  // namespace plinkqv
