/*
 * Resets the program's data first and then tells the view to follow. ResetToUntitledProgram builds
 * on ClearProgram and adds the model, title, path, file lock and undo history.
 */
#include "app/program_reset.h"

namespace plinkqv {

void ClearProgram(LadderProgram& program, DocumentView& view) {
    ClearProgramContents(program);
    view.ClearToolboxCommentBoxes();
    view.SetEditorScrollValue(0);
}

void NewProgram(LadderProgram& program, DocumentView& view) {
    ResetToNewProgram(program);
    view.ShowModelName();
}

void ResetToUntitledProgram(LadderProgram& program, DocumentView& view, bool& program_modified,
                            const std::string& file_to_open) {
    program_modified = false;
    // Model and modules are set here because ClearProgram leaves them as they are.
    program.model = 1;
    program.ext_modules = {0, 0, 0};
    view.SetToolboxModule(0);
    ClearProgram(program, view);
    view.RefreshLadderView(true);
    view.SetEditorScrollValue(0);
    view.CheckProgram();
    program.program_title = kUntitledProgramTitle;
    // The path identifies the lock, so the unlock must come before the path is cleared. The
    // command-line file's lock is released only when the program has no path of its own.
    if (!program.program_path.empty())
        view.UnlockProgramFile(program.program_path);
    else if (!file_to_open.empty())
        view.UnlockProgramFile(file_to_open);
    program.program_path.clear();
    view.SetCaption(MainCaption(program));
    view.ClearUndoHistory();
    view.DeselectNumberBar();
}

}  // namespace plinkqv
