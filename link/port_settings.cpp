/*
 * Builds the list of serial ports that open now, picks the row to preselect, and checks and stores
 * what was entered. Candidates come from the system's paths and from the environment's overrides;
 * they are merged by number and then tried by opening them. Storing checks the Modbus ID before it
 * changes any setting, and writes the configuration once all the values are in place.
 */
#include "link/port_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "platform/serial_ports.h"

namespace plinkqv {
namespace {

constexpr int kLastListedPort = 255;

// The list entry at `index`, the first one when the index lies outside the list.
template <size_t N>
size_t ChoiceIndex(int index, const std::array<const char*, N>&) {
    return index >= 0 && static_cast<size_t>(index) < N ? static_cast<size_t>(index) : 0;
}

}  // namespace

std::string PortChoiceText(const PortChoice& choice) {
    return std::to_string(choice.number) + " (" + choice.path + ")";
}

std::vector<PortChoice> ListOpenablePorts(const std::vector<std::string>& system_ports,
                                          SerialTransport& port, const SerialLineSettings& line) {
    const std::string overrides = SerialPortOverrides();
    std::vector<PortChoice> candidates;
    for (const std::string& path : system_ports) {
        std::optional<int> number = SerialPortNumber(path, overrides);
        // The number must lead back to the same path; otherwise the map has given that number to
        // another device.
        if (number && *number >= 1 && *number <= kLastListedPort &&
            SerialPortPath(*number, overrides) == path)
            candidates.push_back({*number, path});
    }
    // The numbers the environment points at paths of its own.
    for (int number = 1; number <= kLastListedPort; ++number) {
        std::optional<std::string> path = SerialPortPath(number, overrides);
        if (path && path != SerialPortPath(number, "")) candidates.push_back({number, *path});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const PortChoice& a, const PortChoice& b) { return a.number < b.number; });
    // std::unique drops neighbours alone, hence the sort first. A number found by both loops has
    // the same path in both entries, so it does not matter which one stays.
    candidates.erase(
        std::unique(candidates.begin(), candidates.end(),
                    [](const PortChoice& a, const PortChoice& b) { return a.number == b.number; }),
        candidates.end());

    std::vector<PortChoice> ports;
    for (const PortChoice& candidate : candidates) {
        if (port.Open(candidate.path, line)) ports.push_back(candidate);
        // Also closes after a failed opening, so the next candidate starts from a closed port.
        port.Close();
    }
    return ports;
}

int PreselectedPortRow(const std::vector<PortChoice>& ports, int16_t comm_port) {
    const int number = comm_port & (kCommPortUsbBit - 1);
    for (size_t row = 0; row < ports.size(); ++row)
        if (ports[row].number == number) return static_cast<int>(row);
    // With ports 1, 3 and 4, number 3 gives row 1 and number 7 gives row 2, the last. The cast
    // comes before the subtraction, so an empty list gives -1.
    return static_cast<int>(ports.size()) - 1;
}

bool StorePortSettings(const PortSettingsEntry& entry, LinkSettings& settings,
                       MessageService& messages) {
    const double id = Val(entry.modbus_id_text);
    // The negated test also refuses a NaN. It looks at the value before rounding: 254.4 is
    // refused, while 1.5 passes and is stored as 2 under the default rounding mode.
    if (!(id >= 1 && id <= 254)) {
        messages.Show(kModbusIdRangeText, MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    // For USB the mark is stored without a number; PortReadiness adds the number when it finds the
    // cable.
    const int port = entry.usb ? kCommPortUsbBit : std::clamp(entry.port_number, 0, 0x7FFF);
    settings.SetCommPort(static_cast<int16_t>(port));
    settings.SetModbusId(static_cast<uint8_t>(std::nearbyint(id)));
    CommLineChoice choice;
    // Index and text are stored from the same checked index, so they cannot disagree. An index of
    // 7 becomes 0, which is "9600".
    const size_t baud = ChoiceIndex(entry.baud_index, kBaudRateChoices);
    const size_t parity = ChoiceIndex(entry.parity_index, kParityChoices);
    const size_t stop = ChoiceIndex(entry.stop_index, kStopBitChoices);
    choice.baud_rate_index = static_cast<uint8_t>(baud);
    choice.baud_rate = kBaudRateChoices[baud];
    choice.parity_index = static_cast<uint8_t>(parity);
    choice.parity = kParityChoices[parity];
    choice.stop_bit_index = static_cast<uint8_t>(stop);
    choice.stop_bit = kStopBitChoices[stop];
    settings.SetLineChoice(choice);
    settings.WriteConfigIni();
    return true;
}

}  // namespace plinkqv
