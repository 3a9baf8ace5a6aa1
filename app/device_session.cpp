/*
 * Joins the link's request and guard objects to the program and runs the Transfer dialog on them.
 * DeviceSession keeps the parts it was given, builds the view, the password prompt, the area
 * requests and the guards from them once, and lends these to each dialog it opens. During a
 * transfer, control comes back through AppDeviceSessionView, which passes the steps to the
 * workspace, the main window or the file commands. Progress values arrive through
 * ShowTransferProgress and reach the dialog only while it is open.
 */
#include "app/device_session.h"

#include <QAction>
#include <QDialog>

#include "app/frm_main.h"
#include "app/program_reset.h"
#include "editor/undo_redo.h"
#include "link/system_locale_formats.h"

namespace plinkqv {

AppDeviceSessionView::AppDeviceSessionView(Workspace& workspace, FileContext& files,
                                           std::function<frmMain*()> main_window)
    : workspace_(workspace), files_(files), main_window_(std::move(main_window)) {}

void AppDeviceSessionView::ShowModelName() { workspace_.ShowModelName(); }

void AppDeviceSessionView::EnableMainCommands(bool enable) {
    workspace_.EnableMainCommands(enable);
}

void AppDeviceSessionView::UpdateUndoRedoCommands(bool enable) {
    plinkqv::UpdateUndoRedoCommands(workspace_.Editor(), enable);
}

void AppDeviceSessionView::DisableSimulationEnd() {
    // The function may be empty or give null, for instance while no main window exists; the call
    // then does nothing.
    frmMain* main = main_window_ ? main_window_() : nullptr;
    if (!main) return;
    main->mnuSimulationEnd->setEnabled(false);
    // The menu item and the toolbar button are disabled separately, and a toolbar without this
    // button is accepted.
    if (auto button = main->toolbarButtons.find("SimulationEnd");
        button != main->toolbarButtons.end())
        button->second->setEnabled(false);
}

int AppDeviceSessionView::SaveProgramAs() {
    return static_cast<int>(plinkqv::SaveProgramAs(files_, workspace_, false));
}

void AppDeviceSessionView::ResetToUntitledProgram() {
    // The modified flag and the start-up path go along with the program, so that the reset can
    // deal with them in the same step.
    plinkqv::ResetToUntitledProgram(files_.program, workspace_, files_.session.gblnProgramModified,
                                    files_.startup.gstrFileToOpen);
}

void AppDeviceSessionView::RefreshLadderView(bool check) { workspace_.RefreshLadderView(check); }

void AppDeviceSessionView::SelectFirstContactCell() { workspace_.SelectFirstContact(); }

void AppDeviceSessionView::RememberSelectedCell() { workspace_.RememberSelectedCell(); }

void AppDeviceSessionView::SelectToolboxCategory() { workspace_.SelectToolboxCategory(); }

// The order of the members in the header decides the order of building: parts_ feeds all the
// others, and guards_ needs view_, prompt_ and areas_ to exist already. The prompt's lambda looks
// up the parent window only when it is called, and it captures `this`, so the session must stay at
// one address.
DeviceSession::DeviceSession(DeviceSessionParts parts)
    : parts_(std::move(parts)),
      view_(parts_.workspace, parts_.files, parts_.main_window),
      prompt_({parts_.files.texts, parts_.files.messages, parts_.metrics}, parts_.run_modal,
              [this]() -> QWidget* { return parts_.main_window ? parts_.main_window() : nullptr; }),
      areas_(AreaRequestServices{parts_.master, parts_.settings, parts_.files.session,
                                 parts_.files.messages, parts_.files.texts, parts_.port_check,
                                 parts_.pointer, SystemLocaleFormats()}),
      guards_(SessionGuardServices{parts_.master, areas_, parts_.clock, parts_.files.session,
                                   parts_.files.messages, parts_.files.texts, parts_.files.program,
                                   parts_.network, parts_.errors, parts_.files.program_folder,
                                   view_, prompt_}) {}

void DeviceSession::ShowTransferForm() {
    // Filled by position, so the entries must keep the order of the members of
    // ProgramTransferServices.
    ProgramTransferServices services{parts_.master,
                                     parts_.probe,
                                     areas_,
                                     guards_,
                                     parts_.port_check,
                                     parts_.settings,
                                     parts_.state,
                                     parts_.files.session,
                                     parts_.clock,
                                     parts_.files.messages,
                                     parts_.files.texts,
                                     parts_.pointer,
                                     parts_.files.program,
                                     view_};
    // The simulation's run-time parameter window refreshes its grid here once it exists.
    transfer_form dialog(TransferFormParts{services, parts_.metrics, parts_.port_settings, {}},
                         parts_.main_window ? parts_.main_window() : nullptr);
    // Set before the modal loop starts, because the progress calls arrive while that loop runs;
    // cleared after it, since the dialog is local and ends with this method.
    transfer_form_ = &dialog;
    if (parts_.run_modal)
        parts_.run_modal(dialog);
    else
        dialog.exec();
    transfer_form_ = nullptr;
}

void DeviceSession::ShowTransferProgress(int min, int max, int value) {
    // Progress reported with no dialog open is dropped, so the link may call this at other times
    // too.
    if (transfer_form_) transfer_form_->ShowTransferProgress(min, max, value);
}

}  // namespace plinkqv
