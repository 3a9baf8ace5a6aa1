/*
 * Shrinks a window's design geometry in two separate steps, one for the screen height and one for
 * the DPI. MeasureScreenScale and MeasureDpi fill the ScreenMetrics that both steps read, and
 * PrepareDpiScaling derives the DPI ratios from it. The steps divide the layout in place, so
 * running one twice on the same form shrinks it twice. RestorePictureBoxScale multiplies with the
 * same metrics, which must not change in between. KeepInside works on pixels and uses none of this
 * state.
 */
#include "localization/screen_layout.h"

#include <algorithm>

namespace plinkqv {
namespace {

// The kinds each routine moves, besides the combo box and the line that have rules of their own.
bool ScreenScaled(ControlKind kind) {
    switch (kind) {
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::PictureBox:
    case ControlKind::TextBox:
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar:
    case ControlKind::Shape:
    case ControlKind::ProgressBar:
    case ControlKind::CheckBox:
    case ControlKind::MSFlexGrid:
    case ControlKind::ListBox:
    case ControlKind::TabStrip:
    case ControlKind::SSTab:
    case ControlKind::DTPicker:
    case ControlKind::StatusBar:
    case ControlKind::Toolbar: return true;
    default: return false;
    }
}

// Adds five kinds to those of the screen step: a ListView keeps its box on a small screen but
// shrinks at 120 DPI.
bool DpiScaled(ControlKind kind) {
    switch (kind) {
    case ControlKind::Gif89a:
    case ControlKind::ListView:
    case ControlKind::UpDown:
    case ControlKind::Slider:
    case ControlKind::RichTextBox: return true;
    default: return ScreenScaled(kind);
    }
}

bool DpiMeasured(const ScreenMetrics& m) { return m.dpi_x > 0 && m.dpi_y > 0; }

// One axis at 96 is enough: a display of 96 by 120 DPI leaves both axes unscaled.
bool AtReferenceDpi(const ScreenMetrics& m) {
    return m.dpi_x == kReferenceDpi || m.dpi_y == kReferenceDpi;
}

}  // namespace

void MeasureScreenScale(ScreenMetrics& metrics, const DisplayMetricsSource& display) {
    int height = display.ScreenHeightPixels();
    // A height of 600 gives 1.28; 1080 gives about 0.71, which the screen step ignores.
    if (height > 0) metrics.screen_scale = kReferenceScreenHeight / height;
}

void MeasureDpi(ScreenMetrics& metrics, const DisplayMetricsSource& display) {
    metrics.dpi_x = display.LogPixelsX();
    metrics.dpi_y = display.LogPixelsY();
}

void ScaleControlToScreen(LayoutControl& c, double scale) {
    // The negated test also stops NaN, besides the unmeasured 0 and the factors below 1 of screens
    // higher than 768 pixels.
    if (!(scale >= 1.0)) return;
    if (c.kind == ControlKind::Line) {
        c.line.x1 /= scale;
        c.line.x2 /= scale;
        c.line.y1 /= scale;
        c.line.y2 /= scale;
        // At exactly 1.0 the divisions change nothing and the line must stay as designed. At 1.28
        // a y of 1280 becomes 1000, then 1035.
        if (scale > 1.0) {
            c.line.y1 += kLineShiftTwips;
            c.line.y2 += kLineShiftTwips;
        }
        return;
    }
    if (c.kind != ControlKind::ComboBox && !ScreenScaled(c.kind)) return;
    c.box.top /= scale;
    c.box.left /= scale;
    c.box.width /= scale;
    if (c.kind != ControlKind::ComboBox) c.box.height /= scale;
}

void ScaleWindowToScreen(TwipsBox& w, double scale) {
    if (!(scale >= 1.0)) return;
    w.top /= scale;
    w.left /= scale;
    w.width /= scale;
    w.height /= scale;
}

void ScaleFormToScreen(FormLayout& form, const ScreenMetrics& metrics) {
    double scale = metrics.screen_scale;
    if (!(scale >= 1.0)) return;
    for (LayoutControl& c : form.controls) ScaleControlToScreen(c, scale);
    ScaleWindowToScreen(form.window, scale);
}

bool PrepareDpiScaling(ScreenMetrics& m) {
    // The cast keeps the fraction: 120 DPI gives 1.25, where integer division would give 1. The
    // ratios are stored even when the result is false.
    m.dpi_divisor_x = static_cast<float>(m.dpi_x) / kReferenceDpi;
    m.dpi_divisor_y = static_cast<float>(m.dpi_y) / kReferenceDpi;
    // A display at 96 DPI on either axis keeps the design; an unmeasured DPI (0) would divide by
    // zero, so it keeps the design too.
    return DpiMeasured(m) && !AtReferenceDpi(m);
}

void ScaleControlToDpi(LayoutControl& c, const ScreenMetrics& m) {
    if (!DpiMeasured(m) || AtReferenceDpi(m)) return;
    const double rx = m.dpi_divisor_x, ry = m.dpi_divisor_y;
    // The DPI can be measured while the ratios are still 0, when PrepareDpiScaling has not run
    // yet; this keeps a direct call from dividing by zero.
    if (!(rx > 0) || !(ry > 0)) return;
    if (c.kind == ControlKind::Line) {
        c.line.x1 /= rx;
        c.line.x2 /= rx;
        c.line.y1 /= ry;
        c.line.y2 /= ry;
        return;
    }
    if (c.kind != ControlKind::ComboBox && !DpiScaled(c.kind)) return;
    // Vertical values take the ratio down, horizontal ones the ratio across: at 120 by 144 DPI a
    // left of 1500 becomes 1200 and a top of 1500 becomes 1000.
    c.box.top /= ry;
    c.box.left /= rx;
    c.box.width /= rx;
    if (c.kind != ControlKind::ComboBox) c.box.height /= ry;
}

void ScaleWindowToDpi(TwipsBox& w, const ScreenMetrics& m) {
    if (!DpiMeasured(m) || AtReferenceDpi(m)) return;
    const double rx = m.dpi_divisor_x, ry = m.dpi_divisor_y;
    if (!(rx > 0) || !(ry > 0)) return;
    w.top /= ry;
    w.left /= rx;
    w.width /= rx;
    w.height /= ry;
}

bool ScaleFormToDpi(FormLayout& form, ScreenMetrics& metrics) {
    // This has to come before the loop, because the controls and the window read the ratios it
    // sets.
    if (!PrepareDpiScaling(metrics)) return false;
    for (LayoutControl& c : form.controls) ScaleControlToDpi(c, metrics);
    ScaleWindowToDpi(form.window, metrics);
    return true;
}

void RestorePictureBoxScale(LayoutControl& c, const ScreenMetrics& m) {
    if (c.kind != ControlKind::PictureBox) return;
    if (m.screen_scale > 1.0) {
        c.box.top *= m.screen_scale;
        c.box.left *= m.screen_scale;
        c.box.width *= m.screen_scale;
        c.box.height *= m.screen_scale;
    }
    // Only what ScaleFormToDpi divided is multiplied back: nothing at 96 DPI or unmeasured.
    if (!DpiMeasured(m) || AtReferenceDpi(m)) return;
    // Top and left stay divided, so only the size returns to the design. The ratios must already
    // be set, since a ratio of 0 would leave no size.
    c.box.width *= m.dpi_divisor_x;
    c.box.height *= m.dpi_divisor_y;
}

PixelRect KeepInside(const PixelRect& window, const PixelRect& room) {
    if (room.width <= 0 || room.height <= 0) return window;
    PixelRect kept = window;
    // The size is cut before the place is clamped, so the upper bound cannot fall below the lower
    // one, which std::clamp requires. In a room 1024 wide from 0, a window 300 wide at left 900
    // moves to 724.
    kept.width = std::min(window.width, room.width);
    kept.height = std::min(window.height, room.height);
    kept.left = std::clamp(window.left, room.left, room.left + room.width - kept.width);
    kept.top = std::clamp(window.top, room.top, room.top + room.height - kept.height);
    return kept;
}

}  // namespace plinkqv
