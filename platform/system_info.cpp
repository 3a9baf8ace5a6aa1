/*
 * Answers questions about the system from the file system: driver entries under a given root, and
 * the name held in an os-release file.
 */
#include "platform/system_info.h"

#include <filesystem>
#include <sstream>

#include "platform/text_files.h"

namespace plinkqv {

bool IsRunningOnWow64() { return false; }

bool UsbSerialDriverPresent(const std::string& sys_root) {
    // With an error code, exists() reports failure instead of throwing, so a place that cannot be
    // examined counts as absent.
    std::error_code error;
    for (const char* place : {"/bus/usb-serial/drivers/cp210x", "/module/cp210x"})
        if (std::filesystem::exists(sys_root + place, error)) return true;
    return false;
}

std::string OsReleaseName(const std::string& text) {
    std::istringstream lines(text);
    std::string line, name;
    while (std::getline(lines, line)) {
        for (const char* key : {"PRETTY_NAME=", "NAME="}) {
            // Matches only at the start of the line, so "PRETTY_NAME=" is not also taken for
            // "NAME=".
            if (line.rfind(key, 0) != 0) continue;
            std::string value = line.substr(std::string(key).size());
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (std::string(key) == "PRETTY_NAME=") return value;
            // The first NAME is only kept in reserve, as a PRETTY_NAME may still follow.
            if (name.empty()) name = value;
        }
    }
    return name;
}

std::string GetWindowsVersionName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"})
        if (Result<std::string, FileError> text = ReadWholeFile(path)) {
            std::string name = OsReleaseName(*text);
            if (!name.empty()) return name;
        }
    return "Unknown OS";
}

}  // namespace plinkqv
