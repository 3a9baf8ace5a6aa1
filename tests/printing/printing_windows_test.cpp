// The comment editor window, the printer choice and the painter, offscreen; the printouts into
// PDF files, read back with pdfinfo and pdftotext.
#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPageLayout>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include <QPageSize>
#include <QPrinter>

#include "platform/recording_message_service.h"
#include "platform/ui/qt_printer_chooser.h"
#include "printing/comment_report.h"
#include "printing/parameter_report.h"
#include "printing/ui/all_comments_dialog.h"
#include "printing/ui/print_painter.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/test_support.h"

using namespace plinkqv;
using test::PdfInfo;
using test::RunTool;

namespace {

// Stands in for the view the dialog reports to. Both calls go into one counter, so a test can show
// that closing without storing leaves the view alone.
struct NullCommentView : CommentEditorView {
    void ShowElementComments() override { ++refreshes; }
    void SelectToolboxCategory() override { ++refreshes; }
    int refreshes = 0;
};

// Holds what the dialog works on. The dialog writes edits and the modified flag back into the rig,
// so a test declares its rig before its windows and the rig outlives them.
struct EditorRig {
    EditorRig() {
        ResetToNewProgram(program);
        program.ext_modules = {0, 1, 0};
        program.comments_m[31] = "Last relay";
    }
    std::unique_ptr<AllCommentsDialog> Open() {
        // show() returns at once, unlike exec(), so the test can drive the window itself, and the
        // widgets get the geometry and visibility that are compared later.
        auto window = std::make_unique<AllCommentsDialog>(program, modified, view, texts, metrics);
        window->show();
        return window;
    }
    LadderProgram program;
    bool modified = false;
    NullCommentView view;
    TextService texts;
    ScreenMetrics metrics;
};

QStringList TabCaptions(const QTabBar* tabs) {
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    return captions;
}

// Finds a tab by the key in its data, which can differ from the caption: the key Time Switches
// belongs to the caption Time switches (RTC). Gives -1 when there is no such tab.
int TabOfKey(const QTabBar* tabs, const QString& key) {
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key) return i;
    return -1;
}

// pdftotext -layout with every blank squeezed out (its spacing of the tabs and of a blank after
// a colon varies), page by page.
QStringList PdfPages(const QString& pdf) {
    QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    text.remove(QRegularExpression("[ \t]+"));
    QStringList pages = text.split('\f');
    // pdftotext ends a page with a form feed, so the split leaves an empty piece after the last
    // page; kept, it would count as one page too many.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString& page : pages) page.prepend('\n');  // every line starts after a line break
    return pages;
}

// A4 or Letter upright, as pdfinfo names the page size.
bool PortraitPaper(const QString& size) {
    // Width comes first, so a landscape A4 page, about 842 x 595, does not match. Heights of 841
    // and 842 both pass, with or without decimals.
    static const QRegularExpression paper(
        R"(^(595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)|612 x 792 pts \(letter\))$)");
    return paper.match(size).hasMatch();
}

// The printouts over the Qt printer, into PLINKQV_PRINT_PDF.
struct PdfRig {
    PdfRig() {
        ResetToNewProgram(program);
        // The variable belongs to the whole process, so the rig built last decides where a
        // printout goes.
        qputenv(kPrintPdfVariable, pdf.toLocal8Bit());
    }
    // Clears the variable so that a later test with a chooser of its own gets its dialog function
    // asked again.
    ~PdfRig() { qunsetenv(kPrintPdfVariable); }
    PrintServices Services() {
        return {.program = program,
                .texts = texts,
                .messages = messages,
                .chooser = chooser,
                .printer = printer,
                .decimal_separator = "."};
    }
    void Contact(int line, uint8_t code, int number) {
        const auto at = static_cast<size_t>((line - 1) * kRungBytes);
        program.ladder_cells[at] = code;
        program.ladder_cells[at + 1] = static_cast<uint8_t>(OperandNumberBase + number);
    }
    // Member order matters: the folder must exist before the path is made from it, and the chooser
    // before the printer built on it. The path is ready when the constructor's body stores it.
    test::ScratchFolder folder;
    QString pdf = QString::fromStdString(folder.File("printout.pdf"));
    LadderProgram program;
    TextService texts;
    RecordingMessageService messages;
    int dialogs = 0;
    // The comma expression counts the call, then accepts the dialog. The function captures this,
    // so a rig must stay where it was built.
    QtPrinterChooser chooser{{}, [this](QPrinter&) { return ++dialogs, true; }};
    QtDocumentPrinter printer{chooser};
};

}  // namespace

class CommentEditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theTabsOfTheModulesAndTheModel() {
        EditorRig rig;
        auto window = rig.Open();
        QCOMPARE(window->windowTitle(), QString("Comments"));
        QCOMPARE(TabCaptions(window->CommentTabs),
                 (QStringList{"Input I", "Input K", "Output Q", "Output V", "Timers", "Counters",
                              "Compare counters", "Auxiliary relays", "Analog functions",
                              "Time switches (RTC)", "Z-Keys", "Soft Text Message"}));
        QCOMPARE(window->CommentGrid->horizontalHeaderItem(0)->text(), QString("Element"));
        QCOMPARE(window->CommentGrid->horizontalHeaderItem(1)->text(), QString("Comments"));
        QVERIFY(!window->ApplyButton->isEnabled());
        QVERIFY(window->OkButton->isDefault());
        // The box lies over the first comment cell with its text selected.
        const QRect cell = window->CommentGrid->visualItemRect(window->CommentGrid->item(0, 1));
        // Cell rectangles are relative to the grid's viewport while the box is placed in the
        // window, so the corner is mapped before the two are compared.
        QCOMPARE(window->CommentBox->geometry(),
                 QRect(window->CommentGrid->viewport()->mapTo(window.get(), cell.topLeft()),
                       cell.size()));
        QVERIFY(window->CommentBox->isVisible());

        window->CommentTabs->setCurrentIndex(TabOfKey(window->CommentTabs, "Timers"));
        QCOMPARE(window->CommentGrid->rowCount(), 16);
        QCOMPARE(window->CommentGrid->item(2, 0)->text(), QString("T 3"));
        window->CommentTabs->setCurrentIndex(TabOfKey(window->CommentTabs, "Time Switches"));
        QCOMPARE(window->CommentGrid->item(15, 0)->text(), QString("RTC 16"));

        // The model is changed before the second window opens. Losing just the analog tab takes
        // the count from 12 to 11.
        rig.program.model = 0;
        auto model0 = rig.Open();
        QCOMPARE(TabOfKey(model0->CommentTabs, "Analog Functions"), -1);
        QCOMPARE(model0->CommentTabs->count(), 11);
    }

    void theBoxMovesDownOnEnterAndFiltersWhatComesIn() {
        EditorRig rig;
        auto window = rig.Open();
        window->CommentTabs->setCurrentIndex(TabOfKey(window->CommentTabs, "Auxiliary Relays"));
        // Column 1 holds the comments, and row 31 is the last row, so the Enter below has to wrap
        // round to row 0.
        window->CommentGrid->setCurrentCell(31, 1);
        QLineEdit* box = window->CommentBox;
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString("Last relay"));
        QCOMPARE(box->selectedText(), QString("Last relay"));
        QCOMPARE(box->geometry().size(),
                 window->CommentGrid->visualItemRect(window->CommentGrid->item(31, 1)).size());
        // Enter moves to M 1 and does not press the default OK.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(window->CommentGrid->currentRow(), 0);
        QCOMPARE(window->CommentGrid->item(0, 0)->text(), QString("M 1"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->result(), 0);

        QTest::keyClicks(box, "x,y&z");
        QCOMPARE(box->text(), QString("xyz"));
        // The selection makes the paste replace xyz; without it the box would hold xyzabc. Pasted
        // text has to pass the same filter as typed keys.
        box->selectAll();
        QApplication::clipboard()->setText("a,b&c");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QString("abc"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(window->CommentGrid->item(0, 1)->text(), QString("abc"));
        window->CommentGrid->setCurrentCell(0, 1);  // back to M 1
        window->CommentGrid->verticalScrollBar()->setValue(5);
        QVERIFY(!box->isVisible());  // scrolling hides the box
        window->CommentGrid->verticalScrollBar()->setValue(0);
        const QRect first = window->CommentGrid->visualItemRect(window->CommentGrid->item(0, 1));
        QTest::mouseClick(window->CommentGrid->viewport(), Qt::LeftButton, {}, first.center());
        QVERIFY(box->isVisible());  // a click on the cell opens it again
        QCOMPARE(box->text(), QString("abc"));
        box->selectAll();
        // The first q replaces the selected text, and the 51st is dropped by the limit of 50
        // characters.
        QTest::keyClicks(box, QString(51, 'q'));
        QCOMPARE(box->text(), QString(50, 'q'));
        QVERIFY(window->ApplyButton->isEnabled());

        // Tab moves on as Enter does; the edit stays in its cell.
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(window->CommentGrid->currentRow(), 1);
        QCOMPARE(window->CommentGrid->item(0, 1)->text(), QString(50, 'q'));
        // The edit is now in the grid but not yet in the program; the click on OK copies it there
        // and sets the modified flag.
        QVERIFY(rig.program.comments_m[0].empty());
        QTest::mouseClick(window->OkButton, Qt::LeftButton);
        QCOMPARE(rig.program.comments_m[0], std::string(50, 'q'));
        QVERIFY(rig.modified);
        QCOMPARE(window->result(), int(QDialog::Accepted));
    }

    void keysThatTypeNothingLeaveOkWithNothingToStore() {
        EditorRig rig;
        const LadderProgram before = rig.program;
        auto window = rig.Open();
        QLineEdit* box = window->CommentBox;
        // QLineEdit::setText emits textChanged but not textEdited, and the dialog takes ab as
        // nothing typed: Apply stays off, and OK closes without storing it.
        box->setText("ab");
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_Right);
        QCOMPARE(box->cursorPosition(), 1);  // the key still moves the cursor
        QTest::keyClick(box, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_F5);
        QVERIFY(!window->ApplyButton->isEnabled());
        QTest::mouseClick(window->OkButton, Qt::LeftButton);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY(rig.program == before);
        QVERIFY(!rig.modified);
    }

    void cancelAndEscapeDropTheEdits() {
        EditorRig rig;
        const LadderProgram before = rig.program;
        // The first pass cancels by button, the second by Escape. Both share one rig, so the
        // checks after the loop cover both. The typed text has not been confirmed with Enter when
        // the window closes.
        for (int way = 0; way < 2; ++way) {
            auto window = rig.Open();
            QTest::keyClicks(window->CommentBox, "changed");
            if (way == 0)
                QTest::mouseClick(window->CancelButton, Qt::LeftButton);
            else
                QTest::keyClick(window.get(), Qt::Key_Escape);
            QCOMPARE(window->result(), int(QDialog::Rejected));
        }
        QVERIFY(rig.program == before);
        QVERIFY(!rig.modified);
        QCOMPARE(rig.view.refreshes, 0);
    }
};

