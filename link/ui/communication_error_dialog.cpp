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

    ErrorFrame = new QGroupBox(this);
    ErrorFrame->setObjectName("frmError");
    PlaceTwips(ErrorFrame, 120, 120, 5175, 2895);
    lblCommunicationError = new QLabel(ErrorFrame);
    lblCommunicationError->setObjectName("lblCommunicationError");
    lblCommunicationError->setWordWrap(true);
    lblCommunicationError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblCommunicationError, 120, 240, 4860, 1875);
    btTryAgain = new QPushButton("&Try Again", ErrorFrame);
    btTryAgain->setObjectName("btTryAgain");
    PlaceTwips(btTryAgain, 120, 2280, 1395, 465);
    btCancel = new QPushButton("&Cancel", ErrorFrame);
    btCancel->setObjectName("btCancel");
    PlaceTwips(btCancel, 1920, 2280, 1395, 465);
    btScanModbusID = new QPushButton("Scan &Modbus ID", ErrorFrame);
    btScanModbusID->setObjectName("btScanModbusID");
    PlaceTwips(btScanModbusID, 3600, 2280, 1395, 465);

    frmeModScan = new QGroupBox(this);
    frmeModScan->setObjectName("frmeModScan");
    PlaceTwips(frmeModScan, 120, 3360, 5175, 2175);
    frmeModScan->hide();
    gifScan = new QLabel(frmeModScan);
    gifScan->setObjectName("gifScan");
    gifScan->setProperty(kControlKindProperty, "Gif89a");
    gifScan->setAlignment(Qt::AlignCenter);
    PlaceTwips(gifScan, 120, 360, 1500, 1620);
    ModbusIdLabel = new QLabel("Modbus ID", frmeModScan);
    ModbusIdLabel->setObjectName("Label1");
    PlaceTwips(ModbusIdLabel, 1800, 360, 855, 255);
    txtModbusTrialID = new QLineEdit(frmeModScan);
    txtModbusTrialID->setObjectName("txtModbusTrialID");
    txtModbusTrialID->setEnabled(false);
    PlaceTwips(txtModbusTrialID, 2760, 360, 615, 285);
    prgScan = new QProgressBar(frmeModScan);
    prgScan->setObjectName("prgScan");
    prgScan->setRange(0, 255);
    prgScan->setValue(0);
    prgScan->setTextVisible(false);
    PlaceTwips(prgScan, 1800, 960, 3135, 255);
    btScanCancel = new QPushButton("Cancel", frmeModScan);
    btScanCancel->setObjectName("btScanCancel");
    PlaceTwips(btScanCancel, 1920, 1440, 1275, 465);

    connect(btTryAgain, &QPushButton::clicked, this, &CommunicationErrorDialog::btTryAgain_Click);
    connect(btCancel, &QPushButton::clicked, this, &CommunicationErrorDialog::btCancel_Click);
    connect(btScanModbusID, &QPushButton::clicked, this,
            &CommunicationErrorDialog::btScanModbusID_Click);
    connect(btScanCancel, &QPushButton::clicked, this,
            &CommunicationErrorDialog::btScanCancel_Click);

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
    lblCommunicationError->setText(
        QString::fromLatin1(kCommunicationErrorText).replace("\r\n", "\n"));
    probe_.Pointer().ShowNormalPointer();
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
}

void CommunicationErrorDialog::ShowScanProgress(const ScanProgressBar& bar) {
    prgScan->setRange(bar.min, bar.max);
    prgScan->setValue(bar.value);
}

void CommunicationErrorDialog::ShowTrialModbusId(uint8_t id) {
    txtModbusTrialID->setText(QString::number(id));
}

void CommunicationErrorDialog::StopScanAnimation() {
    if (scan_movie) scan_movie->stop();
}

void CommunicationErrorDialog::done(int result) {
    if (!closed_) {
        closed_ = true;
        CommErrorClosed(probe_.State());
    }
    QDialog::done(result);
}

void CommunicationErrorDialog::keyPressEvent(QKeyEvent* event) {
    // Without a control box or a cancel button, Esc does not close it.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void CommunicationErrorDialog::btTryAgain_Click() {
    CommErrorTryAgain(probe_.State());
    reject();
}

void CommunicationErrorDialog::btCancel_Click() {
    CommErrorCancel(probe_.State());
    probe_.Pointer().ShowHourglass();
    reject();
}

void CommunicationErrorDialog::btScanCancel_Click() {
    CommErrorCancel(probe_.State());
    reject();
}

void CommunicationErrorDialog::btScanModbusID_Click() {
    probe_.BeginModbusIdScan();
    probe_.Pointer().ShowNormalPointer();
    ErrorFrame->hide();
    frmeModScan->move(frmeModScan->x(), ErrorFrame->y());
    frmeModScan->show();
    // The window shrinks to the scan frame, by the screen and DPI factors of its load.
    TwipsBox window{0, 0, 0, kScanWindowHeightTwips};
    ScaleWindowToScreen(window, metrics_.screen_scale);
    ScaleWindowToDpi(window, metrics_);
    setFixedHeight(TwipsToPixelsRounded(window.height));
    ShowScanProgress(probe_.ScanBar());
    scan_movie =
        new QMovie(QString::fromStdString(ProgramFolderFile("Scan.gif")), QByteArray(), this);
    gifScan->setMovie(scan_movie);
    scan_movie->start();
    probe_.ScanModbusIds(*this);
    reject();  // unless the scan's Cancel has closed it already
}

}  // namespace plinkqv
