/*
 * Computes the drawing of a weekly switching schedule as plain numbers: bars per weekday and the
 * lines of two arrow cursors, in the units of the geometry passed in. The functions keep no state,
 * so a new geometry needs a new call. Days out of range count as none, and hours, minutes and
 * tracks are clamped instead of being refused.
 */
#include "blocks/time_switch_graph.h"

#include <algorithm>

namespace plinkqv {
namespace {

// A twips offset of `minutes` along a track: W × minutes / 1440, the fraction dropped.
int MinuteOffset(const GraphGeometry& geometry, int minutes) {
    return static_cast<int>(static_cast<long long>(geometry.width) * minutes / kMinutesPerDay);
}

int DayOrNone(int day) { return day >= 1 && day <= kGraphDays ? day : 0; }

}  // namespace

WeeklyGraph ComputeWeeklyGraph(int day1, int day2, int on_minutes, int off_minutes,
                               const GraphGeometry& geometry) {
    WeeklyGraph graph;
    int d1 = DayOrNone(day1);
    int d2 = DayOrNone(day2);
    if (d2 == 0) d2 = d1;
    if (d1 == 0) d1 = d2;
    if (d1 == 0) return graph;

    // From Saturday (6) to Tuesday (2) the range wraps: 2 + 7 - 6 + 1 = 4 days, drawn on rows 5,
    // 6, 0 and 1.
    const int days = d2 >= d1 ? d2 - d1 + 1 : d2 + kGraphDays - d1 + 1;
    const int on = std::clamp(on_minutes, 0, kMinutesPerDay - 1);
    const int off = std::clamp(off_minutes, 0, kMinutesPerDay - 1);
    for (int i = 0; i < days; ++i) {
        const int row = (d1 - 1 + i) % kGraphDays;
        GraphRow& day = graph.rows[static_cast<size_t>(row)];
        if (off > on) {
            // ON 23:55 and OFF 23:58 draw from 1431 to 1438, which is 28 twips wide at design
            // width instead of 12.
            const int drawn_on = std::min(on, kLatestDrawnOnMinute);
            day.own = {true, geometry.left + MinuteOffset(geometry, drawn_on),
                       MinuteOffset(geometry, off - drawn_on)};
        } else {
            // Equal times also come here and give a full 24 hours. With ON 22:00 and OFF 06:00 at
            // design size the own bar starts at 5291 and is 481 wide, and the next row, Monday
            // after Sunday, gets 1443 from the left edge.
            const int left = geometry.left + MinuteOffset(geometry, on);
            day.own = {true, left, geometry.width - (left - geometry.left)};
            graph.rows[static_cast<size_t>((row + 1) % kGraphDays)].continuation = {
                true, geometry.left, MinuteOffset(geometry, off)};
        }
    }
    return graph;
}

double TimeCursorX(const GraphGeometry& geometry, int hour, int minute) {
    const int minutes = std::clamp(hour, 0, 23) * 60 + std::clamp(minute, 0, 59);
    return static_cast<double>(minutes) * geometry.width / kMinutesPerDay + geometry.left;
}

CursorLines TimeCursorLines(const GraphGeometry& g, double x) {
    const double top = g.top;
    const double bottom = top + g.cursor_length;
    const double middle = top + g.cursor_length / 2.0;
    return {GraphLine{x, top, x, bottom}, GraphLine{x, bottom, x - g.cursor_stroke, middle},
            GraphLine{x, bottom, x + g.cursor_stroke, middle}};
}

int WeekdayTrack(int weekday) { return std::clamp(weekday, 1, kGraphDays) - 1; }

int TrackTop(const GraphGeometry& geometry, int track) {
    return geometry.track_top + std::clamp(track, 0, kGraphDays - 1) * geometry.track_pitch;
}

CursorLines WeekdayCursorLines(const GraphGeometry& g, int track) {
    const double y = TrackTop(g, track);
    const double x = g.left + g.width + g.weekday_cursor_gap;
    const double tip_x = x + g.cursor_stroke;
    return {GraphLine{x, y, x + g.cursor_length, y}, GraphLine{x, y, tip_x, y - g.cursor_stroke},
            GraphLine{x, y, tip_x, y + g.cursor_stroke}};
}

int HourColumnLeft(const GraphGeometry& geometry, int hour) {
    return geometry.left + std::clamp(hour, 0, kGraphHours - 1) * geometry.hour_width;
}

// A boundary may be 24, the right edge of the last column, while a column stops at 23.
int HourGridX(const GraphGeometry& geometry, int boundary) {
    return geometry.left + std::clamp(boundary, 0, kGraphHours) * geometry.hour_width;
}

}  // namespace plinkqv
