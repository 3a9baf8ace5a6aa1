// The main window's lock and Options > Device Simulator in the started program: while locked no
// shortcut, toolbar button or ladder cell answers, and everything comes back as it was; the
// command opens the simulator over the logging stand-in of the library (after the program check
// when there are rungs), closing the main window closes the simulator first, and a library that
// cannot be had leaves the main window as it was.
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "simulation/ui/device_simulator_window.h"
#include "tests/app/editor_session.h"
#include "tests/support/kavro_call_log.h"
#include "tests/support/ladder_rungs.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

bool MenusOn(MainWindow& main) {
    for (QMenu* menu : {main.FileMenu, main.EditMenu, main.ViewMenu, main.ConfigMenu,
                        main.SimulationMenu, main.TransferMenu, main.OptionsMenu, main.HelpMenu})
        if (!menu->menuAction()->isEnabled()) return false;
    return true;
}

QWidget* ToolbarWidget(MainWindow& main, ToolbarButton button) {
    return main.toolbarMain->widgetForAction(main.toolbarButtons[button]);
}

class DeviceSimulatorCommandTests : public QObject {
    Q_OBJECT
private slots:
    void theLockStopsShortcutsButtonsAndCells() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        PutI1ToQ1(s.program.program);
        s.pump.on_pass = [&](int) { main.SimulationStopItem->trigger(); };
        // F5, the toolbar's With PC, Ctrl+Q and a cell click, each counted by what it does.
        auto try_all = [&] {
            const int passes = s.pump.passes;
            QTest::keyClick(s.editor_window->Grid(), Qt::Key_F5);
            QTest::mouseClick(ToolbarWidget(main, ToolbarButton::SimulationWithPC), Qt::LeftButton);
            const int sessions = s.pump.passes - passes;
            s.Click(kCellContact, 4, 0.5, 0.5);
            return sessions;
        };
        QVERIFY(main.isActiveWindow());
        s.program.editor.selected_cell_index = 0;
        main.EnableEditMenus(false);
        QVERIFY(!MenusOn(main) && !main.toolbarMain->isEnabled());
        QCOMPARE(try_all(), 0);
        QCOMPARE(s.program.editor.selected_cell_index, int16_t(0));
        QSignalSpy exits(main.FileExitItem, &QAction::triggered);
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(exits.count(), 0);
        QVERIFY(main.isVisible());

        main.EnableEditMenus(true);
        QVERIFY(MenusOn(main) && main.toolbarMain->isEnabled());
        QVERIFY(!main.SimulationStopItem->isEnabled());  // off before the lock, off after it
        QVERIFY(!main.toolbarButtons[ToolbarButton::SimulationEnd]->isEnabled());
        QCOMPARE(try_all(), 2);
        QVERIFY(s.program.editor.selected_cell_index != 0);
        s.program.session.program_modified = false;  // no question at the close
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(exits.count(), 1);
        QVERIFY(!main.isVisible());
    }

    void theCommandOpensTheSimulatorAndTheMainCloseClosesItFirst() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        QVERIFY(log.Loaded());
        Session s(KAVRO_CALL_LOG_PATH);
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        PutI1ToQ1(s.program.program);
        main.OptionsDeviceSimulatorItem->trigger();
        DeviceSimulatorWindow* window = s.program.DeviceSimulator().Window();
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->parentWidget());
        QVERIFY(!MenusOn(main) && !main.toolbarMain->isEnabled());
        QVERIFY(!s.toolbox->isEnabled());
        QVERIFY(!s.editor_window->DrawingAreaEnabled());
        QVERIFY(s.messages.messages.empty());
        QVERIFY(s.simulator_timers.startup);
        QCOMPARE(log.Count("StartDLLTimer"), 1);

        main.close();
        QCOMPARE(log.Count("EndDLLTimer"), 1);
        QVERIFY(!s.program.DeviceSimulator().Window() ||
                !s.program.DeviceSimulator().Window()->isVisible());
        QVERIFY(MenusOn(main) && s.toolbox->isEnabled() && s.editor_window->DrawingAreaEnabled());
        QVERIFY(!main.isVisible());
    }

    void aProgramWithErrorsOpensNothing() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        Session s(KAVRO_CALL_LOG_PATH);
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        PutI1ToQ1(s.program.program);
        s.program.errors.AddErrorRow(1, ErrLocCoil, 0, "Coil missing");
        s.messages.messages.clear();
        main.OptionsDeviceSimulatorItem->trigger();
        QVERIFY(!s.program.DeviceSimulator().Window());
        QVERIFY(!s.messages.messages.empty());
        QVERIFY(QString::fromStdString(s.messages.messages.back().text)
                    .startsWith("Few errors have been noticed"));
        QCOMPARE(log.Count("InitialiseDLL"), 0);
        QVERIFY(MenusOn(main));
    }

    // A missing library or a missing function: its box, and the main window as it was.
    void aLibraryThatCannotBeHadLeavesTheMainWindow() {
        for (const char* library : {"/nonexistent/libKavrodll.so", KAVRO_LACKING_LIBRARY_PATH}) {
            Session s(library);
            QVERIFY(s.Start());
            MainWindow& main = *s.program.MainWindow();
            s.messages.messages.clear();
            main.OptionsDeviceSimulatorItem->trigger();
            QVERIFY(!s.program.DeviceSimulator().Window());
            QCOMPARE(s.messages.messages.size(), size_t{1});
            QCOMPARE(s.messages.messages[0].icon, MsgIcon::Critical);
            QVERIFY(MenusOn(main) && main.toolbarMain->isEnabled());
            QVERIFY(s.toolbox->isEnabled() && s.editor_window->DrawingAreaEnabled());
            QVERIFY(main.OptionsDeviceSimulatorItem->isEnabled());
        }
    }
};

}  // namespace
}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::DeviceSimulatorCommandTests>(argc, argv);
}

#include "device_simulator_command_test.moc"
