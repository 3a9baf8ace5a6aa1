/*
 * Keeps the state of a time switch's dialog without touching a window: a weekday range, four time
 * texts and the weekly graph made from them. ShowFields loads the stored switch into that state,
 * the click and edit handlers change it, and SaveClockSettings writes it back; CheckOk refuses
 * while a day is missing. The graph is recomputed on a show, on View and after a run update, not
 * while typing. In run mode the clock and the simulation feed a separate view of cursors and
 * output status.
 */
#include "blocks/time_switch_dialog.h"

#include <algorithm>

#include "blocks/digit_text.h"

namespace plinkqv {
namespace {

constexpr int Limit(TimeBox box) {
    return box == TimeBox::OnHour || box == TimeBox::OffHour ? 23 : 59;
}

constexpr size_t At(TimeBox box) { return static_cast<size_t>(box); }

// A list position from a stored day: 1 .. 7 select Monday .. Sunday, anything else none.
int DayIndex(uint8_t day) { return day >= 1 && day <= kGraphDays ? day - 1 : kNoDay; }

// The reverse of DayIndex: index 0 stores 1 and index 6 stores 7, while kNoDay stores 0, the value
// that DayIndex turns back into no selection.
uint8_t StoredDay(int index) {
    return static_cast<uint8_t>(index >= 0 && index < kGraphDays ? index + 1 : 0);
}

}  // namespace

TimeSwitchRunView TimeSwitchRunViewOf(const SimulationState& state, int block,
                                      const LocalClockReading& now, const GraphGeometry& geometry) {
    TimeSwitchRunView view;
    view.time_x = TimeCursorX(geometry, now.hour, now.minute);
    view.weekday_track = WeekdayTrack(now.weekday);
    view.time_cursor = TimeCursorLines(geometry, view.time_x);
    view.weekday_cursor = WeekdayCursorLines(geometry, view.weekday_track);
    const int n = block >= 0 && block < kTimeSwitchCount ? block : 0;
    view.status_id = OutputLineId(state, OperandKind::TimeSwitches, n);
    return view;
}

TimeSwitchDialog::TimeSwitchDialog(BlockDialogServices& services, LocalClock* clock)
    : BlockDialogFrame(BlockDialog::TimeSwitch, services), clock_(clock) {
    for (int d = 0; d < kGraphDays; ++d)
        day_items[static_cast<size_t>(d)] = Texts().Text(DayNameId(d));
}

void TimeSwitchDialog::ShowFields() {
    // Choosing a day by code clicks the list like the user does; a stored day above 7 has no
    // item and shows as none, and the switch's times still follow.
    const TimeSwitchView block = TimeSwitch(Program(), Block());
    day1 = DayIndex(block.FirstDay());
    day2 = DayIndex(block.LastDay());
    if (day1 != kNoDay) DayClicked(day1, day1);
    if (day2 != kNoDay) DayClicked(day2, day2);
    for (int i = 0; i < kTimeBoxCount; ++i) {
        const auto box = static_cast<TimeBox>(i);
        TimeChanged(box, DigitText(block.TimeField(i), 2));  // above the limit: the limit
    }
    UpdateGraph();
}

// The day is passed by reference so that both lists share this path. OK is enabled here without a
// look at the times; in run mode the next changed time decides it anew.
void TimeSwitchDialog::DayClicked(int& day, int index) {
    day = index;
    SetEdited();
    controls.ok_enabled = true;
}

void TimeSwitchDialog::ClickDay1(int index) {
    if (index >= 0 && index < kGraphDays) DayClicked(day1, index);
}

void TimeSwitchDialog::ClickDay2(int index) {
    if (index >= 0 && index < kGraphDays) DayClicked(day2, index);
}

KeptEdit TimeSwitchDialog::EditTime(TimeBox box, std::string_view text) {
    const std::string& before = times[At(box)];
    KeptEdit kept = KeepNumericEdit(before, text, IsDigitCharacter, kTimeBoxChars);
    if (kept.text == before) return kept;
    TimeChanged(box, kept.text);
    // TimeChanged may have lowered the value: 2 followed by 7 in an hour box gives 27, which
    // becomes 23, so the caller gets the stored text with the position after its last character.
    if (times[At(box)] != kept.text) kept = {times[At(box)], times[At(box)].size()};
    return kept;
}

void TimeSwitchDialog::TimeChanged(TimeBox box, std::string text) {
    std::string& shown = times[At(box)];
    if (text == shown) return;  // setting the same text raises no change
    shown = std::move(text);
    SetEdited();
    if (DigitBoxValue(shown) > Limit(box)) shown = DigitText(Limit(box), 2);
    EnableClockUpdate();
}

void TimeSwitchDialog::LeaveTime(TimeBox box) {
    // A box left at 7 becomes 07; TimeChanged then marks the dialog edited even though the value
    // is the same.
    TimeChanged(box, DigitText(std::min(DigitBoxValue(times[At(box)]), Limit(box)), 2));
}

void TimeSwitchDialog::EnableClockUpdate() {
    if (!RunMode()) return;
    controls.ok_enabled = std::any_of(times.begin(), times.end(),
                                      [](const std::string& t) { return DigitBoxValue(t) != 0; });
}

// Values are held to 255 before the cast so that a larger number cannot wrap round in the stored
// byte.
void TimeSwitchDialog::SaveClockSettings() {
    const TimeSwitchView block = TimeSwitch(Program(), Block());
    block.SetFirstDay(StoredDay(day1));
    block.SetLastDay(StoredDay(day2));
    // The boxes in order: ON hour, ON minute, OFF hour, OFF minute.
    for (int i = 0; i < kTimeBoxCount; ++i)
        block.SetTimeField(
            i, static_cast<uint8_t>(std::min(DigitBoxValue(times[static_cast<size_t>(i)]), 255)));
}

void TimeSwitchDialog::UpdateGraph() {
    const auto value = [this](TimeBox box) { return DigitBoxValue(times[At(box)]); };
    // 07:30 goes in as 7 * 60 + 30 = 450 minutes.
    graph = ComputeWeeklyGraph(StoredDay(day1), StoredDay(day2),
                               value(TimeBox::OnHour) * 60 + value(TimeBox::OnMinute),
                               value(TimeBox::OffHour) * 60 + value(TimeBox::OffMinute), geometry);
}

bool TimeSwitchDialog::CheckOk() {
    // A refusal sets the focus target, so the one left by an earlier refusal is cleared first.
    focus = TimeSwitchFocus::None;
    if (day1 == kNoDay) {
        Refuse(kSelectFromDayId);
        focus = TimeSwitchFocus::FromDayList;
        return false;
    }
    if (day2 == kNoDay) {
        Refuse(kSelectToDayId);
        focus = TimeSwitchFocus::ToDayList;
        return false;
    }
    return true;
}

void TimeSwitchDialog::SetModeControls() {
    const bool run = RunMode();
    comment_frame_visible = !run;
    time_cursor_visible = run && clock_;
    settings_enabled = !run || !locked;
}

TimeSwitchRunView TimeSwitchDialog::UpdateFieldsInRunTime() const {
    const LocalClockReading now = clock_ ? clock_->Now() : LocalClockReading{};
    return TimeSwitchRunViewOf(services_.simulation, Block(), now, geometry);
}

}  // namespace plinkqv
