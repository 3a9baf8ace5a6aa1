#pragma once
// Which block each parameter dialog shows and which dialogs are loaded: set by whoever opens a
// dialog and by the dialogs' number selectors, read by the run-time refresh. One instance lives
// for the whole run.
#include "editor/editor_view.h"

namespace plinkqv {

struct BlockDialogState {
    // The block on show, 0-based.
    int gintCurTimer = 0;
    int gintCurCounter = 0;
    int gintCurCompare = 0;
    int gintCurAnalog = 0;
    int gintCurTimeSwitch = 0;
    int gintCurTextMsg = 0;

    // True from a dialog's load to its unload.
    bool gblnTimerFormLoaded = false;
    bool gblnCounterFormLoaded = false;
    bool gblnCompareFormLoaded = false;
    bool gblnAnalogFormLoaded = false;
    bool gblnTimeSwitchFormLoaded = false;
    bool gblnTextFormLoaded = false;

    int& CurrentBlock(BlockDialog dialog);
    bool& Loaded(BlockDialog dialog);
};

inline int& BlockDialogState::CurrentBlock(BlockDialog dialog) {
    switch (dialog) {
    case BlockDialog::Timer: return gintCurTimer;
    case BlockDialog::Counter: return gintCurCounter;
    case BlockDialog::Analog: return gintCurAnalog;
    case BlockDialog::TimeSwitch: return gintCurTimeSwitch;
    case BlockDialog::TextMessage: return gintCurTextMsg;
    case BlockDialog::Compare: break;
    }
    return gintCurCompare;
}

inline bool& BlockDialogState::Loaded(BlockDialog dialog) {
    switch (dialog) {
    case BlockDialog::Timer: return gblnTimerFormLoaded;
    case BlockDialog::Counter: return gblnCounterFormLoaded;
    case BlockDialog::Analog: return gblnAnalogFormLoaded;
    case BlockDialog::TimeSwitch: return gblnTimeSwitchFormLoaded;
    case BlockDialog::TextMessage: return gblnTextFormLoaded;
    case BlockDialog::Compare: break;
    }
    return gblnCompareFormLoaded;
}

}  // namespace plinkqv
