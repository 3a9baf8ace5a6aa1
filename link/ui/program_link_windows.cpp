/*
 * Shows the communication error dialog from a blocking call and lets code that runs inside its
 * event loop close it early.
 */
#include "link/ui/program_link_windows.h"

#include <QApplication>

namespace plinkqv {

ProgramLinkWindows::ProgramLinkWindows(ModbusIdProbe& probe, ScreenMetrics& metrics,
                                       LinkWindowHooks hooks)
    : probe_(probe), metrics_(metrics), hooks_(std::move(hooks)) {}

void ProgramLinkWindows::ShowCommunicationErrorMsg() {
    std::optional<QPoint> clock_window;
    if (hooks_.clock_window_top_left) clock_window = hooks_.clock_window_top_left();
    // The dialog exists only while it is shown.
    CommunicationErrorDialog dialog(probe_, metrics_, clock_window, QApplication::activeWindow());
    dialog_ = &dialog;
    dialog.exec();
    dialog_ = nullptr;
}

// Does nothing while no dialog is shown; otherwise reject() ends the exec() that
// ShowCommunicationErrorMsg is waiting in.
void ProgramLinkWindows::CloseCommunicationErrorMsg() {
    if (dialog_) dialog_->reject();
}

}  // namespace plinkqv
