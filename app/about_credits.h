#pragma once
// The about box's hidden credits: a label that scrolls up over the logo, one pixel per tick,
// changing colour now and then.
#include <cmath>
#include <cstdint>

namespace plinkqv {

// The classic 16-colour palette, 0 black to 15 bright white, as 0xRRGGBB.
inline uint32_t ClassicPaletteColour(int n) {
    static constexpr uint32_t kColours[16] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return n >= 0 && n < 16 ? kColours[n] : kColours[0];
}

struct CreditsScroller {
    static constexpr uint32_t kStartColour = 0x00C000;  // green
    static constexpr uint32_t kRed = 0xFF0000;
    static constexpr int kTicksPerColour = 500;

    bool visible = false;
    bool running = false;  // the 50 ms timer
    int top = 0;           // pixels, inside the picture
    int height = 0;
    int picture_height = 0;  // the picture's inner height in pixels
    uint32_t colour = kStartColour;
    int16_t ticks = 0;

    // Shift and the right button released over the picture.
    void Toggle() {
        if (!visible) {
            top = picture_height;
            visible = running = true;
        } else {
            visible = running = false;
        }
        colour = kRed;
    }
    // Shift and the right button released over the shown label.
    void Hide() { visible = running = false; }

    // One tick; `random01` is a number in [0, 1).
    void Tick(double random01) {
        if (ticks > kTicksPerColour) {
            colour = ClassicPaletteColour(static_cast<int>(std::nearbyint(random01 * 15)));
            ticks = 0;
        }
        if (top + height > 2)
            --top;
        else
            top = picture_height;
        ++ticks;
    }
};

}  // namespace plinkqv
