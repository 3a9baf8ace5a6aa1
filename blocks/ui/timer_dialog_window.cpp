/*
 * Shows and edits a timer block, with a TimerDialog holding the state, and displays the running
 * times during a simulation. The values form four groups: 0 and 2 are presets the user can edit, 1
 * and 3 are read-only displays in the run-time frame. A group g owns the time base buttons 3g to
 * 3g + 2, two text boxes and a separator. SyncFields copies the logic's whole state into the
 * controls and records what they then show in shown_run_view_. RefreshRunView compares a new view
 * with that record and writes the differences alone, so the record has to be kept true by both.
 */
#include "blocks/ui/timer_dialog_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <cmath>

#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"

namespace plinkqv {
namespace {

// The window in twips; the run-time frame makes it taller while a simulation runs.
constexpr int kFormWidth = 7920;
constexpr int kEditButtonsTop = 5100;
constexpr int kRunFrameHeight = 1740;
// In run mode the status frame takes the place at 5100 where the buttons otherwise stand, and the
// buttons move below it: 5100 + 1740 + 120 = 6960.
constexpr int kRunButtonsTop = kEditButtonsTop + kRunFrameHeight + 120;
constexpr int kButtonHeight = 390;

// Row 0 is the heading, so rows 1 to 4 are the ones that can be chosen.
constexpr int kGridRows = 5;
constexpr int kGridColumns = 2;

// These have to be the boxes that FirstBox and SecondBox give for groups 0 and 2, which BuildGroup
// makes editable. SyncFields enables or disables these boxes alone with the presets.
bool IsPresetBox(int box) { return box == 0 || box == 1 || box == 4 || box == 5; }

// The length is passed because a string_view need not end in a null character.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One trace of a mode picture: the spans (fractions of the trace's width) where it is on.
struct Trace {
    // Entries from `count` on are unused and stay at zero. The spans must be in rising order, as
    // DrawTrace goes from left to right and would otherwise draw backwards.
    std::array<std::pair<double, double>, 3> on{};
    int count = 0;
};

// A span marked under the output trace with its name.
struct Span {
    // Fractions of the same width as the traces use, so a mark lines up with the edges it
    // measures. The on-delay's span from 0.10 to 0.42 starts where the trigger rises and ends
    // where the output does.
    double from = 0;
    double to = 0;
    const char* name = "";
};

// The drawing of one mode picture: its two traces and its marked spans.
struct ModeDrawing {
    // Compared as a whole with the key that TimerModePicture receives; a key without an entry
    // gives no picture.
    std::string_view key;
    Trace trigger;
    Trace output;
    std::array<Span, 2> spans{};
    int span_count = 0;
};

// clang-format off
constexpr ModeDrawing kModeDrawings[] = {
    {"OnDelayTimer",     {{{{0.10, 0.78}}}, 1}, {{{{0.42, 0.78}}}, 1}, {{{0.10, 0.42, "t"}}}, 1},
    {"OffDelayTimer",    {{{{0.10, 0.45}}}, 1}, {{{{0.10, 0.78}}}, 1}, {{{0.45, 0.78, "t"}}}, 1},
    {"SinglePulseTimer", {{{{0.10, 0.84}}}, 1}, {{{{0.10, 0.40}}}, 1}, {{{0.10, 0.40, "t"}}}, 1},
    {"AsyncTimer",       {{{{0.06, 0.95}}}, 1}, {{{{0.06, 0.30}, {0.50, 0.74}}}, 2},
                         {{{0.06, 0.30, "ON"}, {0.30, 0.50, "OFF"}}}, 2},
};
// clang-format on

void DrawTrace(QPainter& painter, const Trace& trace, double left, double width, double high,
               double low) {
    // The line starts low, and each span adds four points: along to its start, up, across and
    // down. With left 34 and width 200, the span 0.10 to 0.78 rises at 54 and falls at 190.
    QPainterPath path(QPointF(left, low));
    // Bounded by the array's size as well as by the count, so a count set too high in the table
    // cannot read past the array.
    for (int i = 0; i < trace.count && i < static_cast<int>(trace.on.size()); ++i) {
        const auto& [from, to] = trace.on[static_cast<size_t>(i)];
        path.lineTo(left + from * width, low);
        path.lineTo(left + from * width, high);
        path.lineTo(left + to * width, high);
        path.lineTo(left + to * width, low);
    }
    // Continues at the low level to the right edge; a trace without spans is just this flat line.
    path.lineTo(left + width, low);
    painter.drawPath(path);
}

}  // namespace

// Finds the drawing for `key` and paints it at `size` pixels: captions, guides, the two traces,
// the marked spans and a border. An unknown key or a side below 40 pixels gives a null pixmap,
// which leaves the label without a picture.
QPixmap TimerModePicture(std::string_view key, QSize size) {
    const ModeDrawing* picture = nullptr;
    for (const ModeDrawing& candidate : kModeDrawings)
        if (candidate.key == key) picture = &candidate;
    if (!picture || size.width() < 40 || size.height() < 40) return {};

    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter.font();
    SetDesignPointSize(font, 7);
    painter.setFont(font);

    const double w = size.width();
    const double h = size.height();
    // The captions take a fixed 34 pixels on the left and 8 stay free on the right; the traces
    // share the rest. At 284 pixels the traces are 242 wide.
    const double label_width = 34;
    const double left = label_width;
    const double width = w - label_width - 8;
    // Heights are fractions of the picture. At 92 pixels the trigger runs between 11.04 and 34.96,
    // the output between 46 and 69.92, and the marks lie at 77.28, which leaves 14.72 for the
    // names.
    const double trigger_high = h * 0.12, trigger_low = h * 0.38;
    const double output_high = h * 0.50, output_low = h * 0.76;
    const double span_y = h * 0.84;

    painter.setPen(Qt::black);
    painter.drawText(QRectF(2, trigger_high, label_width - 4, trigger_low - trigger_high),
                     Qt::AlignLeft | Qt::AlignVCenter, "TRG");
    painter.drawText(QRectF(2, output_high, label_width - 4, output_low - output_high),
                     Qt::AlignLeft | Qt::AlignVCenter, "OUT");

    // Guides from each marked span's ends down to its mark.
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    for (int i = 0; i < picture->span_count; ++i) {
        const Span& span = picture->spans[static_cast<size_t>(i)];
        for (const double at : {span.from, span.to})
            painter.drawLine(QPointF(left + at * width, trigger_high),
                             QPointF(left + at * width, span_y));
    }

    // The traces are painted after the guides, so the thicker lines cover the dotted ones where
    // they meet.
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    DrawTrace(painter, picture->trigger, left, width, trigger_high, trigger_low);
    DrawTrace(painter, picture->output, left, width, output_high, output_low);

    painter.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < picture->span_count; ++i) {
        const Span& span = picture->spans[static_cast<size_t>(i)];
        const double from = left + span.from * width, to = left + span.to * width;
        // Each mark is a line with a tick of 3 pixels up and down at both ends; the name is
        // centred between the ends, below the line.
        painter.drawLine(QPointF(from, span_y), QPointF(to, span_y));
        painter.drawLine(QPointF(from, span_y - 3), QPointF(from, span_y + 3));
        painter.drawLine(QPointF(to, span_y - 3), QPointF(to, span_y + 3));
        painter.drawText(QRectF(from, span_y, to - from, h - span_y), Qt::AlignCenter, span.name);
    }
    painter.setPen(Qt::darkGray);
    // A pen one pixel wide draws the right and bottom lines just outside the rectangle's size, so
    // one pixel is taken off to keep them in the picture.
    painter.drawRect(QRectF(0, 0, w - 1, h - 1));
    return pixmap;
}

