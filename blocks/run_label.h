#pragma once
// The text of a run-time label held in place: a refresh builds it on every scan, so it formats
// into a fixed array and never allocates. Equal labels mean the window need not write the control.
#include <algorithm>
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
        const size_t count = std::min(text.size(), N - size);
        std::copy_n(text.data(), count, chars.data() + size);
        size = static_cast<uint8_t>(size + count);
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
        if (negative) digits[count++] = '-';
        std::reverse(digits, digits + count);
        return Append(std::string_view(digits, static_cast<size_t>(count)));
    }

    bool operator==(const RunLabel&) const = default;
};

}  // namespace plinkqv
