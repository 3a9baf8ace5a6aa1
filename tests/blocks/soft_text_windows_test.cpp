/*
 * Runs the real Qt windows of the soft text editor and the embedded data picker with simulated
 * keys and clicks. The dialog opener gets a function that hands each modal window to a script, so
 * no test waits for a user. A click on the insert button within the editor's script opens the
 * picker through the same function, and control returns to the editor's script when the picker's
 * script ends. The scripts check labels, colours and focus; after the opener returns, the tests
 * check the document and its flags. The picker is also tested alone, against the program's timers
 * and model.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "blocks/ui/block_dialogs.h"
#include "blocks/ui/embedded_data_dialog.h"
#include "blocks/ui/soft_text_editor_window.h"
#include "document/program_text_file.h"
#include "platform/colors.h"
#include "tests/blocks/dialog_services_rig.h"
#include "tests/support/test_support.h"

#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// The opener over a test document; each modal window it runs goes to the script of its kind.
struct OpenerRig {
    test::DialogServicesRig rig;
    ScreenMetrics metrics;  // not measured: no re-layout
    std::function<void(SoftTextEditorWindow&)> on_editor;
    std::function<void(EmbeddedDataDialog&)> on_picker;
    BlockDialogs opener{rig.services, BlockWindowServices{.metrics = metrics, .help = nullptr},
                        [this](QDialog& dialog) {
                            // The window's class picks the script. With no script set the call
                            // returns at once, as if the window had been closed without any input.
                            // Scripts are looked up at call time, so a test can set them after the
                            // opener is built.
                            if (auto* editor = qobject_cast<SoftTextEditorWindow*>(&dialog)) {
                                if (on_editor) on_editor(*editor);
                            } else if (auto* picker = qobject_cast<EmbeddedDataDialog*>(&dialog)) {
                                if (on_picker) on_picker(*picker);
                            }
                        },
                        [] { return nullptr; }};

    // Starts from an empty ladder, so the contacts a test adds are the only source of timer and
    // counter numbers in the picker.
    OpenerRig() { rig.program.ladder_cells.fill(CellEmpty); }

    // Returns a reference, so tests use it both to fill the table and to read it.
    uint8_t& Cell(int message, int cell) {
        return rig.program.text_messages[static_cast<size_t>(TextCellIndex(cell, message))];
    }
};

QStringList CellTexts(const SoftTextEditorWindow& window) {
    QStringList texts;
    for (const QLabel* cell : window.CellLabels) texts << cell->text();
    return texts;
}

QColor BackColour(const QWidget* control) { return control->palette().color(QPalette::Window); }
// The colour constants keep blue and red the other way round from QColor, so they are converted
// before a comparison.
QColor Rgb(uint32_t bgr) { return QColor::fromRgb(BgrToRgb(bgr)); }

// A click on an option's indicator, not on the empty part of its box.
void ClickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

}  // namespace

// Qt Test runs each private slot as a test function. A failed QVERIFY or QCOMPARE inside a script
// leaves only that lambda; the failure is recorded, but the test goes on after Show.
class SoftTextEditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Typing, keys, a cancelled and a completed picker, OK; then the program file round trip
    // opens on the same cells.
    void typedTextAndInsertedValueReachTheDocumentAndComeBack() {
        OpenerRig s;
        s.rig.SetContact(0, 1, 'C', 5);
        int pickers = 0;
        s.on_picker = [&](EmbeddedDataDialog& picker) {
            picker.show();
            // The first run cancels and the second one chooses, so one editor session covers both
            // ways back from the picker.
            if (pickers++ == 0) {
                QTest::keyClick(&picker, Qt::Key_Escape);  // nothing chosen
                return;
            }
            ClickOption(picker.CounterOption);
            QVERIFY(picker.CounterNumberList->isEnabled());
            // The contact on counter 5 is the only counter in the ladder, so the list has one
            // entry and a single Down selects it.
            QCOMPARE(picker.CounterNumberList->count(), 1);
            QTest::keyClick(picker.CounterNumberList, Qt::Key_Down);  // "5"
            // The parameter choices appear once a number is selected.
            QVERIFY(picker.PresentValueOption->isVisible());
            QCOMPARE(picker.PresentValueOption->text(), QString("PV"));
            ClickOption(picker.PresentValueOption);
            QTest::mouseClick(picker.OkButton, Qt::LeftButton);
            QVERIFY(!picker.isVisible());
        };
        // Kept outside the script, because the reopened window is compared with them after this
        // one has gone.
        QStringList shown;
        QRect overlay;
        s.on_editor = [&](SoftTextEditorWindow& w) {
            w.show();
            QVERIFY(s.rig.dialogs.text_form_loaded);
            QCOMPARE(w.windowTitle(), QString("Soft Text Message 3"));
            QVERIFY(!w.ClearAllButton->isEnabled());
            QTest::keyClicks(w.CellGridPicture, "HELLOX");
            QTest::keyClick(w.CellGridPicture, Qt::Key_Backspace);  // blanks column 6, back to 5
            QTest::keyClick(w.CellGridPicture, Qt::Key_Delete);     // the X goes, the cursor stays
            QTest::mouseClick(w.InsertEmbeddedDataButton, Qt::LeftButton);
            QCOMPARE(CellTexts(w).mid(0, 6).join(""), QString("HELLO "));
            // The cancelled picker leaves the blink running along with the typed cells.
            QVERIFY(w.BlinkTimer.isActive());
            QTest::mouseClick(w.InsertEmbeddedDataButton, Qt::LeftButton);
            // The activation after the picker kept the typed cells.
            shown = CellTexts(w);
            // The cursor was left on cell 5, so the five characters of "`2 51" fill 5 to 9 and the
            // line ends in two blanks.
            QCOMPARE(shown.mid(0, 12).join(""), QString("HELLO`2 51  "));
            for (int cell = 5; cell < 10; ++cell)
                QCOMPARE(BackColour(w.CellLabels[static_cast<size_t>(cell)]),
                         Rgb(kLockedCellColour));
            QVERIFY(w.OverlayLabels[0]->isVisible());
            QCOMPARE(w.OverlayLabels[0]->text(), QString("C  05 :-   PV"));
            QCOMPARE(BackColour(w.OverlayLabels[0]), Rgb(kSelectedOverlayColour));
            QCOMPARE(w.OverlayLabels[0]->geometry().left(), w.CellLabels[5]->geometry().left());
            overlay = w.OverlayLabels[0]->geometry();
            // Keys have to reach the grid again after the button click. hasFocus needs an active
            // window, which a test run may not have, so the window's own focus widget is accepted
            // too.
            QVERIFY(w.CellGridPicture->hasFocus() || w.focusWidget() == w.CellGridPicture);
            QTest::mouseClick(w.OkButton, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        };
        // The last argument is true for editing; false stands for run mode. Show returns only
        // after the editor's script has ended, so the checks below see the final state.
        s.opener.Show(BlockDialog::TextMessage, 2, true);
        QCOMPARE(pickers, 2);
        QVERIFY(!s.rig.dialogs.text_form_loaded);
        QVERIFY(s.rig.session.program_modified);
        // The token "`2 51" is stored as bytes: marker 96, kind 2, number 5, parameter 1 and a
        // closing 32.
        const std::vector<uint8_t> expected = {'H', 'E', 'L', 'L', 'O', 96, 2, 5, 1, 32};
        for (int cell = 0; cell < kTextMessageCells; ++cell) {
            const uint8_t want = cell < 10 ? expected[static_cast<size_t>(cell)] : kBlankCell;
            QCOMPARE(s.Cell(2, cell), want);
        }
        // Still zero and not blank, because only the opened message is normalised by the load.
        QCOMPARE(s.Cell(1, 0), uint8_t{0});  // the other messages untouched

        test::ScratchFolder folder;
        QVERIFY(WriteProgramFile(s.rig.program, folder.File("x3.plq")));
        OpenerRig fresh;
        QVERIFY(ReadProgramFile(fresh.rig.program, folder.File("x3.plq"), folder.path()));
        // Without this flag the test would pass even if the window never opened, since the checks
        // inside the script would not run.
        bool opened = false;
        fresh.on_editor = [&](SoftTextEditorWindow& w) {
            opened = true;
            w.show();
            QCOMPARE(CellTexts(w), shown);
            // A loaded value has one space before PV where a fresh insertion has three, and it is
            // not selected, so text and colour differ from the first session while cells and
            // position match.
            QCOMPARE(w.OverlayLabels[0]->text(), QString("C  05 :- PV"));
            QCOMPARE(BackColour(w.OverlayLabels[0]), Rgb(kOverlayColour));
            QCOMPARE(w.OverlayLabels[0]->geometry(), overlay);
            QVERIFY(w.ClearAllButton->isEnabled());
            QTest::keyClick(w.CellGridPicture, Qt::Key_Escape);
            QVERIFY(!w.isVisible());
        };
        fresh.opener.Show(BlockDialog::TextMessage, 2, true);
        QVERIFY(opened);
        QVERIFY(!fresh.rig.session.program_modified);
    }

    // The blink toggles the free cursor cell and leaves locked and other cells alone; an
    // overlay click stops it. Esc keeps the table as the load left it.
    void blinkTogglesTheCursorCellOnly() {
        OpenerRig s;
        const uint8_t timer[] = {96, 1, 3, 0, 32};
        // Locks cells 0 to 4. The rest of the message stays zero, which the load turns into
        // blanks, as the last checks confirm.
        for (int cell = 0; cell < 5; ++cell) s.Cell(2, cell) = timer[cell];
        bool opened = false;
        s.on_editor = [&](SoftTextEditorWindow& w) {
            opened = true;
            w.show();
            QCOMPARE(w.windowTitle(), QString("Soft Text Message 3"));
            QVERIFY(w.BlinkTimer.isActive());
            QCOMPARE(w.BlinkTimer.interval(), kCursorBlinkMs);
            QCOMPARE(w.OverlayLabels[0]->text(), QString("T  03 :- SP"));
            const QLabel* cursor = w.CellLabels[5];  // the first free cell
            QCOMPARE(BackColour(cursor), Rgb(kTextCellColour));
            // The slot is called directly, so the colours do not depend on real time passing.
            w.BlinkTimer_Timer();
            QCOMPARE(BackColour(cursor), Rgb(kTextCellColour ^ kCursorBlinkXor));
            QCOMPARE(BackColour(w.CellLabels[0]), Rgb(kLockedCellColour));
            QCOMPARE(BackColour(w.CellLabels[4]), Rgb(kLockedCellColour));
            QCOMPARE(BackColour(w.CellLabels[6]), Rgb(kTextCellColour));
            w.BlinkTimer_Timer();
            QCOMPARE(BackColour(cursor), Rgb(kTextCellColour));

            // Leaves the cursor cell in its blink colour on purpose: the overlay click must
            // restore the colour as well as stop the timer.
            w.BlinkTimer_Timer();
            QTest::mouseClick(w.OverlayLabels[0], Qt::LeftButton);
            QVERIFY(!w.BlinkTimer.isActive());
            QVERIFY(w.DeleteEmbeddedDataButton->isEnabled());
            QCOMPARE(BackColour(w.OverlayLabels[0]), Rgb(kSelectedOverlayColour));
            QCOMPARE(BackColour(cursor), Rgb(kTextCellColour));
            // A tick that arrives after the stop must not colour the cell again.
            w.BlinkTimer_Timer();
            QCOMPARE(BackColour(cursor), Rgb(kTextCellColour));

            QTest::keyClicks(w.CellGridPicture, "AB");
            QTest::keyClick(w.CellGridPicture, Qt::Key_Escape);
            QVERIFY(!w.isVisible());
        };
        s.opener.Show(BlockDialog::TextMessage, 2, true);
        QVERIFY(opened);
        for (int cell = 0; cell < 5; ++cell) QCOMPARE(s.Cell(2, cell), timer[cell]);
        for (int cell = 5; cell < kTextMessageCells; ++cell) QCOMPARE(s.Cell(2, cell), kBlankCell);
        // Neither the discarded typing nor the blanks written by the load mark the program as
        // modified.
        QVERIFY(!s.rig.session.program_modified);
    }

    // Run mode opens no editor: the device screen belongs to the simulation.
    void runModeOpensNothing() {
        OpenerRig s;
        bool opened = false;
        s.on_editor = [&](SoftTextEditorWindow&) { opened = true; };
        s.opener.Show(BlockDialog::TextMessage, 2, false);
        QVERIFY(!opened);
        // The flag stays clear, so nothing takes the form for open.
        QVERIFY(!s.rig.dialogs.text_form_loaded);
    }
};

class EmbeddedDataWindowTest : public QObject {
    Q_OBJECT
private slots:
    void listsAndOptionsFollowTheProgram() {
        test::DialogServicesRig rig;
        rig.program.ladder_cells.fill(CellEmpty);
        rig.SetContact(0, 1, 'T', 3);
        rig.program.timer_params[TimerIndex(2, 2)] = 3;  // T3 in mode D
        // With this model analog inputs are not on offer, so the option, its label and its list
        // are all disabled.
        rig.program.model = 3;
        ScreenMetrics metrics;
        {
            EmbeddedDataDialog picker(rig.program, rig.messages, rig.texts,
                                      {.metrics = metrics, .help = nullptr});
            QCOMPARE(picker.windowTitle(), QString("Embedded Data"));
            QVERIFY(!picker.AnalogOption->isEnabled());
            QVERIFY(!picker.KindLabels[2]->isEnabled());
            QVERIFY(!picker.AnalogNumberList->isEnabled());
        }
        // A new picker is built after the model and modules change, and now the analog choices are
        // there.
        rig.program.model = 1;
        rig.program.ext_modules = {0, 1, 0};
        EmbeddedDataDialog picker(rig.program, rig.messages, rig.texts,
                                  {.metrics = metrics, .help = nullptr});
        picker.show();
        QVERIFY(picker.AnalogOption->isEnabled());
        QCOMPARE(picker.AnalogNumberList->count(), 4);
        // The position in the list is not the input's number: the fourth entry is V6.
        QCOMPARE(picker.AnalogNumberList->itemText(3), QString("V6 EXT B"));
        QVERIFY(!picker.DataOptionFrame->isVisible());

        ClickOption(picker.TimerOption);
        // Choosing a kind enables its own number list and leaves the others disabled, so one
        // number at most can be picked.
        QVERIFY(picker.TimerNumberList->isEnabled());
        QVERIFY(!picker.CounterNumberList->isEnabled());
        QTest::keyClick(picker.TimerNumberList, Qt::Key_Down);  // "3"
        QVERIFY(picker.DataOptionFrame->isVisible());
        // Timer 3 is in the mode that offers two set points, so the third option is shown and the
        // first one reads SP ON instead of plain SP.
        QCOMPARE(picker.SetPointOption->text(), QString("SP ON"));
        QCOMPARE(picker.PresentValueOption->text(), QString("PV"));
        QCOMPARE(picker.SetPointOffOption->text(), QString("SP OFF"));
        QVERIFY(picker.SetPointOffOption->isVisible());

        // A number without a parameter is not enough: OK shows the message and leaves the picker
        // open for another try.
        QTest::mouseClick(picker.OkButton, Qt::LeftButton);
        QCOMPARE(rig.LastMessage(), std::string("Select at least one parameter."));
        QCOMPARE(rig.messages.messages.back().icon, MsgIcon::None);
        QVERIFY(picker.isVisible());
        ClickOption(picker.SetPointOffOption);
        QTest::keyClick(&picker, Qt::Key_Return);  // the default button
        QVERIFY(!picker.isVisible());
        // The token is the marker, kind 1, the number padded to two characters (" 3") and
        // parameter 0 for SP OFF.
        QCOMPARE(picker.Picker().token, std::string("`1 30"));
    }
};

// A test class runs only if it is listed here. The moc include at the end supplies the meta-object
// code for the Q_OBJECT classes defined in this source, so it has to come after them.
int main(int argc, char** argv) {
    return test::RunQtTests<SoftTextEditorWindowTest, EmbeddedDataWindowTest>(argc, argv);
}

#include "soft_text_windows_test.moc"
