// A person draws a program in the started program: elements chosen in the toolbox and placed with
// the mouse, a wire clicked in, keys that move, delete and insert, then Save As, Open and more
// editing after the program's files are gone.
#include <QDir>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

#include "checker/ui/error_list_window.h"
#include "document/program_text_file.h"
#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {

class EditorSessionTests : public QObject {
    Q_OBJECT
private slots:
    // Every edit runs the check: Q1 placed as a contact with no coil shows its rows at once.
    void anEditRefreshesTheErrorList() {
        Session s;
        QVERIFY(s.Start());
        auto* errors = qobject_cast<ErrorListWindow*>(s.program.MainWindow()->error_list_window);
        QVERIFY(errors);
        QCOMPARE(errors->objectName(), QString("error_form"));
        const QAbstractItemModel* model = errors->ErrorGrid->model();
        QCOMPARE(model->rowCount(), 0);

        s.Choose("Relay Outputs", 0);
        s.Click(kCellContact, 0, 0.3, 0.2);
        QCOMPARE(int(s.program.program.ladder_cells[1]), 210);
        QVERIFY(model->rowCount() > 0);
        QCOMPARE(model->rowCount(), s.program.errors.RowCount() - 1);
        bool contact_row = false;
        for (int r = 0; r < model->rowCount(); ++r)
            contact_row = contact_row || (model->index(r, 2).data().toString() == "001" &&
                                          model->index(r, 3).data().toString() == "Contact - 1");
        QVERIFY(contact_row);
    }

    void drawSaveOpenAndEditOn() {
        Session s;
        QVERIFY(s.Start());

        // I1 on the first contact of rung 1 and Q1 on its coil.
        s.Choose("Inputs", 0);
        QCOMPARE(s.program.editor.tool_number, 210);
        s.Click(kCellContact, 0, 0.3, 0.2);
        s.Choose("Relay Outputs", 0);
        s.Click(kCellCoil, 0, 0.8, 0.2);
        QCOMPARE(s.Rung(0), std::string("73 210 133 133 133 133 133 133 133 148 81 210"));

        // A down wire under the first connection, and I2 on rung 2 below it. The first release
        // after the toolbox had the focus only brings the editor back.
        s.Click(kCellConnection, 0, 0.5, 0.8);
        if (s.program.program.ladder_cells[2] == 133) s.Click(kCellConnection, 0, 0.5, 0.8);
        QCOMPARE(int(s.program.program.ladder_cells[2]), 141);
        QCOMPARE(int(s.program.program.ladder_cells[14]), 130);
        s.Choose("Inputs", 1);
        s.Click(kCellContact, 3, 0.3, 0.2);
        QCOMPARE(int(s.program.program.ladder_cells[12]), 73);
        QCOMPARE(int(s.program.program.ladder_cells[13]), 211);
        QCOMPARE(s.editor_window->Grid()->Contact(3).operand.text, QString("I2"));

        // The arrow keys move the selection; Delete removes the element under it.
        s.Key(Qt::Key_Up);
        QCOMPARE(s.program.editor.selected_screen_index, 0);
        s.Key(Qt::Key_Down);
        QCOMPARE(s.program.editor.selected_screen_index, 3);
        s.Choose("Inputs", 2);
        s.Click(kCellContact, 4, 0.3, 0.2);
        QCOMPARE(int(s.program.program.ladder_cells[15]), 73);
        s.Key(Qt::Key_Left);
        s.Key(Qt::Key_Right);
        QCOMPARE(s.program.editor.selected_screen_index, 4);
        s.Key(Qt::Key_Delete);
        QCOMPARE(int(s.program.program.ladder_cells[15]), 128);
        // Shift+Insert puts an empty rung before rung 2.
        s.Key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(s.Rung(1),
                 std::string(std::string("128 128 128 128 128 128 128 128 128 ") + "128 128 128"));
        QCOMPARE(int(s.program.program.ladder_cells[24]), 73);

        // The main window as a person sees it (the picture lands in the build folder).
        s.program.MainWindow()->grab().save(
            QDir(QCoreApplication::applicationDirPath()).filePath("editor_session.png"));

        // Save As: the file is the committed one, byte for byte.
        const std::string path = s.folder.File("drawn.q64");
        s.files.Choose(path);
        s.program.MainWindow()->FileSaveAsItem->trigger();
        QVERIFY(QFile::exists(QString::fromStdString(path)));
        const std::string written = ReadBytes(path);
        WriteBytes(QDir(QCoreApplication::applicationDirPath()).filePath("drawn.q64").toStdString(),
                   written);
        QCOMPARE(written, ReadBytes(FixturePath("editor_session.q64")));
        const QStringList drawn = s.Labels();
        const auto cells = s.program.program.ladder_cells;

        // After New, Open draws the same cells again.
        s.program.MainWindow()->FileNewItem->trigger();
        QCOMPARE(s.Rung(0), std::string("128 128 128 128 128 128 128 128 128 128 128 128"));
        QVERIFY(s.Labels() != drawn);
        s.files.Choose(path);
        s.program.MainWindow()->FileOpenItem->trigger();
        QCOMPARE(s.program.program.ladder_cells, cells);
        QCOMPARE(s.Labels(), drawn);

        // With the file and Config.ini gone the session still edits and saves.
        QVERIFY(QFile::remove(QString::fromStdString(path)));
        QVERIFY(QFile::remove(QString::fromStdString(s.folder.File("Config.ini"))));
        QVERIFY(!s.editor_window->DrawingAreaEnabled());  // until the blink timer gives it back
        QMetaObject::invokeMethod(&s.editor_window->BlinkTimer, "timeout");
        s.Choose("Inputs", 3);
        s.Click(kCellContact, 9, 0.3, 0.2);
        QCOMPARE(int(s.program.program.ladder_cells[36]), 73);
        QCOMPARE(s.editor_window->Grid()->Contact(9).operand.text, QString("I4"));
        s.program.MainWindow()->FileSaveItem->trigger();
        QVERIFY(QFile::exists(QString::fromStdString(path)));

        // A right click pops the Edit menu up on I4; its cell item makes the contact normally
        // closed.
        MainWindow& main = *s.program.MainWindow();
        QTest::mouseClick(s.editor_window->Grid(), Qt::RightButton, {},
                          s.At(kCellContact, 9, 0.3, 0.2));
        QVERIFY(main.EditMenu->isVisible());
        QVERIFY(main.EditCopyItem->isEnabled());
        main.EditMenu->hide();
        QCOMPARE(main.toolbarButtons[ToolbarButton::Copy]->toolTip(), QString("&Copy"));
        main.CellItems[1]->trigger();
        QCOMPARE(int(s.program.program.ladder_cells[36]), 'I' + 26);
    }

