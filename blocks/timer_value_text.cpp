#include "blocks/timer_value_text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace plinkqv {
namespace {

// The largest values the fields hold: 999.9 s, 99:59 (minutes), 99:59 (hours).
constexpr double kMaxTenthsSeconds = 999.9;
constexpr double kMaxMinSecSeconds = 99 * 60 + 59;
constexpr double kMaxHourMinSeconds = 99 * 3600 + 59 * 60 + 59;

// `value` x `scale` to the nearest whole number: zero for a negative or undefined value, the
// field's largest for one above it.
int Rounded(double value, double max, double scale) {
    if (!(value > 0)) return 0;
    return static_cast<int>(std::nearbyint(std::min(value, max) * scale));
}

}  // namespace

TimerValueText FormatTimerValue(double seconds, int base, char decimal_separator) {
    TimerValueText text;
    switch (base) {
    case TimerBaseMinSec: {
        const int total = Rounded(seconds, kMaxMinSecSeconds, 1);
        text.left = TwoDigitText(total / 60);
        text.right = TwoDigitText(total % 60);
        return text;
    }
    case TimerBaseHourMin: {
        const int total = Rounded(seconds, kMaxHourMinSeconds, 1);
        text.left = TwoDigitText(total / 3600);
        text.right = TwoDigitText(total % 3600 / 60);
        return text;
    }
    default: break;
    }
    const int tenths = Rounded(seconds, kMaxTenthsSeconds, 10);
    text.left.AppendNumber(tenths / 10, 3)
        .Append(std::string_view(&decimal_separator, 1))
        .AppendNumber(tenths % 10);
    return text;
}

char TimerDecimalSeparator(std::string_view user_separator) {
    if (user_separator.size() != 1) return '.';
    const auto c = static_cast<unsigned char>(user_separator[0]);
    if ((c >= '0' && c <= '9') || c < 0x20 || c >= 0x80) return '.';
    return user_separator[0];
}

}  // namespace plinkqv
