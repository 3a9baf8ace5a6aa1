#pragma once
// AnalogDialogWindow, the window of the analog function dialog: the three lists, the reference box,
// the frame's controls, the block picture and the run-time frame. It mirrors AnalogDialog and
// forwards the user's events to it.
#include <array>
#include <memory>
#include <optional>

#include "blocks/analog_dialog.h"
#include "blocks/ui/block_dialog_window.h"

class QGroupBox;
class QLabel;

namespace plinkqv {

class AnalogDialogWindow : public BlockDialogWindow {
    Q_OBJECT
public:
    AnalogDialogWindow(BlockDialogServices& services, BlockWindowServices window_services,
                       QWidget* parent);
    ~AnalogDialogWindow() override;

    AnalogDialog& Logic() { return *logic_; }
    void RefreshRunView() override;

    QComboBox* NumberList;          // the number selector
    QCheckBox* UsedInProgramCheck;  // "Used in program"
    QLabel* SymbolPicture;          // the block picture
    QGroupBox* CompareSelectionFrame;
    QLabel* F1Label;
    QLabel* OperatorLabel;
    QLabel* F2Label;
    QComboBox* F1List;        // F1
    QComboBox* OperatorList;  // the operator
    QComboBox* F2List;        // F2
    QGroupBox* ReferenceFrame;
    QLineEdit* ReferenceBox;  // the reference
    QGroupBox* LockedFrame;
    std::array<QRadioButton*, 2> LockedOptions{};  // "Yes", "No"
    QGroupBox* CommentFrame;
    QLineEdit* CommentBox;
    QGroupBox* analog_running;
    QLabel* OutputStatusLabel;                    // the output
    std::array<QLabel*, 2> OperandValueLabels{};  // F1, F2
    std::array<QLabel*, 2> CountLabels{};         // "Count", kept hidden
    QPushButton* OkButton;                        // OK / "&Update"
    QPushButton* CancelButton;                    // Cancel / "&Close"

protected:
    void SyncFields() override;

private:
    AnalogDialogWindow(std::unique_ptr<AnalogDialog> logic, BlockWindowServices window_services,
                       QWidget* parent);
    void BuildControls();
    void WireControls();

    std::unique_ptr<AnalogDialog> logic_;
    std::optional<AnalogRunView> shown_view_;  // what the run-time frame shows
};

}  // namespace plinkqv
