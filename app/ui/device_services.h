#pragma once
// The windows of the program's device operations over the link's service graph (the requests,
// the guards and the password prompt they share), each shown modally: the Transfer
// dialog (Transfer > Program and the toolbar's "Transfer"), the device clock (Transfer > Device
// Clock and the toolbar's "ClockTransfer"), the device utilities (Configuration > Device
// Utilities) and the firmware update (File > Update Firmware), which runs on a port of its own.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "checker/signal_image.h"
#include "device/clock_rules.h"
#include "device/device_clock.h"
#include "device/ui/clock_settings_dialog.h"
#include "link/link_graph.h"
#include "link/ui/transfer_dialog.h"
#include "platform/file_chooser.h"
#include "platform/qt_serial_transport.h"

class QDialog;
class QPoint;
class QWidget;

namespace plinkqv {

class MainWindow;

struct DeviceServiceParts {
    LinkGraph& link;         // the master, the probe, the port check, the requests and the guards
    PasswordPrompt& prompt;  // the guards' password prompt
    PortSettingsView& port_settings;
    LinkSettings& settings;
    LinkState& state;
    LinkClock& link_clock;
    SessionFlags& session;
    MessageService& messages;
    const TextService& texts;
    ScreenPointer& pointer;
    FileChooser& files;  // the firmware file
    LadderProgram& program;
    std::string program_folder;  // where the firmware update looks for its files
    KeptDstSettings& kept_dst;   // dst_settings
    // The main window's and the editor's steps (the workspace in the program).
    DeviceSessionView& session_view;
    ScreenMetrics& metrics;
    PcClock& pc_clock;
    LocaleFormats locale;  // the system's date and time formats
    // Runs a modal dialog (exec() in the program); the parent of the windows.
    std::function<void(QDialog&)> run_modal;
    std::function<QWidget*()> parent;
    // The Transfer dialog's unload: the Parameters window's timer grid rebuilt while it is loaded.
    std::function<void()> refresh_run_parameters = {};
};

class DeviceServices {
public:
    explicit DeviceServices(DeviceServiceParts parts);
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    // TransferDialog, ClockSettingsDialog, DeviceUtilitiesDialog and FirmwareUpdateDialog, modal;
    // they return once the window has closed.
    void ShowTransferDialog();
    void ShowClockSettings();
    void ShowDeviceUtilities();
    void ShowUpdateFirmware();
    // File > Update Firmware: the question, then on Yes the window.
    void UpdateFirmwareCommand();
    // The clock window's top-left corner on the screen while it is open.
    std::optional<QPoint> ClockWindowTopLeft() const;

    DeviceSessionView& View() { return p_.session_view; }
    PasswordPrompt& Prompt() { return p_.prompt; }

private:
    void RunModal(QDialog& dialog);
    QWidget* Parent() const { return p_.parent ? p_.parent() : nullptr; }

    DeviceServiceParts p_;
    QtSerialTransport boot_port_;                 // the firmware update's own port
    QPointer<ClockSettingsDialog> clock_window_;  // while it is open
};

// The device operations' menu items; the toolbar's "Transfer" and "ClockTransfer" trigger theirs.
void WireDeviceCommands(MainWindow& main, DeviceServices& services);

}  // namespace plinkqv
