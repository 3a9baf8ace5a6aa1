/*
 * Builds the counter dialog and ties its controls to a CounterDialog, which holds the set point,
 * the Retentive setting and the enabled states. Edits and clicks are handed to logic_, and
 * SyncFields brings the resulting state back to the controls. During a simulation SyncFields goes
 * on to RefreshRunView, which shows the count and four status lines and keeps the view in
 * shown_view_ to skip what has not changed.
 */
#include "blocks/ui/counter_dialog_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "blocks/block_values.h"
#include "blocks/ui/block_picture.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"

namespace plinkqv {

// The base class takes a reference to the logic, so the object is made here first and handed on to
// the private constructor.
CounterDialogWindow::CounterDialogWindow(BlockDialogServices& services,
                                         BlockWindowServices window_services, QWidget* parent)
    : CounterDialogWindow(std::make_unique<CounterDialog>(services), window_services, parent) {}

// Bases are initialised before members, so the base must be given *logic and not *logic_, which
// does not exist yet. Moving the pointer afterwards leaves the object where it is.
CounterDialogWindow::CounterDialogWindow(std::unique_ptr<CounterDialog> logic,
                                         BlockWindowServices window_services, QWidget* parent)
    : BlockDialogWindow(*logic, window_services, parent), logic_(std::move(logic)) {
    setWindowTitle("Counters");
    setFont(DesignFont("Arial", 8));

    NumberList = MakeControl<QComboBox>(this, "Combo1");
    PlaceTwips(NumberList, 120, 120, 1260, 330);

    SetPointFrame = MakeControl<QGroupBox>(this, "Frame3", "SP", kCounterSpId);
    PlaceTwips(SetPointFrame, 120, 570, 1680, 780);
    SetPointBox = MakeControl<QLineEdit>(SetPointFrame, "Text1");
    PlaceTwips(SetPointBox, 150, 300, 900, 330);

    RetentiveCheck = MakeControl<QCheckBox>(this, "chkRetentive", "&Retentive", 4114);
    PlaceTwips(RetentiveCheck, 120, 1440, 1680, 300);
    // Named Check1_3 but placed on the window itself; Check1_0 to Check1_2 are made in the loop
    // below, inside the input status frame.
    UsedInProgramCheck =
        MakeControl<QCheckBox>(this, "Check1_3", "Used in program", kUsedInProgramId);
    PlaceTwips(UsedInProgramCheck, 120, 1800, 1770, 300);

    LockedFrame = MakeControl<QGroupBox>(this, "Frame4", "Locked", 4151);
    PlaceTwips(LockedFrame, 1920, 570, 2400, 780);
    // Index 0 is Yes and index 1 is No; AttachFrame receives them in that order.
    LockedOptions[0] = MakeControl<QRadioButton>(LockedFrame, "Option1_0", "Yes");
    PlaceTwips(LockedOptions[0], 180, 330, 900, 300);
    LockedOptions[1] = MakeControl<QRadioButton>(LockedFrame, "Option1_1", "No");
    PlaceTwips(LockedOptions[1], 1260, 330, 900, 300);

    InputStatusFrame = MakeControl<QGroupBox>(this, "Frame1", "Input &status", 4112);
    PlaceTwips(InputStatusFrame, 1920, 1440, 2400, 1200);
    const char* status_names[] = {"Count input", "Reset", "Direction"};
    const int status_ids[] = {4046, 4113, 4023};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "Check1_" + QByteArray::number(i);
        InputStatusChecks[static_cast<size_t>(i)] = MakeControl<QCheckBox>(
            InputStatusFrame, name.constData(), status_names[i], status_ids[i]);
        // The rows start at 270, 570 and 870. The last one ends at 1140, just inside the frame's
        // height of 1200.
        PlaceTwips(InputStatusChecks[static_cast<size_t>(i)], 150, 270 + 300 * i, 2100, 270);
    }

    SymbolPicture = new QLabel(this);
    SymbolPicture->setObjectName("Picture2");
    SymbolPicture->setProperty(kControlKindProperty, "PictureBox");
    PlaceTwips(SymbolPicture, 4500, 570, 2340, 2070);

    CommentFrame = MakeControl<QGroupBox>(this, "Frame2", "Comments", 4152);
    PlaceTwips(CommentFrame, 120, 2760, 6720, 780);
    CommentBox = MakeControl<QLineEdit>(CommentFrame, "Text2");
    PlaceTwips(CommentBox, 150, 300, 6420, 330);

