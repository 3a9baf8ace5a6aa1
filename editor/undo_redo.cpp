/*
 * Keeps the editing history as whole-program files in two rings, one for undo and one for redo,
 * each tracked by the index of its newest slot. An edit pushes the current program onto the undo
 * ring and empties the redo ring. Undo and redo share one routine that reads the newest file of
 * one ring, pushes the current program onto the other and only then replaces the program. The
 * editor procedures at the end wrap this with saving the selection, redrawing and enabling the
 * commands. Whether anything can be undone is decided by the files on disk, not by the index.
 */
#include "editor/undo_redo.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "document/program_text_file.h"
#include "editor/cell_commands.h"
#include "editor/cell_selection.h"

namespace plinkqv {
namespace {

namespace fs = std::filesystem;

// Value of top for an emptied ring: the next push goes to (24 + 1) % 25 = slot 0. A ring that has
// just taken 25 pushes from there has the same top, so top alone cannot tell empty from full.
constexpr int kClearedTop = kUndoRingSize - 1;
constexpr const char* kSnapshotExtension = ".undoredo";

// Matches by name ending, and the name must be longer than the extension: "_0_.undoredo" has 12
// characters against 9 and counts, a file called just ".undoredo" does not.
bool IsSnapshotFile(const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    std::string name = entry.path().filename().string();
    std::string ext = kSnapshotExtension;
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// Deletes by extension, so other files in the folder stay. An empty or missing folder name ends at
// the directory check, which a store without a base folder relies on.
void DeleteSnapshotFiles(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (IsSnapshotFile(entry)) fs::remove(entry.path(), ec);
}

bool HoldsSnapshot(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (IsSnapshotFile(entry)) return true;
    return false;
}

// Removes an empty folder; a folder that still holds other files, or a file of that name, stays.
void RemoveEmptyFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
}

// A new folder only this user can enter, named for this process, under `parent`.
std::string MakePrivateFolder(const std::string& parent) {
    std::error_code ec;
    if (parent.empty()) return {};
    fs::create_directories(parent, ec);
    if (!fs::is_directory(parent, ec)) return {};
    std::string pattern = parent + "/plinkqv-undo-" + std::to_string(::getpid()) + "-XXXXXX";
    // mkdtemp creates the folder and writes the chosen name over the X characters in place, so
    // pattern is the real path afterwards. The empty string returned on failure tells the caller
    // to try the next parent.
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// An unset variable and one set to nothing both give an empty string, so `below` is never appended
// to nothing and "/.cache" at the root is not tried.
std::string EnvFolder(const char* name, const char* below = nullptr) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::string folder = value;
    if (below) folder += below;
    return folder;
}

}  // namespace

UndoRedoStore::UndoRedoStore(std::string base_folder, MessageService& messages,
                             const TextService& texts, bool remove_base_folder)
    : base_(std::move(base_folder)),
      messages_(messages),
      texts_(texts),
      remove_base_(remove_base_folder) {
    // Without a base folder the store keeps nothing, rather than using "/Undo" and "/Redo".
    if (!base_.empty()) {
        undo_.folder = UndoFolder();
        redo_.folder = RedoFolder();
    }
    DeleteSnapshotFolders();
}

UndoRedoStore::~UndoRedoStore() {
    // The snapshot folders have to go first, because the base folder is removed only when it is
    // empty.
    DeleteSnapshotFolders();
    if (remove_base_) RemoveEmptyFolder(base_);
}

std::unique_ptr<UndoRedoStore> UndoRedoStore::ForThisProcess(MessageService& messages,
                                                             const TextService& texts) {
    // Candidates are tried in order until one yields a folder. If all fail, the store is still
    // created with an empty base and refuses every snapshot, so callers need no null check.
    std::error_code ec;
    std::string folder = MakePrivateFolder(EnvFolder("XDG_RUNTIME_DIR"));
    if (folder.empty()) folder = MakePrivateFolder(EnvFolder("XDG_CACHE_HOME"));
    if (folder.empty()) folder = MakePrivateFolder(EnvFolder("HOME", "/.cache"));
    if (folder.empty()) folder = MakePrivateFolder(fs::temp_directory_path(ec).string());
    return std::make_unique<UndoRedoStore>(folder, messages, texts, true);
}

void UndoRedoStore::DeleteSnapshotFolders() {
    for (const std::string& folder : {undo_.folder, redo_.folder}) {
        DeleteSnapshotFiles(folder);
        RemoveEmptyFolder(folder);
    }
}

void UndoRedoStore::ClearUndoActions() {
    DeleteSnapshotFiles(undo_.folder);
    undo_.top = kClearedTop;
}

void UndoRedoStore::ClearRedoActions() {
    DeleteSnapshotFiles(redo_.folder);
    redo_.top = kClearedTop;
}

void UndoRedoStore::ClearAllUndoRedoActions() {
    ClearUndoActions();
    ClearRedoActions();
}

bool UndoRedoStore::AddSnapshot(Ring& ring, const LadderProgram& program, int CharPointer,
                                bool bLine) {
    if (base_.empty()) return false;  // no folder could be made: nothing is stored anywhere
    std::error_code ec;
    fs::create_directories(ring.folder, ec);
    // Slots are reused in a circle: top 3 gives slot 4, top 24 gives slot 0. Once 25 snapshots are
    // held, the next one overwrites the oldest.
    int slot = (ring.top + 1) % kUndoRingSize;
    if (!ReportProgramFileWrite(WriteProgramFile(program, ring.folder + "/" + SlotFileName(slot)),
                                messages_))
        return false;
    // The entry and top change only after the file was written, so a failed write leaves top on
    // the previous snapshot.
    ring.entries[static_cast<size_t>(slot)] = {CharPointer, bLine};
    ring.top = slot;
    return true;
}

bool UndoRedoStore::AddUndoAction(const LadderProgram& program, int CharPointer, bool bLine) {
    if (!AddSnapshot(undo_, program, CharPointer, bLine)) return false;
    // A new edit makes the redo snapshots obsolete. While a redo itself pushes here they must
    // survive, since the next redo steps still need them.
    if (!redoing_) ClearRedoActions();
    return true;
}

bool UndoRedoStore::AddRedoAction(const LadderProgram& program, int CharPointer, bool bLine) {
    return AddSnapshot(redo_, program, CharPointer, bLine);
}

bool UndoRedoStore::TakeSnapshot(Ring& from, Ring& to, LadderProgram& program, int& CharPointer,
                                 bool& bLine) {
    if (base_.empty() || from.top < 0 || from.top >= kUndoRingSize) return false;
    const UndoEntry& entry = from.entries[static_cast<size_t>(from.top)];
    // Passed out and also stored with the pushed snapshot below, so undoing and then redoing a
    // step leads back to the same cell.
    CharPointer = entry.CharPointer;
    bLine = entry.bLine;

    // Read the whole snapshot first (into a copy, which keeps the title and path): the document
    // and the other ring change only after that. A failed read shows its box.
    std::string path = from.folder + "/" + SlotFileName(from.top);
    LadderProgram scratch = program;
    // The caller shows the model of the program it takes over.
    if (!ReportProgramFileRead(ReadProgramFile(scratch, path, {}), path, messages_, texts_))
        return false;
    bool pushed;
    // The direction is recognised by the address of the target ring. Going to the undo ring means
    // a redo, which sets redoing_ so that the push does not clear the ring being read.
    if (&to == &redo_) {
        pushed = AddRedoAction(program, CharPointer, bLine);
    } else {
        redoing_ = true;
        pushed = AddUndoAction(program, CharPointer, bLine);
        redoing_ = false;
    }
    if (!pushed) return false;
    program = std::move(scratch);

    std::error_code ec;
    // The file is deleted only after the program was taken over, so a failed read or push leaves
    // the snapshot available. Deleting it also lets CanUndoMore and CanRedoMore turn false after
    // the last one.
    fs::remove(path, ec);
    // Steps back around the circle: 5 becomes 4, 0 becomes 24.
    from.top = from.top == 0 ? kClearedTop : from.top - 1;
    return true;
}

bool UndoRedoStore::PerformUndoAction(LadderProgram& program, int& CharPointer, bool& bLine) {
    return TakeSnapshot(undo_, redo_, program, CharPointer, bLine);
}

bool UndoRedoStore::PerformRedoAction(LadderProgram& program, int& CharPointer, bool& bLine) {
    return TakeSnapshot(redo_, undo_, program, CharPointer, bLine);
}

bool UndoRedoStore::CanUndoMore() const { return HoldsSnapshot(undo_.folder); }
bool UndoRedoStore::CanRedoMore() const { return HoldsSnapshot(redo_.folder); }

// ---- editor procedures ----

void AddUndoPoint(EditorContext& ctx) {
    // Stores the program as it stands, so this has to run before the edit touches it.
    ctx.undo.AddUndoAction(ctx.program, ctx.state.selected_cell_index, false);
    UpdateUndoRedoCommands(ctx, true);
    ctx.program_modified = true;
}

namespace {

void UndoOrRedo(EditorContext& ctx, bool redo) {
    RememberSelectedCell(ctx);
    // Read before the steps below, so that the same category can be pressed again once the program
    // has been exchanged.
    const int category_button = ctx.state.pressed_toolbox_button;
    // Both commands stay disabled during the exchange and are set again from the remaining files
    // afterwards.
    UpdateUndoRedoCommands(ctx, false);
    DeselectPresentCell(ctx);
    int cell = -1;
    bool line = false;
    bool done = redo ? ctx.undo.PerformRedoAction(ctx.program, cell, line)
                     : ctx.undo.PerformUndoAction(ctx.program, cell, line);
    if (done) ctx.view.ShowModelName();
    // The redraw and the steps after it run even when nothing was restored; only the model name
    // depends on success.
    ctx.view.RefreshLadderView(true);
    GoToCell(ctx, cell);
    UpdateUndoRedoCommands(ctx, true);
    // The toolbox shows its category again from the restored comments, with no tool chosen.
    ctx.view.PressToolboxButton(category_button);
    ctx.view.DeselectNumberBar();
    ctx.state.selected_rung = -1;
    RestoreSelectedCell(ctx);
}

}  // namespace

void UndoEdit(EditorContext& ctx) { UndoOrRedo(ctx, false); }
void RedoEdit(EditorContext& ctx) { UndoOrRedo(ctx, true); }

void ClearUndoHistory(EditorContext& ctx) {
    ctx.undo.ClearAllUndoRedoActions();
    UpdateUndoRedoCommands(ctx, true);
}

// Looks into both folders on each enabling call, so call it after any change to the snapshots or
// to the simulation state.
void UpdateUndoRedoCommands(EditorContext& ctx, bool enable) {
    if (enable && !ctx.simulation_running)
        ctx.view.SetUndoRedoEnabled(ctx.undo.CanUndoMore(), ctx.undo.CanRedoMore());
    else
        ctx.view.SetUndoRedoEnabled(false, false);
}

}  // namespace plinkqv
