#pragma once
// A timer value as the program shows it, in one of the three time bases: "000.0" seconds with
// tenths in one field, or two fields "00" and "00" (minutes and seconds, hours and minutes). The
// timer dialog's run-time frame, the device screen and the Parameters window all use it.
#include <cstdint>
#include <string_view>

#include "blocks/digit_text.h"
#include "blocks/run_label.h"
#include "document/block_records.h"

namespace plinkqv {

struct TimerValueText {
    RunLabel<8> left;   // seconds: the whole value; else the minutes or the hours
    RunLabel<8> right;  // the seconds or the minutes; empty in seconds
    bool operator==(const TimerValueText&) const = default;
};

// `seconds` in the time base `base` (a base other than 0 to 2 shows in seconds). Seconds with
// tenths go to the nearest tenth; the two-field bases go to the nearest whole second first and
// then split, so 119.6 s is 02:00. Halves go to the even neighbour. A value that does not fit the
// fields shows their largest (999.9, 99:59); a negative or undefined value shows zero.
TimerValueText FormatTimerValue(double seconds, int base, char decimal_separator);

// The user's decimal separator as timer values use it: one printable ASCII character other than a
// digit; anything else reads as the point.
char TimerDecimalSeparator(std::string_view user_separator);

}  // namespace plinkqv