TimerDialogWindow::TimerDialogWindow(BlockDialogServices& services,
                                     BlockWindowServices window_services, QWidget* parent)
    : TimerDialogWindow(services, std::make_unique<TimerDialog>(services), window_services,
                        parent) {}

// The base takes its reference from the parameter, because logic_ is constructed after it; moving
// the pointer later does not move the dialog itself. program_ is kept for RefreshRunView, which
// reads the timer from it.
TimerDialogWindow::TimerDialogWindow(BlockDialogServices& services,
                                     std::unique_ptr<TimerDialog> logic,
                                     BlockWindowServices window_services, QWidget* parent)
    : BlockDialogWindow(*logic, window_services, parent),
      program_(services.program),
      logic_(std::move(logic)) {
    // Set on the window, from which the child controls take their font.
    QFont small = font();
    SetDesignPointSize(small, 8);
    setFont(small);
    BuildControls();
    // Needs the pointers that BuildControls sets. The third input place is null, since this window
    // has two input check boxes.
    AttachFrame({NumberList,
                 LockedOptions[0],
                 LockedOptions[1],
                 CommentBox,
                 UsedInProgramCheck,
                 {InputStatusChecks[0], InputStatusChecks[1], nullptr},
                 OkButton,
                 CancelButton,
                 timer_running});
    // The buttons are placed here and not in BuildControls, as their top depends on the mode and
    // also decides the window's height: 5100 + 390 + 150 = 5640 for editing, 6960 + 390 + 150 =
    // 7500 in run mode.
    const int buttons_top = logic_->RunMode() ? kRunButtonsTop : kEditButtonsTop;
    PlaceTwips(OkButton, 5040, buttons_top, 1275, kButtonHeight);
    PlaceTwips(CancelButton, 6525, buttons_top, 1275, kButtonHeight);
    FinishLoad(kFormWidth, buttons_top + kButtonHeight + 150);
    // The boxes' widths follow the logic in twips; the re-layout may have scaled the design.
    pixels_per_twip_ =
        TimeBoxes[static_cast<size_t>(TimerDialog::SecondBox(0))]->width() / double(kFieldBoxWidth);
    // Has to follow the measurement above, because SetBoxWidth turns the logic's widths into
    // pixels with that factor.
    Sync();
}

