/*
 * Edits one compare counter block and builds its two run-time labels. The user's events change the
 * fields the window shows and mark the edit, and the save hooks turn those fields back into the
 * stored record. In edit mode WriteLockedBit clears values that WriteFields then fills, so it has
 * to come first. Index 0 of the F2 list stands for the reference, which is why an F2 index is one
 * higher than the counter it names.
 */
#include "blocks/compare_dialog.h"

#include <algorithm>

#include "blocks/digit_text.h"

namespace plinkqv {
namespace {

constexpr int kReferenceMax = 9999;

void AppendCounter(RunLabel<16>& label, const SimulationState& state, int counter) {
    label.Append("C").AppendNumber(counter + 1).Append(" :- ");
    label.AppendNumber(state.counter_values[static_cast<size_t>(counter)], 4);
}

}  // namespace

std::optional<CompareRunView> CompareRunViewOf(const LadderProgram& program,
                                               const SimulationState& state, int block) {
    const int p = block >= 0 && block < kCompareCount ? block : 0;
    const ConstCompareView compare = Compare(program, p);
    if (!compare.Used()) return std::nullopt;
    CompareRunView view;
    AppendCounter(view.f1, state, compare.FirstCounter());
    if (compare.Constant())
        view.f2.Append("AbsVsl :-  ")
            .AppendNumber(ShownDigitsValue(Compare(program, p).Reference()), 4);
    else
        AppendCounter(view.f2, state, compare.SecondCounter());
    return view;
}

CompareDialog::CompareDialog(BlockDialogServices& services)
    : BlockDialogFrame(BlockDialog::Compare, services) {
    f2_items[0] = kAbsValueItem;
    for (int i = 0; i < kCounterCount; ++i) {
        f1_items[static_cast<size_t>(i)] = SelectorItem(BlockDialog::Counter, i);
        // The same item sits one place later in the F2 list: C3 has index 2 for F1 and index 3 for
        // F2.
        f2_items[static_cast<size_t>(i + 1)] = f1_items[static_cast<size_t>(i)];
    }
}

void CompareDialog::ClickF1(int index) {
    f1 = std::clamp(index, 0, kCounterCount - 1);
    ListClicked();
}

void CompareDialog::ClickOperator(int index) {
    compare_op = std::clamp(index, 0, kCompareOperatorCount - 1);
    ListClicked();
}

void CompareDialog::ClickF2(int index) {
    // The upper limit is kCounterCount itself, because the reference takes index 0 and moves the
    // last counter up by one.
    f2 = std::clamp(index, 0, kCounterCount);
    reference_frame_visible = f2 == 0;
    ListClicked();
}

// In run mode a choice that names one counter twice cannot be applied.
void CompareDialog::ListClicked() {
    if (RunMode()) {
        controls.ok_enabled = !SameCounter();
        // Returning here skips SetEdited, so a refused pair does not count as an edit.
        if (!controls.ok_enabled) return;
    }
    SetEdited();
}

KeptEdit CompareDialog::EditReference(std::string_view text) {
    KeptEdit kept = KeepNumericEdit(reference, text, IsDigitCharacter, kReferenceMaxChars);
    if (kept.text != reference) ReferenceChanged(kept.text);
    return kept;
}

void CompareDialog::LeaveReference() {
    // Only an empty box is filled. A short entry such as "15" stays as typed, since WriteFields
    // reads the box as a number.
    if (reference.empty()) ReferenceChanged("0000");
}

void CompareDialog::ReferenceChanged(std::string text) {
    reference = std::move(text);
    SetEdited();
    if (RunMode()) controls.ok_enabled = true;
}

std::optional<CompareRunView> CompareDialog::UpdateFieldsInRealTime() const {
    return CompareRunViewOf(services_.program, services_.simulation, Block());
}

void CompareDialog::ShowFields() {
    reference = std::to_string(ShownDigitsValue(Compare(services_.program, Block()).Reference()));
    const CompareView compare = Compare(Program(), Block());
    const uint8_t op = compare.Operator();
    compare_op = op < kCompareOperatorCount ? op : 0;
    const uint8_t counters = compare.Counters();
    if (compare.Constant()) {
        // With a constant the whole byte is F1's index, as WriteFields stores it; a byte of 16 or
        // more shows as C1.
        f1 = counters < kCounterCount ? counters : 0;
        f2 = 0;
    } else {
        f1 = compare.FirstCounter();
        f2 = compare.SecondCounter() + 1;
    }
    reference_frame_visible = f2 == 0;
}

// Edit mode: the save starts the block afresh, its used bit included (the program check after OK
// sets it again). Run mode keeps rows 0 to 5 and the Locked bit.
void CompareDialog::WriteLockedBit() {
    if (RunMode()) return;
    const CompareView compare = Compare(Program(), Block());
    compare.SetFlags(locked ? kBlockLockedBit : 0);
    compare.SetReference({});
    compare.SetCounters(0);
}

void CompareDialog::WriteFields() {
    const CompareView compare = Compare(Program(), Block());
    compare.SetConstant(f2 == 0);
    compare.SetOperator(static_cast<uint8_t>(compare_op));
    // The reference is stored as 0 when F2 is a counter, whatever text the hidden box still holds.
    const int value = f2 == 0 ? std::min(DigitBoxValue(reference), kReferenceMax) : 0;
    compare.SetReference(ValueDigits(value));
    // F1 takes the low four bits and F2 the high four. C3 (f1 = 2) against C8 (f2 = 8) gives (8 -
    // 1) * 16 + 2 = 114; against the reference only the 2 is stored.
    compare.SetCounters(static_cast<uint8_t>(f2 == 0 ? f1 : (f2 - 1) * 16 + f1));
}

bool CompareDialog::CheckOk() {
    // In run mode "&Update" stays off while one counter stands on both sides.
    if (!RunMode() && SameCounter()) {
        Refuse(kSameCounterId);
        return false;
    }
    return true;
}

void CompareDialog::AfterEditSave() {
    if (services_.check_program) services_.check_program();
}

void CompareDialog::SetModeControls() {
    comment_frame_visible = !RunMode();
    // In run mode a locked block can be viewed but not changed, so the lists and the reference box
    // close together.
    lists_enabled = !RunMode() || !locked;
    reference_enabled = lists_enabled;
}

}  // namespace plinkqv
