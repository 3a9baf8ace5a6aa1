#pragma once
// The counter dialog's window (CounterDialogWindow): counters C1 to C16, their set point,
// Retentive, Locked and comment; during a simulation the counter's status view.
#include <array>
#include <memory>
#include <optional>

#include "blocks/counter_dialog.h"
#include "blocks/ui/block_dialog_window.h"

class QGroupBox;
class QLabel;

namespace plinkqv {

class CounterDialogWindow : public BlockDialogWindow {
    Q_OBJECT
public:
    CounterDialogWindow(BlockDialogServices& services, BlockWindowServices window_services,
                        QWidget* parent);
    ~CounterDialogWindow() override;

    CounterDialog& Logic() { return *logic_; }

    // The count and the four status lines of the counter on show; a line is written only when
    // its text differs from the one last written.
    void RefreshRunView() override;

    QComboBox* NumberList;     // number selector
    QGroupBox* SetPointFrame;  // "SP"
    QLineEdit* SetPointBox;    // set point
    QCheckBox* RetentiveCheck;
    QCheckBox* UsedInProgramCheck;                // "Used in program"
    std::array<QCheckBox*, 3> InputStatusChecks;  // count input, reset, direction
    QGroupBox* InputStatusFrame;                  // "Input &status"
    QGroupBox* LockedFrame;                       // Locked
    std::array<QRadioButton*, 2> LockedOptions;   // "Yes", "No"
    QGroupBox* CommentFrame;                      // comment frame
    QLineEdit* CommentBox;                        // comment
    QLabel* SymbolPicture;                        // the block picture
    QGroupBox* counter_running;                   // "Current status"
    QLabel* CurrentValueLabel;                    // "Current value"
    QLabel* CountLabel;                           // the count
    std::array<QLabel*, 4> StatusLabels;          // count, reset, direction and output lines
    QPushButton* OkButton;                        // OK, "&Update" in run mode
    QPushButton* CancelButton;                    // Cancel, "&Close" in run mode

protected:
    void SyncFields() override;

private:
    CounterDialogWindow(std::unique_ptr<CounterDialog> logic, BlockWindowServices window_services,
                        QWidget* parent);

    std::unique_ptr<CounterDialog> logic_;
    std::optional<CounterRunView> shown_view_;  // the run view last written
};

}  // namespace plinkqv
