#pragma once
// The run state and what changes it, and the connection check that a program passes before it
// may run, with the two marking passes that prepare a checked program for the scan.
#include <cstdint>

#include "host_frame.h"

namespace kavro {

// Connection error codes.
inline constexpr uint8_t ErrorMalformed = 99, ErrorOpen = 51, ErrorEmptyProgram = 50;

// Stopped -> running when the program passes the check; a failed check returns to stopped (live
// and saved run bits clear) and leaves the error list locked and current.
void StartRun(HostFrame& host);
// Running -> paused: every signal, timer and counter stays as it is.
void PauseRun(HostFrame& host);
// Running or paused -> stopped, with a reload.
void StopRun(HostFrame& host);
// The run-time state back to the program's start: signals, timer values, non-retentive counter
// values, the program region read again; the input/output screen selected.
void ReloadProgram(HostFrame& host);
// Copies the live run state into the saved one, unless nothing runs and nothing was saved as
// running or paused.
void PersistRunState(Firmware& fw);

// The program check of SHOW ERROR and of a run start, once per opening (guarded by the error-list
// lock): with errors their rows and the error list, the run dropped; without, while stopped, "NO
// ERROR" for a second and the editor's exit menu.
void ShowErrorList(HostFrame& host);

// Compacts the ladder and checks every connection byte; 0 when the program is fit to run (the
// outputs and blocks are then marked used), 1 when errors were recorded (at most four).
uint8_t CheckProgramConnections(Firmware& fw);
// The coils present in the program, into the use bytes of their signals.
void MarkOutputsUsed(Firmware& fw);
// The blocks whose contacts the program uses, into their used flags; no_block_used when none.
void MarkBlocksUsed(Firmware& fw);

}  // namespace kavro