class PrinterTest : public QObject {
    Q_OBJECT
private slots:
    void thePageIsTurnedToWhatThePrintoutAsksFor() {
        test::ScratchFolder folder;
        // The function plays the user: it names a PDF file, which makes QPrinter write PDF without
        // a real printer, and turns the page to landscape, so the portrait asked for below has to
        // win over that choice.
        QtPrinterChooser chooser({}, [&](QPrinter& printer) {
            printer.setOutputFileName(QString::fromStdString(folder.File("x.pdf")));
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        Result<PrinterPage, PrinterError> page = chooser.SelectPrinter(PrintOrientation::Portrait);
        QVERIFY(page.ok());
        QCOMPARE(page.value().orientation, PrintOrientation::Portrait);
        QCOMPARE(chooser.Printer().pageLayout().orientation(), QPageLayout::Portrait);
        QVERIFY(page.value().height_twips > page.value().width_twips);
        QCOMPARE(page.value().font_name, std::string("Arial"));
        // 360 twips of margin on each side.
        const QSizeF full = chooser.Printer().pageLayout().fullRect(QPageLayout::Point).size();
        // Two margins of 360 twips are 720 twips, or 36 points at 20 twips to the point. A page
        // 595 points wide thus gives (595 - 36) * 20 = 11180 twips.
        QCOMPARE(page.value().width_twips, int((full.width() - 36) * 20));

        Result<PrinterPage, PrinterError> wide = chooser.SelectPrinter(PrintOrientation::Landscape);
        QVERIFY(wide.ok());
        QVERIFY(wide.value().width_twips > wide.value().height_twips);
    }

    void aCancelledDialogGivesItsCode() {
        QtPrinterChooser chooser({}, [](QPrinter&) { return false; });
        Result<PrinterPage, PrinterError> page = chooser.SelectPrinter(PrintOrientation::Portrait);
        QVERIFY(!page.ok());
        QCOMPARE(int(page.error().cause), kDialogCancelled);
    }

    void theParametersPrintIntoThePdfWithoutADialog() {
        PdfRig rig;
        rig.Contact(1, 'T', 1);
        // Row 2 is the type, 1 for B, and rows 3 to 6 hold the digits. Row 3 and the base in row 1
        // stay as the new program has them; the expected 012.5 SEC needs both to be 0.
        rig.program.timer_params[TimerIndex(2, 0)] = 1;
        rig.program.timer_params[TimerIndex(4, 0)] = 1;
        rig.program.timer_params[TimerIndex(5, 0)] = 2;
        rig.program.timer_params[TimerIndex(6, 0)] = 5;
        rig.program.footer_texts[0] = "Pump station";
        PrintServices services = rig.Services();
        PrintParameterReport(services);
        QCOMPARE(rig.dialogs, 0);
        QVERIFY(rig.messages.messages.empty());
        QCOMPARE(PdfInfo(rig.pdf, "Pages"), QString("1"));
        QVERIFY2(PortraitPaper(PdfInfo(rig.pdf, "Page size")),
                 qPrintable(PdfInfo(rig.pdf, "Page size")));
        const QStringList pages = PdfPages(rig.pdf);
        QCOMPARE(pages.size(), 1);
        const QString& text = pages[0];
        // PdfPages has taken out the blanks, so titles are looked up run together, and the line
        // breaks on both sides demand a whole line rather than a part of one.
        QVERIFY2(text.contains("\nTimerBlockParameters\n"), qPrintable(text));
        QVERIFY(text.contains("\nTIMERTypeSPONSPOFF\n"));
        QVERIFY2(text.contains("\nT1Type-B012.5SEC\n"), qPrintable(text));
        QVERIFY(text.contains("\nPage:1\n"));
        QVERIFY(text.contains("\nProject:Pumpstation\n"));
        QVERIFY(text.contains("\nVersion:Date:\n"));
        QVERIFY(text.contains("\nFileName:\n"));
        // The footer's rule comes after the report's lines.
        QVERIFY(text.indexOf("SEC") < text.lastIndexOf("____"));
    }

    void theCommentsRunOverTwoPages() {
        PdfRig rig;
        for (int line = 1; line <= 40; ++line) {
            rig.Contact(line, 'I', 1);
            rig.program.rung_comments[size_t(line - 1)] = "Rung " + std::to_string(line);
        }
        PrintServices services = rig.Services();
        PrintCommentReport(services);
        QVERIFY(rig.messages.messages.empty());
        QCOMPARE(PdfInfo(rig.pdf, "Pages"), QString("2"));
        QVERIFY2(PortraitPaper(PdfInfo(rig.pdf, "Page size")),
                 qPrintable(RunTool("pdfinfo", {rig.pdf})));
        const QStringList pages = PdfPages(rig.pdf);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("\nInputsComments\n"));
        // The closing line break keeps Rung1 from matching Rung10 to Rung19.
        QVERIFY(pages[0].contains("\nLine-1:Rung1\n"));
        QVERIFY2(pages[0].contains("\nPage:1\n"), qPrintable(pages[0]));
        QVERIFY(!pages[0].contains("Rung40"));
        QVERIFY(pages[1].contains("\nLine-40:Rung40\n"));
        QVERIFY(pages[1].contains("\nPage:2\n"));
        QVERIFY(pages[1].indexOf("Rung40") < pages[1].indexOf("\nPage:2"));
    }

    // Qt Test pairs this with the test of the same name without _data and runs that test once per
    // row.
    void theReportsLieInsideThePrintableArea_data() {
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Letter") << int(QPageSize::Letter);
    }

    // The widest lines of both reports on the page: rung comments of 300 characters (words, and
    // wide capitals that are drawn condensed), operand comments of 50 capitals, the rules, the
    // parameter lines with most tabs, footer texts of 44 capitals; the footer at the foot.
    void theReportsLieInsideThePrintableArea() {
        QFETCH(int, paper);
        const QPageSize size(static_cast<QPageSize::PageSizeId>(paper));
        const std::string capitals(300, 'W');
        std::string words;
        // Whole sentences are added until the text reaches 300 characters; resize then cuts it to
        // exactly 300, in mid-word if need be.
        for (int n = 1; words.size() < 300; ++n)
            words += "Pump " + std::to_string(n) + " starts when the tank level is low. ";
        words.resize(300);

        PdfRig comments;
        comments.chooser.Printer().setPageSize(size);
        comments.Contact(1, 'I', 1);
        comments.program.rung_comments[0] = words;
        comments.Contact(2, 'I', 2);
        comments.program.rung_comments[1] = capitals;
        comments.Contact(3, ElementCode::TimeSwitch, 16);
        comments.program.comments_rtc[15] = std::string(50, 'W');
        for (size_t i = 0; i < 5; ++i) comments.program.footer_texts[i] = std::string(44, 'W');
        comments.program.program_path = comments.folder.File("pump station.q64");
        PrintServices comment_services = comments.Services();
        // This has to run before the second rig is built, or the comments would go into that rig's
        // file.
        PrintCommentReport(comment_services);

        PdfRig parameters;
        parameters.chooser.Printer().setPageSize(size);
        // The parameter is auto& because the tables have types of their own. Blocks count from 0,
        // so 15 is T16 and 11 is A12.
        auto set = [&](auto& table, int (*index)(int, int), int block,
                       std::initializer_list<int> rows) {
            int row = 0;
            for (int value : rows) table[size_t(index(row++, block))] = uint8_t(value);
        };
        // High block numbers and large digits make the lines long. T16 has base 2 in both halves,
        // so it prints 23:59 twice, and T15 of type B prints 999.9; the column checks at the end
        // search for these words.
        LadderProgram& p = parameters.program;
        set(p.timer_params, TimerIndex, 15, {1, 0x22, 3, 2, 3, 5, 9, 2, 3, 5, 9});  // D
        set(p.timer_params, TimerIndex, 14, {1, 0x00, 1, 9, 9, 9, 9});              // B
        set(p.time_switch_params, TimeSwitchIndex, 15, {1, 3, 3, 23, 59, 23, 59});
        set(p.counter_params, CounterIndex, 15, {1, 9, 9, 9, 9});
        set(p.analog_params, AnalogIndex, 11, {1, 0xFF, 0xFF, 0x7E, 5});
        set(p.compare_params, CompareIndex, 15, {1, 9, 9, 9, 9, 0xFF, 5});
        // Two embedded preset times and two capitals, then two lines of twelve capitals.
        const std::vector<int> cells = {'W', 'W', 96, 1, 16, 0, 32, 96, 1, 16, 0, 32};
        for (size_t c = 0; c < 36; ++c)
            p.text_messages[size_t(TextCellIndex(int(c), 15))] =
                uint8_t(c < cells.size() ? cells[c] : 'W');
        int line = 1;
        // One rung per kind, with the highest block filled above: 16, or 16 - 4 = 12 for analog
        // functions. Six kinds leave line at 7, the rung used for T15.
        for (uint8_t code : {ElementCode::T, ElementCode::TimeSwitch, ElementCode::C,
                             ElementCode::A, ElementCode::P, ElementCode::X}) {
            parameters.Contact(line++, code, 16 - (code == ElementCode::A ? 4 : 0));
        }
        parameters.Contact(line, ElementCode::T, 15);
        PrintServices parameter_services = parameters.Services();
        PrintParameterReport(parameter_services);

        for (PdfRig* rig : {&comments, &parameters}) {
            QVERIFY(rig->messages.messages.empty());
            const std::vector<test::PdfPageWords> pages = test::PdfWords(rig->pdf);
            QCOMPARE(pages.size(), size_t(1));
            QCOMPARE(pages[0].size, QSizeF(size.sizePoints()));
            const QStringList outside = test::WordsOutsideThePrintableArea(pages[0]);
            QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
            // The footer's last line is the page's last row, in the lowest fifth of the page.
            const QStringList rows = test::PdfRows(pages[0]);
            QVERIFY2(rows.last().startsWith("FileName:"), qPrintable(rows.last()));
            // Vertical positions grow downwards. Without a word File the value stays 0 and the
            // check against 0.8 of the height fails, so a lost footer is noticed too.
            double footer_top = 0;
            for (const test::PdfWord& word : pages[0].words)
                if (word.text == "File") footer_top = word.box.top();
            QVERIFY2(footer_top > 0.8 * pages[0].size.height(),
                     qPrintable(QString::number(footer_top)));
        }

        // Each rung comment whole, in three lines; the first two end in " - ".
        const QStringList comment_rows = test::PdfRows(test::PdfWords(comments.pdf)[0]);
        for (const auto& [k, comment] : {std::pair(1, words), std::pair(2, capitals)}) {
            // The expected lines come from the report's own function, so this checks that they
            // reach the paper uncut. Squeezed makes them comparable with the rows, which carry no
            // blanks.
            const std::vector<std::string> lines = RungCommentLines(k, comment);
            QCOMPARE(lines.size(), size_t(3));
            for (size_t i = 0; i < lines.size(); ++i) {
                QCOMPARE(lines[i].ends_with(" - "), i < 2);
                QVERIFY2(comment_rows.contains(test::Squeezed(lines[i])), lines[i].c_str());
            }
        }
        QVERIFY(comment_rows.contains("RTC16-" + QString(50, 'W')));
        QVERIFY(comment_rows.contains(QString(95, '_')));
        QVERIFY(comment_rows.contains("Version:" + QString(44, 'W') + "Date:" + QString(44, 'W')));

        const QStringList parameter_rows = test::PdfRows(test::PdfWords(parameters.pdf)[0]);
        for (const std::string& expected :
             {TimerParameterLine(p, 16, "."), TimerParameterLine(p, 15, "."),
              TimeSwitchParameterLine(p, 16), CounterParameterLine(p, 16),
              AnalogParameterLine(p, 12), CompareParameterLine(p, 16),
              TextMessageLineText(p, 15, 0), TextMessageLineText(p, 15, 2)})
            QVERIFY2(parameter_rows.contains(test::Squeezed(expected)), expected.c_str());
        QVERIFY(parameter_rows.contains(QString(95, '_')));
        // The timer lines keep under their heading: type D's presets start where "SP ON" and
        // "SP OFF" do, type B's preset where "SP OFF" does.
        const test::PdfPageWords parameter_page = test::PdfWords(parameters.pdf)[0];
        // Collects the left edges of a word, from left to right. Whole hundredths let the lists be
        // compared exactly, without tiny differences between doubles getting in the way.
        auto lefts = [&](const QString& text) {
            std::vector<int> x;  // hundredths of a point
            for (const test::PdfWord& word : parameter_page.words)
                if (word.text == text) x.push_back(qRound(word.box.left() * 100));
            std::sort(x.begin(), x.end());
            return x;
        };
        QCOMPARE(lefts("SP").size(), size_t(2));
        // T16's two presets must be the page's two 23:59 words. The time switch adds none, as it
        // prints 23 : 59 with blanks, which makes separate words.
        QCOMPARE(lefts("23:59"), lefts("SP"));
        // Index 1 is the right-hand SP, the one of SP OFF, because the list is sorted.
        QCOMPARE(lefts("999.9"), std::vector<int>{lefts("SP")[1]});
    }

    void anUnwritablePdfShowsTheCriticalBox() {
        PdfRig rig;
        // The folders in this path do not exist, so the file cannot be created. The constructor
        // has already stored the old path, hence the second qputenv.
        rig.pdf = QString::fromStdString(rig.folder.File("missing/folder/out.pdf"));
        qputenv(kPrintPdfVariable, rig.pdf.toLocal8Bit());
        rig.Contact(1, 'I', 1);
        PrintServices services = rig.Services();
        PrintCommentReport(services);
        QCOMPARE(rig.messages.messages.size(), size_t(1));
        QCOMPARE(rig.messages.messages[0].icon, MsgIcon::Critical);
        QVERIFY2(QString::fromStdString(rig.messages.messages[0].text)
                     .startsWith("The printer could not begin the document: " + rig.pdf + ": "),
                 rig.messages.messages[0].text.c_str());
        QVERIFY(!QFile::exists(rig.pdf));
    }

    void aDocumentWithoutItemsMakesNoFile() {
        PdfRig rig;
        // PaintDocument is called directly here, with no printout to choose the printer first, so
        // the test makes that choice itself.
        rig.chooser.SelectPrinter(PrintOrientation::Portrait).value();
        // A page without items paints successfully and leaves no file behind. The later painting
        // does create the file, so its absence has to be checked before that.
        QVERIFY(PaintDocument(PrintDocument{{PrintPage{}}}, rig.chooser.Printer(), {}).ok());
        QVERIFY(!QFile::exists(rig.pdf));
        // Dots and pictures draw; an unknown picture id draws nothing.
        PrintPage page{.page = PrinterPage{},
                       .items = {PrintDot{100, 100}, PrintPicture{7, 0, 0, 720, 720},
                                 PrintPicture{8, 0, 0, 720, 720}}};
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(PaintDocument(PrintDocument{{page}}, rig.chooser.Printer(), {{7, picture}}).ok());
        QCOMPARE(PdfInfo(rig.pdf, "Pages"), QString("1"));
    }
};

// Runs both classes in one program. The moc file included below holds the meta-object code that
// Q_OBJECT needs for classes declared in a .cpp file.
int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<CommentEditorWindowTest, PrinterTest>(argc, argv);
}

#include "printing_windows_test.moc"
