#pragma once
// The device's parameter and settings screens as data: for each screen number its LCD text
// template and its fields in drawing and visiting order, the texts the fields show, and the
// binder that ties every field to the byte or word of the device state it shows.
#include <array>
#include <cstdint>

#include "host_frame.h"

namespace kavro {

// Field types: how a field's value is read and shown.
enum FieldType : uint8_t {
    FieldMask,         // byte tested with the mask: the first or the second text
    FieldHighChoice,   // high 4 bits: a choice text
    FieldLowChoice,    // low 4 bits: a choice text
    FieldHighChar,     // high 4 bits: one character
    FieldLowChar,      // low 4 bits: one character
    FieldChoice,       // byte: a choice text
    FieldChar,         // byte: one character
    FieldDigits,       // byte: decimal digits
    FieldWordDigits,   // word: decimal digits
    FieldColonDigits,  // byte: decimal digits and a colon after them
    FieldMinuteDigits,
    FieldDayDigits,
    FieldWordPoint,  // word: decimal digits with a point
    FieldBytePoint,  // byte: decimal digits with a point
    FieldElement,    // byte: an element code, shown as its letter
    FieldMessageArea,
};

// Width byte flags and display byte flags.
inline constexpr uint8_t FieldRunLocked = 0x40, FieldProtectLocked = 0x80;
inline constexpr uint8_t FieldLive = 0x80, FieldConditional = 0x40, FieldControlMask = 0x3F;

// One field, 11 bytes.
struct ScreenField {
    uint8_t row;
    uint8_t place;  // low 4 bits the first column, high 4 bits the variant
    uint8_t type;
    uint8_t width;  // low 4 bits the width in cells; FieldRunLocked, FieldProtectLocked
    std::array<uint8_t, 2> minimum;
    std::array<uint8_t, 2> maximum;  // the mask of type 0
    uint8_t display;                 // FieldLive, FieldConditional, the controlling field
    uint8_t text;                    // first text in ScreenFieldTexts
    uint8_t length;                  // characters per text, or the point position of 12 and 13

    constexpr int Column() const { return place & 0x0F; }
    constexpr int Variant() const { return place >> 4; }
    constexpr int Width() const { return width & 0x0F; }
    constexpr uint16_t Minimum() const { return Word(minimum.data()); }
    constexpr uint16_t Maximum() const { return Word(maximum.data()); }
    constexpr bool Live() const { return display & FieldLive; }
    constexpr bool Conditional() const { return display & FieldConditional; }
    constexpr int Control() const { return display & FieldControlMask; }
};
static_assert(sizeof(ScreenField) == 11);

struct ParameterScreen {
    uint8_t field_count;
    const ScreenField* fields;
    const char* text;  // the LCD text template
};

inline constexpr int kScreenCount = 15;
inline constexpr int kFieldTextSize = 147;

// Screen numbers.
inline constexpr uint8_t ScreenTimer = 1, ScreenCounter = 2, ScreenTimeSwitch = 3, ScreenAnalog = 4,
                         ScreenCompare = 5, ScreenClock = 7, ScreenExtensions = 8,
                         ScreenBacklight = 9, ScreenModbus = 12;

extern const std::array<ParameterScreen, kScreenCount> ParameterScreenTable;
extern const std::array<uint8_t, kFieldTextSize> ScreenFieldTexts;

// The screen of a screen number; null for a number outside the table.
const ParameterScreen* ScreenOf(uint8_t screen);

// Fills the screen state's bindings for the screen shown, with what each screen's binder does
// besides: the protected bit of a block into the live run state, the timer's preset in use and
// its edited time base, the clock read and its snapshot, the day limited to the month.
void BindScreenFields(HostFrame& host);

}  // namespace kavro
