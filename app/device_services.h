#pragma once
// The program's device services: the request sets and guards behind the device clock and device
// utilities windows, and their commands (Transfer > Device Clock and the toolbar's
// "ClockTransfer", Configuration > Device Utilities), each window shown modally.
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "app/file_commands.h"
#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "checker/signal_image.h"
#include "device/clock_rules.h"
#include "device/device_clock.h"
#include "device/frm_clock_settings.h"
#include "device/frm_password_check.h"
#include "link/area_requests.h"
#include "link/session_guards.h"
#include "link/standard_requests.h"

class QDialog;
class QPoint;
class QWidget;

namespace plinkqv {

class frmMain;
class Workspace;

// What a device operation does to the main window and the editor: the workspace's and the main
// window's own steps.
class AppDeviceSession final : public DeviceSessionView {
public:
    AppDeviceSession(Workspace& workspace, FileContext& files, std::function<frmMain*()> main);

    void ShowModelName() override;
    void EnableMainCommands(bool enable) override;
    void UpdateUndoRedoCommands(bool enable) override;
    void DisableSimulationEnd() override;
    int SaveProgramAs() override;
    void ResetToUntitledProgram() override;
    void RefreshLadderView(bool check) override;
    void SelectFirstContactCell() override;

private:
    Workspace& workspace_;
    FileContext& files_;
    std::function<frmMain*()> main_;
};

struct DeviceServiceParts {
    ModbusMaster& master;
    ModbusIdProbe& probe;
    PortReadiness& port_check;
    PortSettingsView& port_settings;
    LinkSettings& settings;
    LinkState& state;
    LinkClock& link_clock;
    SessionFlags& session;
    MessageService& messages;
    const TextService& texts;
    ScreenPointer& pointer;
    LadderProgram& program;
    CompiledNetwork& network;
    const ErrorList& errors;
    SimulationState& simulation;
    std::string program_folder;  // where the compile before a transfer writes its dump
    KeptDstSettings& kept_dst;   // gstrDSTSettings
    DeviceSessionView& session_view;
    ScreenMetrics& metrics;
    PcClock& pc_clock;
    LocaleFormats locale;  // the system's date and time formats
    // Runs a modal dialog (exec() in the program); the parent of the windows.
    std::function<void(QDialog&)> run_modal;
    std::function<QWidget*()> parent;
};

class DeviceServices {
public:
    explicit DeviceServices(DeviceServiceParts parts);
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    // frmClockSettings and frmDeviceUtilities, modal; they return once the window has closed.
    void ShowClockSettings();
    void ShowDeviceUtilities();
    // The clock window's top-left corner on the screen while it is open.
    std::optional<QPoint> ClockWindowTopLeft() const;

    AreaRequests& Areas() { return areas_; }
    SessionGuards& Guards() { return guards_; }
    StandardRequests& Requests() { return requests_; }

private:
    // The simulation's I/O window and device screen are not part of the program yet: the
    // monitoring requests find nothing to show and the device screen hidden.
    class NoMonitoringWindows final : public IoFormView, public RunTextFormView {
    public:
        void SetInputCheck(int, bool) override {}
        int AnalogScrollMax(int) const override { return kMaxAdcValue; }
        void SetAnalogScroll(int, int) override {}
        bool IsVisible() const override { return false; }
        void ZKeyButton_MouseDown(int16_t, int16_t, int16_t, float, float) override {}
        void ZKeyButton_MouseUp(int16_t, int16_t, int16_t, float, float) override {}
    };

    DeviceServiceParts p_;
    ClockWindowSlot clock_slot_;
    NoMonitoringWindows monitoring_;
    PasswordCheckPrompt prompt_;
    AreaRequests areas_;
    SessionGuards guards_;
    StandardRequests requests_;
    QPointer<frmClockSettings> clock_window_;
};

// The device services' menu items and toolbar button.
void WireDeviceCommands(frmMain& main, DeviceServices& services);

}  // namespace plinkqv
