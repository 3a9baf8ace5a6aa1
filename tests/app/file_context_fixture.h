#pragma once
// The state the file commands work on, owned by a test: a scratch program folder, the document,
// the session, the locks, scripted message boxes and file dialogs.
#include "app/file_commands.h"
#include "platform/recording_message_service.h"
#include "tests/support/fakes.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {

struct FileContextParts {
    ScratchFolder folder;
    LadderProgram program;
    SessionFlags session;
    StartupValues startup;
    ProgramLockFile locks;
    RecordingMessageService messages;
    ScriptedFileChooser files;
    TextService texts;
    FileContext context{.program = program,
                        .session = session,
                        .startup = startup,
                        .locks = locks,
                        .messages = messages,
                        .files = files,
                        .texts = texts,
                        .program_folder = folder.path()};
};

}  // namespace plinkqv::test