    // Lies below the comment frame, which ends at 2760 + 780 = 3540, so both can be visible at
    // once. That is why SyncFields disables the comment frame where the compare dialog hides its
    // own.
    counter_running =
        MakeControl<QGroupBox>(this, "counter_running", "Current status", kCurrentStatusId);
    PlaceTwips(counter_running, 120, 3660, 4200, 1260);
    CurrentValueLabel = MakeControl<QLabel>(counter_running, "Label4", "Current value", 4048);
    PlaceTwips(CurrentValueLabel, 150, 270, 1500, 240);
    CountLabel = MakeControl<QLabel>(counter_running, "Label3");
    CountLabel->setFont(DesignFont("Arial", 16, QFont::Bold));
    PlaceTwips(CountLabel, 150, 540, 1500, 510);
    // StatusLabels[3], the output line, heads the coil lines StatusLabels[0] to [2].
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Label2_" + QByteArray::number(i);
        StatusLabels[static_cast<size_t>(i)] =
            MakeControl<QLabel>(counter_running, name.constData());
        // The formula moves index 3 to the top: i = 3 gives (4 % 4 + 1) * 240 = 240, while i = 0,
        // 1 and 2 give 480, 720 and 960.
        PlaceTwips(StatusLabels[static_cast<size_t>(i)], 1800, 240 * ((i + 1) % 4 + 1), 2310, 240);
    }
    counter_running->hide();

    OkButton = MakeControl<QPushButton>(this, "Command2", "&OK", kOkCaptionId);
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 4500, 4530, 1110, 390);
    CancelButton = MakeControl<QPushButton>(this, "Command1", "Ca&ncel", kCancelCaptionId);
    PlaceTwips(CancelButton, 5730, 4530, 1110, 390);

    // Filled by position, so the order of the controls is part of the call. The current status
    // group goes in last and is still hidden here.
    AttachFrame({NumberList, LockedOptions[0], LockedOptions[1], CommentBox, UsedInProgramCheck,
                 InputStatusChecks, OkButton, CancelButton, counter_running});
    AttachNumericBox(
        SetPointBox, [this](std::string_view text) { return logic_->EditSetPoint(text); },
        [this] { logic_->LeaveSetPoint(); });
    // QCheckBox emits clicked for a user's click but not for setChecked, so setting the box from
    // SyncFields does not call ClickRetentive again.
    Forward(RetentiveCheck, &QCheckBox::clicked,
            [this](bool checked) { logic_->ClickRetentive(checked); });

    // Called once all control members are set, because the constructor leaves them uninitialised
    // until then. The height is the buttons' lower edge plus a margin: 4530 + 390 + 120 = 5040.
    FinishLoad(6960, 5040, SymbolPicture);
    SymbolPicture->setPixmap(
        BlockPicture(SymbolPicture->size(), "C", {"Count", "Reset", "Dir"}, "SP", "Q"));
}

CounterDialogWindow::~CounterDialogWindow() = default;

// Shows the state of logic_ in the controls. Disabling CommentFrame also disables the comment box
// inside it, as Qt passes the disabled state on to child widgets.
void CounterDialogWindow::SyncFields() {
    const CounterDialog& d = *logic_;
    ShowKept(SetPointBox, {d.set_point, d.set_point.size()});
    SetEnabledIfChanged(SetPointBox, d.set_point_enabled);
    SetCheckedIfChanged(RetentiveCheck, d.retentive);
    SetEnabledIfChanged(RetentiveCheck, d.retentive_enabled);
    SetEnabledIfChanged(CommentFrame, d.comment_frame_enabled);
    if (d.RunMode() && d.Activated()) RefreshRunView();
}

// Unlike the compare dialog's view, this one is not optional, so each call has a view to compare.
// An equal view returns before any text is loaded.
void CounterDialogWindow::RefreshRunView() {
    const CounterRunView view = logic_->UpdateFieldsInRunTime();
    if (shown_view_ && *shown_view_ == view) return;
    const CounterRunView* last = shown_view_ ? &*shown_view_ : nullptr;
    const int offset = Frame().Texts().LanguageOffset();
    if (!last || !(last->count == view.count))
        SetTextIfChanged(CountLabel, RunLabelText(view.count.View()));
    // Compares text ids, so a text is loaded only for a line whose id changed, or for all four
    // lines on the first call.
    auto line = [&](QLabel* label, int id, int last_id) {
        if (!last || id != last_id) SetTextIfChanged(label, LoadQText(id, offset));
    };
    // The 0 is only a filler for the first call: `line` tests `!last` first and then writes
    // whatever the ids are.
    line(StatusLabels[0], view.count_id, last ? last->count_id : 0);
    line(StatusLabels[1], view.reset_id, last ? last->reset_id : 0);
    line(StatusLabels[2], view.direction_id, last ? last->direction_id : 0);
    line(StatusLabels[3], view.output_id, last ? last->output_id : 0);
    // Must stay the final step, since `last` refers to the stored view that this replaces.
    shown_view_ = view;
}

}  // namespace plinkqv
