/*
 * Runs the analog function dialog on top of BlockDialogFrame: the list texts, the click and edit
 * handling, the checks, and the copying between the block's record and the shown fields.
 * ShowFields loads the record into the public fields, clicks and edits change the dialog's state
 * but not the record, and WriteFields puts the fields back when the frame saves. F2's list index
 * is the input's code plus one, with 0 for the reference, and the conversions rely on that shift.
 * RunView reads the same fields, so it follows choices that are not saved yet.
 */
#include "blocks/analog_dialog.h"

#include <algorithm>
#include <utility>

#include "blocks/digit_text.h"

namespace plinkqv {
namespace {

// An entry's position is the input code kept in the record. CheckExtensionSelected searches these
// texts for the module markers, so a marker spelled differently here would let an input of an
// unselected module pass.
constexpr std::array<std::string_view, kAnalogInputCount> kInputTexts = {
    "V1 Base",   "V2 Base",   "V3  Ext.A", "V4  Ext.A",
    "V5  Ext.B", "V6  Ext.B", "V7  Ext.C", "V8  Ext.C",
};
// WriteFields stores the list index itself as the operator, so a changed order would change the
// meaning of stored records.
constexpr std::array<std::string_view, kAnalogOperatorCount> kOperatorTexts = {
    ">", "<", ">=", "<=", "=", "<>",
};
constexpr std::string_view kVrefText = "VREF";
constexpr std::string_view kVrefLine = "Vref = ";
constexpr std::string_view kValueSeparator = " = ";

// The marker of each extension module in an input's list text, in module order.
constexpr std::array<std::string_view, 3> kModuleMarkers = {"Ext.A", "Ext.B", "Ext.C"};

// The reference box in four digits, held within 0 to 1023.
std::string ReferenceText(int value) {
    return DigitText(std::clamp(value, 0, kAnalogReferenceMax), kAnalogReferenceDigits);
}

// "V1 Base = 0512": an input's list text and its simulated value.
void AppendInput(RunLabel<24>& line, int code, const SimulationState& simulation) {
    // An unknown code must not index the inputs; it has no list text and reads as 0, which gives
    // the line " = 0000".
    const bool known = code >= 0 && code < kAnalogInputCount;
    const int value = known ? simulation.analog_inputs[static_cast<size_t>(code)] : 0;
    line.Append(AnalogInputText(code))
        .Append(kValueSeparator)
        .AppendNumber(value, kAnalogReferenceDigits);
}

}  // namespace

std::string_view AnalogInputText(int code) {
    if (code < 0 || code >= kAnalogInputCount) return {};
    return kInputTexts[static_cast<size_t>(code)];
}

std::string_view AnalogOperatorText(int index) {
    if (index < 0 || index >= kAnalogOperatorCount) return {};
    return kOperatorTexts[static_cast<size_t>(index)];
}

std::string_view AnalogF2Text(int index) {
    return index == 0 ? kVrefText : AnalogInputText(index - 1);
}

bool AnalogListKeyAccepted(char32_t) { return false; }

AnalogRunView BuildAnalogRunView(int f1_index, int f2_index, std::string_view reference_text,
                                 const SimulationState& simulation, int block) {
    AnalogRunView view;
    AppendInput(view.f1, f1_index, simulation);
    // Index 0 shows the box's text as it stands, so a half-typed "12" gives "Vref = 12"; index 6
    // shows the input with code 5, V6.
    if (f2_index == 0) {
        view.f2.Append(kVrefLine).Append(reference_text);
    } else {
        AppendInput(view.f2, f2_index - 1, simulation);
    }
    view.output_id = OutputLineId(simulation, OperandKind::AnalogFunctions, block);
    return view;
}

AnalogDialog::AnalogDialog(BlockDialogServices& services)
    : BlockDialogFrame(BlockDialog::Analog, services) {}

void AnalogDialog::SelectBlock(int index) {
    // The base call clears the edited flag, so the flag is read first. Activate clears it before
    // coming here, so merely showing the dialog does not mark the program.
    const bool edited = Edited();
    BlockDialogFrame::SelectBlock(index);
    if (edited) services_.session.program_modified = true;
}

void AnalogDialog::ClickF1(int index) {
    if (index < 0 || index >= kAnalogInputCount) return;
    f1_index = index;
    ListClicked();
}

void AnalogDialog::ClickOperator(int index) {
    if (index < 0 || index >= kAnalogOperatorCount) return;
    operator_index = index;
    ListClicked();
}

void AnalogDialog::ClickF2(int index) {
    if (index < 0 || index >= kAnalogF2Count) return;
    f2_index = index;
    reference_frame_visible = index == 0;
    // In edit mode the box stays enabled and only its frame is hidden; in run mode a locked block
    // also keeps the box off.
    if (RunMode()) reference_enabled = index == 0 && !locked;
    ListClicked();
}

// In run mode a choice of the same input on both sides cannot be applied: "&Update" goes off.
void AnalogDialog::ListClicked() {
    // Edit mode leaves the same-input case to CheckOk. The test below compares an F2 index with an
    // F1 code, hence the plus one: V3 on both sides is f1_index 2 and f2_index 3. That choice does
    // not set the edited flag, but a flag from an earlier click stays set.
    if (!RunMode()) {
        SetEdited();
    } else if (f2_index == f1_index + 1) {
        controls.ok_enabled = false;
    } else {
        controls.ok_enabled = true;
        SetEdited();
    }
}

KeptEdit AnalogDialog::EditReference(std::string_view text) {
    KeptEdit kept = KeepNumericEdit(reference_text, text, IsDigitCharacter,
                                    static_cast<size_t>(kAnalogReferenceDigits));
    SetReferenceText(kept.text);
    // SetReferenceText may have replaced the text: a 4 typed after "102" gives "1024", which is
    // held as "1023". The caller must get the text really held, or the window and the dialog would
    // differ.
    if (kept.text != reference_text) kept = {reference_text, reference_text.size()};
    return kept;
}

void AnalogDialog::LeaveReference() {
    SetReferenceText(ReferenceText(DigitBoxValue(reference_text)));
}

// A change of the box's text: edited, "&Update" on, and nothing above 1023.
void AnalogDialog::SetReferenceText(std::string text) {
    // Unchanged text returns early, so leaving a box that already reads "0512" is no edit.
    if (text == reference_text) return;
    reference_text = std::move(text);
    SetEdited();
    if (RunMode()) controls.ok_enabled = true;
    if (DigitBoxValue(reference_text) > kAnalogReferenceMax)
        reference_text = ReferenceText(kAnalogReferenceMax);
}

AnalogRunView AnalogDialog::RunView() const {
    return BuildAnalogRunView(f1_index, f2_index, reference_text, services_.simulation, Block());
}

void AnalogDialog::ShowFields() {
    const AnalogView analog = Analog(Program(), Block());
    reference_text = ReferenceText(analog.Reference());
    f1_index = analog.FirstInput();
    const int op = analog.Operator();
    // A stored operator outside the list shows as the first one, so a save without a new choice
    // writes 0.
    operator_index = op < kAnalogOperatorCount ? op : 0;
    const int f2_code = analog.SecondOperand();
    f2_index = f2_code < kAnalogInputCount ? f2_code + 1 : 0;  // "VREF" also for 9 to 15
    reference_frame_visible = f2_index == 0;
}

void AnalogDialog::WriteFields() {
    const int reference = std::min(DigitBoxValue(reference_text), kAnalogReferenceMax);
    reference_text = ReferenceText(reference);
    const AnalogView analog = Analog(Program(), Block());
    analog.SetReference(reference);
    // Undoes the shift of ShowFields: index 6 becomes code 5, and index 0 becomes code 8. A stored
    // code of 9 to 15 therefore turns into 8 at a save that keeps "VREF".
    const int f2_code = f2_index == 0 ? kAnalogVrefCode : f2_index - 1;
    analog.SetOperands(f1_index, f2_code);
    analog.SetOperator(static_cast<uint8_t>(operator_index));
}

bool AnalogDialog::CheckOk() {
    // F2 is not checked once F1 is refused, so one OK shows one message.
    if (!CheckExtensionSelected(0) || !CheckExtensionSelected(1)) return false;
    if (!RunMode() && f2_index == f1_index + 1) {
        Refuse(kSameAnalogInputId);
        return false;
    }
    return true;
}

// Both inputs are checked, so each refusal shows its message; a refused save still counts as a
// change of the program and ends the edit.
bool AnalogDialog::CheckSave() {
    const bool f1_allowed = CheckExtensionSelected(0);
    const bool f2_allowed = CheckExtensionSelected(1);
    if (f1_allowed && f2_allowed) return true;
    services_.session.program_modified = true;
    ClearEdited();
    return false;
}

void AnalogDialog::SetModeControls() {
    if (!RunMode()) {
        comment_frame_enabled = true;
        lists_enabled = true;
        reference_enabled = true;
        return;
    }
    comment_frame_enabled = false;
    lists_enabled = !locked;
    // Activate shows the block before it calls this, so f2_index and locked already belong to the
    // current block.
    reference_frame_visible = f2_index == 0;
    reference_enabled = f2_index == 0 && !locked;
}

// Finds the module from the list text: "V5  Ext.B" contains the marker of module 1, so it is
// refused with id 4217 when that module's entry is 0. "V1 Base" and "VREF" contain no marker and
// pass.
bool AnalogDialog::CheckExtensionSelected(int which) {
    const std::string_view text = which == 0 ? AnalogInputText(f1_index) : AnalogF2Text(f2_index);
    for (size_t module = 0; module < kModuleMarkers.size(); ++module) {
        if (Program().ext_modules[module] == 0 &&
            text.find(kModuleMarkers[module]) != std::string_view::npos) {
            Refuse(kExtensionANotSelectedId + static_cast<int>(module));
            return false;
        }
    }
    return true;
}

}  // namespace plinkqv
