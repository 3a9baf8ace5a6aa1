#pragma once
// The device's LCD font: 256 glyphs of 7 column bytes, bit 0 the top pixel.
#include <array>
#include <cstdint>

namespace kavro {

inline constexpr int kGlyphWidth = 7;
inline constexpr int kGlyphCount = 256;

// The cursor glyphs, by the editor state 0, 1 and 2.
inline constexpr uint8_t GlyphSolidBlock = 0x00, GlyphBlank = 0x01, GlyphSmallArrow = 0x1C;
inline constexpr uint8_t GlyphColon = 0x1D;
// GlyphOperandNumber + n: the operand number n in one cell; GlyphLiveOperandNumber + n its inverse
// form, for an active element.
inline constexpr uint8_t GlyphOperandNumber = 209, GlyphLiveOperandNumber = 169;

extern const std::array<uint8_t, kGlyphCount * kGlyphWidth> kLcdFont;

}  // namespace kavro
