/*
 * Turns numbers into padded text and reads box text back, stopping at the first character that is
 * no digit.
 */
#include "blocks/digit_text.h"

#include <algorithm>

namespace plinkqv {

std::string DigitText(int value, int digits) {
    return std::string(RunLabel<12>{}.AppendNumber(value, digits).View());
}

RunLabel<8> TwoDigitText(int value) {
    return RunLabel<8>{}.AppendNumber(std::clamp(value, 0, 99), 2);
}

int DigitBoxValue(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        // Capping at each step keeps every intermediate result within 999999.
        value = std::min(value * 10 + (c - '0'), 99999);
    }
    return value;
}

}  // namespace plinkqv
