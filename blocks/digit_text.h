#pragma once
// Numbers as the block dialogs write and read them in their boxes, labels and overlays: a fixed
// count of digits with leading zeros, the value a digit box holds, a stored digit as shown.
#include <cstdint>
#include <string>
#include <string_view>

#include "blocks/run_label.h"
#include "document/block_records.h"

namespace plinkqv {

// `value` in at least `digits` digits with leading zeros ("05", "0150"), a minus sign before
// them when negative.
std::string DigitText(int value, int digits);

// "00" to "99" (clamped), built without the heap for the run views.
RunLabel<8> TwoDigitText(int value);

// The value of a digit box as the program reads it: its leading digits, 0 when there are none,
// held at 99999 so that a long text cannot overflow.
int DigitBoxValue(std::string_view text);

// A stored digit as the dialogs show it: a byte above 9 shows as 9.
constexpr uint8_t ShownDigit(uint8_t stored) { return stored > 9 ? uint8_t{9} : stored; }
constexpr char ShownDigitCharacter(uint8_t stored) {
    return static_cast<char>('0' + ShownDigit(stored));
}
// The value of four stored digits as the dialogs show them.
constexpr int ShownDigitsValue(PresetDigits digits) {
    for (uint8_t& digit : digits) digit = ShownDigit(digit);
    return DigitsValue(digits);
}

}  // namespace plinkqv
