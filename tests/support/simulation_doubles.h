#pragma once
// A session's windows as a trace: every step the session asks of them, in order.
#include <functional>
#include <string>
#include <vector>

#include "simulation/simulation_session.h"

namespace plinkqv::test {

// Everything that happens, in order: the windows' steps (and whatever the test adds: the pump,
// the scan's read of the panel).
using Trace = std::vector<std::string>;

class RecordingSimulationView : public SimulationView {
public:
    explicit RecordingSimulationView(Trace& trace) : trace_(trace) {}
    void SelectRung(int rung) override { Note("select rung " + std::to_string(rung)); }
    void RememberSelectedCell() override { Note("remember cell"); }
    void RestoreSelectedCell() override { Note("restore cell"); }
    void UnhighlightSelectedCell() override { Note("unhighlight cell"); }
    void PrepareCellContextMenu() override { Note("cell menu"); }
    void FocusEditor() override { Note("focus"); }
    void CloseErrorListAndToolbox() override { Note("close list and toolbox"); }
    void ShowErrorListAndToolbox() override { Note("show list and toolbox"); }
    void LoadIoPanel() override { Note("load panel"); }
    void UnloadIoPanel() override { Note("unload panel"); }
    void ShowDeviceFlag() override { Note("device flag"); }
    void LoadDeviceScreen() override { Note("load screen"); }
    void LayoutDeviceScreen(bool pc) override { Note(pc ? "PC layout" : "device layout"); }
    void UnloadDeviceScreen() override { Note("unload screen"); }
    void UnloadRunTimeWindows() override { Note("unload dialogs"); }
    void RebuildRunParameters() override { Note("rebuild parameters"); }
    bool RefreshViews() override {
        Note("view");
        return refresh_succeeds;
    }

    std::string throw_at;  // the step that throws
    bool refresh_succeeds = true;

private:
    void Note(const std::string& step) {
        trace_.push_back(step);
        // A hook without its function: the box shows "Object required".
        if (step == throw_at) throw std::bad_function_call();
    }
    Trace& trace_;
};

}  // namespace plinkqv::test
