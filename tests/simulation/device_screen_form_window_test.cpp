// The device screen window, offscreen: its load and place, the session layouts and the hide-keys
// toggle, the key panel, the cells following the model at Sync and only where they changed, the
// Z-key buttons and overlay, and the close that only hides.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "platform/recording_message_service.h"
#include "platform/twips.h"
#include "simulation/ui/device_screen_form.h"
#include "tests/support/monitor_doubles.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// Runs the device screen window offscreen against a hand-built session and checks that window and
// model follow each other. The model changes first, through UpdateTextDisplay or a key, and the
// labels follow at Sync, which writes just the cells that differ. Keys travel the opposite way,
// from the buttons or a device poll into the signal image. The rig owns the state that the window
// works on and counts the calls of its stop and hide hooks; each test makes its own rig, so
// layouts and counts start fresh.
class FixedClock : public LocalClock {
public:
    // A constant reading keeps the results from depending on when the tests run.
    LocalClockReading Now() override {
        return {.hour = 8, .minute = 5, .weekday = 5, .day = 25, .month = 12, .year = 2026};
    }
};

// A session's model state and the window on it, owned by a stand-in main window.
struct ScreenRig {
    ScreenRig() {
        // Filled before the window is made, so the window finds usable cells from the start.
        for (size_t i = 0; i < weekdays.size(); ++i) weekdays[i] = WeekdayCellsOf("XY");
        form = std::make_unique<DeviceScreenForm>(
            DeviceScreenFormParts{.program = program,
                                  .network = network,
                                  .state = state,
                                  .session = session,
                                  .clock = clock,
                                  .messages = messages,
                                  .texts = texts,
                                  .metrics = metrics,
                                  .menu_item_checked = [] { return true; },
                                  .weekday_cells = weekdays,
                                  .main_width = [] { return 15000; },
                                  .stop = [this] { ++stops; },
                                  .hidden = [this] { ++hides; }},
            &main);
    }
    // Message X1 active, its first line `text`.
    void ShowMessage(const std::string& text) {
        // Selects coil 1 for the first message and switches that coil on; both are needed for the
        // message to be active.
        network.text_message_coils[0] = 1;
        state.coil_group_states[1] = 1;
        // Only the cells under the given text are overwritten. A shorter text leaves the rest of
        // the earlier one in place, which the one-cell check in the sync test relies on.
        for (size_t c = 0; c < text.size(); ++c)
            program.text_messages[static_cast<size_t>(TextCellIndex(static_cast<int>(c), 0))] =
                static_cast<uint8_t>(text[c]);
    }
    int16_t Image(int index) const { return state.signal_image[static_cast<size_t>(index)]; }

    LadderProgram program;
    CompiledNetwork network;
    SimulationState state;
    SessionFlags session{.simulation_running = true};
    FixedClock clock;
    RecordingMessageService messages;
    TextService texts;
    ScreenMetrics metrics;  // 96 DPI, no screen factor
    std::array<WeekdayCells, 7> weekdays{};
    int stops = 0;
    int hides = 0;
    QWidget main;
    // Declared last so that it is destroyed first. The window is also a child of main; if main
    // went first, it would delete the window and this pointer would then delete it a second time.
    std::unique_ptr<DeviceScreenForm> form;
};

// At 96 DPI a pixel is 15 twips, so 6060 becomes 404 and 2275 becomes 152 after rounding.
int Px(int twips) { return TwipsToPixelsRounded(twips); }

}  // namespace

class DeviceScreenFormTest : public QObject {
    Q_OBJECT
private slots:
    // The device's ALT key held over five polls switches the Z-key mode once: the poll presses it
    // on a change only.
    void aHeldAltTogglesTheZKeyModeOnce() {
        ScreenRig rig;
        // The poll passes keys on only to a screen that is shown.
        rig.form->show();
        test::RecordingIoPanelPoll io_panel_poll;
        const bool before = rig.form->Screen().AllowsZKeys();
        DeviceInputs held;
        // The bit number is the key's index on the panel, where 5 is ALT.
        held.keys = 1 << 5;  // ALT
        for (int poll = 0; poll < 5; ++poll)
            ApplyDeviceInputs(held, rig.state, io_panel_poll, rig.form->Screen());
        QCOMPARE(rig.form->Screen().AllowsZKeys(), !before);
        // Releasing ALT does not switch the mode back; that takes another press.
        ApplyDeviceInputs(DeviceInputs{}, rig.state, io_panel_poll, rig.form->Screen());
        QCOMPARE(rig.form->Screen().AllowsZKeys(), !before);
    }

