/*
 * Joins the socat pair, the fake device and the master into one line, with an environment variable
 * telling the program which path COM 7 is.
 */
#include "tests/support/pty_link.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "platform/serial_ports.h"

namespace plinkqv::test {

PtyLink::PtyLink(const std::string& folder_path) : folder(folder_path), pty(folder_path) {
    ::setenv(kSerialPortsVariable, (std::to_string(kPtyLinkCommPort) + "=" + pty.b).c_str(), 1);
}

PtyLink::~PtyLink() {
    if (master_) {
        master_->CloseCommPort();
        master_->StopModbusTimeout();
    }
    ::unsetenv(kSerialPortsVariable);
}

bool PtyLink::StartDevice(const std::vector<std::string>& options) {
    // Ends and reaps the old process first, so it has let go of end A before the next opens it.
    device.reset();
    const std::string ready = folder + "/ready";
    std::filesystem::remove(ready);  // the one before's, so the wait is for this one
    std::vector<std::string> argv{FAKE_ZELMO_PATH, "--port", pty.a, "--ready", ready};
    argv.insert(argv.end(), options.begin(), options.end());
    device = std::make_unique<ChildProcess>(argv, folder + "/fake_zelmo.log");
    return WaitForPath(ready, std::chrono::seconds(5));
}

ModbusMaster& PtyLink::Master(LinkTiming timing) {
    // The old master goes here, so references from earlier calls dangle.
    master_ = std::make_unique<ModbusMaster>(Services(timing));
    return *master_;
}

}  // namespace plinkqv::test