TimerDialogWindow::~TimerDialogWindow() = default;

// Creates the controls at their design places in twips, relative to their parents. OK and Cancel
// get no place here. ModeFrame has to exist before BuildGrid, and timer_running before the groups
// 1 and 3 that lie in it.
void TimerDialogWindow::BuildControls() {
    NumberList = new QComboBox(this);
    NumberList->setObjectName("Combo1");
    PlaceTwips(NumberList, 120, 120, 1215, 315);

    // The two arrays run in parallel: index i picks a check box's tag and text. The first two
    // belong to the input frame, the third stands on the window itself.
    const int check_ids[3] = {4102, 4113, kUsedInProgramId};
    const char* check_texts[3] = {"Trigger", "Reset", "Used in program"};
    InputStatusFrame = new QGroupBox("Input &status", this);
    InputStatusFrame->setObjectName("Frame4");
    InputStatusFrame->setProperty(kTagProperty, "4112");
    PlaceTwips(InputStatusFrame, 2880, 3585, 4920, 615);
    std::array<QCheckBox*, 3> checks{};
    for (size_t i = 0; i < checks.size(); ++i) {
        // The cast gives both branches of the conditional a common type, which a group box and
        // this window do not have by themselves.
        checks[i] =
            new QCheckBox(check_texts[i], i < 2 ? static_cast<QWidget*>(InputStatusFrame) : this);
        checks[i]->setObjectName(QString("Check1_%1").arg(i));
        checks[i]->setProperty(kTagProperty, QString::number(check_ids[i]));
    }
    InputStatusChecks = {checks[0], checks[1]};
    UsedInProgramCheck = checks[2];
    PlaceTwips(InputStatusChecks[0], 240, 270, 2000, 255);
    PlaceTwips(InputStatusChecks[1], 2520, 270, 2000, 255);
    PlaceTwips(UsedInProgramCheck, 1560, 150, 2400, 255);

    ModeFrame = new QGroupBox("Mode", this);
    ModeFrame->setObjectName("Frame1");
    ModeFrame->setProperty(kTagProperty, "4099");
    PlaceTwips(ModeFrame, 120, 555, 7680, 1770);
    BuildGrid();
    ModePicture[0] = new QLabel(ModeFrame);
    ModePicture[0]->setObjectName("Picture2_0");
    ModePicture[0]->setProperty(kControlKindProperty, "PictureBox");
    ModePicture[0]->setAlignment(Qt::AlignCenter);
    PlaceTwips(ModePicture[0], 3300, 255, 4260, 1380);

    // The preset groups stand side by side: the first ends at 120 + 3780 = 3900 and the next
    // starts at 4020. The run-time groups below leave the same gap of 120 inside their own frame.
    BuildGroup(0, this, 120, 2445, kTimerSpId);
    BuildGroup(2, this, 4020, 2445, kTimerSpOffId);

    LockedFrame = new QGroupBox("Locked", this);
    LockedFrame->setObjectName("Frame3");
    LockedFrame->setProperty(kTagProperty, "4142");
    PlaceTwips(LockedFrame, 120, 3585, 2640, 615);
    const char* locked_texts[2] = {"Yes", "No"};
    for (size_t i = 0; i < LockedOptions.size(); ++i) {
        LockedOptions[i] = new QRadioButton(locked_texts[i], LockedFrame);
        LockedOptions[i]->setObjectName(QString("Option1_%1").arg(i));
        PlaceTwips(LockedOptions[i], 240 + 1200 * static_cast<int>(i), 270, 1000, 255);
    }

    CommentFrame = new QGroupBox("Comments", this);
    CommentFrame->setObjectName("Frame5");
    CommentFrame->setProperty(kTagProperty, "4040");
    PlaceTwips(CommentFrame, 120, 4320, 7680, 660);
    CommentBox = new QLineEdit(CommentFrame);
    CommentBox->setObjectName("Text2");
    PlaceTwips(CommentBox, 120, 255, 7440, 315);

    timer_running = new QGroupBox("Current status", this);
    timer_running->setObjectName("timer_running");
    timer_running->setProperty(kTagProperty, QString::number(kCurrentStatusId));
    PlaceTwips(timer_running, 120, kEditButtonsTop, 7680, kRunFrameHeight);
    BuildGroup(1, timer_running, 120, 255, kOnTimeCaptionId);
    BuildGroup(3, timer_running, 3900, 255, kOffTimeCaptionId);
    // The labels are for trigger, reset and output, in this order; HeldRunView and WriteRunView
    // count on it. The last one ends at 240 + 5040 + 2400 = 7680, the frame's right edge.
    for (size_t i = 0; i < StatusLabels.size(); ++i) {
        StatusLabels[i] = new QLabel(timer_running);
        StatusLabels[i]->setObjectName(QString("Label6_%1").arg(i));
        PlaceTwips(StatusLabels[i], 240 + 2520 * static_cast<int>(i), 1365, 2400, 255);
    }

    OkButton = new QPushButton("&OK", this);
    OkButton->setObjectName("Command3");
    OkButton->setProperty(kTagProperty, QString::number(kOkCaptionId));
    OkButton->setDefault(true);  // Enter in a box is OK
    CancelButton = new QPushButton("Ca&ncel", this);
    CancelButton->setObjectName("Command4");
    CancelButton->setProperty(kTagProperty, QString::number(kCancelCaptionId));
}

