#pragma once
// The description of a printout, page by page, in twips from the top left corner of the
// printable area: text lines (their tabs kept, for the painter's tab stops), dots and pictures.
// The reports build it without a printer; one painter draws it on the printer.
#include <string>
#include <variant>
#include <vector>

#include "platform/printer_chooser.h"
#include "platform/result.h"

namespace plinkqv {

// A text report's line height: line n of a page is printed at y = n x 180.
inline constexpr int kReportLineTwips = 180;
// The painter's tab stops.
inline constexpr int kTabStopTwips = 720;

struct PrintText {
    int x = 0;
    int y = 0;
    std::string text;  // UTF-8, tabs as they are
    bool operator==(const PrintText&) const = default;
};

struct PrintDot {
    int x = 0;
    int y = 0;
    bool operator==(const PrintDot&) const = default;
};

// A picture the printout hands the painter by its id, scaled into its rectangle.
struct PrintPicture {
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PrintPicture&) const = default;
};

using PrintItem = std::variant<PrintText, PrintDot, PrintPicture>;

struct PrintPage {
    PrinterPage page;  // orientation and printable size
    std::vector<PrintItem> items;
};

struct PrintDocument {
    std::vector<PrintPage> pages;
};

// Why a document did not reach the printer.
enum class PrintErrorCause {
    CannotBegin,  // the printer (or the PDF file) could not begin the document
    PageFailed,   // a later page could not be begun
    CannotEnd,    // the document could not be finished (its last pages not written)
};

struct PrintError {
    PrintErrorCause cause = PrintErrorCause::CannotBegin;
    std::string reason;  // the printer's or the file system's words
};

// The text of the critical box.
std::string PrintErrorText(const PrintError& error);

// Prints a description on the printer chosen last.
class DocumentPrinter {
public:
    virtual ~DocumentPrinter() = default;
    virtual Result<void, PrintError> Print(const PrintDocument& document) = 0;
};

}  // namespace plinkqv
