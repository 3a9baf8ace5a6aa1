#pragma once
// Re-lays out a Qt window by the screen and DPI rules. The window's widgets are placed by
// absolute geometry (15 twips per pixel); each widget's kind follows from its class, or from the
// property "controlKind" where a widget stands for another kind (for example "PictureBox").
#include "localization/screen_layout.h"
#include "platform/twips.h"

#include <QObject>

class QEvent;
class QWidget;

namespace plinkqv {

// The kind a widget counts as.
ControlKind KindOfWidget(const QWidget* widget);

void ScaleFormToScreen(QWidget* window, const ScreenMetrics& metrics);
void ScaleFormToDpi(QWidget* window, ScreenMetrics& metrics);
void RestorePictureBoxScale(QWidget* control, const ScreenMetrics& metrics);

// The display as Qt sees it, in device pixels: the primary screen's height and its dots per
// inch. Qt's own high-DPI scaling is part of the display's ratio (a desktop at 125 % shows 96
// logical DPI at a device pixel ratio of 1.25: 120 DPI), so that the DPI step keeps a window at
// its design size in device pixels.
class QtDisplayMetrics : public DisplayMetricsSource {
public:
    int ScreenHeightPixels() const override;
    int LogPixelsX() const override;
    int LogPixelsY() const override;
};

// Moves a window that the program places (and shrinks one larger than the room) so that its
// frame lies inside the available room of its screen.
void KeepOnScreen(QWidget* window);

// Centres a window on the available room of its screen (the primary screen before it has one).
void CentreOnScreen(QWidget* window);

// Keeps every window inside its screen's room when it shows: installed on the application, it
// covers the windows that take their place before they show and the dialogs Qt places.
class WindowsKeptOnScreen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Lengths in the design's twips on this display. The DPI step divides a window's twips by the
// display's DPI ratios, so that the window keeps its 96-DPI size in device pixels; a rule that
// sizes or places windows in design twips (a size limit, an offset, a first place) converts
// between Qt's pixels and its twips by the same ratios, so that it also keeps its 96-DPI device
// pixels. Where the DPI step leaves a window as designed (96 DPI, no DPI measured) the ratios
// are 1 and these are PixelsToTwips and TwipsToPixels*.
struct DesignRatio {
    double x = 1.0, y = 1.0;
};
DesignRatio DesignRatioOf(const ScreenMetrics& metrics);
int PixelsToDesignTwips(int pixels, double ratio);
int DesignTwipsToPixelsTruncated(int twips, double ratio);
int DesignTwipsToPixelsRounded(double twips, double ratio);

// Twips and pixels of the design. A widget placed in twips keeps its exact twips geometry
// (QRectF left, top, width, height) in this property; the re-layout updates it.
inline constexpr const char* kTwipsGeometryProperty = "twipsGeometry";
QWidget* PlaceTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace plinkqv
