#include "app/workspace.h"

#include <QWidget>

#include "app/frm_main.h"
#include "app/main_window_logic.h"
#include "editor/cell_selection.h"

namespace plinkqv {

Workspace::Workspace(Parts parts)
    : parts_(parts),
      editor_{parts.program,
              parts.editor,
              *this,
              parts.undo,
              parts.messages,
              parts.session.gblnSimulationRunning,
              parts.session.gblnProgramModified,
              parts.texts} {}

void Workspace::SetWindows(frmMain* main, QWidget* form1, QWidget* error_form, QWidget* form2) {
    main_ = main;
    form1_ = form1;
    error_form_ = error_form;
    form2_ = form2;
}

// Steps the main window and the logic carry out.

void Workspace::ShowModelName() {
    if (main_) main_->ShowModelName(parts_.program.gintModel);
}

void Workspace::UnlockProgramFile(const std::string& path) { parts_.locks.UnlockProgramFile(path); }

void Workspace::SetCaption(const std::string& caption) {
    if (main_) main_->SetCaption(caption);
}

void Workspace::ClearUndoHistory() { plinkqv::ClearUndoHistory(editor_); }

void Workspace::ShowErrorList() {
    if (main_) main_->ShowErrorList();
}

void Workspace::ShowToolbox() {
    if (main_) main_->ShowToolbox();
}

void Workspace::StopSimulation() { EndSimulation(parts_.session); }

void Workspace::RememberSelectedCell() { plinkqv::RememberSelectedCell(editor_); }

void Workspace::RestoreSelectedCell() { plinkqv::RestoreSelectedCell(editor_); }

void Workspace::SetUndoRedoEnabled(bool undo, bool redo) {
    if (main_) main_->SetUndoRedoEnabled(undo, redo);
}

// Steps of the windows still to come. The ladder editor (Form1), the function toolbox (Form2),
// the Program Errors list (error_form) and the block parameter windows are plain frames so far:
// these steps have nothing to show on yet, and the program check they would start is not built.

void Workspace::ClearToolboxCommentBoxes() {}
void Workspace::SetEditorScrollValue(int) {}
void Workspace::SetToolboxModule(int) {}
void Workspace::RefreshLadderView(bool) {}
void Workspace::CheckProgram() {}
void Workspace::DeselectNumberBar() {}
void Workspace::OpenToolboxOnInputs() {}
void Workspace::SelectFirstContact() {}
void Workspace::SetDrawingAreaEnabled(bool) {}
void Workspace::StartBlinkTimer() {}
void Workspace::ActivateToolbox() {}
void Workspace::ShowModuleSelector(int, bool) {}
void Workspace::SelectToolboxCategory() {}
void Workspace::OpenToolBar() {}
void Workspace::WhitenModuleSelectors() {}
void Workspace::PaintCell(int, int, bool) {}
void Workspace::FocusCell(int, int) {}
void Workspace::SetCellHelpContext() {}
void Workspace::SelectRung(int) {}
void Workspace::RestartScrollTimer() {}
void Workspace::PrepareCellContextMenu() {}
void Workspace::ClearCellContextMenu() {}
void Workspace::ShowCellMenu(bool) {}
void Workspace::ReleaseToolboxRow(int) {}
void Workspace::PressToolboxButton(int) {}
void Workspace::FillToolboxCommentBoxes(std::span<const std::string>) {}
bool Workspace::IsBlockDialogLoaded(BlockDialog) const { return false; }
void Workspace::UnloadBlockDialog(BlockDialog) {}
void Workspace::ShowBlockDialog(BlockDialog, int, bool) {}
void Workspace::RepaintErrorList() {}
void Workspace::ShowElementComments() {}
void Workspace::PauseAfterPaste() {}

}  // namespace plinkqv
