#pragma once
// The compare counter dialog's window (compare_form): compare counters P1 to P16, their two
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

class compare_form : public BlockDialogWindow {
    Q_OBJECT
public:
    compare_form(BlockDialogServices& services, BlockWindowServices window_services,
                 QWidget* parent);
    ~compare_form() override;

    CompareDialog& Logic() { return *logic_; }

    // The two compared values of the compare counter on show, from the stored table; a label is
    // written only when its text differs from the one last written.
    void RefreshRunView() override;

    QComboBox* Combo4;              // number selector
    QGroupBox* Frame3;              // "Compare selection"
    std::array<QLabel*, 3> Label2;  // "F&1", "O&P", "F&2"
    QComboBox* Combo1;              // F1
    QComboBox* Combo3;              // operator
    QComboBox* Combo2;              // F2
    QGroupBox* Frame4;              // "Reference count"
    QLineEdit* ReferenceBox;        // reference count
    QGroupBox* Frame1;              // Locked
    QRadioButton* Option1;          // "Yes"
    QRadioButton* Option2;          // "No"
    QCheckBox* Check1;              // used in program
    QLabel* Picture1;               // the block picture
    QGroupBox* Frame2;              // comment frame
    QLineEdit* CommentBox;          // comment
    QGroupBox* Frame5;              // "Current status", in the comment frame's place
    std::array<QLabel*, 2> Label3;  // F1's value, the reference's or F2's
    QPushButton* OkButton;          // OK, "&Update" in run mode
    QPushButton* CancelButton;      // Cancel, "&Close" in run mode

protected:
    void SyncFields() override;

private:
    compare_form(std::unique_ptr<CompareDialog> logic, BlockWindowServices window_services,
                 QWidget* parent);

    std::unique_ptr<CompareDialog> logic_;
    std::optional<CompareRunView> shown_view_;  // the run view last written
};

}  // namespace plinkqv
