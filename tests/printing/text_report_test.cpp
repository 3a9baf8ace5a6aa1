// The text report frame on the page description: the line counter, the page break with the
// footer and the next page's top margin, the last page filled to the footer, and the commands'
// checks and boxes before and after the report.
#include "printing/text_report.h"
#include "printing/comment_report.h"
#include "printing/parameter_report.h"
#include "printing/print_document.h"
#include "tests/printing/report_fixture.h"

namespace plinkqv::test {
namespace {

// Builds text reports line by line and checks the resulting pages as lists of strings, then runs
// the report commands against recording doubles. A report is filled through a line counter that
// closes a full page with a footer and opens the next; ending the report pads the open page and
// closes it too. The commands first check that there is something to print, then ask for a
// printer, then print, so a test must place a contact to get past the first check. A message box
// is how a command reports where it stopped.
const std::string k16(16, ' ');

class TextReportFrame : public ReportFixture {
protected:
    // Ending the report is part of the helper because the last page gets its padding and footer
    // only then.
    TextReport Report(int lines) {
        TextReport report(program, kA4Page);
        for (int i = 1; i <= lines; ++i) PrintTextLine(report, "line " + std::to_string(i));
        EndTextReport(report);
        return report;
    }
};

// The nine lines that close a page. With empty footer texts the labels remain and their values are
// blank, which is what a new program gives.
std::vector<std::string> Footer(int page, const std::string& path = {}) {
    return {std::string(96, '_'),
            "",
            k16 + "Page       : " + std::to_string(page),
            "",
            k16 + "Project    : ",
            k16 + "Author     : ",
            k16 + "Approved by: ",
            k16 + "Version    : " + k16 + "Date       : ",
            k16 + "File Name  : " + path};
}

// The 66th line triggers the break at once, so a second page exists although no text is left for
// it. Page one has 66 + 9 = 75 rows and page two 65 + 9 = 74.
TEST_F(TextReportFrame, SixtySixLinesFillPageOneAndTheNextPageHasItsMarginAndFill) {
    const TextReport report = Report(66);
    const auto pages = Pages(report);
    ASSERT_EQ(pages.size(), 2u);  // no sheet after the last footer

    std::vector<std::string> first;
    for (int i = 1; i <= 66; ++i) first.push_back("line " + std::to_string(i));
    for (const std::string& line : Footer(1)) first.push_back(line);
    EXPECT_EQ(pages[0], first);

    // Four margin lines, then empty lines to the limit: 65 lines, then the footer.
    std::vector<std::string> second(65, "");
    for (const std::string& line : Footer(2)) second.push_back(line);
    EXPECT_EQ(pages[1], second);

    // Line n at y = 214 n, the printable height shared by the page's 75 rows; only the rule
    // starts at x 1200.
    EXPECT_EQ(ReportLinePitch(kA4Page), kA4Page.height_twips / 75);
    // Empty lines are recorded as items too, so an item's index is also its row on the page. Item
    // 65 of the second page is therefore the first footer row, at y = 65 * 214 = 13910.
    const auto& items = report.document.pages[1].items;
    EXPECT_EQ(std::get<PrintText>(items[65]), (PrintText{1200, 65 * 214, std::string(96, '_')}));
    EXPECT_EQ(std::get<PrintText>(items[67]).x, 0);
    EXPECT_EQ(std::get<PrintText>(report.document.pages[0].items[10]).y, 10 * 214);
    // A full page's footer ends in its last row.
    EXPECT_EQ(std::get<PrintText>(report.document.pages[0].items.back()).y, 74 * 214);
    EXPECT_EQ(report.document.pages[0].page, kA4Page);
}

// One line fewer than the break needs. The page is already filled to its limit, so ending the
// report adds the footer and no padding.
TEST_F(TextReportFrame, SixtyFiveLinesFitOnePage) {
    const auto pages = Pages(Report(65));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 65u + 9u);
    EXPECT_EQ(pages[0][64], "line 65");
    EXPECT_EQ(pages[0][67], k16 + "Page       : 1");
}

TEST_F(TextReportFrame, FooterCarriesTheFooterTextsAndTheProgramPath) {
    // The stored order is not the printed one: version is entry 2 and approver entry 3, but the
    // approver is printed first. Swapping the two would put "Bob" in the version line.
    program.footer_texts = {"Pump station", "Ann", "2.1", "Bob", "24/12/2026", "", "", "", ""};
    program.program_path = "/home/user/pump.q64";
    const auto pages = Pages(Report(1));
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> footer(pages[0].end() - 9, pages[0].end());
    EXPECT_EQ(footer,
              (std::vector<std::string>{std::string(96, '_'), "", k16 + "Page       : 1", "",
                                        k16 + "Project    : Pump station", k16 + "Author     : Ann",
                                        k16 + "Approved by: Bob",
                                        k16 + "Version    : 2.1" + k16 + "Date       : 24/12/2026",
                                        k16 + "File Name  : /home/user/pump.q64"}));
}

// The first page is not opened until a line is printed, so ending an untouched report adds neither
// padding nor footer.
TEST_F(TextReportFrame, NothingPrintedMakesNoPage) {
    TextReport report(program, kA4Page);
    EndTextReport(report);
    EXPECT_TRUE(report.document.pages.empty());
}

// The commands around the report.
using PrintCommands = ReportFixture;

TEST_F(PrintCommands, AnEmptyProgramHasNothingToPrintAndAsksForNoPrinter) {
    // Both commands have the same signature, so one loop can hold them to the same check and the
    // same box.
    for (void (*command)(PrintServices&) : {PrintParameterReport, PrintCommentReport}) {
        messages.messages.clear();
        PrintServices services = Services();
        command(services);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Nothing to Print! ");
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    }
    // Checked after both commands have run: the test for content comes before the printer dialog,
    // so the user is not asked to choose a printer for nothing.
    EXPECT_TRUE(chooser.asked.empty());
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(PrintCommands, ThePrinterChoiceEndsTheCommandWithItsBox) {
    // Without a contact the command would stop at "Nothing to Print!" and not reach the printer
    // choice.
    PlaceContact(1, 'I', 1);
    // The boxes a failed choice shows, as "icon:text".
    auto boxes = [this](PrinterErrorCause cause, const char* description) {
        messages.messages.clear();
        // The chooser double keeps its failure until it is replaced, so each call sets a new one.
        chooser.failure = PrinterError{.cause = cause, .description = description};
        PrintServices services = Services();
        PrintParameterReport(services);
        std::vector<std::string> shown;
        for (const RecordedMessage& m : messages.messages)
            shown.push_back(std::to_string(int(m.icon)) + ":" + m.text);
        return shown;
    };
    using Boxes = std::vector<std::string>;
    const std::string warning = std::to_string(int(MsgIcon::Warning)) + ":";
    const std::string critical = std::to_string(int(MsgIcon::Critical)) + ":";
    // Cancelling is the user's own decision and shows no box. A missing printer gives a fixed
    // warning, and other failures pass on the description as a critical message.
    EXPECT_EQ(boxes(PrinterErrorCause::DialogCancelled, ""), Boxes{});
    EXPECT_EQ(boxes(PrinterErrorCause::NoPrinter, ""),
              Boxes{warning + "No printer is available for printing. Add one from Control Panel."});
    EXPECT_EQ(boxes(PrinterErrorCause::Failed, "The printer is offline."),
              Boxes{critical + "The printer is offline."});
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(PrintCommands, TheReportsAskForPortraitAndUpdateTheUsedFlags) {
    PlaceContact(1, 'T', 3);
    PrintServices services = Services();
    PrintParameterReport(services);
    PrintCommentReport(services);
    EXPECT_EQ(chooser.asked, (std::vector<PrintOrientation>{PrintOrientation::Portrait,
                                                            PrintOrientation::Portrait}));
    // Timer n is entry n - 1, and bit 0 is its used flag. The mask leaves the entry's other bits
    // out of the comparison.
    EXPECT_EQ(program.timer_params[2] & 1, 1);  // T3 used
    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PrintCommands, APrinterThatCannotBeginShowsItsReason) {
    PlaceContact(1, 'I', 1);
    // The printer choice succeeds here; the failure comes when the document is begun, so the
    // reason reaches the user through PrintErrorText.
    printer.failure = PrintError{PrintErrorCause::CannotBegin, "/root/x.pdf: Permission denied"};
    PrintServices services = Services();
    PrintCommentReport(services);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "The printer could not begin the document: /root/x.pdf: Permission denied");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
}

TEST(PrintErrors, EachCauseHasItsWords) {
    // A reason follows a colon and ends the text as it is; without one the sentence closes with a
    // full stop.
    const struct {
        PrintError error;
        const char* text;
    } cases[] = {
        {{.cause = PrintErrorCause::CannotBegin, .reason = "offline"},
         "The printer could not begin the document: offline"},
        {{.cause = PrintErrorCause::PageFailed, .reason = ""},
         "The printer could not begin a new page."},
        {{.cause = PrintErrorCause::CannotEnd, .reason = "/tmp/out.pdf"},
         "The printer could not finish the document: /tmp/out.pdf"},
        {{.cause = PrintErrorCause::CannotEnd, .reason = ""},
         "The printer could not finish the document."},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintErrorText(c.error), c.text);
}

// A line that fits is drawn as it is; a wider one is condensed to end within the slack before the
// edge with its tab stops kept; one whose tabs alone pass the edge is drawn as it is, not lost.
TEST(LineCondensing, CondensesOnlyWhatPassesTheEdgeAndKeepsTheTabStops) {
    EXPECT_EQ(NextTabStop(0), kTabStopTwips);
    // A position exactly on a stop moves on to the next one, so a tab always advances.
    EXPECT_EQ(NextTabStop(kTabStopTwips), 2 * kTabStopTwips);
    EXPECT_EQ(LineCondensing(0, {1000, 500}, 10000, 20), 1);
    // Unscaled, the second part starts at or beyond 4000 and needs 8000 more, which passes 10000.
    const double condense = LineCondensing(0, {4000, 8000}, 10000, 20);
    ASSERT_GT(condense, 0);
    ASSERT_LT(condense, 1);
    // The second part starts at a tab stop, which does not shrink with the text. The start
    // therefore has to be found again from the condensed first width.
    const double second = NextTabStop(4000 * condense);
    EXPECT_LE(second + 8000 * condense, 10000 - 20);
    // The factor is also close to the largest possible: 0.001 more would widen the second part by
    // 8 twips and pass the limit of 9980, so the line ends between 9972 and 9980.
    EXPECT_GT(second + 8000 * (condense + 0.001), 10000 - 20);
    // Four tabs put the fifth part at the fourth stop or later, past an edge at the third. No
    // factor can cure that, so the result is 1.
    EXPECT_EQ(LineCondensing(0, {100, 100, 100, 100, 100}, 3 * kTabStopTwips, 20), 1);
}

}  // namespace
}  // namespace plinkqv::test
