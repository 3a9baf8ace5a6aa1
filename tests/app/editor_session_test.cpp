// A person draws a program in the started program: elements chosen in the toolbox and placed with
// the mouse, a wire clicked in, keys that move, delete and insert, then Save As, Open and more
// editing after the program's files are gone.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include "app/frm_main.h"
#include "app/startup.h"
#include "document/program_text_file.h"
#include "editor/form1.h"
#include "editor/form2.h"
#include "platform/recording_message_service.h"
#include "tests/support/fakes.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {
namespace {

// The started program over a scratch folder, on a 768-pixel screen of 96 DPI.
struct Session {
    Session() {
        qputenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        qputenv("XDG_RUNTIME_DIR", folder.path().c_str());
        QFile::copy(QString::fromStdString(FixturePath("../../resources/Config.ini")),
                    QString::fromStdString(folder.File("Config.ini")));
    }
    bool Start() {
        const char* argv[] = {"plinkqv"};
        if (!program.Main(1, argv)) return false;
        form1 = qobject_cast<Form1*>(program.MainWindow()->Form1);
        form2 = qobject_cast<Form2*>(program.MainWindow()->Form2);
        return form1 && form2;
    }
    // A click on a toolbox row's label: that element becomes the tool.
    void Choose(const char* category, int row) {
        QAction* button = form2->findChild<QAction*>(category);
        QVERIFY(button);
        button->trigger();
        auto* label = form2->findChild<QLabel*>(QString("lblElement_%1").arg(row));
        QVERIFY(label && label->isVisible());
        QTest::mouseClick(label, Qt::LeftButton);
    }
    QPoint At(int kind, int index, double fx, double fy) const {
        const QRect r = form1->Grid()->CellRect(kind, index);
        return {r.left() + 1 + int(fx * (r.width() - 2)), r.top() + 1 + int(fy * (r.height() - 2))};
    }
    void Click(int kind, int index, double fx, double fy) {
        QTest::mouseClick(form1->Grid(), Qt::LeftButton, {}, At(kind, index, fx, fy));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(form1->Grid(), key, modifiers);
    }
    std::string Rung(int rung) const {
        std::string text;
        for (int i = 0; i < 12; ++i) {
            if (i) text += ' ';
            text += std::to_string(program.program.gbytLadderCells[size_t(rung * 12 + i)]);
        }
        return text;
    }
    QStringList Labels() const {
        QStringList labels;
        const LadderGrid& grid = *form1->Grid();
        for (int e = 0; e < 30; ++e)
            labels << (grid.Contact(e).operand.visible ? grid.Contact(e).operand.text : "-");
        for (int k = 0; k < 10; ++k)
            labels << (grid.Coil(k).operand.visible ? grid.Coil(k).operand.text : "-");
        return labels;
    }

    ScratchFolder folder;
    RecordingMessageService messages;
    ScriptedFileChooser files;
    FixedDisplayMetrics display{768, 96, 96};
    Application program{{&messages, [](QDialog&) {}, &files, &display}};
    Form1* form1 = nullptr;
    Form2* form2 = nullptr;
};

}  // namespace

