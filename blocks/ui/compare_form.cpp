/*
 * Lays out the compare counter dialog in twips and connects it to a CompareDialog that owns the
 * values being edited. List choices and the reference text are passed to logic_ by callbacks, and
 * SyncFields is the way back, from logic_ to the controls. While a simulation is shown, SyncFields
 * ends in RefreshRunView, which fetches the compared values and rewrites just the labels whose
 * value changed since shown_view_ was stored.
 */
#include "blocks/ui/compare_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "blocks/ui/block_picture.h"
#include "blocks/ui/block_widget_hooks.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/window_font.h"

namespace plinkqv {
// Delegates so that the CompareDialog already exists when the base class is constructed; a member
// initialiser for logic_ would run too late for that.
compare_form::compare_form(BlockDialogServices& services, BlockWindowServices window_services,
                           QWidget* parent)
    : compare_form(std::make_unique<CompareDialog>(services), window_services, parent) {}

// The parameter owns the logic while the base is initialised, then passes it to logic_. From there
// on the body uses logic_, since `logic` is empty after the move.
compare_form::compare_form(std::unique_ptr<CompareDialog> logic,
                           BlockWindowServices window_services, QWidget* parent)
    : BlockDialogWindow(*logic, window_services, parent), logic_(std::move(logic)) {
    setWindowTitle("Compare counters");
    setFont(DesignFont("Arial", 8));

    Combo4 = MakeControl<QComboBox>(this, "Combo4");
    PlaceTwips(Combo4, 120, 120, 1260, 330);

    Frame3 = MakeControl<QGroupBox>(this, "Frame3", "Compare selection", 4001);
    PlaceTwips(Frame3, 120, 570, 4260, 1140);
    // One entry per column in each array, from left to right: F1, operator, F2. A column added or
    // moved has to change in all four arrays and in `lists` below, or headings and lists no longer
    // line up.
    const char* headings[] = {"F&1", "O&P", "F&2"};
    const int heading_ids[] = {323, 322, 324};
    const int lefts[] = {150, 1500, 2700};
    const int widths[] = {1200, 1050, 1410};
    for (size_t i = 0; i < 3; ++i) {
        const QByteArray name = "Label2_" + QByteArray::number(static_cast<int>(i));
        Label2[i] = MakeControl<QLabel>(Frame3, name.constData(), headings[i], heading_ids[i]);
        PlaceTwips(Label2[i], lefts[i], 270, widths[i], 240);
    }
    Combo1 = MakeControl<QComboBox>(Frame3, "Combo1");
    Combo3 = MakeControl<QComboBox>(Frame3, "Combo3");
    Combo2 = MakeControl<QComboBox>(Frame3, "Combo2");
    // Combo3 stands between Combo1 and Combo2 because the operator is shown between its operands;
    // the numbers do not give the order.
    const std::array<QComboBox*, 3> lists = {Combo1, Combo3, Combo2};
    for (size_t i = 0; i < 3; ++i) {
        PlaceTwips(lists[i], lefts[i], 540, widths[i], 330);
        Label2[i]->setBuddy(lists[i]);
    }
    // F1, the operators, F2; the number selector is filled with the frame.
    for (const std::string& item : logic_->f1_items) Combo1->addItem(QString::fromStdString(item));
    // The index of an item doubles as the operator's value in logic_, both in ClickOperator and in
    // compare_op, so the items must keep their order.
    for (const char* item : kCompareOperatorItems) Combo3->addItem(QString::fromUtf8(item));
    for (const std::string& item : logic_->f2_items) Combo2->addItem(QString::fromStdString(item));

    Frame4 = MakeControl<QGroupBox>(this, "Frame4", "Reference count", 4002);
    PlaceTwips(Frame4, 120, 1830, 2040, 780);
    ReferenceBox = MakeControl<QLineEdit>(Frame4, "Text2");
    PlaceTwips(ReferenceBox, 150, 300, 1050, 330);

    Frame1 = MakeControl<QGroupBox>(this, "Frame1", "Locked", 4159);
    PlaceTwips(Frame1, 2280, 1830, 2100, 780);
    // The two options share Frame1 as parent, which makes Qt treat them as mutually exclusive.
    Option1 = MakeControl<QRadioButton>(Frame1, "Option1", "Yes");
    PlaceTwips(Option1, 180, 330, 840, 300);
    Option2 = MakeControl<QRadioButton>(Frame1, "Option2", "No");
    PlaceTwips(Option2, 1080, 330, 840, 300);

    // Created without MakeControl, so its object name and control kind are set by hand.
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setProperty(kControlKindProperty, "PictureBox");
    PlaceTwips(Picture1, 4500, 570, 2340, 1680);
    Check1 = MakeControl<QCheckBox>(this, "Check1", "Used in program", kUsedInProgramId);
    PlaceTwips(Check1, 4500, 2310, 2340, 300);

    Frame2 = MakeControl<QGroupBox>(this, "Frame2", "Comments", 4160);
    PlaceTwips(Frame2, 120, 2730, 6720, 780);
    CommentBox = MakeControl<QLineEdit>(Frame2, "Text1");
    PlaceTwips(CommentBox, 150, 300, 6420, 330);

    Frame5 = MakeControl<QGroupBox>(this, "Frame5", "Current status", kCurrentStatusId);
    PlaceTwips(Frame5, 120, 2730, 6720, 780);
    QFont values = DesignFont("Courier New", 9, QFont::Bold);
    // The style hint lets Qt fall back on another fixed-pitch font where Courier New is not
    // installed.
    values.setStyleHint(QFont::Monospace);
    for (size_t i = 0; i < 2; ++i) {
        const QByteArray name = "Label3_" + QByteArray::number(static_cast<int>(i));
        Label3[i] = MakeControl<QLabel>(Frame5, name.constData());
        Label3[i]->setFont(values);
        // Two columns of 3150 twips: the first runs from 150 to 3300, the second from 3420 to
        // 6570, inside the frame's 6720.
        PlaceTwips(Label3[i], i == 0 ? 150 : 3420, 330, 3150, 270);
    }
    Frame5->hide();

    OkButton = MakeControl<QPushButton>(this, "Command1_0", "&OK", kOkCaptionId);
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 4500, 3660, 1110, 390);
    CancelButton = MakeControl<QPushButton>(this, "Command1_1", "Ca&ncel", kCancelCaptionId);
    PlaceTwips(CancelButton, 5730, 3660, 1110, 390);

