#pragma once
// The resets of the document that also bring the windows around it up to date.
#include <string>

#include "document/ladder_program.h"

namespace plinkqv {

// What the windows around the document do when it is reset. The program's workspace implements
// every step; tests record them.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void ShowModelName() = 0;                // status bar and toolbox show the model
    virtual void ClearToolboxCommentBoxes() = 0;     // the toolbox's 16 comment boxes
    virtual void SetEditorScrollValue(int top) = 0;  // the editor's rung scroll bar
    virtual void SetToolboxModule(int unit) = 0;     // the toolbox's unit: 0 base
    virtual void RefreshLadderView(bool check) = 0;
    virtual void CheckProgram() = 0;
    virtual void UnlockProgramFile(const std::string& path) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void ClearUndoHistory() = 0;
    virtual void DeselectNumberBar() = 0;  // no rung button stays pressed
};

// Contents only: model, modules, title and path stay.
void ClearProgram(LadderProgram& program, DocumentView& view);

// A new, empty, untitled document of model 1 without extension modules.
void NewProgram(LadderProgram& program, DocumentView& view);

// The editor-level reset to an empty untitled program. `program_modified` is the session's
// modified flag; `file_to_open` the command-line or dropped file whose lock may still be held.
void ResetToUntitledProgram(LadderProgram& program, DocumentView& view, bool& program_modified,
                            const std::string& file_to_open);

}  // namespace plinkqv
