#pragma once
// The session flags, alive for the whole run: what the editing rules, the file commands and the
// simulation read and set.
namespace plinkqv {

struct SessionFlags {
    bool simulation_running = false;      // a simulation runs: editing commands are off
    bool simulation_with_device = false;  // the running simulation monitors a device
    bool program_modified = false;        // the document changed since it was loaded or saved
    bool abort_comm = false;              // stop request for every long-running loop
    bool docked_layout = false;           // editor, toolbox and error list share the main window
};

// Clears the simulation-running and program-modified flags.
inline void ResetSessionFlags(SessionFlags& flags) {
    flags.simulation_running = false;
    flags.program_modified = false;
}

// Simulation > Stop (and its keys, and Yes to the close question during a session): every
// long-running loop is asked to stop and the simulation ends at its next pass.
inline void StopSimulation(SessionFlags& flags) {
    flags.abort_comm = true;
    flags.simulation_running = false;
}

}  // namespace plinkqv
