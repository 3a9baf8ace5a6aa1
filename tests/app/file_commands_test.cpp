/*
 * Runs the file commands (new, open, save as, close, mail, drop, command line) against real files
 * in a scratch folder, with people and windows replaced by scripted parts. A test first sets up
 * the program and the modified flag, then queues the message answers and file choices, and then
 * calls the command. What it did is read back from four places: the program and session, the
 * folder's contents, the lock, and the messages and view calls recorded. Answers must be queued
 * before the call, because the command asks its questions while it runs.
 */
#include "app/file_commands.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "document/program_text_file.h"
#include "tests/app/file_context_fixture.h"
#include "tests/support/document_fixtures.h"
#include "tests/support/null_app_views.h"

namespace plinkqv {
namespace {

namespace fs = std::filesystem;

// Writes down view calls by name and leaves the rest to the null view. FileNew, FileOpen and
// ConfirmMainClose take two views; the tests pass this one object for both, so the calls made
// through either land in one list in the order they happened.
struct RecordingFileView : test::NullFileCommandsView {
    // Grows for the whole test unless cleared, so a check that something was not called has to
    // come before the step that calls it, or after a clear().
    std::vector<std::string> calls;
    std::string caption;
    // The list entry tells when a caption was set but not which; the text is kept beside it, and a
    // later caption replaces it.
    void SetCaption(const std::string& text) override {
        caption = text;
        calls.push_back("Caption");
    }
    void ClearUndoHistory() override { calls.push_back("ClearUndoHistory"); }
    void SetDrawingAreaEnabled(bool enabled) override {
        calls.push_back(enabled ? "DrawOn" : "DrawOff");
    }
    void StartBlinkTimer() override { calls.push_back("Blink"); }
    void StopSimulation() override { calls.push_back("StopSimulation"); }
    // The flag becomes part of the name, so comparing the list also proves whether the refresh ran
    // the check.
    void RefreshLadderView(bool check) override {
        calls.push_back(check ? "Refresh+Check" : "Refresh");
    }
    void SetEditorScrollValue(int) override { calls.push_back("Scroll"); }
    // Matches the whole name: "Refresh" is not found when just "Refresh+Check" was recorded. It
    // tells nothing about order or count; tests that need those compare `calls` itself.
    bool Called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
};

// The context and the parts behind it come from the base class, so they exist before the
// constructor below fills the program. GoogleTest builds a new fixture for each test, so no lock,
// answer or file choice carries over.
class FileCommandsTest : public ::testing::Test, protected test::FileContextParts {
protected:
    // Filled cells make a reset visible, while the empty path and untitled title mean that a save
    // has to ask for a name. Tests that answer Yes to the save question rely on this to reach the
    // file dialog.
    FileCommandsTest() {
        program = test::FilledProgram();
        program.program_path.clear();
        program.program_title = kUntitledProgramTitle;
    }

