#pragma once
// Twips, the unit every window is designed in: 15 twips to a pixel at 96 DPI.
#include <cmath>

namespace plinkqv {

inline constexpr int kTwipsPerPixel = 15;
// Printer sizes: 1440 twips to an inch, 20 to a point.
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;

// The whole pixels of a twips size, the remainder dropped: the main window's placement and the
// child windows' design sizes.
constexpr int TwipsToPixelsTruncated(int twips) { return twips / kTwipsPerPixel; }

// The nearest pixel, halves away from zero: controls placed by the re-layout and the dialogs.
inline int TwipsToPixelsRounded(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace plinkqv
