// View > Comments and File > Print in the started program: the comment editor's OK reaches the
// document, the toolbox and the program file but takes no undo point; the printouts go into
// PLINKQV_PRINT_PDF from the menu and from the toolbar's Print drop-down.
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "app/ui/main_window.h"
#include "platform/printer_chooser.h"
#include "printing/comment_report.h"
#include "printing/ui/all_comments_dialog.h"
#include "tests/app/editor_session.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {

namespace {}  // namespace

// Each slot builds and starts its own Session, so none depends on what another drew or stored.
// Because this Q_OBJECT class lives in a .cpp, the .moc include at the end of the file must stay:
// it brings in the meta-object code that finds and runs the slots.
class PrintCommandsSessionTests : public QObject {
    Q_OBJECT
private slots:
    void theCommentEditorStoresWithoutAnUndoPointAndTheCommentsAreSaved() {
        Session s;
        QVERIFY(s.Start());
        // Read before the editor opens, so the later comparison holds whatever the start itself
        // leaves in the undo store.
        const int undo_top = s.program.UndoStore().UndoTop();
        const bool can_undo = s.program.UndoStore().CanUndoMore();
        bool shown = false;
        // Runs inside the menu item's trigger(). A failing QVERIFY in here returns from the lambda
        // only, so `shown`, set after the type check, is what tells the slot that the expected
        // dialog came up.
        s.on_modal = [&](QDialog& dialog) {
            auto* form = qobject_cast<AllCommentsDialog*>(&dialog);
            QVERIFY(form);
            dialog.show();
            shown = true;
            // The typed comma does not reach the stored text, which reads "Start button". Return
            // takes the box on to the next input, so "Stop" ends up in comments_i[1].
            QTest::keyClicks(form->CommentBox, "Start, button");
            QTest::keyClick(form->CommentBox, Qt::Key_Return);
            QTest::keyClicks(form->CommentBox, "Stop");
            form->OkButton->click();
        };
        s.program.MainWindow()->ViewCommentsItem->trigger();
        QVERIFY(shown);
        QCOMPARE(s.program.program.comments_i[0], std::string("Start button"));
        QCOMPARE(s.program.program.comments_i[1], std::string("Stop"));
        QVERIFY(s.program.session.program_modified);
        QCOMPARE(s.program.UndoStore().UndoTop(), undo_top);
        QCOMPARE(s.program.UndoStore().CanUndoMore(), can_undo);
        // The toolbox shows the inputs' comments again.
        QCOMPARE(s.toolbox->CommentBoxes[0]->text(), QString("Start button"));

        const std::string path = s.folder.File("commented.q64");
        s.files.Choose(path);
        s.program.MainWindow()->FileSaveAsItem->trigger();
        // New empties the comments, so those compared after Open can only have come from the saved
        // file.
        s.program.MainWindow()->FileNewItem->trigger();
        QVERIFY(s.program.program.comments_i[0].empty());
        s.files.Choose(path);
        s.program.MainWindow()->FileOpenItem->trigger();
        QCOMPARE(s.program.program.comments_i[0], std::string("Start button"));
        QCOMPARE(s.program.program.comments_i[1], std::string("Stop"));
    }

    void theReportsPrintFromTheMenuAndTheToolbar() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        // Nothing drawn yet: nothing to print, and no file.
        s.program.MainWindow()->PrintParametersItem->trigger();
        // One message here and still one at the end of the slot: neither of the two later
        // printouts may raise another.
        QCOMPARE(s.messages.messages.size(), size_t(1));
        QCOMPARE(s.messages.messages[0].text, std::string("Nothing to Print! "));
        QVERIFY(!QFile::exists(pdf.path));

        s.Choose("Inputs", 0);
        // A single input contact in the first cell is enough to give the reports something to
        // print.
        s.Click(kCellContact, 0, 0.3, 0.2);
        s.program.MainWindow()->PrintParametersItem->trigger();
        QCOMPARE(PdfInfo(pdf.path, "Pages"), QString("1"));
        // Removed so that the next page count can only come from the toolbar's printout; a failed
        // removal would also stop the slot here.
        QVERIFY(QFile::remove(pdf.path));
        QMenu* drop_down = s.program.MainWindow()->toolbarPrintMenu;
        // Picked by position, so an action inserted above it in the drop-down would make this
        // print another report.
        drop_down->actions()[3]->trigger();  // "Comments"
        QCOMPARE(PdfInfo(pdf.path, "Pages"), QString("1"));
        QCOMPARE(s.messages.messages.size(), size_t(1));
    }

    // A rung comment of 300 characters prints whole in three lines inside the page, above the
    // footer at the foot of the page.
    void aLongRungCommentPrintsWholeInsideThePage() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        s.Choose("Inputs", 0);
        s.Click(kCellContact, 0, 0.3, 0.2);
        std::string comment;
        // Each sentence with a one-digit number is 40 characters long: seven give 280, the eighth
        // makes 320 and ends the loop, and the resize cuts that one to "Valve 8 OPENS WHEN T". The
        // numbers keep the sentences distinct.
        for (int n = 1; comment.size() < 300; ++n)
            comment += "Valve " + std::to_string(n) + " OPENS WHEN THE PRESSURE IS LOW. ";
        comment.resize(300);
        s.program.program.rung_comments[0] = comment;
        s.program.MainWindow()->PrintCommentsItem->trigger();
        QVERIFY(s.messages.messages.empty());
        const std::vector<PdfPageWords> pages = PdfWords(pdf.path);
        QCOMPARE(pages.size(), size_t(1));
        const QStringList outside = WordsOutsideThePrintableArea(pages[0]);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
        const QStringList rows = PdfRows(pages[0]);
        // The expected lines come from the report's own splitter, so this checks that each of them
        // reaches the page; the count of three pins the split. Rung numbers start at 1 here, while
        // rung_comments starts at 0.
        const std::vector<std::string> lines = RungCommentLines(1, comment);
        QCOMPARE(lines.size(), size_t(3));
        for (const std::string& line : lines) QVERIFY2(rows.contains(Squeezed(line)), line.c_str());
        QVERIFY2(rows.last().startsWith("FileName:"), qPrintable(rows.last()));
        // Only the lowest fifth passes: on a page 800 high, a top edge must lie beyond 640.
        for (const PdfWord& word : pages[0].words)
            if (word.text == "File") QVERIFY(word.box.top() > 0.8 * pages[0].size.height());
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::PrintCommandsSessionTests>(argc, argv);
}

#include "print_commands_session_test.moc"
