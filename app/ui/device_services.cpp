#include "app/ui/device_services.h"

#include <QAction>
#include <QPoint>

#include "app/program_reset.h"
#include "app/ui/frm_main.h"
#include "app/ui/workspace.h"
#include "device/ui/frm_device_utilities.h"
#include "editor/undo_redo.h"

namespace plinkqv {

AppDeviceSessionView::AppDeviceSessionView(Workspace& workspace, FileContext& files,
                                           std::function<frmMain*()> main)
    : workspace_(workspace), files_(files), main_(std::move(main)) {}

void AppDeviceSessionView::ShowModelName() { workspace_.ShowModelName(); }

void AppDeviceSessionView::EnableMainCommands(bool enable) {
    workspace_.EnableMainCommands(enable);
}

void AppDeviceSessionView::UpdateUndoRedoCommands(bool enable) {
    plinkqv::UpdateUndoRedoCommands(workspace_.Editor(), enable);
}

void AppDeviceSessionView::DisableSimulationEnd() {
    frmMain* main = main_ ? main_() : nullptr;
    if (!main) return;
    main->mnuSimulationEnd->setEnabled(false);
    if (auto button = main->toolbarButtons.find("SimulationEnd");
        button != main->toolbarButtons.end())
        button->second->setEnabled(false);
}

int AppDeviceSessionView::SaveProgramAs() {
    return static_cast<int>(plinkqv::SaveProgramAs(files_, workspace_, false));
}

void AppDeviceSessionView::ResetToUntitledProgram() {
    plinkqv::ResetToUntitledProgram(files_.program, workspace_, files_.session.gblnProgramModified,
                                    files_.startup.gstrFileToOpen);
}

void AppDeviceSessionView::RefreshLadderView(bool check) { workspace_.RefreshLadderView(check); }

void AppDeviceSessionView::SelectFirstContactCell() { workspace_.SelectFirstContact(); }

void AppDeviceSessionView::RememberSelectedCell() { workspace_.RememberSelectedCell(); }

void AppDeviceSessionView::SelectToolboxCategory() { workspace_.SelectToolboxCategory(); }

DeviceServices::DeviceServices(DeviceServiceParts parts)
    : p_(std::move(parts)),
      prompt_({p_.texts, p_.messages, p_.metrics}, p_.run_modal, p_.parent),
      areas_(AreaRequestServices{p_.master, p_.settings, p_.session, p_.messages, p_.texts,
                                 p_.port_check, p_.pointer, p_.locale}),
      guards_(SessionGuardServices{p_.master, areas_, p_.link_clock, p_.session, p_.messages,
                                   p_.texts, p_.program, p_.network, p_.errors, p_.program_folder,
                                   *p_.session_view, prompt_}),
      requests_(StandardRequestServices{p_.master, p_.settings, p_.state, p_.messages, p_.texts,
                                        p_.program, p_.simulation, monitoring_, monitoring_,
                                        clock_slot_, *p_.session_view}) {}

DeviceServices::~DeviceServices() = default;

void DeviceServices::RunModal(QDialog& dialog) {
    if (p_.run_modal)
        p_.run_modal(dialog);
    else
        dialog.exec();
}

void DeviceServices::ShowTransferForm() {
    ProgramTransferServices services{p_.master,     p_.probe,        areas_,   guards_,
                                     p_.port_check, p_.settings,     p_.state, p_.session,
                                     p_.link_clock, p_.messages,     p_.texts, p_.pointer,
                                     p_.program,    *p_.session_view};
    // The simulation's run-time parameter window refreshes its grid here once it exists.
    transfer_form dialog(TransferFormParts{services, p_.metrics, p_.port_settings, {}}, Parent());
    transfer_form_ = &dialog;
    RunModal(dialog);
    transfer_form_ = nullptr;
}

void DeviceServices::ShowTransferProgress(int min, int max, int value) {
    if (transfer_form_) transfer_form_->ShowTransferProgress(min, max, value);
}

void DeviceServices::ShowClockSettings() {
    frmClockSettings window(
        DeviceClockServices{p_.master, p_.probe, p_.port_check, requests_, areas_, guards_,
                            p_.session, p_.state, p_.link_clock, p_.messages, p_.texts, p_.pc_clock,
                            p_.locale, p_.kept_dst},
        clock_slot_, p_.port_settings, p_.metrics, Parent());
    clock_window_ = &window;
    RunModal(window);
    clock_window_ = nullptr;
}

void DeviceServices::ShowDeviceUtilities() {
    frmDeviceUtilities window(DeviceUtilitiesServices{p_.probe, p_.port_check, areas_, guards_,
                                                      p_.link_clock, p_.messages, p_.texts},
                              p_.port_settings, p_.metrics, Parent());
    RunModal(window);
}

std::optional<QPoint> DeviceServices::ClockWindowTopLeft() const {
    if (!clock_window_) return std::nullopt;
    return clock_window_->pos();
}

void WireDeviceCommands(frmMain& main, DeviceServices& services) {
    QObject::connect(main.mnuTransferProg, &QAction::triggered, &main,
                     [&services] { services.ShowTransferForm(); });
    QObject::connect(main.mnuTransferDeviceClock, &QAction::triggered, &main,
                     [&services] { services.ShowClockSettings(); });
    QObject::connect(main.mnuConfigDeviceUtilities, &QAction::triggered, &main,
                     [&services] { services.ShowDeviceUtilities(); });
}

}  // namespace plinkqv
