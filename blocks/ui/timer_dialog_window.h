#pragma once
// The timer dialog's window ("Timers"): the number selector, the mode grid with its picture, the
// two presets with their time bases, the Locked options, the input-status boxes, the comment and,
// while a simulation runs, the "Current status" frame. It shows what TimerDialog holds and hands
// the user's typing, clicks and focus changes to it.
#include <QPixmap>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "blocks/timer_dialog.h"
#include "blocks/ui/block_dialog_window.h"

class QGroupBox;
class QLabel;
class QTableWidget;

namespace plinkqv {

inline constexpr int kTimerHelpContextId = 70;

// The designed width of a column of ModeGrid; the load narrows column 0 to a third of it and widens
// column 1 to 2.7 times it.
inline constexpr int kTimerGridDesignColumnTwips = 1000;
inline constexpr int kTimerGridRowTwips = 270;

// The mode picture under `key` ("OnDelayTimer", "OffDelayTimer", "SinglePulseTimer",
// "AsyncTimer"): the trigger and the output of the mode over time. A null pixmap for another key.
QPixmap TimerModePicture(std::string_view key, QSize size);

class TimerDialogWindow : public BlockDialogWindow {
    Q_OBJECT
public:
    TimerDialogWindow(BlockDialogServices& services, BlockWindowServices window_services,
                      QWidget* parent);
    ~TimerDialogWindow() override;

    TimerDialog& Logic() { return *logic_; }

    void RefreshRunView() override;

    QComboBox* NumberList = nullptr;
    std::array<QCheckBox*, 2> InputStatusChecks{};  // "Trigger", "Reset"
    QCheckBox* UsedInProgramCheck = nullptr;        // "Used in program"
    QGroupBox* ModeFrame = nullptr;                 // "Mode"
    QTableWidget* ModeGrid = nullptr;
    std::array<QLabel*, 1> ModePicture{};  // the picture of the chosen mode
    std::array<QGroupBox*, kTimerGroups> ValueFrames{};
    std::array<QRadioButton*, 3 * kTimerGroups> TimeBaseOptions{};
    std::array<QLineEdit*, kTimerBoxes> TimeBoxes{};
    std::array<QLabel*, kTimerGroups> SeparatorLabels{};
    QGroupBox* LockedFrame = nullptr;  // Locked
    std::array<QRadioButton*, 2> LockedOptions{};
    QGroupBox* InputStatusFrame = nullptr;  // "Input &status"
    QGroupBox* CommentFrame = nullptr;      // comment
    QLineEdit* CommentBox = nullptr;
    QGroupBox* timer_running = nullptr;
    std::array<QLabel*, 3> StatusLabels{};  // trigger, reset, output
    QPushButton* OkButton = nullptr;        // OK, "&Update" in run mode
    QPushButton* CancelButton = nullptr;    // Cancel, "&Close" in run mode

protected:
    void SyncFields() override;

private:
    TimerDialogWindow(BlockDialogServices& services, std::unique_ptr<TimerDialog> logic,
                      BlockWindowServices window_services, QWidget* parent);

    void BuildControls();
    void BuildGroup(int group, QWidget* parent, int left, int top, int caption_id);
    void BuildGrid();
    void SetBoxWidth(int box, int twips);
    void ShowPicture(std::string_view key);
    // The run-time frame as the logic holds it (and the controls show it after a Sync), and a
    // write of the parts of a new view that differ from it.
    TimerRunView HeldRunView() const;
    void WriteRunView(const TimerRunView& view, const TimerRunView& shown);
    void WriteDisplay(int group, const TimerDisplayView& view, const TimerDisplayView& shown);

    const LadderProgram& program_;
    std::unique_ptr<TimerDialog> logic_;
    double pixels_per_twip_ = 1.0 / 15;  // of the boxes, after the load's re-layout
    std::string_view picture_key_;
    std::optional<TimerRunView> shown_run_view_;
};

}  // namespace plinkqv
