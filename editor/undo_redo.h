#pragma once
// Undo and redo by whole-program snapshots. Before every edit the program is written as a program
// text file into the "Undo" folder of the store; Undo moves the current program into "Redo" and
// takes the newest undo snapshot in its place, Redo the reverse. Each ring holds 25 files
// _0_.undoredo .. _24_.undoredo.
#include <array>
#include <memory>
#include <string>

#include "editor/editor_view.h"

namespace plinkqv {

inline constexpr int kUndoRingSize = 25;

struct UndoEntry {
    int CharPointer = 0;  // the ladder cell selected when the snapshot was taken
    bool bLine = false;
};

class UndoRedoStore {
public:
    // `base_folder` holds the "Undo" and "Redo" folders. Snapshots left there by an earlier run
    // are deleted now and when the store goes. With `remove_base_folder` the base folder itself
    // is removed at the end too (when it is empty).
    UndoRedoStore(std::string base_folder, MessageService& messages, const TextService& texts,
                  bool remove_base_folder = false);
    ~UndoRedoStore();
    UndoRedoStore(const UndoRedoStore&) = delete;
    UndoRedoStore& operator=(const UndoRedoStore&) = delete;

    // A store in a folder of its own for this process, under the user's runtime folder (or the
    // cache folder, or the temporary folder when neither is usable).
    static std::unique_ptr<UndoRedoStore> ForThisProcess(MessageService& messages,
                                                         const TextService& texts);

    void ClearAllUndoRedoActions();
    // Snapshot of `program` with the pair; the top moves only when the file was written.
    bool AddUndoAction(const LadderProgram& program, int CharPointer, bool bLine);
    // Takes the newest undo snapshot into `program` (title and path stay), after the current
    // program has gone into the redo ring. On any failure `program` is unchanged.
    bool PerformUndoAction(LadderProgram& program, int& CharPointer, bool& bLine);
    bool PerformRedoAction(LadderProgram& program, int& CharPointer, bool& bLine);
    bool CanUndoMore() const;
    bool CanRedoMore() const;

    const std::string& BaseFolder() const { return base_; }
    std::string UndoFolder() const { return base_ + "/Undo"; }
    std::string RedoFolder() const { return base_ + "/Redo"; }
    static std::string SlotFileName(int slot) { return "_" + std::to_string(slot) + "_.undoredo"; }
    int UndoTop() const { return undo_.top; }
    int RedoTop() const { return redo_.top; }

private:
    struct Ring {
        std::string folder;
        int top = 0;
        std::array<UndoEntry, kUndoRingSize> entries{};
    };

    void ClearUndoActions();
    void ClearRedoActions();
    bool AddRedoAction(const LadderProgram& program, int CharPointer, bool bLine);
    void DeleteSnapshotFolders();
    bool AddSnapshot(Ring& ring, const LadderProgram& program, int CharPointer, bool bLine);
    bool TakeSnapshot(Ring& from, Ring& to, LadderProgram& program, int& CharPointer, bool& bLine);

    std::string base_;
    MessageService& messages_;
    const TextService& texts_;
    bool remove_base_;
    bool redoing_ = false;
    Ring undo_;
    Ring redo_;
};

// The first step of every command that changes the ladder program: a snapshot with the selected
// cell, the Undo and Redo commands refreshed, the program marked modified.
void AddUndoPoint(EditorContext& ctx);

// Edit > Undo and Edit > Redo.
void UndoEdit(EditorContext& ctx);
void RedoEdit(EditorContext& ctx);

// Forgets every snapshot (File > New, File > Open, the reset to an untitled program).
void ClearUndoHistory(EditorContext& ctx);

// Undo is enabled exactly when a snapshot can be undone, Redo likewise, and only while
// `enable` holds and no simulation runs.
void UpdateUndoRedoCommands(EditorContext& ctx, bool enable);

}  // namespace plinkqv
