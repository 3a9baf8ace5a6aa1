#pragma once
// The compare counter dialog (CompareDialogWindow): compare counters P1 to P16, each comparing the
// count of counter F1 with a reference count (0 to 9999) or the count of counter F2 by one of six
// operators; during a simulation the compare counter's status view, in which an unlocked block can
// still be changed and applied at once.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "blocks/block_frame.h"
#include "blocks/run_label.h"

namespace plinkqv {

inline constexpr int kReferenceMaxChars = 4;
inline constexpr int kSameCounterId =
    4220;  // "The compare function is not allowed for same counter"

inline constexpr int kCompareOperatorCount = 6;
inline constexpr std::array<const char*, kCompareOperatorCount> kCompareOperatorItems = {
    ">", "<", ">=", "<=", "=", "<>"};  // CompareOperator order
inline constexpr const char* kAbsValueItem = "Abs.Value";

// The two run-time labels: F1's counter and count, and the reference or F2's counter and count.
struct CompareRunView {
    RunLabel<16> f1;  // OperandValueLabels[0]: "C3 :- 0042"
    RunLabel<16> f2;  // OperandValueLabels[1]: "AbsVsl :-  0150" or "C8 :- 0007"

    bool operator==(const CompareRunView&) const = default;
};

// The view of compare counter `block` (0-based; outside 0..15 reads P1) from the stored table;
// nothing while the block's used bit is clear, when the labels stay as they are.
std::optional<CompareRunView> CompareRunViewOf(const LadderProgram& program,
                                               const SimulationState& state, int block);

class CompareDialog : public BlockDialogFrame {
public:
    explicit CompareDialog(BlockDialogServices& services);

    // The lists, filled at the load.
    std::array<std::string, kCounterCount> f1_items;      // F1List: "C1" .. "C16"
    std::array<std::string, kCounterCount + 1> f2_items;  // F2List: "Abs.Value", "C1" .. "C16"

    // What the window shows.
    int f1 = 0;                           // F1List's index: F1's counter
    int compare_op = 0;                   // OperatorList's index: the operator
    int f2 = 0;                           // F2List's index: 0 the reference, else counter f2 - 1
    std::string reference;                // ReferenceBox
    bool reference_frame_visible = true;  // ReferenceFrame
    bool comment_frame_visible = true;
    bool lists_enabled = true;
    bool reference_enabled = true;

    // The user's events.
    void ClickF1(int index);
    void ClickOperator(int index);
    void ClickF2(int index);
    KeptEdit EditReference(std::string_view text);  // typed or pasted: digits only, at most 4
    void LeaveReference();                          // focus left empty: "0000"

    // The run-time refresh of the compare counter on show.
    std::optional<CompareRunView> UpdateFieldsInRealTime() const;

protected:
    void ShowFields() override;
    void WriteLockedBit() override;
    void WriteFields() override;
    bool CheckOk() override;
    void AfterEditSave() override;
    void SetModeControls() override;

private:
    bool SameCounter() const { return f2 == f1 + 1; }
    void ListClicked();
    void ReferenceChanged(std::string text);
};

}  // namespace plinkqv
