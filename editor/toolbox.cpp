/*
 * Keeps the toolbox's model: which category, unit and page are listed, which row is the chosen
 * tool, and which elements the program already uses. A toolbar key leads to a category, the
 * category and unit to an operand kind, and the kind's entry in the vocabulary to the labels,
 * comments and codes of the rows. The choice lives in the shared EditorState, what the window
 * shows in ToolboxDisplay. The list has to be filled before check marks are set, because filling
 * decides whether the page offset applies. Window positions are only calculated here and handed
 * back to the caller.
 */
#include "editor/toolbox.h"

#include <algorithm>
#include <utility>

#include "editor/cell_selection.h"
#include "editor/ladder_view.h"

namespace plinkqv {
namespace {

using K = OperandKind;

// A category of one kind for every unit, or of the four unit kinds; the category number, the
// row count and whether it goes by unit follow from the vocabulary.
constexpr ToolboxCategory Category(const char* key, int tooltip_id, int help_id,
                                   std::array<OperandKind, kToolboxUnits> kinds,
                                   const char* note = "") {
    // Only the first kind is asked for category number, row count and unit, so the four kinds of a
    // per-unit category must agree in these.
    const ElementKind& info = KindInfo(kinds[0]);
    return {key,
            tooltip_id,
            info.toolbox_category,
            help_id,
            std::min(info.count, kToolboxRows),
            info.unit != kNoUnit,
            kinds,
            note};
}
constexpr ToolboxCategory Category(const char* key, int tooltip_id, int help_id, OperandKind kind,
                                   const char* note = "") {
    // The one kind fills all four places; ShownKind then reads place 0 whatever unit is selected.
    return Category(key, tooltip_id, help_id, {kind, kind, kind, kind}, note);
}

// The order matters: ToolboxButtonOfKey takes an entry's position here as its button number.
constexpr std::array<ToolboxCategory, kToolboxCategoryCount> kCategories{{
    Category("Inputs", 4189, 40, {K::InputsBase, K::InputsExtA, K::InputsExtB, K::InputsExtC}),
    Category("Relay Outputs", 4190, 50,
             {K::OutputsBase, K::OutputsExtA, K::OutputsExtB, K::OutputsExtC}),
    Category("Auxilury Relay", 4069, 60, K::AuxRelays),
    Category("Counters", 4045, 80, K::Counters),
    Category("Timers", 4066, 70, K::Timers),
    Category("Real Time Clock", 4071, 90, K::TimeSwitches),
    Category("Compare Counters", 4068, 100, K::CompareCounters),
    Category("Analog Functions", 4070, 110, K::AnalogFunctions,
             "It is not Recommended to use an analog input and its associated digital input in "
             "the same program."),
    Category("Text Display", 4133, 119, K::TextMessages),
    Category("Z Keys", 4072, 130, K::ZKeys,
             "Two or more Z-keys cannot be used in series directly or indirectly."),
}};

// The second page of the M list shows elements 17 to 32.
constexpr int kSecondPageOffset = kToolboxRows;

constexpr bool IsRow(int row) { return row >= 0 && row < kToolboxRows; }
constexpr bool IsUnit(int unit) { return unit >= 0 && unit < kToolboxUnits; }

// The kind listed for the category and unit shown; nullopt when either is out of range.
std::optional<OperandKind> ShownKind(const EditorState& s) {
    const ToolboxCategory* category = CategoryByNumber(s.toolbox_category);
    if (!category) return std::nullopt;
    if (!category->per_unit) return category->kinds[0];
    if (!IsUnit(s.toolbox_module)) return std::nullopt;
    return category->kinds[static_cast<size_t>(s.toolbox_module)];
}

// The page number outlives a change of category, so it counts only while the page bar shows.
// Without that test, page 1 of the M list would shift the next category's rows by 16.
bool OnSecondPage(const ToolboxDisplay& d) { return d.page_bar_visible && d.page == 1; }
int PageOffset(const ToolboxDisplay& d) { return OnSecondPage(d) ? kSecondPageOffset : 0; }

ToolboxRow& Row(ToolboxDisplay& d, int row) { return d.rows[static_cast<size_t>(row)]; }

// The chosen tool is dropped and its row goes back to white.
void DropTool(ToolboxContext& ctx) {
    // The slot tells which row to unmark, so it is reset last.
    EditorState& s = ctx.editor.state;
    if (IsRow(s.tool_slot)) Row(ctx.display, s.tool_slot).highlighted = false;
    s.tool_slot = kNoToolSlot;
}

// Unit 0 can be chosen whatever the program holds; units 1 to 3 depend on ext_modules entries 0 to
// 2, where 0 hides the unit.
void ShowConfiguredUnits(ToolboxContext& ctx) {
    ctx.display.unit_visible[0] = true;
    for (size_t unit = 1; unit < kToolboxUnits; ++unit)
        ctx.display.unit_visible[unit] = ctx.editor.program.ext_modules[unit - 1] != 0;
}

// Writes one to three bytes, which covers code points up to U+FFFF. For example, 0xE9 becomes C3
// A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Val of the leading digits: "146x" gives 146, text without digits 0.
int LeadingNumber(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Old program files store element k as '0' + k; those bytes lie below the current form's 210.
bool NumberByteMatches(uint8_t stored, int k) {
    // Element 3 is found as 213 (210 + 3) or as the character '3', byte 51.
    return stored == OperandNumberBase + k || (stored <= OperandNumberBase && stored == '0' + k);
}

}  // namespace

const std::array<ToolboxCategory, kToolboxCategoryCount>& ToolboxCategories() {
    return kCategories;
}

// The result points into the constant table, so it stays valid and must not be freed; an unknown
// key gives nullptr.
const ToolboxCategory* CategoryByKey(std::string_view key) {
    for (const ToolboxCategory& c : kCategories)
        if (key == c.key) return &c;
    return nullptr;
}

const ToolboxCategory* CategoryByNumber(int category) {
    for (const ToolboxCategory& c : kCategories)
        if (c.category == category) return &c;
    return nullptr;
}

// Buttons count from 1, which leaves 0 to mean "not a category key": "Timers", the fifth entry,
// gives 5.
int ToolboxButtonOfKey(std::string_view key) {
    for (size_t i = 0; i < kCategories.size(); ++i)
        if (key == kCategories[i].key) return static_cast<int>(i) + 1;
    return 0;
}

// The show and hide keys leave help topic and note as they are, since the category on display does
// not change with them. Any other unknown key goes back to the general help topic and hides the
// note.
void SelectCategoryByKey(ToolboxContext& ctx, std::string_view key) {
    ToolboxDisplay& d = ctx.display;
    if (const ToolboxCategory* category = CategoryByKey(key)) {
        SelectToolboxCategory(ctx, category->category);
        d.help_id = category->help_id;
        d.note = category->note;
        d.note_visible = !d.note.empty();
    } else if (key != kShowKey && key != kHideKey) {
        d.help_id = kToolboxHelpId;
        d.note_visible = false;
    }
}

// Updates the model and returns what the caller has to do with the window. show_hide_key names the
// action the button offers next, so it holds kShowKey while the window is collapsed and flips with
// each show or hide.
ToolbarOutcome ToolbarButtonClick(ToolboxContext& ctx, std::string_view key) {
    SelectCategoryByKey(ctx, key);
    ToolboxDisplay& d = ctx.display;
    if (key == kShowKey) {
        d.show_hide_key = kHideKey;
        return ToolbarOutcome::ExpandAndActivateEditor;
    }
    if (key == kHideKey) {
        d.show_hide_key = kShowKey;
        return ToolbarOutcome::Collapse;
    }
    const int button = ToolboxButtonOfKey(key);
    if (button == 0) return ToolbarOutcome::Nothing;
    d.pressed_button = button;
    ctx.editor.state.pressed_toolbox_button = button;
    // A category press always leaves the window expanded.
    if (d.show_hide_key != kShowKey) return ToolbarOutcome::Nothing;
    d.show_hide_key = kHideKey;
    return ToolbarOutcome::Expand;
}

// The category is stored first because the steps after it look it up in the state. FillToolboxList
// comes before UpdateToolboxCheckMarks, as it sets page_bar_visible, on which the page offset of
// the marks depends. An unknown number changes nothing, and the chosen tool is kept.
void SelectToolboxCategory(ToolboxContext& ctx, int category) {
    const ToolboxCategory* shown = CategoryByNumber(category);
    if (!shown) return;
    ctx.editor.state.toolbox_category = category;
    DropTool(ctx);
    FillToolboxList(ctx);
    ctx.display.unit_selector_visible = shown->per_unit;
    if (shown->per_unit) ShowConfiguredUnits(ctx);
    UpdateToolboxCheckMarks(ctx);
}

void FillToolboxList(ToolboxContext& ctx) {
    EditorState& s = ctx.editor.state;
    ToolboxDisplay& d = ctx.display;
    const std::optional<OperandKind> kind = ShownKind(s);
    if (!kind) return;
    const ElementKind& info = KindInfo(*kind);
    const int rows = CategoryByNumber(s.toolbox_category)->rows;

    if (IsUnit(s.toolbox_module)) d.highlighted_unit = s.toolbox_module;
    s.tool_category_code = info.category_code;
    // Must be set before PageOffset is called, which reads it. On the second page the offset is
    // 16, so row 0 shows index 16, labelled with number 17.
    d.page_bar_visible = *kind == OperandKind::AuxRelays;
    const int offset = PageOffset(d);
    const std::span<const std::string> comments =
        CommentArray(std::as_const(ctx.editor.program), *kind);

    // While this is set, CommentEdited returns before it stores anything, so filling the boxes
    // does not count as an edit by the user.
    s.filling_comment_boxes = true;
    for (int row = 0; row < kToolboxRows; ++row) {
        ToolboxRow& r = Row(d, row);
        r.highlighted = false;
        const int index = row + offset;
        // A row is blanked and disabled when it lies past the category's rows or when its element
        // lies past the kind's count.
        if (row < rows && index < info.count) {
            r.label_visible = true;
            r.label.clear();
            AppendUtf8(r.label, info.label_no);
            r.label += "-" + std::to_string(index + 1);
            // A kind may have fewer comments than elements; the rest show an empty box.
            r.comment = static_cast<size_t>(index) < comments.size()
                            ? comments[static_cast<size_t>(index)]
                            : std::string();
            r.comment_enabled = true;
        } else {
            r.label_visible = false;
            r.label.clear();
            r.comment.clear();
            r.comment_enabled = false;
        }
    }
    s.filling_comment_boxes = false;
}

// Searches the three contacts and the coil of every rung and stops at the first match. An unknown
// no_code, or a k outside 1 to the kind's count, gives false without a search.
bool ToolboxElementUsed(const LadderProgram& program, uint8_t no_code, int k) {
    const ElementKind* kind = nullptr;
    for (const ElementKind& info : kElementKinds)
        if (info.no_code == no_code) kind = &info;
    if (!kind || k < 1 || k > kind->count) return false;
    const uint8_t nc_code = kind->nc_code;
    const auto is_element = [&](uint8_t code, uint8_t number) {
        // Either of the kind's two codes counts as use, but code and number must match in the same
        // cell.
        return (code == no_code || code == nc_code) && NumberByteMatches(number, k);
    };
    const auto& cells = program.ladder_cells;
    for (int rung = 0; rung < kRungCount; ++rung) {
        const size_t start = static_cast<size_t>(rung * kRungBytes);
        for (int column = 1; column <= 3; ++column)
            if (is_element(cells[start + static_cast<size_t>(ContactCodeSlot(column))],
                           cells[start + static_cast<size_t>(ContactNumberSlot(column))]))
                return true;
        if (is_element(cells[start + kSlotCoilLetter], cells[start + kSlotCoilNumber])) return true;
    }
    return false;
}

// All rows are cleared first, so rows beyond the listed elements keep no mark from an earlier
// list. On the second page element 17 gives row 17 - 1 - 16 = 0.
void UpdateToolboxCheckMarks(ToolboxContext& ctx) {
    const std::optional<OperandKind> kind = ShownKind(ctx.editor.state);
    if (!kind) return;
    const ElementKind& info = KindInfo(*kind);
    const int rows = CategoryByNumber(ctx.editor.state.toolbox_category)->rows;
    const int offset = PageOffset(ctx.display);
    for (ToolboxRow& r : ctx.display.rows) r.checked = false;
    for (int k = 1; k <= info.count; ++k) {
        const int row = k - 1 - offset;
        if (row < 0 || row >= rows) continue;  // an element of the other page
        Row(ctx.display, row).checked = ToolboxElementUsed(ctx.editor.program, info.no_code, k);
    }
}

// Rows without a label hold no element and are ignored, which leaves the earlier tool chosen.
void ChooseToolboxRow(ToolboxContext& ctx, int row) {
    if (!IsRow(row) || !Row(ctx.display, row).label_visible) return;
    EditorState& s = ctx.editor.state;
    s.selected_cell_kind = kCellNone;  // the next cell click places the tool
    if (IsRow(s.tool_slot)) Row(ctx.display, s.tool_slot).highlighted = false;
    s.tool_slot = row;
    Row(ctx.display, row).highlighted = true;
    // Only the first three characters of the code are read, and reading stops earlier at a
    // character that is no digit.
    s.tool_code = LeadingNumber(std::string_view(s.tool_category_code).substr(0, 3));
    // The number is in the form the ladder cells store: row 2 gives 210 + 1 + 2 = 213, element 3;
    // on the second page it gives 229, element 19.
    s.tool_number = row + OperandNumberBase + 1 + PageOffset(ctx.display);
}

void ChooseToolboxUnit(ToolboxContext& ctx, int unit) {
    if (!IsUnit(unit)) return;
    DropTool(ctx);
    // FillToolboxList sets this to the new unit, but only if the current category is known;
    // otherwise no unit stays highlighted.
    ctx.display.highlighted_unit = -1;
    ctx.editor.state.toolbox_module = unit;
    FillToolboxList(ctx);
    UpdateToolboxCheckMarks(ctx);
}

// Turning the page selects the M list again, which drops the chosen tool: its row would now stand
// for another element.
void SetToolboxPage(ToolboxContext& ctx, int page) {
    if (page != 0 && page != 1) return;
    ctx.display.page = page;
    SelectToolboxCategory(ctx, KindInfo(OperandKind::AuxRelays).toolbox_category);
}

void CancelToolSelection(ToolboxContext& ctx) {
    RememberSelectedCell(ctx.editor);
    DropTool(ctx);
    RestoreSelectedCell(ctx.editor);
}

// Takes away the highlight only; tool_slot keeps its value, unlike in DropTool.
void ReleaseToolRow(ToolboxContext& ctx, int slot) {
    if (IsRow(slot)) Row(ctx.display, slot).highlighted = false;
}

// Copies as many comments as both sides have; rows past the end of a shorter list keep their text.
void FillCommentBoxes(ToolboxContext& ctx, std::span<const std::string> comments) {
    const size_t n = std::min(comments.size(), ctx.display.rows.size());
    for (size_t i = 0; i < n; ++i) ctx.display.rows[i].comment = comments[i];
}

// Reads ext_modules again, so units changed since the last category selection show up.
void ToolboxActivated(ToolboxContext& ctx) { ShowConfiguredUnits(ctx); }

// A model that ModelShown does not know leaves the display untouched, and the help topic changes
// only if the model asks for it.
void ShowToolboxModel(ToolboxContext& ctx, int model) {
    const std::optional<ModelDisplay> shown = ModelShown(model);
    if (!shown) return;
    ctx.display.model_text = shown->text;
    ctx.display.analog_enabled = shown->analog_enabled;
    if (shown->reset_help_id) ctx.display.help_id = kToolboxHelpId;
}

// Also the filter CommentEdited passes to KeepEdit, so pasted text meets the same rule as typed
// keys.
bool CommentKeyAccepted(char32_t key) { return key != U',' && key != U'&'; }

KeptEdit CommentEdited(ToolboxContext& ctx, int row, std::string_view text) {
    // Commas and ampersands would break the program file's comment fields.
    const std::string_view before = IsRow(row) ? Row(ctx.display, row).comment : std::string_view{};
    KeptEdit kept = KeepEdit(before, text, CommentKeyAccepted, kToolboxCommentMaxLength);
    if (!IsRow(row)) return kept;
    // `before` looks into this very string, so it may be overwritten only after KeepEdit has
    // returned.
    Row(ctx.display, row).comment = kept.text;

    EditorState& s = ctx.editor.state;
    if (s.filling_comment_boxes) return kept;
    const std::optional<OperandKind> kind = ShownKind(s);
    if (!kind) return kept;
    const std::span<std::string> comments = CommentArray(ctx.editor.program, *kind);
    // Row 3 on the second page is index 19, the comment of element 20.
    const size_t index = static_cast<size_t>(row + PageOffset(ctx.display));
    // The box keeps its text even if no element stands behind the row; the program is then left as
    // it was.
    if (row >= CategoryByNumber(s.toolbox_category)->rows || index >= comments.size()) return kept;
    comments[index] = kept.text;
    ctx.editor.program_modified = true;
    ctx.editor.view.ShowElementComments();
    return kept;
}

// Expanded, the window takes the width the editor leaves, at least 3120, and its right edge lies
// frame_width past the client area. With client 15000, editor 12000 and frame 100, the width is
// 3120 and left is 11980. Collapsed, it is 720 wide with toolbar_width of it inside the client
// area.
ToolboxGeometry ToolboxDetailsGeometry(bool expanded, int client_width, int editor_width,
                                       int main_height, int frame_width, int toolbar_width) {
    ToolboxGeometry g;
    g.height = main_height - 1300;
    if (expanded) {
        g.width = std::max(client_width - editor_width, 3120);
        g.left = client_width - (g.width - frame_width);
    } else {
        g.width = 720;
        g.left = client_width - toolbar_width;
    }
    return g;
}

ToolboxGeometry ToolboxResizeGeometry(ToolboxGeometry current, int client_width,
                                      int toolbar_width) {
    ToolboxGeometry g = current;
    g.height = std::max(g.height, 480);
    // Runs before the 700 test, which then judges the replaced width: 300 with a toolbar of 600
    // becomes 600 and then 720, while a toolbar of 800 gives 800 and leaves the left edge alone.
    if (g.width < 480) g.width = toolbar_width;
    if (g.width < 700) {
        g.width = 720;
        g.left = client_width - toolbar_width;
    }
    return g;
}

// The toolbox's left edge serves as the width, so an editor starting at 0 ends where the toolbox
// begins. An editor of exactly 15250 already gets nullopt.
std::optional<int> DockedEditorWidth(bool docked, bool editor_visible, int editor_width,
                                     int toolbox_left) {
    if (docked && editor_visible && editor_width < 15250) return toolbox_left;
    return std::nullopt;
}

// The editor gains the toolbox's width less 120: 12000 beside a toolbox of 3120 becomes 15000.
int EditorWidthAfterToolboxClose(int editor_width, int toolbox_width) {
    return editor_width + toolbox_width - 120;
}

}  // namespace plinkqv
