#pragma once
// The printer choice of the printouts: the printable page of the printer the user picked, with
// the orientation and the font the printout asks for, or why there is none.
#include <cstdint>
#include <string>

#include "platform/file_chooser.h"
#include "platform/result.h"

namespace plinkqv {

// A PDF file to print into without any dialog (tests, scripted runs).
inline constexpr const char* kPrintPdfVariable = "PLINKQV_PRINT_PDF";
inline constexpr const char* kPrinterFontName = "Arial";

enum class PrintOrientation : int16_t { Portrait = 1, Landscape = 2 };

// The printable area of the chosen printer, in twips.
struct PrinterPage {
    PrintOrientation orientation = PrintOrientation::Portrait;
    int width_twips = 0;
    int height_twips = 0;
    std::string font_name = kPrinterFontName;

    bool operator==(const PrinterPage&) const = default;
};

enum class PrinterErrorCause : int {
    NoPrinter,                           // nothing to print on
    DialogCancelled = kDialogCancelled,  // the print dialog was cancelled
    Failed,                              // anything else, with its description
};

struct PrinterError {
    PrinterErrorCause cause = PrinterErrorCause::Failed;
    std::string description;  // what failed, for Failed
};

// The description a box shows for a failure of the choice (Failed); "" for the other causes, whose
// boxes (if any) the printouts word themselves.
std::string PrinterErrorText(const PrinterError& error);

class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    // The print dialog, then the page turned to `orientation` whatever was picked there.
    virtual Result<PrinterPage, PrinterError> SelectPrinter(PrintOrientation orientation) = 0;
};

}  // namespace plinkqv
