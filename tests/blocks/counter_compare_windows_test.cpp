/*
 * Plays a user on the real counter and compare windows: keys, clicks and pastes go to the widgets,
 * and the results are read from the program tables, the simulation and the labels. WindowRig opens
 * the dialogs through BlockDialogs. A modal one is handed to `drive`, which has to close it before
 * Show returns; a modeless one stays open, is fetched afterwards and is refreshed by
 * UpdateOpenBlockDialogs. Programs filled in this way are also written to a file and read into a
 * second rig, where the dialog must show the same values again.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "blocks/ui/block_dialogs.h"
#include "blocks/ui/compare_dialog_window.h"
#include "blocks/ui/counter_dialog_window.h"
#include "document/program_text_file.h"
#include "localization/string_table.h"
#include "platform/desktop_services.h"
#include "tests/blocks/dialog_services_rig.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/test_support.h"

using namespace plinkqv;

namespace {

// Block indices count from 0, so C3 is 2 and P1 is 0.
constexpr int kC3 = 2;
constexpr int kP1 = 0;
constexpr int kP2 = 1;

// A document, its services and the opener; a modal dialog is shown and handed to `drive`, which
// plays the user and closes it.
struct WindowRig : test::DialogServicesRig {
    // metrics and owner are declared before opener, which is built from the first and hands out
    // the address of the second. Members are destroyed in reverse order, so both are still there
    // when opener goes.
    ScreenMetrics metrics;  // not measured: no re-layout
    QWidget owner;          // the main window of run mode
    // Runs inside opener.Show for a modal dialog. When it is empty the dialog is shown and nothing
    // plays it.
    std::function<void(QDialog&)> drive;
    BlockDialogs opener{services, BlockWindowServices{.metrics = metrics, .help = nullptr},
                        [this](QDialog& dialog) {
                            // The dialog is shown without exec(), so no nested event loop runs and
                            // control comes back as soon as `drive` has finished.
                            dialog.show();
                            // The numeric boxes pad their text when they lose the focus, and focus
                            // moves inside a window take effect only while it is active.
                            dialog.activateWindow();
                            // QVERIFY returns from the function it stands in, here the lambda. If
                            // the window does not become active, `drive` is skipped and OpenModal
                            // notices it by `played`.
                            QVERIFY(QTest::qWaitForWindowActive(&dialog));
                            if (drive) drive(dialog);
                        },
                        [this] { return &owner; }};

    // Refers to the live table. Row 0 holds the flags and rows 1 to 4 the set point digits,
    // thousands first.
    uint8_t& CounterRow(int row, int counter = kC3) {
        return program.counter_params[static_cast<size_t>(CounterIndex(row, counter))];
    }
    // Flags in row 0, reference digits in rows 1 to 4, the counters in row 5 and the operator in
    // row 6.
    uint8_t& CompareRow(int row, int block) {
        return program.compare_params[static_cast<size_t>(CompareIndex(row, block))];
    }
    // Opens a dialog modally; `drive` gets its window.
    template <typename Form>
    void OpenModal(BlockDialog dialog, int block, std::function<void(Form&)> play) {
        // Tells that a window of the expected class was really handed over; otherwise a dialog
        // that did not appear would leave the checks in `play` unrun without a failure.
        bool played = false;
        drive = [&](QDialog& shown) {
            auto* form = qobject_cast<Form*>(&shown);
            QVERIFY(form);
            // Set before `play`, so that a check failing there is not reported a second time as a
            // dialog that was not played.
            played = true;
            play(*form);
        };
        opener.Show(dialog, block, true);
        // The lambda refers to the locals `played` and `play`, which end with this call, so it
        // must not stay behind.
        drive = nullptr;
        QVERIFY(played);
    }
    template <typename Form>
    Form* Modeless(BlockDialog dialog) {
        // Null when no such dialog is open, which counterRunView relies on after "&Close".
        return qobject_cast<Form*>(opener.Window(dialog));
    }
};

// The document written to a program file and read into a fresh rig.
std::unique_ptr<WindowRig> ThroughProgramFile(WindowRig& rig) {
    test::ScratchFolder folder;
    const std::string path = folder.File("round.txt");
    // On the heap because the opener's callbacks hold the rig's own address, so a finished rig
    // cannot be moved to the caller.
    auto fresh = std::make_unique<WindowRig>();
    // Null reports a failed write or read. Callers have to test for it before they use the rig.
    if (!WriteProgramFile(rig.program, path)) return nullptr;
    if (!ReadProgramFile(fresh->program, path, folder.path())) return nullptr;
    return fresh;
}

// The texts come in the order of the labels given, which the expected lists have to follow.
QStringList Texts(std::initializer_list<QLabel*> labels) {
    QStringList texts;
    for (QLabel* label : labels) texts << label->text();
    return texts;
}

// Marks the labels so that a write of any of them shows.
void Mark(std::initializer_list<QLabel*> labels) {
    for (QLabel* label : labels) label->setText("#");
}

}  // namespace

// Each slot builds its own rigs, so no document, simulation or open window passes from one to the
// next.
class CounterCompareWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // The counter dialog filled by the user: the set point in four digits once the box is left,
    // Retentive and Locked beside the used bit, the comment; then read back from a program file
    // and shown the same.
    void counterFilledSavedAndShownAgain() {
        WindowRig rig;
        // The counter dialog keeps the used bit as it finds it, so this 1 must still be part of
        // the 0x13 stored below.
        rig.CounterRow(0) = 0x01;
        rig.OpenModal<CounterDialogWindow>(
            BlockDialog::Counter, kC3, [&](CounterDialogWindow& form) {
                QCOMPARE(form.windowTitle(), QString("Counters"));
                QCOMPARE(form.property(kHelpContextIdProperty).toInt(), 80);
                QCOMPARE(form.NumberList->count(), 16);
                QCOMPARE(form.NumberList->currentText(), QString("C3"));
                QCOMPARE(form.OkButton->text(), QString("&OK"));
                QVERIFY(form.counter_running->isHidden());
                QCOMPARE(form.SetPointBox->text(), QString("0000"));
                // The box needs the focus first, so that moving to the comment box really takes it
                // away; that is what turns "7" into "0007".
                form.SetPointBox->setFocus();
                // "0000" already fills the four places, so it is selected to be replaced by the
                // typing.
                form.SetPointBox->selectAll();
                QTest::keyClicks(form.SetPointBox, "7");
                form.CommentBox->setFocus();
                QCOMPARE(form.SetPointBox->text(), QString("0007"));
                QTest::mouseClick(form.RetentiveCheck, Qt::LeftButton);
                // The first option is Yes, the second No.
                QTest::mouseClick(form.LockedOptions[0], Qt::LeftButton);
                QTest::keyClicks(form.CommentBox, "pump");
                QTest::mouseClick(form.OkButton, Qt::LeftButton);
                QVERIFY(!form.isVisible());
                QCOMPARE(form.result(), int(QDialog::Accepted));
            });
        // 0x01 + 0x02 + 0x10 = 0x13, in the order of the note on this line.
        QCOMPARE(rig.CounterRow(0), uint8_t(0x13));  // used, locked, retentive
        const std::array<uint8_t, 4> digits{rig.CounterRow(1), rig.CounterRow(2), rig.CounterRow(3),
                                            rig.CounterRow(4)};
        QCOMPARE(digits, (std::array<uint8_t, 4>{0, 0, 0, 7}));
        QCOMPARE(rig.program.comments_c[kC3], std::string("pump"));
        QVERIFY(rig.session.program_modified);
        QVERIFY(!rig.dialogs.counter_form_loaded);

        std::unique_ptr<WindowRig> read = ThroughProgramFile(rig);
        QVERIFY(read);
        // The tables are compared before the dialog opens again, which keeps a difference made by
        // the file apart from one made by the dialog.
        QCOMPARE(read->program.counter_params, rig.program.counter_params);
        QCOMPARE(read->program.comments_c, rig.program.comments_c);
        // Copied after the reading, so the last comparison concerns the dialog alone: opening and
        // cancelling it must write nothing.
        const LadderProgram before = read->program;
        read->OpenModal<CounterDialogWindow>(
            BlockDialog::Counter, kC3, [&](CounterDialogWindow& form) {
                QCOMPARE(form.SetPointBox->text(), QString("0007"));
                QVERIFY(form.RetentiveCheck->isChecked());
                QVERIFY(form.LockedOptions[0]->isChecked() && !form.LockedOptions[1]->isChecked());
                QCOMPARE(form.CommentBox->text(), QString("pump"));
                QTest::mouseClick(form.CancelButton, Qt::LeftButton);
            });
        QVERIFY(read->program == before);
    }

    // The compare counter dialog filled by the user: F1, the operator, the reference frame
    // following F2, the reference and the comment; OK runs the program check; then read back from
    // a program file and shown the same.
    void compareFilledSavedAndShownAgain() {
        WindowRig rig;
        // Unlike the counter dialog, OK clears the used bit here and leaves it to the program
        // check, so this 1 is expected to be gone afterwards.
        rig.CompareRow(0, kP2) = 0x01;
        rig.OpenModal<CompareDialogWindow>(
            BlockDialog::Compare, kP2, [&](CompareDialogWindow& form) {
                QCOMPARE(form.windowTitle(), QString("Compare counters"));
                QCOMPARE(form.property(kHelpContextIdProperty).toInt(), 100);
                QCOMPARE(form.NumberList->currentText(), QString("P2"));
                QCOMPARE(form.F2List->itemText(0), QString("Abs.Value"));
                // The reference and the 16 counters.
                QCOMPARE(form.F2List->count(), 17);
                QCOMPARE(form.OperatorList->count(), 6);
                QVERIFY(form.CurrentStatusFrame->isHidden() && form.CommentFrame->isVisible());
                // The lists start on C1 and on the first operator. Two steps down give index 2 in
                // each, C3 and ">=".
                QTest::keyClick(form.F1List, Qt::Key_Down);
                QTest::keyClick(form.F1List, Qt::Key_Down);
                QTest::keyClick(form.OperatorList, Qt::Key_Down);
                QTest::keyClick(form.OperatorList, Qt::Key_Down);
                // End picks the last entry, C16, and a counter as F2 hides the reference frame.
                // Home goes back to entry 0, the reference, and shows it again.
                QTest::keyClick(form.F2List, Qt::Key_End);
                QVERIFY(form.ReferenceFrame->isHidden());
                QTest::keyClick(form.F2List, Qt::Key_Home);
                QVERIFY(form.ReferenceFrame->isVisible());
                // Emptied and left, the reference reads "0000".
                form.ReferenceBox->setFocus();
                // A reference of zero is shown as a single "0", so one Backspace empties the box.
                QTest::keyClick(form.ReferenceBox, Qt::Key_Backspace);
                QCOMPARE(form.ReferenceBox->text(), QString(""));
                form.CommentBox->setFocus();
                QCOMPARE(form.ReferenceBox->text(), QString("0000"));
                // The padded "0000" is at the limit of four characters, so the typing has to
                // replace it.
                form.ReferenceBox->selectAll();
                QTest::keyClicks(form.ReferenceBox, "150");
                QTest::keyClicks(form.CommentBox, "level");
                QTest::mouseClick(form.OkButton, Qt::LeftButton);
                QCOMPARE(form.result(), int(QDialog::Accepted));
            });
        // This rig's check does not mark the block, so the row shows what OK itself wrote: the
        // reference bit, with neither used nor locked.
        QCOMPARE(rig.CompareRow(0, kP2), uint8_t(0x08));  // reference; used until the check
        // With the reference bit set the row holds F1 alone, here index 2.
        QCOMPARE(rig.CompareRow(5, kP2), uint8_t(2));     // C3
        QCOMPARE(rig.CompareRow(6, kP2), uint8_t(2));     // ">="
        const std::array<uint8_t, 4> digits{rig.CompareRow(1, kP2), rig.CompareRow(2, kP2),
                                            rig.CompareRow(3, kP2), rig.CompareRow(4, kP2)};
        // The box held "150"; storing fills the missing thousands with 0.
        QCOMPARE(digits, (std::array<uint8_t, 4>{0, 1, 5, 0}));
        QCOMPARE(rig.program.comments_p[kP2], std::string("level"));
        QCOMPARE(rig.checks, 1);
        QVERIFY(!rig.dialogs.compare_form_loaded);

        std::unique_ptr<WindowRig> read = ThroughProgramFile(rig);
        QVERIFY(read);
        QCOMPARE(read->program.compare_params, rig.program.compare_params);
        QCOMPARE(read->program.comments_p, rig.program.comments_p);
        read->OpenModal<CompareDialogWindow>(
            BlockDialog::Compare, kP2, [&](CompareDialogWindow& form) {
                QCOMPARE(form.F1List->currentText(), QString("C3"));
                QCOMPARE(form.OperatorList->currentText(), QString(">="));
                QCOMPARE(form.F2List->currentText(), QString("Abs.Value"));
                QVERIFY(form.ReferenceFrame->isVisible());
                // The reference is loaded as a plain number without its leading zero, while the
                // counter dialog shows its set point in four digits.
                QCOMPARE(form.ReferenceBox->text(), QString("150"));
                QCOMPARE(form.CommentBox->text(), QString("level"));
                QVERIFY(form.LockedNoOption->isChecked());
                QTest::mouseClick(form.CancelButton, Qt::LeftButton);
            });
        // The second rig counts its own checks from 0, and Cancel must not run one.
        QCOMPARE(read->checks, 0);
    }

    // During a simulation the counter dialog is a modeless status view owned by the main window;
    // a refresh writes only the lines that changed; "&Update" applies a new set point and stays;
    // opening a counter again reloads the dialog on it; "&Close" unloads it.
    void counterRunView() {
        WindowRig rig;
        // Has to be set before Show, so that the dialog opens in run mode.
        rig.session.simulation_running = true;
        rig.simulation.counter_values[kC3] = 42;
        // The false asks for a modeless window: `drive` plays no part, and the window is still
        // open when Show returns.
        rig.opener.Show(BlockDialog::Counter, kC3, false);
        CounterDialogWindow* form = rig.Modeless<CounterDialogWindow>(BlockDialog::Counter);
        QVERIFY(form);
        QVERIFY(form->isVisible() && !form->isModal());
        QCOMPARE(form->parentWidget(), &rig.owner);
        QCOMPARE(form->OkButton->text(), QString("&Update"));
        QVERIFY(!form->OkButton->isEnabled());
        QCOMPARE(form->CancelButton->text(), QString("&Close"));
        QVERIFY(form->counter_running->isVisible());
        // The choice of block, Locked, the comment and Retentive are out of reach during a run,
        // while the set point can still be changed.
        for (QWidget* off : std::initializer_list<QWidget*>{
                 form->NumberList, form->LockedOptions[0], form->LockedOptions[1],
                 form->CommentFrame, form->RetentiveCheck})
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        QVERIFY(form->SetPointBox->isEnabled());
        // No coil in this program drives C3, so its three inputs read as unconnected.
        QCOMPARE(Texts({form->CountLabel, form->StatusLabels[0], form->StatusLabels[1],
                        form->StatusLabels[2], form->StatusLabels[3]}),
                 (QStringList{"0042", "Count: Unconnected", "Reset: Unconnected",
                              "Direction: Unconnected", "Output: Not Active"}));

        const auto labels = {form->CountLabel, form->StatusLabels[0], form->StatusLabels[1],
                             form->StatusLabels[2], form->StatusLabels[3]};
        Mark(labels);
        // Nothing has changed since the dialog opened. The marks survive, so a refresh compares
        // with the values it wrote last and not with the texts on the labels.
        rig.opener.UpdateOpenBlockDialogs();
        QCOMPARE(Texts(labels), (QStringList{"#", "#", "#", "#", "#"}));
        rig.simulation.counter_values[kC3] = 43;
        rig.opener.UpdateOpenBlockDialogs();
        QCOMPARE(Texts(labels), (QStringList{"0043", "#", "#", "#", "#"}));

        form->SetPointBox->selectAll();
        // "00" replaces the selected text and leaves "&Update" off. The next two keys are appended
        // and make "0012", a set point of 12.
        QTest::keyClicks(form->SetPointBox, "00");
        QVERIFY(!form->OkButton->isEnabled());
        QTest::keyClicks(form->SetPointBox, "12");
        QVERIFY(form->OkButton->isEnabled());
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        // The update reaches the running simulation at once, as a number, and marks the program
        // modified as well.
        QCOMPARE(rig.simulation.counter_presets[kC3], int16_t(12));
        QVERIFY(rig.session.program_modified);
        QVERIFY(form->isVisible());
        // An update must leave the same window in place, not open a new one.
        QCOMPARE(rig.Modeless<CounterDialogWindow>(BlockDialog::Counter), form);

        // A QPointer turns null when its object is deleted, so it can show later that the old
        // window is really gone.
        const QPointer<CounterDialogWindow> old = form;
        // Counter 5 is C6. The open window is not switched to it but replaced by a new one.
        rig.opener.Show(BlockDialog::Counter, 5, false);
        CounterDialogWindow* again = rig.Modeless<CounterDialogWindow>(BlockDialog::Counter);
        QVERIFY(again && again != form);
        QCOMPARE(again->NumberList->currentText(), QString("C6"));
        // The flag belongs to the kind of dialog, not to one window: unloading the old one must
        // not leave it false once the new one is loaded.
        QVERIFY(rig.dialogs.counter_form_loaded);
        // Deferred deletions wait until control is back in the event loop, so they are carried out
        // by hand before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());

        QTest::mouseClick(again->CancelButton, Qt::LeftButton);
        QVERIFY(!rig.dialogs.counter_form_loaded);
        QVERIFY(!rig.Modeless<CounterDialogWindow>(BlockDialog::Counter));
        // Carries out the closed window's pending deletion while the rig it works on still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The compare counter's status view stands in the comment frame's place; a refresh writes
    // only the value that changed; a list choice naming one counter twice disables "&Update".
    void compareRunView() {
        WindowRig rig;
        rig.session.simulation_running = true;
        rig.CompareRow(0, kP1) = 0x09;  // used, reference
        // With rows 1 and 4 left at 0 the digits are 0, 1, 5, 0, a reference of 150. Row 5 then
        // names C3 as F1.
        rig.CompareRow(2, kP1) = 1;
        rig.CompareRow(3, kP1) = 5;
        rig.CompareRow(5, kP1) = 2;
        rig.simulation.counter_values[kC3] = 42;
        rig.opener.Show(BlockDialog::Compare, kP1, false);
        CompareDialogWindow* form = rig.Modeless<CompareDialogWindow>(BlockDialog::Compare);
        QVERIFY(form);
        QCOMPARE(form->parentWidget(), &rig.owner);
        QVERIFY(form->CurrentStatusFrame->isVisible() && form->CommentFrame->isHidden());
        QCOMPARE(form->OkButton->text(), QString("&Update"));
        QCOMPARE(form->CancelButton->text(), QString("&Close"));
        QVERIFY(!form->OkButton->isEnabled() && !form->NumberList->isEnabled());
        QCOMPARE(Texts({form->OperandValueLabels[0], form->OperandValueLabels[1]}),
                 (QStringList{"C3 :- 0042", "AbsVsl :-  0150"}));

        const auto labels = {form->OperandValueLabels[0], form->OperandValueLabels[1]};
        Mark(labels);
        rig.opener.UpdateOpenBlockDialogs();
        QCOMPARE(Texts(labels), (QStringList{"#", "#"}));
        // Only F1 follows C3. The reference has not changed, so its label keeps the mark.
        rig.simulation.counter_values[kC3] = 7;
        rig.opener.UpdateOpenBlockDialogs();
        QCOMPARE(Texts(labels), (QStringList{"C3 :- 0007", "#"}));

        QTest::keyClick(form->F2List, Qt::Key_Down);  // C1
        QVERIFY(form->OkButton->isEnabled() && form->ReferenceFrame->isHidden());
        // F2 passes C2 and reaches entry 3, which is C3 because entry 0 is the reference.
        QTest::keyClick(form->F2List, Qt::Key_Down);
        QTest::keyClick(form->F2List, Qt::Key_Down);  // C3, as F1
        QVERIFY(!form->OkButton->isEnabled());
        // Closing the window directly must unload the form just as "&Close" does.
        form->close();
        QVERIFY(!rig.dialogs.compare_form_loaded);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Pasted text: the comment drops "," and "&"; a numeric box takes a paste of digits and
    // refuses any other whole, one too long included; the clipboard keeps what it held.
    void pastesIntoCommentAndNumericBoxes() {
        // "Text1" is the set point in the counter dialog but the comment in the compare dialog, so
        // each case names both boxes. `shown` is the numeric text before a paste is taken.
        struct Case {
            BlockDialog dialog;
            const char* comment;
            const char* numeric;
            const char* shown;
        };
        for (const Case& c : {Case{BlockDialog::Counter, "Text2", "Text1", "0000"},
                              Case{BlockDialog::Compare, "Text1", "Text2", "0"}}) {
            WindowRig rig;
            // Set directly and not through OpenModal, as the two cases have different window
            // classes and get by with what QDialog offers.
            rig.drive = [&](QDialog& form) {
                auto* comment = form.findChild<QLineEdit*>(c.comment);
                auto* numeric = form.findChild<QLineEdit*>(c.numeric);
                QVERIFY(comment && numeric);
                QClipboard* clipboard = QGuiApplication::clipboard();
                clipboard->setText("a,b&c");
                QTest::keyClick(comment, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(comment->text(), QString("abc"));

                clipboard->setText("12x");
                // A paste that is taken replaces the selected text. This one is refused for its
                // letter, and the "12" in front of it is not taken either.
                numeric->selectAll();
                QTest::keyClick(numeric, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(numeric->text(), QString(c.shown));
                QCOMPARE(clipboard->text(), QString("12x"));
                clipboard->setText("12");
                numeric->selectAll();
                QTest::keyClick(numeric, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(numeric->text(), QString("12"));
                QCOMPARE(clipboard->text(), QString("12"));
                // Five digits against a limit of four: the box keeps the "12" from the paste
                // before and does not cut the new text to "1234".
                clipboard->setText("12345");
                numeric->selectAll();
                QTest::keyClick(numeric, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(numeric->text(), QString("12"));
                form.close();
            };
            rig.opener.Show(c.dialog, 0, true);
        }
    }

    // The Locked and comment frames take their titles from the string table like every other
    // control: in Portuguese they are no longer English.
    void lockedAndCommentFramesInTheLanguage() {
        struct Case {
            BlockDialog dialog;
            const char* locked;
        };
        for (const Case& c :
             {Case{BlockDialog::Counter, "Frame4"}, Case{BlockDialog::Compare, "Frame1"}}) {
            WindowRig rig;
            // Set before Show, so that the window comes up with the Portuguese texts.
            rig.texts.SetLanguageOffset(LangPortuguese);
            rig.drive = [&](QDialog& form) {
                // The Locked frame has a different name in each dialog, while the comment frame is
                // "Frame2" in both.
                auto* locked = form.findChild<QGroupBox*>(c.locked);
                auto* comment = form.findChild<QGroupBox*>("Frame2");
                QVERIFY(locked && comment);
                QCOMPARE(locked->title(), QString("Bloqueado"));
                QCOMPARE(comment->title(), QString::fromUtf8("Comentários"));
                form.close();
            };
            rig.opener.Show(c.dialog, 0, true);
        }
    }

    // The close box after edits saves nothing and asks nothing.
    void closeBoxAfterEditsLeavesTheDocument() {
        for (BlockDialog dialog : {BlockDialog::Counter, BlockDialog::Compare}) {
            WindowRig rig;
            const LadderProgram before = rig.program;
            rig.drive = [&](QDialog& form) {
                // Goes through the text boxes by type, so the comment and the numeric value are
                // both edited whatever they are called.
                for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
                    box->selectAll();
                    QTest::keyClicks(box, "5");
                }
                // The option button has a different name in each dialog. Clicking it adds an edit
                // that is not a text.
                auto* locked = form.findChild<QRadioButton*>(
                    dialog == BlockDialog::Counter ? "Option1_0" : "Option1");
                QVERIFY(locked);
                QTest::mouseClick(locked, Qt::LeftButton);
                // QDialog treats a close as a rejection, hence the result. No save prompt comes
                // up, unlike when another block is selected after an edit.
                form.close();
                QCOMPARE(form.result(), int(QDialog::Rejected));
            };
            rig.opener.Show(dialog, 3, true);
            // The whole program is compared, so a write to another block or table would show too.
            QVERIFY(rig.program == before);
            QVERIFY(!rig.session.program_modified);
            QVERIFY(rig.messages.messages.empty());
            QVERIFY(!rig.dialogs.Loaded(dialog));
            QCOMPARE(rig.checks, 0);
        }
    }
};

int main(int argc, char** argv) { return test::RunQtTests<CounterCompareWindowsTest>(argc, argv); }

#include "counter_compare_windows_test.moc"
