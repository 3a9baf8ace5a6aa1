/*
 * Builds the window of the time switch dialog in Qt and ties it to a TimeSwitchDialog that holds
 * the state. Construction creates the controls at design positions in twips, fills the day lists,
 * hands the shared controls to the frame, connects the events and then finishes the load, after
 * which sizes can be read for the picture and the graph. User events go to the logic object;
 * SyncFields copies its state back into the widgets, and RefreshRunView shows the run-time cursors
 * and status, skipping what has not changed.
 */
#include "blocks/time_switch_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <numbers>

#include "blocks/block_widget_hooks.h"
#include "blocks/time_switch_graph_widget.h"
#include "localization/form_relayout.h"
#include "localization/localize_form.h"

namespace plinkqv {
namespace {

constexpr int kDesignWidth = 7680;
constexpr int kDesignHeight = 6360;

// Returns the widget with its own type, so that creation, naming and assignment fit in one
// statement. The tag is the caption's text id in digits: the View button carries 4130, the value
// of kViewCaptionId. Texts such as the colons pass none and get no tag property.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const char* tag = nullptr) {
    widget->setObjectName(name);
    if (tag) widget->setProperty(kTagProperty, tag);
    return widget;
}

QLabel* Caption(const char* text, const char* name, const char* tag, QWidget* parent, int left,
                int top, int width, int height) {
    auto* label = Named(new QLabel(text, parent), name, tag);
    PlaceTwips(label, left, top, width, height);
    return label;
}

// The time switch block: a clock face driving the output Q.
QPixmap TimeSwitchBlockPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    // Everything is a fraction of the label's size: the block spans 15 to 75 percent of the width,
    // which leaves the right side for the output line up to 92 percent and the Q above it.
    const QRectF block(w * 0.15, h * 0.08, w * 0.6, h * 0.84);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(224, 240, 255));
    p.drawRect(block);
    p.drawLine(QPointF(block.right(), h * 0.5), QPointF(w * 0.92, h * 0.5));
    // The shorter side sets the radius so that the face fits the block: for a picture of 100 by
    // 100 the block is 60 by 84 and the radius 20.4.
    const double radius = std::min(block.width(), block.height()) * 0.34;
    const QPointF centre = block.center();
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = hour * std::numbers::pi / 6;
        // Widget y grows downwards, hence the minus sign: hour 0 points to (0, -1), straight up,
        // and hour 3 to (1, 0), so the hours run clockwise.
        const QPointF dir(std::sin(angle), -std::cos(angle));
        p.drawLine(centre + dir * radius * 0.82, centre + dir * radius);
    }
    p.drawLine(centre, centre + QPointF(0, -radius * 0.75));           // minutes at 12
    p.drawLine(centre, centre + QPointF(radius * 0.5, radius * 0.1));  // hours near 3
    QFont font = p.font();
    font.setPixelSize(std::max(8, static_cast<int>(h * 0.16)));
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(block.right() + 2, h * 0.5 - h * 0.3, w - block.right() - 2, h * 0.25),
               Qt::AlignCenter, "Q");
    return picture;
}

}  // namespace

frmTimeswitchBlock::frmTimeswitchBlock(BlockDialogServices& services,
                                       BlockWindowServices window_services, QWidget* parent)
    : frmTimeswitchBlock(std::make_unique<TimeSwitchDialog>(services, window_services.local_clock),
                         window_services, parent) {}

// The base class takes a reference to the logic object before logic_ takes ownership. Moving the
// unique_ptr leaves the object at its address, so that reference stays good.
frmTimeswitchBlock::frmTimeswitchBlock(std::unique_ptr<TimeSwitchDialog> logic,
                                       BlockWindowServices window_services, QWidget* parent)
    : BlockDialogWindow(*logic, window_services, parent), logic_(std::move(logic)) {
    setWindowTitle("Time switches (RTC)");
    BuildControls();
    std::array<QString, kGraphDays> names;
    for (size_t d = 0; d < names.size(); ++d) {
        names[d] = QString::fromStdString(logic_->day_items[d]);
        Combo1->addItem(names[d]);
        Combo2->addItem(names[d]);
    }
    // Qt selects the first item when it is added to an empty combo box; -1 undoes this, since a
    // stored day may be none.
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    Picture1->SetDayNames(names);
    AttachFrame(
        {Combo3, Option1[0], Option1[1], Text20, Check1, {}, Command2, Command1, clock_running});
    WireControls();
    FinishLoad(kDesignWidth, kDesignHeight);
    RestorePictureBoxScale(Picture2, window_services.metrics);
    // Drawn after FinishLoad and the scale step so that the pixmap is made for the size the label
    // ends up with.
    Picture2->setPixmap(TimeSwitchBlockPicture(Picture2->size()));
    // The graph's positions follow the re-laid-out tracks.
    logic_->geometry = Picture1->CurrentGeometry();
    Picture1->SetGraph(logic_->graph, logic_->geometry);
}

