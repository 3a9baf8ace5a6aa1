#pragma once
// The five characters of a timer's time in seconds, by its time base: 0 seconds "000.0", 1
// minutes and seconds "mm:ss", 2 hours and minutes "hh:mm". The device screen and the Parameters
// window show timer values this one way.
#include <array>
#include <string_view>

namespace plinkqv {

struct TimerValueText {
    std::array<char, 5> chars{};
    std::string_view View() const { return {chars.data(), chars.size()}; }
};

// Bases 1 and 2 round the time to whole seconds (halves to the even neighbour) before splitting
// it, so 119.6 s reads "02:00" and 7199.6 s "02:00"; base 0 rounds to tenths and puts
// `decimal_separator` before them. Any other base reads as base 0. Negative times read as 0, and a
// time too long for its five characters reads as the largest that fits ("999.9", "99:59",
// "99:59").
TimerValueText FormatTimerValue(float seconds, int base, char decimal_separator = '.');

}  // namespace plinkqv
