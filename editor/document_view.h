#pragma once
// What the windows around the document do when the document changes as a whole: a reset, a load,
// a new model. The program's workspace implements every step; tests record them.
#include <string>

namespace plinkqv {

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

}  // namespace plinkqv
