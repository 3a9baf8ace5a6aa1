#pragma once
// The file commands of the main window: New, Open, Save, Save As, Send, the save question that
// comes before them, the start-up load of a command-line program and the close request.
#include <string>

#include "app/app_state.h"
#include "app/program_lock_file.h"
#include "app/program_reset.h"
#include "localization/text_service.h"
#include "platform/desktop_services.h"
#include "platform/file_chooser.h"
#include "platform/message_service.h"

namespace plinkqv {

// How SaveProgramAs ended; the numbers are the program's own codes for these outcomes.
enum class SaveResult {
    Saved = 0,
    Refused = 75,                  // the target's lock is held elsewhere
    WriteFailed = 57,              // the file could not be written
    Cancelled = kDialogCancelled,  // the file chooser was cancelled
};

inline constexpr const char* kSaveQuestionLiteral = "Do you want to save the changes you made?";
inline constexpr const char* kFileAlreadyOpened = "File already Opened!";
inline constexpr const char* kCanNotReplace = "Can not replace. File already opened!";
inline constexpr const char* kMailSubject = "Your message subject";

// Everything the file commands work on.
struct FileContext {
    LadderProgram& program;
    SessionFlags& session;
    StartupValues& startup;
    ProgramLockFile& locks;
    MessageService& messages;
    FileChooser& files;
    TextService& texts;
    std::string program_folder;
};

// The windows' part of the file commands beyond the document's own (DocumentView).
class FileCommandsView {
public:
    virtual ~FileCommandsView() = default;
    virtual void OpenToolboxOnInputs() = 0;  // toolbox on "Inputs", base unit chosen
    virtual void ShowErrorList() = 0;        // Program Errors shown, its menu item checked
    virtual void ShowToolbox() = 0;          // toolbox shown, its menu item checked
    virtual void SelectFirstContact() = 0;   // the first contact cell selected again
    virtual void SetDrawingAreaEnabled(bool enabled) = 0;
    virtual void StartBlinkTimer() = 0;  // re-enables the drawing area after a pause
    virtual void ActivateToolbox() = 0;  // unit pictures for the configured modules
    virtual void StopSimulation() = 0;   // Simulation > Stop
};

// Saves the document; asks for a name when `always_ask`, for an untitled program or one of the
// older ".q61" form. Anything but Saved leaves the document its name and modified flag; Refused
// and WriteFailed have shown their box.
SaveResult SaveProgramAs(FileContext& context, DocumentView& document, bool always_ask);

void FileNew(FileContext& context, DocumentView& document, FileCommandsView& view);
void FileOpen(FileContext& context, DocumentView& document, FileCommandsView& view);

// A program file dropped on the editor becomes file_to_open and is opened: the save question,
// the lock (or "File already Opened!"), the read (an unreadable file gives an untitled program),
// the caption naming the file and the redraw with the check. The undo history is cleared; the
// rungs shown and the toolbox's unit stay.
void LoadFile(FileContext& context, DocumentView& document, const std::string& dropped_file);

// File > Send: the save question and the working copy, then the mail with the program attached.
void SaveBeforeSend(FileContext& context, DocumentView& document);
void SendProgramByMail(FileContext& context, MailComposer& mail);

// The program named on the command line: its first argument, without surrounding quotes, made
// absolute. "" when there is none.
std::string CommandLineProgram(int argc, const char* const* argv);

// Takes the command-line file's lock into the current slot; false (after "File already Opened!")
// when it cannot, and the program must end.
bool OpenCommandLineFile(FileContext& context, const std::string& command_line_file);

// The editor's start-up load: the command-line program, or an untitled one.
void LoadStartupProgram(FileContext& context, DocumentView& document);

// The main window's close request: the simulation question, the save question and the working
// copy. False when the close is cancelled.
bool ConfirmMainClose(FileContext& context, DocumentView& document, FileCommandsView& view);

}  // namespace plinkqv
