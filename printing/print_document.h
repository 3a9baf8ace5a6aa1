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

// The footer lines under the dots of the program in short: line n at y = last dot + n x 180.
inline constexpr int kShortFooterLineTwips = 180;

// The text of every printout, its size and tab grid, worked out from the advances of Liberation
// Sans (the "Arial" the printer is given; the same advances as Arial) for A4 and Letter portrait
// with margins of 360 twips, whose printable areas are 559 x 806 pt and 576 x 756 pt; widths
// from the printable area's left edge:
// - 7 pt: a rung comment line of four tabs, 110 characters at the mean advance of the comment
//   characters (0.570 em over letters, digits, blank and full stop) and " - " ends at 543 pt,
//   inside A4's 559 pt; the font is 7.84 pt high, less than the line pitch of either paper
//   (text_report.h).
// - tab stops every 490 twips (24.5 pt, 3.5 em): wider than every cell the timer table puts
//   before a tab ("HH:MM" 3.39 em, "RTC16" 3.15 em) and narrower than "Type - A" (3.67 em), so
//   that the timer lines keep under their heading. Then the rules end at 469 pt (Comments, after
//   four tabs) and 420 pt (Parameters, after two), the footer's rule at 435 pt, and the widest
//   parameter line (a timer of type D with both presets) at 318 pt.
// A line wider still (a comment of wide capitals, long footer texts or path) is condensed by
// the painter so that it ends inside the page.
inline constexpr double kPrintFontPoints = 7.0;
inline constexpr int kTabStopTwips = 490;

// The tab stop after `twips`.
double NextTabStop(double twips);
// The factor by which a line's glyphs are condensed so that the line, starting at `x` and made of
// pieces between tabs `widths` wide (its tab stops kept), ends at most `slack` before `width`
// (all in twips): 1 for a line that fits as it is. A line that cannot end there however narrow
// its glyphs (its tabs alone reach past the page) is drawn as it is, rather than not at all.
double LineCondensing(double x, const std::vector<double>& widths, double width, double slack);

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
