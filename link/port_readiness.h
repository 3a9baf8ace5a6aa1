#pragma once
// The check every device operation makes first: a port is chosen (else the port settings dialog
// asks for one), the one USB cable is found with its port, or the chosen serial port opens.
#include <string>
#include <vector>

#include "link/link_settings.h"
#include "localization/text_service.h"
#include "platform/message_service.h"
#include "platform/serial_transport.h"

namespace plinkqv {

inline constexpr const char* kUsbCableNotConnectedText =
    "The USB cable is not connected. Please connect it and try again.";
inline constexpr const char* kUsbDriverNotInstalledText =
    "USB cable driver is not properly installed. Please install it"
    " properly and try again.";
inline constexpr int kMultipleCablesTextId = 333;  // "Multiple USB-Serial cables detected."
inline constexpr int kOneCableOnlyTextId = 332;    // remove all cables but one, or use a port

// The port settings dialog (PortSettingsDialog), shown modally; returns once it has closed.
class PortSettingsView {
public:
    virtual ~PortSettingsView() = default;
    virtual void ShowPortSettingsDialog() = 0;
};

struct PortReadinessServices {
    LinkSettings& settings;  // comm_port
    SerialTransport& port;   // the link's port, for the test opening
    // The line settings the link opens the port with (ApplyCommSettings keeps them).
    const SerialLineSettings& line;
    MessageService& messages;
    const TextService& texts;
    PortSettingsView& port_settings;
    std::string sys_root;  // where sysfs lies: SysfsRoot() in the program
};

class PortReadiness {
public:
    explicit PortReadiness(PortReadinessServices services);

    // True when the chosen port can be used now; every failure has been shown (the dialog
    // cancelled without a choice shows nothing). The link's port is closed on return.
    bool CheckCommPort();

    // Counts the cables plugged in now.
    void CountUsbCables();
    // comm_port = the USB mark with the COM number of the counted cable's port, or -1 when its
    // driver made no port (or one outside the COM numbers).
    void FindUsbCableComPort();
    int UsbCableCount() const { return static_cast<int>(cables_.size()); }

private:
    PortReadinessServices s_;
    std::vector<std::string> cables_;  // the device folders of the cables last counted
};

}  // namespace plinkqv
