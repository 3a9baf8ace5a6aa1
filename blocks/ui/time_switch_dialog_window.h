#pragma once
// TimeSwitchDialogWindow, the window of the time switch dialog: the day lists, the four time boxes,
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

class TimeSwitchDialogWindow : public BlockDialogWindow {
    Q_OBJECT
public:
    TimeSwitchDialogWindow(BlockDialogServices& services, BlockWindowServices window_services,
                           QWidget* parent);
    ~TimeSwitchDialogWindow() override;

    TimeSwitchDialog& Logic() { return *logic_; }
    void RefreshRunView() override;

    QComboBox* NumberList;          // the number selector
    QCheckBox* UsedInProgramCheck;  // "Used in program"
    QGroupBox* BlockSettingsFrame;  // "Block settings"
    QComboBox* FromDayList;         // day 1
    QComboBox* ToDayList;           // day 2
    QLineEdit* OnHourBox;           // ON hour
    QLineEdit* OnMinuteBox;         // ON minute
    QLineEdit* OffHourBox;          // OFF hour
    QLineEdit* OffMinuteBox;        // OFF minute
    QPushButton* ViewButton;        // "View"
    QGroupBox* LockedFrame;
    std::array<QRadioButton*, 2> LockedOptions{};  // "Yes", "No"
    QLabel* SymbolPicture;                         // the block picture
    QGroupBox* CommentFrame;                       // the comment frame
    QLineEdit* CommentBox;
    QGroupBox* clock_running;
    QLabel* OutputStatusLabel;              // the output status
    WeeklyGraphWidget* WeeklyGraphPicture;  // the weekly graph
    QPushButton* OkButton;                  // OK / "&Update"
    QPushButton* CancelButton;              // Cancel / "&Close"

protected:
    void SyncFields() override;
    void AfterOk() override;

private:
    TimeSwitchDialogWindow(std::unique_ptr<TimeSwitchDialog> logic,
                           BlockWindowServices window_services, QWidget* parent);
    void BuildControls();
    void BuildSettings();
    void WireControls();
    std::array<QLineEdit*, kTimeBoxCount> TimeBoxes() const {
        return {OnHourBox, OnMinuteBox, OffHourBox, OffMinuteBox};
    }

    std::unique_ptr<TimeSwitchDialog> logic_;
    std::optional<TimeSwitchRunView> shown_view_;  // what the cursors and the status show
};

}  // namespace plinkqv
