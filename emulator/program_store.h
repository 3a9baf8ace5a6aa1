#pragma once
// What the device does with the program being edited: store it, drop the edits, erase it, and
// erase every device setting with it. The program image is the only working copy; these are the
// only ways from it to the memory file and back.
#include "host_frame.h"

namespace kavro {

// SAVE & EXIT: the ladder compacted, the program region and the retentive values written, back to
// the root (on PARAMETERS when the edit began there).
void SaveProgramAndExit(HostFrame& host);
// EXIT: the program region read back over the unsaved edits, back to the root.
void DiscardProgramEdits(HostFrame& host);
// DELETE!: an empty program written and reloaded, the retentive values cleared; ends in the
// PROGRAM menu on DELETE.
void DeleteProgram(HostFrame& host);
// The settings header zeroed and written.
void ClearDeviceSettings(HostFrame& host);
// DELETE ALL!: the program and the settings erased, back to the root.
void DeleteAllDeviceData(HostFrame& host);

}  // namespace kavro