class EditorSessionTests : public QObject {
    Q_OBJECT
private slots:
    void drawSaveOpenAndEditOn() {
        Session s;
        QVERIFY(s.Start());

        // I1 on the first contact of rung 1 and Q1 on its coil.
        s.Choose("Inputs", 0);
        QCOMPARE(s.program.editor.gintToolNumber, 210);
        s.Click(kCellContact, 0, 0.3, 0.2);
        s.Choose("Relay Outputs", 0);
        s.Click(kCellCoil, 0, 0.8, 0.2);
        QCOMPARE(s.Rung(0), std::string("73 210 133 133 133 133 133 133 133 148 81 210"));

        // A down wire under the first connection, and I2 on rung 2 below it. The first release
        // after the toolbox had the focus only brings the editor back.
        s.Click(kCellConnection, 0, 0.5, 0.8);
        if (s.program.program.gbytLadderCells[2] == 133) s.Click(kCellConnection, 0, 0.5, 0.8);
        QCOMPARE(int(s.program.program.gbytLadderCells[2]), 141);
        QCOMPARE(int(s.program.program.gbytLadderCells[14]), 130);
        s.Choose("Inputs", 1);
        s.Click(kCellContact, 3, 0.3, 0.2);
        QCOMPARE(int(s.program.program.gbytLadderCells[12]), 73);
        QCOMPARE(int(s.program.program.gbytLadderCells[13]), 211);
        QCOMPARE(s.form1->Grid()->Contact(3).operand.text, QString("I2"));

        // The arrow keys move the selection; Delete removes the element under it.
        s.Key(Qt::Key_Up);
        QCOMPARE(s.program.editor.gintSelScreenIndex, 0);
        s.Key(Qt::Key_Down);
        QCOMPARE(s.program.editor.gintSelScreenIndex, 3);
        s.Choose("Inputs", 2);
        s.Click(kCellContact, 4, 0.3, 0.2);
        QCOMPARE(int(s.program.program.gbytLadderCells[15]), 73);
        s.Key(Qt::Key_Left);
        s.Key(Qt::Key_Right);
        QCOMPARE(s.program.editor.gintSelScreenIndex, 4);
        s.Key(Qt::Key_Delete);
        QCOMPARE(int(s.program.program.gbytLadderCells[15]), 128);
        // Shift+Insert puts an empty rung before rung 2.
        s.Key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(s.Rung(1),
                 std::string(std::string("128 128 128 128 128 128 128 128 128 ") + "128 128 128"));
        QCOMPARE(int(s.program.program.gbytLadderCells[24]), 73);

        // The main window as a person sees it (the picture lands in the build folder).
        s.program.MainWindow()->grab().save(
            QDir(QCoreApplication::applicationDirPath()).filePath("editor_session.png"));

        // Save As: the file is the committed one, byte for byte.
        const std::string path = s.folder.File("drawn.q64");
        s.files.Choose(path);
        s.program.MainWindow()->mnuFileSaveAs->trigger();
        QVERIFY(QFile::exists(QString::fromStdString(path)));
        const std::string written = ReadBytes(path);
        WriteBytes(QDir(QCoreApplication::applicationDirPath()).filePath("drawn.q64").toStdString(),
                   written);
        QCOMPARE(written, ReadBytes(FixturePath("editor_session.q64")));
        const QStringList drawn = s.Labels();
        const auto cells = s.program.program.gbytLadderCells;

        // After New, Open draws the same cells again.
        s.program.MainWindow()->mnuFileNew->trigger();
        QCOMPARE(s.Rung(0), std::string("128 128 128 128 128 128 128 128 128 128 128 128"));
        QVERIFY(s.Labels() != drawn);
        s.files.Choose(path);
        s.program.MainWindow()->mnuFileOpen->trigger();
        QCOMPARE(s.program.program.gbytLadderCells, cells);
        QCOMPARE(s.Labels(), drawn);

        // With the file and Config.ini gone the session still edits and saves.
        QVERIFY(QFile::remove(QString::fromStdString(path)));
        QVERIFY(QFile::remove(QString::fromStdString(s.folder.File("Config.ini"))));
        QVERIFY(!s.form1->Picture4->isEnabled());  // until the blink timer gives it back
        QMetaObject::invokeMethod(&s.form1->BlinkTimer, "timeout");
        s.Choose("Inputs", 3);
        s.Click(kCellContact, 9, 0.3, 0.2);
        QCOMPARE(int(s.program.program.gbytLadderCells[36]), 73);
        QCOMPARE(s.form1->Grid()->Contact(9).operand.text, QString("I4"));
        s.program.MainWindow()->mnuFileSave->trigger();
        QVERIFY(QFile::exists(QString::fromStdString(path)));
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
        QCOMPARE(int(s.program.program.gbytLadderCells[1]), 212);
        QVERIFY(s.program.MainWindow()->mnuEditUndo->isEnabled());

        s.messages.Script({MsgAnswer::No});
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
        QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.form1, &enter);
        QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.form1, &drop);
        QCoreApplication::processEvents();
        QVERIFY(!s.messages.messages.empty());
        QCOMPARE(s.messages.messages.back().text,
                 std::string("Do you want to save the changes you made?"));
        QCOMPARE(s.program.program.gstrProgramPath, dropped);
        QCOMPARE(s.Rung(0), std::string("73 210 141 133 133 133 133 133 133 148 81 210"));
        QCOMPARE(s.program.MainWindow()->windowTitle(),
                 QString::fromStdString("P-LINK QV ( " + dropped + " )"));
        QVERIFY(!s.program.MainWindow()->mnuEditUndo->isEnabled());
        QCOMPARE(s.form1->Grid()->Contact(0).operand.text, QString("I1"));

        s.Choose("Inputs", 3);
        s.Click(kCellContact, 9, 0.3, 0.2);
        QCOMPARE(int(s.program.program.gbytLadderCells[37]), 213);
        s.program.MainWindow()->mnuFileSave->trigger();
        QCOMPARE(ReadBytes(dropped), ProgramFileText(s.program.program));
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::EditorSessionTests>(argc, argv);
}

#include "editor_session_test.moc"
