#pragma once
// Which block each parameter dialog shows and which dialogs are loaded: set by whoever opens a
// dialog and by the dialogs' number selectors, read by the run-time refresh. One instance lives
// for the whole run.
#include "editor/editor_view.h"

namespace plinkqv {

struct BlockDialogState {
    // The block on show, 0-based.
    int current_timer = 0;
    int current_counter = 0;
    int current_compare = 0;
    int current_analog = 0;
    int current_time_switch = 0;
    int current_text_message = 0;

    // True from a dialog's load to its unload.
    bool timer_form_loaded = false;
    bool counter_form_loaded = false;
    bool compare_form_loaded = false;
    bool analog_form_loaded = false;
    bool time_switch_form_loaded = false;
    bool text_form_loaded = false;

    int& CurrentBlock(BlockDialog dialog);
    bool& Loaded(BlockDialog dialog);
};

inline int& BlockDialogState::CurrentBlock(BlockDialog dialog) {
    switch (dialog) {
    case BlockDialog::Timer: return current_timer;
    case BlockDialog::Counter: return current_counter;
    case BlockDialog::Analog: return current_analog;
    case BlockDialog::TimeSwitch: return current_time_switch;
    case BlockDialog::TextMessage: return current_text_message;
    case BlockDialog::Compare: break;
    }
    return current_compare;
}

inline bool& BlockDialogState::Loaded(BlockDialog dialog) {
    switch (dialog) {
    case BlockDialog::Timer: return timer_form_loaded;
    case BlockDialog::Counter: return counter_form_loaded;
    case BlockDialog::Analog: return analog_form_loaded;
    case BlockDialog::TimeSwitch: return time_switch_form_loaded;
    case BlockDialog::TextMessage: return text_form_loaded;
    case BlockDialog::Compare: break;
    }
    return compare_form_loaded;
}

}  // namespace plinkqv
