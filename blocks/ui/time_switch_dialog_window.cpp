/*
 * Shows and edits a weekday and time-of-day switch, while a TimeSwitchDialog holds the values and
 * takes the decisions. The constructor builds the controls, hands the shared ones to the base
 * window, connects the events and only then finishes the load; each step needs the one before it.
 * User events go to the logic through Forward and AttachNumericBox, and SyncFields copies the
 * logic's state back into the controls. In run mode RefreshRunView asks the logic for a fresh view
 * and compares it with the last one shown, so that an unchanged view costs no writing.
 */
#include "blocks/ui/time_switch_dialog_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "blocks/ui/block_picture.h"
#include "blocks/ui/block_widget_hooks.h"
#include "blocks/ui/time_switch_graph_widget.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"

namespace plinkqv {
namespace {

// Design size in twips. The width is the graph's 7440 with a margin of 120 on both sides; the
// height is the buttons' top 5820 plus their 390 plus 150 below.
constexpr int kDesignWidth = 7680;
constexpr int kDesignHeight = 6360;

// The position is in design twips relative to `parent`. The label is returned so that
// BuildSettings can tie a day list to it with setBuddy; the other callers drop the result.
QLabel* Caption(const char* text, const char* name, int tag, QWidget* parent, int left, int top,
                int width, int height) {
    auto* label = MakeControl<QLabel>(parent, name, text, tag);
    PlaceTwips(label, left, top, width, height);
    return label;
}

}  // namespace

// Creates the logic first and passes it on, because the base window needs a reference to it before
// any member of this class exists.
TimeSwitchDialogWindow::TimeSwitchDialogWindow(BlockDialogServices& services,
                                               BlockWindowServices window_services, QWidget* parent)
    : TimeSwitchDialogWindow(
          std::make_unique<TimeSwitchDialog>(services, window_services.local_clock),
          window_services, parent) {}

// The base is initialised before logic_, so it takes its reference while the parameter still owns
// the dialog. The move afterwards changes the owner but not the object's address, so that
// reference stays good; the base must not be given *logic_, which is not yet constructed at that
// point.
TimeSwitchDialogWindow::TimeSwitchDialogWindow(std::unique_ptr<TimeSwitchDialog> logic,
                                               BlockWindowServices window_services, QWidget* parent)
    : BlockDialogWindow(*logic, window_services, parent), logic_(std::move(logic)) {
    setWindowTitle("Time switches (RTC)");
    BuildControls();
    // One set of names fills both lists and the graph, so list index d and track d stand for the
    // same day.
    std::array<QString, kGraphDays> names;
    for (size_t d = 0; d < names.size(); ++d) {
        names[d] = QString::fromStdString(logic_->day_items[d]);
        FromDayList->addItem(names[d]);
        ToDayList->addItem(names[d]);
    }
    // A combo box selects its first item when it is filled from empty. Index -1 takes that choice
    // back, so no day appears chosen before the logic's own days are shown.
    FromDayList->setCurrentIndex(-1);
    ToDayList->setCurrentIndex(-1);
    WeeklyGraphPicture->SetDayNames(names);
    // The controls are matched by position. The empty braces stand where the timer window passes
    // its input check boxes, as this window has none. The pointers have no value before
    // BuildControls, so this call cannot move above it.
    AttachFrame({NumberList,
                 LockedOptions[0],
                 LockedOptions[1],
                 CommentBox,
                 UsedInProgramCheck,
                 {},
                 OkButton,
                 CancelButton,
                 clock_running});
    WireControls();
    FinishLoad(kDesignWidth, kDesignHeight, SymbolPicture);
    // Drawn to the label's present pixel size, so it has to follow FinishLoad, which may have
    // re-laid out the window.
    SymbolPicture->setPixmap(BlockPicture(SymbolPicture->size(), "RTC", {}, "ON / OFF", "Q"));
    // The graph's positions follow the re-laid-out tracks.
    logic_->geometry = WeeklyGraphPicture->CurrentGeometry();
    WeeklyGraphPicture->SetGraph(logic_->graph, logic_->geometry);
}

TimeSwitchDialogWindow::~TimeSwitchDialogWindow() = default;

void TimeSwitchDialogWindow::BuildControls() {
    NumberList = MakeControl<QComboBox>(this, "Combo3");
    PlaceTwips(NumberList, 120, 120, 1800, 315);
    UsedInProgramCheck =
        MakeControl<QCheckBox>(this, "Check1", "Used in program", kUsedInProgramId);
    PlaceTwips(UsedInProgramCheck, 2100, 150, 2400, 255);
    BuildSettings();

    LockedFrame = MakeControl<QGroupBox>(this, "LockedFrame", "Locked", 4166);
    PlaceTwips(LockedFrame, 5760, 540, 1800, 735);
    LockedOptions[0] = MakeControl<QRadioButton>(LockedFrame, "Option1_0", "Yes");
    PlaceTwips(LockedOptions[0], 180, 330, 780, 255);
    LockedOptions[1] = MakeControl<QRadioButton>(LockedFrame, "Option1_1", "No");
    PlaceTwips(LockedOptions[1], 960, 330, 780, 255);
    // The two buttons share a parent, so Qt keeps them exclusive and checking "Yes" later clears
    // this one.
    LockedOptions[1]->setChecked(true);

    SymbolPicture = MakeControl<QLabel>(this, "Picture2");
    SymbolPicture->setProperty(kControlKindProperty, "PictureBox");
    SymbolPicture->setAlignment(Qt::AlignCenter);
    PlaceTwips(SymbolPicture, 5760, 1380, 1800, 1020);

    CommentFrame = MakeControl<QGroupBox>(this, "Frame4", "Comments", 4167);
    PlaceTwips(CommentFrame, 120, 2520, 7440, 720);
    CommentBox = MakeControl<QLineEdit>(CommentFrame, "Text20");
    PlaceTwips(CommentBox, 120, 300, 7200, 300);
    // In run mode the status frame takes the comment frame's place.
    clock_running =
        MakeControl<QGroupBox>(this, "clock_running", "Current status", kCurrentStatusId);
    PlaceTwips(clock_running, 120, 2520, 7440, 720);
    OutputStatusLabel = MakeControl<QLabel>(clock_running, "Label6");
    PlaceTwips(OutputStatusLabel, 120, 330, 7200, 255);
    // Both frames fill the same rectangle, so one of them has to be hidden. SyncFields switches
    // only the comment frame; this one is handed to the base window through AttachFrame.
    clock_running->hide();

    // The graph ends at 3360 + 2340 = 5700 twips, which leaves 120 above the buttons at 5820.
    WeeklyGraphPicture = new WeeklyGraphWidget(this);
    PlaceTwips(WeeklyGraphPicture, 120, 3360, WeeklyGraphWidget::kDesignWidth,
               WeeklyGraphWidget::kDesignHeight);

    OkButton = MakeControl<QPushButton>(this, "Command2", "&OK", kOkCaptionId);
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 4800, 5820, 1335, 390);
    CancelButton = MakeControl<QPushButton>(this, "Command1", "Ca&ncel", kCancelCaptionId);
    PlaceTwips(CancelButton, 6225, 5820, 1335, 390);
}

