#pragma once
// The timer dialog (TimerDialogWindow): the mode of one timer (A to D), its preset 1 and, in mode D
// ("Asymmetric"), its preset 2, each in seconds with tenths, minutes and seconds or hours and
// minutes; and, while a simulation runs, the live view of that timer.
//
// The dialog writes the timer's record: the Locked flag, the time bases of both presets, the mode
// 0 to 3 and the four digits of each preset.
//
// The four value groups share one layout of the window's controls: group g has its frame
// ValueFrames[g], its time-base options in TimeBaseOptions, two time boxes and between them the
// ":" label SeparatorLabels[g]:
//   group 0 preset 1  TimeBaseOptions[0..2]   TimeBoxes[0] : TimeBoxes[1]
//   group 1 On time   TimeBaseOptions[3..5]   TimeBoxes[2] : TimeBoxes[3]  (run-time)
//   group 2 preset 2  TimeBaseOptions[6..8]   TimeBoxes[5] : TimeBoxes[4]
//   group 3 Off time  TimeBaseOptions[9..11]  TimeBoxes[7] : TimeBoxes[6]  (run-time)
#include <array>
#include <string>
#include <string_view>

#include "blocks/block_frame.h"
#include "blocks/block_values.h"
#include "blocks/timer_value_text.h"

namespace plinkqv {

inline constexpr int kOnTimeCaptionId = 4100;   // "On time"
inline constexpr int kOffTimeCaptionId = 4101;  // "Off time"

// The coils' status lines, each active, not active, unconnected in turn (see CoilLineId).
inline constexpr int kTriggerActiveId = 4179, kTriggerNotActiveId = 4180;
inline constexpr int kTriggerUnconnectedId = 4181;
inline constexpr int kResetActiveId = 4173, kResetNotActiveId = 4174, kResetUnconnectedId = 4175;

inline constexpr const char* kMaxPresetMessage = "Maximum Value is 999.9";

// Box widths in twips: a value in seconds is one wide box, a two-field value two narrow ones.
inline constexpr int kSingleBoxWidth = 700;
inline constexpr int kFieldBoxWidth = 375;

inline constexpr int kTimerGroups = 4;
inline constexpr int kTimerBoxes = 8;

// The name of mode 0 to 3 in the grid: English at offset 0, Portuguese at any other offset; ""
// for any other mode.
std::string_view TimerModeName(int mode, int language_offset);
// The picture of grid row 1 to 4 ("OnDelayTimer" ...); "" for any other row.
std::string_view TimerModePictureKey(int row);

// One value display of the run-time frame ("On time" or "Off time").
struct TimerDisplayView {
    int base = TimerBaseSeconds;  // the selected time-base option
    TimerValueText value;
    bool right_visible = false;  // the right box and the ":" label
    int left_width = kSingleBoxWidth;
    bool enabled = true;
    bool operator==(const TimerDisplayView&) const = default;
};

// The whole run-time frame; built without the heap, so a refresh can compare it with the last.
struct TimerRunView {
    TimerDisplayView on_time;
    TimerDisplayView off_time;
    int trigger_id = kTriggerUnconnectedId;  // StatusLabels[0]
    int reset_id = kResetUnconnectedId;      // StatusLabels[1]
    int output_id = kOutputNotActiveId;      // StatusLabels[2]
    bool operator==(const TimerRunView&) const = default;
};

// The refresh of timer `timer` (0-based) with its time-base byte `range`: the display of the
// preset being timed shows the elapsed time, held at that preset; the other shows zero. "Off
// time" is enabled only for a timer stored in mode D.
TimerRunView BuildTimerRunView(const LadderProgram& program, const SimulationState& simulation,
                               const CompiledNetwork& network, int timer, int range,
                               char decimal_separator);

// What the run-time frame shows before its first refresh: both displays at zero.
TimerRunView InitialTimerRunView(const LadderProgram& program, const SimulationState& simulation,
                                 const CompiledNetwork& network, int timer, char decimal_separator);

class TimerDialog : public BlockDialogFrame {
public:
    explicit TimerDialog(BlockDialogServices& services);

    // The number selector: a grid row set while it runs does not reset the presets.
    void SelectBlock(int index) override;

    // A key typed into time box `box`: digits, Backspace, and the user's decimal separator
    // while the box holds none yet.
    bool KeyPress(int box, char32_t key) const;
    // A change of a preset box's text (typed, pasted, cut): a change bringing in anything but
    // digits and one decimal separator, or past the box's MaxLength, is refused whole. Returns
    // what the box keeps.
    KeptEdit EditText(int box, std::string_view text);
    // A time box losing the focus.
    void ValidateBox(int box);
    // A click on TimeBaseOptions[option].
    void ClickTimeBase(int option);
    // A mode row of ModeGrid chosen by mouse or keyboard; row 0 is the fixed header.
    void ChooseModeRow(int row);

    void SavePresetTime();
    void ShowModePicture();

    // The run-time refresh; returns the view it showed. It uses the decimal separator read at the
    // show: only the key filter and the edits read it afresh.
    TimerRunView UpdateFieldsInRunTime(int range);

    // What the window shows.
    std::array<std::string, kTimerBoxes> time_box_text;
    std::array<bool, kTimerBoxes> time_box_visible{};
    std::array<int, kTimerBoxes> time_box_max_length{};
    std::array<int, kTimerBoxes> time_box_width{};
    std::array<bool, kTimerGroups> separator_visible{};
    std::array<int, kTimerGroups>
        time_base{};  // TimeBaseOptions[3 x group + time_base[group]] selected
    std::array<int, kTimerGroups> value_frame_caption{};
    std::array<bool, kTimerGroups> value_frame_visible{};
    std::array<bool, kTimerGroups> value_frame_enabled{};
    std::array<int, 3> status_ids{};  // trigger, reset, output

    // ModeGrid: rows 0 (header) to 4, column 0 the letter, column 1 the name.
    std::array<std::array<std::string_view, 2>, 5> mode_grid_cells{};
    int mode_grid_row = 1;
    int mode_grid_col = 1;
    std::string_view picture_key;  // ModePicture[0]

    // The dialog's own controls of the mode.
    bool mode_grid_enabled = true;
    bool time_base_enabled = true;
    bool comment_enabled = true;
    bool presets_enabled = true;

    // The group's first and second box.
    static int FirstBox(int group);
    static int SecondBox(int group);

protected:
    void ShowFields() override { ShowTimerParams(); }
    void WriteFields() override;
    void BeforeSave() override { NormalizePresetTime(); }
    void AfterRunUpdate() override;
    void SetModeControls() override;

private:
    void ShowTimerParams();
    void NormalizePresetTime();
    void CheckPresetUpdate();

    char Separator() const;
    std::string SecondsText(double seconds) const;
    void LayOut(int group, int base);
    void ShowPreset(int group);
    void NormalizePreset(int group);
    bool PresetIsZero(int group, char separator);
    void SetBoxText(int box, std::string text);
    void PresetChanged(int box);
    void ChangeGridRow(int row);
    void ResetPresets();
    void ApplyRunView(const TimerRunView& view);
    uint8_t PresetDigits(int group, int digit) const;

    bool number_change_ = false;
    char shown_separator_ = '.';  // the user's separator at the last show
};

}  // namespace plinkqv