    void loadsHiddenAtTheMainWindowsRightWithTheKeyPanel() {
        ScreenRig rig;
        DeviceScreenForm& form = *rig.form;
        QVERIFY(!form.isVisible());
        QVERIFY(!rig.form->Screen().IsVisible());
        QCOMPARE(form.windowTitle(), QString("Device Screen"));
        QCOMPARE(form.objectName(), QString("run_text_form"));
        QCOMPARE(form.WidthTwips(), 6060);
        QCOMPARE(form.size(), QSize(Px(6060), Px(2600 - 325)));
        // The position is truncated where sizes are rounded: 15000 - 6060 - 460 = 8480 twips gives
        // 565 pixels, and 2000 gives 133.
        QCOMPARE(form.pos(),
                 QPoint(TwipsToPixelsTruncated(15000 - 6060 - 460), TwipsToPixelsTruncated(2000)));
        QVERIFY(!form.CellsPicture->isEnabled());  // the cells are not clickable
        // The array and the object name must lead to the same label, since both are used to reach
        // a cell.
        QCOMPARE(form.findChild<QLabel*>("Label1_35"), form.CellLabels[35]);
        QCOMPARE(form.CellLabels[13]->geometry(), QRect(Px(300), Px(300), Px(255), Px(255)));
        QCOMPARE(form.DisplayEdgeLine->geometry().left(), Px(3240));
        QVERIFY(form.ZKeyOverlayFrame->isHidden());

        // The key panel: the Z-keys and ALT enabled, DEL, ESC and OK not.
        const char* captions[] = {"Z1", "Z2", "Z3", "Z4", "DEL", "ALT", "ESC", "OK"};
        const bool enabled[] = {true, true, true, true, false, true, false, false};
        for (int i = 0; i < kDeviceKeyCount; ++i) {
            QPushButton* button = form.findChild<QPushButton*>(QString("ZKeyButton_%1").arg(i));
            QCOMPARE(button, form.ZKeyButton[static_cast<size_t>(i)]);
            QCOMPARE(button->parentWidget(), form.KeyPanel);
            QCOMPARE(button->isEnabled(), enabled[i]);
            QCOMPARE(form.KeyLabels[static_cast<size_t>(i)]->text(), QString(captions[i]));
        }
        // Z1 left, Z2 below, Z3 right, Z4 above the cross's middle.
        const QPoint z1 = form.ZKeyButton[0]->geometry().center();
        const QPoint z2 = form.ZKeyButton[1]->geometry().center();
        const QPoint z3 = form.ZKeyButton[2]->geometry().center();
        const QPoint z4 = form.ZKeyButton[3]->geometry().center();
        QVERIFY(z1.x() < z4.x() && z4.x() < z3.x() && z2.x() == z4.x());
        // y grows downwards, so Z4 at the top has the smallest value.
        QVERIFY(z4.y() < z1.y() && z1.y() < z2.y() && z1.y() == z3.y());
    }

    void theSessionLayoutsAndTheHideKeysToggleSetTheWidth() {
        ScreenRig rig;
        DeviceScreenForm& form = *rig.form;
        // The layout opens at 5415 twips, but the toggle has widths of its own: 3240 with the keys
        // hidden and 5340 with them shown. Hiding and showing therefore does not return to the
        // starting width.
        form.LayoutForPcSession();
        QCOMPARE(form.width(), Px(5415));
        QCOMPARE(form.HideKeyWndButton->text(), QString("<<"));
        QVERIFY(form.HideKeyWndButton->isEnabled());
        form.HideKeyWndButton->click();
        QCOMPARE(form.WidthTwips(), 3240);
        QCOMPARE(form.HideKeyWndButton->text(), QString(">>"));
        form.HideKeyWndButton->click();
        QCOMPARE(form.WidthTwips(), 5340);
        QCOMPARE(form.width(), Px(5340));
        QCOMPARE(form.HideKeyWndButton->text(), QString("<<"));

        // The keys are hidden and the button is disabled, so the user cannot bring them back
        // during a device session.
        form.LayoutForDeviceSession();
        QCOMPARE(form.width(), Px(3242));
        QCOMPARE(form.HideKeyWndButton->text(), QString(">>"));
        QVERIFY(!form.HideKeyWndButton->isEnabled());
    }