void TimeSwitchDialogWindow::BuildSettings() {
    BlockSettingsFrame = MakeControl<QGroupBox>(this, "Frame1", "Block settings", 4005);
    PlaceTwips(BlockSettingsFrame, 120, 540, 5580, 1860);
    Caption("Weekday settings :", "WeekdayHeading", 4006, BlockSettingsFrame, 180, 270, 2460, 255);
    QLabel* from = Caption("From :", "FromLabel", 4008, BlockSettingsFrame, 180, 660, 780, 255);
    FromDayList = MakeControl<QComboBox>(BlockSettingsFrame, "Combo1");
    PlaceTwips(FromDayList, 960, 630, 1620, 315);
    from->setBuddy(FromDayList);
    QLabel* to = Caption("To :", "ToLabel", 4009, BlockSettingsFrame, 180, 1080, 780, 255);
    ToDayList = MakeControl<QComboBox>(BlockSettingsFrame, "Combo2");
    PlaceTwips(ToDayList, 960, 1050, 1620, 315);
    to->setBuddy(ToDayList);

    Caption("Daily duration :", "DurationHeading", 4007, BlockSettingsFrame, 2820, 270, 2580, 255);
    Caption("HH        :       MM", "TimeHeading", 0, BlockSettingsFrame, 4050, 480, 1500, 225);
    Caption("Start time :", "StartLabel", 4010, BlockSettingsFrame, 2820, 750, 1200, 255);
    Caption("End time :", "EndLabel", 4011, BlockSettingsFrame, 2820, 1170, 1200, 255);
    OnHourBox = MakeControl<QLineEdit>(BlockSettingsFrame, "Text1", "00");
    OnMinuteBox = MakeControl<QLineEdit>(BlockSettingsFrame, "Text2", "00");
    OffHourBox = MakeControl<QLineEdit>(BlockSettingsFrame, "Text3", "00");
    OffMinuteBox = MakeControl<QLineEdit>(BlockSettingsFrame, "Text4", "00");
    // TimeBoxes copies the four pointers, so it may be called only once all four boxes have been
    // created.
    const std::array<QLineEdit*, kTimeBoxCount> boxes = TimeBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Boxes 0 and 1 form the upper ON row, 2 and 3 the lower OFF row; even indices are hours,
        // odd ones minutes. Box 3, the OFF minute, lands at 4800, 1140. An hour box ends at 4080 +
        // 480 = 4560, so the colon at 4620 fits before the minutes.
        const int top = i < 2 ? 720 : 1140;
        boxes[i]->setAlignment(Qt::AlignCenter);
        PlaceTwips(boxes[i], i % 2 == 0 ? 4080 : 4800, top, 480, 300);
    }
    Caption(":", "StartColon", 0, BlockSettingsFrame, 4620, 750, 120, 255);
    Caption(":", "EndColon", 0, BlockSettingsFrame, 4620, 1170, 120, 255);
    ViewButton = MakeControl<QPushButton>(BlockSettingsFrame, "Command3", "View", kViewCaptionId);
    PlaceTwips(ViewButton, 4080, 1470, 1200, 315);
}

