// The I/O panel window, offscreen: its load and places, the user's boxes and bars through the
// panel with their pairs following at once, the lamps, the row rules, the first activation's
// place, Shift+F5 and the refused close.
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "localization/string_table.h"
#include "platform/desktop_services.h"
#include "platform/twips.h"
#include "simulation/ui/io_panel_window.h"
#include "tests/simulation/run_parameters_window_test.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// A session's panel over its own state, and the window on it, owned by a stand-in main window.
struct PanelRig {
    // The defaults show all four rows and the analog controls. A test that wants something else
    // passes it here, so that the program is set before Open builds the window from it.
    explicit PanelRig(int model = 1, std::array<int16_t, 3> modules = {1, 1, 1}) {
        program.model = static_cast<int16_t>(model);
        program.ext_modules = modules;
    }
    // Builds the window without showing it. The callbacks read the rig's fields when they are
    // called, so a test may change main_height or status_bar_offset after opening and the window
    // sees the new value.
    IoPanelWindow& Open() {
        form = std::make_unique<IoPanelWindow>(
            IoPanelWindowParts{.panel = panel,
                               .program = program,
                               .session = session,
                               .texts = texts,
                               .metrics = metrics,
                               .main_height = [this] { return main_height; },
                               .status_bar_offset = [this] { return status_bar_offset; },
                               .stop = [this] { ++stops; }},
            &main);
        return *form;
    }
    IoPanelWindow& Show() {
        Open().show();
        return *form;
    }

    // Declared before the panel, which is constructed on it.
    SimulationState state;
    LadderProgram program;
    SessionFlags session;
    TextService texts;
    ScreenMetrics metrics;  // 96 DPI, no screen factor
    IoPanel panel{state};
    int main_height = 9000;
    int status_bar_offset = 400;
    // How often the window has called its stop callback.
    int stops = 0;
    // Declared before the window so that it is destroyed after it. In the other order the parent
    // would delete its child first, and the unique_ptr would then delete it a second time.
    QWidget main;
    std::unique_ptr<IoPanelWindow> form;
};

QRect Pixels(int left, int top, int width, int height) {
    // Each number is converted by itself, at 15 twips to the pixel: a row 375 twips high is 25
    // pixels.
    return QRect(TwipsToPixelsRounded(left), TwipsToPixelsRounded(top), TwipsToPixelsRounded(width),
                 TwipsToPixelsRounded(height));
}

// A drag of the bar's thumb to `value`, let go there.
void Drag(QScrollBar* bar, int value) {
    // A thumb that is held moves its position but not the bar's value; letting go commits the
    // position. That is the path a user's drag takes, which a plain setValue would skip.
    bar->setSliderDown(true);
    bar->setSliderPosition(value);
    bar->setSliderDown(false);
}

}  // namespace

// Qt Test runs each private slot as a test. The class is declared in a source file, so the moc
// output has to be included at the end of it. Each slot builds its own rigs, so none depends on
// what another did.
class IoPanelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadsItsCaptionHelpSizeAndControlsAtTheirPlaces() {
        const std::pair<int, QString> languages[] = {{LangEnglish, "Simulate IO"},
                                                     {LangPortuguese, "Simular E/S"},
                                                     {LangPolish, "Symulacja we/wy"}};
        for (const auto& [offset, caption] : languages) {
            // A new rig for each language, with the language set before Open, because the caption
            // is checked as the window was built.
            PanelRig rig;
            rig.texts.SetLanguageOffset(offset);
            IoPanelWindow& form = rig.Open();
            QCOMPARE(form.windowTitle(), caption);
            QCOMPARE(form.parentWidget(), &rig.main);
            // It has the main window as its parent and is still a window of its own, not a control
            // inside it.
            QVERIFY(form.isWindow());
        }

