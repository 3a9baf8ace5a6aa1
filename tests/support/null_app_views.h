#pragma once
// The main window's views with every step doing nothing, for tests that record only some steps.
// Each carries the document's steps too, so that one object records a command's steps in order.
#include <string>

#include "app/file_commands.h"
#include "app/model_selection.h"
#include "tests/support/null_views.h"

namespace plinkqv::test {

class NullFileCommandsView : public NullDocumentView, public FileCommandsView {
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

class NullModelDialogView : public NullDocumentView, public ModelDialogView {
public:
    void RememberSelectedCell() override {}
    void RestoreSelectedCell() override {}
    void ShowModuleSelector(int, bool) override {}
    void SelectToolboxCategory() override {}
    void OpenToolBar() override {}
    void WhitenModuleSelectors() override {}
};

}  // namespace plinkqv::test