void TimeSwitchDialogWindow::WireControls() {
    for (QComboBox* list : {FromDayList, ToDayList})
        DiscardTypedCharacters(this, list, DayListAcceptsCharacter);
    // `activated` is emitted for the user's choice and not for setCurrentIndex, so SyncFields can
    // set a list without sending the day back to the logic.
    Forward(FromDayList, &QComboBox::activated, [this](int index) { logic_->ClickDay1(index); });
    Forward(ToDayList, &QComboBox::activated, [this](int index) { logic_->ClickDay2(index); });
    const std::array<QLineEdit*, kTimeBoxCount> boxes = TimeBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The cast relies on TimeBox numbering its values in the order of TimeBoxes: ON hour, ON
        // minute, OFF hour, OFF minute. Changing either order alone would send a box's text to the
        // wrong time.
        const auto which = static_cast<TimeBox>(i);
        AttachNumericBox(
            boxes[i],
            [this, which](std::string_view text) { return logic_->EditTime(which, text); },
            [this, which] { logic_->LeaveTime(which); });
    }
    Forward(ViewButton, &QPushButton::clicked, [this] { logic_->View(); });
}

void TimeSwitchDialogWindow::SyncFields() {
    const TimeSwitchDialog& d = *logic_;
    SetCurrentIndexIfChanged(FromDayList, d.day1);
    SetCurrentIndexIfChanged(ToDayList, d.day2);
    const std::array<QLineEdit*, kTimeBoxCount> boxes = TimeBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) ShowKept(boxes[i], {d.times[i], d.times[i].size()});
    // The casts give the braced list one element type; the lists and the button have different
    // pointer types, from which none could be deduced.
    for (QWidget* setting : {static_cast<QWidget*>(FromDayList), static_cast<QWidget*>(ToDayList),
                             static_cast<QWidget*>(ViewButton)})
        SetEnabledIfChanged(setting, d.settings_enabled);
    for (QLineEdit* box : boxes) SetEnabledIfChanged(box, d.settings_enabled);
    SetVisibleIfChanged(CommentFrame, d.comment_frame_visible);
    WeeklyGraphPicture->SetGraph(d.graph, d.geometry);
    // Only the visibility comes from here; the cursors' positions arrive through RefreshRunView.
    WeeklyGraphPicture->SetCursorsVisible(d.time_cursor_visible);
}

// Moves the focus to the day list that the logic has named. With None the focus stays where it is.
void TimeSwitchDialogWindow::AfterOk() {
    switch (logic_->focus) {
    case TimeSwitchFocus::FromDayList: FromDayList->setFocus(Qt::OtherFocusReason); break;
    case TimeSwitchFocus::ToDayList: ToDayList->setFocus(Qt::OtherFocusReason); break;
    case TimeSwitchFocus::None: break;
    }
}

void TimeSwitchDialogWindow::RefreshRunView() {
    const TimeSwitchRunView view = logic_->UpdateFieldsInRunTime();
    // The optional is empty until the first refresh, so the first view is written whatever it
    // holds.
    if (shown_view_ && *shown_view_ == view) return;
    // The graph repaints only for moved cursors; the label is written only for a new status.
    if (logic_->time_cursor_visible)
        WeeklyGraphPicture->SetCursors(view.time_cursor, view.weekday_cursor);
    // The ids are compared, not the texts, so no text is loaded while the status stays the same.
    if (!shown_view_ || view.status_id != shown_view_->status_id)
        SetTextIfChanged(OutputStatusLabel,
                         LoadQText(view.status_id, Frame().Texts().LanguageOffset()));
    // Stored last, because the comparisons above need the former view.
    shown_view_ = view;
}

}  // namespace plinkqv
