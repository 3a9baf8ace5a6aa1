/*
 * Keeps the state of a simulation's input boxes, analog bars, lamps and rows, and hands a view the
 * parts that changed. The setters compare first and mark a control as changed when its value
 * differs; ShowChanges passes the marked controls to the view and clears the marks, and ShowAll
 * marks everything before doing the same. The box setter and the bar setter call each other to
 * keep paired controls in step, and both stop at an equal value, which ends the exchange. A bar
 * that moves also writes its value to the simulation's analog inputs.
 */
#include "simulation/io_panel.h"

#include <cstdio>

#include "platform/colors.h"

namespace plinkqv {
namespace {

constexpr uint32_t kLampOffRgb = BgrToRgb(kLampOffBgr);

template <typename T, size_t N>
bool InRange(const std::array<T, N>&, int index) {
    return index >= 0 && static_cast<size_t>(index) < N;
}

// Stores `value` in `slot`, marking entry `index` of `changed` when it differs.
template <typename T, size_t N>
void Store(T& slot, T value, std::bitset<N>& changed, int index) {
    if (slot == value) return;
    slot = value;
    changed.set(index);
}

// The bar of an input 7 or 8 box, or -1; the box of a bar.
int PairedBar(int box) { return box % 8 >= 6 ? 2 * (box / 8) + box % 8 - 6 : -1; }
// Inverse of PairedBar: bar 3 gives 8 * 1 + 6 + 1 = 15, and box 15 gives 2 * 1 + 7 - 6 = 3.
int PairedBox(int bar) { return 8 * (bar / 2) + 6 + bar % 2; }

}  // namespace

std::string AnalogValueText(int index, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "V%d = %04d", index + 1, value);
    return text;
}

IoPanelPlace FirstActivationPlace(int main_height, int panel_height, int status_bar_offset) {
    return {.left = 0, .top = main_height - panel_height - status_bar_offset};
}

IoPanel::IoPanel(SimulationState& simulation) : simulation_(simulation) {
    // Set directly, without change marks, so these defaults reach a view through ShowAll and not
    // through ShowChanges.
    lamps_.fill(kLampOffRgb);
    rows_enabled_.fill(true);
    rows_visible_.fill(true);
    analog_visible_ = true;
}

void IoPanel::Load(const LadderProgram& program, bool simulation_with_device) {
    for (int i = 0; i < kPanelInputCount; ++i) Store(boxes_[i], false, boxes_changed_, i);
    for (int i = 0; i < kOutputLampCount; ++i) Store(lamps_[i], kLampOffRgb, lamps_changed_, i);
    // A loaded bar starts at Min, so only a value that differs fires its change rules.
    for (int i = 0; i < kAnalogBarCount; ++i) Store(bars_[i], kAnalogBarMin, bars_changed_, i);
    // SetAnalogScroll writes analog_inputs, which this loop still has to read, so the reset above
    // goes straight to bars_. A refused value leaves its analog_inputs entry as it was.
    for (int i = 0; i < kAnalogBarCount; ++i)
        SetAnalogScroll(i, simulation_.analog_inputs[static_cast<size_t>(i)]);
    ApplyRowRules(program, simulation_with_device);
}

void IoPanel::ApplyRowRules(const LadderProgram& program, bool simulation_with_device) {
    for (int u = 0; u < kPanelUnits; ++u) {
        // Unit u takes entry u - 1, and 1 is the one value that shows its row; testing u == 0
        // first keeps the index from going below zero.
        const bool visible = u == 0 || program.ext_modules[static_cast<size_t>(u - 1)] == 1;
        Store(rows_visible_[u], visible, rows_visible_changed_, u);
        Store(rows_enabled_[u], !simulation_with_device, rows_enabled_changed_, u);
    }
    const bool analog_visible = program.model != 0;
    if (analog_visible != analog_visible_) {
        analog_visible_ = analog_visible;
        analog_visible_changed_ = true;
    }
}

void IoPanel::Unload() {
    for (int i = 0; i < kAnalogBarCount; ++i) SetAnalogScroll(i, kAnalogBarMin);
}

