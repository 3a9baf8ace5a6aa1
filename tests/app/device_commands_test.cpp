// The device operations in the started program: Transfer > Program and the toolbar's "Transfer"
// open the Transfer dialog modally, Transfer > Device Clock, the
// toolbar's "ClockTransfer" and Configuration > Device Utilities open their windows, the password
// prompt is the program's PasswordCheckDialog, and the guards' main-window steps reach the menus.
#include "link/ui/password_check_dialog.h"
#include "link/ui/transfer_dialog.h"
#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {

class DeviceCommandTests : public QObject {
    Q_OBJECT
private slots:
    void transferOpensTheDialogModally() {
        Session s;
        QVERIFY(s.Start());
        QStringList shown;
        // The name is noted before the checks because QVERIFY returns from this lambda only, not
        // from the test. The list compared after both triggers therefore still shows which dialogs
        // came up, even when a check in here has failed.
        s.on_modal = [&](QDialog& dialog) {
            shown << dialog.objectName();
            QVERIFY(dialog.isModal());
            auto* form = qobject_cast<TransferDialog*>(&dialog);
            QVERIFY(form);
            form->ExitButton->click();
        };
        MainWindow& main = *s.program.MainWindow();
        main.TransferProgramItem->trigger();
        main.toolbarButtons[ToolbarButton::Transfer]->trigger();
        QCOMPARE(shown, QStringList({"transfer_form", "transfer_form"}));
    }

    void theClockAndTheUtilitiesOpenModally() {
        Session s;
        QVERIFY(s.Start());
        QStringList shown;
        std::optional<QPoint> corner;
        s.on_modal = [&](QDialog& dialog) {
            shown << dialog.objectName();
            QVERIFY(dialog.isModal());
            dialog.move(40, 30);
            // Read while the dialog is up and after the move, so a clock window must report 40,
            // 30. Each dialog overwrites the variable, which is why the first comparison follows
            // directly on the first trigger; the utilities window, opened last, leaves it empty.
            corner = s.program.Device().ClockWindowTopLeft();
            dialog.reject();
        };
        MainWindow& main = *s.program.MainWindow();
        main.TransferDeviceClockItem->trigger();
        QCOMPARE(corner, std::optional<QPoint>(QPoint(40, 30)));
        main.toolbarButtons[ToolbarButton::ClockTransfer]->trigger();
        main.ConfigDeviceUtilitiesItem->trigger();
        QCOMPARE(corner, std::nullopt);  // no clock window open
        QCOMPARE(shown,
                 QStringList({"frmClockSettings", "frmClockSettings", "frmDeviceUtilities"}));
        QCOMPARE(s.program.Device().ClockWindowTopLeft(), std::nullopt);
    }

    void thePromptAndTheMainCommandSteps() {
        Session s;
        QVERIFY(s.Start());
        s.on_modal = [](QDialog& dialog) {
            auto* prompt = qobject_cast<PasswordCheckDialog*>(&dialog);
            QVERIFY(prompt);
            prompt->PasswordDigitsBox->setText("0042");
            prompt->OkButton->click();
        };
        // The typed text is read as a decimal number and its leading zeros drop out: "0042" gives
        // 42, where an octal reading would give 34.
        QCOMPARE(s.program.Device().Prompt().AskDevicePassword(), std::optional<uint16_t>(42));

        MainWindow& main = *s.program.MainWindow();
        DeviceSessionView& view = s.program.Device().View();
        view.EnableMainCommands(false);
        view.DisableSimulationEnd();
        QVERIFY(!main.TransferProgramItem->isEnabled());
        QVERIFY(!main.SimulationStopItem->isEnabled());
        QVERIFY(!main.toolbarButtons[ToolbarButton::SimulationEnd]->isEnabled());
        // Turning the main commands back on does not undo DisableSimulationEnd: the Program item
        // is enabled again, while the stop item stays off.
        view.EnableMainCommands(true);
        QVERIFY(main.TransferProgramItem->isEnabled());
        QVERIFY(!main.SimulationStopItem->isEnabled());

        // Both values are moved away from what the reset leaves behind, so the checks pass only if
        // it sets the model back to 1 and clears the modified flag.
        s.program.session.program_modified = true;
        s.program.program.model = 0;
        view.ResetToUntitledProgram();
        QCOMPARE(s.program.program.model, int16_t{1});
        QVERIFY(!s.program.session.program_modified);
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::DeviceCommandTests>(argc, argv);
}

#include "device_commands_test.moc"
