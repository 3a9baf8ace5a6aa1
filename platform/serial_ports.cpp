/*
 * Maps COM numbers to device paths and back, and turns a settings text into line settings from
 * which character length and frame silence are computed. Both directions of the mapping try the
 * override list first and then the same table of ranges. The forms without an override argument
 * read the environment on each call, so nothing is cached. A failed parse gives the same text
 * whichever field was wrong.
 */
#include "platform/serial_ports.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace plinkqv {
namespace {

struct PortRange {
    int first;  // COM number of device 0
    int count;
    const char* prefix;
};

// The ranges must not overlap, since both lookups take the first one that fits. COM 40 falls in
// the second: 40 - 33 = 7, so /dev/ttyUSB7.
constexpr std::array<PortRange, 3> kPortRanges{{
    {1, 32, "/dev/ttyS"},
    {33, 64, "/dev/ttyUSB"},
    {97, 64, "/dev/ttyACM"},
}};

// The number must fill the whole text: "12a", " 5" and "+5" give nothing, as does a value too
// large for int. A leading minus is accepted, so callers check the range themselves.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The "n=path" entries of an override list; malformed entries are skipped.
std::vector<std::pair<int, std::string_view>> Overrides(std::string_view list) {
    // The paths are views into `list`, so the caller's text has to outlive the returned entries.
    std::vector<std::pair<int, std::string_view>> entries;
    while (!list.empty()) {
        size_t end = list.find(';');
        std::string_view entry = list.substr(0, end);
        // Without the npos test, end + 1 would wrap to 0 and the last entry would be read again
        // forever.
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        size_t equals = entry.find('=');
        if (equals == std::string_view::npos) continue;
        std::optional<int> number = WholeNumber(entry.substr(0, equals));
        // Only the first '=' splits the entry, so a path may itself contain one.
        std::string_view path = entry.substr(equals + 1);
        if (number && !path.empty()) entries.emplace_back(*number, path);
    }
    return entries;
}

}  // namespace

std::string SerialPortOverrides() {
    const char* value = std::getenv(kSerialPortsVariable);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

std::optional<std::string> SerialPortPath(int number, std::string_view overrides) {
    // When a number is listed twice, the first entry wins.
    for (const auto& [entry_number, path] : Overrides(overrides))
        if (entry_number == number) return std::string(path);
    for (const PortRange& range : kPortRanges)
        if (number >= range.first && number < range.first + range.count)
            return range.prefix + std::to_string(number - range.first);
    return std::nullopt;
}

std::optional<std::string> SerialPortPath(int number) {
    // The temporary override text lives until the call has returned, and the result holds its own
    // copy of the path.
    return SerialPortPath(number, SerialPortOverrides());
}

std::optional<int> SerialPortNumber(std::string_view path, std::string_view overrides) {
    for (const auto& [entry_number, entry_path] : Overrides(overrides))
        if (entry_path == path) return entry_number;
    for (const PortRange& range : kPortRanges) {
        std::string_view prefix = range.prefix;
        if (path.substr(0, prefix.size()) != prefix) continue;
        std::string_view digits = path.substr(prefix.size());
        // "ttyS01" is not ttyS1.
        if (digits.size() > 1 && digits[0] == '0') continue;
        std::optional<int> device = WholeNumber(digits);
        // "/dev/ttyACM3" gives 97 + 3 = 100, while "/dev/ttyUSB64" is past its range's 64 devices
        // and gives nothing.
        if (device && *device >= 0 && *device < range.count) return range.first + *device;
    }
    return std::nullopt;
}

std::optional<int> SerialPortNumber(std::string_view path) {
    return SerialPortNumber(path, SerialPortOverrides());
}

Result<SerialLineSettings, std::string> ParseCommSettings(std::string_view text) {
    std::array<std::string_view, 4> fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        size_t comma = text.find(',');
        // A comma must follow each field except the last. "9600,N,8" fails at the third field for
        // lack of one, and "9600,N,8,1,x" at the fourth for having one.
        if ((comma == std::string_view::npos) != (i == fields.size() - 1))
            return Err(std::string(kInvalidPropertyValue));
        fields[i] = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    SerialLineSettings settings;
    static constexpr std::array<int, 16> kBaudRates{110,   300,    600,    1200,  2400,  4800,
                                                    9600,  14400,  19200,  28800, 38400, 56000,
                                                    57600, 115200, 128000, 256000};
    std::optional<int> baud = WholeNumber(fields[0]);
    bool known_baud = false;
    for (int rate : kBaudRates) known_baud = known_baud || (baud && *baud == rate);
    if (!known_baud) return Err(std::string(kInvalidPropertyValue));
    // Reading the optional is valid here because known_baud is set only when a number was parsed.
    settings.baud_rate = *baud;

    // The length test also keeps an empty field from being indexed below.
    if (fields[1].size() != 1) return Err(std::string(kInvalidPropertyValue));
    switch (fields[1][0]) {
    case 'N':
    case 'n': settings.parity = SerialParity::None; break;
    case 'E':
    case 'e': settings.parity = SerialParity::Even; break;
    case 'O':
    case 'o': settings.parity = SerialParity::Odd; break;
    case 'M':
    case 'm': settings.parity = SerialParity::Mark; break;
    case 'S':
    case 's': settings.parity = SerialParity::Space; break;
    default: return Err(std::string(kInvalidPropertyValue));
    }

    std::optional<int> data_bits = WholeNumber(fields[2]);
    if (!data_bits || *data_bits < 4 || *data_bits > 8)
        return Err(std::string(kInvalidPropertyValue));
    settings.data_bits = *data_bits;

    // Stop bits are compared as text, so "1.0" is refused.
    if (fields[3] == "1")
        settings.stop_bits = SerialStopBits::One;
    else if (fields[3] == "1.5")
        settings.stop_bits = SerialStopBits::OneAndHalf;
    else if (fields[3] == "2")
        settings.stop_bits = SerialStopBits::Two;
    else
        return Err(std::string(kInvalidPropertyValue));
    return settings;
}

// With 8 data bits, no parity and one stop bit this is 1 + 8 + 0 + 1 = 10; even parity makes it
// 11.
int CharacterBits(const SerialLineSettings& settings) {
    int parity = settings.parity == SerialParity::None ? 0 : 1;
    int stop = settings.stop_bits == SerialStopBits::One ? 1 : 2;
    return 1 + settings.data_bits + parity + stop;
}

// A baud rate of zero or less counts as 9600, which keeps the divisor positive. At 9600 baud and
// 10 bits, 70000000 / 19200 is 3645.83, so the result is 3646 microseconds.
std::chrono::microseconds FrameSilence(const SerialLineSettings& settings) {
    int baud = settings.baud_rate > 0 ? settings.baud_rate : 9600;
    // 3.5 characters, rounded up to the next microsecond.
    long long bit_micros_x2 = 7LL * CharacterBits(settings) * 1000000LL;  // 3.5 x 2
    long long denominator = 2LL * baud;
    return std::chrono::microseconds((bit_micros_x2 + denominator - 1) / denominator);
}

}  // namespace plinkqv
