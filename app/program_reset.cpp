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
    program.gintModel = 1;
    program.gintExtModules = {0, 0, 0};
    view.SetToolboxModule(0);
    ClearProgram(program, view);
    view.RefreshLadderView(true);
    view.SetEditorScrollValue(0);
    view.CheckProgram();
    program.gstrProgramTitle = kUntitledProgramTitle;
    if (!program.gstrProgramPath.empty())
        view.UnlockProgramFile(program.gstrProgramPath);
    else if (!file_to_open.empty())
        view.UnlockProgramFile(file_to_open);
    program.gstrProgramPath.clear();
    view.SetCaption(MainCaption(program));
    view.ClearUndoHistory();
    view.DeselectNumberBar();
}

}  // namespace plinkqv
