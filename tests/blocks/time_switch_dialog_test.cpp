/*
 * Checks the weekly switching dialog on two levels. The graph tests call the geometry functions
 * directly, with days numbered from 1 for Monday and times in minutes since midnight, and compare
 * bars and cursor lines in twips. The dialog tests share a fixture that stores parameter bytes in
 * a new program, opens the dialog on one block, drives it with edits, clicks, OK and block
 * changes, then reads back its public state, the recorded messages and the stored bytes. Stored
 * bytes, current block and simulation flag have to be set before the dialog is activated, because
 * what it shows depends on them.
 */
#include "blocks/time_switch_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/blocks/dialog_services_rig.h"

namespace plinkqv {
namespace {

constexpr GraphGeometry kDesign{};  // L 0, W 5772

// Which rows carry a bar, Monday first: "1000111".
std::string Rows(const WeeklyGraph& graph, bool continuation) {
    // The string index is the graph row, 0 for Monday, so a failed comparison shows which days
    // differ.
    std::string rows;
    for (const GraphRow& row : graph.rows)
        rows += (continuation ? row.continuation : row.own).visible ? '1' : '0';
    return rows;
}

// Covered days run forward from day 1 to day 2 and wrap after Sunday: 5 to 1 covers Friday,
// Saturday, Sunday and Monday, rows 4, 5, 6 and 0. When the off time is not later than the on
// time, a covered day also gets a continuation in the following row; Sunday's lands in the Monday
// row.
TEST(TimeSwitchGraph, CoveredDaysWrapFromSundayAndStandInForAMissingDay) {
    struct Case {
        int day1, day2, on, off;
        const char* own;
        const char* continuation;
    } cases[] = {
        {5, 1, 8 * 60, 17 * 60, "1000111", "0000000"},  // Friday to Monday
        {7, 7, 22 * 60, 6 * 60, "0000001", "1000000"},  // Sunday's night runs into Monday
        {1, 7, 8 * 60, 8 * 60, "1111111", "1111111"},
        {3, 0, 60, 120, "0010000", "0000000"},  // no day 2: day 1 alone
        {0, 2, 60, 120, "0100000", "0000000"},  // no day 1: day 2 alone
        {0, 0, 60, 120, "0000000", "0000000"},
        {9, 0, 60, 120, "0000000", "0000000"},  // not a day
    };
    for (const Case& c : cases) {
        const WeeklyGraph graph = ComputeWeeklyGraph(c.day1, c.day2, c.on, c.off, kDesign);
        EXPECT_EQ(Rows(graph, false), c.own) << c.day1 << "-" << c.day2;
        EXPECT_EQ(Rows(graph, true), c.continuation) << c.day1 << "-" << c.day2;
    }
}

// A time becomes minutes * 5772 / 1440 twips with the fraction cut off: 22:00 is 1320 minutes, so
// the bar starts at 5291 and is 481 wide up to midnight, and 06:00 gives a continuation of 1443.
// The left edge moves positions, not widths: 90 minutes are 360.75, so with left 600 the bar
// starts at 960. Equal times mean 24 hours: 08:00 to 08:00 is 3848 twips plus 1924 on the next
// day.
TEST(TimeSwitchGraph, BarsInTwips) {
    struct Case {
        int left, day, on, off;
        int row;
        GraphBar own;
        GraphBar next_day;  // the continuation bar in the following row
    } cases[] = {
        {0, 7, 22 * 60, 6 * 60, 6, {true, 5291, 481}, {true, 0, 1443}},
        {0, 1, 23 * 60 + 55, 23 * 60 + 59, 0, {true, 5735, 32}, {}},  // drawn from 23:51
        {0, 3, 8 * 60, 8 * 60, 2, {true, 1924, 3848}, {true, 0, 1924}},
        {0, 2, 0, 0, 1, {true, 0, 5772}, {true, 0, 0}},
        {600, 7, 22 * 60, 6 * 60, 6, {true, 5891, 481}, {true, 600, 1443}},
        {600, 1, 90, 91, 0, {true, 960, 4}, {}},
    };
    for (const Case& c : cases) {
        GraphGeometry geometry;
        geometry.left = c.left;
        const WeeklyGraph graph = ComputeWeeklyGraph(c.day, c.day, c.on, c.off, geometry);
        const size_t row = static_cast<size_t>(c.row);
        EXPECT_EQ(graph.rows[row].own, c.own) << c.on << "-" << c.off;
        EXPECT_EQ(graph.rows[(row + 1) % 7].continuation, c.next_day) << c.on << "-" << c.off;
    }
}

// 13:30 is 810 minutes, and 810 * 5772 / 1440 = 3246.75; the cursor keeps the fraction that the
// bars drop. The hour grid steps by 240 twips and ends at 5760, not at 5772, so cursor positions
// cannot be taken from grid lines.
TEST(TimeSwitchGraph, CursorsAndScale) {
    EXPECT_DOUBLE_EQ(TimeCursorX(kDesign, 13, 30), 3246.75);
    EXPECT_EQ(WeekdayTrack(3), 2);
    const CursorLines time = TimeCursorLines(kDesign, 3246.75);
    EXPECT_EQ(time[0], (GraphLine{3246.75, 0, 3246.75, 240}));
    // The second and third lines start at the end of the stem and run back 120 twips to either
    // side, which makes an arrowhead.
    EXPECT_EQ(time[1], (GraphLine{3246.75, 240, 3126.75, 120}));
    EXPECT_EQ(time[2], (GraphLine{3246.75, 240, 3366.75, 120}));
    const CursorLines weekday = WeekdayCursorLines(kDesign, 2);
    const double y = TrackTop(kDesign, 2);
    EXPECT_EQ(y, kDesign.track_top + 480);
    EXPECT_EQ(weekday[0].y1, y);
    EXPECT_EQ(weekday[0].y2, y);
    EXPECT_EQ(weekday[1].y2, y - 120);
    EXPECT_EQ(weekday[2].y2, y + 120);
    EXPECT_EQ(weekday[0].x1, 5772 + kDesign.weekday_cursor_gap);
    EXPECT_EQ(HourColumnLeft(kDesign, 23), 23 * 240);
    EXPECT_EQ(HourGridX(kDesign, 24), 24 * 240);
}

// The reading is a public field, so a test can move the time between two refreshes of one dialog.
class FixedClock : public LocalClock {
public:
    LocalClockReading Now() override { return reading; }
    LocalClockReading reading{13, 30, 3};  // Wednesday 13:30
};

class TimeSwitchDialogTest : public ::testing::Test, protected test::DialogServicesRig {
protected:
    TimeSwitchDialogTest() { ResetToNewProgram(program); }

