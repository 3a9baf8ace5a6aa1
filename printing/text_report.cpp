/*
 * Lays text lines on pages by counting them, and closes a full page with a footer. RunTextReport
 * checks the program, chooses the printer, brings the used flags up to date, lets the callback
 * write through PrintTextLine, fills the last page and prints. Two counts run side by side in
 * TextReport: row gives the print position and includes the footer's lines, while line_counter
 * decides the page break and leaves them out.
 */
#include "printing/text_report.h"

#include "checker/block_used_flags.h"
#include "editor/cell_selection.h"

namespace plinkqv {
namespace {

inline constexpr int kFooterRuleLength = 96;

// One printed line at the print position, then the position moves down one line.
void PrintLine(TextReport& report, int x, std::string_view text) {
    // The first line opens the page; PrintPageFooter ends it by clearing page_open.
    if (!report.page_open) {
        report.document.pages.push_back({.page = report.page, .items = {}});
        report.page_open = true;
    }
    report.document.pages.back().items.push_back(PrintText{
        .x = x, .y = report.row * ReportLinePitch(report.page), .text = std::string(text)});
    ++report.row;
}

void PrintFooterLines(TextReport& report) {
    PrintLine(report, kFooterRuleX, std::string(kFooterRuleLength, '_'));
    for (const std::string& line : FooterTextLines(report.program, report.page_number))
        PrintLine(report, 0, line);
}

}  // namespace

std::vector<std::string> FooterTextLines(const LadderProgram& program, int page_number) {
    const auto& footer = program.footer_texts;
    const std::string blanks(16, ' ');
    // The texts do not come in their stored order: text 3 stands before text 2. With the rule,
    // these eight lines make up kFooterLines, on which the line pitch rests.
    return {"",
            blanks + "Page       : " + std::to_string(page_number),
            "",
            blanks + "Project    : " + footer[0],
            blanks + "Author     : " + footer[1],
            blanks + "Approved by: " + footer[3],
            blanks + "Version    : " + footer[2] + blanks + "Date       : " + footer[4],
            blanks + "File Name  : " + program.program_path};
}

bool NothingToPrint(PrintServices& services) {
    if (GetLastUsedLine(services.program) != 0) return false;
    services.messages.Show(services.texts.Text(kNothingToPrintMessage), MsgIcon::Warning);
    return true;
}

std::optional<PrinterPage> SelectPrinter(PrintServices& services, PrintOrientation orientation) {
    Result<PrinterPage, PrinterError> chosen = services.chooser.SelectPrinter(orientation);
    if (chosen) return chosen.value();
    switch (chosen.error().cause) {
    case PrinterErrorCause::NoPrinter:
        services.messages.Show(services.texts.Text(kNoPrinterMessage), MsgIcon::Warning);
        break;
    case PrinterErrorCause::DialogCancelled: break;
    case PrinterErrorCause::Failed:
        services.messages.Show(PrinterErrorText(chosen.error()), MsgIcon::Critical);
        break;
    }
    return std::nullopt;
}

bool PrintPageFooter(TextReport& report) {
    // The counter starts at 0 and 65 lines raise it to 65; the 66th finds it over 64 and brings
    // the footer.
    if (report.line_counter <= kPageLineLimit) {
        ++report.line_counter;
        return false;
    }
    PrintFooterLines(report);
    // The next page begins with its first line, so none follows the last footer.
    report.page_open = false;
    report.row = 0;
    ++report.page_number;
    report.line_counter = 0;
    return true;
}

void PrintTextLine(TextReport& report, std::string_view text) {
    PrintLine(report, 0, text);
    if (!PrintPageFooter(report)) return;
    // The margin lines are counted too, which leaves 62 lines for text on a page after the first.
    for (int i = 0; i < kTopMarginLines; ++i) {
        PrintLine(report, 0, "");
        PrintPageFooter(report);
    }
}

void EndTextReport(TextReport& report) {
    if (report.line_counter <= 0) return;
    while (report.line_counter <= kPageLineLimit) PrintTextLine(report, "");
    // The loop ends with the counter at 65, so this call prints the footer. Unlike PrintTextLine
    // it adds no top margin, which would open another page.
    PrintPageFooter(report);
}

void RunTextReport(PrintServices& services, const std::function<void(TextReport&)>& write) {
    if (NothingToPrint(services)) return;
    const std::optional<PrinterPage> page = SelectPrinter(services, PrintOrientation::Portrait);
    if (!page) return;
    // A missing printer or a cancelled dialog has returned by now, before the flags are updated.
    UpdateBlockUsedFlags(services.program);
    TextReport report(services.program, *page);
    write(report);
    EndTextReport(report);
    if (Result<void, PrintError> printed = services.printer.Print(report.document); !printed)
        services.messages.Show(PrintErrorText(printed.error()), MsgIcon::Critical);
}

}  // namespace plinkqv
