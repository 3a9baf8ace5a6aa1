/*
 * Builds the objects the device windows work with and runs the clock settings and device utilities
 * windows on them. DeviceServices hands its parts to the password prompt, the area requests, the
 * session guards and the standard requests, and keeps these for its whole life, so successive
 * windows share them. AppDeviceSession carries the steps of a device operation back to the
 * workspace, the main window and the file commands. WireDeviceCommands ties the menu items to the
 * windows.
 */
#include "app/device_services.h"

#include <QAction>
#include <QPoint>

#include "app/frm_main.h"
#include "app/program_reset.h"
#include "app/workspace.h"
#include "device/frm_device_utilities.h"
#include "editor/undo_redo.h"

namespace plinkqv {

AppDeviceSession::AppDeviceSession(Workspace& workspace, FileContext& files,
                                   std::function<frmMain*()> main)
    : workspace_(workspace), files_(files), main_(std::move(main)) {}

void AppDeviceSession::ShowModelName() { workspace_.ShowModelName(); }
void AppDeviceSession::EnableMainCommands(bool enable) { workspace_.EnableMainCommands(enable); }
void AppDeviceSession::UpdateUndoRedoCommands(bool enable) {
    plinkqv::UpdateUndoRedoCommands(workspace_.Editor(), enable);
}
void AppDeviceSession::DisableSimulationEnd() {
    // Asked for at each call, as there may be no main window at that moment; then there is nothing
    // to disable.
    frmMain* main = main_ ? main_() : nullptr;
    if (!main) return;
    main->mnuSimulationEnd->setEnabled(false);
    if (auto button = main->toolbarButtons.find("SimulationEnd");
        button != main->toolbarButtons.end())
        button->second->setEnabled(false);
}
int AppDeviceSession::SaveProgramAs() {
    // With false a name is asked for only when the program has no usable one yet. The caller gets
    // the SaveResult as a plain number, so the order of that enum matters to it.
    return static_cast<int>(plinkqv::SaveProgramAs(files_, workspace_, false));
}
void AppDeviceSession::ResetToUntitledProgram() {
    plinkqv::ResetToUntitledProgram(files_.program, workspace_, files_.session.gblnProgramModified,
                                    files_.startup.gstrFileToOpen);
}
void AppDeviceSession::RefreshLadderView(bool check) { workspace_.RefreshLadderView(check); }
void AppDeviceSession::SelectFirstContactCell() { workspace_.SelectFirstContact(); }

// Members are built in the order the header declares them, not in the order of this list. p_ has
// to come first, and prompt_ and areas_ before guards_, which is built from them. `parts` has been
// moved from, so the other members read p_.
DeviceServices::DeviceServices(DeviceServiceParts parts)
    : p_(std::move(parts)),
      prompt_(p_.messages, p_.texts, p_.metrics, p_.run_modal, p_.parent),
      areas_(AreaRequestServices{p_.master, p_.settings, p_.session, p_.messages, p_.texts,
                                 p_.port_check, p_.pointer, p_.locale}),
      guards_(SessionGuardServices{p_.master, areas_, p_.link_clock, p_.session, p_.messages,
                                   p_.texts, p_.program, p_.network, p_.errors, p_.program_folder,
                                   p_.session_view, prompt_}),
      requests_(StandardRequestServices{p_.master, p_.settings, p_.state, p_.messages, p_.texts,
                                        p_.program, p_.simulation, monitoring_, monitoring_,
                                        clock_slot_, p_.session_view}) {}

DeviceServices::~DeviceServices() = default;

void DeviceServices::ShowClockSettings() {
    frmClockSettings window(
        DeviceClockServices{p_.master, p_.probe, p_.port_check, requests_, areas_, guards_,
                            p_.session, p_.state, p_.link_clock, p_.messages, p_.texts, p_.pc_clock,
                            p_.locale, p_.kept_dst},
        clock_slot_, p_.port_settings, p_.metrics, p_.parent ? p_.parent() : nullptr);
    // Lets ClockWindowTopLeft answer while the modal loop runs; it is cleared again before the
    // local window is destroyed.
    clock_window_ = &window;
    if (p_.run_modal)
        p_.run_modal(window);
    else
        window.exec();
    clock_window_ = nullptr;
}

void DeviceServices::ShowDeviceUtilities() {
    frmDeviceUtilities window(DeviceUtilitiesServices{p_.probe, p_.port_check, areas_, guards_,
                                                      p_.link_clock, p_.messages, p_.texts},
                              p_.port_settings, p_.metrics, p_.parent ? p_.parent() : nullptr);
    // run_modal has to block until the window closes: the window is a local object and ends with
    // this call.
    if (p_.run_modal)
        p_.run_modal(window);
    else
        window.exec();
}

std::optional<QPoint> DeviceServices::ClockWindowTopLeft() const {
    if (!clock_window_) return std::nullopt;
    return clock_window_->pos();
}

// The lambdas hold `services` by reference, and the connections last as long as `main`, so the
// services must live for as long as the commands can be triggered.
void WireDeviceCommands(frmMain& main, DeviceServices& services) {
    // The toolbar's "ClockTransfer" triggers the menu item.
    QObject::connect(main.mnuTransferDeviceClock, &QAction::triggered, &main,
                     [&services] { services.ShowClockSettings(); });
    QObject::connect(main.mnuConfigDeviceUtilities, &QAction::triggered, &main,
                     [&services] { services.ShowDeviceUtilities(); });
}

}  // namespace plinkqv
