// The port settings dialog offscreen: its texts and lists, the port list, and what OK, Cancel and
// Esc do to the settings.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "link/ui/port_settings_dialog.h"
#include "platform/recording_message_service.h"
#include "tests/support/link_doubles.h"
#include "tests/support/port_doubles.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// Everything a dialog works on. The tests read the settings and messages back from here after the
// dialog has acted, so a Rig is declared before its dialog and outlives it.
struct Rig {
    Rig() {
        port.present = {"/dev/ttyS2", "/dev/ttyUSB0"};
        // Each choice is a list index with its text: 2 is "2400" in the list 9600, 4800, 2400,
        // 1200.
        settings.line = {2, "2400", 1, "EVEN", 1, "2"};
        settings.modbus_id = 7;
        // COM 33 is /dev/ttyUSB0 here, without the USB mark, so the dialog starts in serial mode
        // even though the port is a USB one.
        settings.comm_port = 33;
    }
    // The system_ports callback captures this Rig, so the parts must not be used after the Rig is
    // gone.
    PortSettingsParts Parts() {
        return {.settings = settings,
                .port = port,
                .line = line,
                .messages = messages,
                .texts = texts,
                .metrics = metrics,
                .system_ports = [this] { return system_ports; }};
    }

    test::FakeLinkSettings settings;
    test::PathTransport port;
    SerialLineSettings line;
    RecordingMessageService messages;
    TextService texts;
    ScreenMetrics metrics;
    // Deliberately not in number order, and with ttyS0, which is not in port.present and so does
    // not open.
    std::vector<std::string> system_ports{"/dev/ttyUSB0", "/dev/ttyS2", "/dev/ttyS0"};
};

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

}  // namespace

