/*
 * Sets up the counter window's controls and passes user input on to a CounterDialog, whose fields
 * SyncFields then displays. The set point travels through the numeric box callbacks and Retentive
 * through its click signal. When a simulation is on show, SyncFields calls RefreshRunView, which
 * asks logic_ for the present count and status text ids and updates only the labels that differ
 * from shown_view_.
 */
#include "blocks/ui/counter_form.h"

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

// Goes through the private constructor because the logic has to be alive before the base class
// part is built around it.
counter_form::counter_form(BlockDialogServices& services, BlockWindowServices window_services,
                           QWidget* parent)
    : counter_form(std::make_unique<CounterDialog>(services), window_services, parent) {}

// `logic` keeps the CounterDialog alive during the base's construction and gives it to logic_
// next. The base and logic_ therefore refer to one and the same object.
counter_form::counter_form(std::unique_ptr<CounterDialog> logic,
                           BlockWindowServices window_services, QWidget* parent)
    : BlockDialogWindow(*logic, window_services, parent), logic_(std::move(logic)) {
    setWindowTitle("Counters");
    setFont(DesignFont("Arial", 8));

    Combo1 = MakeControl<QComboBox>(this, "Combo1");
    PlaceTwips(Combo1, 120, 120, 1260, 330);

    Frame3 = MakeControl<QGroupBox>(this, "Frame3", "SP", kCounterSpId);
    PlaceTwips(Frame3, 120, 570, 1680, 780);
    SetPointBox = MakeControl<QLineEdit>(Frame3, "Text1");
    PlaceTwips(SetPointBox, 150, 300, 900, 330);

    chkRetentive = MakeControl<QCheckBox>(this, "chkRetentive", "&Retentive", 4114);
    PlaceTwips(chkRetentive, 120, 1440, 1680, 300);
    // Check1 mixes two uses: entry 3 is the "Used in program" box, while entries 0 to 2 are the
    // input status boxes made in the loop below.
    Check1[3] = MakeControl<QCheckBox>(this, "Check1_3", "Used in program", kUsedInProgramId);
    PlaceTwips(Check1[3], 120, 1800, 1770, 300);

    Frame4 = MakeControl<QGroupBox>(this, "Frame4", "Locked", 4151);
    PlaceTwips(Frame4, 1920, 570, 2400, 780);
    Option1[0] = MakeControl<QRadioButton>(Frame4, "Option1_0", "Yes");
    PlaceTwips(Option1[0], 180, 330, 900, 300);
    Option1[1] = MakeControl<QRadioButton>(Frame4, "Option1_1", "No");
    PlaceTwips(Option1[1], 1260, 330, 900, 300);

    Frame1 = MakeControl<QGroupBox>(this, "Frame1", "Input &status", 4112);
    PlaceTwips(Frame1, 1920, 1440, 2400, 1200);
    const char* status_names[] = {"Count input", "Reset", "Direction"};
    const int status_ids[] = {4046, 4113, 4023};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "Check1_" + QByteArray::number(i);
        // The index fixes the meaning: 0 is the count input, 1 the reset and 2 the direction.
        // Name, caption, id and row are all derived from it.
        Check1[static_cast<size_t>(i)] =
            MakeControl<QCheckBox>(Frame1, name.constData(), status_names[i], status_ids[i]);
        PlaceTwips(Check1[static_cast<size_t>(i)], 150, 270 + 300 * i, 2100, 270);
    }

    // A plain QLabel stands in for the picture box, so the name and kind property that identify it
    // are set here directly.
    Picture2 = new QLabel(this);
    Picture2->setObjectName("Picture2");
    Picture2->setProperty(kControlKindProperty, "PictureBox");
    PlaceTwips(Picture2, 4500, 570, 2340, 2070);

    Frame2 = MakeControl<QGroupBox>(this, "Frame2", "Comments", 4152);
    PlaceTwips(Frame2, 120, 2760, 6720, 780);
    CommentBox = MakeControl<QLineEdit>(Frame2, "Text2");
    PlaceTwips(CommentBox, 150, 300, 6420, 330);

    counter_running =
        MakeControl<QGroupBox>(this, "counter_running", "Current status", kCurrentStatusId);
    PlaceTwips(counter_running, 120, 3660, 4200, 1260);
    Label4 = MakeControl<QLabel>(counter_running, "Label4", "Current value", 4048);
    PlaceTwips(Label4, 150, 270, 1500, 240);
    Label3 = MakeControl<QLabel>(counter_running, "Label3");
    Label3->setFont(DesignFont("Arial", 16, QFont::Bold));
    PlaceTwips(Label3, 150, 540, 1500, 510);
    // Label2(3), the output line, heads the coil lines Label2(0) to Label2(2).
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Label2_" + QByteArray::number(i);
        Label2[static_cast<size_t>(i)] = MakeControl<QLabel>(counter_running, name.constData());
        // Rows are 240 twips apart and rotated by one: index 3 lands at 240, index 0 at 480, index
        // 1 at 720 and index 2 at 960. The last row ends at 1200, inside the frame's 1260.
        PlaceTwips(Label2[static_cast<size_t>(i)], 1800, 240 * ((i + 1) % 4 + 1), 2310, 240);
    }
    counter_running->hide();

    OkButton = MakeControl<QPushButton>(this, "Command2", "&OK", kOkCaptionId);
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 4500, 4530, 1110, 390);
    CancelButton = MakeControl<QPushButton>(this, "Command1", "Ca&ncel", kCancelCaptionId);
    PlaceTwips(CancelButton, 5730, 4530, 1110, 390);

    // The three status boxes are listed one by one because Check1 also contains the "Used in
    // program" box, which has a place of its own just before them.
    AttachFrame({Combo1,
                 Option1[0],
                 Option1[1],
                 CommentBox,
                 Check1[3],
                 {Check1[0], Check1[1], Check1[2]},
                 OkButton,
                 CancelButton,
                 counter_running});
    // The numeric box calls back with the text to check, and EditSetPoint's result is returned to
    // it. The lambdas hold `this`, so they must not be called after the window is gone.
    AttachNumericBox(
        SetPointBox, [this](std::string_view text) { return logic_->EditSetPoint(text); },
        [this] { logic_->LeaveSetPoint(); });
    Forward(chkRetentive, &QCheckBox::clicked,
            [this](bool checked) { logic_->ClickRetentive(checked); });

    // The width comes from the picture's right edge plus a margin: 4500 + 2340 + 120 = 6960.
    FinishLoad(6960, 5040, Picture2);
    // Uses the label's size as it is after FinishLoad, so the two calls should keep this order.
    Picture2->setPixmap(BlockPicture(Picture2->size(), "C", {"Count", "Reset", "Dir"}, "SP", "Q"));
}

