#pragma once
// The analog function dialog (A1 to A12): an analog input F1 compared with the reference 0 to
// 1023 ("VREF") or a second input F2 by one of six operators. It refuses inputs of extension
// modules the program has not selected and, in edit mode, the same input on both sides. While a
// simulation runs it is the function's status view: both compared values and the output.
//
// It writes the function's reference, its two operands (F2's code 8 for "VREF") and its operator
// (the analog record); the spare row is not the dialog's.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "blocks/block_frame.h"
#include "blocks/run_label.h"

namespace plinkqv {

inline constexpr int kAnalogInputCount = 8;                   // V1 .. V8, two on each unit
inline constexpr int kAnalogVrefCode = kAnalogReferenceCode;  // F2's code for the reference
inline constexpr int kAnalogF2Count = kAnalogInputCount + 1;  // "VREF", then the inputs
inline constexpr int kAnalogOperatorCount = 6;
inline constexpr int kAnalogReferenceMax = 1023;
inline constexpr int kAnalogReferenceDigits = 4;

inline constexpr int kSameAnalogInputId = 4215;
inline constexpr int kExtensionANotSelectedId = 4216;  // B 4217, C 4218

// The list texts of the inputs by code ("V3  Ext.A": two blanks before "Ext"), the operators in
// their stored order, and F2's list ("VREF" first). Out of range: "".
std::string_view AnalogInputText(int code);
std::string_view AnalogOperatorText(int index);
std::string_view AnalogF2Text(int index);

// The three lists take no typed keys: a letter or digit never selects an item.
bool AnalogListKeyAccepted(char32_t key);

// What the run-time frame shows: F1's and F2's lines and the output line's string id.
struct AnalogRunView {
    RunLabel<24> f1;  // "V1 Base = 0512"
    RunLabel<24> f2;  // "V6  Ext.B = 0100", or "Vref = " and the reference box's text
    int output_id = kOutputNotActiveId;

    bool operator==(const AnalogRunView&) const = default;
};

// The run view of analog function `block` (0-based) from the lists and the reference box as shown
// (not from the table) and the simulated inputs and output signal.
AnalogRunView BuildAnalogRunView(int f1_index, int f2_index, std::string_view reference_text,
                                 const SimulationState& simulation, int block);

class AnalogDialog : public BlockDialogFrame {
public:
    explicit AnalogDialog(BlockDialogServices& services);
    ~AnalogDialog() override = default;

    // The number selector; the program counts as modified after the prompt whatever the answer.
    void SelectBlock(int index) override;

    // List clicks (F1List, OperatorList, F2List). Outside its list a click is ignored.
    void ClickF1(int index);
    void ClickOperator(int index);
    void ClickF2(int index);

    // The reference box: digits only, at most four; a value above 1023 becomes "1023" at once.
    KeptEdit EditReference(std::string_view text);
    // Leaving the box rewrites it in four digits.
    void LeaveReference();

    // The run-time refresh's content.
    AnalogRunView RunView() const;

    // What the window shows.
    int f1_index = 0;                     // F1List, the input's code
    int operator_index = 0;               // OperatorList
    int f2_index = 0;                     // F2List: 0 "VREF", else the input's code + 1
    std::string reference_text = "0000";  // ReferenceBox
    bool reference_frame_visible = true;  // ReferenceFrame, only with "VREF"
    bool reference_enabled = true;        // ReferenceBox
    bool lists_enabled = true;            // F1List, F2List, OperatorList
    bool comment_frame_enabled = true;

protected:
    void ShowFields() override;
    void WriteFields() override;
    bool CheckOk() override;
    bool CheckSave() override;
    void SetModeControls() override;

private:
    // Whether F1's (which 0) or F2's (which 1) input may be used; a refusal shows its message.
    bool CheckExtensionSelected(int which);
    void ListClicked();
    void SetReferenceText(std::string text);
};

}  // namespace plinkqv
