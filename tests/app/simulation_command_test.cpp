// Simulation > With PC in the started program: the panel opens and the list and the toolbox
// close, an input switched on the panel lights its lamp and colours its rung at the next frame,
// Stop puts everything back, and the program stays as it was.
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QTableWidget>

#include "document/cell_vocabulary.h"
#include "platform/twips.h"
#include "simulation/sim_ladder_view.h"
#include "simulation/ui/device_screen_form.h"
#include "simulation/ui/io_panel_window.h"
#include "simulation/ui/run_parameters_window.h"
#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {

// I1, three links, a Q1 contactor in the first rung.
void PutI1ToQ1(Session& s) {
    const uint8_t line[12] = {'I',       210,       CellHLink, CellHLink,     CellHLink, CellHLink,
                              CellHLink, CellHLink, CellHLink, CoilContactor, 'Q',       210};
    std::copy(std::begin(line), std::end(line), s.program.program.ladder_cells.begin());
}

class SimulationCommandTests : public QObject {
    Q_OBJECT
private slots:
    void anInputOnThePanelLightsItsLampAndStopPutsEverythingBack() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        PutI1ToQ1(s);
        const auto cells = s.program.program.ladder_cells;
        const bool modified = s.program.session.program_modified;
        IoPanelWindow* panel = nullptr;
        bool list_closed = false;
        bool new_off = false;
        uint32_t lamp = 0;
        Rgb contact = 0, coil = 0;
        s.pump.on_pass = [&](int pass) {
            if (pass == 1) {
                panel = main.findChild<IoPanelWindow*>();
                QVERIFY(panel && panel->isVisible());
                list_closed = !main.ShownFrameOf(main.error_list_window) &&
                              !main.ShownFrameOf(main.toolbox_window) &&
                              !main.ViewProgramErrorsItem->isChecked();
                // The editing commands off, Stop on, Find and the View's own items as they were.
                new_off = !main.FileNewItem->isEnabled() && !main.FileSaveItem->isEnabled() &&
                          !main.EditUndoItem->isEnabled() &&
                          !main.SimulateWithPcItem->isEnabled() &&
                          !main.SimulateWithDeviceItem->isEnabled() &&
                          !main.ViewProgramErrorsItem->isEnabled() &&
                          main.SimulationStopItem->isEnabled() && main.EditFindItem->isEnabled();
                panel->InputChecks[0]->click();  // I1 on
            }
            if (pass == 10) {  // a frame later
                lamp = panel->OutputLampShapes[0]->FillColor().rgb() & 0xFFFFFF;
                contact = s.editor_window->CellBackColor(kCellContact, 0);
                coil = s.editor_window->CellBackColor(kCellCoil, 0);
                main.SimulationStopItem->trigger();
            }
        };
        main.SimulateWithPcItem->trigger();
        QVERIFY(s.pump.passes >= 10);
        QVERIFY(list_closed);
        QVERIFY(new_off);
        QCOMPARE(lamp, 0xFF0000u);
        QCOMPARE(contact, kSimSelectedOnBackColor);  // I1 is the selected cell
        QCOMPARE(coil, kSimOnBackColor);
        // Everything back: the panel gone, the list and the toolbox shown, editing colours, the
        // commands on, the program and its flag unchanged.
        QVERIFY(!main.findChild<IoPanelWindow*>());
        QVERIFY(main.ShownFrameOf(main.error_list_window) &&
                main.ShownFrameOf(main.toolbox_window));
        QVERIFY(main.ViewProgramErrorsItem->isChecked() &&
                main.ViewFunctionToolboxItem->isChecked());
        QCOMPARE(s.editor_window->CellBackColor(kCellContact, 1), kContactBackColor);
        QVERIFY(main.FileNewItem->isEnabled());
        QVERIFY(!s.program.session.simulation_running);
        QVERIFY(s.program.program.ladder_cells == cells);
        QCOMPARE(s.program.session.program_modified, modified);
        QCOMPARE(s.program.simulation.analog_inputs[0], int16_t(0));
    }

    // Shift+F5 in the panel stops like Simulation > Stop: the session ends at its next pass.
    void shiftF5InThePanelEndsTheSession() {
        Session s;
        QVERIFY(s.Start());
        PutI1ToQ1(s);
        MainWindow& main = *s.program.MainWindow();
        s.pump.on_pass = [&](int pass) {
            if (pass != 1) return;
            auto* panel = main.findChild<IoPanelWindow*>();
            QVERIFY(panel);
            QTest::keyClick(panel, Qt::Key_F5, Qt::ShiftModifier);
        };
        main.SimulateWithPcItem->trigger();
        QCOMPARE(s.pump.passes, 1);
        QVERIFY(!main.findChild<IoPanelWindow*>());
        QVERIFY(!s.program.session.simulation_running);
    }

    // Closing the main window during a session asks 4210: Yes stops the session, which ends
    // before the window goes; No keeps both.
    void closingTheMainWindowAsksToEndTheSession() {
        const std::string question = "Do you want to end simulation before exit? ";
        for (const bool yes : {true, false}) {
            Session s;
            QVERIFY(s.Start());
            PutI1ToQ1(s);
            MainWindow& main = *s.program.MainWindow();
            s.messages.messages.clear();
            s.messages.Script({yes ? MsgAnswer::Yes : MsgAnswer::No});
            bool panel_at_close = false;
            s.pump.on_pass = [&](int pass) {
                if (pass == 2) {
                    main.close();
                    panel_at_close = main.findChild<IoPanelWindow*>() != nullptr;
                }
                if (pass == 5) main.SimulationStopItem->trigger();
            };
            main.SimulateWithPcItem->trigger();
            QVERIFY(!s.messages.messages.empty());
            QCOMPARE(s.messages.messages[0].text, question);
            QVERIFY(panel_at_close);  // nothing goes while the session still runs
            QCOMPARE(s.pump.passes, yes ? 2 : 5);
            QVERIFY(!main.findChild<IoPanelWindow*>());
            QCOMPARE(main.isVisible(), !yes);
        }
    }

    // The block dialogs a session shows are unloaded at its end in the session's order: the
    // analog function before the timer.
    void theEndUnloadsTheOpenBlockDialogsInOrder() {
        Session s;
        QVERIFY(s.Start());
        PutI1ToQ1(s);
        uint8_t* cells = s.program.program.ladder_cells.data();
        cells[0] = 'T';   // T1 in place of I1
        cells[12] = 'A';  // A1 -> Q2 in the second rung
        cells[13] = 210;
        for (int i = 14; i < 21; ++i) cells[i] = CellHLink;
        cells[21] = CoilContactor;
        cells[22] = 'Q';
        cells[23] = 211;
        MainWindow& main = *s.program.MainWindow();
        QStringList unloaded;
        s.pump.on_pass = [&](int pass) {
            if (pass == 1) {
                for (int cell : {0, 3}) {
                    s.Click(kCellContact, cell, 0.3, 0.2);
                    main.CellItems[9]->trigger();
                }
                for (QDialog* dialog : main.findChildren<QDialog*>()) {
                    const QString name = dialog->objectName();
                    QObject::connect(dialog, &QObject::destroyed,
                                     [&unloaded, name] { unloaded << name; });
                    QObject::connect(dialog, &QDialog::finished,
                                     [&unloaded, name] { unloaded << name; });
                }
            }
            if (pass == 2) main.SimulationStopItem->trigger();
        };
        main.SimulateWithPcItem->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        unloaded.removeDuplicates();
        QCOMPARE(unloaded, QStringList({"analog_form", "timer_form"}));
    }

    // The device screen: loaded with the session in its PC layout, View > Device Screen hides and
    // shows it, the window manager's close hides it and unchecks the item, and Stop unloads it.
    void theDeviceScreenFollowsTheSessionAndItsViewItem() {
        Session s;
        QVERIFY(s.Start());
        PutI1ToQ1(s);
        MainWindow& main = *s.program.MainWindow();
        bool shown = false, hidden_by_view = false, shown_again = false, closed = false;
        int width = 0;
        s.pump.on_pass = [&](int pass) {
            auto* screen = main.findChild<DeviceScreenForm*>();
            QVERIFY(screen);
            if (pass == 1) {
                shown = screen->isVisible() && main.ViewTextDisplayItem->isChecked() &&
                        main.ViewTextDisplayItem->isEnabled();
                width = PixelsToTwips(screen->width());
                main.ViewTextDisplayItem->trigger();
                hidden_by_view = !screen->isVisible() && !main.ViewTextDisplayItem->isChecked();
                main.ViewTextDisplayItem->trigger();
                shown_again = screen->isVisible() && main.ViewTextDisplayItem->isChecked();
                screen->close();
                closed = !screen->isVisible() && !main.ViewTextDisplayItem->isChecked();
            }
            if (pass == 2) main.SimulationStopItem->trigger();
        };
        main.SimulateWithPcItem->trigger();
        QVERIFY(shown);
        QCOMPARE(width, kDeviceScreenPcWidth);
        QVERIFY(hidden_by_view);
        QVERIFY(shown_again);
        QVERIFY(closed);
        QVERIFY(!main.findChild<DeviceScreenForm*>());
        QVERIFY(!main.ViewTextDisplayItem->isChecked());
    }

    // View > Parameters opens the window, its mark and its toolbar button follow, and the
    // session's end unloads it.
    void theParametersWindowFollowsItsViewItemAndTheSession() {
        Session s;
        QVERIFY(s.Start());
        PutI1ToQ1(s);
        MainWindow& main = *s.program.MainWindow();
        QAction* button = main.toolbarButtons[ToolbarButton::Parameters];
        main.ViewParametersItem->trigger();
        QVERIFY(main.findChild<RunParametersWindow*>());
        QVERIFY(main.ViewParametersItem->isChecked() && button->isChecked());
        QCOMPARE(button->toolTip(), QString("Hide Parameters"));
        main.ViewParametersItem->trigger();  // unloaded again
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main.findChild<RunParametersWindow*>());
        QVERIFY(!main.ViewParametersItem->isChecked() && !button->isChecked());
        QCOMPARE(button->toolTip(), QString("Show Parameters"));

        // Opened while editing, then a timer added: the session's start brings its row.
        main.ViewParametersItem->trigger();
        auto* window = main.findChild<RunParametersWindow*>();
        QVERIFY(window);
        const int rows_before = window->TimerGrid->rowCount();
        uint8_t* cells = s.program.program.ladder_cells.data();
        cells[12] = 'T';
        cells[13] = 210;
        for (int i = 14; i < 21; ++i) cells[i] = CellHLink;
        cells[21] = CoilContactor;
        cells[22] = 'Q';
        cells[23] = 211;  // T1 -> Q2
        int rows_in_session = 0;
        bool open_in_session = false;
        s.pump.on_pass = [&](int pass) {
            if (pass == 1) {
                open_in_session = main.findChild<RunParametersWindow*>() != nullptr;
                rows_in_session = window->TimerGrid->rowCount();
            }
            if (pass == 3) main.SimulationStopItem->trigger();
        };
        main.SimulateWithPcItem->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open_in_session);
        QCOMPARE(rows_in_session, rows_before + 1);
        QVERIFY(!main.findChild<RunParametersWindow*>());
        QVERIFY(!main.ViewParametersItem->isChecked());
        QVERIFY(s.messages.messages.empty());
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::SimulationCommandTests>(argc, argv);
}

#include "simulation_command_test.moc"
