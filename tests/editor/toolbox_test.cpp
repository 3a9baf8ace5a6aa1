/*
 * Exercises the logic behind the toolbox without a window. The tests call functions on a
 * ToolboxContext, which joins the fixture's editor context to a ToolboxDisplay, then read the
 * results from the display, the editor state, the program and the view. A category key or a unit
 * fills the rows; row clicks and comment edits then act on the list that is shown, so a test
 * selects a category before it touches a row. The last test covers the geometry functions, which
 * need no fixture.
 */
#include "editor/toolbox.h"

#include <vector>

#include "editor/cell_selection.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

class ToolboxTest : public test::EditorTest {
protected:
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const ToolboxRow& r : display.rows)
            if (r.label_visible) labels.push_back(r.label);
        return labels;
    }
    // Gives row indexes counted from 0, not element numbers: a mark on T-3 comes back as 2.
    std::vector<int> CheckedRows() const {
        std::vector<int> rows;
        for (int i = 0; i < kToolboxRows; ++i)
            if (display.rows[static_cast<size_t>(i)].checked) rows.push_back(i);
        return rows;
    }
    int HighlightedRows() const {
        int n = 0;
        for (const ToolboxRow& r : display.rows) n += r.highlighted;
        return n;
    }
    // A contact in column 1 of `rung`.
    void PutContact(int rung, int code, int number) {
        // A contact takes two cells of its rung, one for the element code and one for the number;
        // a mark in the toolbox needs both to match.
        Cell(rung * kRungBytes + ContactCodeSlot(1)) = static_cast<uint8_t>(code);
        Cell(rung * kRungBytes + ContactNumberSlot(1)) = static_cast<uint8_t>(number);
    }

    ToolboxDisplay display;
    ToolboxContext tb{.editor = ctx, .display = display};
};

std::vector<std::string> Numbered(const std::string& letter, int from, int to) {
    std::vector<std::string> labels;
    for (int i = from; i <= to; ++i) labels.push_back(letter + "-" + std::to_string(i));
    return labels;
}

TEST_F(ToolboxTest, EveryCategoryKeyListsItsElements) {
    struct Case {
        const char* key;
        int button, category, help_id;
        const char* code;
        const char* first;
        const char* last;
        int rows;
        bool note;
    };
    // Button and category numbers follow different orders, so each is checked on its own. The code
    // is a character code in three digits, as in 073 for I. The window's actions are named by the
    // same keys, so the spelling has to stay as it is.
    for (Case c : {
             Case{"Inputs", 1, 0, 40, "073", "I-1", "I-8", 8, false},
             Case{"Relay Outputs", 2, 3, 50, "081", "Q-1", "Q-4", 4, false},
             Case{"Auxilury Relay", 3, 7, 60, "077", "M-1", "M-16", 16, false},
             Case{"Counters", 4, 2, 80, "067", "C-1", "C-16", 16, false},
             Case{"Timers", 5, 1, 70, "084", "T-1", "T-16", 16, false},
             Case{"Real Time Clock", 6, 5, 90, "146", "\u00D8-1", "\u00D8-16", 16, false},
             Case{"Compare Counters", 7, 10, 100, "080", "P-1", "P-16", 16, false},
             Case{"Analog Functions", 8, 4, 110, "065", "A-1", "A-12", 12, true},
             Case{"Text Display", 9, 9, 119, "088", "X-1", "X-16", 16, false},
             Case{"Z Keys", 10, 8, 130, "090", "Z-1", "Z-4", 4, true},
         }) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ToolboxButtonOfKey(c.key), c.button);
        SelectCategoryByKey(tb, c.key);
        EXPECT_EQ(state.toolbox_category, c.category);
        EXPECT_EQ(display.help_id, c.help_id);
        EXPECT_EQ(state.tool_category_code, c.code);
        const std::vector<std::string> labels = Labels();
        ASSERT_EQ(static_cast<int>(labels.size()), c.rows);
        EXPECT_EQ(labels.front(), c.first);
        EXPECT_EQ(labels.back(), c.last);
        EXPECT_EQ(display.note_visible, c.note);
        EXPECT_EQ(display.page_bar_visible, c.category == 7);
        EXPECT_EQ(display.unit_selector_visible, c.category == 0 || c.category == 3);
    }
    EXPECT_EQ(display.note, "Two or more Z-keys cannot be used in series directly or indirectly.");
    SelectCategoryByKey(tb, "Analog Functions");
    EXPECT_EQ(display.note,
              "It is not Recommended to use an analog input and its associated digital input in "
              "the same program.");

    // "Hide" and "Show" keep the note; an unknown key hides it and resets the help id.
    SelectCategoryByKey(tb, kHideKey);
    EXPECT_TRUE(display.note_visible);
    EXPECT_EQ(display.help_id, 110);
    SelectCategoryByKey(tb, "Timers");
    EXPECT_FALSE(display.note_visible);
    EXPECT_EQ(display.note, "");
    SelectCategoryByKey(tb, "Analog Functions");
    SelectCategoryByKey(tb, "Nonsense");
    EXPECT_FALSE(display.note_visible);
    EXPECT_EQ(display.help_id, kToolboxHelpId);
    EXPECT_EQ(state.toolbox_category, 4);
    EXPECT_EQ(ToolboxButtonOfKey(kShowKey), 0);
}

