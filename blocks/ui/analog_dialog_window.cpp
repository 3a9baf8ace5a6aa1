/*
 * Builds the Qt window for comparing two analog operands, F1 and F2, and keeps its widgets in step
 * with an AnalogDialog, which holds the state. User actions travel from the widgets to logic_
 * through the handlers set in WireControls; the resulting fields come back through SyncFields, and
 * the live values through RefreshRunView. The constructor has to create the controls first,
 * because filling the lists, attaching the frame and wiring the handlers all use their pointers.
 */
#include "blocks/ui/analog_dialog_window.h"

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
#include "localization/ui/localize_form.h"

namespace plinkqv {
namespace {

// The window's size in twips, 1440 to the inch: at 96 dpi 15 twips are one pixel, so this is 524
// by 292 pixels. The right-hand column ends at 5580 + 2160 = 7740, which leaves a margin of 120.
constexpr int kDesignWidth = 7860;
constexpr int kDesignHeight = 4380;

// The length is passed along because a string_view need not end in a null character.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

AnalogDialogWindow::AnalogDialogWindow(BlockDialogServices& services,
                                       BlockWindowServices window_services, QWidget* parent)
    : AnalogDialogWindow(std::make_unique<AnalogDialog>(services), window_services, parent) {}

// The base class is initialized before logic_, so *logic is read while the parameter still owns
// the dialog. The move then transfers only the pointer; the AnalogDialog stays at its address and
// the base's reference remains valid.
AnalogDialogWindow::AnalogDialogWindow(std::unique_ptr<AnalogDialog> logic,
                                       BlockWindowServices window_services, QWidget* parent)
    : BlockDialogWindow(*logic, window_services, parent), logic_(std::move(logic)) {
    setWindowTitle("Analog functions");
    BuildControls();
    // The lists: "VREF" first in F2's, then the inputs in code order in both, then the operators.
    F2List->addItem(FromView(AnalogF2Text(0)));
    // A row in F1List equals its input code, while in F2List the "VREF" row shifts it by one: code
    // 0 is row 0 of F1List but row 1 of F2List. The rows go to the logic unconverted, so this
    // order must be kept.
    for (int code = 0; code < kAnalogInputCount; ++code) {
        F1List->addItem(FromView(AnalogInputText(code)));
        F2List->addItem(FromView(AnalogInputText(code)));
    }
    for (int op = 0; op < kAnalogOperatorCount; ++op)
        OperatorList->addItem(FromView(AnalogOperatorText(op)));
    AttachFrame({NumberList,
                 LockedOptions[0],
                 LockedOptions[1],
                 CommentBox,
                 UsedInProgramCheck,
                 {},
                 OkButton,
                 CancelButton,
                 analog_running});
    WireControls();
    FinishLoad(kDesignWidth, kDesignHeight, SymbolPicture);
    // The picture is drawn to the label's current size, so this must come after BuildControls has
    // placed the label.
    SymbolPicture->setPixmap(
        BlockPicture(SymbolPicture->size(), "A", {"F1", "F2"}, "F1 op F2", "Q"));
}

AnalogDialogWindow::~AnalogDialogWindow() = default;

// Each control belongs to the parent it is made with, and its position counts from that parent:
// F1Label at 180, 300 inside a frame at 120, 600 lies at 300, 900 in the window.
void AnalogDialogWindow::BuildControls() {
    NumberList = MakeControl<QComboBox>(this, "Combo4");
    PlaceTwips(NumberList, 120, 120, 1335, 315);
    UsedInProgramCheck =
        MakeControl<QCheckBox>(this, "Check1", "Used in program", kUsedInProgramId);
    PlaceTwips(UsedInProgramCheck, 1680, 150, 2400, 255);
    SymbolPicture = MakeControl<QLabel>(this, "Picture1");
    SymbolPicture->setProperty(kControlKindProperty, "PictureBox");
    SymbolPicture->setAlignment(Qt::AlignCenter);
    PlaceTwips(SymbolPicture, 5580, 120, 2160, 1200);

    CompareSelectionFrame = MakeControl<QGroupBox>(this, "Frame1", "Compare selection", 4001);
    PlaceTwips(CompareSelectionFrame, 120, 600, 5340, 1260);
    F1Label = MakeControl<QLabel>(CompareSelectionFrame, "Label7", "F&1", 323);
    PlaceTwips(F1Label, 180, 300, 1860, 255);
    F1List = MakeControl<QComboBox>(CompareSelectionFrame, "Combo1");
    PlaceTwips(F1List, 180, 600, 1860, 315);
    OperatorLabel = MakeControl<QLabel>(CompareSelectionFrame, "Label1", "O&P", 322);
    PlaceTwips(OperatorLabel, 2160, 300, 960, 255);
    OperatorList = MakeControl<QComboBox>(CompareSelectionFrame, "Combo3");
    PlaceTwips(OperatorList, 2160, 600, 960, 315);
    F2Label = MakeControl<QLabel>(CompareSelectionFrame, "Label8", "F&2", 324);
    PlaceTwips(F2Label, 3240, 300, 1920, 255);
    F2List = MakeControl<QComboBox>(CompareSelectionFrame, "Combo2");
    PlaceTwips(F2List, 3240, 600, 1920, 315);
    // The buddy makes the label's mnemonic work: Alt+1 on "F&1" moves the focus to F1List. Without
    // a buddy, QLabel would show the ampersand as text.
    F1Label->setBuddy(F1List);
    OperatorLabel->setBuddy(OperatorList);
    F2Label->setBuddy(F2List);

    ReferenceFrame = MakeControl<QGroupBox>(this, "Frame3", "Reference count", 4002);
    PlaceTwips(ReferenceFrame, 120, 1980, 2580, 735);
    ReferenceBox = MakeControl<QLineEdit>(ReferenceFrame, "Text1", "0000");
    ReferenceBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(ReferenceBox, 180, 300, 1140, 300);

    LockedFrame = MakeControl<QGroupBox>(this, "LockedFrame", "Locked", 4159);
    PlaceTwips(LockedFrame, 2880, 1980, 2580, 735);
    LockedOptions[0] = MakeControl<QRadioButton>(LockedFrame, "Option1_0", "Yes");
    PlaceTwips(LockedOptions[0], 240, 330, 960, 255);
    LockedOptions[1] = MakeControl<QRadioButton>(LockedFrame, "Option1_1", "No");
    PlaceTwips(LockedOptions[1], 1380, 330, 960, 255);
    // Both options share LockedFrame as parent, so Qt keeps them exclusive and checking one clears
    // the other.
    LockedOptions[1]->setChecked(true);

    CommentFrame = MakeControl<QGroupBox>(this, "CommentFrame", "Comments", 4160);
    PlaceTwips(CommentFrame, 120, 2835, 5340, 735);
    CommentBox = MakeControl<QLineEdit>(CommentFrame, "Text20");
    PlaceTwips(CommentBox, 120, 300, 5100, 300);

    analog_running =
        MakeControl<QGroupBox>(this, "analog_running", "Current status", kCurrentStatusId);
    PlaceTwips(analog_running, 5580, 1440, 2160, 2130);
    OutputStatusLabel = MakeControl<QLabel>(analog_running, "Label4");
    PlaceTwips(OutputStatusLabel, 120, 300, 1920, 255);
    for (size_t i = 0; i < 2; ++i) {
        // Two blocks 600 twips apart: the captions start at 660 and 1260, their values 240 lower
        // at 900 and 1500.
        const int top = 660 + 600 * static_cast<int>(i);
        CountLabels[i] =
            MakeControl<QLabel>(analog_running, i == 0 ? "Label5_0" : "Label5_1", "Count", 4104);
        PlaceTwips(CountLabels[i], 120, top, 1920, 225);
        // An explicitly hidden child stays hidden when its parent frame is shown.
        CountLabels[i]->hide();
        OperandValueLabels[i] =
            MakeControl<QLabel>(analog_running, i == 0 ? "Label3_0" : "Label3_1");
        PlaceTwips(OperandValueLabels[i], 120, top + 240, 1920, 255);
    }
    analog_running->hide();

    OkButton = MakeControl<QPushButton>(this, "Command2", "&OK", kOkCaptionId);
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 4980, 3810, 1335, 390);
    CancelButton = MakeControl<QPushButton>(this, "Command1", "Ca&ncel", kCancelCaptionId);
    PlaceTwips(CancelButton, 6405, 3810, 1335, 390);
}

void AnalogDialogWindow::WireControls() {
    for (QComboBox* list : {F1List, F2List, OperatorList})
        DiscardTypedCharacters(this, list, AnalogListKeyAccepted);
    // Qt emits activated only for a choice by the user, not when the index is set in code, so
    // SyncFields can select rows without calling back into the logic.
    Forward(F1List, &QComboBox::activated, [this](int index) { logic_->ClickF1(index); });
    Forward(OperatorList, &QComboBox::activated,
            [this](int index) { logic_->ClickOperator(index); });
    Forward(F2List, &QComboBox::activated, [this](int index) { logic_->ClickF2(index); });
    AttachNumericBox(
        ReferenceBox, [this](std::string_view text) { return logic_->EditReference(text); },
        [this] { logic_->LeaveReference(); });
}

// Copies one way, from the logic to the widgets, so a value changed only in a widget is
// overwritten here.
void AnalogDialogWindow::SyncFields() {
    const AnalogDialog& d = *logic_;
    SetCurrentIndexIfChanged(F1List, d.f1_index);
    SetCurrentIndexIfChanged(OperatorList, d.operator_index);
    SetCurrentIndexIfChanged(F2List, d.f2_index);
    for (QComboBox* list : {F1List, F2List, OperatorList})
        SetEnabledIfChanged(list, d.lists_enabled);
    ShowKept(ReferenceBox, {d.reference_text, d.reference_text.size()});
    SetEnabledIfChanged(ReferenceBox, d.reference_enabled);
    SetVisibleIfChanged(ReferenceFrame, d.reference_frame_visible);
    SetEnabledIfChanged(CommentFrame, d.comment_frame_enabled);
}

// Writes the live values, skipping labels whose content has not changed: if only F1 moves, only
// OperandValueLabels[0] is set.
void AnalogDialogWindow::RefreshRunView() {
    const AnalogRunView view = logic_->RunView();
    if (shown_view_ && *shown_view_ == view) return;
    // Only the lines that differ from the view last written.
    const bool all = !shown_view_;
    // While shown_view_ is still empty, all is true and the short circuit keeps it from being
    // dereferenced.
    if (all || view.f1 != shown_view_->f1)
        SetTextIfChanged(OperandValueLabels[0], FromView(view.f1.View()));
    if (all || view.f2 != shown_view_->f2)
        SetTextIfChanged(OperandValueLabels[1], FromView(view.f2.View()));
    if (all || view.output_id != shown_view_->output_id)
        SetTextIfChanged(OutputStatusLabel,
                         LoadQText(view.output_id, Frame().Texts().LanguageOffset()));
    // Stored last, since the comparisons above need the previous view.
    shown_view_ = view;
}

}  // namespace plinkqv