    // A program file dropped on the editor over unsaved changes answered No: it is the program,
    // its undo history is gone, and Save writes to it.
    void dropAProgramFile() {
        Session s;
        QVERIFY(s.Start());
        const std::string dropped = s.folder.File("dropped.q64");
        WriteBytes(dropped, ReadBytes(FixturePath("editor_session.q64")));
        s.Choose("Inputs", 2);
        s.Click(kCellContact, 0, 0.3, 0.2);
        QCOMPARE(int(s.program.program.ladder_cells[1]), 212);
        QVERIFY(s.program.MainWindow()->EditUndoItem->isEnabled());

        s.messages.Script({MsgAnswer::No});
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
        QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.editor_window, &enter);
        QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.editor_window, &drop);
        QCoreApplication::processEvents();
        QVERIFY(!s.messages.messages.empty());
        QCOMPARE(s.messages.messages.back().text,
                 std::string("Do you want to save the changes you made?"));
        QCOMPARE(s.program.program.program_path, dropped);
        QCOMPARE(s.Rung(0), std::string("73 210 141 133 133 133 133 133 133 148 81 210"));
        QCOMPARE(s.program.MainWindow()->windowTitle(),
                 QString::fromStdString("P-LINK QV ( " + dropped + " )"));
        QVERIFY(!s.program.MainWindow()->EditUndoItem->isEnabled());
        QCOMPARE(s.editor_window->Grid()->Contact(0).operand.text, QString("I1"));

        s.Choose("Inputs", 3);
        s.Click(kCellContact, 9, 0.3, 0.2);
        QCOMPARE(int(s.program.program.ladder_cells[37]), 213);
        s.program.MainWindow()->FileSaveItem->trigger();
        QCOMPARE(ReadBytes(dropped), ProgramFileText(s.program.program));
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::EditorSessionTests>(argc, argv);
}

#include "editor_session_test.moc"