TEST_F(ToolboxTest, UnitSelectorShowsConfiguredExtensionsAndTheUnitOutlivesTheCategory) {
    // The three entries stand for units 1 to 3, and unit 0 has no entry, so a 1 in the middle
    // shows units 0 and 2.
    program.ext_modules = {0, 1, 0};
    for (int i = 0; i < 8; ++i)
        program.comments_k[static_cast<size_t>(i)] = "k" + std::to_string(i);
    SelectCategoryByKey(tb, "Inputs");
    EXPECT_TRUE(display.unit_selector_visible);
    EXPECT_EQ(display.unit_visible, (std::array<bool, 4>{true, false, true, false}));

    ChooseToolboxUnit(tb, 2);
    EXPECT_EQ(state.toolbox_module, 2);
    EXPECT_EQ(display.highlighted_unit, 2);
    EXPECT_EQ(state.tool_category_code, "075");
    EXPECT_EQ(Labels(), Numbered("K", 1, 8));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(display.rows[static_cast<size_t>(i)].comment, "k" + std::to_string(i));
        EXPECT_TRUE(display.rows[static_cast<size_t>(i)].comment_enabled);
    }

    // The unit stays stored while a category without units is shown: back on the outputs, unit 2
    // lists V without being chosen again.
    SelectCategoryByKey(tb, "Timers");
    EXPECT_FALSE(display.unit_selector_visible);
    SelectCategoryByKey(tb, "Relay Outputs");
    EXPECT_TRUE(display.unit_selector_visible);
    EXPECT_EQ(state.toolbox_module, 2);
    EXPECT_EQ(Labels(), Numbered("V", 1, 4));

    program.ext_modules = {1, 1, 1};
    ToolboxActivated(tb);
    EXPECT_EQ(display.unit_visible, (std::array<bool, 4>{true, true, true, true}));
    ChooseToolboxUnit(tb, 3);
    EXPECT_EQ(Labels(), Numbered("W", 1, 4));
    EXPECT_EQ(state.tool_category_code, "087");

    ToolboxDisplay before = display;
    ChooseToolboxUnit(tb, 4);
    ChooseToolboxUnit(tb, -1);
    EXPECT_EQ(state.toolbox_module, 3);
    EXPECT_EQ(display.rows, before.rows);
}

