#pragma once
// The counter dialog (CounterDialogWindow): the set point (1 to 9999), Retentive and the frame's
// fields of counters C1 to C16; during a simulation the counter's status view, in which an unlocked
// set point can still be changed and applied at once.
#include <string>
#include <string_view>

#include "blocks/block_frame.h"
#include "blocks/digit_text.h"
#include "blocks/run_label.h"

namespace plinkqv {

inline constexpr int kSetPointMaxChars = 4;
inline constexpr int kZeroPresetId = 4222;  // "Preset count value of counter should not be zero."

// The run-time view of a counter: the count and the four status lines as string ids.
struct CounterRunView {
    RunLabel<8> count;     // CountLabel: "0042"
    int output_id = 0;     // StatusLabels[3]: 4168 / 4169
    int count_id = 0;      // StatusLabels[0]: 4170 / 4171 / 4172
    int reset_id = 0;      // StatusLabels[1]: 4173 / 4174 / 4175
    int direction_id = 0;  // StatusLabels[2]: 4176 / 4177 / 4178

    bool operator==(const CounterRunView&) const = default;
};

// The view of counter `counter` (0-based; outside 0..15 reads counter 1).
CounterRunView CounterRunViewOf(const SimulationState& state, const CompiledNetwork& network,
                                int counter);

class CounterDialog : public BlockDialogFrame {
public:
    explicit CounterDialog(BlockDialogServices& services);

    // What the window shows.
    std::string set_point;   // SetPointBox
    bool retentive = false;  // RetentiveCheck
    bool comment_frame_enabled = true;
    bool retentive_enabled = true;
    bool set_point_enabled = true;

    // The user's events.
    KeptEdit EditSetPoint(std::string_view text);  // typed or pasted: digits only, at most 4
    void LeaveSetPoint();                          // focus left: four digits
    void ClickRetentive(bool checked);

    // Rewrites the set-point box in four digits and stores them in rows 1 to 4.
    void SaveCounterPreset();

    // The run-time refresh of the counter on show.
    CounterRunView UpdateFieldsInRunTime() const;

protected:
    void ShowFields() override;
    void WriteFields() override;
    bool CheckOk() override;
    void AfterRunUpdate() override;
    void SetModeControls() override;

private:
    void SetPointChanged(std::string text);
};

}  // namespace plinkqv