frmTimeswitchBlock::~frmTimeswitchBlock() = default;

void frmTimeswitchBlock::BuildControls() {
    Combo3 = Named(new QComboBox(this), "Combo3");
    PlaceTwips(Combo3, 120, 120, 1800, 315);
    Check1 = Named(new QCheckBox("Used in program", this), "Check1", "4016");
    PlaceTwips(Check1, 2100, 150, 2400, 255);
    // Widgets join Qt's tab chain as they are created, so this call's place puts the settings
    // between the check box and the lock options.
    BuildSettings();

    LockedFrame = Named(new QGroupBox("Locked", this), "LockedFrame", "4166");
    PlaceTwips(LockedFrame, 5760, 540, 1800, 735);
    // Radio buttons with the same parent exclude one another; LockedFrame as the parent keeps this
    // pair a group of its own.
    Option1[0] = Named(new QRadioButton("Yes", LockedFrame), "Option1_0");
    PlaceTwips(Option1[0], 180, 330, 780, 255);
    Option1[1] = Named(new QRadioButton("No", LockedFrame), "Option1_1");
    PlaceTwips(Option1[1], 960, 330, 780, 255);
    Option1[1]->setChecked(true);

    Picture2 = Named(new QLabel(this), "Picture2");
    Picture2->setProperty(kControlKindProperty, "PictureBox");
    Picture2->setAlignment(Qt::AlignCenter);
    PlaceTwips(Picture2, 5760, 1380, 1800, 1020);

    Frame4 = Named(new QGroupBox("Comments", this), "Frame4", "4167");
    PlaceTwips(Frame4, 120, 2520, 7440, 720);
    Text20 = Named(new QLineEdit(Frame4), "Text20");
    PlaceTwips(Text20, 120, 300, 7200, 300);
    // In run mode the status frame takes the comment frame's place.
    clock_running = Named(new QGroupBox("Current status", this), "clock_running", "4003");
    PlaceTwips(clock_running, 120, 2520, 7440, 720);
    Label6 = Named(new QLabel(clock_running), "Label6");
    PlaceTwips(Label6, 120, 330, 7200, 255);
    clock_running->hide();

    Picture1 = new WeeklyGraphWidget(this);
    PlaceTwips(Picture1, 120, 3360, WeeklyGraphWidget::kDesignWidth,
               WeeklyGraphWidget::kDesignHeight);

    Command2 = Named(new QPushButton("&OK", this), "Command2", "4084");
    Command2->setDefault(true);
    PlaceTwips(Command2, 4800, 5820, 1335, 390);
    Command1 = Named(new QPushButton("Ca&ncel", this), "Command1", "4085");
    PlaceTwips(Command1, 6225, 5820, 1335, 390);
}

