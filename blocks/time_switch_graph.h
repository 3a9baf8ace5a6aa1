#pragma once
// The time switch dialog's weekly graph, without a window: seven day tracks, Monday at the top,
// each barred where the switch is on, and the two run-time cursors that point at the current
// minute and weekday. Positions are twips, taken from the left edge and width of the tracks so
// that the drawing follows any rescaling of the dialog; the window only paints them.
#include <array>
#include <cstdint>

namespace plinkqv {

inline constexpr int kGraphDays = 7;
inline constexpr int kMinutesPerDay = 1440;
inline constexpr int kLatestDrawnOnMinute = 1431;  // 23:51: a later ON time still shows a bar
inline constexpr int kGraphHours = 24;
inline constexpr int kFirstDayNameId = 4182;  // "Monday" .. 4188 "Sunday"

// Where the graph lies in its picture box, in twips (design size by default).
struct GraphGeometry {
    int left = 0;         // L: the tracks' left edge
    int width = 5772;     // W: the 1440 minutes of a day
    int top = 0;          // the graph area's top: the time cursor hangs from here
    int track_top = 600;  // Monday's track
    int track_pitch = 240;
    int track_height = 132;
    int hour_width = 240;         // one column of the hour scale
    int cursor_length = 240;      // both cursors' main lines
    int cursor_stroke = 120;      // their arrow strokes, across and along
    int weekday_cursor_gap = 60;  // from the tracks' right end to the weekday cursor

    bool operator==(const GraphGeometry&) const = default;
};

struct GraphBar {
    bool visible = false;
    int left = 0;
    int width = 0;

    bool operator==(const GraphBar&) const = default;
};

// One day's row: its own bar and the bar of an ON period carried over from the day before.
struct GraphRow {
    GraphBar own;
    GraphBar continuation;

    bool operator==(const GraphRow&) const = default;
};

struct WeeklyGraph {
    std::array<GraphRow, kGraphDays> rows{};  // 0 Monday .. 6 Sunday

    bool operator==(const WeeklyGraph&) const = default;
};

// The bars of a switch on from day1 to day2 (1 Monday .. 7 Sunday, 0 none; the range wraps from
// Sunday to Monday), from `on_minutes` to `off_minutes` after midnight on each day. Without day 2
// day 1 stands alone; without either nothing is barred. An OFF time not later than the ON time
// runs the day to its end and the next day from midnight to the OFF time. Days outside 0..7 count
// as none and minutes are held to 0..1439.
WeeklyGraph ComputeWeeklyGraph(int day1, int day2, int on_minutes, int off_minutes,
                               const GraphGeometry& geometry);

struct GraphLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool operator==(const GraphLine&) const = default;
};

// A cursor: its main line and its two arrow strokes.
using CursorLines = std::array<GraphLine, 3>;

// The time cursor's x for a time of day: L + minutes × W / 1440 (hour and minute held to a day).
double TimeCursorX(const GraphGeometry& geometry, int hour, int minute);
// A vertical line down from the graph's top, its strokes meeting at its lower end: it points
// down at x.
CursorLines TimeCursorLines(const GraphGeometry& geometry, double x);

// The track of a weekday (1 Monday .. 7 Sunday; held to that range), 0 .. 6.
int WeekdayTrack(int weekday);
int TrackTop(const GraphGeometry& geometry, int track);
// A horizontal line just right of the tracks at the track's top, its strokes meeting at its left
// end: it points left at the track.
CursorLines WeekdayCursorLines(const GraphGeometry& geometry, int track);

// The hour scale above the tracks: column h ("00" .. "23") and the grid line at each of the 25
// hour boundaries.
int HourColumnLeft(const GraphGeometry& geometry, int hour);
int HourGridX(const GraphGeometry& geometry, int boundary);  // boundary 0 .. 24
inline constexpr std::array<const char*, kGraphHours> kHourLabels = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11",
    "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};

// The day names beside the tracks: the string id and the row's top.
inline constexpr int DayNameId(int track) { return kFirstDayNameId + track; }

}  // namespace plinkqv
