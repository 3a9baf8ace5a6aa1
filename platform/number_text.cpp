/*
 * Reads numbers from text and rounds them to small integers. Val strips the blanks first, then
 * either hands text starting with "&" to RadixValue or gathers the longest decimal prefix in a
 * form that std::from_chars accepts. RoundToInt16 and RoundToByte share RoundTo, which gives
 * nullopt instead of wrapping a value that does not fit.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace plinkqv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The text without the blanks that Val skips.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) out += c;
    return out;
}

double RadixValue(const std::string& s, size_t start, int radix) {
    // Hexadecimal and octal numbers are 16-bit, or 32-bit when they need it, and signed.
    uint32_t value = 0;
    int digits = 0;
    for (size_t i = start; i < s.size(); ++i) {
        char c = s[i];
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0 || d >= radix) break;
        // Unsigned arithmetic wraps, so beyond 32 bits only the low ones remain.
        value = value * static_cast<uint32_t>(radix) + static_cast<uint32_t>(d);
        ++digits;
    }
    if (digits == 0) return 0;
    // The value, not the digit count, picks the width: "&HFFFF" gives -1, "&H10000" gives 65536.
    if (value <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(value);
}

template <typename T>
std::optional<T> RoundTo(double value) {
    // NaN would pass both range comparisons below, so it has to be stopped here.
    if (!std::isfinite(value)) return std::nullopt;
    double rounded = std::nearbyint(value);
    // The range is checked after rounding: for int16_t 32767.4 still fits, while 32767.5 becomes
    // 32768 and is refused.
    if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(rounded);
}

}  // namespace

double Val(std::string_view text) {
    std::string s = WithoutBlanks(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'h' || s[1] == 'H') return RadixValue(s, 2, 16);
        if (s[1] == 'o' || s[1] == 'O') return RadixValue(s, 2, 8);
        // A bare "&" also means octal: "&17" gives 15.
        return RadixValue(s, 1, 8);
    }
    // Take the longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    size_t mantissa_digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') number += s[i++], ++mantissa_digits;
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') number += s[i++], ++mantissa_digits;
    }
    // A lone sign or point ends here, so from_chars below has at least one digit to read.
    if (mantissa_digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        // A "D" exponent is rewritten with "e", the letter from_chars knows.
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        size_t exponent_digits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++], ++exponent_digits;
        // An exponent without digits is dropped: "12e+" reads as 12.
        if (exponent_digits > 0) number += exponent;
    }
    // from_chars ignores the locale, which the window system sets for the whole process.
    const char* begin = number.data();
    // from_chars accepts a leading minus but no plus.
    if (*begin == '+') ++begin;
    double value = 0;
    auto [end, error] = std::from_chars(begin, number.data() + number.size(), value);
    // from_chars leaves value untouched when out of range, so the result is chosen here: "-1e400"
    // gives negative infinity.
    if (error == std::errc::result_out_of_range) {
        if (number.find("e-") != std::string::npos) return 0;  // too small to hold
        return number[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    }
    (void)end;
    return value;
}

std::optional<int16_t> RoundToInt16(double value) { return RoundTo<int16_t>(value); }
std::optional<uint8_t> RoundToByte(double value) { return RoundTo<uint8_t>(value); }

}  // namespace plinkqv
