#pragma once
// The rules of the port settings dialog (PortSettingsDialog): its three line-setting lists, the
// list of ports that open now, the port it preselects, and what OK stores.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/link_settings.h"
#include "platform/message_service.h"
#include "platform/serial_transport.h"

namespace plinkqv {

inline constexpr int kPortSettingsHelpContext = 290;
inline constexpr std::array<const char*, 4> kBaudRateChoices{"9600", "4800", "2400", "1200"};
inline constexpr std::array<const char*, 3> kParityChoices{"NONE", "EVEN", "ODD"};
inline constexpr std::array<const char*, 2> kStopBitChoices{"1", "2"};

inline constexpr const char* kModbusIdRangeText = "Modbus ID should be within 1 to 254";
inline constexpr int kSerialPortMissingTextId = 4223;  // "Serial communication port is not ..."
// The dialog's texts by string id.
inline constexpr int kSelectPortTextId = 4289;     // SelectPortLabel
inline constexpr int kUsbOptionTextId = 4290;      // UsbOption
inline constexpr int kUsbNoteTextId = 4291;        // UsbNoteLabel
inline constexpr int kSerialOptionTextId = 4292;   // SerialOption
inline constexpr int kModbusIdLabelTextId = 4293;  // ModbusIdLabel

// A port of the list: its COM number and the device behind it.
struct PortChoice {
    int number = 0;
    std::string path;

    bool operator==(const PortChoice&) const = default;
};

// "3 (/dev/ttyS2)".
std::string PortChoiceText(const PortChoice& choice);

// The ports that can be opened now, ascending by number: the system's serial ports and the
// numbers PLINKQV_SERIAL_PORTS points elsewhere, each numbered by the port map (1 to 255; a path
// the map gives no number, or gives to another path, is left out), opened with `line` and closed.
std::vector<PortChoice> ListOpenablePorts(const std::vector<std::string>& system_ports,
                                          SerialTransport& port, const SerialLineSettings& line);

// The row shown first for comm_port: the entry of its COM number, else the last; -1 when the
// list is empty.
int PreselectedPortRow(const std::vector<PortChoice>& ports, int16_t comm_port);

// What OK reads from the dialog.
struct PortSettingsEntry {
    bool usb = false;            // UsbOption selected
    int port_number = 0;         // the chosen entry's COM number, 0 with an empty list
    std::string modbus_id_text;  // ModbusIdBox
    int baud_index = 0;          // BaudList
    int parity_index = 0;        // ParityList
    int stop_index = 0;          // StopBitsList
};

// OK: an ID outside 1 to 254 shows kModbusIdRangeText and gives false (the dialog stays open).
// Otherwise the port (the USB mark, or the COM number), the ID and the three choices are stored
// and Config.ini is rewritten (which applies them to the link); true.
bool StorePortSettings(const PortSettingsEntry& entry, LinkSettings& settings,
                       MessageService& messages);

}  // namespace plinkqv
