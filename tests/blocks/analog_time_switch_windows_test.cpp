/*
 * Drives the real analog and time switch windows with key presses, pastes and clicks, then checks
 * the widgets, the program's tables and the painted graph. An Opener supplies a new program and a
 * dialog opener. Modal dialogs are shown without an event loop of their own and driven by a script
 * before Show returns; modeless ones are fetched with Window and refreshed by calling
 * UpdateOpenBlockDialogs. Round trips write one Opener's program to a file and read it into a
 * second. A failed QVERIFY or QCOMPARE leaves just the function or lambda it stands in, so the
 * calling test runs on, already marked as failed.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "blocks/ui/analog_dialog_window.h"
#include "blocks/ui/block_dialogs.h"
#include "blocks/ui/time_switch_dialog_window.h"
#include "blocks/ui/time_switch_graph_widget.h"
#include "document/program_text_file.h"
#include "tests/blocks/dialog_services_rig.h"
#include "tests/support/test_support.h"

#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// Stands still at one reading, so the place of the graph's time cursor can be worked out in
// advance.
class FakeLocalClock : public LocalClock {
public:
    LocalClockReading Now() override { return reading; }
    LocalClockReading reading{13, 30, 3};  // Wednesday 13:30
};

// A document with the opener the program builds: a modal dialog is shown and handed to the
// test's script, a modeless one is owned by `main_window`.
struct Opener {
    // Members are built in this order and destroyed in reverse, so everything `dialogs` refers to
    // has to be declared above it.
    test::DialogServicesRig rig;
    ScreenMetrics metrics;  // not measured: the design layout
    FakeLocalClock clock;
    QWidget main_window;
    std::function<void(BlockDialogWindow&)> script;
    int modal_runs = 0;
    BlockDialogs dialogs{
        rig.services,
        BlockWindowServices{.metrics = metrics, .help = nullptr, .local_clock = &clock},
        [this](QDialog& dialog) {
            // show() returns at once, where exec() would wait for a user. The script therefore
            // runs inside the call to Show, and its effects are complete when Show returns.
            ++modal_runs;
            dialog.show();
            if (script) script(static_cast<BlockDialogWindow&>(dialog));
        },
        [this] { return &main_window; }};

    // A new program is not an all-zero one: its analog reference is 128, for instance, which the
    // tests below rely on.
    Opener() { ResetToNewProgram(rig.program); }

    template <typename Form>
    void OpenModal(BlockDialog dialog, int block, std::function<void(Form&)> drive) {
        // The cast is unchecked, so `Form` has to be the window class that belongs to `dialog`.
        // The script stays set until the next OpenModal replaces it.
        script = [drive](BlockDialogWindow& window) { drive(static_cast<Form&>(window)); };
        dialogs.Show(dialog, block, true);
    }
    // A reference into the live table, for setting up a block before its dialog opens as well as
    // for checking it afterwards.
    uint8_t& Analog(int row, int block) {
        return rig.program.analog_params[static_cast<size_t>(AnalogIndex(row, block))];
    }
    // Rows 1 and 2 hold the first and last day, from 1 for Monday to 7 for Sunday. Rows 3 to 6
    // hold the on hour, on minute, off hour and off minute.
    uint8_t& Clock(int row, int block) {
        return rig.program.time_switch_params[static_cast<size_t>(TimeSwitchIndex(row, block))];
    }
    // Message texts in the order they were shown, over the whole life of this Opener.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const RecordedMessage& m : rig.messages.messages) shown.push_back(m.text);
        return shown;
    }
    // The document written to a program file and read into `other`.
    void CopyThroughProgramFile(Opener& other) {
        // The folder object lives until the end of this function, which covers both the writing
        // and the reading.
        test::ScratchFolder folder;
        const std::string path = folder.File("roundtrip.txt");
        QVERIFY(WriteProgramFile(rig.program, path));
        QVERIFY(ReadProgramFile(other.rig.program, path, folder.path()));
    }
};

// The user's choice in a list, by the arrow keys (each step is a click on the list).
void Choose(QComboBox* list, int index) {
    while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
}

// Typed over the box's whole text.
void TypeOver(QLineEdit* box, const QString& text) {
    // The first key replaces the selection and the rest follow one at a time, so the box's rules
    // act on each stage of the text. An empty text has no keys to send, hence the Backspace.
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

// Pasted over the box's whole text.
void PasteOver(QLineEdit* box, const QString& text) {
    // The whole text reaches the box as one change, unlike typing. This replaces whatever the
    // clipboard held before.
    QGuiApplication::clipboard()->setText(text);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Sends the focus-out event directly, so the box's leaving code has run when this returns. It
// works even if the test window never became the active one, and it does not change which widget
// has the focus.
void Leave(QWidget* control) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &out);
}

// Rows 1 to 6 land at indexes 0 to 5, so a result reads as from day, to day, on hour, on minute,
// off hour, off minute. Row 0 is left out.
std::array<uint8_t, 6> ClockRows(Opener& o, int block) {
    std::array<uint8_t, 6> rows{};
    for (int r = 0; r < 6; ++r) rows[static_cast<size_t>(r)] = o.Clock(r + 1, block);
    return rows;
}

}  // namespace

// QtTest runs each private slot as a test. Each slot builds its own Opener, so no program or
// dialog state passes from one to the next.
class AnalogWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Fills two blocks, one against VREF and one against an input, because the second must hide
    // the reference. Both are then read back through a program file.
    void filledListsAndReferenceReachTheTableAndComeBackFromTheFile() {
        Opener o;
        o.rig.program.ext_modules = {1, 1, 0};
        o.OpenModal<AnalogDialogWindow>(BlockDialog::Analog, 2, [](AnalogDialogWindow& w) {
            QCOMPARE(w.windowTitle(), QString("Analog functions"));
            QCOMPARE(w.NumberList->currentText(), QString("A3"));
            QCOMPARE(w.F2List->itemText(0), QString("VREF"));
            QCOMPARE(w.F1List->itemText(2), QString("V3  Ext.A"));
            QCOMPARE(w.ReferenceBox->text(), QString("0128"));  // a new program's reference
            Choose(w.F1List, 1);                                // "V2 Base"
            Choose(w.OperatorList, 2);                          // ">="
            w.ReferenceBox->selectAll();
            QTest::keyClicks(w.ReferenceBox, "200");
            QCOMPARE(w.ReferenceBox->text(), QString("200"));
            // Completes "2000", which is over the limit and becomes "1023" on this very key.
            QTest::keyClick(w.ReferenceBox, '0');
            QCOMPARE(w.ReferenceBox->text(), QString("1023"));
            TypeOver(w.ReferenceBox, "3a");  // the letter is refused, the digit kept
            QCOMPARE(w.ReferenceBox->text(), QString("3"));
            // Typed after the "3" already in the box, making "300". The leading zero comes when
            // the box is left.
            QTest::keyClicks(w.ReferenceBox, "00");
            Leave(w.ReferenceBox);
            QCOMPARE(w.ReferenceBox->text(), QString("0300"));
            QTest::keyClicks(w.CommentBox, "tank level");
            w.OkButton->click();
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(o.modal_runs, 1);
        QCOMPARE(o.Analog(1, 2), uint8_t{1});  // 300 = 1 x 256 + 44
        QCOMPARE(o.Analog(2, 2), uint8_t{44});
        // F1's code 1 x 2 plus VREF's code 8 x 16 gives 130.
        QCOMPARE(o.Analog(3, 2), uint8_t{130});  // V2 Base with VREF
        QCOMPARE(o.Analog(4, 2), uint8_t{2});
        QCOMPARE(o.rig.program.comments_a[2], std::string("tank level"));
        QVERIFY(o.rig.session.program_modified);
        QVERIFY(!o.rig.dialogs.analog_form_loaded);

        // Entry 6 of the F2 list is code 5, since VREF takes entry 0. With F1's code 2 the stored
        // byte is 5 x 16 + 2 x 2 = 84.
        o.OpenModal<AnalogDialogWindow>(BlockDialog::Analog, 5, [](AnalogDialogWindow& w) {
            Choose(w.F1List, 2);  // "V3  Ext.A"
            Choose(w.F2List, 6);  // "V6  Ext.B"
            QVERIFY(w.ReferenceFrame->isHidden());
            w.OkButton->click();
        });
        QCOMPARE(o.Analog(3, 5), uint8_t{84});

        // A second Opener shares nothing with the first, so the values it shows can have come
        // through the file alone.
        Opener fresh;
        o.CopyThroughProgramFile(fresh);
        fresh.OpenModal<AnalogDialogWindow>(BlockDialog::Analog, 2, [](AnalogDialogWindow& w) {
            QCOMPARE(w.F1List->currentText(), QString("V2 Base"));
            QCOMPARE(w.OperatorList->currentText(), QString(">="));
            QCOMPARE(w.F2List->currentText(), QString("VREF"));
            QCOMPARE(w.ReferenceBox->text(), QString("0300"));
            QCOMPARE(w.CommentBox->text(), QString("tank level"));
            QVERIFY(!w.ReferenceFrame->isHidden());
            w.CancelButton->click();
        });
        fresh.OpenModal<AnalogDialogWindow>(BlockDialog::Analog, 5, [](AnalogDialogWindow& w) {
            QCOMPARE(w.F1List->currentText(), QString("V3  Ext.A"));
            QCOMPARE(w.F2List->currentText(), QString("V6  Ext.B"));
            QVERIFY(w.ReferenceFrame->isHidden());
            w.CancelButton->click();
        });
        QCOMPARE(fresh.modal_runs, 2);
        // Opening and cancelling both dialogs must not mark the program as modified.
        QVERIFY(!fresh.rig.session.program_modified);
    }

    // Keeping the old text is what tells refusal from the other outcomes: cutting "10000" to four
    // characters would give "1000", and capping it would give "1023".
    void anOverLongPasteIsRefusedWhole() {
        Opener o;
        o.OpenModal<AnalogDialogWindow>(BlockDialog::Analog, 0, [](AnalogDialogWindow& w) {
            const QString before = w.ReferenceBox->text();
            PasteOver(w.ReferenceBox, "10000");
            QCOMPARE(w.ReferenceBox->text(), before);
            PasteOver(w.ReferenceBox, "512");
            QCOMPARE(w.ReferenceBox->text(), QString("512"));
            w.close();
        });
        o.OpenModal<TimeSwitchDialogWindow>(BlockDialog::TimeSwitch, 0,
                                            [](TimeSwitchDialogWindow& w) {
                                                // Three characters are too many for a minute box, so
                                                // it keeps "00" and does not take the first two.
                                                PasteOver(w.OnMinuteBox, "123");
                                                QCOMPARE(w.OnMinuteBox->text(), QString("00"));
                                                PasteOver(w.OnMinuteBox, "12");
                                                QCOMPARE(w.OnMinuteBox->text(), QString("12"));
                                                w.close();
                                            });
    }

    void typedKeysAndUnselectedModulesAreRefused() {
        Opener o;  // no extension module selected
        const LadderProgram before = o.rig.program;
        o.OpenModal<AnalogDialogWindow>(BlockDialog::Analog, 0, [&o](AnalogDialogWindow& w) {
            // A plain QComboBox jumps to the entry that starts with the typed keys. Here the lists
            // must stay put and the dialog must not count as edited.
            QTest::keyClicks(w.F1List, "V8");
            QTest::keyClicks(w.F2List, "v5");
            QCOMPARE(w.F1List->currentIndex(), 0);
            QCOMPARE(w.F2List->currentIndex(), 0);
            QVERIFY(!w.Logic().Edited());
            Choose(w.F1List, 2);  // "V3  Ext.A"
            Choose(w.F2List, 5);  // "V5  Ext.B"
            w.OkButton->click();
            // Both inputs need a missing module, but Ok stops at the first, so there is one
            // message and the window stays open for a correction.
            QCOMPARE(o.Shown(), std::vector<std::string>{"Extension module A is not selected. "
                                                         "Hence its features cannot be used."});
            QVERIFY(w.isVisible());
            QVERIFY(w.Logic().Loaded());
            w.close();
        });
        // The whole program is compared, so closing after a refused Ok must leave every part of it
        // as it was.
        QVERIFY(o.rig.program == before);
        QVERIFY(!o.rig.dialogs.analog_form_loaded);
    }

    void runModeIsAModelessStatusViewWritingOnlyChanges() {
        Opener o;
        // Set before Show, because the mode decides how the window is built: the button texts, the
        // enabled controls and the status labels checked below all depend on it.
        o.rig.session.simulation_running = true;
        o.Analog(3, 0) = 128;  // V1 Base with VREF
        o.rig.simulation.analog_inputs[0] = 512;
        o.dialogs.Show(BlockDialog::Analog, 0, false);
        // A modeless window does not pass through the callback that shows modal ones, so the count
        // stays at 0.
        QCOMPARE(o.modal_runs, 0);
        auto* w = static_cast<AnalogDialogWindow*>(o.dialogs.Window(BlockDialog::Analog));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->parentWidget(), &o.main_window);
        QCOMPARE(w->OkButton->text(), QString("&Update"));
        QCOMPARE(w->CancelButton->text(), QString("&Close"));
        QVERIFY(!w->OkButton->isEnabled());
        QVERIFY(!w->NumberList->isEnabled());
        QVERIFY(!w->CommentFrame->isEnabled());
        QVERIFY(w->analog_running->isVisible());
        QVERIFY(w->CountLabels[0]->isHidden());

        // The refresh is called by hand here, and the status labels are checked after it.
        o.dialogs.UpdateOpenBlockDialogs();
        QCOMPARE(w->OperandValueLabels[0]->text(), QString("V1 Base = 0512"));
        QCOMPARE(w->OperandValueLabels[1]->text(), QString("Vref = 0128"));
        QCOMPARE(w->OutputStatusLabel->text(), QString("Output: Not Active"));
        TypeOver(w->ReferenceBox, "77");
        QVERIFY(w->OkButton->isEnabled());
        o.dialogs.UpdateOpenBlockDialogs();
        QCOMPARE(w->OperandValueLabels[1]->text(),
                 QString("Vref = 77"));  // as typed, before "&Update"

        // An unchanged view writes no control; a changed one writes only what changed.
        w->OperandValueLabels[0]->setText("untouched");
        w->OutputStatusLabel->setText("untouched");
        o.dialogs.UpdateOpenBlockDialogs();
        QCOMPARE(w->OperandValueLabels[0]->text(), QString("untouched"));
        QCOMPARE(w->OutputStatusLabel->text(), QString("untouched"));
        // Signal 224 is the output of block 0, the block on show. Its change must rewrite the
        // output label and leave the operand label alone.
        o.rig.simulation.signal_image[224] = 1;
        o.dialogs.UpdateOpenBlockDialogs();
        QCOMPARE(w->OutputStatusLabel->text(), QString("Output: Active"));
        QCOMPARE(w->OperandValueLabels[0]->text(), QString("untouched"));

        // click() does not move the focus, so the box gets no focus-out first and the text is
        // still the unpadded "77". In run mode the window stays open after storing, where edit
        // mode's OK closes it.
        w->OkButton->click();
        QCOMPARE(o.Analog(2, 0), uint8_t{77});
        QVERIFY(w->isVisible());
        w->CancelButton->click();
        // Closing must also drop the window from the opener, not just hide it.
        QVERIFY(!o.dialogs.Window(BlockDialog::Analog));
        QVERIFY(!o.rig.dialogs.analog_form_loaded);
    }
};

class TimeSwitchWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The range runs past the end of the week, Friday to Monday, so storing, drawing and reading
    // back must all cope with a first day later than the last.
    void filledDaysAndTimesReachTheTableAndComeBackFromTheFile() {
        Opener o;
        o.rig.SetContact(9, 2, ElementCode::TimeSwitchNc, 4);  // switch 4 as an NC contact alone
        o.OpenModal<TimeSwitchDialogWindow>(
            BlockDialog::TimeSwitch, 3, [](TimeSwitchDialogWindow& w) {
                QCOMPARE(w.windowTitle(), QString("Time switches (RTC)"));
                QCOMPARE(w.NumberList->currentText(), QString("Clock - 4"));
                QVERIFY(w.UsedInProgramCheck->isChecked());
                // A new program has no days chosen, which the list shows as no selection, not as
                // Monday.
                QCOMPARE(w.FromDayList->currentIndex(), -1);
                QCOMPARE(w.FromDayList->itemText(6), QString("Sunday"));
                // Edit mode shows no cursors, even though this opener has a clock.
                QVERIFY(!w.WeeklyGraphPicture->CursorsVisible());
                Choose(w.FromDayList, 4);  // Friday
                Choose(w.ToDayList, 0);    // to Monday
                // The "2" stands, and the "5" makes 25, which is capped to the last hour, 23.
                TypeOver(w.OnHourBox, "25");
                QCOMPARE(w.OnHourBox->text(), QString("23"));
                TypeOver(w.OnHourBox, "8");
                Leave(w.OnHourBox);
                QCOMPARE(w.OnHourBox->text(), QString("08"));
                TypeOver(w.OnMinuteBox, "");
                Leave(w.OnMinuteBox);
                QCOMPARE(w.OnMinuteBox->text(), QString("00"));
                TypeOver(w.OffHourBox, "17");
                TypeOver(w.OffMinuteBox, "7");
                Leave(w.OffMinuteBox);
                QCOMPARE(w.OffMinuteBox->text(), QString("07"));
                QVERIFY(
                    !w.WeeklyGraphPicture->Graph().rows[4].own.visible);  // typing does not redraw
                // Row 4 is Friday. The choices reach the graph with this click, not with the
                // typing before it.
                w.ViewButton->click();
                QVERIFY(w.WeeklyGraphPicture->Graph().rows[4].own.visible);
                w.OkButton->click();
                QVERIFY(!w.isVisible());
            });
        QCOMPARE(o.modal_runs, 1);
        // Index 4 in the day list is stored as 5 and index 0 as 1, so 0 is never written for a
        // chosen day.
        QCOMPARE(ClockRows(o, 3), (std::array<uint8_t, 6>{5, 1, 8, 0, 17, 7}));
        QVERIFY(o.rig.session.program_modified);

        Opener fresh;
        o.CopyThroughProgramFile(fresh);
        fresh.OpenModal<TimeSwitchDialogWindow>(
            BlockDialog::TimeSwitch, 3, [](TimeSwitchDialogWindow& w) {
                QCOMPARE(w.FromDayList->currentText(), QString("Friday"));
                QCOMPARE(w.ToDayList->currentText(), QString("Monday"));
                const std::array<QString, 4> times{"08", "00", "17", "07"};
                const std::array<QLineEdit*, 4> boxes{w.OnHourBox, w.OnMinuteBox, w.OffHourBox,
                                                      w.OffMinuteBox};
                for (size_t i = 0; i < boxes.size(); ++i) QCOMPARE(boxes[i]->text(), times[i]);
                QVERIFY(w.UsedInProgramCheck->isChecked());
                // One character for each graph row, Monday first. Friday to Monday covers rows 4,
                // 5, 6 and 0, which gives "1000111".
                std::string barred;
                for (const GraphRow& row : w.WeeklyGraphPicture->Graph().rows)
                    barred += row.own.visible ? '1' : '0';
                QCOMPARE(barred, std::string("1000111"));
                w.CancelButton->click();
            });
        QCOMPARE(fresh.modal_runs, 1);
    }

    void aMissingDayIsRefusedWithTheFocusOnItsList() {
        Opener o;
        o.Clock(1, 0) = 9;  // not a day: shown as none, the times still shown
        o.Clock(3, 0) = 7;
        o.Clock(4, 0) = 5;
        const LadderProgram before = o.rig.program;
        o.OpenModal<TimeSwitchDialogWindow>(
            BlockDialog::TimeSwitch, 0, [&o](TimeSwitchDialogWindow& w) {
                QCOMPARE(w.FromDayList->currentIndex(), -1);
                QCOMPARE(w.OnHourBox->text(), QString("07"));
                QCOMPARE(w.OnMinuteBox->text(), QString("05"));
                // Typed keys would normally pick "Monday" in a QComboBox; this list must keep
                // showing no choice.
                QTest::keyClicks(w.FromDayList, "Mo");  // no typed choice
                QCOMPARE(w.FromDayList->currentIndex(), -1);
                // Puts the focus elsewhere first, so finding it on the day list below proves that
                // OK moved it.
                w.OffHourBox->setFocus();
                w.OkButton->click();
                QCOMPARE(o.Shown(), std::vector<std::string>{"Please select \"From\" Weekday"});
                // QWidget::focusWidget gives the window's own focus child, which holds even if the
                // window is not the active one.
                QCOMPARE(w.focusWidget(), w.FromDayList);
                // With the "From" day filled in, the same click now gets as far as the missing
                // "To" day.
                Choose(w.FromDayList, 2);
                w.OkButton->click();
                QCOMPARE(o.Shown().back(), std::string("Please select \"To\" Weekday"));
                QCOMPARE(o.Shown().size(), size_t{2});
                QCOMPARE(w.focusWidget(), w.ToDayList);
                QVERIFY(w.isVisible());
                w.CancelButton->click();
            });
        // The stored 9 must survive as well: showing it as no day does not change the table.
        QVERIFY(o.rig.program == before);
        QVERIFY(!o.rig.session.program_modified);
    }

    // Without a local clock the opener still makes the dialog: edit mode as ever, run mode with
    // its status but no cursors.
    void opensWithoutALocalClock() {
        Opener o;
        int runs = 0;
        // Built on the same rig but without `local_clock`, which keeps its default. It is declared
        // after `o` and `runs`, both of which it refers to, so it is destroyed before them.
        BlockDialogs no_clock{o.rig.services,
                              BlockWindowServices{.metrics = o.metrics, .help = nullptr},
                              [&runs](QDialog& dialog) {
                                  ++runs;
                                  dialog.show();
                                  auto& w = static_cast<TimeSwitchDialogWindow&>(dialog);
                                  // The list starts at -1, so a single Down key reaches Monday.
                                  Choose(w.FromDayList, 0);
                                  Choose(w.ToDayList, 4);
                                  w.OkButton->click();
                              },
                              [&o] { return &o.main_window; }};
        no_clock.Show(BlockDialog::TimeSwitch, 2, true);
        QCOMPARE(runs, 1);
        QCOMPARE(o.Clock(1, 2), uint8_t{1});
        QCOMPARE(o.Clock(2, 2), uint8_t{5});

        o.rig.session.simulation_running = true;
        no_clock.Show(BlockDialog::TimeSwitch, 2, false);
        auto* w = static_cast<TimeSwitchDialogWindow*>(no_clock.Window(BlockDialog::TimeSwitch));
        QVERIFY(w);
        QVERIFY(w->clock_running->isVisible());
        QVERIFY(!w->WeeklyGraphPicture->CursorsVisible());
        // Signals from 136 on are the switches' outputs, so 136 + 2 belongs to block 2, the one
        // shown.
        o.rig.simulation.signal_image[136 + 2] = 1;
        no_clock.UpdateOpenBlockDialogs();
        QCOMPARE(w->OutputStatusLabel->text(), QString("Output: Active"));
        w->CancelButton->click();
        QVERIFY(!no_clock.Window(BlockDialog::TimeSwitch));
    }

    // Uses the fixed clock and real painted pixels: first the stored week, then the graph again
    // after an update made in place.
    void runModePaintsTheGraphAndCursorsAndUpdatesInPlace() {
        Opener o;
        o.rig.session.simulation_running = true;
        const std::array<uint8_t, 6> stored{1, 5, 8, 0, 17, 0};  // Monday to Friday 08:00-17:00
        for (int r = 0; r < 6; ++r) o.Clock(r + 1, 6) = stored[static_cast<size_t>(r)];
        o.dialogs.Show(BlockDialog::TimeSwitch, 6, false);
        auto* w = static_cast<TimeSwitchDialogWindow*>(o.dialogs.Window(BlockDialog::TimeSwitch));
        QVERIFY(w);
        QVERIFY(!w->isModal());
        QCOMPARE(w->OkButton->text(), QString("&Update"));
        QCOMPARE(w->CancelButton->text(), QString("&Close"));
        QVERIFY(!w->OkButton->isEnabled());
        // Run mode hides the comment here, where the analog window just disables it.
        QVERIFY(w->CommentFrame->isHidden());
        QVERIFY(w->clock_running->isVisible());
        QVERIFY(w->WeeklyGraphPicture->CursorsVisible());

        o.dialogs.UpdateOpenBlockDialogs();
        QCOMPARE(w->OutputStatusLabel->text(), QString("Output: Not Active"));
        const GraphGeometry g = w->Logic().geometry;
        // Takes a new picture on every call, so a later call sees what was redrawn since. PixelOf
        // turns graph coordinates into widget pixels.
        const auto pixel = [&](double x, double y) {
            const QImage image = w->WeeklyGraphPicture->grab().toImage();
            return image.pixelColor(w->WeeklyGraphPicture->PixelOf(x, y).toPoint());
        };
        // Aims at the middle of a day's track, away from its edges.
        const double monday = TrackTop(g, 0) + g.track_height / 2.0;
        const double sunday = TrackTop(g, 6) + g.track_height / 2.0;
        // A day's 1440 minutes span the graph's width, so 12 o'clock lies at left + width x 720 /
        // 1440, its middle.
        const auto at = [&](int hour) { return g.left + g.width * hour * 60.0 / 1440; };
        // Noon on Monday lies within 08:00-17:00 and shows the bar. 02:00 lies outside the hours
        // and Sunday outside the days, so both show the track's own colour.
        QCOMPARE(pixel(at(12), monday), QColor(0, 0, 255));
        QCOMPARE(pixel(at(2), monday), QColor(192, 255, 255));
        QCOMPARE(pixel(at(12), sunday), QColor(192, 255, 255));
        // The time cursor at 13:30 points down from the graph's top.
        const QImage image = w->WeeklyGraphPicture->grab().toImage();
        const QPoint cursor =
            w->WeeklyGraphPicture->PixelOf(TimeCursorX(g, 13, 30), g.top + 60).toPoint();
        // One column to either side is accepted too, because rounding to whole pixels can miss a
        // thin line.
        bool red = false;
        for (int dx = -1; dx <= 1; ++dx)
            red = red || image.pixelColor(cursor + QPoint(dx, 0)) == QColor(255, 0, 0);
        QVERIFY(red);

        // Four zero boxes leave nothing to apply; a day click brings "&Update" back.
        TypeOver(w->OnHourBox, "0");
        // Both minute boxes are 00 already, so this second hour makes all four zero.
        TypeOver(w->OffHourBox, "0");
        QVERIFY(!w->OkButton->isEnabled());
        Choose(w->ToDayList, 6);  // to Sunday
        QVERIFY(w->OkButton->isEnabled());
        w->OkButton->click();
        // The days are stored together with the zero times, and the pixel check below expects such
        // a switch to be drawn across noon, not left blank.
        QCOMPARE(ClockRows(o, 6), (std::array<uint8_t, 6>{1, 7, 0, 0, 0, 0}));
        QVERIFY(w->isVisible());
        QCOMPARE(pixel(at(12), sunday), QColor(0, 0, 255));  // redrawn after the update

        // With no signal changed since the last refresh, the label must keep the planted text.
        // Signal 136 + 6, this block's output, then brings a real change.
        w->OutputStatusLabel->setText("untouched");
        o.dialogs.UpdateOpenBlockDialogs();
        QCOMPARE(w->OutputStatusLabel->text(), QString("untouched"));
        o.rig.simulation.signal_image[136 + 6] = 1;
        o.dialogs.UpdateOpenBlockDialogs();
        QCOMPARE(w->OutputStatusLabel->text(), QString("Output: Active"));
        w->CancelButton->click();
        QVERIFY(!o.dialogs.Window(BlockDialog::TimeSwitch));
    }
};

// The classes to run are the template arguments, so a new test class has to be named here. The
// .moc file comes last because its code needs the full definitions of the Q_OBJECT classes above.
int main(int argc, char** argv) {
    return test::RunQtTests<AnalogWindowTest, TimeSwitchWindowTest>(argc, argv);
}

#include "analog_time_switch_windows_test.moc"
