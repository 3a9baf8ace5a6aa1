#pragma once
// The resets of the document that also bring the windows around it up to date.
#include <string>

#include "document/ladder_program.h"
#include "editor/document_view.h"

namespace plinkqv {

// Contents only: model, modules, title and path stay.
void ClearProgram(LadderProgram& program, DocumentView& view);

// A new, empty, untitled document of model 1 without extension modules.
void NewProgram(LadderProgram& program, DocumentView& view);

// The editor-level reset to an empty untitled program. `program_modified` is the session's
// modified flag; `file_to_open` the command-line or dropped file whose lock may still be held.
void ResetToUntitledProgram(LadderProgram& program, DocumentView& view, bool& program_modified,
                            const std::string& file_to_open);

}  // namespace plinkqv
