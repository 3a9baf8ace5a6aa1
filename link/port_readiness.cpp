/*
 * Decides whether the chosen port can be used at this moment, by one of two routes picked from the
 * USB bit of the stored number. The USB route lists the cables, insists on exactly one and stores
 * that cable's port number in the settings. The serial route proves the port by opening it with
 * the link's line settings and closing it again.
 */
#include "link/port_readiness.h"

#include "platform/serial_ports.h"
#include "platform/usb_cable.h"

namespace plinkqv {

PortReadiness::PortReadiness(PortReadinessServices services) : s_(std::move(services)) {}

void PortReadiness::CountUsbCables() { cables_ = ListUsbCables(s_.sys_root); }

void PortReadiness::FindUsbCableComPort() {
    for (const std::string& cable : cables_) {
        int number = -1;
        if (std::optional<std::string> path = UsbCablePortPath(cable))
            number = SerialPortNumber(*path).value_or(-1);
        // The USB mark with the number found now, replacing any found before; -1 stays -1.
        int port = number < 0 ? -1 : (kCommPortUsbBit | (number & (kCommPortUsbBit - 1)));
        s_.settings.SetCommPort(static_cast<int16_t>(port));
    }
}

bool PortReadiness::CheckCommPort() {
    if (s_.settings.CommPort() == 0) {
        s_.port_settings.ShowPortSettingsDialog();
        if (s_.settings.CommPort() == 0) return false;
    }
    // A -1 left by an earlier search has the USB bit set too, so it comes here again and the cable
    // is looked up afresh.
    if (s_.settings.CommPort() & kCommPortUsbBit) {
        CountUsbCables();
        if (cables_.empty()) {
            s_.messages.Show(kUsbCableNotConnectedText, MsgIcon::Information, MsgButtons::Ok);
            return false;
        }
        // With two cables the search below would keep just the last one's number, so it is not
        // started.
        if (cables_.size() > 1) {
            s_.messages.Show(
                s_.texts.Text(kMultipleCablesTextId) + "\r\n" + s_.texts.Text(kOneCableOnlyTextId),
                MsgIcon::Warning, MsgButtons::Ok);
            return false;
        }
        FindUsbCableComPort();
        if (s_.settings.CommPort() == -1) {
            s_.messages.Show(kUsbDriverNotInstalledText, MsgIcon::Critical, MsgButtons::Ok);
            return false;
        }
        return true;
    }
    // A serial port: opened once and closed again.
    if (s_.port.IsOpen()) s_.port.Close();
    std::optional<std::string> path = SerialPortPath(s_.settings.CommPort());
    if (!path) {
        s_.messages.Show(kInvalidPortNumber, MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
    Result<void, std::string> opened = s_.port.Open(*path, s_.line);
    if (!opened) {
        s_.messages.Show(opened.error(), MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
    // Closed because the device operation that follows opens the port itself.
    s_.port.Close();
    return true;
}

}  // namespace plinkqv
