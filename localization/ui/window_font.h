#pragma once
// The font every window is laid out for: 8-point Arial. On Linux its metric twin Liberation Sans
// stands for Arial, and for the older "MS Sans Serif" that some grids name, so that texts take
// the widths the twips layouts were made for.
//
// Windows keep their 96-DPI size in device pixels on every display (the DPI step of the
// re-layout), so their texts and the style's margins and indicators do too: a font size given
// for 96 DPI is set at the display's ratio of device pixels to 96-DPI pixels.
#include <QFont>
#include <QString>

namespace plinkqv {

inline constexpr const char* kWindowFontFamily = "Arial";
inline constexpr int kWindowFontPointSize = 8;

// The primary screen's device pixels per 96-DPI pixel vertically: Qt's device pixel ratio times
// its logical DPI / 96 (1 at 96 DPI and without a screen).
double DisplayRatio();

// Font sizes as a 96-DPI display shows them, in points or in pixels. Qt sizes fonts in whole
// logical pixels: off 96 DPI a size takes the largest that is not larger in device pixels.
void SetDesignPointSize(QFont& font, double points);
void SetDesignPixelSize(QFont& font, int pixels);
QFont DesignFont(const QString& family, double points, int weight = -1);

// The size in points at which a 96-DPI display shows a font as this display does: the inverse
// of SetDesignPointSize for a size set by it (as Qt rounded it), also for a size in points or
// pixels set directly.
double DesignPointSize(const QFont& font);

// A length given in 96-DPI pixels (an icon's size) in Qt's logical pixels: the same device
// pixels on this display.
int DesignPixels(int pixels);

// Makes it the application's font, and on a display not at 96 DPI gives the style's sizes
// their 96-DPI size in device pixels; the program and the window tests call it right after the
// QApplication is made.
void UseWindowFont();

}  // namespace plinkqv
