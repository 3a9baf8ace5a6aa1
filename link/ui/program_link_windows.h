#pragma once
// The program's LinkWindows: the communication error dialog CommunicationErrorDialog, shown
// modally while the link waits.
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

#include "link/link_windows.h"
#include "link/modbus_id_probe.h"
#include "link/ui/communication_error_dialog.h"
#include "localization/screen_layout.h"

namespace plinkqv {

struct LinkWindowHooks {
    // ClockSettingsDialog' top-left corner on the screen; empty while that window does not exist.
    std::function<std::optional<QPoint>()> clock_window_top_left;
};

class ProgramLinkWindows : public LinkWindows {
public:
    // The probe may be built after this object (it needs the master, which needs this); it is
    // used only once the dialog is shown.
    ProgramLinkWindows(ModbusIdProbe& probe, ScreenMetrics& metrics, LinkWindowHooks hooks);

    void ShowCommunicationErrorMsg() override;
    void CloseCommunicationErrorMsg() override;

    // The dialog while it is shown.
    CommunicationErrorDialog* Dialog() const { return dialog_; }

private:
    ModbusIdProbe& probe_;
    ScreenMetrics& metrics_;
    LinkWindowHooks hooks_;
    QPointer<CommunicationErrorDialog> dialog_;
};

}  // namespace plinkqv
