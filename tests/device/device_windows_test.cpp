// The device clock window and the device utilities window, offscreen, over a fake device on the
// virtual clock.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include "device/ui/clock_settings_dialog.h"
#include "device/ui/device_utilities_dialog.h"
#include "platform/desktop_services.h"
#include "tests/support/device_service_rig.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;
using namespace std::chrono;

namespace {

// The tests declare the rig before the window, so the window is destroyed first, while the
// services it was given still exist.
struct WindowRig : test::DeviceServiceRig {
    ScreenMetrics metrics;
    // Each call builds a new window over the same rig, so a second one starts from the DST fields
    // the first left behind.
    std::unique_ptr<ClockSettingsDialog> OpenClock() {
        return std::make_unique<ClockSettingsDialog>(ClockServices(), port_settings, metrics);
    }
    std::unique_ptr<DeviceUtilitiesDialog> OpenUtilities() {
        return std::make_unique<DeviceUtilitiesDialog>(UtilityServices(), port_settings, metrics);
    }
};

QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

// The last number is included: Numbers(3) gives 0, 1, 2 and 3.
QStringList Numbers(int last) {
    QStringList numbers;
    for (int i = 0; i <= last; ++i) numbers << QString::number(i);
    return numbers;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. The slots are found through the meta-object
// code, which is why the .moc file is included at the end.
class DeviceWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void theClockWindowLoadsItsListsTheKeptFieldsAndThePcsTime() {
        WindowRig rig;
        // The clock is set before the window opens, because the pickers are filled at opening. 29
        // February also checks that a leap day gets through.
        rig.pc_clock.now = sys_days{2024y / 2 / 29} + 11h + 12min + 13s;
        // Field 0 is the tick and fields 1 to 6 are the indexes of the six lists: 4 in the first
        // is Last, 9 in the sixth is October. The pair 3 and 0 gives the second time, 03:00, and
        // 30 is the offset's minutes.
        rig.kept_dst = {"1", "4", "0", "2", "4", "0", "9", "2", "0", "3", "0", "1", "30", "0", "0"};
        auto window = rig.OpenClock();
        ClockSettingsDialog& w = *window;
        QCOMPARE(w.windowTitle(), QString("Device clock"));
        QCOMPARE(w.property(kHelpContextIdProperty).toInt(), 280);
        QCOMPARE(w.ClockFrame->title(), QString("Clock settings"));
        QCOMPARE(w.TransferSystemClockButton->text(), QString("Transfer System Cloc&k"));
        const QStringList weeks{"First", "Second", "Third", "Fourth", "Last"};
        const QStringList days{"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
        // Some month names end in a space. The comparison is exact, so the spaces belong to the
        // expected texts.
        const QStringList months{"January",    "February ", "March ",   "April",
                                 "May",        "June",      "July",     "August",
                                 "September ", "October ",  "November", "December"};
        // The six lists are two groups of week, day and month, so the index modulo 3 picks the
        // expected texts: lists 0 and 3 hold weeks, 1 and 4 days, 2 and 5 months.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(Entries(w.DstDayLists[i]), i % 3 == 0 ? weeks : i % 3 == 1 ? days : months);
        QCOMPARE(Entries(w.OffsetHourList), Numbers(3));
        QCOMPARE(Entries(w.OffsetMinuteList), Numbers(59));
        // The kept fields, ticked: the DST controls usable.
        QVERIFY(w.DstCheck->isChecked());
        QCOMPARE(w.DstDayLists[0]->currentText(), QString("Last"));
        QCOMPARE(w.DstDayLists[5]->currentText(), QString("October "));
        QCOMPARE(w.DstTimeEdits[1]->time(), QTime(3, 0));
        QCOMPARE(w.OffsetMinuteList->currentText(), QString("30"));
        QVERIFY(w.DstDayLists[3]->isEnabled() && w.OffsetHourList->isEnabled());
        // The window has not been shown, so isVisible would be false for all its children.
        // isHidden tells whether this button was hidden explicitly.
        QVERIFY(w.StopButton->isHidden());
        // The PC's date and time, in the PC's own zone.
        const ClockValue local = LocalClockValue(rig.pc_clock.now);
        QCOMPARE(w.DateEdit->date(), QDate(local.year, local.month, local.day));
        QCOMPARE(w.TimeEdit->time(), QTime(local.hour, local.minute, local.second));

        // Unticking disables the DST controls; the edits are kept at closing.
        w.DstCheck->click();
        QVERIFY(!w.DstDayLists[0]->isEnabled() && !w.DstTimeEdits[0]->isEnabled());
        // Code can still change a disabled list, and the new index is kept although the box is not
        // ticked.
        w.DstDayLists[1]->setCurrentIndex(6);
        w.CloseButton->click();
        // Closing raises the session's abort flag, the sign for communication to end.
        QVERIFY(rig.link.session.abort_comm);
        QCOMPARE(QString::fromStdString(rig.kept_dst[0]), QString("0"));
        QCOMPARE(QString::fromStdString(rig.kept_dst[2]), QString("6"));
        window.reset();
        auto reopened = rig.OpenClock();
        QVERIFY(!reopened->DstCheck->isChecked());
        QCOMPARE(reopened->DstDayLists[1]->currentText(), QString("Saturday"));
        QVERIFY(!reopened->DstDayLists[1]->isEnabled());
    }

    void aClockRoadRepliesIntoThePickersAndEndsIdle() {
        WindowRig rig;
        auto window = rig.OpenClock();
        std::vector<bool> stop_shown;
        rig.link.windows.on_error_dialog = nullptr;
        // The clock's registers in order: day, month, year, hour, minute, second.
        const uint16_t device_clock[] = {31, 12, 2024, 23, 59, 59};
        std::copy(std::begin(device_clock), std::end(device_clock),
                  rig.link.device.holding.begin());
        // The click below returns after the whole read is over, so the buttons' state during it
        // can be seen only from a callback. The earliest possible time makes it due as soon as the
        // virtual clock is used.
        rig.link.clock.At(LinkClock::TimePoint{}, [&] {
            stop_shown.push_back(!window->StopButton->isHidden());
            stop_shown.push_back(window->ReadClockButton->isEnabled());
        });
        window->ReadClockButton->click();
        // Exactly two entries also prove that the callback ran once. Stop was offered and Read was
        // locked while the exchange was running.
        QCOMPARE(stop_shown, (std::vector<bool>{true, false}));
        QCOMPARE(window->DateEdit->date(), QDate(2024, 12, 31));
        QCOMPARE(window->TimeEdit->time(), QTime(23, 59, 59));
        QVERIFY(window->StopButton->isHidden());
        QVERIFY(window->ReadClockButton->isEnabled());
        QVERIFY(!window->DstDayLists[0]->isEnabled());  // the box is not ticked
        // An edited picker is what Set Device Clock sends.
        window->DateEdit->setDate(QDate(2023, 7, 14));
        window->SetClockButton->click();
        // The day goes to register 0 and the year to register 2, the places they were read from.
        QCOMPARE(rig.link.device.holding[0], uint16_t{14});
        QCOMPARE(rig.link.device.holding[2], uint16_t{2023});
    }

    void aReadThatBringsNoClockEmptiesThePickers() {
        WindowRig rig;
        rig.link.device.holding[1] = 13;  // no month
        auto window = rig.OpenClock();
        window->ReadClockButton->click();
        QCOMPARE(rig.Shown(), std::vector<std::string>{rig.Text(kInvalidClockSettingsText)});
        // The text is trimmed because an emptied picker may display blanks and not an empty
        // string.
        QCOMPARE(window->DateEdit->text().trimmed(), QString());
        QCOMPARE(window->TimeEdit->text().trimmed(), QString());
        QVERIFY(!window->DateEdit->isEnabled() && !window->TimeEdit->isEnabled());
        // Without a valid clock there is nothing to send, so Set is locked. Both read buttons stay
        // usable, as they are the way back to a valid clock.
        QVERIFY(!window->SetClockButton->isEnabled());
        QVERIFY(window->ReadClockButton->isEnabled() && window->ReadSystemClockButton->isEnabled());

        // A clock read at midnight, the time picker's lowest value, shows it.
        const uint16_t midnight[] = {31, 12, 2024, 0, 0, 0};
        std::copy(std::begin(midnight), std::end(midnight), rig.link.device.holding.begin());
        window->ReadClockButton->click();
        QCOMPARE(window->DateEdit->text(), QString("31/12/2024"));
        // Checked as text on purpose: time() would give midnight even if the picker displayed
        // something else for its lowest value.
        QCOMPARE(window->TimeEdit->text(), QString("00:00:00"));
        QVERIFY(window->DateEdit->isEnabled() && window->SetClockButton->isEnabled());
    }

    void theUtilitiesWindowShowsThePanelAndItsBoxesTakeFourDigits() {
        WindowRig rig;
        rig.link.device.SetPassword(1234, true);
        auto window = rig.OpenUtilities();
        DeviceUtilitiesDialog& w = *window;
        // The window has to be shown here because the checks below use isVisible, which is false
        // for children of a window that is not on screen.
        w.show();
        QCOMPARE(w.windowTitle(), QString("Device Utilities"));
        QCOMPARE(w.property(kHelpContextIdProperty).toInt(), 370);
        QVERIFY(w.AutoOption->isChecked());
        QVERIFY(!w.NewPasswordBox->isVisible() && !w.OkPasswordButton->isVisible());
        QVERIFY(w.SetPasswordButton->isVisible());

        // Off is chosen but not sent with Set Mode, and opening the password panel puts the option
        // back to Auto.
        w.OffOption->click();
        w.SetPasswordButton->click();
        QVERIFY(w.AutoOption->isChecked());
        // The device has a password, so the old one is asked for too.
        QVERIFY(w.NewPasswordBox->isVisible() && w.OldPasswordBox->isVisible());
        QVERIFY(w.OkPasswordButton->isVisible() && !w.SetPasswordButton->isVisible());
        // While the panel is open the mode and run buttons are locked, so no second road can start
        // beside the password entry.
        QVERIFY(!w.SetModeButton->isEnabled() && !w.DeviceStartButton->isEnabled());
        QVERIFY(w.NewPasswordBox->isEnabled());

        for (QLineEdit* box : {w.NewPasswordBox, w.ConfirmPasswordBox, w.OldPasswordBox}) {
            QVERIFY(box->font().bold());
            QCOMPARE(box->font().family(), QString("Arial"));
            QCOMPARE(box->font().pointSizeF(), 8.25);
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        }
        // Typing is judged key by key: the letters are refused one at a time, and the 5 finds the
        // box already holding four digits.
        QTest::keyClicks(w.NewPasswordBox, "1a2b3c4d5");
        QCOMPARE(w.NewPasswordBox->text(), QString("1234"));
        QCOMPARE(w.NewPasswordBox->displayText(), QString("****"));
        // A paste that is not digits is refused whole, as in the password prompt.
        QApplication::clipboard()->setText("9x8 7-6 5");
        w.ConfirmPasswordBox->paste();
        QCOMPARE(w.ConfirmPasswordBox->text(), QString(""));
        QApplication::clipboard()->setText("9876");
        w.ConfirmPasswordBox->paste();
        QCOMPARE(w.ConfirmPasswordBox->text(), QString("9876"));
        w.OldPasswordBox->setText("1234");

        // 1234 / 9876: the confirm box gets the focus with its text selected.
        w.OkPasswordButton->click();
        QCOMPARE(rig.Shown().back(), rig.Text(kWrongConfirmPasswordText));
        // focusWidget gives the child that last took the focus within this window, so the check
        // does not need the window to be active on the desktop.
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.ConfirmPasswordBox));
        QCOMPARE(w.ConfirmPasswordBox->selectedText(), QString("9876"));

        w.CancelPasswordButton->click();
        QVERIFY(!w.NewPasswordBox->isVisible() && w.SetPasswordButton->isVisible());
        // Cancel has to clear both copies of the passwords, the text in the boxes and the entries
        // held by the logic.
        QVERIFY(w.NewPasswordBox->text().isEmpty() && w.OldPasswordBox->text().isEmpty());
        QVERIFY(w.Logic().HoldsNoPassword());
        QVERIFY(w.SetModeButton->isEnabled());

        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

int main(int argc, char** argv) { return test::RunQtTests<DeviceWindowsTest>(argc, argv); }

#include "device_windows_test.moc"
