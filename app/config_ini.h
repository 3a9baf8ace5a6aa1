#pragma once
// Config.ini in the program folder: language, first-run language dialog, byte order of device
// records, Modbus ID, serial port or USB cable, line settings and the USB driver flag.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/message_service.h"

namespace plinkqv {

class ItemReader;

inline constexpr const char* kConfigIniName = "Config.ini";
inline constexpr int16_t kCommPortUsbCable =
    -32768;  // top bit: the USB cable, its COM number below

struct ApplicationSettings {
    uint8_t language_dialog_shown = 0;
    int16_t language_offset = 0;
    bool big_endian = false;
    uint8_t modbus_id = 0;
    int16_t comm_port = 0;  // n = COM n, 0 = none chosen
    int16_t usb_driver_installed = 0;
    uint8_t baud_rate_index = 0;  // 9600, 4800, 2400, 1200
    std::string baud_rate;
    uint8_t parity_index = 0;  // "NONE", "EVEN", "ODD"
    std::string parity;
    uint8_t stop_bit_index = 0;  // "1", "2"
    std::string stop_bit;

    bool operator==(const ApplicationSettings&) const = default;
};

// Sets the defaults, then reads Config.ini of `program_folder`. A missing file is reported and
// leaves the defaults; a value that does not fit its type is reported and leaves that key alone.
void ReadConfigIni(ApplicationSettings& settings, const std::string& program_folder,
                   MessageService& messages);

// Applies the line settings to the serial link; returns the description of a failure.
using ApplyCommSettingsHook = std::function<std::optional<std::string>(const ApplicationSettings&)>;

// Rewrites Config.ini of `program_folder` (replacing it only once complete), then applies the
// serial settings through the hook. Failures are shown; the result says whether both succeeded.
bool WriteConfigIni(const ApplicationSettings& settings, const std::string& program_folder,
                    MessageService& messages, const ApplyCommSettingsHook& apply_comm_settings);

// The 51 lines WriteConfigIni writes.
std::string ConfigIniText(const ApplicationSettings& settings);

// Finds the first item of the file that holds `key` (lower-cased in place), whatever its case,
// skipping "//" comments; `value` gets what follows ":=" and one more character, lower-cased.
bool FindConfigValue(ItemReader& file, std::string& key, std::string& value);

}  // namespace plinkqv