    // Returns the stored byte itself, to set up as well as to check. Rows 1 to 6 hold day 1, day
    // 2, on hour, on minute, off hour and off minute. Row 0 holds flags, of which 0x02 locks the
    // settings in run mode.
    uint8_t& Row(int row, int block) {
        return program.time_switch_params[static_cast<size_t>(TimeSwitchIndex(row, block))];
    }
    void Store(int block, std::array<uint8_t, 6> rows) {
        for (int r = 0; r < 6; ++r) Row(r + 1, block) = rows[static_cast<size_t>(r)];
    }
    // A second call in one test destroys the earlier dialog before it builds the new one.
    TimeSwitchDialog& Open(int block, bool running = false) {
        session.simulation_running = running;
        dialogs.current_time_switch = block;
        dialog.emplace(services, &clock);
        dialog->Activate();
        return *dialog;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const RecordedMessage& m : messages.messages) shown.push_back(m.text);
        return shown;
    }

    // Declared before the dialog, so the clock outlives the dialog that is given its address.
    FixedClock clock;
    std::optional<TimeSwitchDialog> dialog;
};

TEST_F(TimeSwitchDialogTest, TimeBoxesHoldTheirLimitsAndTwoDigits) {
    struct Step {
        TimeBox box;
        const char* typed;  // nullptr: the focus leaves
        const char* shown;
    };
    // The steps of an inner list run in order on the same box. Limits act while typing ("25"
    // becomes "23"), but the leading zero is added when the focus leaves, so "7" stays "7" until
    // then. A letter or a third digit is refused and leaves the old text.
    const std::vector<std::vector<Step>> cases = {
        {{TimeBox::OnHour, "2", "2"}, {TimeBox::OnHour, "25", "23"}},
        {{TimeBox::OffMinute, "6", "6"}, {TimeBox::OffMinute, "60", "59"}},
        {{TimeBox::OnMinute, "7", "7"}, {TimeBox::OnMinute, nullptr, "07"}},
        {{TimeBox::OffHour, "", ""}, {TimeBox::OffHour, nullptr, "00"}},
        {{TimeBox::OnHour, "1", "1"}, {TimeBox::OnHour, "1a", "1"}, {TimeBox::OnHour, "123", "1"}},
    };
    Store(0, {1, 5, 0, 0, 0, 0});
    TimeSwitchDialog& d = Open(0);
    for (const auto& steps : cases)
        for (const Step& s : steps) {
            if (s.typed)
                d.EditTime(s.box, s.typed);
            else
                d.LeaveTime(s.box);
            EXPECT_EQ(d.times[static_cast<size_t>(s.box)], s.shown) << (s.typed ? s.typed : "left");
        }
    EXPECT_TRUE(d.Edited());
    for (int box = 0; box < kTimeBoxCount; ++box) d.EditTime(static_cast<TimeBox>(box), "0");
    EXPECT_TRUE(d.controls.ok_enabled);  // the zero rule is run mode's
}

// OK checks day 1 before day 2 and both before it writes, so a refused OK leaves the program equal
// to the copy taken before the edits.
TEST_F(TimeSwitchDialogTest, OkRefusesAMissingDayAndPutsTheFocusOnItsList) {
    TimeSwitchDialog& d = Open(2);
    const LadderProgram before = program;
    d.EditTime(TimeBox::OnHour, "8");
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Please select \"From\" Weekday"});
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(d.focus, TimeSwitchFocus::FromDayList);
    EXPECT_TRUE(program == before);
    EXPECT_TRUE(d.Loaded());

    // The lists count from 0 and the stored days from 1: index 4 is Friday, stored as 5.
    d.ClickDay1(4);
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(Shown().back(), "Please select \"To\" Weekday");
    EXPECT_EQ(d.focus, TimeSwitchFocus::ToDayList);
    EXPECT_TRUE(program == before);

    d.ClickDay2(0);  // Friday to Monday, 08:00 to 00:00
    EXPECT_TRUE(d.Ok());
    EXPECT_EQ(d.focus, TimeSwitchFocus::None);
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(Row(row, 2), (std::array<uint8_t, 6>{5, 1, 8, 0, 0, 0}[row - 1])) << row;
    EXPECT_TRUE(session.program_modified);
    EXPECT_FALSE(dialogs.time_switch_form_loaded);
}

