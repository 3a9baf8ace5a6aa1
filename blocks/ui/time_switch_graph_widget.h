#pragma once
// The time switch dialog's weekly graph (WeeklyGraphPicture): paints the graph model, the day
// tracks with their bars, the hour scale, the day names and, in run mode, the two cursors. Every
// position comes from the model in twips; the widget maps twips to its pixels and repaints only
// when what it shows has changed.
#include <QString>
#include <QWidget>
#include <array>

#include "blocks/time_switch_graph.h"

namespace plinkqv {

class WeeklyGraphWidget : public QWidget {
    Q_OBJECT
public:
    // The picture box's design size and the tracks' left edge in it, in twips.
    static constexpr int kDesignWidth = 7440;
    static constexpr int kDesignHeight = 2340;
    static constexpr int kDesignTrackLeft = 1200;

    explicit WeeklyGraphWidget(QWidget* parent);

    // The graph's geometry at the widget's present size (after the dialog's re-layout).
    GraphGeometry CurrentGeometry() const;

    void SetDayNames(const std::array<QString, kGraphDays>& names);
    void SetGraph(const WeeklyGraph& graph, const GraphGeometry& geometry);
    void SetCursors(const CursorLines& time, const CursorLines& weekday);
    void SetCursorsVisible(bool visible);

    const WeeklyGraph& Graph() const { return graph_; }
    bool CursorsVisible() const { return cursors_visible_; }
    // Where a twips point of the graph lies in the widget's pixels.
    QPointF PixelOf(double x_twips, double y_twips) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF PixelRect(double left, double top, double width, double height) const;
    double ScaleX() const;  // the widget's twips over its design twips
    double ScaleY() const;

    std::array<QString, kGraphDays> day_names_;
    GraphGeometry geometry_;
    WeeklyGraph graph_;
    CursorLines time_cursor_{};
    CursorLines weekday_cursor_{};
    bool cursors_visible_ = false;
};

}  // namespace plinkqv
