#pragma once
// The LCD's side of the frame. The LCD itself (the text refresh, the cursor, the emulated
// controller) is not built yet: a refresh step draws nothing into the caller's surface.
#include "host_frame.h"

namespace kavro {

// A surface can be drawn on when it has pixels, a positive size and rows of at least width
// pixels.
bool SurfaceUsable(const KavroSurface* surface);

// One refresh step, after every main-loop pass.
void LcdRefresh(HostFrame& host);

// Blanks the editor's line number in the icon row and puts the editor back on line 0.
void ClearLineNumber(Firmware& fw);

// Fills the text buffer with a short text in row 0, blank (128) after it.
void ShowFaultText(Firmware& fw, const char* text);

}  // namespace kavro
