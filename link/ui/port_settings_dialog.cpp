/*
 * Builds the port settings window, fills it from the stored settings and hands the user's choice
 * back to them. The constructor closes the link's port, then lists the ports that can be opened;
 * the first showing runs Form_Activate, which selects USB or serial and a port row. OK collects
 * the controls into one entry and closes the window only if StorePortSettings accepts it. The rows
 * of PortList and the elements of ports_ share one order, which OK relies on to turn a row into a
 * port number.
 */
#include "link/ui/port_settings_dialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>

#include "localization/localization.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/system_info.h"

namespace plinkqv {
namespace {

constexpr int kModbusIdMaxLength = 3;

// An index outside the table selects the first entry instead of leaving the list without a
// selection. With three entries, index 2 selects the last one, while 3 and -1 both select row 0.
template <size_t N>
void FillList(QComboBox* list, const std::array<const char*, N>& entries, int selected) {
    for (const char* entry : entries) list->addItem(entry);
    list->setCurrentIndex(selected >= 0 && static_cast<size_t>(selected) < N ? selected : 0);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QComboBox* MakeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

}  // namespace

// Takes systemLocation(), the full device path, and not the short port name. The list is empty
// when the system reports no ports.
std::vector<std::string> SystemSerialPorts() {
    std::vector<std::string> paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths.push_back(info.systemLocation().toStdString());
    return paths;
}

PortSettingsDialog::PortSettingsDialog(PortSettingsParts parts, QWidget* parent)
    : QDialog(parent), parts_(std::move(parts)) {
    setObjectName("ser_setting_form");
    setProperty(kTagProperty, "4096");
    setProperty("helpContextId", kPortSettingsHelpContext);
    setWindowTitle("COM Port settings");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(7905), TwipsToPixelsRounded(4800));

    SelectPortLabel = MakeLabel(this, "Label2", "Select the Port to which device is connected.");
    PlaceTwips(SelectPortLabel, 120, 120, 7545, 255);
    UsbOption = new QRadioButton("Device is connected to USB Port ", this);
    UsbOption->setObjectName("optUSB");
    PlaceTwips(UsbOption, 240, 480, 7425, 255);
    UsbNoteLabel = MakeLabel(this, "Label3", "");
    UsbNoteLabel->setWordWrap(true);
    UsbNoteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(UsbNoteLabel, 540, 780, 7125, 615);
    SerialOption = new QRadioButton("Device is connected to Serial Communication Port", this);
    SerialOption->setObjectName("optUART");
    PlaceTwips(SerialOption, 240, 1500, 4455, 255);
    PortList = MakeList(this, "cmbCommPort");
    PlaceTwips(PortList, 4800, 1455, 2865, 315);

    ModbusIdLabel = MakeLabel(this, "Label1", "Modbus &ID :");
    PlaceTwips(ModbusIdLabel, 240, 2040, 1575, 255);
    ModbusIdBox = new QLineEdit(this);
    ModbusIdBox->setObjectName("txtModbusID");
    ModbusIdBox->setMaxLength(kModbusIdMaxLength);
    // Sends the box's key presses through eventFilter of this dialog before the box itself sees
    // them.
    ModbusIdBox->installEventFilter(this);
    ModbusIdLabel->setBuddy(ModbusIdBox);
    PlaceTwips(ModbusIdBox, 1920, 2000, 855, 315);

    // No tags: these three keep their texts in every language.
    BaudLabel = MakeLabel(this, "LblBaud", "Baud Rate");
    PlaceTwips(BaudLabel, 240, 2520, 1575, 255);
    BaudList = MakeList(this, "CmbBaud");
    PlaceTwips(BaudList, 1920, 2475, 1455, 315);
    ParityLabel = MakeLabel(this, "LblPArity", "Parity");
    PlaceTwips(ParityLabel, 240, 2985, 1575, 255);
    ParityList = MakeList(this, "cmbParity");
    PlaceTwips(ParityList, 1920, 2940, 1455, 315);
    StopBitsLabel = MakeLabel(this, "LblStop", "Stop Bits");
    PlaceTwips(StopBitsLabel, 240, 3450, 1575, 255);
    StopBitsList = MakeList(this, "cmbStop");
    PlaceTwips(StopBitsList, 1920, 3405, 1455, 315);

