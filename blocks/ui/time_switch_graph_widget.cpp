/*
 * Paints a week of switching times: an hour scale, one track per day with its bars, and two cursor
 * lines that can be hidden. Positions are kept in twips and pass through PixelOf or PixelRect when
 * they are drawn. CurrentGeometry scales the design to the widget's present size; the dialog gives
 * the result to its logic and returns it here through SetGraph, so model and painting use the same
 * scale. The setters store their values and ask for a repaint, and paintEvent draws from the
 * stored state alone.
 */
#include "blocks/ui/time_switch_graph_widget.h"

#include <QPainter>
#include <QRectF>
#include <QVariant>
#include <cmath>

#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"

namespace plinkqv {
namespace {

const QColor kTrackColor(192, 255, 255);
const QColor kBarColor(0, 0, 255);
const QColor kCursorColor(255, 0, 0);
const QColor kScaleColor(128, 128, 128);

// The hour scale's band between the time cursor and Monday's track, in design twips.
constexpr double kGridTop = 255, kGridBottom = 570;
// The labels' band, 285 to 540, lies inside the grid lines' 255 to 570. These are design values,
// multiplied by the vertical scale when painting.
constexpr double kLabelTop = 285, kLabelHeight = 255;
constexpr double kNameIndent = 90;

// Rounds to the nearest whole twip, halves away from zero: 255 at scale 1.5 is 382.5 and becomes
// 383.
int Scaled(int design, double scale) { return static_cast<int>(std::lround(design * scale)); }

}  // namespace

WeeklyGraphWidget::WeeklyGraphWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    setProperty(kControlKindProperty, "PictureBox");
    // A first geometry for the widget's initial size; the dialog replaces it through SetGraph
    // after the re-layout.
    geometry_ = CurrentGeometry();
}

// Prefers the twips rectangle kept in the widget's property and falls back to the pixel width when
// there is none. A width of 9300 twips gives 9300 / 7440 = 1.25. An empty width counts as scale 1,
// which keeps PixelOf from dividing by zero; ScaleY does the same for the height.
double WeeklyGraphWidget::ScaleX() const {
    const QVariant twips = property(kTwipsGeometryProperty);
    const double width =
        twips.canConvert<QRectF>() ? twips.toRectF().width() : double(PixelsToTwips(this->width()));
    return width > 0 ? width / kDesignWidth : 1.0;
}

double WeeklyGraphWidget::ScaleY() const {
    const QVariant twips = property(kTwipsGeometryProperty);
    const double height = twips.canConvert<QRectF>() ? twips.toRectF().height()
                                                     : double(PixelsToTwips(this->height()));
    return height > 0 ? height / kDesignHeight : 1.0;
}

GraphGeometry WeeklyGraphWidget::CurrentGeometry() const {
    const GraphGeometry design;
    const double sx = ScaleX(), sy = ScaleY();
    GraphGeometry g = design;
    // The left edge comes from the widget's own constant, the other values from the model's
    // defaults. Horizontal values use sx and vertical ones sy, as the two scales may differ.
    g.left = Scaled(kDesignTrackLeft, sx);
    g.width = Scaled(design.width, sx);
    g.track_top = Scaled(design.track_top, sy);
    g.track_pitch = Scaled(design.track_pitch, sy);
    g.track_height = Scaled(design.track_height, sy);
    g.hour_width = Scaled(design.hour_width, sx);
    return g;
}

void WeeklyGraphWidget::SetDayNames(const std::array<QString, kGraphDays>& names) {
    if (names == day_names_) return;
    day_names_ = names;
    update();
}

void WeeklyGraphWidget::SetGraph(const WeeklyGraph& graph, const GraphGeometry& geometry) {
    // The geometry is compared too, since the same bars need a repaint once the scale has changed.
    if (graph == graph_ && geometry == geometry_) return;
    graph_ = graph;
    geometry_ = geometry;
    update();
}