// Builds one value group: its frame, three time base buttons, two boxes and the separator between
// them. Groups 0 and 2 are connected to the logic; the others get the same controls without any
// handlers. The frame's caption may change later, when SyncFields loads it anew from the logic's
// id.
void TimerDialogWindow::BuildGroup(int group, QWidget* parent, int left, int top, int caption_id) {
    const auto g = static_cast<size_t>(group);
    const bool preset = group == 0 || group == 2;
    QGroupBox* frame = ValueFrames[g] = new QGroupBox(parent);
    frame->setObjectName(QString("Frame2_%1").arg(group));
    frame->setProperty(kTagProperty, QString::number(caption_id));
    PlaceTwips(frame, left, top, preset ? 3780 : 3660, 1020);

    const int option_left[3] = {150, 1140, 2340};
    const int option_width[3] = {900, 1095, 1095};
    for (int k = 0; k < 3; ++k) {
        // Buttons are numbered through all groups: group 2 with k = 1 is option 7. SyncFields and
        // WriteDisplay find them by the same formula, and ClickTimeBase receives this number.
        const int option = 3 * group + k;
        QRadioButton* button = TimeBaseOptions[static_cast<size_t>(option)] =
            new QRadioButton(ToQString(TimeBaseText(k)), frame);
        button->setObjectName(QString("Option2_%1").arg(option));
        PlaceTwips(button, option_left[k], 270, option_width[k], 255);
        if (preset) {
            // setChecked does not emit `clicked`, so showing the logic's time base does not come
            // back as the user's choice.
            Forward(button, &QRadioButton::clicked,
                    [this, option] { logic_->ClickTimeBase(option); });
        } else {
            button->setEnabled(false);  // shows the time base only
        }
    }

    const int first = TimerDialog::FirstBox(group);
    const int second = TimerDialog::SecondBox(group);
    for (const int box : {first, second}) {
        auto* edit = TimeBoxes[static_cast<size_t>(box)] = new QLineEdit(frame);
        edit->setObjectName(QString("Text1_%1").arg(box));
        edit->setAlignment(Qt::AlignCenter);
        // The box's MaxLength belongs to the logic: text set by the show may be longer. The key
        // filter asks the logic at every key, so the user's separator is read afresh.
        if (preset) {
            AttachNumericBox(
                edit, [this, box](std::string_view text) { return logic_->EditText(box, text); },
                [this, box] { logic_->ValidateBox(box); },
                [this, box](char32_t key) { return logic_->KeyPress(box, key); });
        } else {
            // Read-only stops typing, and without a focus policy the box is also skipped by the
            // Tab key and by clicks.
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
        }
    }
    // The separator, 1005 to 1125, ends just before the second box at 1155. The first box's width
    // is only a starting value: SetBoxWidth changes it to what the logic asks for.
    PlaceTwips(TimeBoxes[static_cast<size_t>(first)], 600, 600, kSingleBoxWidth, 315);
    PlaceTwips(TimeBoxes[static_cast<size_t>(second)], 1155, 600, kFieldBoxWidth, 315);
    SeparatorLabels[g] = new QLabel(":", frame);
    SeparatorLabels[g]->setObjectName(QString("Label5_%1").arg(group));
    SeparatorLabels[g]->setAlignment(Qt::AlignCenter);
    PlaceTwips(SeparatorLabels[g], 1005, 630, 120, 255);
}