    AttachFrame({Combo4, Option1, Option2, CommentBox, Check1, {}, OkButton, CancelButton, Frame5});
    // The edit callback returns the result of EditReference to the numeric box, while the leave
    // callback returns nothing. Both reach logic_ through `this`.
    AttachNumericBox(
        ReferenceBox, [this](std::string_view text) { return logic_->EditReference(text); },
        [this] { logic_->LeaveReference(); });
    Forward(Combo1, &QComboBox::activated, [this](int index) { logic_->ClickF1(index); });
    Forward(Combo3, &QComboBox::activated, [this](int index) { logic_->ClickOperator(index); });
    Forward(Combo2, &QComboBox::activated, [this](int index) { logic_->ClickF2(index); });

    FinishLoad(6960, 4170, Picture1);
    // Drawn after FinishLoad for the size the label has by then. A QLabel does not scale its
    // pixmap by default, so a later change of size would need a new picture.
    Picture1->setPixmap(BlockPicture(Picture1->size(), "P", {"F1", "F2"}, "F1 op F2", "Q"));
}

compare_form::~compare_form() = default;

// Copies state from logic_ to the controls and never the other way. The three lists are enabled or
// disabled together, through the single flag lists_enabled.
void compare_form::SyncFields() {
    const CompareDialog& d = *logic_;
    SetCurrentIndexIfChanged(Combo1, d.f1);
    SetCurrentIndexIfChanged(Combo3, d.compare_op);
    SetCurrentIndexIfChanged(Combo2, d.f2);
    for (QComboBox* list : {Combo1, Combo3, Combo2}) SetEnabledIfChanged(list, d.lists_enabled);
    SetVisibleIfChanged(Frame4, d.reference_frame_visible);
    ShowKept(ReferenceBox, {d.reference, d.reference.size()});
    SetEnabledIfChanged(ReferenceBox, d.reference_enabled);
    SetVisibleIfChanged(Frame2, d.comment_frame_visible);
    // Both conditions must hold before the values are fetched, so outside run mode, or before
    // activation, the value labels are left alone.
    if (d.RunMode() && d.Activated()) RefreshRunView();
}

// Compares first the whole view and then each operand with the one last written. Other code that
// writes the Label3 texts would have to reset shown_view_ too, or an unchanged value would not be
// written again.
void compare_form::RefreshRunView() {
    const std::optional<CompareRunView> view = logic_->UpdateFieldsInRealTime();
    // An unused compare counter leaves its labels as they are.
    if (!view || (shown_view_ && *shown_view_ == *view)) return;
    const CompareRunView* last = shown_view_ ? &*shown_view_ : nullptr;
    if (!last || !(last->f1 == view->f1))
        SetTextIfChanged(Label3[0], RunLabelText(view->f1.View()));
    if (!last || !(last->f2 == view->f2))
        SetTextIfChanged(Label3[1], RunLabelText(view->f2.View()));
    // Has to follow the comparisons: `last` points at the value stored here, and an earlier
    // assignment would make every operand look unchanged.
    shown_view_ = view;
}

}  // namespace plinkqv
