#pragma once
// The device's LCD: the 48-character text buffer and its filling, the cursor blink, the refresh
// that streams the text and icon rows to the emulated controller one row piece per cycle, the
// controller that turns each byte into pixels of the caller's surface, and the number formatting
// the screens put into the text.
#include <cstdint>

#include "host_frame.h"

namespace kavro {

inline constexpr uint8_t kLcdBlank = 128;
inline constexpr uint8_t kLcdLineEnd = 13;
inline constexpr uint8_t LcdCommand = 1, LcdData = 0;  // LcdWrite's kinds

// A surface can be drawn on when it has pixels, a positive size and rows of at least width
// pixels.
bool SurfaceUsable(const KavroSurface* surface);

// The text buffer's index of a cell, the row and column held to the LCD.
int LcdCell(int row, int column);

// The drawing origin, at every start of the library.
void LcdInit(Firmware& fw);

// Fills the text buffer from a device text: 13 ends a row, NUL blanks the rest of the text,
// longer rows run on into the next one.
void LcdShowText(Firmware& fw, const char* text);

// Shows a device text and holds it on the LCD for a number of delay counts (100000 a second).
void HoldText(HostFrame& host, const char* text, uint32_t counts);

// The texts more than one part of the device holds.
inline constexpr const char* kSavingText =
    "SAVING\x80"
    "DATA\r\x80\x80\x80\x80...WAIT";
inline constexpr uint32_t kSavingHold = 200001;
inline constexpr const char* kNoBlockUsedText = "SPECIAL\rFUNCTIONS\rNOT\x80USED.";

// The cursor's blink, every 600 ms of the blink counter.
void LcdBlinkCursor(HostFrame& host);

// One refresh step, after every main-loop pass; a whole picture takes 12.
void LcdRefresh(HostFrame& host);

// The emulated controller: a command (kind 1) or a display byte (kind 0).
void LcdWrite(HostFrame& host, uint8_t kind, uint8_t byte);

// Blanks the editor's line number in the icon row and puts the editor back on line 0.
void ClearLineNumber(Firmware& fw);

// Number formatting into the text buffer; n places, most significant first.
// n characters '0'-'9' of value modulo 10^n.
void FormatDigits(uint8_t* buffer, uint16_t value, int n);
// n places filled from the right with value's digits, the place just left of place p a '.'.
void FormatDecimalPoint(uint8_t* buffer, uint16_t value, int n, int p);
// value's decimal digits as numbers 0-9 in n places, or n - 1 when flag is not 0.
void SplitDigits(uint8_t* digits, uint16_t value, int n, uint8_t flag);
// The number that n (or n - 1 when flag is not 0) digit values stand for.
uint16_t JoinDigits(const uint8_t* digits, int n, uint8_t flag);
// n digit values as n characters '0'-'9'.
void DigitsToText(uint8_t* text, const uint8_t* digits, int n);
// n places filled from the right with the characters of n - 1 digit values, the place just left
// of place p a '.'.
void DigitsToTextPoint(uint8_t* text, const uint8_t* digits, int n, int p);

}  // namespace kavro
