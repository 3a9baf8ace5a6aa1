#pragma once
// The program's text messages X1-X16 on the device: the list of active messages, rebuilt by the
// scan, and one message drawn into the LCD text with its live values.
#include <cstdint>

#include "host_frame.h"

namespace kavro {

inline constexpr uint8_t kEmbeddedValueMark = 96;  // 96, kind, number from 0, selector
inline constexpr uint8_t kNoMessage = 0xFF;

// Kinds of embedded values.
inline constexpr uint8_t EmbeddedTimer = 1, EmbeddedCounter = 2, EmbeddedAnalog = 4,
                         EmbeddedClock = 7;

// Once a scan: messages become active on the rising edge of their coil and stay so while it is
// powered; the list is counted again when the display countdown has run out or none is active.
void EvalTextMessages(HostFrame& host);

// The shown message into rows 0-2, its place in the list at the end of row 3 and the blink mark.
void ShowTextMessage(HostFrame& host);

// The text of the shown message, kTextMessageSize cells; null when none is shown.
const uint8_t* ShownMessage(const Firmware& fw);

// The cells an embedded value at cell j of a message takes.
int EmbeddedValueCells(const uint8_t* message, int j);

}  // namespace kavro
