/*
 * Builds the window for editing compare counters and keeps its controls in step with a
 * CompareDialog, which holds the state. What the user picks or types goes through the callbacks
 * set up in the constructor to logic_, and SyncFields copies the fields of logic_ back into the
 * controls. In run mode, once the dialog is activated, SyncFields also calls RefreshRunView, which
 * writes the two compared values and remembers them in shown_view_ so that unchanged values cost
 * no label update.
 */
#include "blocks/ui/compare_dialog_window.h"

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
// Creates the logic object ahead of the private constructor, because the base class needs a
// reference to it and is initialised before the member logic_.
CompareDialogWindow::CompareDialogWindow(BlockDialogServices& services,
                                         BlockWindowServices window_services, QWidget* parent)
    : CompareDialogWindow(std::make_unique<CompareDialog>(services), window_services, parent) {}

// The base takes *logic before std::move hands the pointer to logic_. The move transfers ownership
// only; the CompareDialog keeps its address, so the reference given to the base stays valid.
CompareDialogWindow::CompareDialogWindow(std::unique_ptr<CompareDialog> logic,
                                         BlockWindowServices window_services, QWidget* parent)
    : BlockDialogWindow(*logic, window_services, parent), logic_(std::move(logic)) {
    setWindowTitle("Compare counters");
    setFont(DesignFont("Arial", 8));

    NumberList = MakeControl<QComboBox>(this, "Combo4");
    PlaceTwips(NumberList, 120, 120, 1260, 330);

    CompareSelectionFrame = MakeControl<QGroupBox>(this, "Frame3", "Compare selection", 4001);
    PlaceTwips(CompareSelectionFrame, 120, 570, 4260, 1140);
    // The four arrays run in parallel: entry i describes one column, its label and the list below
    // it. The operator column, for instance, starts at 1500 and is 1050 wide, so it ends at 2550,
    // 150 twips before the F2 column.
    const char* headings[] = {"F&1", "O&P", "F&2"};
    const int heading_ids[] = {323, 322, 324};
    const int lefts[] = {150, 1500, 2700};
    const int widths[] = {1200, 1050, 1410};
    for (size_t i = 0; i < 3; ++i) {
        const QByteArray name = "Label2_" + QByteArray::number(static_cast<int>(i));
        ListLabels[i] = MakeControl<QLabel>(CompareSelectionFrame, name.constData(), headings[i],
                                            heading_ids[i]);
        PlaceTwips(ListLabels[i], lefts[i], 270, widths[i], 240);
    }
    F1List = MakeControl<QComboBox>(CompareSelectionFrame, "Combo1");
    OperatorList = MakeControl<QComboBox>(CompareSelectionFrame, "Combo3");
    F2List = MakeControl<QComboBox>(CompareSelectionFrame, "Combo2");
    // The order has to match the arrays above, left to right, and not the numbers in the object
    // names.
    const std::array<QComboBox*, 3> lists = {F1List, OperatorList, F2List};
    for (size_t i = 0; i < 3; ++i) {
        PlaceTwips(lists[i], lefts[i], 540, widths[i], 330);
        // The buddy makes the & in a heading work as a shortcut: with "O&P", Alt+P moves the focus
        // to the operator list.
        ListLabels[i]->setBuddy(lists[i]);
    }
    // F1, the operators, F2; the number selector is filled with the frame.
    for (const std::string& item : logic_->f1_items) F1List->addItem(QString::fromStdString(item));
    // Row order matters: the row index is what ClickOperator receives and what SyncFields selects
    // from compare_op.
    for (const char* item : kCompareOperatorItems) OperatorList->addItem(QString::fromUtf8(item));
    for (const std::string& item : logic_->f2_items) F2List->addItem(QString::fromStdString(item));

    ReferenceFrame = MakeControl<QGroupBox>(this, "Frame4", "Reference count", 4002);
    PlaceTwips(ReferenceFrame, 120, 1830, 2040, 780);
    ReferenceBox = MakeControl<QLineEdit>(ReferenceFrame, "Text2");
    PlaceTwips(ReferenceBox, 150, 300, 1050, 330);

    LockedFrame = MakeControl<QGroupBox>(this, "Frame1", "Locked", 4159);
    PlaceTwips(LockedFrame, 2280, 1830, 2100, 780);
    LockedYesOption = MakeControl<QRadioButton>(LockedFrame, "Option1", "Yes");
    PlaceTwips(LockedYesOption, 180, 330, 840, 300);
    LockedNoOption = MakeControl<QRadioButton>(LockedFrame, "Option2", "No");
    PlaceTwips(LockedNoOption, 1080, 330, 840, 300);

    SymbolPicture = new QLabel(this);
    SymbolPicture->setObjectName("Picture1");
    SymbolPicture->setProperty(kControlKindProperty, "PictureBox");
    PlaceTwips(SymbolPicture, 4500, 570, 2340, 1680);
    UsedInProgramCheck =
        MakeControl<QCheckBox>(this, "Check1", "Used in program", kUsedInProgramId);
    PlaceTwips(UsedInProgramCheck, 4500, 2310, 2340, 300);

    CommentFrame = MakeControl<QGroupBox>(this, "Frame2", "Comments", 4160);
    PlaceTwips(CommentFrame, 120, 2730, 6720, 780);
    CommentBox = MakeControl<QLineEdit>(CommentFrame, "Text1");
    PlaceTwips(CommentBox, 150, 300, 6420, 330);

    // Takes exactly the rectangle of CommentFrame, so only one of the two may be visible at a
    // time; this one starts hidden.
    CurrentStatusFrame = MakeControl<QGroupBox>(this, "Frame5", "Current status", kCurrentStatusId);
    PlaceTwips(CurrentStatusFrame, 120, 2730, 6720, 780);
    QFont values = DesignFont("Courier New", 9, QFont::Bold);
    values.setStyleHint(QFont::Monospace);
    for (size_t i = 0; i < 2; ++i) {
        const QByteArray name = "Label3_" + QByteArray::number(static_cast<int>(i));
        OperandValueLabels[i] = MakeControl<QLabel>(CurrentStatusFrame, name.constData());
        OperandValueLabels[i]->setFont(values);
        PlaceTwips(OperandValueLabels[i], i == 0 ? 150 : 3420, 330, 3150, 270);
    }
    CurrentStatusFrame->hide();

    OkButton = MakeControl<QPushButton>(this, "Command1_0", "&OK", kOkCaptionId);
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 4500, 3660, 1110, 390);
    CancelButton = MakeControl<QPushButton>(this, "Command1_1", "Ca&ncel", kCancelCaptionId);
    PlaceTwips(CancelButton, 5730, 3660, 1110, 390);

    // The members are matched by position. The empty braces fill the place where the counter
    // dialog passes its input status check boxes, which this dialog does not have.
    AttachFrame({NumberList,
                 LockedYesOption,
                 LockedNoOption,
                 CommentBox,
                 UsedInProgramCheck,
                 {},
                 OkButton,
                 CancelButton,
                 CurrentStatusFrame});
    AttachNumericBox(
        ReferenceBox, [this](std::string_view text) { return logic_->EditReference(text); },
        [this] { logic_->LeaveReference(); });
    // QComboBox emits activated only for a choice made by the user, so the indexes SyncFields sets
    // do not come back as clicks.
    Forward(F1List, &QComboBox::activated, [this](int index) { logic_->ClickF1(index); });
    Forward(OperatorList, &QComboBox::activated,
            [this](int index) { logic_->ClickOperator(index); });
    Forward(F2List, &QComboBox::activated, [this](int index) { logic_->ClickF2(index); });

    // Comes after all controls exist and are attached. The size leaves a margin of 120 twips: 4500
    // + 2340 + 120 = 6960 across, 3660 + 390 + 120 = 4170 down.
    FinishLoad(6960, 4170, SymbolPicture);
    SymbolPicture->setPixmap(
        BlockPicture(SymbolPicture->size(), "P", {"F1", "F2"}, "F1 op F2", "Q"));
}

