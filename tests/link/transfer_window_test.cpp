// The Transfer dialog and the password prompt, offscreen: the Transfer dialog over a fake device
// in memory on the virtual clock, the prompt run through the program's PasswordPrompt.
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "link/modbus_codes.h"
#include "link/ui/password_check_dialog.h"
#include "link/ui/transfer_dialog.h"
#include "localization/string_table.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/window_font.h"
#include "platform/desktop_services.h"
#include "tests/support/transfer_rig.h"

#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// The dialog over a rig; `on_progress` sees every value its bar takes.
struct FormRig {
    // The handler looks up on_progress each time the bar changes, so a test can set or swap it
    // between transfers; while it is empty, changes pass unseen.
    FormRig() {
        QObject::connect(dialog.ProgressBar, &QProgressBar::valueChanged, [this](int value) {
            if (on_progress) on_progress(value);
        });
    }
    // These members stand before the dialog because it is built from them and must be destroyed
    // before they are.
    test::MemoryTransferRig r;
    ScreenMetrics metrics;
    test::ScriptedPortSettings port_settings;
    int refreshes = 0;
    TransferDialog dialog{TransferDialogParts{.transfer = r.rig.services,
                                              .metrics = metrics,
                                              .port_settings = port_settings,
                                              .refresh_run_parameters = [this] { ++refreshes; }}};
    std::function<void(int)> on_progress;
};

}  // namespace

class TransferDialogTest : public QObject {
    Q_OBJECT
private slots:
    void showsItsControlsAndClosesOnlyThroughExit() {
        FormRig f;
        TransferDialog& d = f.dialog;
        QCOMPARE(f.refreshes, 0);  // not unloaded
        QCOMPARE(d.windowTitle(), QString("Transfer"));
        QVERIFY(d.isModal());
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(d.property(kHelpContextIdProperty).toInt(), 280);
        QCOMPARE(d.pc_to_leg->text(), QString("&PC > Device"));
        QCOMPARE(d.leg_to_pc->text(), QString("&Device > PC"));
        QCOMPARE(d.cmd_stop->text(), QString("&Stop"));
        QCOMPARE(d.ExitButton->text(), QString("&Exit"));
        QVERIFY(d.ExitButton->isDefault());
        QCOMPARE(d.PortSettingsButton->text(), QString("&Comm Port Settings"));
        QCOMPARE(d.StatusFrame->title(), QString("Status"));
        d.show();
        // isHidden reads the control's own hidden state, so it would be false for a control that
        // merely waits for its window to show.
        QVERIFY(d.cmd_stop->isHidden());
        QVERIFY(d.ProgressBar->isHidden());
        QCOMPARE(d.StatusLabel->text(), QString());

        d.PortSettingsButton->click();
        QCOMPARE(f.port_settings.shown, 1);

        // While a transfer runs Exit is off, and Esc and the window system do nothing.
        d.EnableTransferButtons(false);
        // The same key is sent again once the buttons are back on, and only then may it close the
        // dialog.
        QTest::keyClick(&d, Qt::Key_Escape);
        d.close();
        QVERIFY(d.isVisible());
        d.EnableTransferButtons(true);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        // A plain QDialog answers Esc with Rejected; Accepted shows that Esc takes another way out
        // here.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.refreshes, 1);  // unloaded

        // A fresh rig, since the first dialog is closed and its counter already stands at 1.
        // Return reaches Exit as the default button.
        FormRig enter;
        enter.dialog.show();
        QTest::keyClick(&enter.dialog, Qt::Key_Return);
        QVERIFY(!enter.dialog.isVisible());
        QCOMPARE(enter.refreshes, 1);
    }

    void theFixedTextsStayInEveryLanguage() {
        test::MemoryTransferRig r;
        // The offset is set before the dialog is built, since the texts are read straight after
        // construction. No refresh_run_parameters is given: this dialog is never shown or closed.
        r.rig.texts.SetLanguageOffset(LangPolish);
        ScreenMetrics metrics;
        test::ScriptedPortSettings port_settings;
        TransferDialog d(TransferDialogParts{
            .transfer = r.rig.services, .metrics = metrics, .port_settings = port_settings});
        QCOMPARE(d.windowTitle(), QString("Transmisja"));
        QCOMPARE(d.pc_to_leg->text(), QString::fromUtf8("&PC > Urządzenie"));
        QCOMPARE(d.PortSettingsButton->text(), QString("&Comm Port Settings"));
        QCOMPARE(d.StatusFrame->title(), QString("Status"));
    }