TEST_F(ToolboxTest, SecondAuxRelayPageListsElements17To32) {
    // M-20 belongs to the second page, where row 0 is M-17, so its mark appears there in row 20 -
    // 17 = 3.
    PutContact(5, ElementCode::M, OperandNumberBase + 20);
    SelectCategoryByKey(tb, "Auxilury Relay");
    EXPECT_EQ(CheckedRows(), std::vector<int>{});  // M20 has no row on page 1

    SetToolboxPage(tb, 1);
    EXPECT_EQ(Labels(), Numbered("M", 17, 32));
    EXPECT_EQ(CheckedRows(), std::vector<int>{3});

    // The number of a tool is 209 plus the element number, with the page taken into account: row 0
    // gives 209 + 17 = 226 here and 209 + 1 = 210 on the first page.
    ChooseToolboxRow(tb, 0);
    EXPECT_EQ(state.tool_code, ElementCode::M);
    EXPECT_EQ(state.tool_number, 226);

    // Row 0 of the second page is index 16 of the M comments. Index 0 staying empty shows that the
    // page offset is applied to the write too.
    EXPECT_EQ(CommentEdited(tb, 0, "lamp").text, "lamp");
    EXPECT_EQ(program.comments_m[16], "lamp");
    EXPECT_EQ(program.comments_m[0], "");
    EXPECT_TRUE(program_modified);
    EXPECT_EQ(view.comment_refreshes, 1);

    SetToolboxPage(tb, 0);
    EXPECT_EQ(display.rows[0].comment, "");
    ChooseToolboxRow(tb, 0);
    EXPECT_EQ(state.tool_number, 210);
    SetToolboxPage(tb, 1);
    EXPECT_EQ(display.rows[0].comment, "lamp");
    SetToolboxPage(tb, 2);
    EXPECT_EQ(display.page, 1);
}

TEST_F(ToolboxTest, RowsBeyondTheCountAreEmptyDisabledAndUnchecked) {
    // T-13 to T-16 occupy rows 12 to 15, which the twelve analog functions leave unused. Their
    // marks and the comment planted in row 14 have to go when the shorter list is filled.
    for (int k = 13; k <= 16; ++k) PutContact(k, ElementCode::T, OperandNumberBase + k);
    SelectCategoryByKey(tb, "Timers");
    EXPECT_EQ(CheckedRows(), (std::vector<int>{12, 13, 14, 15}));
    display.rows[14].comment = "left over";

    SelectCategoryByKey(tb, "Analog Functions");
    EXPECT_EQ(CheckedRows(), std::vector<int>{});
    for (size_t row = 12; row < 16; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(display.rows[row], ToolboxRow{});
    }
    ChooseToolboxRow(tb, 12);  // no label: no tool
    EXPECT_FALSE(state.ToolChosen());
    EXPECT_EQ(CommentEdited(tb, 12, "x").text, "x");
    EXPECT_FALSE(program_modified);
}

