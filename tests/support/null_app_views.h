#pragma once
// The main window's views with every step doing nothing, for tests that record only some steps.
#include <string>

#include "app/file_commands.h"
#include "app/model_selection.h"
#include "app/program_reset.h"

namespace plinkqv::test {

// The steps of the document's windows, shared by the views below.
template <typename View>
class NullDocumentSteps : public View {
public:
    void ShowModelName() override {}
    void ClearToolboxCommentBoxes() override {}
    void SetEditorScrollValue(int) override {}
    void SetToolboxModule(int) override {}
    void RefreshLadderView(bool) override {}
    void CheckProgram() override {}
    void UnlockProgramFile(const std::string&) override {}
    void SetCaption(const std::string&) override {}
    void ClearUndoHistory() override {}
    void DeselectNumberBar() override {}
};

using NullDocumentView = NullDocumentSteps<DocumentView>;

class NullFileCommandsView : public NullDocumentSteps<FileCommandsView> {
public:
    void OpenToolboxOnInputs() override {}
    void ShowErrorList() override {}
    void ShowToolbox() override {}
    void SelectFirstContact() override {}
    void SetDrawingAreaEnabled(bool) override {}
    void StartBlinkTimer() override {}
    void ActivateToolbox() override {}
    void StopSimulation() override {}
};

class NullModelDialogView : public NullDocumentSteps<ModelDialogView> {
public:
    void RememberSelectedCell() override {}
    void RestoreSelectedCell() override {}
    void ShowModuleSelector(int, bool) override {}
    void SelectToolboxCategory() override {}
    void OpenToolBar() override {}
    void WhitenModuleSelectors() override {}
};

}  // namespace plinkqv::test