    RecordingFileView view;
};

// The dialog is due for an untitled program, for the old.q61 title, or when the caller insists.
// The plant.q64 title without always_ask is the one case that must save silently to its own path.
TEST_F(FileCommandsTest, SaveProgramAsAsksOnlyWhenItMust) {
    struct Case {
        std::string title;
        bool always_ask;
        bool dialog;
    };
    const Case cases[] = {
        {"Untitled.q64", false, true},
        {"old.q61", false, true},
        {"plant.q64", false, false},
        {"plant.q64", true, true},
    };
    for (const Case& c : cases) {
        std::string current = folder.File("current.q64");
        program.program_title = c.title;
        // For old.q61 the path is still current.q64, so it must be the title, not the path, that
        // brings up the dialog.
        program.program_path = c.title == "Untitled.q64" ? "" : current;
        // A program with a path normally holds its file's lock. Taking it here lets the check
        // below show that the lock stays for a silent save and moves to chosen.q64 after a dialog.
        if (!program.program_path.empty()) locks.LockCommandLineFile(current);
        files.shown.clear();
        files.Choose(folder.File("chosen.q64"));
        session.program_modified = true;
        EXPECT_EQ(SaveProgramAs(context, view, c.always_ask), SaveResult::Saved) << c.title;
        EXPECT_EQ(files.shown.size(), c.dialog ? 1u : 0u) << c.title;
        std::string target = c.dialog ? folder.File("chosen.q64") : current;
        EXPECT_EQ(program.program_path, target);
        EXPECT_TRUE(fs::exists(target));
        EXPECT_TRUE(locks.HoldsCurrent(target));
        EXPECT_FALSE(session.program_modified);
        EXPECT_EQ(view.caption, MainCaption(program));
        // Drops a choice the silent case never used. Together with the unlock and remove below, it
        // gives the next case a fresh start: three of the four cases write the same chosen.q64.
        files = test::ScriptedFileChooser();
        locks.UnlockProgramFile(target);
        fs::remove(target);
    }
}

// The lock on a program shows on disk as its name plus ".temp". Saving to b.q64 must take
// b.q64.temp and give up a.q64.temp, while a.q64 itself stays.
TEST_F(FileCommandsTest, SaveAsMovesTheLockAndCancelWritesNothing) {
    files.Choose(folder.File("a.q64"));
    ASSERT_EQ(SaveProgramAs(context, view, true), SaveResult::Saved);
    EXPECT_TRUE(fs::exists(folder.File("a.q64.temp")));
    files.Choose(folder.File("b.q64"));
    ASSERT_EQ(SaveProgramAs(context, view, true), SaveResult::Saved);
    EXPECT_FALSE(fs::exists(folder.File("a.q64.temp")));
    EXPECT_TRUE(fs::exists(folder.File("b.q64.temp")));
    EXPECT_EQ(program.program_title, "b.q64");

    session.program_modified = true;
    std::string before = test::ReadBytes(folder.File("b.q64"));
    // Makes memory differ from the file, so a write that happened despite the cancel would show up
    // in the byte comparison.
    program.ladder_cells[0] = 'Q';
    files.Cancel();
    EXPECT_EQ(SaveProgramAs(context, view, true), SaveResult::Cancelled);
    EXPECT_TRUE(session.program_modified);
    EXPECT_EQ(program.program_path, folder.File("b.q64"));
    EXPECT_EQ(test::ReadBytes(folder.File("b.q64")), before);
    // The three entries are a.q64, b.q64 and b.q64.temp; a leftover from the cancelled save would
    // make a fourth.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);

    // The current file's lock file is no place to save to.
    files.Choose(folder.File("b.q64.temp"));
    EXPECT_EQ(SaveProgramAs(context, view, true), SaveResult::Refused);
    EXPECT_TRUE(locks.HoldsCurrent(folder.File("b.q64")));
}

// A first successful save gives the program a name, a file and a lock to lose. Both failing saves
// then run before the final checks, so these prove that neither one disturbed that state.
TEST_F(FileCommandsTest, FailedOrRefusedSaveKeepsNameFlagAndLock) {
    files.Choose(folder.File("a.q64"));
    ASSERT_EQ(SaveProgramAs(context, view, true), SaveResult::Saved);
    session.program_modified = true;

    // Another instance holds the target.
    ProgramLockFile other;
    // A second lock object in the same process plays the other instance. Locking does not create
    // held.q64 itself, so its absence below shows that the save was refused before writing.
    ASSERT_TRUE(other.LockCommandLineFile(folder.File("held.q64")));
    files.Choose(folder.File("held.q64"));
    EXPECT_EQ(SaveProgramAs(context, view, true), SaveResult::Refused);
    EXPECT_EQ(messages.messages.back().text, "Can not replace. File already opened!");
    EXPECT_FALSE(fs::exists(folder.File("held.q64")));

    // The target cannot be written: a folder stands in its place.
    fs::create_directory(folder.File("folder.q64"));
    files.Choose(folder.File("folder.q64"));
    EXPECT_EQ(SaveProgramAs(context, view, true), SaveResult::WriteFailed);
    EXPECT_EQ(messages.messages.back().text, "Path/File access error");
    // The lock for the new target must not outlive the failed write, or the name would stay
    // blocked.
    EXPECT_FALSE(fs::exists(folder.File("folder.q64.temp")));

    EXPECT_EQ(program.program_path, folder.File("a.q64"));
    EXPECT_TRUE(session.program_modified);
    EXPECT_TRUE(locks.HoldsCurrent(folder.File("a.q64")));
    EXPECT_TRUE(fs::exists(folder.File("a.q64.temp")));
}

TEST_F(FileCommandsTest, NewAsksThenResetsAndKeepsTheModel) {
    session.program_modified = true;
    messages.Script({MsgAnswer::Cancel});
    FileNew(context, view, view);
    EXPECT_EQ(program.ladder_cells, test::FilledProgram().ladder_cells);  // Cancel: kept

    messages.Script({MsgAnswer::Yes});
    // The program is untitled, so Yes leads to the dialog. Cancelling there has to count as
    // cancelling New, since going on would lose the changes the person asked to keep.
    files.Cancel();  // Yes, then the save dialog cancelled: New stops
    FileNew(context, view, view);
    EXPECT_TRUE(session.program_modified);
    EXPECT_EQ(messages.messages.back().text, "Do you want to save the changes you made?");

    messages.Script({MsgAnswer::No});
    FileNew(context, view, view);
    EXPECT_FALSE(session.program_modified);
    // The model comes through the reset, while the extension modules go back to zero and the cells
    // to empty.
    EXPECT_EQ(program.model, 3);
    EXPECT_EQ(program.ext_modules, (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(program.ladder_cells[0], CellEmpty);
    EXPECT_EQ(view.caption, "P-LINK QV      ( Untitled.q64 )  (  )");
    EXPECT_TRUE(view.Called("ClearUndoHistory"));
    EXPECT_EQ(startup.dst_settings[14], "0");
}

TEST_F(FileCommandsTest, NewReleasesTheCommandLineLock) {
    startup.file_to_open = folder.File("cmd.q64");
    // The lock needs no program file: cmd.q64 is never written here, and its .temp file is the
    // sole trace to look for.
    ASSERT_TRUE(OpenCommandLineFile(context, startup.file_to_open));
    FileNew(context, view, view);
    EXPECT_FALSE(fs::exists(folder.File("cmd.q64.temp")));
    FileNew(context, view, view);  // a second New names a lock no longer held: nothing happens
}

TEST_F(FileCommandsTest, OpenReadsTheChosenFile) {
    LadderProgram saved = test::AllValuesProgram();
    ASSERT_TRUE(WriteProgramFile(saved, folder.File("saved.q64")));
    files.Choose(folder.File("saved.q64"));
    session.program_modified = false;
    FileOpen(context, view, view);
    EXPECT_EQ(program.ladder_cells[5], 5);
    EXPECT_EQ(program.ladder_cells[49], 210);  // older operand numbers are upgraded
    EXPECT_EQ(program.program_title, "saved.q64");
    EXPECT_EQ(program.program_path, folder.File("saved.q64"));
    EXPECT_TRUE(locks.HoldsCurrent(folder.File("saved.q64")));
    // Drawing is switched off before anything else and the blink timer is started last; in the
    // running editor that timer gives the drawing area back.
    EXPECT_EQ(view.calls.front(), "DrawOff");
    EXPECT_EQ(view.calls.back(), "Blink");

    // Opening the current file again: refused, program kept.
    files.Choose(folder.File("saved.q64"));
    // A mark that exists in memory alone: reading the file again would bring back 5.
    program.ladder_cells[5] = 99;
    FileOpen(context, view, view);
    EXPECT_EQ(messages.messages.back().text, "File already Opened!");
    EXPECT_EQ(program.ladder_cells[5], 99);
}

TEST_F(FileCommandsTest, OpeningTheWorkingCopyKeepsNoLockOnIt) {
    LadderProgram saved = test::AllValuesProgram();
    // The working copy carries the path of the program it was made from. After opening def.txt the
    // program is therefore plant.q64, and a lock left on def.txt would make the second open below
    // fail.
    saved.program_path = folder.File("plant.q64");
    saved.program_title = "plant.q64";
    ASSERT_TRUE(WriteProgramFile(saved, folder.File("def.txt")));
    files.Choose(folder.File("def.txt"));
    FileOpen(context, view, view);
    EXPECT_EQ(program.program_path, folder.File("plant.q64"));
    EXPECT_FALSE(fs::exists(folder.File("def.txt.temp")));
    files.Choose(folder.File("def.txt"));
    FileOpen(context, view, view);  // opens again instead of "File already Opened!"
    EXPECT_TRUE(messages.messages.empty());
}

// The old program is not kept: the open ends in an empty untitled one, and the lock taken for
// bad.q64 is released.
TEST_F(FileCommandsTest, OpenOfAnUnreadableFileGivesANewDocument) {
    test::WriteBytes(folder.File("bad.q64"), "not a program");
    files.Choose(folder.File("bad.q64"));
    FileOpen(context, view, view);
    EXPECT_EQ(messages.messages.back().text, "Unable to open file." + folder.File("bad.q64"));
    EXPECT_EQ(program.program_title, "Untitled.q64");
    EXPECT_EQ(program.program_path, "");
    EXPECT_EQ(program.ladder_cells[0], CellEmpty);
    EXPECT_FALSE(fs::exists(folder.File("bad.q64.temp")));
}

TEST_F(FileCommandsTest, OpenStopsOnCancelAndEnablesTheDrawingAreaAgain) {
    session.program_modified = true;
    messages.Script({MsgAnswer::Cancel});
    FileOpen(context, view, view);
    // The full list is compared: cancelling must undo the switch-off and touch nothing else. The
    // save question comes before the file dialog, so that was never shown.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"DrawOff", "DrawOn"}));
    EXPECT_TRUE(files.shown.empty());
}

TEST_F(FileCommandsTest, CloseRequestFlows) {
    // Nothing changed: no question, the working copy is written.
    EXPECT_TRUE(ConfirmMainClose(context, view, view));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(fs::exists(folder.File("def.txt")));
    // Removed so that its absence after the next close proves that answering No writes no working
    // copy.
    fs::remove(folder.File("def.txt"));

    // Changes answered No: close, but no working copy.
    session.program_modified = true;
    messages.Script({MsgAnswer::No});
    EXPECT_TRUE(ConfirmMainClose(context, view, view));
    EXPECT_EQ(messages.messages.back().text, "Do you want to save the changes you made?");
    EXPECT_FALSE(fs::exists(folder.File("def.txt")));

    // Yes, then the dialog cancelled: keep running.
    messages.Script({MsgAnswer::Yes});
    files.Cancel();
    EXPECT_FALSE(ConfirmMainClose(context, view, view));

    // A running simulation: No keeps it going; Yes stops it first.
    session.simulation_running = true;
    // With no changes pending, the simulation question is the one left to ask, so a single
    // scripted answer is enough.
    session.program_modified = false;
    messages.Script({MsgAnswer::No});
    EXPECT_FALSE(ConfirmMainClose(context, view, view));
    EXPECT_EQ(messages.messages.back().text, "Do you want to end simulation before exit? ");
    // Has to stand before the Yes below, as the recorded calls are not cleared in between.
    EXPECT_FALSE(view.Called("StopSimulation"));
    messages.Script({MsgAnswer::Yes});
    EXPECT_TRUE(ConfirmMainClose(context, view, view));
    EXPECT_TRUE(view.Called("StopSimulation"));
}

TEST_F(FileCommandsTest, SendMailsTheAttachment) {
    program.program_title = "plant.q64";
    session.program_modified = true;
    messages.Script({MsgAnswer::No});
    SaveBeforeSend(context, view);
    // Answering No also skips the working copy, yet the attachment below is written from the
    // program in memory, unsaved changes included.
    EXPECT_FALSE(fs::exists(folder.File("def.txt")));
    test::RecordingMailComposer mail;
    SendProgramByMail(context, mail);
    ASSERT_EQ(mail.requests.size(), 1u);
    EXPECT_EQ(mail.requests[0].subject, "Your message subject");
    EXPECT_EQ(mail.requests[0].body, "    \r\n");
    // The file on disk has a fixed name; the receiver sees the program's title through
    // attachment_name.
    EXPECT_EQ(mail.requests[0].attachment_path, folder.File("Attachment.q64"));
    EXPECT_EQ(mail.requests[0].attachment_name, "plant.q64");
    EXPECT_EQ(test::ReadBytes(folder.File("Attachment.q64")), ProgramFileText(program));

    mail.fail_with = "The mail program could not be started (xdg-email).";
    SendProgramByMail(context, mail);
    EXPECT_EQ(messages.messages.back().text, mail.fail_with);
}

TEST_F(FileCommandsTest, DroppedFileOpensAsWithOpenButKeepsTheRungsShown) {
    LadderProgram saved = test::AllValuesProgram();
    const std::string dropped = folder.File("dropped.q64");
    ASSERT_TRUE(WriteProgramFile(saved, dropped));
    LoadFile(context, view, dropped);
    EXPECT_EQ(startup.file_to_open, dropped);
    EXPECT_EQ(program.ladder_cells[5], 5);
    EXPECT_EQ(program.ladder_cells[49], 210);  // older operand numbers are upgraded
    EXPECT_EQ(program.program_path, dropped);
    EXPECT_EQ(program.program_title, "dropped.q64");
    EXPECT_TRUE(locks.HoldsCurrent(dropped));
    EXPECT_FALSE(session.program_modified);
    EXPECT_EQ(view.caption, "P-LINK QV ( " + dropped + " )");
    // The exact list has no "Scroll", which is how the test shows that the rungs in view stay put.
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"Caption", "Refresh+Check", "ClearUndoHistory"}));
    EXPECT_TRUE(messages.messages.empty());

