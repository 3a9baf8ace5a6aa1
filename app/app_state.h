#pragma once
// The session flags and the values fixed at start-up, alive for the whole run.
#include <array>
#include <chrono>
#include <string>

namespace plinkqv {

struct SessionFlags {
    bool gblnSimulationRunning = false;  // a simulation runs: editing commands are off
    bool gblnProgramModified = false;    // the document changed since it was loaded or saved
    bool gblnAbortComm = false;          // stop request for every long-running loop
    bool gblnDockedLayout = false;       // editor, toolbox and error list share the main window
};

struct StartupValues {
    std::chrono::system_clock::time_point gdteProgramStart{};
    std::string gstrDecimalSeparator = ".";
    std::string gstrFileToOpen;  // the command-line (or dropped) program file, "" for none
    int glngStatusBarOffset = 0; // twips: status bar height + 100
    std::array<std::string, 15> gstrDSTSettings;  // the clock dialog's daylight-saving fields
};

// Clears the simulation-running and program-modified flags.
inline void ResetSessionFlags(SessionFlags& flags) {
    flags.gblnSimulationRunning = false;
    flags.gblnProgramModified = false;
}

}  // namespace plinkqv
