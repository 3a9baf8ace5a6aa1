#pragma once
// The time switch dialog (TimeSwitchDialogWindow): time switches 1 to 16, each on from an ON time
// to an OFF time on every day of a weekday range, drawn as a weekly bar graph; during a simulation
// the switch's status view, whose cursors follow the PC's clock and in which an unlocked switch
// can still be changed and applied at once.
#include <array>
#include <string>
#include <string_view>

#include "blocks/block_frame.h"
#include "blocks/time_switch_graph.h"
#include "platform/clocks.h"

namespace plinkqv {

inline constexpr int kSelectFromDayId = 4242;  // "Please select "From" Weekday"
inline constexpr int kSelectToDayId = 4243;    // "Please select "To" Weekday"
inline constexpr int kViewCaptionId = 4130;    // "View"

inline constexpr int kNoDay = -1;  // a day list without a selection
inline constexpr int kTimeBoxChars = 2;

// The four time boxes: ON hour, ON minute, OFF hour, OFF minute.
enum class TimeBox { OnHour, OnMinute, OffHour, OffMinute };
inline constexpr int kTimeBoxCount = 4;

// The controls the dialog may hand the focus to.
enum class TimeSwitchFocus { None, FromDayList, ToDayList };

// The day lists take no typed characters: a day is chosen from the drop-down only.
constexpr bool DayListAcceptsCharacter(char32_t) { return false; }

// What the run-time refresh shows: the two cursors and the output status.
struct TimeSwitchRunView {
    double time_x = 0;      // the time cursor's x
    int weekday_track = 0;  // 0 Monday .. 6 Sunday
    CursorLines time_cursor{};
    CursorLines weekday_cursor{};
    int status_id = kOutputNotActiveId;  // OutputStatusLabel

    bool operator==(const TimeSwitchRunView&) const = default;
};

// The view of time switch `block` (0-based; outside 0..15 reads switch 1) at the local time `now`:
// the output is active when its signal (136 + block) is 1.
TimeSwitchRunView TimeSwitchRunViewOf(const SimulationState& state, int block,
                                      const LocalClockReading& now, const GraphGeometry& geometry);

class TimeSwitchDialog : public BlockDialogFrame {
public:
    // `clock` gives the run-time cursors their time; without one the dialog works as ever but
    // shows no cursors.
    TimeSwitchDialog(BlockDialogServices& services, LocalClock* clock);

    // The day lists' items, filled at the load: "Monday" .. "Sunday".
    std::array<std::string, kGraphDays> day_items;

    // What the window shows.
    int day1 = kNoDay;  // FromDayList's index: day 1 is day1 + 1
    int day2 = kNoDay;  // ToDayList's index
    std::array<std::string, kTimeBoxCount> times{"00", "00", "00", "00"};  // the four time boxes
    bool comment_frame_visible = true;
    bool time_cursor_visible = false;  // both cursors' arrows: in run mode, with a clock
    bool settings_enabled = true;      // the day lists, the time boxes and "View"
    GraphGeometry geometry;            // set by the window after its rescaling
    WeeklyGraph graph;
    TimeSwitchFocus focus = TimeSwitchFocus::None;  // where a refused OK puts the focus

    // The user's events.
    void ClickDay1(int index);
    void ClickDay2(int index);
    // Typed or pasted into a time box: digits only, at most two; above 23 or 59 it reads the
    // limit at once.
    KeptEdit EditTime(TimeBox box, std::string_view text);
    void LeaveTime(TimeBox box);  // two digits, the limit above it
    void View() { UpdateGraph(); }

    // Rows 1 to 6 of the current switch from the lists and boxes, edited or not.
    void SaveClockSettings();
    // The graph from the lists and boxes as they stand, not from the table.
    void UpdateGraph();
    // In run mode "&Update" goes with the boxes: off when all four read 0.
    void EnableClockUpdate();

    // The run-time refresh of the switch on show at the clock's time; without a clock the cursors
    // stay at their start (and hidden).
    TimeSwitchRunView UpdateFieldsInRunTime() const;

protected:
    void ShowFields() override;
    void WriteFields() override { SaveClockSettings(); }
    bool CheckOk() override;
    void AfterRunUpdate() override { UpdateGraph(); }
    void SetModeControls() override;

private:
    LocalClock* clock_;

    void DayClicked(int& day, int index);
    void TimeChanged(TimeBox box, std::string text);
};

}  // namespace plinkqv