CompareDialogWindow::~CompareDialogWindow() = default;

void CompareDialogWindow::SyncFields() {
    const CompareDialog& d = *logic_;
    SetCurrentIndexIfChanged(F1List, d.f1);
    SetCurrentIndexIfChanged(OperatorList, d.compare_op);
    SetCurrentIndexIfChanged(F2List, d.f2);
    for (QComboBox* list : {F1List, OperatorList, F2List})
        SetEnabledIfChanged(list, d.lists_enabled);
    SetVisibleIfChanged(ReferenceFrame, d.reference_frame_visible);
    ShowKept(ReferenceBox, {d.reference, d.reference.size()});
    SetEnabledIfChanged(ReferenceBox, d.reference_enabled);
    SetVisibleIfChanged(CommentFrame, d.comment_frame_visible);
    if (d.RunMode() && d.Activated()) RefreshRunView();
}

// Does nothing when there is no view, and keeps shown_view_ then: the labels still show that view,
// so it remains the right one to compare with next time.
void CompareDialogWindow::RefreshRunView() {
    const std::optional<CompareRunView> view = logic_->UpdateFieldsInRealTime();
    // An unused compare counter leaves its labels as they are.
    if (!view || (shown_view_ && *shown_view_ == *view)) return;
    // Null on the first call, which forces both labels to be written. Later, if F1 goes from 41 to
    // 42 and F2 stays at 50, only the first label is touched.
    const CompareRunView* last = shown_view_ ? &*shown_view_ : nullptr;
    if (!last || !(last->f1 == view->f1))
        SetTextIfChanged(OperandValueLabels[0], RunLabelText(view->f1.View()));
    if (!last || !(last->f2 == view->f2))
        SetTextIfChanged(OperandValueLabels[1], RunLabelText(view->f2.View()));
    // Stored last, because `last` points into shown_view_ and the comparisons above need the old
    // values.
    shown_view_ = view;
}

}  // namespace plinkqv
