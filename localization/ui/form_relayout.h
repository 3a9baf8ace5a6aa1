#pragma once
// Re-lays out a Qt window by the screen and DPI rules. The window's widgets are placed by
// absolute geometry (15 twips per pixel); each widget's kind follows from its class, or from the
// property "controlKind" where a widget stands for another kind (for example "PictureBox").
#include "localization/screen_layout.h"
#include "platform/twips.h"

class QWidget;

namespace plinkqv {

// The kind a widget counts as.
ControlKind KindOfWidget(const QWidget* widget);

void ScaleFormToScreen(QWidget* window, const ScreenMetrics& metrics);
void ScaleFormToDpi(QWidget* window, ScreenMetrics& metrics);
void RestorePictureBoxScale(QWidget* control, const ScreenMetrics& metrics);

// The display as Qt sees it: the primary screen's height in device-independent pixels and its
// logical DPI (Qt's own high-DPI scaling covers the device pixels).
class QtDisplayMetrics : public DisplayMetricsSource {
public:
    int ScreenHeightPixels() const override;
    int LogPixelsX() const override;
    int LogPixelsY() const override;
};

// Twips and pixels of the design. A widget placed in twips keeps its exact twips geometry
// (QRectF left, top, width, height) in this property; the re-layout updates it.
inline constexpr const char* kTwipsGeometryProperty = "twipsGeometry";
QWidget* PlaceTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace plinkqv
