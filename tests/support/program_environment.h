#pragma once
// The environment variables the program reads, as one list. Every test binary's main clears them
// before any test runs, so a value set in the user's shell reaches no test; a test that needs one
// sets it itself.
#include <array>
#include <cstdlib>

#include "platform/printer_chooser.h"
#include "platform/program_folder.h"
#include "platform/serial_ports.h"
#include "platform/usb_cable.h"

namespace plinkqv::test {

inline constexpr std::array kProgramEnvironment{kProgramFolderVariable, kSerialPortsVariable,
                                                kSysfsRootVariable, kPrintPdfVariable};

inline void ClearProgramEnvironment() {
    for (const char* name : kProgramEnvironment) ::unsetenv(name);
}

}  // namespace plinkqv::test