// Builds the mode table and connects it. The cells are filled once from the logic; SyncFields
// later changes only the current row, so a new cell text would need code of its own.
void TimerDialogWindow::BuildGrid() {
    ModeGrid = new QTableWidget(kGridRows, kGridColumns, ModeFrame);
    ModeGrid->setObjectName("gd1");
    // The table's own headers are hidden and row 0 serves as the heading, which is why it gets the
    // button colour below.
    ModeGrid->horizontalHeader()->hide();
    ModeGrid->verticalHeader()->hide();
    // Narrow columns and rows as designed, whatever the style's smallest section.
    ModeGrid->horizontalHeader()->setMinimumSectionSize(1);
    ModeGrid->verticalHeader()->setMinimumSectionSize(1);
    ModeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ModeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ModeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ModeGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ModeGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceTwips(ModeGrid, 120, 255, 3060, 1380);
    const QColor fixed_back = palette().color(QPalette::Button);
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < kGridColumns; ++col) {
            const std::string_view text =
                logic_->mode_grid_cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
            auto* item = new QTableWidgetItem(ToQString(text));
            item->setTextAlignment(col == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (row == 0) {
                // The fixed header: never current, never selected, by mouse or keyboard.
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(fixed_back);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            ModeGrid->setItem(row, col, item);
        }
        ModeGrid->setRowHeight(row, TwipsToPixelsRounded(kTimerGridRowTwips));
    }
    // Column 0 a third of the design, column 1 2.7 times it, in whole twips.
    const int col0 = static_cast<int>(std::nearbyint(kTimerGridDesignColumnTwips / 3.0));
    const int col1 = static_cast<int>(std::nearbyint(kTimerGridDesignColumnTwips * 2.7));
    ModeGrid->setColumnWidth(0, TwipsToPixelsRounded(col0));
    ModeGrid->setColumnWidth(1, TwipsToPixelsRounded(col1));

    // A row chosen by mouse or keyboard is the user's choice of mode; the show sets the row with
    // the signals blocked.
    Forward(ModeGrid, &QTableWidget::currentCellChanged,
            [this](int row, int, int previous_row, int) {
                // Moving between the columns of one row also changes the current cell, but not the
                // mode, so it is ignored.
                if (row != previous_row) logic_->ChooseModeRow(row);
            });
    // Clicking the row that is already current changes no cell, so this signal is needed to report
    // the choice again. Clicking another row can call ChooseModeRow twice with the same row.
    Forward(ModeGrid, &QTableWidget::cellClicked,
            [this](int row, int) { logic_->ChooseModeRow(row); });
}

