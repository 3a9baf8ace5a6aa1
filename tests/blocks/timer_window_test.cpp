/*
 * Checks the timer window in Qt against the dialog logic and the stored program, using real
 * clicks, keys, focus changes and pastes. A modal test stores a timer, hands its steps to the rig
 * and lets the opener run them inside the call that shows the dialog; the steps end with OK,
 * Cancel or Enter, and the test then checks what was stored. The run-mode test opens a modeless
 * window instead and calls the opener's refresh by hand after changing the simulation state. Each
 * test function builds its own rig, so no state passes between them.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "blocks/ui/block_dialogs.h"
#include "blocks/ui/timer_dialog_window.h"
#include "document/program_text_file.h"
#include "localization/ui/localize_form.h"
#include "platform/twips.h"
#include "tests/blocks/dialog_services_rig.h"
#include "tests/support/test_support.h"

#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// A document, its dialog services and the opener, with a main window to own run-mode dialogs.
// A modal dialog is driven by `drive`, which ends it with one of its buttons.
struct TimerWindowRig : test::DialogServicesRig {
    ScreenMetrics metrics;  // not measured: no re-layout
    QWidget main_window;
    std::function<void(TimerDialogWindow&)> drive;
    int modal_runs = 0;
    // Declared last, so the metrics, the main window and `drive` exist before the opener that uses
    // them and are destroyed after it. The first callback takes the place of a modal loop: it
    // shows the form, waits until it is active, since focus and key steps need that, and runs the
    // steps. A failed QVERIFY leaves this callback, not the test function.
    BlockDialogs opener{services, BlockWindowServices{.metrics = metrics, .help = nullptr},
                        [this](QDialog& dialog) {
                            ++modal_runs;
                            auto* form = qobject_cast<TimerDialogWindow*>(&dialog);
                            QVERIFY(form);
                            QVERIFY(!form->parentWidget());
                            form->show();
                            QVERIFY(QTest::qWaitForWindowActive(form));
                            if (drive) drive(*form);
                        },
                        [this] { return &main_window; }};

    uint8_t& Row(int row, int timer) {
        return program.timer_params[static_cast<size_t>(TimerIndex(row, timer))];
    }
    std::array<int, 10> Rows1To10(int timer) {
        std::array<int, 10> rows{};
        for (int row = 1; row <= 10; ++row) rows[static_cast<size_t>(row - 1)] = Row(row, timer);
        return rows;
    }
    void StoreTimer(int timer, int mode, int bases, std::array<int, 4> p1,
                    std::array<int, 4> p2 = {}) {
        Row(1, timer) = static_cast<uint8_t>(bases);
        Row(2, timer) = static_cast<uint8_t>(mode);
        for (size_t k = 0; k < 4; ++k) {
            Row(3 + static_cast<int>(k), timer) = static_cast<uint8_t>(p1[k]);
            Row(7 + static_cast<int>(k), timer) = static_cast<uint8_t>(p2[k]);
        }
    }
    // Opens timer `timer` modally; returns once `steps` have ended it.
    void OpenModal(int timer, std::function<void(TimerDialogWindow&)> steps) {
        // The steps run before Show returns, so they may capture locals of the test by reference.
        drive = std::move(steps);
        opener.Show(BlockDialog::Timer, timer, true);
    }
};

void ClickRow(TimerDialogWindow& form, int row) {
    // Item views take mouse events on their viewport, and the item's rectangle is in viewport
    // coordinates.
    const QRect cell = form.ModeGrid->visualItemRect(form.ModeGrid->item(row, 1));
    QTest::mouseClick(form.ModeGrid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Replaces a box's text by typing.
void Type(QLineEdit* box, const QString& text) {
    // With the old text selected, the first accepted key replaces it. The keys go through the
    // window's key filter one by one.
    box->selectAll();
    QTest::keyClicks(box, text);
}

QLineEdit* Box(TimerDialogWindow& form, int box) {
    return form.TimeBoxes[static_cast<size_t>(box)];
}

bool ShowsPicture(TimerDialogWindow& form, std::string_view key) {
    const QLabel* picture = form.ModePicture[0];
    // Pixmaps have no comparison by content, so both are turned into images; the expected one is
    // drawn at the label's size to match.
    return picture->pixmap().toImage() == TimerModePicture(key, picture->size()).toImage();
}

}  // namespace

class TimerWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The load: window, grid and captions by the language; the show of a stored timer.
    void loadShowsTheGridAndTheStoredTimer() {
        TimerWindowRig rig;
        // Base 2 is HH:MM, so the digits 0, 1, 2, 5 have to appear as 01 and 25 with the second
        // box and the separator visible.
        rig.StoreTimer(2, 0, 0x02, {0, 1, 2, 5});
        rig.OpenModal(2, [](TimerDialogWindow& form) {
            QCOMPARE(form.objectName(), QString("timer_form"));
            QCOMPARE(form.windowTitle(), QString("Timers"));
            QCOMPARE(form.property("helpContextId").toInt(), kTimerHelpContextId);
            QCOMPARE(form.NumberList->count(), 16);
            QCOMPARE(form.NumberList->currentText(), QString("T3"));
            QCOMPARE(form.ModeGrid->columnWidth(0), TwipsToPixelsRounded(333));
            QCOMPARE(form.ModeGrid->columnWidth(1), TwipsToPixelsRounded(2700));
            QCOMPARE(form.ModeGrid->item(1, 0)->text(), QString("A"));
            QCOMPARE(form.ModeGrid->item(4, 1)->text(), QString("Asymmetric"));
            QVERIFY(form.ModeGrid->item(0, 1)->flags() == Qt::NoItemFlags);
            QCOMPARE(form.ModeGrid->currentRow(), 1);
            QVERIFY(ShowsPicture(form, "OnDelayTimer"));
            QVERIFY(form.TimeBaseOptions[2]->isChecked());
            QCOMPARE(Box(form, 0)->text(), QString("01"));
            QCOMPARE(Box(form, 1)->text(), QString("25"));
            QVERIFY(Box(form, 1)->isVisible() && form.SeparatorLabels[0]->isVisible());
            QCOMPARE(Box(form, 0)->width(), TwipsToPixelsRounded(kFieldBoxWidth));
            QCOMPARE(form.ValueFrames[0]->title(), QString("SP"));
            QVERIFY(!form.ValueFrames[2]->isVisible());
            QVERIFY(!form.timer_running->isVisible());
            QCOMPARE(form.OkButton->text(), QString("&OK"));
            QCOMPARE(form.CancelButton->text(), QString("Ca&ncel"));
            QVERIFY(form.UsedInProgramCheck->text() == "Used in program" &&
                    !form.UsedInProgramCheck->isEnabled());
            form.CancelButton->click();
        });
        QCOMPARE(rig.modal_runs, 1);
        QVERIFY(!rig.dialogs.timer_form_loaded);

        // The window is opened anew after the change, as captions and mode names are taken from
        // the language when it loads.
        rig.texts.SetLanguageOffset(1800);
        rig.OpenModal(2, [](TimerDialogWindow& form) {
            QCOMPARE(form.windowTitle(), LoadQText(4066, 1800));
            QCOMPARE(form.ModeGrid->item(1, 1)->text(), QString("Temporizador em retardo"));
            form.CancelButton->click();
        });
    }

    // Mode D with P1 00:30 in MM:SS and P2 015.0 in SEC, OK; the program file brings the same
    // timer back into a fresh document.
    void okStoresTheTimerAndAFileBringsItBack() {
        TimerWindowRig rig;
        rig.OpenModal(2, [](TimerDialogWindow& form) {
            ClickRow(form, 4);
            QCOMPARE(form.ModeGrid->currentRow(), 4);
            QVERIFY(form.ValueFrames[2]->isVisible());
            QCOMPARE(form.ValueFrames[0]->title(), QString("SP ON"));
            QVERIFY(ShowsPicture(form, "AsyncTimer"));
            // Changing the base resets preset 1 to the smallest MM:SS value, 00:01, so the base is
            // chosen before the digits are typed.
            form.TimeBaseOptions[1]->click();
            QCOMPARE(Box(form, 0)->text(), QString("00"));
            QCOMPARE(Box(form, 1)->text(), QString("01"));
            Type(Box(form, 1), "30");
            Type(Box(form, 5), "015.0");
            Type(form.CommentBox, "Pump delay");
            form.OkButton->click();
        });
        // In order: base byte 1 (MM:SS for preset 1, seconds for preset 2), mode 3, the digits of
        // 00:30, then those of 015.0.
        QCOMPARE(rig.Rows1To10(2), (std::array<int, 10>{1, 3, 0, 0, 3, 0, 0, 1, 5, 0}));
        QCOMPARE(rig.program.comments_t[2], std::string("Pump delay"));
        QVERIFY(rig.session.program_modified);
        QVERIFY(!rig.dialogs.timer_form_loaded);

        test::ScratchFolder folder;
        const std::string path = folder.File("timers.txt");
        QVERIFY(WriteProgramFile(rig.program, path));
        TimerWindowRig fresh;
        QVERIFY(ReadProgramFile(fresh.program, path, folder.path()));
        QVERIFY(fresh.program.timer_params == rig.program.timer_params);
        fresh.OpenModal(2, [](TimerDialogWindow& form) {
            QCOMPARE(form.ModeGrid->currentRow(), 4);
            QVERIFY(form.TimeBaseOptions[1]->isChecked() && form.TimeBaseOptions[6]->isChecked());
            QCOMPARE(Box(form, 0)->text(), QString("00"));
            QCOMPARE(Box(form, 1)->text(), QString("30"));
            QCOMPARE(Box(form, 5)->text(), QString("015.0"));
            QVERIFY(!Box(form, 4)->isVisible());
            QCOMPARE(form.ValueFrames[0]->title(), QString("SP ON"));
            QCOMPARE(form.ValueFrames[2]->title(), QString("SP OFF"));
            QVERIFY(form.ValueFrames[2]->isVisible());
            QCOMPARE(form.CommentBox->text(), QString("Pump delay"));
            QVERIFY(!form.Logic().Edited());
            form.OkButton->click();  // nothing edited: nothing written
        });
        QVERIFY(!fresh.session.program_modified);
    }

    // The key filter asks the logic at every key (the separator read afresh), a typed change
    // goes through the logic's handler, leaving a box normalises it; pastes are taken whole or
    // not at all and the clipboard stays as it was.
    void presetBoxesFilterKeysAndPastes() {
        TimerWindowRig rig;
        const auto before = rig.program.timer_params;
        rig.OpenModal(0, [&rig](TimerDialogWindow& form) {
            QLineEdit* box = Box(form, 0);
            // The limit acts during typing: the fourth key makes 1000, which brings the message
            // and 999.9 while the box still has the focus.
            Type(box, "1000");
            QCOMPARE(rig.LastMessage(), std::string(kMaxPresetMessage));
            QCOMPARE(box->text(), QString("999.9"));
            // The letter and the second point are refused key by key, and the keys around them
            // still count.
            Type(box, "12x.5.");
            QCOMPARE(box->text(), QString("12.5"));
            rig.decimal_separator.assign(1, ',');
            // After the change to a comma the point is refused like a letter, which leaves 34,5.
            Type(box, "3.4,5,");
            QCOMPARE(box->text(), QString("34,5"));

            QGuiApplication::clipboard()->setText("12x");
            box->selectAll();
            box->paste();
            QCOMPARE(box->text(), QString("34,5"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QString("12x"));
            QGuiApplication::clipboard()->setText("25");
            box->selectAll();
            box->paste();
            QCOMPARE(box->text(), QString("25"));

            // The box needs the focus first; otherwise moving it to the comment would not count as
            // leaving the box, and "25" would not be completed.
            box->setFocus();
            form.CommentBox->setFocus();
            QCOMPARE(box->text(), QString("025,0"));

            // The comment box differs from the preset boxes: it drops the comma and the ampersand
            // and takes the rest of the paste.
            QGuiApplication::clipboard()->setText("a,b&c");
            form.CommentBox->paste();
            QCOMPARE(form.CommentBox->text(), QString("abc"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QString("a,b&c"));
            form.CancelButton->click();
        });
        QVERIFY(rig.program.timer_params == before);
        QCOMPARE(rig.program.comments_t[0], std::string());
        QVERIFY(!rig.session.program_modified);
    }

    // Keys that type nothing printable pass the preset boxes' key filter: Tab moves on (and the
    // box is normalised as it is left), Enter is the dialog's OK.
    void theTabAndEnterKeysKeepTheirMeaningInPresetBoxes() {
        TimerWindowRig rig;
        rig.OpenModal(0, [](TimerDialogWindow& form) {
            QLineEdit* box = Box(form, 0);
            box->setFocus();
            Type(box, "7");
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY(!box->hasFocus());
            QCOMPARE(box->text(), QString("007.0"));
            box->setFocus();
            Type(box, "12");
            // Enter is pressed while the box still has the focus, so OK itself has to complete
            // "12" to 012.0.
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(!form.isVisible());
            QCOMPARE(form.result(), int(QDialog::Accepted));
        });
        // Preset 2 stays at four zeros: the mode was not changed, so the hidden preset was not
        // raised to its smallest value.
        QCOMPARE(rig.Rows1To10(0), (std::array<int, 10>{0, 0, 0, 1, 2, 0, 0, 0, 0, 0}));
    }

    // A row chosen with the keyboard acts as a click; the header row is never chosen.
    void keyboardRowActsAsAClick() {
        TimerWindowRig rig;
        // Both bases are MM:SS, with presets 01:30 and 00:45, so a reset to 00:01 is easy to tell
        // from the stored values.
        rig.StoreTimer(0, 3, 0x11, {0, 1, 3, 0}, {0, 0, 4, 5});
        rig.OpenModal(0, [](TimerDialogWindow& form) {
            QVERIFY(form.ValueFrames[2]->isVisible());
            QTest::keyClick(form.ModeGrid, Qt::Key_Up);
            QCOMPARE(form.ModeGrid->currentRow(), 3);
            QVERIFY(!form.ValueFrames[2]->isVisible());
            QCOMPARE(form.ValueFrames[0]->title(), QString("SP"));
            QVERIFY(ShowsPicture(form, "SinglePulseTimer"));
            QCOMPARE(Box(form, 0)->text(), QString("00"));  // the presets reset
            QCOMPARE(Box(form, 1)->text(), QString("01"));
            QVERIFY(form.Logic().Edited());
            // Row 3 is two steps below the first mode, so the third key meets the header and has
            // to leave row 1 selected.
            for (int key = 0; key < 3; ++key) QTest::keyClick(form.ModeGrid, Qt::Key_Up);
            QCOMPARE(form.ModeGrid->currentRow(), 1);
            ClickRow(form, 0);
            QCOMPARE(form.ModeGrid->currentRow(), 1);
            QVERIFY(ShowsPicture(form, "OnDelayTimer"));
            form.OkButton->click();
        });
        QCOMPARE(rig.Row(2, 0), uint8_t{0});
        // Both presets were reset to 00:01. The base byte falls from 0x11 to 1, because outside
        // mode D the chosen base of preset 2 is not stored.
        QCOMPARE(rig.Rows1To10(0), (std::array<int, 10>{1, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
    }

    // While a simulation runs: a modeless status view owned by the main window; a refresh writes
    // only what changed; "&Update" writes the presets and the dialog stays.
    void runModeShowsTheTimerLive() {
        TimerWindowRig rig;
        rig.session.simulation_running = true;
        rig.StoreTimer(2, 0, 0x01, {0, 5, 0, 0});
        // 300 s matches the stored 05:00. The simulation works in seconds and the program in
        // digits, so the test sets both.
        rig.simulation.timer_preset1[2] = 300;
        rig.simulation.timer_elapsed[2] = 125.4f;
        rig.network.timer_trigger_coils[2] = 7;
        rig.simulation.coil_group_states[7] = 1;
        rig.simulation
            .signal_image[static_cast<size_t>(SignalBaseOf(OperandKind::Timers).no_base + 2)] = 1;
        rig.opener.Show(BlockDialog::Timer, 2, false);
        QCOMPARE(rig.modal_runs, 0);
        auto* form = qobject_cast<TimerDialogWindow*>(rig.opener.Window(BlockDialog::Timer));
        QVERIFY(form);
        QVERIFY(form->isVisible() && !form->isModal());
        QCOMPARE(form->parentWidget(), &rig.main_window);
        QCOMPARE(form->OkButton->text(), QString("&Update"));
        QVERIFY(!form->OkButton->isEnabled());
        QCOMPARE(form->CancelButton->text(), QString("&Close"));
        QVERIFY(form->timer_running->isVisible());
        QVERIFY(!form->NumberList->isEnabled() && !form->ModeFrame->isEnabled());
        QVERIFY(!form->CommentBox->isEnabled() && !form->TimeBaseOptions[0]->isEnabled());
        QCOMPARE(Box(*form, 2)->text(), QString("00"));  // before the first refresh

        // Opening alone leaves the elapsed time at zero; the first refresh brings 125.4 s as
        // 02:05. Button 4 is MM:SS in the group of on time, which follows the base of preset 1.
        rig.opener.UpdateOpenBlockDialogs();
        QCOMPARE(Box(*form, 2)->text(), QString("02"));
        QCOMPARE(Box(*form, 3)->text(), QString("05"));
        QVERIFY(form->TimeBaseOptions[4]->isChecked());
        QCOMPARE(Box(*form, 7)->text(), QString("000.0"));
        QVERIFY(!form->ValueFrames[3]->isEnabled());
        QCOMPARE(form->StatusLabels[0]->text(), QString("Trigger: Active"));
        QCOMPARE(form->StatusLabels[1]->text(), QString("Reset: Unconnected"));
        QCOMPARE(form->StatusLabels[2]->text(), QString("Output: Active"));

        // Marks in every control of the frame show which ones a refresh writes.
        const std::array<QWidget*, 7> controls = {
            Box(*form, 2),         Box(*form, 3),         Box(*form, 6),        Box(*form, 7),
            form->StatusLabels[0], form->StatusLabels[1], form->StatusLabels[2]};
        // The mark replaces the text on screen behind the dialog's back. A refresh with an
        // unchanged view has to leave it there, while one that rewrites its controls would remove
        // it.
        for (QWidget* control : controls) SetTextIfChanged(control, "x");
        rig.opener.UpdateOpenBlockDialogs();
        for (QWidget* control : controls)
            QCOMPARE(control->property("text").toString(), QString("x"));
        // 186.4 s is 03:06, which differs from 02:05 in both fields, so exactly the first two
        // controls lose their mark.
        rig.simulation.timer_elapsed[2] = 186.4f;
        rig.opener.UpdateOpenBlockDialogs();
        QCOMPARE(Box(*form, 2)->text(), QString("03"));
        QCOMPARE(Box(*form, 3)->text(), QString("06"));
        for (size_t i = 2; i < controls.size(); ++i)
            QCOMPARE(controls[i]->property("text").toString(), QString("x"));

        // The left field alone is typed; with the "00" beside it the preset is 10:00, stored as 1,
        // 0, 0, 0 and given to the simulation as 600 s.
        Type(Box(*form, 0), "10");
        QVERIFY(form->OkButton->isEnabled());
        form->OkButton->click();
        QCOMPARE(rig.Rows1To10(2), (std::array<int, 10>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
        QVERIFY(rig.session.program_modified);
        QCOMPARE(rig.simulation.timer_preset1[2], 600.0f);
        QVERIFY(form->isVisible() && rig.dialogs.timer_form_loaded);

        // Closing clears the loaded flag and makes the opener forget the window, so `form` must
        // not be used after this line.
        form->CancelButton->click();
        QVERIFY(!rig.dialogs.timer_form_loaded);
        QVERIFY(!rig.opener.Window(BlockDialog::Timer));
    }
};

// Hands the class to the shared Qt runner, whose result is the exit code.
int main(int argc, char** argv) { return test::RunQtTests<TimerWindowTest>(argc, argv); }

#include "timer_window_test.moc"
