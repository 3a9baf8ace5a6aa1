#pragma once
// The error list of a failed connection check: one row per error, "Er-cc/Ln-lll" with the error
// code and the 1-based line, and its keys, which pick an entry and lead to its line in the editor.
#include <cstdint>

#include "firmware.h"

namespace kavro {

// Key functions of the error list.
inline constexpr uint8_t KeyErrorLeave = 32, KeyErrorUp = 33, KeyErrorDown = 34;

// One row per entry into the LCD text, from row 0.
void ShowErrorRows(Firmware& fw);

// Takes functions 32-34 when no handler has taken the key yet; true when it took it.
bool ErrorListKey(Firmware& fw, uint8_t function);
// To the editor with the selected entry's line at the top.
void ErrorListLeave(Firmware& fw);
// The selected entry (the cursor row) one up or down, wrapping over the entries.
void ErrorListUp(Firmware& fw);
void ErrorListDown(Firmware& fw);

}  // namespace kavro
