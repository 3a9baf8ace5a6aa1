#pragma once
// The operand comment editor (View > Comments): one tab per operand kind, a grid of one row per
// operand with its comment, and an editing box over the comment cell being edited. It works on
// private copies of the sixteen comment arrays and writes them back only on Apply or OK.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/ladder_program.h"
#include "editor/text_box_edit.h"

namespace plinkqv {

inline constexpr int kCommentsCaption = 4040;
inline constexpr int kElementHeader = 4027;
inline constexpr size_t kOperandCommentMaxLength = 50;

// A tab of the editor: found by its key, which never changes; captioned from the string table.
struct CommentTab {
    const char* key;
    int caption_id;
    const char* label_prefix;
    OperandKind kind;
};

// The sixteen tabs in their order.
const std::array<CommentTab, kOperandKindCount>& CommentTabs();
const CommentTab* CommentTabOfKey(std::string_view key);

// The tabs the load keeps: those of missing extension modules go (A: "Input J", "Output U";
// B: "Input K", "Output V"; C: "Input L", "Output W"), and "Analog Functions" for model 0.
std::vector<const CommentTab*> ShownCommentTabs(int model, const std::array<int16_t, 3>& modules);

// A grid row's label: the tab's prefix and the operand number from 1 ("T 3", "RTC 16").
std::string CommentRowLabel(const CommentTab& tab, int number);

// A comment never holds "," or "&" (they would split the program file's fields) nor a line break.
bool CommentCharacterAllowed(char32_t c);
// What the editing box keeps of an edit: the characters above, at most 50.
KeptEdit KeepCommentEdit(std::string_view before, std::string_view after);

// What the editor brings up to date in the windows around it after a store.
class CommentEditorView {
public:
    virtual ~CommentEditorView() = default;
    virtual void ShowElementComments() = 0;    // the comment labels of the visible rungs
    virtual void SelectToolboxCategory() = 0;  // the toolbox's list of its category again
};

// The window's private copies of the comment arrays (I .. X), one per
// operand kind in the order of OperandKind.
using CommentCopies = std::array<std::vector<std::string>, kOperandKindCount>;

// What a key typed into the editing box does.
enum class CommentBoxKey {
    NextRow,  // Enter or Tab: one row down, from the last to the first
    Refused,  // "," or "&": swallowed
    Typed,    // any other: Apply becomes usable
};
CommentBoxKey ClassifyCommentKey(char32_t key);

// The editor's state, which the window shows: the tabs, the grid of the shown tab, the current
// cell, the editing box and the Apply button.
class AllComments {
public:
    AllComments(LadderProgram& program, bool& program_modified, CommentEditorView& view);

    const std::vector<const CommentTab*>& Tabs() const { return tabs_; }
    // The comment column of the grid, row 1 at index 0.
    const std::vector<std::string>& GridComments() const { return grid_; }
    int CurrentRow() const { return current_row_; }  // 0: the header row
    int CurrentColumn() const { return current_column_; }
    bool BoxVisible() const { return box_visible_; }
    const std::string& BoxText() const { return box_text_; }
    bool ApplyEnabled() const { return apply_enabled_; }

    int current_tab = 0;
    int shown_tab = 0;

    // Fills the grid with the comments of tab `tab_index` and enters its current cell.
    void ShowComment(int tab_index);
    // The current cell moves: the cell left takes the box's text, the box opens on a comment cell.
    void MoveToCell(int row, int column);
    // A click on the current cell: the box opens on it again.
    void EnterCell();
    // Scrolling the grid hides the box.
    void GridScrolled() { box_visible_ = false; }
    // A key typed into the box; NextRow has already moved the box.
    CommentBoxKey BoxKey(char32_t key);
    // An edit of the box's text: what the box keeps.
    KeptEdit BoxEdited(std::string_view text);
    void ReadGridIntoTab(int tab_index);
    void TabClicked(int tab_index);
    void StoreCommentsToProgram();
    void EnableApplyButton() { apply_enabled_ = true; }

    void Apply();
    // OK stores only while Apply is usable; the window closes either way.
    void Accept();

private:
    const CommentTab* TabAt(int tab_index) const;
    void LeaveCell();

    LadderProgram& program_;
    bool& program_modified_;
    CommentEditorView& view_;
    std::vector<const CommentTab*> tabs_;
    CommentCopies comments_;  // the copies of the I .. X comments
    std::vector<std::string> grid_;
    int current_row_ = 1;
    int current_column_ = 0;
    bool box_visible_ = false;
    std::string box_text_;
    bool apply_enabled_ = false;
};

}  // namespace plinkqv
