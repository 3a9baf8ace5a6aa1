#pragma once
// Stand-ins for the port check and the port settings dialog: a serial port whose devices are a
// set of paths, a port settings dialog that runs a script, and a sysfs folder with USB devices.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "link/port_readiness.h"
#include "platform/serial_transport.h"

namespace plinkqv::test {

// Opens the paths in `present`; records every opening and closing.
class PathTransport : public SerialTransport {
public:
    Result<void, std::string> Open(const std::string& path,
                                   const SerialLineSettings& settings) override {
        opened.push_back(path);
        last_settings = settings;
        open_ = present.count(path) > 0;
        if (!open_) return Err("No such file or directory");
        return Ok();
    }
    void Close() override {
        if (open_) ++closes;
        open_ = false;
    }
    bool IsOpen() const override { return open_; }
    void DiscardInput() override {}
    Result<void, std::string> Write(std::span<const uint8_t>) override { return Ok(); }
    void ReadAvailable(std::vector<uint8_t>&) override {}

    std::set<std::string> present;
    std::vector<std::string> opened;  // every path tried, in order
    int closes = 0;                   // closings of an open port
    SerialLineSettings last_settings;

private:
    bool open_ = false;
};

// The dialog, shown: counts the showings and runs what the user does there.
class ScriptedPortSettings : public PortSettingsView {
public:
    void ShowPortSettingsDialog() override {
        ++shown;
        if (on_show) on_show();
    }
    int shown = 0;
    std::function<void()> on_show;
};

// USB devices under <root>/bus/usb/devices, laid out as sysfs does: a link per device to its
// folder, the interfaces ("1-2:1.0") inside it, the ttyUSBn folder inside an interface.
class FakeSysfs {
public:
    explicit FakeSysfs(std::string root) : root_(std::move(root)) {
        std::filesystem::create_directories(Devices());
    }
    const std::string& root() const { return root_; }

    // A device `name` ("1-2") with its ids ("10c4", "ea60").
    void AddDevice(const std::string& name, const std::string& vendor, const std::string& product) {
        const std::filesystem::path folder = std::filesystem::path(root_) / "devices/usb1" / name;
        std::filesystem::create_directories(folder);
        WriteFile(folder / "idVendor", vendor + "\n");
        WriteFile(folder / "idProduct", product + "\n");
        std::filesystem::create_directory_symlink(folder, Devices() / name);
    }
    // The ttyUSBn of interface `interface` ("1.0") of the device; another one there goes first.
    void SetTty(const std::string& device, const std::string& interface, const std::string& tty) {
        const std::filesystem::path folder = Devices() / device / (device + ":" + interface);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / tty / "tty" / tty);
    }
    void RemoveInterface(const std::string& device, const std::string& interface) {
        std::filesystem::remove_all(Devices() / device / (device + ":" + interface));
    }

private:
    std::filesystem::path Devices() const {
        return std::filesystem::path(root_) / "bus/usb/devices";
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text);

    std::string root_;
};

inline void FakeSysfs::WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace plinkqv::test
