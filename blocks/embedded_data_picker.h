#pragma once
// The logic of EmbeddedDataDialog, "Embedded Data": what a new embedded value of a soft text
// message shows (the set point or present value of a used timer or counter, an analog input, the
// date or the time). The choice leaves as a text form ("`2 51") that the soft text editor takes
// into its embedded_char; an empty token means that nothing was chosen.
//
// The logic keeps what the window shows; the window mirrors it and forwards the user's events.
#include <array>
#include <string>
#include <vector>

#include "document/ladder_program.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

namespace plinkqv {

inline constexpr int kEmbeddedDataTitleId = 4115;  // "Embedded Data"
inline constexpr int kEmbeddedDataHelpId = 119;

// The kind options, top to bottom: CounterOption, TimerOption, AnalogOption, DateOption,
// TimeOption.
enum class EmbeddedDataKind { None, Counter, Timer, Analog, Date, Time };

class EmbeddedDataPicker {
public:
    // The load: the lists filled from the program, the data options and their frame hidden.
    EmbeddedDataPicker(LadderProgram& program, MessageService& messages, const TextService& texts);

    // Refreshes the used flags, empties the token and fills the lists: the used counters and
    // timers, and on model index 1 the analog inputs of the base and the selected extension
    // modules (on any other model the analog option, its label and its list are disabled).
    void SetSoftMessageParams();

    // The user's events. Clicks on disabled or hidden controls and list indexes outside the
    // list are ignored.
    void KindClicked(EmbeddedDataKind clicked);
    void CounterListClicked(int index);  // CounterNumberList
    void TimerListClicked(int index);    // TimerNumberList
    void AnalogListClicked(int index);   // AnalogNumberList
    void DataOptionClicked(
        int option);  // SetPointOption, PresentValueOption, SetPointOffOption as 0..2

    // OK: a missing number or data option shows its box and keeps the dialog open (false);
    // otherwise the token is set and the dialog closes (true). No kind closes with no token.
    bool Ok();
    // Cancel and Esc: closes; the token stays empty.
    void Cancel();

    // What the window shows.
    EmbeddedDataKind kind = EmbeddedDataKind::None;  // the selected kind option
    std::vector<std::string> counter_items;          // "1".."16"
    std::vector<std::string> timer_items;
    std::vector<std::string> analog_items;  // "V1 BASE" ..
    int counter_index = -1;                 // the list's selection; -1 none
    int timer_index = -1;
    int analog_index = -1;
    bool counter_list_enabled = false;
    bool timer_list_enabled = false;
    bool analog_list_enabled = false;
    bool analog_enabled = false;      // KindLabels[2] and AnalogOption
    bool data_frame_visible = false;  // DataOptionFrame
    std::array<bool, 3> data_option_visible{};
    std::array<int, 3> data_option_caption_ids{};  // string ids; 0 while never set
    int data_option = -1;                          // the selected data option; -1 none
    bool closed = false;

    // The result: the text form of the chosen value, or empty.
    std::string token;

private:
    void SelectKindLists(bool counter, bool timer, bool analog);
    void HideDataOptions();
    // The option digit of the selected data option for a counter, or a timer in mode D or not.
    int DataOptionValue(bool timer_mode_d) const;

    LadderProgram& program_;
    MessageService& messages_;
    const TextService& texts_;
};

}  // namespace plinkqv