// Writes one code cell and one number cell per case and asks whether element `k` of kind `no_code`
// counts as used. A number of 212 means element 3 (209 + 3); the old style counts from the
// character 0 instead, so 51 is 48 + 3. A normally closed contact carries the code plus
// NcCodeOffset, except the time switch, whose closed code is 156: 146 plus the offset does not
// count.
TEST_F(ToolboxTest, EveryFormOfUseMarksTheElement) {
    struct Case {
        const char* what;
        int rung_slot_code, code, number_slot, number;  // cells written
        uint8_t no_code;
        int k;
        bool used;
    };
    const int c2 = ContactCodeSlot(2), n2 = ContactNumberSlot(2);
    const int c3 = ContactCodeSlot(3), n3 = ContactNumberSlot(3);
    for (Case c : {
             Case{"NO contact", c2, 'T', n2, 212, ElementCode::T, 3, true},
             Case{"NC contact only", c3, 'T' + NcCodeOffset, n3, 212, ElementCode::T, 3, true},
             Case{"coil only", kSlotCoilLetter, 'Q', kSlotCoilNumber, 211, ElementCode::Q, 2, true},
             Case{"NC coil letter", kSlotCoilLetter, 'M' + NcCodeOffset, kSlotCoilNumber, 240,
                  ElementCode::M, 31, true},
             Case{"old-style byte", c2, 'T', n2, 51, ElementCode::T, 3, true},
             Case{"old-style M", c2, 'M', n2, '0' + 20, ElementCode::M, 20, true},
             Case{"NC time switch", c2, 156, n2, 212, ElementCode::TimeSwitch, 3, true},
             Case{"time switch code plus 26", c2, 146 + NcCodeOffset, n2, 212,
                  ElementCode::TimeSwitch, 3, false},
             Case{"another element", c2, 'T', n2, 213, ElementCode::T, 3, false},
             Case{"another kind", c2, 'C', n2, 212, ElementCode::T, 3, false},
             Case{"number byte in coil function", kSlotCoilFunction, 'T', kSlotCoilLetter, 212,
                  ElementCode::T, 3, false},
             Case{"element beyond the count", c2, 'Z', n2, 215, ElementCode::Z, 6, false},
         }) {
        SCOPED_TRACE(c.what);
        ResetToNewProgram(program);
        Cell(100 * kRungBytes + c.rung_slot_code) = static_cast<uint8_t>(c.code);
        Cell(100 * kRungBytes + c.number_slot) = static_cast<uint8_t>(c.number);
        // Two cases hold plausible bytes and still do not match: a code and a number lying in the
        // coil function and coil letter cells are no pair, and Z-6 (215 - 209) lies beyond the
        // four Z keys.
        EXPECT_EQ(ToolboxElementUsed(program, c.no_code, c.k), c.used);
    }

    // The last rung counts, and the marks follow the list.
    ResetToNewProgram(program);
    PutContact(kRungCount - 1, ElementCode::T + NcCodeOffset, 51);
    SelectCategoryByKey(tb, "Timers");
    EXPECT_EQ(CheckedRows(), std::vector<int>{2});
    SelectCategoryByKey(tb, "Counters");
    EXPECT_EQ(CheckedRows(), std::vector<int>{});
}

TEST_F(ToolboxTest, CommentsDropCommasAndAmpersandsAndAreCutTo50Characters) {
    EXPECT_FALSE(CommentKeyAccepted(U','));
    EXPECT_FALSE(CommentKeyAccepted(U'&'));
    EXPECT_TRUE(CommentKeyAccepted(U'a'));
    EXPECT_TRUE(CommentKeyAccepted(U'\u00E9'));

    SelectCategoryByKey(tb, "Timers");
    EXPECT_EQ(CommentEdited(tb, 2, "a,b&&c").text, "abc");
    EXPECT_EQ(program.comments_t[2], "abc");
    EXPECT_EQ(display.rows[2].comment, "abc");

    std::string accents;
    // Sixty characters of two bytes each, 120 bytes. The limit counts characters, so 50 stay,
    // which is 100 bytes; the & in front is dropped without using up one of them.
    for (int i = 0; i < 60; ++i) accents += "\u00E9";
    const std::string kept = CommentEdited(tb, 15, "&" + accents).text;
    EXPECT_EQ(kept, accents.substr(0, 100));  // 50 two-byte characters
    EXPECT_EQ(program.comments_t[15], kept);
}

// With the filling flag up, CommentEdited still drops the comma from the returned text but stores
// nothing, so a fill by code neither marks the program modified nor refreshes the view.
TEST_F(ToolboxTest, OnlyAUsersChangeIsStored) {
    SelectCategoryByKey(tb, "Z Keys");
    state.filling_comment_boxes = true;
    EXPECT_EQ(CommentEdited(tb, 1, "x,").text, "x");
    EXPECT_EQ(program.comments_z[1], "");
    EXPECT_FALSE(program_modified);
    EXPECT_EQ(view.comment_refreshes, 0);
    state.filling_comment_boxes = false;

    for (int row : {4, 15, -1, 16}) CommentEdited(tb, row, "x");  // beyond four Z keys
    EXPECT_FALSE(program_modified);
    EXPECT_EQ(view.comment_refreshes, 0);

    // Filling the list raises the flag only while it writes.
    program.comments_z[0] = "start";
    SelectCategoryByKey(tb, "Z Keys");
    EXPECT_EQ(display.rows[0].comment, "start");
    EXPECT_FALSE(state.filling_comment_boxes);
}

