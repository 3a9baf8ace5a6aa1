// File > Print > Program In Short and Program In Detail in the started program, into
// PLINKQV_PRINT_PDF: the pages pdfinfo counts and turns, the short page's text, the page choice
// and the editor as it was after every way out; the capture of a page as the painter gets it.
#include <QCheckBox>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>

#include "app/ui/main_window.h"
#include "editor/ui/footer_panel.h"
#include "platform/printer_chooser.h"
#include "printing/ui/print_pages_dialog.h"
#include "tests/app/editor_session.h"
#include "tests/app/window_places.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_printer_doubles.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

bool Landscape(const QString& pdf) {
    const QStringList size = PdfInfo(pdf, "Page size").split(' ');
    return size.size() > 2 && size[0].toDouble() > size[2].toDouble();
}

// What the editor and the main window show that the print look changes.
struct EditorLook {
    explicit EditorLook(Session& s)
        : scroll(s.editor_window->RungScrollBar->value()),
          toolbar(!s.program.MainWindow()->toolbarMain->isHidden()),
          errors_shown(!s.program.MainWindow()
                            ->SubWindowOf(s.program.MainWindow()->error_list_window)
                            ->isHidden()),
          toolbox_shown(!s.program.MainWindow()->SubWindowOf(s.toolbox)->isHidden()),
          errors_checked(s.program.MainWindow()->ViewProgramErrorsItem->isChecked()),
          toolbox_checked(s.program.MainWindow()->ViewFunctionToolboxItem->isChecked()),
          toolbar_checked(s.program.MainWindow()->ViewToolbarItem->isChecked()),
          grid_enabled(s.editor_window->DrawingAreaEnabled()),
          footer_shown(s.editor_window->FooterPicture->isVisible()),
          header_shown(s.editor_window->ModelHeaderLabel->isVisible()) {}
    bool operator==(const EditorLook&) const = default;
    int scroll;
    bool toolbar, errors_shown, toolbox_shown, errors_checked, toolbox_checked, toolbar_checked,
        grid_enabled, footer_shown, header_shown;
};

// The toolbox, the error list and the toolbar put away from the View menu.
void HideSideWindows(MainWindow& main) {
    main.ViewFunctionToolboxItem->trigger();
    main.ViewProgramErrorsItem->trigger();
    main.ViewToolbarItem->trigger();
}

// The page choice as it opens on `pages` pages: its caption, its boxes' captions in two columns,
// the available pages enabled and checked.
void ExpectPageChoice(const PrintPagesDialog& form, int pages) {
    QCOMPARE(form.windowTitle(), QString("Print Pages"));
    const std::pair<int, const char*> captions[] = {
        {0, "Page -1  (Lines 1 to 10)"},      {3, "Page -4  (Lines 31 to 40)"},
        {4, "Page -5 (Lines 41 to 50)"},      {12, "Page -13  (Lines 121 to 130)"},
        {13, "Page -14  (Lines 131 to 140)"}, {24, "Page -25  (Lines 241 to 250)"}};
    for (const auto& [box, caption] : captions)
        QCOMPARE(form.PageChecks[size_t(box)]->text(), QString(caption));
    QCOMPARE(form.PageChecks[12]->x(), form.PageChecks[0]->x());
    QCOMPARE(form.PageChecks[24]->x(), form.PageChecks[13]->x());
    QVERIFY(form.PageChecks[13]->x() > form.PageChecks[0]->x());
    QVERIFY(form.PageChecks[12]->y() > form.PageChecks[0]->y());
    QCOMPARE(form.PageChecks[13]->y(), form.PageChecks[0]->y());
    for (int i = 0; i < 25; ++i) {
        QCOMPARE(form.PageChecks[size_t(i)]->isEnabled(), i < pages);
        QCOMPARE(form.PageChecks[size_t(i)]->isChecked(), i < pages);
    }
}

