#pragma once
// The port settings dialog (Options > Comm Port, and before a device operation when no port is
// chosen): the USB cable or a serial port that opens now, the Modbus ID and the line settings.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "link/link_settings.h"
#include "link/port_readiness.h"
#include "link/port_settings.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "platform/message_service.h"
#include "platform/serial_transport.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plinkqv {

// The device paths of the system's serial ports (QSerialPortInfo).
std::vector<std::string> SystemSerialPorts();

struct PortSettingsParts {
    LinkSettings& settings;
    SerialTransport& port;           // the link's port: closed, then every listed port tried
    const SerialLineSettings& line;  // the line settings the ports are tried with
    MessageService& messages;
    const TextService& texts;
    ScreenMetrics& metrics;
    // The system's serial ports; SystemSerialPorts when not given.
    std::function<std::vector<std::string>()> system_ports = {};
};

class PortSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PortSettingsDialog(PortSettingsParts parts, QWidget* parent = nullptr);

    QLabel* SelectPortLabel;
    QRadioButton* UsbOption;
    QLabel* UsbNoteLabel;
    QRadioButton* SerialOption;
    QComboBox* PortList;
    QLabel* ModbusIdLabel;
    QLineEdit* ModbusIdBox;
    QLabel* BaudLabel;
    QComboBox* BaudList;
    QLabel* ParityLabel;
    QComboBox* ParityList;
    QLabel* StopBitsLabel;
    QComboBox* StopBitsList;
    QPushButton* OkButton;      // OK
    QPushButton* CancelButton;  // also Esc and the close box

    void Form_Activate();
    void OkButton_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PortSettingsParts parts_;
    std::vector<PortChoice> ports_;
    bool activated_ = false;
};

// The program's port settings dialog: a new PortSettingsDialog for every showing, run modally.
class PortSettingsDialogOpener final : public PortSettingsView {
public:
    PortSettingsDialogOpener(PortSettingsParts parts, std::function<void(QDialog&)> run_modal,
                             std::function<QWidget*()> parent);
    void ShowPortSettingsDialog() override;

private:
    PortSettingsParts parts_;
    std::function<void(QDialog&)> run_modal_;
    std::function<QWidget*()> parent_;
};

}  // namespace plinkqv