    // Stop shows only while a transfer runs; pressed during the write it ends the transfer.
    void stopShowsDuringATransferAndEndsIt() {
        FormRig f;
        TransferDialog& d = f.dialog;
        d.show();
        int seen = 0;
        // click() returns only once the transfer is over, so what holds during it has to be
        // checked from inside the progress handler.
        f.on_progress = [&](int) {
            // Only the first change is checked, but every one is counted, so seen > 0 below proves
            // that the handler ran. A failed QVERIFY in here leaves just the lambda; the test
            // function goes on and Qt Test still records the failure.
            if (seen++ > 0) return;
            QVERIFY(!d.cmd_stop->isHidden());
            for (QPushButton* button :
                 {d.pc_to_leg, d.leg_to_pc, d.ExitButton, d.PortSettingsButton})
                QVERIFY(!button->isEnabled());
        };
        d.pc_to_leg->click();
        QVERIFY(seen > 0);
        QCOMPARE(f.r.rig.Texts().back(), std::string("The program is downloaded successfully"));
        QCOMPARE(d.StatusLabel->text(), QString("Data has been written successfully in device."));
        QCOMPARE(d.ProgressBar->maximum(), 4258);
        // 4018 is 4258 less 240, so the bar may end up to 240 short of its maximum.
        QVERIFY(d.ProgressBar->value() >= 4018);
        QVERIFY(d.ProgressBar->isHidden());
        QVERIFY(d.cmd_stop->isHidden());
        QVERIFY(d.ExitButton->isEnabled());

        // Presses Stop once the bar reaches 5 * 240 = 1200 of 4258, well before the end. The check
        // of the maximum keeps Stop from being pressed while the bar runs over another range.
        f.on_progress = [&](int value) {
            if (value >= 5 * 240 && d.ProgressBar->maximum() == 4258) d.cmd_stop->click();
        };
        d.pc_to_leg->click();
        const std::string failed = "Unable to write data successfully in device. Please try again.";
        QCOMPARE(f.r.rig.Texts().back(), failed);
        // Longer than the status line in the window font: whole there in a smaller size of it.
        QCOMPARE(FullText(d.StatusLabel), QString::fromStdString(failed));
        QCOMPARE(d.StatusLabel->text(), QString::fromStdString(failed));
        QVERIFY(DesignPointSize(d.StatusLabel->font()) < DesignPointSize(d.font()));
        // A shortened caption would keep its whole text in the tooltip, so an empty one confirms
        // that nothing was cut.
        QVERIFY(d.StatusLabel->toolTip().isEmpty());
        QCOMPARE(f.r.link.device.program_commits, 1);  // the first transfer's
        QVERIFY(d.cmd_stop->isHidden());
        QVERIFY(d.pc_to_leg->isEnabled());
        QVERIFY(d.ProgressBar->isHidden());
    }
};

namespace {

// Runs the program's prompt with a scripted user in place of a modal loop. Set user before asking
// for the password: calling an empty std::function throws.
struct PromptRig {
    TextService texts;
    RecordingMessageService messages;
    ScreenMetrics metrics;
    std::function<void(PasswordCheckDialog&)> user;
    PasswordCheckPrompt prompt{{texts, messages, metrics},
                               [this](QDialog& dialog) {
                                   auto& check = static_cast<PasswordCheckDialog&>(dialog);
                                   // -1 stands for no password yet; four digits give 0 to 9999, so
                                   // the two can't be mixed up.
                                   QCOMPARE(check.EnteredPassword, int16_t{-1});
                                   // show() returns at once, where exec() would wait in its own
                                   // event loop, so the script can act on the dialog and must
                                   // close it itself.
                                   check.show();
                                   user(check);
                                   // Whichever way it closed, no digits stay in the box.
                                   QVERIFY(!check.isVisible());
                                   QCOMPARE(check.PasswordDigitsBox->text(), QString());
                               },
                               nullptr};
};

}  // namespace