    void syncWritesTheCellsTheModelChangedAndNothingElse() {
        ScreenRig rig;
        DeviceScreenForm& form = *rig.form;
        QCOMPARE(form.CellLabels[0]->text(), QString(" "));
        // Loading has already written cells, so later counts are compared with this one and not
        // with zero.
        const int loaded = form.CellsWritten();
        rig.ShowMessage("HI\xE9");
        // Updates the model and leaves the labels alone until Sync.
        QVERIFY(form.Screen().UpdateTextDisplay());
        QCOMPARE(form.CellLabels[0]->text(), QString(" "));  // not before the view step
        form.Sync();
        QCOMPARE(form.CellLabels[0]->text(), QString("H"));
        QCOMPARE(form.CellLabels[1]->text(), QString("I"));
        // The single byte E9 in the program's text becomes the character U+00E9, whose UTF-8 form
        // is C3 A9.
        QCOMPARE(form.CellLabels[2]->text(),
                 QString::fromUtf8("\xC3\xA9"));  // through the code page
        QCOMPARE(form.MessageLabel->text(), QString("Priority Message 1 of 1"));
        QVERIFY(form.CellsWritten() > loaded);
        // An unchanged screen writes nothing; one changed cell writes that cell.
        const int written = form.CellsWritten();
        QVERIFY(form.Screen().UpdateTextDisplay());
        form.Sync();
        QCOMPARE(form.CellsWritten(), written);
        // Replaces the H and keeps the two characters after it, so exactly one cell differs.
        rig.ShowMessage("J");
        QVERIFY(form.Screen().UpdateTextDisplay());
        form.Sync();
        QCOMPARE(form.CellLabels[0]->text(), QString("J"));
        QCOMPARE(form.CellsWritten(), written + 1);

        // The default screen: I2 on shows its cell red.
        rig.network.text_message_coils[0] = 255;
        rig.state
            .signal_image[static_cast<size_t>(SignalBaseOf(OperandKind::InputsBase).no_base + 1)] =
            1;
        QVERIFY(form.Screen().UpdateTextDisplay());
        form.Sync();
        QCOMPARE(form.CellLabels[2]->text(), QString("2"));
        QCOMPARE(form.CellLabels[2]->palette().color(QPalette::Window), QColor(255, 0, 0));
        // The neighbouring cell belongs to an input that is off and keeps the pale green.
        QCOMPARE(form.CellLabels[1]->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(form.MessageLabel->text(), QString("No message"));
    }

    void theZKeyButtonsDriveTheModelAndItsOverlay() {
        ScreenRig rig;
        DeviceScreenForm& form = *rig.form;
        QTest::mouseClick(form.ZKeyButton[5], Qt::LeftButton);  // ALT
        QVERIFY(form.Screen().AllowsZKeys());
        // The window is not shown in this test, so isVisible would be false; isVisibleTo asks
        // whether the overlay would appear along with the window.
        QVERIFY(form.ZKeyOverlayFrame->isVisibleTo(&form));
        QCOMPARE(DeviceScreenForm::PictureKey(form.ZKeyPictures[0]), QString("Z1 Unpressed"));

        // Press and release are sent separately so that the held state can be examined in between.
        QTest::mousePress(form.ZKeyButton[0], Qt::LeftButton);
        // Z1 has its open contact at entry 64 and its closed one at 68, and the two swap on press
        // and release.
        QCOMPARE(rig.Image(64), 1);
        QCOMPARE(rig.Image(68), 0);
        QCOMPARE(DeviceScreenForm::PictureKey(form.ZKeyPictures[0]), QString("Z1 Pressed"));
        QCOMPARE(form.ZKeyLabels[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(DeviceScreenForm::PictureKey(form.ZKeyPictures[1]), QString("Z2 Unpressed"));
        QTest::mouseRelease(form.ZKeyButton[0], Qt::LeftButton);
        QCOMPARE(rig.Image(64), 0);
        QCOMPARE(rig.Image(68), 1);
        QCOMPARE(DeviceScreenForm::PictureKey(form.ZKeyPictures[0]), QString("Z1 Unpressed"));
        QCOMPARE(form.ZKeyLabels[0]->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));

        // A disabled key reaches nothing.
        QTest::mouseClick(form.ZKeyButton[4], Qt::LeftButton);
        QVERIFY(form.Screen().AllowsZKeys());
        QTest::mouseClick(form.ZKeyButton[5], Qt::LeftButton);
        QVERIFY(!form.Screen().AllowsZKeys());
        QVERIFY(form.ZKeyOverlayFrame->isHidden());
    }

    void theCloseHidesTheWindowAndTellsTheHook() {
        ScreenRig rig;
        DeviceScreenForm& form = *rig.form;
        form.show();
        QVERIFY(form.Screen().IsVisible());
        // close returns false because the close event is refused; the window hides itself instead
        // and stays alive with its state.
        QVERIFY(!form.close());
        QVERIFY(!form.isVisible());
        QVERIFY(!form.Screen().IsVisible());
        QCOMPARE(rig.hides, 1);
        // Hiding otherwise (View > Device Screen) does not call it.
        form.show();
        // A plain hide sends no close event, so the hook count stays at 1.
        form.hide();
        QCOMPARE(rig.hides, 1);

        form.show();
        // Shift+F5 in this window calls the stop hook, so the user need not return to the main
        // window.
        QTest::keyClick(&form, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(rig.stops, 1);
        // Escape must not dismiss the window.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }
};

// The test class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included below; without it the class would not link.
int main(int argc, char** argv) { return test::RunQtTests<DeviceScreenFormTest>(argc, argv); }

#include "device_screen_form_window_test.moc"
