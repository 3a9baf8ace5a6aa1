#pragma once
// frmTimeswitchBlock, the window of the time switch dialog: the day lists, the four time boxes,
// "View", the frame's controls, the weekly graph and the block picture, and in run mode the
// cursors and the output status. It mirrors TimeSwitchDialog and forwards the user's events to it.
#include <array>
#include <memory>
#include <optional>

#include "blocks/time_switch_dialog.h"
#include "blocks/ui/block_dialog_window.h"

class QGroupBox;
class QLabel;

namespace plinkqv {

class WeeklyGraphWidget;

class frmTimeswitchBlock : public BlockDialogWindow {
    Q_OBJECT
public:
    frmTimeswitchBlock(BlockDialogServices& services, BlockWindowServices window_services,
                       QWidget* parent);
    ~frmTimeswitchBlock() override;

    TimeSwitchDialog& Logic() { return *logic_; }
    void RefreshRunView() override;

    QComboBox* Combo3;      // the number selector
    QCheckBox* Check1;      // "Used in program"
    QGroupBox* Frame1;      // "Block settings"
    QComboBox* Combo1;      // day 1
    QComboBox* Combo2;      // day 2
    QLineEdit* Text1;       // ON hour
    QLineEdit* Text2;       // ON minute
    QLineEdit* Text3;       // OFF hour
    QLineEdit* Text4;       // OFF minute
    QPushButton* Command3;  // "View"
    QGroupBox* LockedFrame;
    std::array<QRadioButton*, 2> Option1{};  // "Yes", "No"
    QLabel* Picture2;                        // the block picture
    QGroupBox* Frame4;                       // the comment frame
    QLineEdit* Text20;
    QGroupBox* clock_running;
    QLabel* Label6;               // the output status
    WeeklyGraphWidget* Picture1;  // the weekly graph
    QPushButton* Command2;        // OK / "&Update"
    QPushButton* Command1;        // Cancel / "&Close"

protected:
    void SyncFields() override;
    void AfterOk() override;

private:
    frmTimeswitchBlock(std::unique_ptr<TimeSwitchDialog> logic, BlockWindowServices window_services,
                       QWidget* parent);
    void BuildControls();
    void BuildSettings();
    void WireControls();
    std::array<QLineEdit*, kTimeBoxCount> TimeBoxes() const { return {Text1, Text2, Text3, Text4}; }

    std::unique_ptr<TimeSwitchDialog> logic_;
    std::optional<TimeSwitchRunView> shown_view_;  // what the cursors and the status show
};

}  // namespace plinkqv
