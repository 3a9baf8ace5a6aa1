/*
 * Lets a test class stand in for a view interface while overriding only the steps it cares about.
 * The steps that DocumentView and EditorView have in common are written once, in a template that
 * derives from whichever interface it is given; the editor's class adds its own steps on top.
 * Nothing is stored, so no call affects a later one.
 */
#pragma once
// Views whose every step does nothing, for tests that record only some steps: a test derives
// from one and overrides what it watches.
#include <span>
#include <string>

#include "editor/editor_view.h"
#include "editor/find_element.h"

namespace plinkqv::test {

// The steps of the document's windows, for the views that have them.
template <typename View>
class NullDocumentSteps : public View {
public:
    // Since override needs a matching virtual in View, an interface that lacks one of these steps
    // fails to compile here.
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

class NullEditorView : public NullDocumentSteps<EditorView> {
public:
    void PaintCell(int, int, bool) override {}
    void FocusCell(int, int) override {}
    void SetCellHelpContext() override {}
    void SelectRung(int) override {}
    void RestartScrollTimer() override {}
    void PrepareCellContextMenu() override {}
    void ClearCellContextMenu() override {}
    void ShowCellMenu() override {}
    void ApplyEditMenu(const EditMenu&) override {}
    void ReleaseToolboxRow(int) override {}
    void PressToolboxButton(int) override {}
    void FillToolboxCommentBoxes(std::span<const std::string>) override {}
    void SetUndoRedoEnabled(bool, bool) override {}
    // Stays false even after ShowBlockDialog, so a test that needs a loaded dialog overrides this
    // too.
    bool IsBlockDialogLoaded(BlockDialog) const override { return false; }
    void UnloadBlockDialog(BlockDialog) override {}
    void ShowBlockDialog(BlockDialog, int, bool) override {}
    void RepaintErrorList() override {}
    void UpdateBlockUsedFlags() override {}
    void ShowElementComments() override {}
    void PauseAfterPaste() override {}
};

class NullFindDialogView : public FindDialogView {
public:
    void SetFindButtonCaption(const std::string&) override {}
};

}  // namespace plinkqv::test
