#pragma once
// The USB interface cable as the system lists it: USB devices in sysfs with the cable's bridge
// vendor and product ids, and the ttyUSB port the bridge's driver made for each. Folders are
// listed and their names compared; no path is built from a cable's serial number.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plinkqv {

// Where sysfs lies: PLINKQV_SYSFS_ROOT when set (tests point it at a folder of their own), else
// /sys.
inline constexpr const char* kSysfsRootVariable = "PLINKQV_SYSFS_ROOT";
std::string SysfsRoot();

// The cable's bridge: one vendor, the product ids of its models.
inline constexpr uint16_t kUsbCableVendorId = 0x10c4;
inline constexpr std::array<uint16_t, 1> kUsbCableProductIds{0xea60};

// The cables' device folders under <sys_root>/bus/usb/devices, in name order.
std::vector<std::string> ListUsbCables(const std::string& sys_root);

// The device path of a cable's port ("/dev/ttyUSB0"): the ttyUSBn under its first interface
// (":1.0"), else under any of its interfaces; nothing when the driver made none.
std::optional<std::string> UsbCablePortPath(const std::string& cable_folder);

}  // namespace plinkqv