// Takes the width in twips and uses the factor measured after the re-layout. At 15 twips to a
// pixel, 480 twips become 32 pixels. The height is left alone.
void TimerDialogWindow::SetBoxWidth(int box, int twips) {
    QLineEdit* edit = TimeBoxes[static_cast<size_t>(box)];
    const int pixels = static_cast<int>(std::lround(twips * pixels_per_twip_));
    if (edit->width() != pixels) edit->resize(pixels, edit->height());
}

// Drawing is costly compared with the test, so the picture is painted again only for a new key.
// The key alone is compared: a label resized later would keep its old picture.
void TimerDialogWindow::ShowPicture(std::string_view key) {
    if (key == picture_key_) return;
    picture_key_ = key;
    ModePicture[0]->setPixmap(TimerModePicture(key, ModePicture[0]->size()));
}

// Copies the logic's state into the controls, changing only what differs. The captions and status
// texts are loaded by id with the present language offset.
void TimerDialogWindow::SyncFields() {
    const TimerDialog& d = *logic_;
    const int offset = d.Texts().LanguageOffset();
    for (size_t box = 0; box < TimeBoxes.size(); ++box) {
        SetTextIfChanged(TimeBoxes[box], QString::fromStdString(d.time_box_text[box]));
        SetVisibleIfChanged(TimeBoxes[box], d.time_box_visible[box]);
        SetBoxWidth(static_cast<int>(box), d.time_box_width[box]);
        // The running-value boxes are left out, as they stay read-only whether the presets are
        // enabled or not.
        if (IsPresetBox(static_cast<int>(box)))
            SetEnabledIfChanged(TimeBoxes[box], d.presets_enabled);
    }
    for (size_t g = 0; g < ValueFrames.size(); ++g) {
        SetTextIfChanged(ValueFrames[g], LoadQText(d.value_frame_caption[g], offset));
        SetVisibleIfChanged(ValueFrames[g], d.value_frame_visible[g]);
        SetEnabledIfChanged(ValueFrames[g], d.value_frame_enabled[g]);
        SetVisibleIfChanged(SeparatorLabels[g], d.separator_visible[g]);
        const bool preset = g == 0 || g == 2;
        for (int k = 0; k < 3; ++k) {
            QRadioButton* option = TimeBaseOptions[3 * g + static_cast<size_t>(k)];
            // Qt ignores a request to uncheck the checked button of an exclusive group; checking
            // another is what clears it. Going from base 0 to base 2, the call for k = 0 does
            // nothing and the one for k = 2 switches button 0 off.
            SetCheckedIfChanged(option, d.time_base[g] == k);
            if (preset) SetEnabledIfChanged(option, d.time_base_enabled);
        }
    }
    for (size_t i = 0; i < StatusLabels.size(); ++i)
        SetTextIfChanged(StatusLabels[i], LoadQText(d.status_ids[i], offset));
    // A row outside 1 to 4 leaves the table as it is, so the heading in row 0 is not made current
    // from here.
    if (ModeGrid->currentRow() != d.mode_grid_row && d.mode_grid_row >= 1 &&
        d.mode_grid_row < kGridRows) {
        const QSignalBlocker quiet(ModeGrid);
        ModeGrid->setCurrentCell(d.mode_grid_row, d.mode_grid_col);
    }
    ShowPicture(d.picture_key);
    SetEnabledIfChanged(ModeFrame, d.mode_grid_enabled);
    SetEnabledIfChanged(CommentBox, d.comment_enabled);
    // Taken once the controls have been written, so that the next refresh compares against what
    // they really show.
    shown_run_view_ = HeldRunView();
}