    // Dropped again while it is the current program: refused, nothing changes.
    program.ladder_cells[5] = 99;
    // Copied after the mark 99 is set, so equality also rules out a reload from the file.
    const LadderProgram before = program;
    view.calls.clear();
    LoadFile(context, view, dropped);
    EXPECT_EQ(messages.messages.back().text, "File already Opened!");
    EXPECT_EQ(messages.messages.back().icon, MsgIcon::None);
    EXPECT_EQ(program, before);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(locks.HoldsCurrent(dropped));
}

TEST_F(FileCommandsTest, DroppedFileHeldByAnotherInstanceLeavesTheProgram) {
    const std::string held = folder.File("held.q64");
    ASSERT_TRUE(WriteProgramFile(test::AllValuesProgram(), held));
    ProgramLockFile other;
    ASSERT_TRUE(other.LockCommandLineFile(held));
    // Gives the current program a lock of its own, to show that a refused drop does not release
    // it.
    files.Choose(folder.File("current.q64"));
    ASSERT_EQ(SaveProgramAs(context, view, true), SaveResult::Saved);
    const LadderProgram before = program;
    LoadFile(context, view, held);
    EXPECT_EQ(messages.messages.back().text, "File already Opened!");
    EXPECT_EQ(program, before);
    EXPECT_TRUE(locks.HoldsCurrent(folder.File("current.q64")));
}

TEST_F(FileCommandsTest, DroppedWhileModified) {
    files.Choose(folder.File("current.q64"));
    ASSERT_EQ(SaveProgramAs(context, view, true), SaveResult::Saved);
    // Kept to prove at the end that the discarded 'Q' edit never reached current.q64.
    const std::string current_text = test::ReadBytes(folder.File("current.q64"));
    const std::string dropped = folder.File("dropped.q64");
    ASSERT_TRUE(WriteProgramFile(test::AllValuesProgram(), dropped));
    program.ladder_cells[0] = 'Q';
    session.program_modified = true;

    // Cancel, or Yes with a save that does not go through: the drop stops.
    messages.Script({MsgAnswer::Cancel});
    LoadFile(context, view, dropped);
    EXPECT_EQ(messages.messages.back().text, "Do you want to save the changes you made?");
    EXPECT_EQ(messages.messages.back().icon, MsgIcon::Warning);
    EXPECT_EQ(messages.messages.back().buttons, MsgButtons::YesNoCancel);
    // With the title current.q64, Yes would save silently to the program's own path and succeed;
    // the untitled title forces the dialog, where the save can be refused.
    program.program_title = kUntitledProgramTitle;  // the save asks for a name
    messages.Script({MsgAnswer::Yes});
    files.Choose(dropped);  // refused: another instance holds it
    ProgramLockFile other;
    ASSERT_TRUE(other.LockCommandLineFile(dropped));
    LoadFile(context, view, dropped);
    EXPECT_EQ(messages.messages.back().text, "Can not replace. File already opened!");
    // Must be released before the last drop, which needs this lock for itself.
    other.UnlockProgramFile(dropped);
    EXPECT_EQ(program.ladder_cells[0], 'Q');
    EXPECT_EQ(program.program_path, folder.File("current.q64"));
    EXPECT_TRUE(session.program_modified);
    program.program_title = "current.q64";

    // No: the changes go, and the next Save writes the dropped file.
    messages.Script({MsgAnswer::No});
    LoadFile(context, view, dropped);
    EXPECT_EQ(program.program_path, dropped);
    EXPECT_FALSE(locks.HoldsCurrent(folder.File("current.q64")));
    EXPECT_FALSE(fs::exists(folder.File("current.q64.temp")));
    program.ladder_cells[0] = 'I';
    session.program_modified = true;
    ASSERT_EQ(SaveProgramAs(context, view, false), SaveResult::Saved);
    EXPECT_EQ(test::ReadBytes(dropped), ProgramFileText(program));
    EXPECT_EQ(test::ReadBytes(folder.File("current.q64")), current_text);
}

TEST_F(FileCommandsTest, UnreadableDroppedFileGivesAnUntitledProgram) {
    const std::string bad = folder.File("bad.q64");
    test::WriteBytes(bad, "not a program");
    LoadFile(context, view, bad);
    EXPECT_EQ(messages.messages.back().text, "Unable to open file." + bad);
    EXPECT_EQ(program.program_title, "Untitled.q64");
    EXPECT_EQ(program.program_path, "");
    EXPECT_EQ(program.ladder_cells[0], CellEmpty);
    EXPECT_FALSE(fs::exists(bad + ".temp"));
    EXPECT_EQ(view.caption, "P-LINK QV ( " + bad + " )");
    EXPECT_TRUE(view.Called("ClearUndoHistory"));
}

// Only a cancelled dialog stops Send; a refused save still leaves the working copy.
TEST_F(FileCommandsTest, SaveBeforeSendStopsOnlyWhenTheDialogIsCancelled) {
    session.program_modified = true;
    messages.Script({MsgAnswer::Yes});
    files.Cancel();
    SaveBeforeSend(context, view);
    EXPECT_FALSE(fs::exists(folder.File("def.txt")));

    ProgramLockFile other;
    ASSERT_TRUE(other.LockCommandLineFile(folder.File("held.q64")));
    messages.Script({MsgAnswer::Yes});
    files.Choose(folder.File("held.q64"));
    SaveBeforeSend(context, view);
    EXPECT_EQ(messages.messages.back().text, "Can not replace. File already opened!");
    EXPECT_TRUE(session.program_modified);
    // The refused save leaves the changes marked unsaved, but the working copy already holds them.
    EXPECT_EQ(test::ReadBytes(folder.File("def.txt")), ProgramFileText(program));
}

TEST_F(FileCommandsTest, CommandLineProgramAndItsLock) {
    // Quotes around the argument are stripped and the space inside is kept. A relative name, tried
    // below, is joined to the current folder; the file need not exist.
    const char* quoted[] = {"plinkqv", "\"/tmp/x y.q64\""};
    EXPECT_EQ(CommandLineProgram(2, quoted), "/tmp/x y.q64");
    const char* none[] = {"plinkqv"};
    EXPECT_EQ(CommandLineProgram(1, none), "");
    const char* relative[] = {"plinkqv", "a.q64"};
    EXPECT_EQ(CommandLineProgram(2, relative), (fs::current_path() / "a.q64").string());

    ProgramLockFile other;
    ASSERT_TRUE(other.LockCommandLineFile(folder.File("held.q64")));
    EXPECT_FALSE(OpenCommandLineFile(context, folder.File("held.q64")));
    EXPECT_EQ(messages.messages.back().text, "File already Opened!");
    EXPECT_EQ(messages.messages.back().icon, MsgIcon::Warning);
    // The lock file cannot be created in a folder that does not exist, so the open fails. An empty
    // path, by contrast, counts as success: a start without a file has nothing to lock.
    EXPECT_FALSE(OpenCommandLineFile(context, "/no/such/folder/x.q64"));
    EXPECT_TRUE(OpenCommandLineFile(context, ""));
}

TEST_F(FileCommandsTest, StartupLoadTakesTheCommandLineProgramEvenWhenUnreadable) {
    LadderProgram saved = test::AllValuesProgram();
    ASSERT_TRUE(WriteProgramFile(saved, folder.File("cmd.q64")));
    startup.file_to_open = folder.File("cmd.q64");
    LoadStartupProgram(context, view);
    EXPECT_EQ(program.ladder_cells[49], 210);
    EXPECT_EQ(program.program_title, "cmd.q64");

    // Unreadable: a new untitled program, so that Save cannot replace the file with it.
    test::WriteBytes(folder.File("cmd.q64"), "junk");
    // Takes the lock before loading, so that the check below can show the failed load giving it
    // up.
    ASSERT_TRUE(OpenCommandLineFile(context, folder.File("cmd.q64")));
    LoadStartupProgram(context, view);
    EXPECT_EQ(program.ladder_cells[0], CellEmpty);
    EXPECT_EQ(program.program_path, "");
    EXPECT_EQ(program.program_title, "Untitled.q64");
    EXPECT_FALSE(fs::exists(folder.File("cmd.q64.temp")));
    files.Cancel();
    // Even without always_ask the untitled program brings up the dialog; cancelling it leaves
    // "junk" in place.
    EXPECT_EQ(SaveProgramAs(context, view, false), SaveResult::Cancelled);
    EXPECT_EQ(test::ReadBytes(folder.File("cmd.q64")), "junk");

    // With neither a command line file nor a program path, the load falls back to a new untitled
    // program.
    startup.file_to_open.clear();
    program.program_path.clear();
    LoadStartupProgram(context, view);
    EXPECT_EQ(program.program_title, "Untitled.q64");
}

}  // namespace
}  // namespace plinkqv