void IoPanel::SetInputCheck(int index, bool ticked) {
    if (!InRange(boxes_, index) || boxes_[index] == ticked) return;
    // Stored before the bar moves: ticking box 6 sends bar 0 to 1023, whose setter calls back here
    // with true and finds nothing to do.
    boxes_[index] = ticked;
    boxes_changed_.set(index);
    if (const int bar = PairedBar(index); bar >= 0)
        SetAnalogScroll(bar, ticked ? kAnalogBarMax : kAnalogBarMin);
}

int IoPanel::AnalogScrollMax(int) const { return kAnalogBarMax; }

void IoPanel::SetAnalogScroll(int channel, int value) {
    if (!InRange(bars_, channel) || value < kAnalogBarMin || value > kAnalogBarMax) return;
    if (bars_[channel] == value) return;
    // Stored before the box is set, so the call back from SetInputCheck ends at the equality test.
    // A bar going from 0 to 500 meets neither limit and leaves its box alone.
    bars_[channel] = value;
    bars_changed_.set(channel);
    simulation_.analog_inputs[static_cast<size_t>(channel)] = static_cast<int16_t>(value);
    if (value == kAnalogBarMin) SetInputCheck(PairedBox(channel), false);
    if (value == kAnalogBarMax) SetInputCheck(PairedBox(channel), true);
}

Result<void, ScanFault> IoPanel::ReadInputs(std::array<bool, kPanelInputCount>& ticked) {
    ticked = boxes_;
    return Ok();
}

void IoPanel::SetLampColor(int lamp, uint32_t rgb) {
    if (InRange(lamps_, lamp)) Store(lamps_[lamp], rgb, lamps_changed_, lamp);
}

bool IoPanel::InputCheck(int index) const { return InRange(boxes_, index) && boxes_[index]; }
int IoPanel::AnalogScroll(int index) const { return InRange(bars_, index) ? bars_[index] : 0; }
std::string IoPanel::ValueLabel(int index) const {
    return InRange(bars_, index) ? AnalogValueText(index, bars_[index]) : std::string();
}
uint32_t IoPanel::LampColor(int lamp) const { return InRange(lamps_, lamp) ? lamps_[lamp] : 0; }
bool IoPanel::RowEnabled(int unit) const {
    return InRange(rows_enabled_, unit) && rows_enabled_[unit];
}
bool IoPanel::RowVisible(int unit) const {
    return InRange(rows_visible_, unit) && rows_visible_[unit];
}

void IoPanel::ShowAll(IoPanelView& view) {
    boxes_changed_.set();
    bars_changed_.set();
    lamps_changed_.set();
    rows_enabled_changed_.set();
    rows_visible_changed_.set();
    analog_visible_changed_ = true;
    ShowChanges(view);
}

// Several changes to one control between two showings come out as one call with the latest value.
void IoPanel::ShowChanges(IoPanelView& view) {
    for (int u = 0; u < kPanelUnits; ++u) {
        if (rows_visible_changed_[u]) view.ShowRowVisible(u, rows_visible_[u]);
        if (rows_enabled_changed_[u]) view.ShowRowEnabled(u, rows_enabled_[u]);
    }
    if (analog_visible_changed_) view.ShowAnalogControls(analog_visible_);
    for (int i = 0; i < kPanelInputCount; ++i)
        if (boxes_changed_[i]) view.ShowInputCheck(i, boxes_[i]);
    for (int i = 0; i < kAnalogBarCount; ++i) {
        if (!bars_changed_[i]) continue;
        view.ShowAnalogScroll(i, bars_[i]);
        view.ShowValueLabel(i, AnalogValueText(i, bars_[i]));
    }
    for (int i = 0; i < kOutputLampCount; ++i)
        if (lamps_changed_[i]) view.ShowLampColor(i, lamps_[i]);
    // The marks go together after the whole pass, so a change has to arrive between showings, not
    // from inside a view call, to be sure of being shown.
    boxes_changed_.reset();
    bars_changed_.reset();
    lamps_changed_.reset();
    rows_enabled_changed_.reset();
    rows_visible_changed_.reset();
    analog_visible_changed_ = false;
}

}  // namespace plinkqv
