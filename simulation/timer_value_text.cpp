/*
 * Turns a time into fixed-width text by rounding it to one whole number first and splitting that
 * into digits, so a carry reaches every place.
 */
#include "simulation/timer_value_text.h"

#include <algorithm>
#include <cmath>

namespace plinkqv {
namespace {

// The value must be 0 to 99; a larger one would give a character that is not a digit.
void PutTwoDigits(char* at, long value) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

TimerValueText FormatTimerValue(float seconds, int base, char decimal_separator) {
    TimerValueText text;
    char* out = text.chars.data();
    // NaN and both infinities read as 0, so an infinite time does not show the largest value.
    const double s = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    if (base == 1 || base == 2) {
        // nearbyint in the default rounding mode: halves go to the even neighbour.
        const double whole = std::nearbyint(std::min(s, 360000.0));
        const long total = static_cast<long>(whole);
        long high = base == 1 ? total / 60 : total / 3600;
        long low = base == 1 ? total % 60 : total / 60 % 60;
        // At base 1, 6000 s gives 100 minutes and becomes "99:59".
        if (high > 99) high = 99, low = 59;
        PutTwoDigits(out, high);
        out[2] = ':';
        PutTwoDigits(out + 3, low);
        return text;
    }
    // 12.34 s becomes 123 tenths and reads "012.3"; 1000 s gives 10000, cut to 9999.
    const long tenths = std::min(9999L, static_cast<long>(std::lround(std::min(s, 1000.0) * 10)));
    out[0] = static_cast<char>('0' + tenths / 1000);
    PutTwoDigits(out + 1, tenths / 10 % 100);
    out[3] = decimal_separator;
    out[4] = static_cast<char>('0' + tenths % 10);
    return text;
}

}  // namespace plinkqv