class PasswordPromptTest : public QObject {
    Q_OBJECT
private slots:
    void takesFourDigitsAndHidesThem() {
        PromptRig p;
        p.user = [](PasswordCheckDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Verify password"));
            QCOMPARE(d.PasswordLabel->text(), QString("Password"));
            QCOMPARE(d.PasswordDigitsBox->echoMode(), QLineEdit::Password);
            QCOMPARE(d.PasswordDigitsBox->maxLength(), 4);
            QVERIFY(d.OkButton->isDefault());
            QCOMPARE(d.CancelButton->text(), QString("Ca&ncel"));
            d.CancelButton->click();
        };
        QCOMPARE(p.prompt.AskDevicePassword(), std::nullopt);
    }

    void handsBackTheNumberOrNothing() {
        struct Case {
            const char* name;
            std::function<void(PasswordCheckDialog&)> user;
            // Empty means that no password was given, which keeps cancelling apart from the
            // password 0000, whose number is 0.
            std::optional<uint16_t> entered;
            int warnings;  // 4301
        };
        auto paste = [](PasswordCheckDialog& d, const char* text) {
            QGuiApplication::clipboard()->setText(text);
            d.PasswordDigitsBox->paste();
        };
        const Case cases[] = {
            {"0012",
             [](PasswordCheckDialog& d) {
                 // The digits are read as a number, so the leading zeros drop out: "0012" gives
                 // 12. Return presses OK, the default button.
                 QTest::keyClicks(d.PasswordDigitsBox, "0012");
                 QTest::keyClick(d.PasswordDigitsBox, Qt::Key_Return);
             },
             12, 0},
            {"letters typed are swallowed",
             [](PasswordCheckDialog& d) {
                 // The letters fall away one by one, leaving 1, 2, 3 and 4; the final 5 finds the
                 // box full at its four digits.
                 QTest::keyClicks(d.PasswordDigitsBox, "1a2b3c4d5");
                 QCOMPARE(d.PasswordDigitsBox->text(), QString("1234"));
                 d.OkButton->click();
             },
             1234, 0},
            {"a paste with a letter is refused",
             [paste](PasswordCheckDialog& d) {
                 // One letter refuses the whole paste: the box stays empty instead of keeping "12"
                 // or "124". The digits-only paste after it still works.
                 paste(d, "12a4");
                 QCOMPARE(d.PasswordDigitsBox->text(), QString());
                 paste(d, "9876");
                 d.OkButton->click();
             },
             9876, 0},
            {"three digits, then Cancel",
             [](PasswordCheckDialog& d) {
                 QTest::keyClicks(d.PasswordDigitsBox, "123");
                 // With three digits OK only warns: the dialog stays open and EnteredPassword
                 // keeps -1. The later Cancel adds no second warning.
                 d.OkButton->click();
                 QVERIFY(d.isVisible());
                 QCOMPARE(d.EnteredPassword, int16_t{-1});
                 d.CancelButton->click();
             },
             std::nullopt, 1},
            {"four digits, then Cancel",
             [](PasswordCheckDialog& d) {
                 // Four digits would make a valid password, yet without OK they are dropped, and
                 // no warning appears.
                 QTest::keyClicks(d.PasswordDigitsBox, "4711");
                 d.CancelButton->click();
             },
             std::nullopt, 0},
            {"four digits, then the close box",
             [](PasswordCheckDialog& d) {
                 QTest::keyClicks(d.PasswordDigitsBox, "4711");
                 d.close();
             },
             std::nullopt, 0},
        };
        for (const Case& c : cases) {
            // Each case gets its own rig, so the warnings are counted from zero.
            PromptRig p;
            p.user = c.user;
            QCOMPARE(p.prompt.AskDevicePassword(), c.entered);
            QCOMPARE(int(p.messages.messages.size()), c.warnings);
            for (const RecordedMessage& m : p.messages.messages) {
                QCOMPARE(m.text, std::string("Enter 4 Digit password."));
                QCOMPARE(m.icon, MsgIcon::Warning);
                QCOMPARE(m.title, std::string("P-LINK QV"));
            }
        }
    }
};

int main(int argc, char** argv) {
    return test::RunQtTests<TransferDialogTest, PasswordPromptTest>(argc, argv);
}

#include "transfer_window_test.moc"
