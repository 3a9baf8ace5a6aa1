#pragma once
// The session flags, alive for the whole run: what the editing rules, the file commands and the
// simulation read and set.
namespace plinkqv {

struct SessionFlags {
    bool gblnSimulationRunning = false;     // a simulation runs: editing commands are off
    bool gblnSimulationWithDevice = false;  // the running simulation monitors a device
    bool gblnProgramModified = false;       // the document changed since it was loaded or saved
    bool gblnAbortComm = false;             // stop request for every long-running loop
    bool gblnDockedLayout = false;          // editor, toolbox and error list share the main window
};

// Clears the simulation-running and program-modified flags.
inline void ResetSessionFlags(SessionFlags& flags) {
    flags.gblnSimulationRunning = false;
    flags.gblnProgramModified = false;
}

// Simulation > Stop (and its keys, and Yes to the close question during a session): every
// long-running loop is asked to stop and the simulation ends at its next pass.
inline void StopSimulation(SessionFlags& flags) {
    flags.gblnAbortComm = true;
    flags.gblnSimulationRunning = false;
}

}  // namespace plinkqv