        PanelRig rig;
        // Set before Open, which loads the panel from these values: one bar at Max, one in the
        // middle, one just above Min and the rest at 0.
        rig.state.analog_inputs = {0, 1023, 512, 0, 0, 0, 0, 7};
        IoPanelWindow& form = rig.Open();
        QCOMPARE(form.property(kHelpContextIdProperty).toInt(), 250);
        QCOMPARE(form.windowType(), Qt::Tool);
        QVERIFY(
            !(form.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // 124 pixels are 1860 twips, the panel height the placement cases also use. Equal minimum
        // and maximum sizes below keep the user from resizing it.
        QCOMPARE(form.size(), QSize(771, 124));
        QCOMPARE(form.minimumSize(), form.maximumSize());

        QCOMPARE(form.RowsPicture->geometry(), Pixels(0, 0, 11472, 1695));
        // Positions are relative to the parent: the row lies inside RowsPicture, and the boxes,
        // bars, labels and lamps inside their row.
        QCOMPARE(form.RowPictures[3]->geometry(), Pixels(60, 1230, 11292, 375));
        QCOMPARE(form.RowPictures[3]->parentWidget(), form.RowsPicture);
        // Unit 1, input 6: J6; unit 2's second bar; unit 1's fourth lamp.
        QCheckBox* j6 = form.findChild<QCheckBox*>("Check1_13");
        // 13 is 1 * 8 + 5, the sixth input of unit 1. Finding the control by its object name and
        // comparing it with the array shows that both lead to the same widget.
        QCOMPARE(j6, form.InputChecks[13]);
        QCOMPARE(j6->parentWidget(), form.RowPictures[1]);
        QCOMPARE(j6->geometry(), Pixels(3120, 30, 615, 255));
        QCOMPARE(j6->text(), QString("J6"));
        QCOMPARE(form.InputChecks[0]->text(), QString("I1"));
        QCOMPARE(form.InputChecks[31]->text(), QString("L8"));
        QScrollBar* v6 = form.findChild<QScrollBar*>("HScroll1_5");
        // Bar 5 is 2 * 2 + 1, so it sits in row 2.
        QCOMPARE(v6, form.AnalogScrollBars[5]);
        QCOMPARE(v6->parentWidget(), form.RowPictures[2]);
        QCOMPARE(v6->geometry(), Pixels(6900, 30, 915, 255));
        QCOMPARE(v6->orientation(), Qt::Horizontal);
        QCOMPARE(v6->minimum(), 0);
        QCOMPARE(v6->maximum(), 1023);
        // The distance of a click in the trough, which the drag test relies on when it expects
        // 1013 after 1023.
        QCOMPARE(v6->pageStep(), 10);
        // The first bar of the same row, 1860 twips to the left of the second; their labels below
        // are the same distance apart.
        QCOMPARE(form.AnalogScrollBars[4]->geometry(), Pixels(5040, 30, 915, 255));
        QCOMPARE(form.findChild<QLabel*>("Label1_5")->geometry(), Pixels(7860, 30, 855, 375));
        QCOMPARE(form.AnalogValueLabels[4]->geometry(), Pixels(6000, 30, 855, 375));
        // Lamps go four to a unit: 7 is 1 * 4 + 3, the fourth of unit 1, and reads U4.
        QCOMPARE(form.findChild<LampShape*>("Shape1_7")->geometry(), Pixels(10560, 90, 255, 135));
        QCOMPARE(form.OutputLampShapes[7]->parentWidget(), form.RowPictures[1]);
        // Only the corner is compared, so the label's size is left open; the zero width and height
        // do not affect it.
        QCOMPARE(form.findChild<QLabel*>("Label2_7")->geometry().topLeft(),
                 Pixels(10800, 30, 0, 0).topLeft());
        QCOMPARE(form.OutputLampLabels[7]->text(), QString("U4"));
        QCOMPARE(form.OutputLampLabels[0]->text(), QString("Q1"));
        QCOMPARE(form.OutputLampLabels[15]->text(), QString("W4"));

        // The bars from the analog inputs, the boxes of the bars at Max checked, the lamps off.
        QCOMPARE(form.AnalogScrollBars[1]->value(), 1023);
        QCOMPARE(form.AnalogValueLabels[1]->text(), QString("V2 = 1023"));
        QCOMPARE(form.AnalogScrollBars[2]->value(), 512);
        QCOMPARE(form.AnalogValueLabels[2]->text(), QString("V3 = 0512"));
        QCOMPARE(form.AnalogValueLabels[7]->text(), QString("V8 = 0007"));
        QCOMPARE(form.AnalogValueLabels[0]->text(), QString("V1 = 0000"));
        // Box 7 belongs to bar 1, loaded at 1023. Boxes 6 and 15 belong to bars 0 and 3, both
        // loaded at 0.
        QVERIFY(form.InputChecks[7]->isChecked());
        QVERIFY(!form.InputChecks[6]->isChecked());
        QVERIFY(!form.InputChecks[15]->isChecked());
        for (LampShape* lamp : form.OutputLampShapes)
            QCOMPARE(lamp->FillColor(), QColor(0xC0, 0xC0, 0xC0));
    }

    void aClickOnAnInput7Or8BoxMovesItsBarAndADragMovesItsBox() {
        PanelRig rig;
        IoPanelWindow& form = rig.Show();
        // The test never calls ShowChanges here: the window itself must pass the click to the
        // panel and show the bar and label that follow from it.
        QTest::mouseClick(form.InputChecks[6], Qt::LeftButton);
        QVERIFY(rig.panel.InputCheck(6));
        QCOMPARE(form.AnalogScrollBars[0]->value(), 1023);
        QCOMPARE(form.AnalogValueLabels[0]->text(), QString("V1 = 1023"));
        QCOMPARE(rig.state.analog_inputs[0], 1023);
        QTest::mouseClick(form.InputChecks[6], Qt::LeftButton);
        QVERIFY(!rig.panel.InputCheck(6));
        QCOMPARE(form.AnalogScrollBars[0]->value(), 0);
        QCOMPARE(rig.state.analog_inputs[0], 0);

        // A box without a bar moves none.
        QTest::mouseClick(form.InputChecks[5], Qt::LeftButton);
        QVERIFY(rig.panel.InputCheck(5));
        // All eight analog inputs are 0, since the second click on box 6 has put bar 0 back.
        QCOMPARE(rig.state.analog_inputs, (std::array<int16_t, kAnalogBarCount>{}));

        QTest::mouseClick(form.InputChecks[7], Qt::LeftButton);
        QCOMPARE(form.AnalogScrollBars[1]->value(), 1023);
        QScrollBar* bar = form.AnalogScrollBars[1];
        // The drag in its separate steps, so that the state can be checked while the thumb is
        // still held.
        bar->setSliderDown(true);
        bar->setSliderPosition(0);  // held: the value changes when it is let go
        QCOMPARE(rig.state.analog_inputs[1], 1023);
        QVERIFY(form.InputChecks[7]->isChecked());
        // Letting go commits 0, and the box, the analog input and the label all follow from that
        // one change.
        bar->setSliderDown(false);
        QVERIFY(!rig.panel.InputCheck(7));
        QVERIFY(!form.InputChecks[7]->isChecked());
        QCOMPARE(rig.state.analog_inputs[1], 0);
        QCOMPARE(form.AnalogValueLabels[1]->text(), QString("V2 = 0000"));

        // Between the ends the box keeps its state; at Max it is checked.
        Drag(form.AnalogScrollBars[7], 600);
        QCOMPARE(rig.state.analog_inputs[7], 600);
        QCOMPARE(form.AnalogValueLabels[7]->text(), QString("V8 = 0600"));
        // The box was clear before the drag and stays clear. Further down it stays ticked at 1013,
        // so both states are covered between the ends.
        QVERIFY(!form.InputChecks[31]->isChecked());
        Drag(form.AnalogScrollBars[7], 1023);
        QVERIFY(rig.panel.InputCheck(31));
        QVERIFY(form.InputChecks[31]->isChecked());
        // A click in the trough left of the thumb: a large change down.
        form.AnalogScrollBars[7]->triggerAction(QAbstractSlider::SliderPageStepSub);
        // One page step of 10 below 1023.
        QCOMPARE(rig.state.analog_inputs[7], 1013);
        QVERIFY(form.InputChecks[31]->isChecked());
    }

    void theLampsShowThePanelsColoursAtItsShowing() {
        PanelRig rig;
        IoPanelWindow& form = rig.Show();
        // Set on the panel, as a scan would do it. Unlike the user's clicks, this reaches the
        // window only through ShowChanges.
        rig.panel.SetLampColor(0, 0xFF0000);
        rig.panel.SetLampColor(13, 0xFF0000);
        QCOMPARE(form.OutputLampShapes[0]->FillColor(), QColor(0xC0, 0xC0, 0xC0));  // not yet shown
        // The window is itself the view that the panel shows its changes to.
        rig.panel.ShowChanges(form);
        for (int n = 0; n < kOutputLampCount; ++n) {
            LampShape* lamp = form.OutputLampShapes[static_cast<size_t>(n)];
            const QColor expected = n == 0 || n == 13 ? QColor(Qt::red) : QColor(0xC0, 0xC0, 0xC0);
            QCOMPARE(lamp->FillColor(), expected);
            // Grabs the lamp as it is painted and looks at its centre, so a colour that is stored
            // but never drawn fails.
            const QImage picture = lamp->grab().toImage();
            QCOMPARE(picture.pixelColor(picture.rect().center()), expected);
        }
        rig.panel.SetLampColor(0, 0xC0C0C0);
        rig.panel.ShowChanges(form);
        QCOMPARE(form.OutputLampShapes[0]->FillColor(), QColor(0xC0, 0xC0, 0xC0));
    }

    void theRowsAndBarsFollowTheProgram() {
        struct Case {
            int model;
            std::array<int16_t, 3> modules;
            std::array<bool, kPanelUnits> rows;
            bool analog;
        };
        // The model decides only about the bars and labels, the modules only about rows 1 to 3:
        // model 0 keeps all four rows, and model 3 without modules keeps the bars.
        const Case cases[] = {
            {0, {1, 1, 1}, {true, true, true, true}, false},
            {1, {0, 1, 0}, {true, false, true, false}, true},
            {3, {0, 0, 0}, {true, false, false, false}, true},
        };
        for (const Case& c : cases) {
            PanelRig rig(c.model, c.modules);
            IoPanelWindow& form = rig.Show();
            for (int u = 0; u < kPanelUnits; ++u) {
                // A widget counts as visible only while its window is shown, so this test needs
                // Show and not just Open.
                QCOMPARE(form.RowPictures[static_cast<size_t>(u)]->isVisible(),
                         c.rows[static_cast<size_t>(u)]);
                QVERIFY(form.RowPictures[static_cast<size_t>(u)]->isEnabled());
            }
            for (int i = 0; i < kAnalogBarCount; ++i) {
                // isHidden looks at the widget's own state. In the second case bars 2 and 3 sit in
                // the hidden row 1, so isVisible would be false for them although the bars
                // themselves are not hidden.
                QCOMPARE(form.AnalogScrollBars[static_cast<size_t>(i)]->isHidden(), !c.analog);
                QCOMPARE(form.AnalogValueLabels[static_cast<size_t>(i)]->isHidden(), !c.analog);
            }
            // The input 7 boxes show, and drive their bars, hidden or not.
            QVERIFY(form.InputChecks[6]->isVisible());
            // Box 6 is in row 0, which every case shows, so it can be clicked in all of them.
            QTest::mouseClick(form.InputChecks[6], Qt::LeftButton);
            QCOMPARE(rig.state.analog_inputs[0], 1023);
            QCOMPARE(form.AnalogScrollBars[0]->value(), 1023);
        }
    }

    void theRowsAreOffWhileTheSessionRunsWithTheDevice() {
        PanelRig loaded_with_device;
        // Set before the window is built, so the rows are off from the start.
        loaded_with_device.session.simulation_with_device = true;
        IoPanelWindow& form = loaded_with_device.Show();
        for (QWidget* row : form.RowPictures) QVERIFY(!row->isEnabled());
        QTest::mouseClick(form.InputChecks[0], Qt::LeftButton);
        // A disabled row disables the controls in it, so the click changes neither the panel nor
        // the box.
        QVERIFY(!loaded_with_device.panel.InputCheck(0));
        QVERIFY(!form.InputChecks[0]->isChecked());
        // The device's boxes still show.
        loaded_with_device.panel.SetInputCheck(0, true);
        loaded_with_device.panel.ShowChanges(form);
        // Being disabled stops the user only; a change made through the panel still reaches the
        // box.
        QVERIFY(form.InputChecks[0]->isChecked());

        // The flag set after the show: the next activation takes it.
        PanelRig rig;
        IoPanelWindow& later = rig.Show();
        QVERIFY(later.RowPictures[0]->isEnabled());
        rig.session.simulation_with_device = true;
        later.activateWindow();
        // Activation arrives through the event loop, so wait for it before looking at the rows.
        QVERIFY(QTest::qWaitForWindowActive(&later));
        for (QWidget* row : later.RowPictures) QVERIFY(!row->isEnabled());
    }

    void theFirstActivationPlacesItAboveTheStatusBar() {
        PanelRig rig;
        rig.main_height = 9000;
        rig.status_bar_offset = 400;
        IoPanelWindow& form = rig.Show();
        // Its frame's top, so that the frame's bottom lies the offset above the main bottom.
        const int height = PixelsToTwips(form.frameGeometry().height());
        QVERIFY(height >= 1860);
        // Worked out in twips and then divided by 15 for pixels. With no frame at all it would be
        // (9000 - 1860 - 400) / 15 = 449, the fraction dropped. The position of a window includes
        // its frame.
        QCOMPARE(form.pos(), QPoint(0, (9000 - height - 400) / 15));

        // Later activations leave it where it is.
        form.move(200, 100);
        // A new height that would give another place if the window were placed again, so staying
        // at 200, 100 shows that it was not. Hiding and showing it does not place it again either.
        rig.main_height = 12000;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.hide();
        form.show();
        QCOMPARE(form.pos(), QPoint(200, 100));
    }

    void shiftF5StopsTheSessionFromAnyControl() {
        PanelRig rig;
        IoPanelWindow& form = rig.Show();
        // The key goes to a child control, as it does when that control has the focus, and must
        // still reach the window's handling. The bar and the window itself are tried next.
        QTest::keyClick(form.InputChecks[3], Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(rig.stops, 1);
        QTest::keyClick(form.AnalogScrollBars[2], Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(rig.stops, 2);
        QTest::keyClick(&form, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(rig.stops, 3);
        // F5 without Shift and Shift with another key must not stop the session, so the count
        // stays at 3.
        QTest::keyClick(form.InputChecks[3], Qt::Key_F5);
        QTest::keyClick(&form, Qt::Key_F4, Qt::ShiftModifier);
        QCOMPARE(rig.stops, 3);
    }

    void theWindowSystemCannotCloseIt() {
        PanelRig rig;
        IoPanelWindow& form = rig.Show();
        // close returns false when the window refuses the close event.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        // Escape dismisses an ordinary QDialog, so it is tried as well.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }
};

// The simulation windows' tests: this panel's and the Parameters window's.
int main(int argc, char** argv) {
    // One program runs both test classes and returns their joint result as its exit code.
    return test::RunQtTests<IoPanelWindowTest, test::RunParametersWindowTest>(argc, argv);
}

#include "io_panel_window_test.moc"