counter_form::~counter_form() = default;

// Works in one direction, from logic_ to the controls. The number list, Locked options, comment
// text and input status boxes are not set here; they were handed over in AttachFrame.
void counter_form::SyncFields() {
    const CounterDialog& d = *logic_;
    ShowKept(SetPointBox, {d.set_point, d.set_point.size()});
    SetEnabledIfChanged(SetPointBox, d.set_point_enabled);
    SetCheckedIfChanged(chkRetentive, d.retentive);
    SetEnabledIfChanged(chkRetentive, d.retentive_enabled);
    SetEnabledIfChanged(Frame2, d.comment_frame_enabled);
    if (d.RunMode() && d.Activated()) RefreshRunView();
}

// Compares the new view with the stored one at two levels: an equal view ends the call, otherwise
// the count and each line are checked separately. If only the count moves from 7 to 8, Label3 is
// written and the four Label2 lines stay untouched.
void counter_form::RefreshRunView() {
    const CounterRunView view = logic_->UpdateFieldsInRunTime();
    if (shown_view_ && *shown_view_ == view) return;
    const CounterRunView* last = shown_view_ ? &*shown_view_ : nullptr;
    // The language offset is read once per refresh and applied to all the lines loaded below.
    const int offset = Frame().Texts().LanguageOffset();
    if (!last || !(last->count == view.count))
        SetTextIfChanged(Label3, RunLabelText(view.count.View()));
    // The test of `last` comes first, so on the first call each line is written even if its id
    // happens to equal the filler 0.
    auto line = [&](QLabel* label, int id, int last_id) {
        if (!last || id != last_id) SetTextIfChanged(label, LoadQText(id, offset));
    };
    line(Label2[0], view.count_id, last ? last->count_id : 0);
    line(Label2[1], view.reset_id, last ? last->reset_id : 0);
    line(Label2[2], view.direction_id, last ? last->direction_id : 0);
    line(Label2[3], view.output_id, last ? last->output_id : 0);
    // Replaces the view that `last` points to, so nothing may read the old values through `last`
    // after this.
    shown_view_ = view;
}

}  // namespace plinkqv