    OkButton = new QPushButton("&OK", this);
    OkButton->setObjectName("Command1");
    OkButton->setProperty(kTagProperty, "4084");
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 4665, 4140, 1335, 390);
    CancelButton = new QPushButton("Ca&ncel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setProperty(kTagProperty, "4085");
    PlaceTwips(CancelButton, 6330, 4140, 1335, 390);

    connect(OkButton, &QPushButton::clicked, this, &PortSettingsDialog::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before any code selects the serial option, so the port list follows each later
    // change of that option, whether made by the user or by code.
    connect(SerialOption, &QRadioButton::toggled, PortList, &QWidget::setVisible);

    // Load.
    setWindowIcon(ProgramIcon());
    if (IsRunningOnWow64()) {
        UsbOption->setEnabled(false);
        SerialOption->setChecked(true);
    } else {
        UsbOption->setEnabled(true);
    }
    const int offset = parts_.texts.LanguageOffset();
    LocalizeForm(this, offset);
    // The five controls below carry no tag property, so their texts are looked up by number here.
    // This comes before the scaling and fitting at the end, so that the fitting works on the final
    // texts.
    auto text = [this](int id) { return QString::fromStdString(parts_.texts.Text(id)); };
    SelectPortLabel->setText(text(kSelectPortTextId));
    UsbOption->setText(text(kUsbOptionTextId));
    UsbNoteLabel->setText(text(kUsbNoteTextId));
    SerialOption->setText(text(kSerialOptionTextId));
    ModbusIdLabel->setText(text(kModbusIdLabelTextId));

    // The same transport object is used to try the listed ports below, so the link's current
    // connection has to be given up first. The dialog's own code does not open it again, after
    // Cancel either.
    if (parts_.port.IsOpen()) parts_.port.Close();
    const CommLineChoice line = parts_.settings.LineChoice();
    FillList(BaudList, kBaudRateChoices, line.baud_rate_index);
    FillList(ParityList, kParityChoices, line.parity_index);
    FillList(StopBitsList, kStopBitChoices, line.stop_bit_index);

    // Trying the ports happens here, once per dialog, so a port plugged in while the window is
    // open does not appear in the list.
    ports_ = ListOpenablePorts(parts_.system_ports ? parts_.system_ports() : SystemSerialPorts(),
                               parts_.port, parts_.line);
    for (const PortChoice& port : ports_)
        PortList->addItem(QString::fromStdString(PortChoiceText(port)), port.number);
    // toggled fires only on a change. When the serial option was never selected, no signal has
    // hidden the list yet, so its visibility is set directly.
    PortList->setVisible(SerialOption->isChecked());

    ScaleFormToScreen(this, parts_.metrics);
    ScaleFormToDpi(this, parts_.metrics);
    FitTextsToControls(this);
}

// Form_Activate runs only at the first showing; running it again would overwrite an ID that the
// user has typed but not yet stored.
void PortSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    CentreOnScreen(this);
    Form_Activate();
}

// Puts the stored ID and port choice into the controls. A negative CommPort() stands for USB and
// ends the method early, so the missing-port warning appears only when a serial port is the stored
// choice.
void PortSettingsDialog::Form_Activate() {
    ModbusIdBox->setText(QString::number(parts_.settings.ModbusId()));
    if (parts_.settings.CommPort() < 0) {
        UsbOption->setChecked(true);
        PortList->setVisible(false);
        return;
    }
    SerialOption->setChecked(true);
    PortList->setVisible(true);
    // With no port to choose, both the list and OK are disabled before the message is shown, so
    // the window behind the message is already in its final state.
    if (ports_.empty()) {
        PortList->setEnabled(false);
        OkButton->setEnabled(false);
        parts_.messages.Show(parts_.texts.Text(kSerialPortMissingTextId), MsgIcon::Warning,
                             MsgButtons::Ok);
        return;
    }
    OkButton->setEnabled(true);
    PortList->setCurrentIndex(PreselectedPortRow(ports_, parts_.settings.CommPort()));
}

// Gathers all controls into one entry and leaves the checking to StorePortSettings. The row is
// turned into a port number through ports_: if that holds ports 3 and 5, row 1 gives 5. An empty
// list has row -1, and then port_number keeps its default.
void PortSettingsDialog::OkButton_Click() {
    PortSettingsEntry entry;
    entry.usb = UsbOption->isChecked();
    const int row = PortList->currentIndex();
    if (row >= 0 && static_cast<size_t>(row) < ports_.size())
        entry.port_number = ports_[static_cast<size_t>(row)].number;
    entry.modbus_id_text = ModbusIdBox->text().toStdString();
    entry.baud_index = BaudList->currentIndex();
    entry.parity_index = ParityList->currentIndex();
    entry.stop_index = StopBitsList->currentIndex();
    // A refused entry keeps the window open with the other choices untouched and puts the cursor
    // in the ID box.
    if (!StorePortSettings(entry, parts_.settings, parts_.messages)) {
        ModbusIdBox->setFocus();
        return;
    }
    accept();
}

bool PortSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The ID box takes digits and Backspace; focus keys and Enter and Esc keep their work.
    if (watched == ModbusIdBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // These keys can carry a one-character text of their own, such as a tab or a carriage
        // return. Without this exception the digit filter would judge them as typed characters,
        // and Enter or Esc could stop working while the box has the focus.
        const bool navigation = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                key->key() == Qt::Key_Escape;
        // Keys without text, such as the arrows, pass on. Returning true ends the event here, so a
        // refused character never reaches the box.
        if (!navigation && typed.size() == 1 &&
            FilterDigitKey(static_cast<int16_t>(typed.at(0).unicode())) == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

PortSettingsDialogOpener::PortSettingsDialogOpener(PortSettingsParts parts,
                                                   std::function<void(QDialog&)> run_modal,
                                                   std::function<QWidget*()> parent)
    : parts_(std::move(parts)), run_modal_(std::move(run_modal)), parent_(std::move(parent)) {}

// The dialog lives on the stack for one showing, so each showing lists the ports again and reads
// the settings afresh. The parts hold references, and the objects behind them must outlive this
// opener.
void PortSettingsDialogOpener::ShowPortSettingsDialog() {
    PortSettingsDialog dialog(parts_, parent_ ? parent_() : nullptr);
    if (run_modal_)
        run_modal_(dialog);
    else
        dialog.exec();
}

}  // namespace plinkqv