// Page `page` alone chosen in the page choice dialog, then OK.
void ChooseOnlyPage(QDialog& dialog, int page, int pages) {
    auto* form = qobject_cast<PrintPagesDialog*>(&dialog);
    QVERIFY(form);
    dialog.show();
    ExpectPageChoice(*form, pages);
    form->DeselectAllButton->click();
    form->PageChecks[size_t(page - 1)]->click();
    form->OkButton->click();
}

// Pixels darker than the greyed texts of a disabled window.
int DarkPixelsOf(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) < 100) ++count;
        }
    return count;
}

int PixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
    return count;
}

}  // namespace

class DetailPrintoutSessionTests : public QObject {
    Q_OBJECT
private slots:
    void theShortPrintoutIsOnePortraitPageWithItsText() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        s.program.MainWindow()->PrintProgramInShortItem->trigger();
        // No glyph file in the program folder: the box after the dialog, no file.
        QCOMPARE(s.messages.messages.size(), size_t(1));
        QCOMPARE(s.messages.messages[0].icon, MsgIcon::Critical);
        QVERIFY(!QFile::exists(pdf.path));

        QVERIFY(QFile::copy(QString::fromStdString(FixturePath("../../resources/pascii2.txt")),
                            QString::fromStdString(s.folder.File("pascii2.txt"))));
        s.program.program.footer_texts[0] = "Pump station";
        s.program.MainWindow()->PrintProgramInShortItem->trigger();
        QCOMPARE(s.messages.messages.size(), size_t(1));
        QCOMPARE(PdfInfo(pdf.path, "Pages"), QString("1"));
        QVERIFY(!Landscape(pdf.path));
        QString text = RunTool("pdftotext", {pdf.path, "-"});
        text.remove(QRegularExpression("\\s+"));
        QVERIFY2(text.contains("Page:1Project:PumpstationAuthor:"), qPrintable(text));
    }

    void onlyPageThreeOfFivePrintsOneLandscapePageAndTheEditorComesBack() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        s.program.program.ladder_cells[44 * 12] = 'I';  // line 45: five pages
        s.program.program.ladder_cells[44 * 12 + 1] = 210;
        s.editor_window->RungScrollBar->setValue(7);
        const EditorLook before(s);
        std::vector<int> waits;
        MainWindow* main = s.program.MainWindow();
        s.pump.on_pass = [&](int) {
            if (main->print_timer_wait &&
                (waits.empty() || waits.back() != main->PrintTimer.interval()))
                waits.push_back(main->PrintTimer.interval());
        };
        s.on_modal = [&](QDialog& dialog) { ChooseOnlyPage(dialog, 3, 5); };
        main->PrintProgramInDetailItem->trigger();
        QCOMPARE(s.messages.messages.size(), size_t(0));
        QCOMPARE(PdfInfo(pdf.path, "Pages"), QString("1"));
        QVERIFY(Landscape(pdf.path));
        QCOMPARE(s.program.program.footer_texts[5], std::string("3 of 5"));
        QCOMPARE(waits, (std::vector<int>{500, 5}));
        QVERIFY(EditorLook(s) == before);
        QCOMPARE(s.program.editor.top_rung, 7);
        QVERIFY(!s.program.editor.printing_pages);
    }

    // With the side windows and the toolbar shown, then put away from the View menu.
    void noChosenPageCancelEscOrTheCloseBoxPrintNothing() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        s.program.program.ladder_cells[30 * 12] = 'I';  // line 31: four pages
        s.program.program.ladder_cells[30 * 12 + 1] = 210;
        for (int way = 0; way < 8; ++way) {
            if (way == 4) HideSideWindows(*s.program.MainWindow());
            const EditorLook before(s);
            s.on_modal = [&](QDialog& dialog) {
                auto* form = qobject_cast<PrintPagesDialog*>(&dialog);
                QVERIFY(form);
                dialog.show();
                ExpectPageChoice(*form, 4);
                switch (way % 4) {
                case 0:
                    form->DeselectAllButton->click();
                    form->OkButton->click();
                    break;
                case 1: form->CancelButton->click(); break;
                case 2: QTest::keyClick(form, Qt::Key_Escape); break;
                case 3: form->close(); break;
                }
            };
            s.program.MainWindow()->PrintProgramInDetailItem->trigger();
            QVERIFY2(!QFile::exists(pdf.path), qPrintable(QString::number(way)));
            QVERIFY2(EditorLook(s) == before, qPrintable(QString::number(way)));
        }
    }

    // From a fresh start, a printed page, a second one and a cancelled page choice each leave
    // every window where it was, to the pixel; so does a printout from a main window of a size
    // of its own, which the print look maximises.
    void everyWindowIsBackWhereItWasAfterThePrintout() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        MainWindow* main = s.program.MainWindow();
        s.program.program.ladder_cells[14 * 12] = 'I';  // line 15: two pages
        s.program.program.ladder_cells[14 * 12 + 1] = 210;
        QCoreApplication::processEvents();  // the start's placement settled
        for (int way = 0; way < 4; ++way) {
            if (way == 3) {
                main->showNormal();
                main->setGeometry(40, 30, 700, 600);
                QCoreApplication::processEvents();
            }
            const WindowPlaces before(s);
            s.on_modal = [&](QDialog& dialog) {
                auto* form = qobject_cast<PrintPagesDialog*>(&dialog);
                QVERIFY(form);
                dialog.show();
                (way == 2 ? form->CancelButton : form->OkButton)->click();
            };
            main->PrintProgramInDetailItem->trigger();
            QCoreApplication::processEvents();
            const QString moved = before.Differences(WindowPlaces(s));
            QVERIFY2(moved.isEmpty(), qPrintable(QString::number(way) + ": " + moved));
        }
        QCOMPARE(PdfInfo(pdf.path, "Pages"), QString("2"));
    }

    // A page printed into the PDF file shows the rung comment and the rung numbers as the editor
    // draws them, dark on white: the print look takes the ladder's input away, not its colours.
    void thePrintedPageShowsTheRungCommentAndTheRungNumbersDark() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        s.program.program.ladder_cells[0] = 'I';  // I1 on line 1: one page
        s.program.program.ladder_cells[1] = 210;
        s.program.program.rung_comments[0] = "Motor starts five seconds after I1";
        s.program.program.comments_i[0] = "Start button";
        s.editor_window->RefreshLadderView(false);
        MainWindow* main = s.program.MainWindow();
        // Where the comment's text and the first rung number lie in the editor as it is captured.
        QRect comment, number;
        QSize editor;
        s.pump.on_pass = [&](int) {
            if (!main->print_timer_wait || main->PrintTimer.interval() != 5 || !editor.isEmpty())
                return;
            LadderEditorWindow& window = *s.editor_window;
            const QWidget* text = window.Grid()->CommentBox(0)->viewport();
            comment = QRect(text->mapTo(&window, QPoint(0, 0)), text->size());
            const QPushButton* button = window.RungButtons[0];
            number = QRect(button->mapTo(&window, QPoint(0, 0)), button->size());
            editor = window.size();
        };
        s.on_modal = [&](QDialog& dialog) { ChooseOnlyPage(dialog, 1, 1); };
        main->PrintProgramInDetailItem->trigger();
        QCOMPARE(s.messages.messages.size(), size_t(0));
        QCOMPARE(PdfInfo(pdf.path, "Pages"), QString("1"));
        const std::vector<QImage> pictures =
            PdfImages(pdf.path, QString::fromStdString(s.folder.path()));
        QCOMPARE(pictures.size(), size_t(1));
        const QImage& page = pictures[0];
        QCOMPARE(page.size(), editor);  // the capture in its own pixels
        QVERIFY2(DarkPixelsOf(page.copy(comment)) > 60,
                 qPrintable(QString::number(DarkPixelsOf(page.copy(comment)))));
        QVERIFY2(DarkPixelsOf(page.copy(number)) > 10,
                 qPrintable(QString::number(DarkPixelsOf(page.copy(number)))));
    }

    // The capture of page 3 of 5 as the painter gets it, from an editor with a cell selected on
    // that page and its side windows put away: the symbols in the print colour, neither the
    // selection nor grey connection cells, the page field at 3 of 5 while it was taken.
    void theCaptureShowsThePrintLookOfItsPage() {
        RecordingPicturePrinter printer;
        Session s(printer);
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);  // the printer without its dialog
        MainWindow* main = s.program.MainWindow();
        auto& cells = s.program.program.ladder_cells;
        cells[44 * 12] = 'I';  // line 45: five pages
        cells[44 * 12 + 1] = 210;
        for (size_t line = 20; line < 30; ++line) {  // page 3: an input and a wire on every line
            cells[line * 12] = 'I';
            cells[line * 12 + 1] = uint8_t(210 + line % 8);
            cells[line * 12 + 2] = 133;
        }
        s.editor_window->RungScrollBar->setValue(20);
        s.Click(kCellContact, 4, 0.5, 0.5);
        QCOMPARE(s.editor_window->CellBackColor(kCellContact, 4), kSelectionBackColor);
        HideSideWindows(*main);
        const EditorLook before(s);
        // During the waits around the capture: footer box 5, and where the connection cells lie
        // in the editor window.
        QStringList page_fields;
        std::vector<QRect> connection_cells;
        s.pump.on_pass = [&](int) {
            if (!main->print_timer_wait || main->PrintTimer.interval() != 5) return;
            const QString field = s.editor_window->FooterPicture->FooterBoxes[5]->text();
            if (!page_fields.contains(field)) page_fields << field;
            if (!connection_cells.empty()) return;
            for (int e = 0; e < 30; ++e) {
                const QRect cell = s.editor_window->Grid()->CellRect(kCellConnection, e);
                connection_cells.push_back(
                    cell.translated(s.editor_window->Grid()->mapTo(s.editor_window, QPoint(0, 0))));
            }
        };
        s.on_modal = [&](QDialog& dialog) { ChooseOnlyPage(dialog, 3, 5); };
        main->PrintProgramInDetailItem->trigger();

        QCOMPARE(s.messages.messages.size(), size_t(0));
        QCOMPARE(page_fields, QStringList{"3 of 5"});
        QCOMPARE(connection_cells.size(), size_t(30));
        QCOMPARE(printer.printed.size(), size_t(1));
        const PrintDocument& document = printer.printed[0].document;
        QCOMPARE(document.pages.size(), size_t(1));
        QCOMPARE(document.pages[0].page.orientation, PrintOrientation::Landscape);
        QCOMPARE(document.pages[0].items.size(), size_t(1));
        const auto* item = std::get_if<PrintPicture>(&document.pages[0].items[0]);
        QVERIFY(item);
        QVERIFY(printer.printed[0].pictures.count(item->id));
        const QImage& capture = printer.printed[0].pictures.at(item->id);
        QVERIFY(capture.width() > capture.height());
        QVERIFY(PixelsOf(capture, qRgb(64, 0, 64)) > 100);
        QCOMPARE(PixelsOf(capture, qRgb(0, 192, 192)), 0);
        for (const QRect& cell : connection_cells) {
            QVERIFY(capture.rect().contains(cell));
            const QImage pixels = capture.copy(cell);
            QCOMPARE(PixelsOf(pixels, qRgb(224, 224, 224)), 0);
            QVERIFY(PixelsOf(pixels, qRgb(255, 255, 255)) > cell.width() * cell.height() / 2);
        }
        QVERIFY(EditorLook(s) == before);
        QVERIFY(!QFile::exists(pdf.path));
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::DetailPrintoutSessionTests>(argc, argv);
}

#include "detail_printout_session_test.moc"
