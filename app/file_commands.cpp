/*
 * Carries out the file commands on one FileContext: new, open, drop, save, mail, start-up and
 * close. They keep the document's path and title, the modified flag and the lock on the current
 * file in step. Another file's lock is first taken as a pending one; only then is the old lock
 * released and the pending one adopted, so a refused file costs the current document nothing of
 * its own lock. At start-up OpenCommandLineFile has to run before LoadStartupProgram, which reads
 * the path stored there.
 */
#include "app/file_commands.h"

#include <filesystem>

#include "document/program_text_file.h"
#include "localization/string_table.h"

namespace plinkqv {
namespace {

// These numbers are looked up through c.texts, while AskToSaveChanges shows a fixed literal.
constexpr int kEndSimulationQuestion = 4210;
constexpr int kSaveQuestion = 4211;
constexpr const char* kUntitledSuffixOlder = ".q61";

FileDialogSetup OpenSetup() { return {"q64 (*.q64)|*.q64|q61 (*.q61)|*.q61", "q64", true, true}; }
FileDialogSetup SaveSetup() { return {"q64|*.q64", "q64", false, true}; }

std::string DefTxt(const FileContext& c) { return c.program_folder + "/def.txt"; }

// The document read from or written to `path`; a failure is shown.
bool ReadShown(FileContext& c, const std::string& path) {
    // The program folder goes along with the path to the reader; the outcome becomes a message,
    // and the caller gets only whether the read succeeded.
    return ReportProgramFileRead(ReadProgramFile(c.program, path, c.program_folder), path,
                                 c.messages, c.texts);
}

bool WriteShown(FileContext& c, const std::string& path) {
    return ReportProgramFileWrite(WriteProgramFile(c.program, path), c.messages);
}

// The question of New and Open. False when the command must stop.
bool AskToSaveChanges(FileContext& c, DocumentView& document) {
    if (!c.session.program_modified) return true;
    switch (c.messages.Show(kSaveQuestionLiteral, MsgIcon::Warning, MsgButtons::YesNoCancel)) {
    // Yes lets the command go on only after a real save: a cancelled dialog, a refused lock or a
    // failed write stops it as Cancel does.
    case MsgAnswer::Yes: return SaveProgramAs(c, document, false) == SaveResult::Saved;
    case MsgAnswer::No: return true;
    default: return false;
    }
}

// The start-up path is used only while the document has no path of its own. Call this before
// program_path is cleared, or the wrong lock is released.
void ReleaseOldLock(FileContext& c) {
    if (!c.program.program_path.empty())
        c.locks.UnlockProgramFile(c.program.program_path);
    else if (!c.startup.file_to_open.empty())
        c.locks.UnlockProgramFile(c.startup.file_to_open);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test must come first: for "a" and ".q61" the subtraction 1 - 4 would wrap round and
    // compare would throw.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Path, title and modified flag change only after the file is written, so each other result leaves
// the document tied to its old file and still marked as before.
SaveResult SaveProgramAs(FileContext& c, DocumentView& document, bool always_ask) {
    std::string new_path = c.program.program_path;
    std::string new_title = c.program.program_title;
    // A title ending in .q61 asks for a name too, so a program of the older kind is not written
    // over its own file without a choice by the user.
    if (always_ask || new_title == kUntitledProgramTitle ||
        EndsWith(new_title, kUntitledSuffixOlder) || new_path.empty()) {
        ChosenFile chosen = c.files.ShowSave(SaveSetup());
        if (chosen.result != 0) return SaveResult::Cancelled;
        new_path = chosen.file_name;
        new_title = chosen.file_title;
    }
    // Saving over the current file keeps its lock; another file must be locked first, and the
    // old lock goes only once the new file is written.
    bool same_file = !c.program.program_path.empty() && c.program.program_path == new_path &&
                     c.locks.HoldsCurrent(new_path);
    // The current file's own lock file is as taken as the file itself.
    bool onto_lock_file = EndsWith(new_path, ".temp") &&
                          c.locks.HoldsCurrent(new_path.substr(0, new_path.size() - 5));
    // For "plan.q64.temp" the name less its 5 last characters is "plan.q64"; if that is the file
    // held now, the save is refused. This test stands first so that no pending lock is taken for
    // such a name.
    if (onto_lock_file || (!same_file && !c.locks.LockProgramFile(new_path))) {
        c.messages.Show(kCanNotReplace, MsgIcon::None, MsgButtons::Ok);
        return SaveResult::Refused;
    }
    if (!WriteShown(c, new_path)) {
        // Only a lock taken in this call is given back; the current file keeps its own.
        if (!same_file) c.locks.ReleasePendingLock();
        return SaveResult::WriteFailed;
    }
    if (!same_file) {
        // Needs the old path, so it has to run before program_path is replaced below.
        c.locks.UnlockProgramFile(c.program.program_path);
        c.locks.AdoptPendingLock();
    }
    c.program.program_path = new_path;
    c.program.program_title = new_title;
    document.SetCaption(MainCaption(c.program));
    c.session.program_modified = false;
    return SaveResult::Saved;
}

void FileNew(FileContext& c, DocumentView& document, FileCommandsView& view) {
    // Nothing has been touched yet, so a stop here leaves the document and its lock as they were.
    if (!AskToSaveChanges(c, document)) return;
    view.OpenToolboxOnInputs();
    // Has to precede the clearing of program_path further down, from which it learns what to
    // unlock.
    ReleaseOldLock(c);
    c.session.program_modified = false;
    c.program.ext_modules = {0, 0, 0};
    document.SetToolboxModule(0);
    ClearProgram(c.program, document);
    document.RefreshLadderView(true);
    document.SetEditorScrollValue(0);
    document.CheckProgram();
    c.program.program_title = kUntitledProgramTitle;
    c.program.program_path.clear();
    document.SetCaption(MainCaption(c.program));
    view.ShowErrorList();
    document.DeselectNumberBar();
    view.ShowToolbox();
    view.SelectFirstContact();
    // Comes after the steps that build the empty program, so none of them can be left in the
    // history.
    document.ClearUndoHistory();
    c.startup.dst_settings.fill("0");
}

void FileOpen(FileContext& c, DocumentView& document, FileCommandsView& view) {
    view.SetDrawingAreaEnabled(false);
    if (!AskToSaveChanges(c, document)) {
        view.SetDrawingAreaEnabled(true);
        return;
    }
    ChosenFile chosen = c.files.ShowOpen(OpenSetup());
    if (chosen.result != 0) {
        view.StartBlinkTimer();
        return;
    }
    if (c.locks.LockProgramFile(chosen.file_name)) {
        c.locks.UnlockProgramFile(c.program.program_path);
        c.locks.AdoptPendingLock();
        // Set before the read, because reading a working copy puts another path here. The
        // comparison after the read notices this and releases the lock on the chosen file, which
        // is then not the document's file.
        c.program.program_path = chosen.file_name;
        c.program.program_title = chosen.file_title;
        c.session.program_modified = false;
        if (!ReadShown(c, c.program.program_path)) {
            // The document becomes a new untitled one: the chosen file is no longer its file.
            NewProgram(c.program, document);
            c.locks.UnlockProgramFile(chosen.file_name);
        } else {
            document.ShowModelName();
            // The working copy brings the name of the program it was made from.
            if (c.program.program_path != chosen.file_name)
                c.locks.UnlockProgramFile(chosen.file_name);
        }
    } else {
        c.messages.Show(kFileAlreadyOpened, MsgIcon::None, MsgButtons::Ok);
    }
    document.SetCaption(MainCaption(c.program));
    document.SetToolboxModule(0);
    UpgradeCellNumberCodes(c.program);
    document.RefreshLadderView(true);
    view.ActivateToolbox();
    document.DeselectNumberBar();
    view.SelectFirstContact();
    // Undo steps recorded on the former program would not fit the cells of this one.
    document.ClearUndoHistory();
    document.SetEditorScrollValue(0);
    view.StartBlinkTimer();
    c.startup.dst_settings.fill("0");
}

void LoadFile(FileContext& c, DocumentView& document, const std::string& dropped_file) {
    c.startup.file_to_open = dropped_file;
    const std::string file = dropped_file;
    if (!AskToSaveChanges(c, document)) return;
    // The lock is tried before the document is touched, so a file that is already open elsewhere
    // leaves the present program loaded.
    if (!c.locks.LockProgramFile(file)) {
        c.messages.Show(kFileAlreadyOpened, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    c.locks.UnlockProgramFile(c.program.program_path);
    c.locks.AdoptPendingLock();
    c.program.program_path = file;
    c.program.program_title = FileTitleOf(file);
    c.session.program_modified = false;
    // As in FileOpen, the path is set before the read so that a working copy can replace it; a
    // failed read ends with an untitled program and no lock on the dropped file.
    if (!ReadShown(c, file)) {
        NewProgram(c.program, document);
        c.locks.UnlockProgramFile(file);
    } else {
        document.ShowModelName();
        if (c.program.program_path != file) c.locks.UnlockProgramFile(file);
    }
    document.SetCaption(std::string(kProgramTitle) + " ( " + file + " )");
    UpgradeCellNumberCodes(c.program);
    document.RefreshLadderView(true);
    document.ClearUndoHistory();
}

void SaveBeforeSend(FileContext& c, DocumentView& document) {
    if (c.session.program_modified) {
        MsgAnswer answer =
            c.messages.Show(c.texts.Text(kSaveQuestion), MsgIcon::Warning, MsgButtons::YesNo);
        if (answer != MsgAnswer::Yes) return;
        if (SaveProgramAs(c, document, false) == SaveResult::Cancelled) return;
    }
    WriteShown(c, DefTxt(c));
}

void SendProgramByMail(FileContext& c, MailComposer& mail) {
    std::string attachment = c.program_folder + "/Attachment.q64";
    // Written from the document in memory, so changes not yet saved are sent too; the modified
    // flag, the path and the lock stay as they are.
    if (!WriteShown(c, attachment)) return;
    std::string error;
    if (!mail.Compose({kMailSubject, "    \r\n", attachment, c.program.program_title}, error))
        c.messages.Show(error, MsgIcon::None, MsgButtons::Ok);
}

std::string CommandLineProgram(int argc, const char* const* argv) {
    if (argc < 2 || argv[1] == nullptr) return {};
    std::string path = argv[1];
    // The length test keeps a lone quote mark from being taken as both ends of a pair; a bare pair
    // gives an empty path, which means no file.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    if (path.empty()) return {};
    std::error_code error;
    // Makes a relative path independent of later changes of the working folder and folds steps
    // such as "a/../b.q64" to "b.q64". If the system cannot give the absolute path, the text is
    // returned as typed.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Stores the path even when it is empty or the lock fails, and gives false only when the file
// could not be locked. The lock taken here is the one LoadStartupProgram releases if the file
// cannot be read.
bool OpenCommandLineFile(FileContext& c, const std::string& command_line_file) {
    c.startup.file_to_open = command_line_file;
    if (command_line_file.empty()) return true;
    if (c.locks.LockCommandLineFile(command_line_file)) return true;
    c.messages.Show(kFileAlreadyOpened, MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

void LoadStartupProgram(FileContext& c, DocumentView& document) {
    const std::string& file = c.startup.file_to_open;
    if (!file.empty()) {
        if (ReadShown(c, file)) {
            document.ShowModelName();
            // Set after the read, unlike in FileOpen, so the document keeps the start-up file's
            // own path and title whatever the read put there.
            c.program.program_path = file;
            c.program.program_title = FileTitleOf(file);
        } else {
            // An untitled program: a later Save must not replace the unreadable file with it.
            NewProgram(c.program, document);
            c.locks.UnlockProgramFile(file);
        }
    } else {
        ResetToUntitledProgram(c.program, document, c.session.program_modified, file);
    }
    // Runs last, on whichever program the branches above left in place.
    UpgradeCellNumberCodes(c.program);
}

bool ConfirmMainClose(FileContext& c, DocumentView& document, FileCommandsView& view) {
    if (c.session.simulation_running) {
        MsgAnswer answer = c.messages.Show(c.texts.Text(kEndSimulationQuestion), MsgIcon::Question,
                                           MsgButtons::YesNo);
        if (answer != MsgAnswer::Yes) return false;
        // The simulation ends before the save question is asked, so a Cancel there keeps the
        // window open with the simulation already stopped.
        view.StopSimulation();
    }
    if (c.session.program_modified) {
        MsgAnswer answer =
            c.messages.Show(c.texts.Text(kSaveQuestion), MsgIcon::Warning, MsgButtons::YesNoCancel);
        if (answer == MsgAnswer::Cancel) return false;
        if (answer == MsgAnswer::No) return true;  // no working copy
        // Closing needs a finished save: a cancelled, refused or failed one keeps the window open
        // and the changes in memory.
        if (SaveProgramAs(c, document, false) != SaveResult::Saved) return false;
    }
    // A failure here is shown but does not hold up the closing.
    WriteShown(c, DefTxt(c));
    return true;
}

}  // namespace plinkqv
