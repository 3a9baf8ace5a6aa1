#pragma once
// Colours as the program's forms store them, &HBBGGRR (blue in the high byte), and as the
// windows paint them, 0xRRGGBB. Every stored colour goes through this one conversion.
#include <cstdint>

namespace plinkqv {

constexpr uint32_t BgrToRgb(uint32_t bgr) {
    return ((bgr & 0x0000FFu) << 16) | (bgr & 0x00FF00u) | ((bgr & 0xFF0000u) >> 16);
}

}  // namespace plinkqv
