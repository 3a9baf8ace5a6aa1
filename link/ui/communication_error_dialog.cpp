/*
 * Shows a communication error and lets the user try again, cancel or scan for the device's Modbus
 * ID. The buttons close the dialog through reject(), so its result code does not tell them apart;
 * the choice is recorded in the probe's link state before the dialog closes. A scan swaps the
 * error frame for the scan frame in the same window and runs inside the button's click handler,
 * with this dialog handed to the probe to show its progress. Whichever way it closes, done()
 * reports the closing to the link state once.
 */
#include "link/ui/communication_error_dialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>

#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/program_folder.h"

namespace plinkqv {

CommunicationErrorDialog::CommunicationErrorDialog(ModbusIdProbe& probe, ScreenMetrics& metrics,
                                                   std::optional<QPoint> clock_window_top_left,
                                                   QWidget* parent)
    : QDialog(parent), probe_(probe), metrics_(metrics) {
    setObjectName("frmCommunicationErrorMsg");
    // Fixed border, no control box: only the buttons close it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(5370), TwipsToPixelsRounded(3165));

    // Every control has the dialog or one of its frames as parent, so Qt deletes them with the
    // dialog and nothing here is freed by hand.
    ErrorFrame = new QGroupBox(this);
    ErrorFrame->setObjectName("frmError");
    PlaceTwips(ErrorFrame, 120, 120, 5175, 2895);
    CommunicationErrorLabel = new QLabel(ErrorFrame);
    CommunicationErrorLabel->setObjectName("lblCommunicationError");
    CommunicationErrorLabel->setWordWrap(true);
    CommunicationErrorLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(CommunicationErrorLabel, 120, 240, 4860, 1875);
    TryAgainButton = new QPushButton("&Try Again", ErrorFrame);
    TryAgainButton->setObjectName("btTryAgain");
    PlaceTwips(TryAgainButton, 120, 2280, 1395, 465);
    CancelButton = new QPushButton("&Cancel", ErrorFrame);
    CancelButton->setObjectName("btCancel");
    PlaceTwips(CancelButton, 1920, 2280, 1395, 465);
    ScanModbusIdButton = new QPushButton("Scan &Modbus ID", ErrorFrame);
    ScanModbusIdButton->setObjectName("btScanModbusID");
    PlaceTwips(ScanModbusIdButton, 3600, 2280, 1395, 465);

    ModbusScanFrame = new QGroupBox(this);
    ModbusScanFrame->setObjectName("frmeModScan");
    // Placed below the window's lower edge (3360 against a height of 3165) as well as hidden;
    // ScanModbusIdButton_Click moves it up before showing it.
    PlaceTwips(ModbusScanFrame, 120, 3360, 5175, 2175);
    ModbusScanFrame->hide();
    ScanPicture = new QLabel(ModbusScanFrame);
    ScanPicture->setObjectName("gifScan");
    ScanPicture->setProperty(kControlKindProperty, "Gif89a");
    ScanPicture->setAlignment(Qt::AlignCenter);
    PlaceTwips(ScanPicture, 120, 360, 1500, 1620);
    ModbusIdLabel = new QLabel("Modbus ID", ModbusScanFrame);
    ModbusIdLabel->setObjectName("Label1");
    PlaceTwips(ModbusIdLabel, 1800, 360, 855, 255);
    TrialIdBox = new QLineEdit(ModbusScanFrame);
    TrialIdBox->setObjectName("txtModbusTrialID");
    // The box only displays the ID being tried; the user cannot type in it.
    TrialIdBox->setEnabled(false);
    PlaceTwips(TrialIdBox, 2760, 360, 615, 285);
    ScanProgress = new QProgressBar(ModbusScanFrame);
    ScanProgress->setObjectName("prgScan");
    // A starting range only: ShowScanProgress replaces it with the probe's own before the scan
    // runs.
    ScanProgress->setRange(0, 255);
    ScanProgress->setValue(0);
    ScanProgress->setTextVisible(false);
    PlaceTwips(ScanProgress, 1800, 960, 3135, 255);
    ScanCancelButton = new QPushButton("Cancel", ModbusScanFrame);
    ScanCancelButton->setObjectName("btScanCancel");
    PlaceTwips(ScanCancelButton, 1920, 1440, 1275, 465);

    connect(TryAgainButton, &QPushButton::clicked, this,
            &CommunicationErrorDialog::TryAgainButton_Click);
    connect(CancelButton, &QPushButton::clicked, this,
            &CommunicationErrorDialog::CancelButton_Click);
    connect(ScanModbusIdButton, &QPushButton::clicked, this,
            &CommunicationErrorDialog::ScanModbusIdButton_Click);
    connect(ScanCancelButton, &QPushButton::clicked, this,
            &CommunicationErrorDialog::ScanCancelButton_Click);

    // Load: caption, place, text (English in every language), pointer, re-layout.
    setWindowTitle(kProgramTitle);
    setWindowIcon(ProgramIcon());
    if (clock_window_top_left) {
        move(*clock_window_top_left + QPoint(TwipsToPixelsRounded(kCommErrorLeftOfClockTwips),
                                             TwipsToPixelsRounded(kCommErrorBelowClockTwips)));
    } else {
        // The clock window's own load centres it on the screen.
        CentreOnScreen(this);
    }
    CommunicationErrorLabel->setText(
        QString::fromLatin1(kCommunicationErrorText).replace("\r\n", "\n"));
    probe_.Pointer().ShowNormalPointer();
    // The scaling comes after every control has been placed, the hidden scan frame included, and
    // the fitting comes last because it depends on the final texts and sizes.
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
}

void CommunicationErrorDialog::ShowScanProgress(const ScanProgressBar& bar) {
    // The range goes first because QProgressBar ignores a value outside its current range.
    ScanProgress->setRange(bar.min, bar.max);
    ScanProgress->setValue(bar.value);
}

void CommunicationErrorDialog::ShowTrialModbusId(uint8_t id) {
    // The uint8_t is promoted to int, so ID 17 appears as the digits "17" and not as a character.
    TrialIdBox->setText(QString::number(id));
}

void CommunicationErrorDialog::StopScanAnimation() {
    // The movie is created only when a scan starts, hence the test for a call before that.
    if (ScanMovie) ScanMovie->stop();
}

// Both accept() and reject() of QDialog end here. A cancelled scan arrives twice, first from
// ScanCancelButton_Click and then from the reject() after ScanModbusIds; closed_ keeps
// CommErrorClosed to a single call.
void CommunicationErrorDialog::done(int result) {
    if (!closed_) {
        closed_ = true;
        CommErrorClosed(probe_.State());
    }
    QDialog::done(result);
}

// QDialog would turn Esc into reject(), closing the dialog without any button having recorded a
// choice.
void CommunicationErrorDialog::keyPressEvent(QKeyEvent* event) {
    // Without a control box or a cancel button, Esc does not close it.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void CommunicationErrorDialog::TryAgainButton_Click() {
    // Recorded before reject(), because reject() leads to done(), where CommErrorClosed works on
    // the same state.
    CommErrorTryAgain(probe_.State());
    reject();
}

void CommunicationErrorDialog::CancelButton_Click() {
    CommErrorCancel(probe_.State());
    // Only this Cancel sets the hourglass; the scan's Cancel leaves the pointer as it is.
    probe_.Pointer().ShowHourglass();
    reject();
}

// Can run while ScanModbusIds is still at work further up the call stack. It therefore records the
// cancel and closes the window but must not delete the dialog, which the scan still refers to.
void CommunicationErrorDialog::ScanCancelButton_Click() {
    CommErrorCancel(probe_.State());
    reject();
}

void CommunicationErrorDialog::ScanModbusIdButton_Click() {
    probe_.BeginModbusIdScan();
    probe_.Pointer().ShowNormalPointer();
    ErrorFrame->hide();
    // Takes the error frame's present position, which has already been scaled, so no twips are
    // converted here.
    ModbusScanFrame->move(ModbusScanFrame->x(), ErrorFrame->y());
    ModbusScanFrame->show();
    // The window shrinks to the scan frame, by the screen and DPI factors of its load.
    TwipsBox window{0, 0, 0, kScanWindowHeightTwips};
    ScaleWindowToScreen(window, metrics_.screen_scale);
    ScaleWindowToDpi(window, metrics_);
    // Only the height changes; the fixed width from the constructor stays.
    setFixedHeight(TwipsToPixelsRounded(window.height));
    ShowScanProgress(probe_.ScanBar());
    // The dialog is made the movie's parent because QLabel::setMovie does not take ownership.
    ScanMovie =
        new QMovie(QString::fromStdString(ProgramFolderFile("Scan.gif")), QByteArray(), this);
    ScanPicture->setMovie(ScanMovie);
    ScanMovie->start();
    // Returns only when the scan is over, so the frame, the bar and the animation must all be set
    // up before it.
    probe_.ScanModbusIds(*this);
    reject();  // unless the scan's Cancel has closed it already
}

}  // namespace plinkqv
