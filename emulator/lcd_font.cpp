#include "lcd_font.h"

namespace kavro {

const std::array<uint8_t, kGlyphCount * kGlyphWidth> kLcdFont{};

}  // namespace kavro
