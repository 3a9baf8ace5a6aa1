#pragma once
// CommunicationErrorDialog: shown by the link when no probed address answered. Try Again and
// Cancel tell the command what to do; Scan Modbus ID tries the addresses 2 to 247 inside its
// click, with an animation and a progress bar, and closes the dialog when the scan ends.
#include <QDialog>
#include <QPoint>
#include <optional>

#include "link/modbus_id_probe.h"
#include "localization/screen_layout.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMovie;
class QProgressBar;
class QPushButton;

namespace plinkqv {

// The dialog's place: this far right of and below the device clock window's top-left corner.
inline constexpr int kCommErrorLeftOfClockTwips = 180;
inline constexpr int kCommErrorBelowClockTwips = 230;
// The window's height while it shows the scan frame, before the re-layout's factors.
inline constexpr int kScanWindowHeightTwips = 3000;

class CommunicationErrorDialog : public QDialog, public ScanView {
    Q_OBJECT
public:
    // `clock_window_top_left`: ClockSettingsDialog' top-left corner on the screen, empty while
    // that window does not exist (the dialog is then centred on the screen).
    CommunicationErrorDialog(ModbusIdProbe& probe, ScreenMetrics& metrics,
                             std::optional<QPoint> clock_window_top_left,
                             QWidget* parent = nullptr);

    void ShowScanProgress(const ScanProgressBar& bar) override;
    void ShowTrialModbusId(uint8_t id) override;
    void StopScanAnimation() override;

    // Every closing (a button, the window system, the link) ends here; the probe's flags are
    // reset once.
    void done(int result) override;

    QGroupBox* ErrorFrame;
    QLabel* CommunicationErrorLabel;
    QPushButton* TryAgainButton;
    QPushButton* CancelButton;
    QPushButton* ScanModbusIdButton;
    QGroupBox* ModbusScanFrame;
    QLabel* ScanPicture;
    QMovie* ScanMovie = nullptr;  // Scan.gif of the program folder, once the scan starts
    QLabel* ModbusIdLabel;
    QLineEdit* TrialIdBox;
    QProgressBar* ScanProgress;
    QPushButton* ScanCancelButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TryAgainButton_Click();
    void CancelButton_Click();
    void ScanModbusIdButton_Click();
    void ScanCancelButton_Click();

    ModbusIdProbe& probe_;
    const ScreenMetrics& metrics_;  // the factors of the load's re-layout
    bool closed_ = false;
};

}  // namespace plinkqv