// Qt Test runs the private slots one after another, and each builds its own Rig so that no
// settings carry over. Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class PortSettingsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheTextsTheChoicesAndThePortsThatOpen() {
        Rig r;
        r.port.present.insert("/dev/ttyS9");
        QVERIFY(r.port.Open("/dev/ttyS9", r.line).ok());  // the link's port, left open
        PortSettingsDialog dialog(r.Parts());
        dialog.show();
        // The dialog tries ports through the same transport, so the link's open port has to be
        // closed by the time the list is filled.
        QVERIFY(!r.port.IsOpen());
        QCOMPARE(dialog.windowTitle(), QString("COM Port settings"));
        QCOMPARE(dialog.property("helpContextId").toInt(), 290);
        QCOMPARE(dialog.SelectPortLabel->text(),
                 QString("Select the Port to which device is connected."));
        QCOMPARE(dialog.UsbOption->text(), QString("Device is connected to USB Port "));
        QCOMPARE(dialog.SerialOption->text(),
                 QString("Device is connected to Serial Communication Port"));
        QCOMPARE(dialog.ModbusIdLabel->text(), QString("Modbus &ID :"));
        QCOMPARE(dialog.OkButton->text(), QString("&OK"));
        QCOMPARE(dialog.CancelButton->text(), QString("Ca&ncel"));
        QCOMPARE(Items(dialog.BaudList), QStringList({"9600", "4800", "2400", "1200"}));
        QCOMPARE(Items(dialog.ParityList), QStringList({"NONE", "EVEN", "ODD"}));
        QCOMPARE(Items(dialog.StopBitsList), QStringList({"1", "2"}));
        QCOMPARE(dialog.BaudList->currentIndex(), 2);
        QCOMPARE(dialog.ParityList->currentIndex(), 1);
        QCOMPARE(dialog.StopBitsList->currentIndex(), 1);
        // Sorted by COM number, not in the order the system gave: ttyS2 is 3 and ttyUSB0 is 33.
        // ttyS0 is left out because it does not open, and ttyS9 because the system list does not
        // name it.
        QCOMPARE(Items(dialog.PortList), QStringList({"3 (/dev/ttyS2)", "33 (/dev/ttyUSB0)"}));
        // Row 1 is COM 33, the port in the settings.
        QCOMPARE(dialog.PortList->currentIndex(), 1);
        QVERIFY(dialog.SerialOption->isChecked() && dialog.PortList->isVisible());
        QVERIFY(dialog.OkButton->isEnabled());
        QCOMPARE(dialog.ModbusIdBox->text(), QString("7"));
        QVERIFY(r.messages.messages.empty());

        // The option buttons show and hide the port list at once, without OK.
        dialog.UsbOption->click();
        QVERIFY(!dialog.PortList->isVisible());
        dialog.SerialOption->click();
        QVERIFY(dialog.PortList->isVisible());

        // The labels of the line settings have no string id.
        r.texts.SetLanguageOffset(1800);
        // A second dialog is built because the offset was set after the first one had loaded its
        // texts.
        PortSettingsDialog polish(r.Parts());
        QCOMPARE(polish.windowTitle(), QString("Ustawienia portu COM"));
        QCOMPARE(polish.ModbusIdLabel->text(), QString("&ID Modbus :"));
        QCOMPARE(polish.BaudLabel->text(), QString("Baud Rate"));
        QCOMPARE(polish.ParityLabel->text(), QString("Parity"));
        QCOMPARE(polish.StopBitsLabel->text(), QString("Stop Bits"));
    }

    void okAcceptsOnlyAModbusIdFrom1To254() {
        Rig r;
        PortSettingsDialog dialog(r.Parts());
        dialog.show();
        // Nothing at all, then one below and one above the allowed range.
        for (const char* id : {"", "0", "255"}) {
            dialog.ModbusIdBox->setText(id);
            // Focus is moved away first, so that finding it on the ID box afterwards proves the
            // dialog put it there.
            dialog.BaudList->setFocus();
            dialog.OkButton->click();
            QVERIFY2(dialog.isVisible(), id);
            QCOMPARE(dialog.focusWidget(), dialog.ModbusIdBox);
            QCOMPARE(r.messages.messages.back().text,
                     std::string("Modbus ID should be within 1 to 254"));
            QCOMPARE(r.messages.messages.back().icon, MsgIcon::Information);
        }
        QCOMPARE(r.messages.messages.size(), size_t(3));
        QCOMPARE(r.settings.config_writes, 0);
        QCOMPARE(r.settings.modbus_id, uint8_t(7));

        // Only digits go in.
        dialog.ModbusIdBox->clear();
        // Sent as key presses so that they pass the box's own filtering: "a" and "-" are dropped
        // and 254, the highest valid ID, remains.
        QTest::keyClicks(dialog.ModbusIdBox, "2a5-4");
        QCOMPARE(dialog.ModbusIdBox->text(), QString("254"));
        // Each choice is moved away from what the Rig set, so a field that OK failed to store
        // would show: COM 33 to 3, 2400 to 1200, EVEN to ODD, 2 stop bits to 1.
        dialog.PortList->setCurrentIndex(0);
        dialog.BaudList->setCurrentIndex(3);
        dialog.ParityList->setCurrentIndex(2);
        dialog.StopBitsList->setCurrentIndex(0);
        dialog.OkButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(r.settings.modbus_id, uint8_t(254));
        QCOMPARE(r.settings.comm_port, int16_t(3));
        QVERIFY((r.settings.line == CommLineChoice{3, "1200", 2, "ODD", 0, "1"}));
        // The ID, the port and the line settings go out in a single configuration write, not one
        // for each field.
        QCOMPARE(r.settings.config_writes, 1);
        QCOMPARE(r.messages.messages.size(), size_t(3));
    }

    void noPortThatOpensLeavesOnlyCancel() {
        Rig r;
        // The system still names three ports, but none of them opens, and that is what empties the
        // list.
        r.port.present.clear();
        PortSettingsDialog dialog(r.Parts());
        dialog.show();
        QCOMPARE(dialog.PortList->count(), 0);
        QVERIFY(!dialog.OkButton->isEnabled() && !dialog.PortList->isEnabled());
        // The warning comes up while the dialog loads, once, not once for each port tried.
        QCOMPARE(r.messages.messages.size(), size_t(1));
        QCOMPARE(r.messages.messages[0].text,
                 std::string("Serial communication port is not available."));
        QCOMPARE(r.messages.messages[0].icon, MsgIcon::Warning);
    }

    void theUsbCableModeHidesThePortList() {
        // The mark alone, the -1 left by a cable without a driver, and the mark with COM 34. As 16
        // bits these are 8000, FFFF and 8022 in hex: the top bit is set in each, and that selects
        // USB mode.
        for (int16_t port : {int16_t(-32768), int16_t(-1), int16_t(0x8000 | 34)}) {
            Rig r;
            r.settings.comm_port = port;
            PortSettingsDialog dialog(r.Parts());
            dialog.show();
            QVERIFY(dialog.UsbOption->isChecked() && !dialog.PortList->isVisible());
            dialog.OkButton->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(r.settings.comm_port, int16_t(-32768));  // the mark alone, found again later
            QCOMPARE(r.settings.config_writes, 1);
        }
    }

    void cancelAndEscChangeNothing() {
        for (bool esc : {false, true}) {
            Rig r;
            PortSettingsDialog dialog(r.Parts());
            dialog.show();
            // An ID, a baud rate and the USB option are changed. All three must stay in the
            // widgets and not reach the settings until OK.
            dialog.ModbusIdBox->setText("12");
            dialog.BaudList->setCurrentIndex(0);
            dialog.UsbOption->click();
            // Esc is pressed in the ID box, not on the dialog, so the key also has to find its way
            // up from a child widget.
            if (esc)
                QTest::keyClick(dialog.ModbusIdBox, Qt::Key_Escape);
            else
                dialog.CancelButton->click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.isVisible());
            QCOMPARE(r.settings.config_writes, 0);
            QCOMPARE(r.settings.modbus_id, uint8_t(7));
            QCOMPARE(r.settings.comm_port, int16_t(33));
            QCOMPARE(r.settings.line.baud_rate_index, uint8_t(2));
        }
    }
};

int main(int argc, char** argv) { return test::RunQtTests<PortSettingsDialogTest>(argc, argv); }
#include "port_settings_dialog_window_test.moc"
