#pragma once
// The I/O panel of a simulation session, the state the I/O panel window shows: a row per unit
// (RowPictures: base, extensions A, B, C) with its eight input boxes (InputChecks 8u..8u+7), two
// analog bars (AnalogScrollBars 2u, 2u+1) with their value labels (AnalogValueLabels) and four
// output lamps (OutputLampShapes 4u..4u+3). The scan reads the boxes and paints the lamps, the
// device poll sets boxes and bars, and the window hands the user's clicks and drags here; the
// window mirrors the panel and holds no state of its own.
//
// Inputs 7 and 8 of a unit (boxes 8u+6, 8u+7) and the unit's bars 2u, 2u+1 are one input seen two
// ways: a box becoming checked puts its bar at Max, unchecked at Min; a bar reaching Min unchecks
// its box, reaching Max checks it, and in between the box keeps its state. The rule holds however
// the box or bar was set (user, poll, load or unload), as each control's change event fires the
// other's.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "checker/pc_scan.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "simulation/device_monitor.h"

namespace plinkqv {

inline constexpr int kPanelUnits = 4;
inline constexpr int kAnalogBarCount = 8;
inline constexpr int kAnalogBarMin = 0;
inline constexpr int kAnalogBarMax = 1023;
inline constexpr int kAnalogBarLargeChange = 10;

// The value label of bar `index` (0..7) at `value`: "V3 = 0512" for bar 2 at 512.
std::string AnalogValueText(int index, int value);

// Where the window goes at its first activation, in twips: at the left edge, its bottom the
// status bar offset above the main window's bottom.
struct IoPanelPlace {
    int left = 0;
    int top = 0;
    bool operator==(const IoPanelPlace&) const = default;
};
IoPanelPlace FirstActivationPlace(int main_height, int panel_height, int status_bar_offset);

// The I/O panel window as the panel drives it. Every call shows one control's present state.
class IoPanelView {
public:
    virtual ~IoPanelView() = default;
    virtual void ShowInputCheck(int index, bool ticked) = 0;            // InputChecks(index)
    virtual void ShowAnalogScroll(int index, int value) = 0;            // AnalogScrollBars(index)
    virtual void ShowValueLabel(int index, std::string_view text) = 0;  // AnalogValueLabels(index)
    virtual void ShowLampColor(int lamp, uint32_t rgb) = 0;   // OutputLampShapes(lamp) fill
    virtual void ShowRowEnabled(int unit, bool enabled) = 0;  // RowPictures(unit)
    virtual void ShowRowVisible(int unit, bool visible) = 0;  // RowPictures(unit)
    // Every row's two bars and their value labels.
    virtual void ShowAnalogControls(bool visible) = 0;
};

class IoPanel final : public PanelInputs, public OutputLamps, public IoPanelPollView {
public:
    // The bars write `simulation.analog_inputs`.
    explicit IoPanel(SimulationState& simulation);

    // The window's load: every box unchecked, every lamp off, the bars set from analog_inputs
    // in index order (their change rules apply, so a value at Max checks its box; a value outside
    // Min..Max leaves the bar at Min), the row rules applied.
    void Load(const LadderProgram& program, bool simulation_with_device);
    // The window's rules at every activation, and whenever the device flag changes: row 0 always
    // visible, rows 1-3 only for the extension modules the program selects; bars and labels
    // hidden for model 0; every row enabled unless the session runs with the device.
    void ApplyRowRules(const LadderProgram& program, bool simulation_with_device);
    // The window's unload: every bar to Min in index order (analog_inputs 0, the input 7 and 8
    // boxes unchecked). The editor's visible cells must be back in their editing colours before
    // this step, which the caller does first; when that redraw fails the unload stops there and
    // this step is skipped.
    void Unload();

    // A box as a click sets it (also the device poll's).
    void SetInputCheck(int index, bool ticked) override;
    int AnalogScrollMax(int channel) const override;
    // A bar as a drag sets it (also the device poll's); a value outside Min..Max is refused.
    void SetAnalogScroll(int channel, int value) override;

    // The scan's inputs: every box's state, hidden rows' included.
    Result<void, ScanFault> ReadInputs(std::array<bool, kPanelInputCount>& ticked) override;
    // The scan's lamp painter.
    void SetLampColor(int lamp, uint32_t rgb) override;

    // The present state; an index outside its controls gives false, 0 or an empty text.
    bool InputCheck(int index) const;
    int AnalogScroll(int index) const;
    std::string ValueLabel(int index) const;
    uint32_t LampColor(int lamp) const;
    bool RowEnabled(int unit) const;
    bool RowVisible(int unit) const;
    bool AnalogControlsVisible() const { return analog_visible_; }

    // Shows every control (after the window's load), or only those changed since the last
    // showing (once a screen frame); either way nothing is left to show.
    void ShowAll(IoPanelView& view);
    void ShowChanges(IoPanelView& view);

private:
    SimulationState& simulation_;
    std::array<bool, kPanelInputCount> boxes_{};
    std::array<int, kAnalogBarCount> bars_{};
    std::array<uint32_t, kOutputLampCount> lamps_{};
    std::array<bool, kPanelUnits> rows_enabled_{};
    std::array<bool, kPanelUnits> rows_visible_{};
    bool analog_visible_ = false;

    // What changed since the last showing.
    std::bitset<kPanelInputCount> boxes_changed_;
    std::bitset<kAnalogBarCount> bars_changed_;  // a bar and its label
    std::bitset<kOutputLampCount> lamps_changed_;
    std::bitset<kPanelUnits> rows_enabled_changed_, rows_visible_changed_;
    bool analog_visible_changed_ = false;
};

}  // namespace plinkqv