TEST_F(TimeSwitchDialogTest, YesAtThePromptStoresAnEmptyListAsNoDay) {
    Store(0, {3, 9, 7, 5, 18, 45});  // day 2 reads as none
    Store(1, {1, 1, 1, 2, 3, 4});
    TimeSwitchDialog& d = Open(0);
    d.EditTime(TimeBox::OffMinute, "3");
    // The answer has to be queued before the block changes, because the prompt comes up inside
    // SelectBlock.
    messages.Script({MsgAnswer::Yes});
    d.SelectBlock(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Save Clock1 ?"});
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(Row(row, 0), (std::array<uint8_t, 6>{3, 0, 7, 5, 18, 3}[row - 1])) << row;
    EXPECT_EQ(d.times, (std::array<std::string, 4>{"01", "02", "03", "04"}));
}

TEST_F(TimeSwitchDialogTest, ShowGoesOnPastAStoredDayAboveSeven) {
    Store(4, {9, 2, 7, 5, 30, 45});  // a stored hour above 23 shows as 23
    // A contact on the tenth rung refers to block 4 by its number counted from 1, hence the 5
    // added to the base.
    program.ladder_cells[static_cast<size_t>(9 * kRungBytes + ContactCodeSlot(2))] =
        ElementCode::TimeSwitchNc;
    program.ladder_cells[static_cast<size_t>(9 * kRungBytes + ContactNumberSlot(2))] =
        static_cast<uint8_t>(OperandNumberBase + 5);
    TimeSwitchDialog& d = Open(4);
    EXPECT_EQ(d.day1, kNoDay);
    EXPECT_EQ(d.day2, 1);
    EXPECT_EQ(d.times, (std::array<std::string, 4>{"07", "05", "23", "45"}));
    EXPECT_EQ(Rows(d.graph, false), "0100000");
    // The bar starts at 07:05, 425 minutes or 1703 twips, and runs to 23:45, the limited off time:
    // 1000 minutes, 4008 twips.
    EXPECT_EQ(d.graph.rows[1].own, (GraphBar{true, 1703, 4008}));
    EXPECT_TRUE(d.used_in_program);
    EXPECT_FALSE(d.Edited());
    EXPECT_EQ(d.day_items[0], "Monday");
    EXPECT_EQ(d.day_items[6], "Sunday");

    d.SelectBlock(5);
    EXPECT_FALSE(d.used_in_program);
}

TEST_F(TimeSwitchDialogTest, RunModeUpdatesTheRunningSwitchAndFollowsTheClock) {
    Store(6, {1, 5, 8, 0, 17, 0});
    TimeSwitchDialog& d = Open(6, true);
    EXPECT_TRUE(d.controls.run_frame_visible);
    EXPECT_FALSE(d.controls.ok_enabled);
    EXPECT_FALSE(d.comment_frame_visible);
    EXPECT_TRUE(d.time_cursor_visible);
    EXPECT_TRUE(d.settings_enabled);

    d.EditTime(TimeBox::OnHour, "0");
    EXPECT_TRUE(d.controls.ok_enabled);  // 17:00 still stands
    d.EditTime(TimeBox::OffHour, "0");
    EXPECT_FALSE(d.controls.ok_enabled);  // 00:00 to 00:00
    // A changed day is enough to enable the button even though both times are 00:00.
    d.ClickDay2(6);
    EXPECT_TRUE(d.controls.ok_enabled);
    EXPECT_EQ(Rows(d.graph, false), "1111100");  // not redrawn by the edits

    // In run mode OK returns false after a successful write too, since the dialog stays open. The
    // stored bytes show that it wrote, and the graph is redrawn at this point.
    EXPECT_FALSE(d.Ok());
    EXPECT_TRUE(d.Loaded());
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(Row(row, 6), (std::array<uint8_t, 6>{1, 7, 0, 0, 0, 0}[row - 1])) << row;
    EXPECT_EQ(Rows(d.graph, false), "1111111");
    EXPECT_EQ(d.graph.rows[3].own, (GraphBar{true, 0, 5772}));

    simulation.signal_image[136 + 6] = 1;
    TimeSwitchRunView view = d.UpdateFieldsInRunTime();
    EXPECT_DOUBLE_EQ(view.time_x, 3246.75);
    EXPECT_EQ(view.weekday_track, 2);
    EXPECT_EQ(view.status_id, kOutputActiveId);
    simulation.signal_image[136 + 6] = 0;
    // Sunday 23:59 is the last minute of the week: track 6 and minute 1439 of 1440, just short of
    // the right edge.
    clock.reading = {23, 59, 7};
    view = d.UpdateFieldsInRunTime();
    EXPECT_EQ(view.status_id, kOutputNotActiveId);
    EXPECT_EQ(view.weekday_cursor, WeekdayCursorLines(d.geometry, 6));
    EXPECT_DOUBLE_EQ(view.time_x, 1439 * 5772 / 1440.0);
}

// Without a local clock the dialog works in both modes; run mode only shows no cursors.
TEST_F(TimeSwitchDialogTest, WithoutAClockTheDialogWorksWithoutCursors) {
    Store(3, {2, 4, 8, 0, 17, 0});
    session.simulation_running = true;
    dialogs.current_time_switch = 3;
    dialog.emplace(services, nullptr);
    TimeSwitchDialog& d = *dialog;
    d.Activate();
    EXPECT_FALSE(d.time_cursor_visible);
    simulation.signal_image[136 + 3] = 1;
    EXPECT_EQ(d.UpdateFieldsInRunTime().status_id, kOutputActiveId);
    // Row 5 is the off hour; the write in run mode does not depend on a clock.
    d.EditTime(TimeBox::OffHour, "18");
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(Row(5, 3), 18);
    EXPECT_TRUE(d.Loaded());
}

TEST_F(TimeSwitchDialogTest, RunModeRefusesAMissingDayAndKeepsALockedSwitch) {
    Store(1, {0, 0, 8, 0, 17, 0});
    TimeSwitchDialog& d = Open(1, true);
    d.EditTime(TimeBox::OnMinute, "5");
    EXPECT_TRUE(d.controls.ok_enabled);
    // False alone does not tell a refusal from an update here, so the message, the focus and the
    // unchanged on minute in row 4 are checked as well.
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Please select \"From\" Weekday"});
    EXPECT_EQ(d.focus, TimeSwitchFocus::FromDayList);
    EXPECT_EQ(Row(4, 1), 0);

    Row(0, 1) = 0x02;
    EXPECT_FALSE(Open(1, true).settings_enabled);
    EXPECT_TRUE(Open(1, false).settings_enabled);
}

}  // namespace
}  // namespace plinkqv
