#pragma once
// The session flags, alive for the whole run: what the editing rules, the file commands and the
// simulation read and set.
namespace plinkqv {

struct SessionFlags {
    bool gblnSimulationRunning = false;  // a simulation runs: editing commands are off
    bool gblnProgramModified = false;    // the document changed since it was loaded or saved
    bool gblnAbortComm = false;          // stop request for every long-running loop
    bool gblnDockedLayout = false;       // editor, toolbox and error list share the main window
};

// Clears the simulation-running and program-modified flags.
inline void ResetSessionFlags(SessionFlags& flags) {
    flags.gblnSimulationRunning = false;
    flags.gblnProgramModified = false;
}

}  // namespace plinkqv