void frmTimeswitchBlock::BuildSettings() {
    Frame1 = Named(new QGroupBox("Block settings", this), "Frame1", "4005");
    PlaceTwips(Frame1, 120, 540, 5580, 1860);
    Caption("Weekday settings :", "WeekdayHeading", "4006", Frame1, 180, 270, 2460, 255);
    QLabel* from = Caption("From :", "FromLabel", "4008", Frame1, 180, 660, 780, 255);
    Combo1 = Named(new QComboBox(Frame1), "Combo1");
    PlaceTwips(Combo1, 960, 630, 1620, 315);
    from->setBuddy(Combo1);
    QLabel* to = Caption("To :", "ToLabel", "4009", Frame1, 180, 1080, 780, 255);
    Combo2 = Named(new QComboBox(Frame1), "Combo2");
    PlaceTwips(Combo2, 960, 1050, 1620, 315);
    to->setBuddy(Combo2);

    Caption("Daily duration :", "DurationHeading", "4007", Frame1, 2820, 270, 2580, 255);
    Caption("HH        :       MM", "TimeHeading", nullptr, Frame1, 4050, 480, 1500, 225);
    Caption("Start time :", "StartLabel", "4010", Frame1, 2820, 750, 1200, 255);
    Caption("End time :", "EndLabel", "4011", Frame1, 2820, 1170, 1200, 255);
    Text1 = Named(new QLineEdit("00", Frame1), "Text1");
    Text2 = Named(new QLineEdit("00", Frame1), "Text2");
    Text3 = Named(new QLineEdit("00", Frame1), "Text3");
    Text4 = Named(new QLineEdit("00", Frame1), "Text4");
    const std::array<QLineEdit*, kTimeBoxCount> boxes = TimeBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Boxes 0 and 1 form the ON row and 2 and 3 the OFF row, with hours at even indexes: box
        // 2, the OFF hour, lands at 4080, 1140.
        const int top = i < 2 ? 720 : 1140;
        boxes[i]->setAlignment(Qt::AlignCenter);
        PlaceTwips(boxes[i], i % 2 == 0 ? 4080 : 4800, top, 480, 300);
    }
    Caption(":", "StartColon", nullptr, Frame1, 4620, 750, 120, 255);
    Caption(":", "EndColon", nullptr, Frame1, 4620, 1170, 120, 255);
    Command3 = Named(new QPushButton("View", Frame1), "Command3", "4130");
    PlaceTwips(Command3, 4080, 1470, 1200, 315);
}

void frmTimeswitchBlock::WireControls() {
    for (QComboBox* list : {Combo1, Combo2})
        DiscardTypedCharacters(this, list, DayListAcceptsCharacter);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so the
    // indexes that SyncFields writes do not come back here as clicks and mark the dialog edited.
    Forward(Combo1, &QComboBox::activated, [this](int index) { logic_->ClickDay1(index); });
    Forward(Combo2, &QComboBox::activated, [this](int index) { logic_->ClickDay2(index); });
    const std::array<QLineEdit*, kTimeBoxCount> boxes = TimeBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The position in TimeBoxes() is cast to a TimeBox, so both must keep the order ON hour,
        // ON minute, OFF hour, OFF minute. The lambdas outlive the loop and so hold the value by
        // copy.
        const auto which = static_cast<TimeBox>(i);
        AttachNumericBox(
            boxes[i],
            [this, which](std::string_view text) { return logic_->EditTime(which, text); },
            [this, which] { logic_->LeaveTime(which); });
    }
    Forward(Command3, &QPushButton::clicked, [this] { logic_->View(); });
}

void frmTimeswitchBlock::SyncFields() {
    const TimeSwitchDialog& d = *logic_;
    SetCurrentIndexIfChanged(Combo1, d.day1);
    SetCurrentIndexIfChanged(Combo2, d.day2);
    const std::array<QLineEdit*, kTimeBoxCount> boxes = TimeBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) ShowKept(boxes[i], {d.times[i], d.times[i].size()});
    for (QWidget* setting : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2),
                             static_cast<QWidget*>(Command3)})
        SetEnabledIfChanged(setting, d.settings_enabled);
    for (QLineEdit* box : boxes) SetEnabledIfChanged(box, d.settings_enabled);
    SetVisibleIfChanged(Frame4, d.comment_frame_visible);
    Picture1->SetGraph(d.graph, d.geometry);
    Picture1->SetCursorsVisible(d.time_cursor_visible);
}

void frmTimeswitchBlock::AfterOk() {
    switch (logic_->focus) {
    case TimeSwitchFocus::Combo1: Combo1->setFocus(Qt::OtherFocusReason); break;
    case TimeSwitchFocus::Combo2: Combo2->setFocus(Qt::OtherFocusReason); break;
    case TimeSwitchFocus::None: break;
    }
}

void frmTimeswitchBlock::RefreshRunView() {
    const TimeSwitchRunView view = logic_->UpdateFieldsInRunTime();
    // The cursor positions come from weekday, hour and minute, so refreshes within one minute end
    // here unless the output status changes.
    if (shown_view_ && *shown_view_ == view) return;
    // The graph repaints only for moved cursors; the label is written only for a new status.
    if (logic_->time_cursor_visible) Picture1->SetCursors(view.time_cursor, view.weekday_cursor);
    if (!shown_view_ || view.status_id != shown_view_->status_id)
        SetTextIfChanged(Label6, LoadQText(view.status_id, Frame().Texts().LanguageOffset()));
    // Stored last because the status test above compares with the view shown before.
    shown_view_ = view;
}

}  // namespace plinkqv