TEST_F(ToolboxTest, ChoosingARowMakesItTheOnlyHighlightedTool) {
    SelectCategoryByKey(tb, "Real Time Clock");
    Select(kCellContact, 4);
    ChooseToolboxRow(tb, 2);
    EXPECT_EQ(state.selected_cell_kind, kCellNone);
    ChooseToolboxRow(tb, 5);
    EXPECT_EQ(state.tool_slot, 5);
    EXPECT_EQ(state.tool_code, ElementCode::TimeSwitch);
    EXPECT_EQ(state.tool_number, 215);
    EXPECT_TRUE(display.rows[5].highlighted);
    EXPECT_EQ(HighlightedRows(), 1);

    // A category change or a unit change drops the tool.
    SelectCategoryByKey(tb, "Counters");
    EXPECT_FALSE(state.ToolChosen());
    EXPECT_EQ(HighlightedRows(), 0);
    ChooseToolboxRow(tb, 1);
    ChooseToolboxUnit(tb, 0);
    EXPECT_FALSE(state.ToolChosen());
    EXPECT_EQ(HighlightedRows(), 0);

    // A placement releases the row; an unknown slot changes nothing.
    ChooseToolboxRow(tb, 7);
    ReleaseToolRow(tb, 100);
    EXPECT_TRUE(display.rows[7].highlighted);
    ReleaseToolRow(tb, 7);
    EXPECT_EQ(HighlightedRows(), 0);
}

TEST_F(ToolboxTest, CancelSelectionDropsTheToolAndSelectsTheCellAgain) {
    SelectCategoryByKey(tb, "Inputs");
    // The order matters: the contact has to be selected before the row is chosen, because the
    // choice clears the selection and the cancel has to bring that same contact back in both the
    // state and the view.
    Select(kCellContact, 4);
    ChooseToolboxRow(tb, 3);
    CancelToolSelection(tb);
    EXPECT_FALSE(state.ToolChosen());
    EXPECT_EQ(HighlightedRows(), 0);
    EXPECT_EQ(state.selected_cell_kind, kCellContact);
    EXPECT_EQ(state.selected_screen_index, 4);
    EXPECT_TRUE(view.highlighted.count({kCellContact, 4}));
}

// The display starts collapsed. `show_hide_key` names what the next press of that button would do,
// so it reads kHideKey while the window is expanded. A category press returns Expand when the
// window is collapsed and Nothing otherwise. Hiding and showing keep category 2 and button 4.
TEST_F(ToolboxTest, CategoryPressExpandsOnlyACollapsedWindow) {
    EXPECT_EQ(ToolbarButtonClick(tb, "Timers"), ToolbarOutcome::Expand);
    EXPECT_EQ(display.show_hide_key, kHideKey);
    EXPECT_EQ(display.pressed_button, 5);
    EXPECT_EQ(state.pressed_toolbox_button, 5);

    EXPECT_EQ(ToolbarButtonClick(tb, "Counters"), ToolbarOutcome::Nothing);
    EXPECT_EQ(display.show_hide_key, kHideKey);
    EXPECT_EQ(state.toolbox_category, 2);
    EXPECT_EQ(state.pressed_toolbox_button, 4);

    EXPECT_EQ(ToolbarButtonClick(tb, kHideKey), ToolbarOutcome::Collapse);
    EXPECT_EQ(display.show_hide_key, kShowKey);
    EXPECT_EQ(ToolbarButtonClick(tb, kShowKey), ToolbarOutcome::ExpandAndActivateEditor);
    EXPECT_EQ(display.show_hide_key, kHideKey);
    EXPECT_EQ(state.pressed_toolbox_button, 4);
    EXPECT_EQ(state.toolbox_category, 2);

    ToolbarButtonClick(tb, kHideKey);
    EXPECT_EQ(ToolbarButtonClick(tb, "Z Keys"), ToolbarOutcome::Expand);
    EXPECT_EQ(display.show_hide_key, kHideKey);
}

