#pragma once
// Numbers read from text the way the program has always read them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace plinkqv {

// The number at the start of a text: spaces, tabs and line feeds are skipped anywhere inside it,
// a sign, a fraction and an exponent (E or D) are allowed, "&H" and "&O" start hexadecimal and
// octal numbers; reading stops at the first character that cannot continue the number; no number
// at all gives 0.
double Val(std::string_view text);

// The nearest integer, halves to the even neighbour; nullopt when it does not fit the type.
std::optional<int16_t> RoundToInt16(double value);
std::optional<uint8_t> RoundToByte(double value);

}  // namespace plinkqv
