/*
 * Runs the undo and redo rings both through the editor commands, which share the fixture's
 * program, state and view, and through the store alone, whose snapshots are files in an Undo and a
 * Redo folder. An edit saves the document and then changes it. An undo moves the present document
 * to the redo side and brings back the latest snapshot, and a redo goes the other way. Clearing
 * the history makes slot numbers start at 0, which the tests that look into or block a slot file
 * count on; a store that was never cleared starts at 1.
 */
#include "editor/undo_redo.h"

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>

#include "document/program_text_file.h"
#include "editor/cell_selection.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/document_fixtures.h"

namespace plinkqv {
namespace {

namespace fs = std::filesystem;
using test::EditorTest;
using test::ReadBytes;
using test::SameDocument;
using test::WriteBytes;

class UndoTest : public EditorTest {
protected:
    std::string UndoFile(int slot) const {
        return undo.UndoFolder() + "/" + UndoRedoStore::SlotFileName(slot);
    }
    std::string RedoFile(int slot) const {
        return undo.RedoFolder() + "/" + UndoRedoStore::SlotFileName(slot);
    }

    // An edit as the commands make it: the undo point first, then the change.
    void Edit(int value) {
        // Saving after the change would store the new value as the state to return to, and an undo
        // would then appear to do nothing.
        AddUndoPoint(ctx);
        Cell(0) = static_cast<uint8_t>(value);
    }
};

TEST_F(UndoTest, FirstSnapshotAfterAClearIsSlotZeroAndAProgramFile) {
    program = test::FilledProgram();
    ClearUndoHistory(ctx);
    EXPECT_FALSE(view.undo_enabled);
    // Taken before the undo point, so the comparison shows that a snapshot has the same bytes as a
    // program file of the document at that moment.
    std::string expected = ProgramFileText(program);
    AddUndoPoint(ctx);
    EXPECT_EQ(ReadBytes(UndoFile(0)), expected);
    EXPECT_TRUE(program_modified);
    EXPECT_TRUE(view.undo_enabled);
    EXPECT_FALSE(view.redo_enabled);
}

TEST_F(UndoTest, ANewStoreTakesSlotOneAndDropsLeftoverSnapshots) {
    fs::create_directories(folder.File("Undo"));
    // Stands for a snapshot that an earlier store left behind. The constructor must delete it, but
    // not the neighbour that lacks the .undoredo ending.
    WriteBytes(folder.File("Undo/_7_.undoredo"), "old");
    WriteBytes(folder.File("Undo/keep.txt"), "mine");
    {
        UndoRedoStore store(folder.path(), messages, texts);
        EXPECT_FALSE(store.CanUndoMore());
        EXPECT_FALSE(fs::exists(folder.File("Undo/_7_.undoredo")));
        EXPECT_TRUE(fs::exists(folder.File("Undo/keep.txt")));
        store.AddUndoAction(program, 0, false);
        EXPECT_TRUE(fs::exists(folder.File("Undo/_1_.undoredo")));
    }
    // The inner scope has ended, so the destructor has run: it removes its own snapshots and the
    // Redo folder, while the Undo folder stays because a foreign file is still in it.
    EXPECT_FALSE(fs::exists(folder.File("Undo/_1_.undoredo")));
    EXPECT_TRUE(fs::exists(folder.File("Undo/keep.txt")));
    EXPECT_FALSE(fs::exists(folder.File("Redo")));
}

TEST_F(UndoTest, TwentySixEditsThenTwentyFiveUndosRestoreInOrder) {
    ClearUndoHistory(ctx);
    for (int edit = 1; edit <= 26; ++edit) Edit(edit);  // before edit n, cell 0 held n - 1
    // The ring holds 25 snapshots, so the 26th pushed out the first, the one with 0 in the cell.
    // Step 1 gives back 25, the value before edit 26, and step 25 gives back 1, the value before
    // edit 2.
    for (int step = 1; step <= 25; ++step) {
        ASSERT_TRUE(undo.CanUndoMore()) << step;
        UndoEdit(ctx);
        ASSERT_EQ(Cell(0), 26 - step) << step;
    }
    EXPECT_EQ(Cell(0), 1);  // the state before the first edit is gone
    EXPECT_FALSE(view.undo_enabled);
    EXPECT_TRUE(view.redo_enabled);
    int cell = 0;
    bool line = false;
    // One undo too many returns false and leaves the document as it is.
    EXPECT_FALSE(undo.PerformUndoAction(program, cell, line));
    EXPECT_EQ(Cell(0), 1);

    // Each undo stored the state it left, so redo climbs back through the same values: step 1
    // gives 2 and step 25 gives 26.
    for (int step = 1; step <= 25; ++step) {
        RedoEdit(ctx);
        ASSERT_EQ(Cell(0), 1 + step) << step;
    }
    EXPECT_FALSE(view.redo_enabled);
}

TEST_F(UndoTest, ANewEditClearsTheRedoRing) {
    ClearUndoHistory(ctx);
    Edit(1);
    Edit(2);
    UndoEdit(ctx);
    EXPECT_TRUE(view.redo_enabled);
    // After the undo the cell is 1 and the redo ring holds the state with 2. A fresh edit starts
    // another branch, so that state must go, its file included.
    Edit(3);
    EXPECT_FALSE(view.redo_enabled);
    EXPECT_FALSE(undo.CanRedoMore());
    EXPECT_TRUE(fs::is_empty(undo.RedoFolder()));
}

TEST_F(UndoTest, RedoKeepsTheRedoRing) {
    ClearUndoHistory(ctx);
    Edit(1);
    Edit(2);
    UndoEdit(ctx);
    UndoEdit(ctx);
    // A redo also stores an undo point, but unlike an edit it must not empty the redo ring. The
    // cell goes 2, 1, 0 with the undos, then 1, and the second redo still finds 2.
    RedoEdit(ctx);
    EXPECT_EQ(Cell(0), 1);
    EXPECT_TRUE(undo.CanRedoMore());
    RedoEdit(ctx);
    EXPECT_EQ(Cell(0), 2);
}

TEST_F(UndoTest, UndoKeepsTitleAndPathAndRestoresEverythingElse) {
    program = test::FilledProgram();
    // Copied before the edit, and given the new title and path below, because those two must
    // survive the undo while comments, timers and cells go back.
    LadderProgram edited_from = program;
    AddUndoPoint(ctx);
    program.comments_t[0] = "changed";
    program.timer_params[3] = 99;
    program.ladder_cells[5] = 1;
    program.program_title = "renamed.q64";
    program.program_path = "/elsewhere/renamed.q64";
    UndoEdit(ctx);
    edited_from.program_title = "renamed.q64";
    edited_from.program_path = "/elsewhere/renamed.q64";
    EXPECT_TRUE(SameDocument(program, edited_from));
    EXPECT_TRUE(program_modified);
}

TEST_F(UndoTest, UndoAndRedoSelectTheCellOfTheEditAndThePressedCategory) {
    ClearUndoHistory(ctx);
    state.top_rung = 100;
    SelectCell(ctx, kCellCoil, 3);  // rung 103
    // The undo point remembers the selected cell along with the document: index 103 * 12 + 10 =
    // 1246, with 12 cells to a rung.
    AddUndoPoint(ctx);
    Cell(103 * 12 + 10) = 81;
    // Scroll and selection move away from the edit, so that the checks below can pass only if the
    // undo itself brings them back.
    state.top_rung = 0;
    view.highlighted.clear();
    SelectCell(ctx, kCellContact, 0);
    state.pressed_toolbox_button = 4;
    state.selected_rung = 0;

    UndoEdit(ctx);
    // 128 is what the cell held before the edit wrote 81.
    EXPECT_EQ(Cell(103 * 12 + 10), 128);
    EXPECT_EQ(state.top_rung, 103);  // the rung of the edit becomes the first shown
    EXPECT_EQ(state.selected_cell_kind, kCellCoil);
    EXPECT_EQ(state.selected_cell_index, 103 * 12 + 10);
    EXPECT_EQ(view.pressed_again, std::vector<int>{4});
    EXPECT_EQ(state.selected_rung, -1);

    RedoEdit(ctx);
    EXPECT_EQ(Cell(103 * 12 + 10), 81);
    EXPECT_EQ(state.selected_cell_index, 103 * 12 + 10);
}

TEST_F(UndoTest, ATruncatedSnapshotLeavesTheDocumentAndTheRings) {
    ClearUndoHistory(ctx);
    Edit(1);
    Edit(2);
    std::string text = ReadBytes(UndoFile(1));
    // Half a snapshot can be read as a file but not as a whole program. Slot 1 is the top here,
    // since the two edits filled slots 0 and 1.
    WriteBytes(UndoFile(1), text.substr(0, text.size() / 2));
    LadderProgram before = program;
    UndoEdit(ctx);
    // A failed load must not leave a half-filled document, so the whole program is compared and
    // not just one cell. The top stays at 1 and nothing is added to the redo ring.
    EXPECT_EQ(program, before);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Unable to open file." + UndoFile(1));
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(undo.UndoTop(), 1);
    EXPECT_FALSE(undo.CanRedoMore());
    EXPECT_TRUE(fs::exists(UndoFile(0)));
}

TEST_F(UndoTest, AFailedWriteDoesNotMoveTheTop) {
    ClearUndoHistory(ctx);
    Edit(1);
    fs::create_directories(UndoFile(1));  // a folder where the next snapshot should go
    EXPECT_FALSE(undo.AddUndoAction(program, 0, false));
    EXPECT_EQ(undo.UndoTop(), 0);
    EXPECT_EQ(messages.messages.size(), 1u);
    fs::remove(UndoFile(1));
    // The top did not advance on failure, so the retry goes to the same slot 1 and leaves no gap
    // in the ring.
    EXPECT_TRUE(undo.AddUndoAction(program, 0, false));
    EXPECT_EQ(undo.UndoTop(), 1);
}

TEST_F(UndoTest, AnUndoWhoseRedoSnapshotCannotBeWrittenChangesNothing) {
    ClearUndoHistory(ctx);
    Edit(1);
    // After a clear the first redo snapshot goes to slot 0, and a folder of that name makes its
    // write fail. The undo must then give up as a whole, or the present state would be lost with
    // no way to redo it.
    fs::create_directories(RedoFile(0));
    LadderProgram before = program;
    int cell = 0;
    bool line = false;
    EXPECT_FALSE(undo.PerformUndoAction(program, cell, line));
    EXPECT_EQ(program, before);
    EXPECT_TRUE(fs::exists(UndoFile(0)));
    EXPECT_EQ(undo.UndoTop(), 0);
}

TEST_F(UndoTest, CommandsStayOffDuringASimulation) {
    Edit(1);
    simulation_running = true;
    // Undo needs both a true argument and no running simulation, besides a snapshot to go back to.
    // The three calls try each condition missing in turn, then both met.
    UpdateUndoRedoCommands(ctx, true);
    EXPECT_FALSE(view.undo_enabled);
    simulation_running = false;
    UpdateUndoRedoCommands(ctx, false);
    EXPECT_FALSE(view.undo_enabled);
    UpdateUndoRedoCommands(ctx, true);
    EXPECT_TRUE(view.undo_enabled);
}

TEST(UndoStoreFolder, AStoreWithoutAFolderKeepsNothing) {
    RecordingMessageService messages;
    TextService texts;
    // With an empty folder name the store is switched off: adding and undoing return false without
    // a message, and the top stays 0.
    UndoRedoStore store("", messages, texts);
    LadderProgram program;
    EXPECT_FALSE(store.AddUndoAction(program, 0, false));
    EXPECT_EQ(store.UndoTop(), 0);
    EXPECT_FALSE(store.CanUndoMore());
    int cell = 0;
    bool line = false;
    EXPECT_FALSE(store.PerformUndoAction(program, cell, line));
    EXPECT_TRUE(messages.messages.empty());  // no file was looked for
}

TEST(UndoStoreFolder, EachProcessStoreIsPrivateAndGoesAway) {
    test::ScratchFolder runtime;
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because setenv may invalidate the text that getenv points to. Afterwards the
    // pointer serves only to tell whether the variable was set.
    std::string saved_value = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    RecordingMessageService messages;
    TextService texts;
    std::string first_base;
    {
        auto first = UndoRedoStore::ForThisProcess(messages, texts);
        auto second = UndoRedoStore::ForThisProcess(messages, texts);
        first_base = first->BaseFolder();
        EXPECT_EQ(fs::path(first_base).parent_path(), fs::path(runtime.path()));
        // Two stores in one process still get separate folders, so neither can overwrite or delete
        // the other's snapshots.
        EXPECT_NE(first_base, second->BaseFolder());
        struct stat info {};
        ASSERT_EQ(::stat(first_base.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        LadderProgram program;
        // Clearing first makes the snapshot below land in slot 0.
        first->ClearAllUndoRedoActions();
        EXPECT_TRUE(first->AddUndoAction(program, 0, false));
        EXPECT_TRUE(fs::exists(first_base + "/Undo/_0_.undoredo"));
        EXPECT_FALSE(second->CanUndoMore());
    }
    EXPECT_FALSE(fs::exists(first_base));
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", saved_value.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace plinkqv
