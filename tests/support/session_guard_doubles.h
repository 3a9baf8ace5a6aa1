/*
 * Turns the guards' steps into a list of short words that a test can compare whole. The main
 * window's and the editor's steps share the one list, so their order relative to each other shows;
 * the prompt only counts its showings and is not in that list.
 */
#pragma once
// Recorders for the device session guards: the main window's and the editor's steps, and the
// password prompt with a scripted answer.
#include <optional>
#include <string>
#include <vector>

#include "link/session_guards.h"

namespace plinkqv::test {

class RecordingSessionView : public DeviceSessionView {
public:
    void ShowModelName() override { calls.push_back("model name"); }
    void EnableMainCommands(bool enable) override {
        calls.push_back(enable ? "main on" : "main off");
    }
    void UpdateUndoRedoCommands(bool enable) override {
        calls.push_back(enable ? "undo on" : "undo off");
    }
    void DisableSimulationEnd() override { calls.push_back("simulation end off"); }
    int SaveProgramAs() override {
        calls.push_back("save as");
        return save_result;
    }
    void ResetToUntitledProgram() override { calls.push_back("reset"); }
    // The flag is dropped, so both kinds of refresh read the same in calls.
    void RefreshLadderView(bool) override { calls.push_back("refresh"); }
    void SelectFirstContactCell() override { calls.push_back("first cell"); }
    void RememberSelectedCell() override { calls.push_back("remember cell"); }
    void SelectToolboxCategory() override { calls.push_back("toolbox category"); }

    std::vector<std::string> calls;
    int save_result = 0;
};

class ScriptedPasswordPrompt : public PasswordPrompt {
public:
    std::optional<uint16_t> AskDevicePassword() override {
        ++shown;
        // The answer is not used up: a further prompt gets the same one until the test changes it.
        return answer;
    }
    std::optional<uint16_t> answer;  // nothing: Cancel
    int shown = 0;
};

}  // namespace plinkqv::test
