#pragma once
// What the printouts share: the check that there is something to print, the printer choice with
// its boxes, and the frame of the two text reports (Parameters, Comments): the line counter, the
// page break at the line limit, the page footer and the last page filled to the footer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/ladder_program.h"
#include "localization/text_service.h"
#include "platform/message_service.h"
#include "platform/printer_chooser.h"
#include "printing/print_document.h"

namespace plinkqv {

inline constexpr int kNothingToPrintMessage = 4208;
inline constexpr int kNoPrinterMessage = 4209;

// A page holds lines until the counter passes this; then its footer comes.
inline constexpr int kPageLineLimit = 64;
// The footer's rule starts here; its other lines start at the left edge.
inline constexpr int kFooterRuleX = 1200;
// The empty lines at the top of every page after the first.
inline constexpr int kTopMarginLines = 4;
// The rows of a full page: 66 lines of text, the footer's rule and its eight lines.
inline constexpr int kFooterLines = 9;
inline constexpr int kPageRows = kPageLineLimit + 2 + kFooterLines;

// The line pitch of a text report: the page's printable height shared by its rows, so that the
// footer ends at the foot of the page (A4 214 twips, Letter 201; the 7 pt font is 157 high).
constexpr int ReportLinePitch(const PrinterPage& page) { return page.height_twips / kPageRows; }

// What the print commands work with; owned by the program, a test makes its own.
struct PrintServices {
    LadderProgram& program;
    const TextService& texts;
    MessageService& messages;
    PrinterChooser& chooser;
    DocumentPrinter& printer;
    std::string decimal_separator;  // the program's, for the timer presets
};

// The state of one text report: the line counter, the printer's page, the page number, and the
// description being written with its print position.
struct TextReport {
    TextReport(const LadderProgram& report_program, const PrinterPage& printer_page)
        : program(report_program), page(printer_page) {}

    const LadderProgram& program;  // the footer's texts and the program's path
    PrinterPage page;
    int16_t line_counter = 0;
    int16_t page_number = 1;
    PrintDocument document;
    int row = 0;             // the print position: the next line's number on the page
    bool page_open = false;  // a page is begun only when its first line comes
};

// Nothing to print: shows 4208 (warning) and answers true when no ladder line holds anything.
bool NothingToPrint(PrintServices& services);

// The printer for a printout in `orientation`: 4209 (warning) when there is nothing to print on;
// a cancelled dialog shows nothing; any other failure its description (critical). nullopt
// unless a printer is ready.
std::optional<PrinterPage> SelectPrinter(PrintServices& services, PrintOrientation orientation);

// The page footer's lines below its rule: the page number and the program's footer texts and
// path, each line from the left edge.
std::vector<std::string> FooterTextLines(const LadderProgram& program, int page_number);

// One line of the report, then the counting (and at the limit the footer and the new page's
// top margin).
void PrintTextLine(TextReport& report, std::string_view text);
// Counts one line while the page has room; when it is full prints the footer, begins a new page
// and answers true.
bool PrintPageFooter(TextReport& report);
// The report's end: the last page filled with empty lines to the limit and its footer.
void EndTextReport(TextReport& report);

// The text reports' command: the nothing-to-print check, the portrait printer, the used flags,
// the report's sections written by `write`, its end and the printing (a failure: critical box).
void RunTextReport(PrintServices& services, const std::function<void(TextReport&)>& write);

}  // namespace plinkqv
