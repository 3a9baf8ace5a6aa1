#pragma once
// What the program asks about the system it runs on.
#include <string>

namespace plinkqv {

// Always false here: there is no 32-bit-on-64-bit layer to detect.
bool IsRunningOnWow64();

// The name of the running system ("Debian GNU/Linux 12 (bookworm)"); "Unknown OS" when it has none.
std::string GetWindowsVersionName();

// Whether the kernel's driver for the USB serial cable is loaded or built in (under `sys_root`,
// "/sys" on a running system).
bool UsbSerialDriverPresent(const std::string& sys_root = "/sys");

// The name from the text of an os-release file, or "" when it holds none.
std::string OsReleaseName(const std::string& os_release_text);

}  // namespace plinkqv
