/*
 * Opens the device windows from the menu commands. Each Show method builds its dialog on the
 * stack, fills the dialog's services from the link graph and the parts in p_, runs it through
 * RunModal and destroys it on return. The windows work on the same guards, port check, messages
 * and texts, so what one changes there is what the next one finds. Only the clock window is
 * tracked while it runs, so that its position can be asked for from outside.
 */
#include "app/ui/device_services.h"

#include <QAction>
#include <QPoint>

#include "app/ui/main_window.h"
#include "device/ui/device_utilities_dialog.h"
#include "device/ui/firmware_update_dialog.h"

namespace plinkqv {

// Moving takes over the strings and the hooks; most other parts are references, so the objects
// behind them must outlive this one.
DeviceServices::DeviceServices(DeviceServiceParts parts) : p_(std::move(parts)) {}

DeviceServices::~DeviceServices() = default;

// A hook must return only when the dialog is done, because the callers destroy the dialog right
// after this call. Without a hook, exec() does the waiting.
void DeviceServices::RunModal(QDialog& dialog) {
    if (p_.run_modal)
        p_.run_modal(dialog);
    else
        dialog.exec();
}

void DeviceServices::ShowTransferDialog() {
    // The link graph must be complete before this runs: its members are dereferenced here to fill
    // the references. `services` is declared ahead of the dialog and so is destroyed after it,
    // which keeps it valid for the dialog's whole life.
    ProgramTransferServices services{.master = *p_.link.master,
                                     .probe = *p_.link.probe,
                                     .areas = *p_.link.areas,
                                     .guards = *p_.link.guards,
                                     .port_check = *p_.link.port_check,
                                     .settings = p_.settings,
                                     .state = p_.state,
                                     .session = p_.session,
                                     .clock = p_.link_clock,
                                     .messages = p_.messages,
                                     .texts = p_.texts,
                                     .pointer = p_.pointer,
                                     .program = p_.program,
                                     .session_view = p_.session_view};
    TransferDialog dialog(TransferDialogParts{.transfer = services,
                                              .metrics = p_.metrics,
                                              .port_settings = p_.port_settings,
                                              .refresh_run_parameters = p_.refresh_run_parameters},
                          Parent());
    RunModal(dialog);
}

void DeviceServices::ShowClockSettings() {
    ClockSettingsDialog window(DeviceClockServices{.master = *p_.link.master,
                                                   .probe = *p_.link.probe,
                                                   .port_check = *p_.link.port_check,
                                                   .requests = *p_.link.requests,
                                                   .areas = *p_.link.areas,
                                                   .guards = *p_.link.guards,
                                                   .session = p_.session,
                                                   .state = p_.state,
                                                   .link_clock = p_.link_clock,
                                                   .messages = p_.messages,
                                                   .texts = p_.texts,
                                                   .pc_clock = p_.pc_clock,
                                                   .locale = p_.locale,
                                                   .kept_dst = p_.kept_dst},
                               p_.port_settings, p_.metrics, Parent());
    // Set just for the modal run, so that ClockWindowTopLeft can answer calls that arrive from the
    // dialog's own event loop.
    clock_window_ = &window;
    RunModal(window);
    // Cleared while the window still exists; from here on the position is reported as absent.
    clock_window_ = nullptr;
}

void DeviceServices::ShowDeviceUtilities() {
    // This window gets neither the master nor the session and state that the transfer and clock
    // windows are given; it works through the probe, the port check, the areas and the guards.
    DeviceUtilitiesDialog window(DeviceUtilitiesServices{.probe = *p_.link.probe,
                                                         .port_check = *p_.link.port_check,
                                                         .areas = *p_.link.areas,
                                                         .guards = *p_.link.guards,
                                                         .link_clock = p_.link_clock,
                                                         .messages = p_.messages,
                                                         .texts = p_.texts},
                                 p_.port_settings, p_.metrics, Parent());
    RunModal(window);
}

void DeviceServices::ShowUpdateFirmware() {
    // boot_port_ is a member, so the same port object serves every update and outlives the window
    // that uses it. The master is asked for its line settings as the window opens, so a change
    // made earlier in the run is taken in.
    FirmwareUpdateDialog window(FirmwareUpdateServices{.link = {.port = boot_port_,
                                                                .clock = p_.link_clock,
                                                                .settings = p_.settings,
                                                                .session = p_.session,
                                                                .state = p_.state,
                                                                .messages = p_.messages},
                                                       .port_check = *p_.link.port_check,
                                                       .main_line = p_.link.master->LineSettings(),
                                                       .files = p_.files,
                                                       .pointer = p_.pointer,
                                                       .texts = p_.texts,
                                                       .program_folder = p_.program_folder},
                                p_.port_settings, p_.metrics, Parent());
    RunModal(window);
}

void DeviceServices::UpdateFirmwareCommand() {
    // The question is asked here and not in ShowUpdateFirmware, so a direct call to that method
    // opens the window without asking.
    if (ConfirmUpdateFirmware(p_.messages, p_.texts)) ShowUpdateFirmware();
}

// Empty while no clock window is open. For a top-level window pos() is in screen coordinates and
// includes the frame.
std::optional<QPoint> DeviceServices::ClockWindowTopLeft() const {
    if (!clock_window_) return std::nullopt;
    return clock_window_->pos();
}

// `main` is the context of the connections, so they end with it. The lambdas hold `services` by
// reference, so it must live for as long as the menu items can be triggered.
void WireDeviceCommands(MainWindow& main, DeviceServices& services) {
    QObject::connect(main.TransferProgramItem, &QAction::triggered, &main,
                     [&services] { services.ShowTransferDialog(); });
    QObject::connect(main.TransferDeviceClockItem, &QAction::triggered, &main,
                     [&services] { services.ShowClockSettings(); });
    QObject::connect(main.ConfigDeviceUtilitiesItem, &QAction::triggered, &main,
                     [&services] { services.ShowDeviceUtilities(); });
    // Goes through the question first, unlike the three items above, which open their windows
    // directly.
    QObject::connect(main.FileUpdateFirmwareItem, &QAction::triggered, &main,
                     [&services] { services.UpdateFirmwareCommand(); });
}

}  // namespace plinkqv
