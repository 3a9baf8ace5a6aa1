#pragma once
// The text of a run-time label held in place: a refresh builds it on every scan, so it formats
// into a fixed array and never allocates. Equal labels mean the window need not write the control.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plinkqv {

template <size_t N>
struct RunLabel {
    static_assert(N > 0 && N < 256);

    std::array<char, N> chars{};
    uint8_t size = 0;

    std::string_view View() const { return {chars.data(), size}; }

    // Text past the capacity is cut off.
    RunLabel& Append(std::string_view text) {
        for (char c : text) {
            if (size >= N) break;
            chars[size++] = c;
        }
        return *this;
    }

    // A decimal number with at least `min_digits` digits (leading zeros), a minus sign before
    // them when negative.
    RunLabel& AppendNumber(int value, int min_digits = 1) {
        char digits[12];
        int count = 0;
        const bool negative = value < 0;
        long long magnitude = negative ? -static_cast<long long>(value) : value;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0 && count < 11);
        while (count < min_digits && count < 11) digits[count++] = '0';
        if (negative) Append("-");
        while (count > 0) Append(std::string_view(&digits[--count], 1));
        return *this;
    }

    bool operator==(const RunLabel&) const = default;
};

}  // namespace plinkqv