void WeeklyGraphWidget::SetCursors(const CursorLines& time, const CursorLines& weekday) {
    if (time == time_cursor_ && weekday == weekday_cursor_) return;
    time_cursor_ = time;
    weekday_cursor_ = weekday;
    // Hidden cursors are stored without a repaint; SetCursorsVisible repaints when it shows them,
    // with the latest lines.
    if (cursors_visible_) update();
}

void WeeklyGraphWidget::SetCursorsVisible(bool visible) {
    if (visible == cursors_visible_) return;
    cursors_visible_ = visible;
    update();
}

// The widget's full twips size maps to its full pixel size. At scale 1 and 496 pixels wide, x =
// 1200 twips lies at 1200 * 496 / 7440 = 80 pixels.
QPointF WeeklyGraphWidget::PixelOf(double x_twips, double y_twips) const {
    const double twips_width = kDesignWidth * ScaleX();
    const double twips_height = kDesignHeight * ScaleY();
    return {x_twips * width() / twips_width, y_twips * height() / twips_height};
}

// Maps both corners instead of a corner and a size, so rectangles that share an edge in twips
// share it in pixels.
QRectF WeeklyGraphWidget::PixelRect(double left, double top, double width, double height) const {
    return QRectF(PixelOf(left, top), PixelOf(left + width, top + height));
}

void WeeklyGraphWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const GraphGeometry& g = geometry_;
    const double sy = ScaleY();

    QFont small = font();
    SetDesignPointSize(small, 7);
    painter.setFont(small);
    painter.setPen(kScaleColor);
    // One line more than there are hours, so that the last column is closed on its right.
    for (int boundary = 0; boundary <= kGraphHours; ++boundary) {
        const double x = HourGridX(g, boundary);
        painter.drawLine(PixelOf(x, kGridTop * sy), PixelOf(x, kGridBottom * sy));
    }
    painter.setPen(Qt::black);
    for (int hour = 0; hour < kGraphHours; ++hour)
        painter.drawText(
            PixelRect(HourColumnLeft(g, hour), kLabelTop * sy, g.hour_width, kLabelHeight * sy),
            Qt::AlignCenter, kHourLabels[static_cast<size_t>(hour)]);
    painter.drawText(PixelRect(0, kLabelTop * sy, g.left, kLabelHeight * sy), Qt::AlignCenter,
                     "( Hours )");

    painter.setFont(font());
    for (int track = 0; track < kGraphDays; ++track) {
        const double top = TrackTop(g, track);
        // The name's rectangle is a whole track pitch high and centred on the track, so the text
        // has more room than the track's own height and still lines up with it.
        const double middle = top + g.track_height / 2.0;
        painter.drawText(PixelRect(kNameIndent, middle - g.track_pitch / 2.0,
                                   g.left - 2 * kNameIndent, g.track_pitch),
                         Qt::AlignLeft | Qt::AlignVCenter, day_names_[static_cast<size_t>(track)]);
        painter.fillRect(PixelRect(g.left, top, g.width, g.track_height), kTrackColor);
        const GraphRow& row = graph_.rows[static_cast<size_t>(track)];
        // Both bars have the same colour and height, so where they touch or overlap they look like
        // one. A bar without width is skipped even if it is marked visible.
        for (const GraphBar& bar : {row.continuation, row.own})
            if (bar.visible && bar.width > 0)
                painter.fillRect(PixelRect(bar.left, top, bar.width, g.track_height), kBarColor);
    }

    if (!cursors_visible_) return;
    // The cursors come last so that they lie over tracks and bars.
    painter.setPen(QPen(kCursorColor, 1));
    for (const CursorLines* cursor : {&time_cursor_, &weekday_cursor_})
        for (const GraphLine& line : *cursor)
            painter.drawLine(PixelOf(line.x1, line.y1), PixelOf(line.x2, line.y2));
}

}  // namespace plinkqv
