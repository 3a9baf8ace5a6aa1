#pragma once
// One scan cycle of the running program: inputs and Z keys into the signal image, the function
// blocks on the coil drive bits of the previous scan, the auxiliary relays, the ladder solved
// column by column, and the outputs from this scan's coils.
#include "host_frame.h"

namespace kavro {

// Nothing while the program is paused; else the steps below in order.
void RunScanCycle(HostFrame& host);

void ReadInputs(HostFrame& host);
// Z1-Z4 follow the held arrow key while the Z-key mode is on; all off otherwise.
void ReadZKeys(HostFrame& host);
void ReleaseZKeys(Firmware& fw);
// The coils of the relays M1-M32.
void EvalAuxRelays(Firmware& fw);
// The ladder over the lines in use: group powers G, take-overs T, then the coil drive bits.
void ScanLadder(Firmware& fw);
// The coils of the outputs Q, U, V and W, into the output bytes.
void WriteOutputs(HostFrame& host);

}  // namespace kavro
