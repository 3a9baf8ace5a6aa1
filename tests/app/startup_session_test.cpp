// The started program as a new user meets it: the child windows' layout right after start-up,
// the splash, the Edit menu's separators and the Undo and Redo commands of a program named on
// the command line. It runs on a screen taller than the editor may be, so that the error list's
// place under the editor shows.
#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <iterator>

#include "app/program_reset.h"
#include "app/ui/splash_window.h"
#include "document/program_text_file.h"
#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

struct ChildGeometry {
    QRect editor;
    QRect errors;
};

ChildGeometry GeometryOf(const MainWindow& main) {
    return {main.SubWindowOf(main.editor_window)->geometry(),
            main.SubWindowOf(main.error_list_window)->geometry()};
}

// A program file in the session's folder whose first rung is I1 on its first contact and Q1 on
// its coil; its path, empty when it could not be written.
std::string WriteProgramOfOneRung(const Session& s) {
    LadderProgram saved;
    ResetToNewProgram(saved);
    const uint8_t rung[] = {73, 210, 133, 133, 133, 133, 133, 133, 133, 148, 81, 210};
    std::copy(std::begin(rung), std::end(rung), saved.ladder_cells.begin());
    const std::string path = s.folder.File("plant.q64");
    return WriteProgramFile(saved, path) ? path : std::string();
}

}  // namespace

class StartupSessionTests : public QObject {
    Q_OBJECT
private slots:
    // The list sits directly under the editor from the start, as after File > New; hiding it
    // gives the editor its height, showing it takes that back.
    void startUpLayoutIsTheLayoutAfterNew() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        const ChildGeometry start = GeometryOf(main);
        // The editor stops at its highest size, well short of the room the screen offers.
        QCOMPARE(start.editor.topLeft(), QPoint(0, 0));
        QCOMPARE(start.editor.height(), qRound(9920 / 15.0));
        QCOMPARE(start.errors.top(), start.editor.height());
        QCOMPARE(start.errors.width(), start.editor.width());
        QVERIFY(start.errors.height() > 0);

        main.FileNewItem->trigger();
        QCOMPARE(GeometryOf(main).editor, start.editor);
        QCOMPARE(GeometryOf(main).errors, start.errors);

        // View > Program Errors off and on, then the list's own close and View > Program Errors.
        QWidget* errors = main.SubWindowOf(main.error_list_window);
        const QRect grown(0, 0, start.editor.width(),
                          start.editor.height() + start.errors.height());
        for (int way = 0; way < 2; ++way) {
            if (way == 0)
                main.ViewProgramErrorsItem->trigger();
            else
                main.error_list_window->close();
            QVERIFY(errors->isHidden());
            QVERIFY(!main.ViewProgramErrorsItem->isChecked());
            QCOMPARE(GeometryOf(main).editor, grown);
            main.ViewProgramErrorsItem->trigger();
            QVERIFY(errors->isVisible());
            QCOMPARE(GeometryOf(main).editor, start.editor);
            QCOMPARE(GeometryOf(main).errors, start.errors);
        }

        // After the print-footer mode the list is back directly under the editor.
        main.EditPrintFooterItem->trigger();
        QCOMPARE(GeometryOf(main).editor.height(), qRound(9920 / 15.0));
        main.EditPrintFooterItem->trigger();
        QCOMPARE(GeometryOf(main).errors.top(), GeometryOf(main).editor.height());
    }

    // An empty settings store gives the main window its default 6500 x 6500 twips; the splash is
    // centred on the screen all the same.
    void splashIsCentredOnTheScreenOnAFirstStart() {
        Session s;
        QSize main_size;
        QPoint splash_centre;
        s.on_modal = [&](QDialog& dialog) {
            if (!qobject_cast<SplashWindow*>(&dialog)) return;
            main_size = s.program.MainWindow()->size();
            dialog.show();
            splash_centre = dialog.frameGeometry().center();
            dialog.hide();
        };
        QVERIFY(s.Start());
        QCOMPARE(main_size, QSize(433, 433));
        QCOMPARE(splash_centre, s.program.MainWindow()->screen()->availableGeometry().center());
    }

    // The separators among a contact's and an output coil's cell items show only their line.
    void separatorsCarryNoText() {
        Session s;
        QVERIFY(s.Start(WriteProgramOfOneRung(s)));
        MainWindow& main = *s.program.MainWindow();
        for (int kind : {kCellContact, kCellCoil}) {
            QTest::mouseClick(s.editor_window->Grid(), Qt::RightButton, {},
                              s.At(kind, 0, 0.3, 0.2));
            QVERIFY(main.EditMenu->isVisible());
            main.EditMenu->hide();
            int separators = 0;
            for (QAction* item : main.CellItems)
                if (item->isVisible() && item->isSeparator()) ++separators;
            QCOMPARE(separators, kind == kCellContact ? 3 : 2);
            for (const QAction* action : main.findChildren<QAction*>()) {
                QVERIFY2(action->text() != "-", qPrintable(action->objectName()));
                if (action->isSeparator()) QVERIFY(action->text().isEmpty());
            }
        }
    }

    // A program named on the command line has nothing to undo or redo until it is edited.
    void undoAndRedoStayOffAfterACommandLineStartUntilAnEdit() {
        Session s;
        const std::string path = WriteProgramOfOneRung(s);
        QVERIFY(!path.empty());
        // Another window has the activation while the program comes up, as when the desktop
        // gives it to the main window only later: the editor is not activated at start-up.
        QWidget elsewhere;
        s.on_modal = [&elsewhere](QDialog& dialog) {
            if (!qobject_cast<SplashWindow*>(&dialog)) return;
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
        };
        QVERIFY(s.Start(path));
        QCOMPARE(s.Rung(0), std::string("73 210 133 133 133 133 133 133 133 148 81 210"));
        MainWindow& main = *s.program.MainWindow();
        QAction* undo[] = {main.EditUndoItem, main.toolbarButtons[ToolbarButton::Undo]};
        QAction* redo[] = {main.EditRedoItem, main.toolbarButtons[ToolbarButton::Redo]};
        for (QAction* command : {undo[0], undo[1], redo[0], redo[1]})
            QVERIFY2(!command->isEnabled(), qPrintable(command->objectName()));

        s.Choose("Inputs", 1);
        s.Click(kCellContact, 3, 0.3, 0.2);
        QCOMPARE(int(s.program.program.ladder_cells[13]), 211);
        for (QAction* command : undo) QVERIFY(command->isEnabled());
        for (QAction* command : redo) QVERIFY(!command->isEnabled());
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    // A 1280 x 1024 screen without window frames.
    const std::string screen =
        "offscreen:configfile=" + plinkqv::test::FixturePath("offscreen_1280x1024.json");
    qputenv("QT_QPA_PLATFORM", screen.c_str());
    return plinkqv::test::RunQtTests<plinkqv::test::StartupSessionTests>(argc, argv);
}

#include "startup_session_test.moc"
