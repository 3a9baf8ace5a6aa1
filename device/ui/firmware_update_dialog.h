#pragma once
// FirmwareUpdateDialog, the modal firmware update window: the firmware file, its version and date,
// Start and Stop, the progress bar and the note line, and the help text that the Help button
// shows below. It shows the state of FirmwareUpdate and hands it every click.
#include <QDialog>
#include <memory>

#include "device/firmware_update.h"
#include "localization/screen_layout.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace plinkqv {

class FirmwareUpdateDialog : public QDialog, private FirmwareWindowView {
    Q_OBJECT
public:
    FirmwareUpdateDialog(FirmwareUpdateServices services, PortSettingsView& port_settings,
                         ScreenMetrics& metrics, QWidget* parent = nullptr);
    ~FirmwareUpdateDialog() override;

    FirmwareUpdate& Logic() { return *logic_; }

    // Esc, the close box: a running update is told to end and the window goes once Start has
    // returned.
    void done(int result) override;

    QLabel* FirmwareFileLabel;
    QLineEdit* FirmwareFileBox;
    QPushButton* BrowseButton;
    QGroupBox* InformationFrame;
    QLabel* VersionCaptionLabel;
    QLabel* VersionLabel;
    QLabel* DateTimeCaptionLabel;
    QLabel* DateTimeLabel;
    QLabel* NoteLabel;
    QProgressBar* ProgressBar;
    QPushButton* WriteHexFileButton;
    QPushButton* PortSettingsButton;  // Comm Port Settings
    QPushButton* StopButton;
    QPushButton* HelpButton;  // Help, a button that stays down
    QTextBrowser* HelpText;
    QGroupBox* OperationsFrame;
    QCheckBox* EraseCheck;
    QCheckBox* ProgramCheck;
    QCheckBox* BlankCheck;
    QCheckBox* VerifyCheck;

private:
    void ShowControls(const FirmwareControls& controls) override;
    void ShowFileName(const std::string& name) override;
    void ShowFileInfo(const std::string& version, const std::string& date_time) override;
    void ShowNote(const std::string& note) override;
    void ShowProgress(const UpdateProgress& progress) override;
    void HideWindow() override;

    void Start();
    void HelpButton_Click(bool checked);

    PortSettingsView& port_settings_;
    ScreenMetrics& metrics_;
    std::unique_ptr<FirmwareUpdate> logic_;
};

// The help text of the window, as rich text.
extern const char* const kUpdateFirmwareHelpHtml;

}  // namespace plinkqv
