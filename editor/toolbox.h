#pragma once
// The function toolbox: the operands by category and unit, the check marks of those the program
// uses, the element chosen as the tool the next cell click places, and the operand comments of
// the category shown. The rules keep what the window shows in a ToolboxDisplay; the window
// paints it after every rule it runs.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/editor_view.h"
#include "editor/text_box_edit.h"

namespace plinkqv {

inline constexpr int kToolboxRows = 16;
inline constexpr int kToolboxHelpId = 30;  // the window's help id outside the categories
inline constexpr int kToolboxUnits = 4;    // base unit, extensions A to C

// One category button of the toolbar, top to bottom. Categories with units list the kind of
// each unit; the others one kind for all.
struct ToolboxCategory {
    const char* key;  // the button's key
    int tooltip_id;   // string id of its tooltip
    int category;     // toolbox_category
    int help_id;      // the window's help context id while it is shown
    int rows;         // rows of one page
    bool per_unit;    // inputs and outputs: the kind follows toolbox_module
    std::array<OperandKind, kToolboxUnits> kinds;
    const char* note;  // "" when the category has no note
};
inline constexpr int kToolboxCategoryCount = 10;
const std::array<ToolboxCategory, kToolboxCategoryCount>& ToolboxCategories();
const ToolboxCategory* CategoryByKey(std::string_view key);
const ToolboxCategory* CategoryByNumber(int category);
// The 1-based toolbar button of a category key (1..10), 0 for none.
int ToolboxButtonOfKey(std::string_view key);
inline constexpr const char* kShowKey = "Show";
inline constexpr const char* kHideKey = "Hide";

// What the window shows.
struct ToolboxRow {
    bool label_visible = false;
    std::string label;    // "I-1", "M-17", "Ø-16" (UTF-8)
    std::string comment;  // the comment box
    bool comment_enabled = false;
    bool highlighted = false;  // the chosen tool's row
    bool checked = false;      // the element is used by the program
    bool operator==(const ToolboxRow&) const = default;
};
struct ToolboxDisplay {
    std::array<ToolboxRow, kToolboxRows> rows;
    bool unit_selector_visible = true;
    std::array<bool, kToolboxUnits> unit_visible{true, false, false, false};
    int highlighted_unit = 0;       // the unit picture with the highlight back colour; -1 none
    bool page_bar_visible = false;  // the M list's page bar
    int page = 0;                   // its position: 0 M1-M16, 1 M17-M32
    int help_id = kToolboxHelpId;
    std::string note;
    bool note_visible = false;
    std::string show_hide_key = kShowKey;  // "Show" while collapsed
    int pressed_button = 0;                // 1-based category button, 0 none
    std::string model_text;                // ModelLabel
    bool analog_enabled = false;           // the "Analog Functions" button
};

struct ToolboxContext {
    EditorContext& editor;
    ToolboxDisplay& display;
};

// The category buttons. SelectCategoryByKey shows the key's category with its help id and note;
// "Hide" and "Show" keep the note, any other key sets help id 30 and hides the note.
void SelectCategoryByKey(ToolboxContext& ctx, std::string_view key);
// A toolbar button click: what the window does afterwards with its width.
enum class ToolbarOutcome { Nothing, Expand, ExpandAndActivateEditor, Collapse };
ToolbarOutcome ToolbarButtonClick(ToolboxContext& ctx, std::string_view key);

// Shows a category: drops the tool, fills the list, shows the unit selector for inputs and
// outputs, and sets the check marks.
void SelectToolboxCategory(ToolboxContext& ctx, int category);
void FillToolboxList(ToolboxContext& ctx);
void UpdateToolboxCheckMarks(ToolboxContext& ctx);
// Whether element k (1-based) of the kind with normally-open code `no_code` is used anywhere.
bool ToolboxElementUsed(const LadderProgram& program, uint8_t no_code, int k);

// Row `row` chosen as the tool (only when its label shows).
void ChooseToolboxRow(ToolboxContext& ctx, int row);
// Unit `unit` chosen.
void ChooseToolboxUnit(ToolboxContext& ctx, int unit);
// The M list's page bar moved.
void SetToolboxPage(ToolboxContext& ctx, int page);
// Cancel Selection: the tool dropped, the highlighted cell selected again.
void CancelToolSelection(ToolboxContext& ctx);
// The tool's row goes back to white (a placement released it).
void ReleaseToolRow(ToolboxContext& ctx, int slot);
// The comment boxes filled with a kind's comments by code (rows 0..15).
void FillCommentBoxes(ToolboxContext& ctx, std::span<const std::string> comments);
// Form_Activate: the unit pictures of the configured extension modules.
void ToolboxActivated(ToolboxContext& ctx);
// ShowModelName's toolbox part.
void ShowToolboxModel(ToolboxContext& ctx, int model);

// Comment boxes. A typed "," or "&" is refused; an edit drops them from what it brings in
// (pasted text included) and keeps at most 50 characters in the box (KeepEdit). A change by the
// user is stored at once in the comment array of the category shown, marks the program modified and
// refreshes the ladder view's comment labels; returns what the box keeps and where its cursor goes.
bool CommentKeyAccepted(char32_t key);
KeptEdit CommentEdited(ToolboxContext& ctx, int row, std::string_view text);
inline constexpr int kToolboxCommentMaxLength = 50;

// Sizes of the window, in twips.
struct ToolboxGeometry {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ToolboxGeometry&) const = default;
};
// ShowDetails: expanded (at least 3120 wide, the rest of the client width beside the editor) or
// collapsed (720), at the right edge of the client area, 1300 twips shorter than the main window.
// `frame_width` is the window's width less its inner width.
ToolboxGeometry ToolboxDetailsGeometry(bool expanded, int client_width, int editor_width,
                                       int main_height, int frame_width, int toolbar_width);
// Form_Resize: at least 480 high; under 480 wide becomes the toolbar's width, then under 700
// becomes 720 at the right edge.
ToolboxGeometry ToolboxResizeGeometry(ToolboxGeometry current, int client_width, int toolbar_width);
// The docking rule: the width the docked editor gets beside the toolbox, nullopt when the editor
// stays as it is (not docked, hidden, or already 15250 wide or more).
std::optional<int> DockedEditorWidth(bool docked, bool editor_visible, int editor_width,
                                     int toolbox_left);
// Closing the toolbox widens the docked editor by the toolbox's width less 120.
int EditorWidthAfterToolboxClose(int editor_width, int toolbox_width);

}  // namespace plinkqv
