/*
 * Edits a counter's set point and retentive flag and reads its live state for the status view. The
 * set-point box may hold a short or empty text while the user types; leaving it or saving brings
 * it to four digits, and the save stores them one by one. A set point of zero is stopped in two
 * ways: by a message at OK in edit mode, and by a disabled button in run mode. After a run-mode
 * update the presets are converted again for the simulation.
 */
#include "blocks/counter_dialog.h"

#include <algorithm>

#include "checker/counter_evaluation.h"

namespace plinkqv {
namespace {

constexpr int kSetPointMax = 9999;

// The box in four digits with leading zeros; a value above 9999 as "9999".
std::string FourDigits(int value) { return DigitText(std::min(value, kSetPointMax), 4); }

}  // namespace

CounterRunView CounterRunViewOf(const SimulationState& state, const CompiledNetwork& network,
                                int counter) {
    const auto n = static_cast<size_t>(counter >= 0 && counter < kCounterCount ? counter : 0);
    CounterRunView view;
    view.count.AppendNumber(state.counter_values[n], 4);
    view.output_id = OutputLineId(state, OperandKind::Counters, static_cast<int>(n));
    // Each coil line has three consecutive string ids, and the number passed is the first of its
    // group, here 4170 to 4172.
    view.count_id = CoilLineId(state, network.counter_count_coils[n], 4170);
    view.reset_id = CoilLineId(state, network.counter_reset_coils[n], 4173);
    view.direction_id = CoilLineId(state, network.counter_direction_coils[n], 4176);
    return view;
}

CounterDialog::CounterDialog(BlockDialogServices& services)
    : BlockDialogFrame(BlockDialog::Counter, services) {}

KeptEdit CounterDialog::EditSetPoint(std::string_view text) {
    KeptEdit kept = KeepNumericEdit(set_point, text, IsDigitCharacter, kSetPointMaxChars);
    if (kept.text != set_point) SetPointChanged(kept.text);
    return kept;
}

void CounterDialog::LeaveSetPoint() {
    std::string text = FourDigits(DigitBoxValue(set_point));
    // Leaving a box that holds "42" makes it "0042" and counts as an edit; a box already in four
    // digits is left alone.
    if (text != set_point) SetPointChanged(std::move(text));
}

void CounterDialog::SetPointChanged(std::string text) {
    set_point = std::move(text);
    SetEdited();
    // An empty box also reads as 0, so the button goes off while the user retypes the number.
    if (RunMode()) controls.ok_enabled = DigitBoxValue(set_point) != 0;
}

void CounterDialog::ClickRetentive(bool checked) {
    retentive = checked;
    SetEdited();
}

void CounterDialog::SaveCounterPreset() {
    // The loop below indexes the text by digit position, so it must be padded first. "150" becomes
    // "0150" and is stored as 0, 1, 5, 0.
    set_point = FourDigits(DigitBoxValue(set_point));
    PresetDigits digits{};
    for (size_t k = 0; k < digits.size(); ++k) {
        const char c = set_point[k];
        digits[k] =
            static_cast<uint8_t>(IsDigitCharacter(static_cast<unsigned char>(c)) ? c - '0' : 0);
    }
    Counter(Program(), Block()).SetPreset(digits);
}

CounterRunView CounterDialog::UpdateFieldsInRunTime() const {
    return CounterRunViewOf(services_.simulation, services_.network, Block());
}

void CounterDialog::ShowFields() {
    const CounterView counter = Counter(Program(), Block());
    retentive = counter.Retentive();
    set_point.clear();
    for (const uint8_t digit : counter.Preset()) set_point += ShownDigitCharacter(digit);
}

void CounterDialog::WriteFields() {
    const CounterView counter = Counter(Program(), Block());
    // Read before SetRetentive overwrites it, as the comparison needs the old setting.
    const bool stored_retentive = counter.Retentive();
    // A counter that changes between retentive and not starts its next simulation from 0.
    if (retentive != stored_retentive && !services_.session.simulation_running)
        services_.simulation.counter_values[static_cast<size_t>(Block())] = 0;
    counter.SetRetentive(retentive);
    SaveCounterPreset();
}

bool CounterDialog::CheckOk() {
    // In run mode "&Update" stays off while the set point is zero.
    if (!RunMode() && DigitBoxValue(set_point) == 0) {
        Refuse(kZeroPresetId);
        return false;
    }
    return true;
}

void CounterDialog::AfterRunUpdate() {
    ConvertCounterPresets(services_.program, services_.simulation);
}

void CounterDialog::SetModeControls() {
    comment_frame_enabled = !RunMode();
    retentive_enabled = !RunMode();
    set_point_enabled = !RunMode() || !locked;
}

}  // namespace plinkqv
