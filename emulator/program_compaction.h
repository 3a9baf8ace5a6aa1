#pragma once
// The compaction of the ladder before it is stored or checked: empty lines between used ones are
// closed up, and the lines in use are counted.
#include "firmware.h"

namespace kavro {

bool LineEmpty(const Firmware& fw, int line);

// Moves the used lines up over the gaps (an empty line 0 stays where it is) and sets
// UsedLineCount: 0 for a program without a used cell, else the first line of the trailing empty
// run (250 when line 249 is used).
void CompactProgram(Firmware& fw);

}  // namespace kavro