// Puts the logic's present fields into the same form as UpdateFieldsInRunTime returns, so the two
// can be compared directly. It reads the logic and no control, and is therefore right only just
// after a full sync.
TimerRunView TimerDialogWindow::HeldRunView() const {
    const TimerDialog& d = *logic_;
    // Called for group 1, the on time, and group 3, the off time. The presets are not part of a
    // run view.
    const auto display = [&d](int group) {
        const auto g = static_cast<size_t>(group);
        const auto first = static_cast<size_t>(TimerDialog::FirstBox(group));
        const auto second = static_cast<size_t>(TimerDialog::SecondBox(group));
        TimerDisplayView view;
        view.base = d.time_base[g];
        view.value.left.Append(d.time_box_text[first]);
        view.value.right.Append(d.time_box_text[second]);
        view.right_visible = d.time_box_visible[second];
        view.left_width = d.time_box_width[first];
        view.enabled = d.value_frame_enabled[g];
        return view;
    };
    TimerRunView view;
    view.on_time = display(1);
    view.off_time = display(3);
    view.trigger_id = d.status_ids[0];
    view.reset_id = d.status_ids[1];
    view.output_id = d.status_ids[2];
    return view;
}

void TimerDialogWindow::RefreshRunView() {
    // Does nothing outside run mode or before the dialog has loaded its block.
    if (!logic_->RunMode() || !logic_->Loaded()) return;
    const int range = Timer(program_, logic_->Block()).TimeBases();
    const TimerRunView view = logic_->UpdateFieldsInRunTime(range);
    // Without a record there is nothing to compare with, so everything is written once; SyncFields
    // then makes the record itself.
    if (!shown_run_view_) {
        SyncFields();
        return;
    }
    if (view == *shown_run_view_) return;
    // The old record is passed on before it is replaced, since it decides which controls are
    // written.
    WriteRunView(view, *shown_run_view_);
    shown_run_view_ = view;
}

// Writes the run-time groups 1 and 3 and the status labels and leaves the presets untouched, so a
// refresh does not disturb what the user is typing there.
void TimerDialogWindow::WriteRunView(const TimerRunView& view, const TimerRunView& shown) {
    WriteDisplay(1, view.on_time, shown.on_time);
    WriteDisplay(3, view.off_time, shown.off_time);
    const int offset = logic_->Texts().LanguageOffset();
    // Both arrays follow the order of StatusLabels, so index i means the same status in all three.
    // An equal id is skipped before its text is loaded.
    const std::array<int, 3> ids = {view.trigger_id, view.reset_id, view.output_id};
    const std::array<int, 3> shown_ids = {shown.trigger_id, shown.reset_id, shown.output_id};
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != shown_ids[i]) SetTextIfChanged(StatusLabels[i], LoadQText(ids[i], offset));
}

// Compares each part on its own: when only the right value goes from 07 to 08, one box gets new
// text and nothing else is touched. `shown` must describe what the controls hold, or a needed
// change would be missed.
void TimerDialogWindow::WriteDisplay(int group, const TimerDisplayView& view,
                                     const TimerDisplayView& shown) {
    const auto g = static_cast<size_t>(group);
    const int first = TimerDialog::FirstBox(group);
    const int second = TimerDialog::SecondBox(group);
    if (view.base != shown.base)
        for (int k = 0; k < 3; ++k)
            SetCheckedIfChanged(TimeBaseOptions[3 * g + static_cast<size_t>(k)], view.base == k);
    if (view.value.left != shown.value.left)
        SetTextIfChanged(TimeBoxes[static_cast<size_t>(first)], ToQString(view.value.left.View()));
    if (view.value.right != shown.value.right)
        SetTextIfChanged(TimeBoxes[static_cast<size_t>(second)],
                         ToQString(view.value.right.View()));
    // The separator goes with the second box here, while SyncFields takes it from a flag of its
    // own in the logic.
    if (view.right_visible != shown.right_visible) {
        SetVisibleIfChanged(TimeBoxes[static_cast<size_t>(second)], view.right_visible);
        SetVisibleIfChanged(SeparatorLabels[g], view.right_visible);
    }
    // Only the first box's width is part of the view; the second keeps the width from the last
    // full sync.
    if (view.left_width != shown.left_width) SetBoxWidth(first, view.left_width);
    if (view.enabled != shown.enabled) SetEnabledIfChanged(ValueFrames[g], view.enabled);
}

}  // namespace plinkqv
