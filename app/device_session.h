#pragma once
// The device operations in the program: the main window's and the editor's steps for them over
// the workspace, the password prompt, the area requests and session guards, and the Transfer
// dialog (Transfer > Program and the toolbar's "Transfer").
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "app/file_commands.h"
#include "app/workspace.h"
#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "link/area_requests.h"
#include "link/frm_password_check.h"
#include "link/modbus_id_probe.h"
#include "link/port_readiness.h"
#include "link/session_guards.h"
#include "link/transfer_form.h"

class QDialog;
class QWidget;

namespace plinkqv {

class frmMain;

// DeviceSessionView over the workspace and the main window.
class AppDeviceSessionView final : public DeviceSessionView {
public:
    AppDeviceSessionView(Workspace& workspace, FileContext& files,
                         std::function<frmMain*()> main_window);

    void ShowModelName() override;
    void EnableMainCommands(bool enable) override;
    void UpdateUndoRedoCommands(bool enable) override;
    void DisableSimulationEnd() override;
    int SaveProgramAs() override;
    void ResetToUntitledProgram() override;
    void RefreshLadderView(bool check) override;
    void SelectFirstContactCell() override;
    void RememberSelectedCell() override;
    void SelectToolboxCategory() override;

private:
    Workspace& workspace_;
    FileContext& files_;
    std::function<frmMain*()> main_window_;
};

struct DeviceSessionParts {
    FileContext& files;  // the document, the session flags, the messages and texts
    Workspace& workspace;
    ModbusMaster& master;
    ModbusIdProbe& probe;
    PortReadiness& port_check;
    PortSettingsView& port_settings;
    LinkSettings& settings;
    LinkState& state;
    LinkClock& clock;
    ScreenPointer& pointer;
    ScreenMetrics& metrics;
    CompiledNetwork& network;
    const ErrorList& errors;
    std::function<void(QDialog&)> run_modal;
    std::function<frmMain*()> main_window;
};

class DeviceSession {
public:
    explicit DeviceSession(DeviceSessionParts parts);

    DeviceSessionView& View() { return view_; }
    PasswordPrompt& Prompt() { return prompt_; }
    AreaRequests& Areas() { return areas_; }
    SessionGuards& Guards() { return guards_; }

    // Transfer > Program: transfer_form, modal.
    void ShowTransferForm();
    // The link's progress hook: the Transfer dialog's bar while it is loaded.
    void ShowTransferProgress(int min, int max, int value);

private:
    DeviceSessionParts parts_;
    AppDeviceSessionView view_;
    PasswordCheckPrompt prompt_;
    AreaRequests areas_;
    SessionGuards guards_;
    QPointer<transfer_form> transfer_form_;  // while it is loaded
};

}  // namespace plinkqv
