#pragma once
// TransferDialog, the Transfer dialog: PC > Device and Device > PC with a status line, a progress
// bar and Stop. It closes only through Exit (Enter and Esc press it), never during a transfer.
#include <QDialog>
#include <functional>

#include "link/port_readiness.h"
#include "link/program_transfer.h"
#include "localization/screen_layout.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace plinkqv {

struct TransferDialogParts {
    ProgramTransferServices transfer;
    ScreenMetrics& metrics;
    PortSettingsView& port_settings;  // "&Comm Port Settings"
    // The unload's refresh of the run-time parameter window's grid, when that window is loaded.
    std::function<void()> refresh_run_parameters = {};
};

class TransferDialog : public QDialog, public TransferView {
    Q_OBJECT
public:
    explicit TransferDialog(TransferDialogParts parts, QWidget* parent = nullptr);
    ~TransferDialog() override;

    QPushButton* pc_to_leg;
    QPushButton* leg_to_pc;
    QPushButton* cmd_stop;
    QPushButton* ExitButton;          // Exit
    QPushButton* PortSettingsButton;  // the port settings
    QGroupBox* StatusFrame;
    QLabel* StatusLabel;
    QProgressBar* ProgressBar;

    void EnableTransferButtons(bool enabled) override;
    void SetStatusLine(const std::string& text) override;
    void ShowProgressBar(bool shown) override;
    void ShowTransferProgress(int min, int max, int value) override;
    void SetProgressValue(int value) override;
    void SetDialogHourglass(bool hourglass) override;

    // Enter and Esc press Exit; nothing closes the dialog while Exit is off.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ExitButton_Click();
    void Form_Unload();

    TransferDialogParts parts_;
    ProgramTransfer transfer_;
    bool activated_ = false;
    bool unloaded_ = false;
    bool exiting_ = false;
};

}  // namespace plinkqv
