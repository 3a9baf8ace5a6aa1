/*
 * Finds the interface cables by walking sysfs and derives the serial port of each. ListUsbCables
 * matches the id files of the device folders, and its results are what UsbCablePortPath expects as
 * cable_folder. A folder or id file that cannot be read counts as no match, so a cable pulled out
 * meanwhile simply drops from the list.
 */
#include "platform/usb_cable.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "platform/text_files.h"

namespace plinkqv {
namespace {

namespace fs = std::filesystem;

// The folders in `folder`, in name order; none when it cannot be read.
std::vector<fs::path> SubFolders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return folders;
    for (const fs::directory_entry& entry : entries) {
        std::error_code kind_error;
        // is_directory follows symbolic links, which matters because the entries in sysfs's
        // bus/usb/devices are links to the device folders. An entry whose kind cannot be found out
        // is left out.
        if (entry.is_directory(kind_error)) folders.push_back(entry.path());
    }
    // The iterator's order is unspecified, so sorting makes the result repeatable. The order is by
    // text: "1-10" comes before "1-2".
    std::sort(folders.begin(), folders.end());
    return folders;
}

// A sysfs id file: four hexadecimal digits and a line break.
std::optional<uint16_t> HexIdFile(const fs::path& file) {
    Result<std::string, FileError> read = ReadWholeFile(file.string());
    if (!read) return std::nullopt;
    std::string& text = *read;
    // The line break has to go first, because the parse below must use up the whole text.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    unsigned value = 0;
    // from_chars stops at the first character that is no hex digit, so comparing end with the
    // text's end rejects "10c4x", while "10c4" gives 0x10c4. The 0xFFFF limit keeps the cast to 16
    // bits from cutting anything off.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFFFF)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

// Needs at least one digit after the prefix and nothing but digits: "ttyUSB0" passes, "ttyUSB" and
// "ttyUSB0a" do not.
bool IsTtyUsbName(const std::string& name) {
    constexpr std::string_view kPrefix = "ttyUSB";
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0)
        return false;
    return std::all_of(name.begin() + kPrefix.size(), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The first ttyUSBn folder in an interface folder.
std::optional<std::string> TtyUnder(const fs::path& interface_folder) {
    for (const fs::path& child : SubFolders(interface_folder)) {
        std::string name = child.filename().string();
        if (IsTtyUsbName(name)) return "/dev/" + name;
    }
    return std::nullopt;
}

}  // namespace

std::string SysfsRoot() {
    const char* root = std::getenv(kSysfsRootVariable);
    // A variable that is set but empty counts as unset.
    return root && *root ? root : "/sys";
}

std::vector<std::string> ListUsbCables(const std::string& sys_root) {
    std::vector<std::string> cables;
    for (const fs::path& device : SubFolders(fs::path(sys_root) / "bus/usb/devices")) {
        // Interfaces ("1-1:1.0") and hubs have other ids or none.
        if (HexIdFile(device / "idVendor") != kUsbCableVendorId) continue;
        std::optional<uint16_t> product = HexIdFile(device / "idProduct");
        // The product must be tested before it is dereferenced, as a missing or malformed file
        // gives no value.
        if (!product || std::find(kUsbCableProductIds.begin(), kUsbCableProductIds.end(),
                                  *product) == kUsbCableProductIds.end())
            continue;
        cables.push_back(device.string());
    }
    return cables;
}

// The folder must not end in a slash, or filename() is empty and no interface matches. For
// ".../1-1" the prefix is "1-1:", which takes "1-1:1.0" and passes over other children such as
// "power".
std::optional<std::string> UsbCablePortPath(const std::string& cable_folder) {
    const fs::path cable(cable_folder);
    const std::string interface_prefix = cable.filename().string() + ":";
    std::vector<fs::path> interfaces;
    for (const fs::path& child : SubFolders(cable)) {
        std::string name = child.filename().string();
        if (name.compare(0, interface_prefix.size(), interface_prefix) == 0)
            interfaces.push_back(child);
    }
    // The first interface of a composite cable before any other.
    std::stable_partition(interfaces.begin(), interfaces.end(), [&](const fs::path& folder) {
        // The partition is stable, so the remaining interfaces keep their name order.
        return folder.filename().string() == interface_prefix + "1.0";
    });
    for (const fs::path& interface_folder : interfaces)
        if (std::optional<std::string> tty = TtyUnder(interface_folder)) return tty;
    return std::nullopt;
}

}  // namespace plinkqv
