#pragma once
// The compare counter dialog's window (CompareDialogWindow): compare counters P1 to P16, their two
// operands, operator, reference count, Locked and comment; during a simulation the compared
// values in the comment frame's place.
#include <array>
#include <memory>
#include <optional>

#include "blocks/compare_dialog.h"
#include "blocks/ui/block_dialog_window.h"

class QGroupBox;
class QLabel;

namespace plinkqv {

class CompareDialogWindow : public BlockDialogWindow {
    Q_OBJECT
public:
    CompareDialogWindow(BlockDialogServices& services, BlockWindowServices window_services,
                        QWidget* parent);
    ~CompareDialogWindow() override;

    CompareDialog& Logic() { return *logic_; }

    // The two compared values of the compare counter on show, from the stored table; a label is
    // written only when its text differs from the one last written.
    void RefreshRunView() override;

    QComboBox* NumberList;                      // number selector
    QGroupBox* CompareSelectionFrame;           // "Compare selection"
    std::array<QLabel*, 3> ListLabels;          // "F&1", "O&P", "F&2"
    QComboBox* F1List;                          // F1
    QComboBox* OperatorList;                    // operator
    QComboBox* F2List;                          // F2
    QGroupBox* ReferenceFrame;                  // "Reference count"
    QLineEdit* ReferenceBox;                    // reference count
    QGroupBox* LockedFrame;                     // Locked
    QRadioButton* LockedYesOption;              // "Yes"
    QRadioButton* LockedNoOption;               // "No"
    QCheckBox* UsedInProgramCheck;              // used in program
    QLabel* SymbolPicture;                      // the block picture
    QGroupBox* CommentFrame;                    // comment frame
    QLineEdit* CommentBox;                      // comment
    QGroupBox* CurrentStatusFrame;              // "Current status", in the comment frame's place
    std::array<QLabel*, 2> OperandValueLabels;  // F1's value, the reference's or F2's
    QPushButton* OkButton;                      // OK, "&Update" in run mode
    QPushButton* CancelButton;                  // Cancel, "&Close" in run mode

protected:
    void SyncFields() override;

private:
    CompareDialogWindow(std::unique_ptr<CompareDialog> logic, BlockWindowServices window_services,
                        QWidget* parent);

    std::unique_ptr<CompareDialog> logic_;
    std::optional<CompareRunView> shown_view_;  // the run view last written
};

}  // namespace plinkqv