TEST_F(ToolboxTest, ModelSetsTheAnalogButtonAndTheHelpId) {
    struct Case {
        int model;
        const char* text;
        bool analog;
    };
    for (Case c :
         {Case{0, "110-240 V AC - M4KRV3", false}, Case{1, "12-24 V DC - M5KRV3", true},
          Case{2, "110-240 V AC - M4KRV2X", false}, Case{3, "12-24 V DC - M5KRV2X", true}}) {
        SCOPED_TRACE(c.model);
        // Starts from the help id of the analog functions, so that a model without them visibly
        // resets it to kToolboxHelpId while the others leave it alone.
        display.help_id = 110;
        ShowToolboxModel(tb, c.model);
        EXPECT_EQ(display.model_text, c.text);
        EXPECT_EQ(display.analog_enabled, c.analog);
        EXPECT_EQ(display.help_id, c.analog ? 110 : kToolboxHelpId);
    }
    // A model with analog functions enables the button again but does not bring back the help id
    // that the model before it reset.
    ShowToolboxModel(tb, 0);
    ShowToolboxModel(tb, 1);
    EXPECT_EQ(display.help_id, kToolboxHelpId);
    EXPECT_TRUE(display.analog_enabled);

    const ToolboxDisplay before = display;
    ShowToolboxModel(tb, 4);
    ShowToolboxModel(tb, -1);
    EXPECT_EQ(display.model_text, before.model_text);
    EXPECT_EQ(display.analog_enabled, before.analog_enabled);
}

// Fields are left, top, width and height in twips. The left edge is the client width less the
// toolbox width plus 120: 20000 - 5000 + 120 = 15120. With the editor at 18000 just 2000 remain,
// so the minimum 3120 applies and the left edge becomes 17000. Collapsed, the width is the
// toolbar's 600 plus 120. The height is 12000 less 1300.
TEST(ToolboxGeometry, DetailsResizeAndDocking) {
    // Expanded: the rest beside the editor, at least 3120; collapsed: the toolbar at the edge.
    EXPECT_EQ(ToolboxDetailsGeometry(true, 20000, 15000, 12000, 120, 600),
              (ToolboxGeometry{15120, 0, 5000, 10700}));
    EXPECT_EQ(ToolboxDetailsGeometry(true, 20000, 18000, 12000, 120, 600),
              (ToolboxGeometry{17000, 0, 3120, 10700}));
    EXPECT_EQ(ToolboxDetailsGeometry(false, 20000, 15000, 12000, 120, 600),
              (ToolboxGeometry{19400, 0, 720, 10700}));

    struct Case {
        ToolboxGeometry current;
        int toolbar_width;
        ToolboxGeometry result;
    };
    // A height of 100 is raised to 480. With a toolbar of 600, widths 300 and 650 become 720 and
    // the window moves to 19400 at the edge, but 700 stays as it is. With a toolbar of 900 the
    // width becomes 900 and the left edge keeps its 100.
    for (Case c : {
             Case{{100, 0, 300, 100}, 600, {19400, 0, 720, 480}},
             Case{{100, 0, 650, 5000}, 600, {19400, 0, 720, 5000}},
             Case{{100, 0, 300, 5000}, 900, {100, 0, 900, 5000}},
             Case{{100, 0, 700, 480}, 600, {100, 0, 700, 480}},
         }) {
        EXPECT_EQ(ToolboxResizeGeometry(c.current, 20000, c.toolbar_width), c.result)
            << c.current.width << "x" << c.current.height;
    }

    // The docked editor gets the width 14000 at 15249; at 15250, or with either flag off, the
    // result is empty and there is no width to apply.
    EXPECT_EQ(DockedEditorWidth(true, true, 15249, 14000), 14000);
    EXPECT_EQ(DockedEditorWidth(true, true, 15250, 14000), std::nullopt);
    EXPECT_EQ(DockedEditorWidth(false, true, 12000, 14000), std::nullopt);
    EXPECT_EQ(DockedEditorWidth(true, false, 12000, 14000), std::nullopt);
    // The editor takes over the toolbox's width less 120: 14000 + 5000 - 120 = 18880.
    EXPECT_EQ(EditorWidthAfterToolboxClose(14000, 5000), 18880);
}

}  // namespace
}  // namespace plinkqv
