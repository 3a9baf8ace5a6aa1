/*
 * Holds the comment editor's state apart from its window. A comment travels from the program into
 * comments_, from there into grid_ for the shown tab, and into box_text_ for the current cell;
 * storing takes the same path backwards. Each step back must run before the next cell or tab is
 * loaded, or the edit is overwritten, which is why MoveToCell, TabClicked, Apply and Accept save
 * first.
 */
#include "printing/all_comments.h"

#include <algorithm>

#include "editor/toolbox.h"

namespace plinkqv {
namespace {

using K = OperandKind;

// The keys here are compared with those in kModuleTabs and with "Analog Functions" in
// ShownCommentTabs, so a key changed in one place must be changed in the others.
constexpr std::array<CommentTab, kOperandKindCount> kCommentTabs{{
    {"Input I", 4058, "I ", K::InputsBase},
    {"Input J", 4059, "J ", K::InputsExtA},
    {"Input K", 4060, "K ", K::InputsExtB},
    {"Input L", 4061, "L ", K::InputsExtC},
    {"Output Q", 4062, "Q ", K::OutputsBase},
    {"Output U", 4063, "U ", K::OutputsExtA},
    {"Output V", 4064, "V ", K::OutputsExtB},
    {"Output W", 4065, "W ", K::OutputsExtC},
    {"Timers", 4066, "T ", K::Timers},
    {"Counters", 4067, "C ", K::Counters},
    {"Comapre Counters", 4068, "P ", K::CompareCounters},
    {"Auxiliary Relays", 4069, "M ", K::AuxRelays},
    {"Analog Functions", 4070, "A ", K::AnalogFunctions},
    {"Time Switches", 4071, "RTC ", K::TimeSwitches},
    {"Z Keys", 4072, "Z ", K::ZKeys},
    {"Soft text", 4133, "X ", K::TextMessages},
}};

// The tabs of each extension module A, B, C.
constexpr std::array<std::array<const char*, 2>, 3> kModuleTabs{{
    {"Input J", "Output U"},
    {"Input K", "Output V"},
    {"Input L", "Output W"},
}};

size_t KindIndex(OperandKind kind) { return static_cast<size_t>(kind); }

}  // namespace

const std::array<CommentTab, kOperandKindCount>& CommentTabs() { return kCommentTabs; }

const CommentTab* CommentTabOfKey(std::string_view key) {
    for (const CommentTab& tab : kCommentTabs)
        if (key == tab.key) return &tab;
    return nullptr;
}

// Collects the keys to remove, then keeps the rest in table order. A module counts as present only
// when its value is 1. Model 0 with modules {1, 0, 0} loses five tabs and shows eleven. The
// pointers lead into the constant table and stay valid.
std::vector<const CommentTab*> ShownCommentTabs(int model, const std::array<int16_t, 3>& modules) {
    std::vector<std::string_view> removed;
    for (size_t m = 0; m < modules.size(); ++m)
        if (modules[m] != 1)
            removed.insert(removed.end(), kModuleTabs[m].begin(), kModuleTabs[m].end());
    if (model == 0) removed.push_back("Analog Functions");
    std::vector<const CommentTab*> shown;
    for (const CommentTab& tab : kCommentTabs)
        if (std::find(removed.begin(), removed.end(), tab.key) == removed.end())
            shown.push_back(&tab);
    return shown;
}

std::string CommentRowLabel(const CommentTab& tab, int number) {
    return tab.label_prefix + std::to_string(number);
}

bool CommentCharacterAllowed(char32_t c) {
    return CommentKeyAccepted(c) && c != U'\r' && c != U'\n';
}

KeptEdit KeepCommentEdit(std::string_view before, std::string_view after) {
    return KeepEdit(before, after, CommentCharacterAllowed, kOperandCommentMaxLength);
}

// Enter and Tab are tested first, so they move the box whatever CommentKeyAccepted says of them.
CommentBoxKey ClassifyCommentKey(char32_t key) {
    if (key == U'\r' || key == U'\t') return CommentBoxKey::NextRow;
    if (!CommentKeyAccepted(key)) return CommentBoxKey::Refused;
    return CommentBoxKey::Typed;
}

// Keeps references to the program, the flag and the view, so all three must outlive the editor.
AllComments::AllComments(LadderProgram& program, bool& program_modified, CommentEditorView& view)
    : program_(program), program_modified_(program_modified), view_(view) {
    tabs_ = ShownCommentTabs(program.model, program.ext_modules);
    // CopyCommentsToForm.
    for (const ElementKind& kind : ElementKinds()) {
        // Kinds whose tab is hidden are copied too, so that a later store writes their comments
        // back unchanged.
        const std::span<const std::string> comments = CommentArray(program_, kind.kind);
        comments_[KindIndex(kind.kind)].assign(comments.begin(), comments.end());
    }
    current_tab = 0;
    ShowComment(current_tab);
    shown_tab = current_tab;
}

// Gives null for an index outside the shown tabs. The index counts those, not the sixteen of the
// table.
const CommentTab* AllComments::TabAt(int tab_index) const {
    if (tab_index < 0 || static_cast<size_t>(tab_index) >= tabs_.size()) return nullptr;
    return tabs_[static_cast<size_t>(tab_index)];
}

// Replaces the grid without saving it; the caller must have run ReadGridIntoTab for the old tab if
// its edits matter.
void AllComments::ShowComment(int tab_index) {
    box_visible_ = false;
    grid_.clear();
    const CommentTab* tab = TabAt(tab_index);
    if (!tab) return;
    grid_ = comments_[KindIndex(tab->kind)];
    // The row carries over from the previous tab within the new one's limits: row 20 becomes 16 in
    // a tab of 16 rows, and the header row 0 becomes 1.
    current_row_ = std::clamp(current_row_, 1, static_cast<int>(grid_.size()));
    current_column_ = 1;
    EnterCell();
}

void AllComments::EnterCell() {
    box_visible_ = false;
    // Row 0 is the header and column 0 the labels; on either, the box stays hidden.
    if (current_column_ != 1 || current_row_ < 1 || current_row_ > static_cast<int>(grid_.size()))
        return;
    box_text_ = grid_[static_cast<size_t>(current_row_ - 1)];
    box_visible_ = true;
}

// Does not ask whether the box is visible, so text typed before scrolling hid the box is still
// taken over.
void AllComments::LeaveCell() {
    if (current_column_ != 1 || current_row_ < 1 || current_row_ > static_cast<int>(grid_.size()))
        return;
    grid_[static_cast<size_t>(current_row_ - 1)] = box_text_;
}

void AllComments::MoveToCell(int row, int column) {
    if (row < 0 || row > static_cast<int>(grid_.size()) || column < 0 || column > 1) return;
    // Has to come before the row changes, or the box's text would land in the new row.
    LeaveCell();
    current_row_ = row;
    current_column_ = column;
    EnterCell();
}

CommentBoxKey AllComments::BoxKey(char32_t key) {
    const CommentBoxKey what = ClassifyCommentKey(key);
    switch (what) {
    case CommentBoxKey::NextRow:
        // Wraps from the last row to 1, and leads from the header row 0 to row 1 as well.
        MoveToCell(current_row_ >= static_cast<int>(grid_.size()) ? 1 : current_row_ + 1,
                   current_column_);
        break;
    case CommentBoxKey::Refused: break;
    case CommentBoxKey::Typed: EnableApplyButton(); break;
    }
    return what;
}

// The old box text serves as the "before" of the edit. The grid is not touched until the cell is
// left, so comparing with it shows whether the text differs from what the cell holds; typing it
// back does not disable Apply again.
KeptEdit AllComments::BoxEdited(std::string_view text) {
    KeptEdit kept = KeepCommentEdit(box_text_, text);
    box_text_ = kept.text;
    if (current_row_ >= 1 && current_row_ <= static_cast<int>(grid_.size()) &&
        box_text_ != grid_[static_cast<size_t>(current_row_ - 1)])
        EnableApplyButton();
    return kept;
}

// Takes in the open box first, then copies the grid. tab_index must be the tab the grid was filled
// from, otherwise another kind's comments are overwritten.
void AllComments::ReadGridIntoTab(int tab_index) {
    LeaveCell();
    const CommentTab* tab = TabAt(tab_index);
    if (!tab) return;
    std::vector<std::string>& copy = comments_[KindIndex(tab->kind)];
    for (size_t i = 0; i < grid_.size() && i < copy.size(); ++i) copy[i] = grid_[i];
}

void AllComments::TabClicked(int tab_index) {
    current_tab = tab_index;
    // A click on the shown tab changes nothing, so the open box and its text remain.
    if (current_tab == shown_tab) return;
    ReadGridIntoTab(shown_tab);
    ShowComment(current_tab);
    shown_tab = current_tab;
}

// Writes the copies of all kinds, not just the shown one, because edits may be spread over several
// tabs. Grid and box are not read here, so ReadGridIntoTab has to run first.
void AllComments::StoreCommentsToProgram() {
    for (const ElementKind& kind : ElementKinds()) {
        const std::span<std::string> comments = CommentArray(program_, kind.kind);
        const std::vector<std::string>& copy = comments_[KindIndex(kind.kind)];
        // The shorter length limits the copy, so it never runs past the program's array.
        std::copy_n(copy.begin(), std::min(copy.size(), comments.size()), comments.begin());
    }
    view_.ShowElementComments();
}

// current_tab can stand for the grid's tab here because TabClicked leaves it equal to shown_tab.
// Once stored, Apply is disabled until the next edit.
void AllComments::Apply() {
    ReadGridIntoTab(current_tab);
    StoreCommentsToProgram();
    apply_enabled_ = false;
    view_.ShowElementComments();
    program_modified_ = true;
}

void AllComments::Accept() {
    // With nothing to apply, the program and its modified flag stay as they are.
    if (!apply_enabled_) return;
    ReadGridIntoTab(current_tab);
    StoreCommentsToProgram();
    view_.SelectToolboxCategory();
    view_.ShowElementComments();
    program_modified_ = true;
}

}  // namespace plinkqv
