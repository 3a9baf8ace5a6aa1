/*
 * Checks the rules of the editor window without opening one: keys, scrolling, rung selection,
 * activation and sizes. The WindowTest cases act on the shared editor state and compare it with
 * what the view recorded. Because the bar is connected, a new scroll value set on the view comes
 * back through VerticalScroll, which moves top_rung and repaints the selection. The size tests at
 * the end call plain functions and need no fixture.
 */
#include "editor/editor_window_logic.h"

#include "editor/cell_selection.h"
#include "editor/mouse_editing.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

using test::EditorTest;
using Cells = std::set<std::pair<int, int>>;

// The editor with its rung bar: a bar value that changes runs VerticalScroll.
class WindowTest : public EditorTest {
protected:
    // The context is a member of the base class, so it is fully built by the time its address is
    // taken here.
    WindowTest() { view.bar_context = &ctx; }
    // Sets the starting position without a scroll. Both values must agree: with top_rung at 100
    // and bar_value still 0, a request for 0 would count as no change and the view would stay at
    // 100.
    void ShowFrom(int top) {
        state.top_rung = top;
        view.bar_value = top;
    }
    void Key(int key, int shift = 0) { FormKeyDown(ctx, key, shift, false, false); }
    // Leaves highlighted alone, because tests call this after selecting a cell and still expect
    // that cell to be painted.
    void ClearRecords() {
        view.scroll_values.clear();
        view.refreshes.clear();
        view.rung_buttons.clear();
    }
    // The seven cells of a rung row.
    static Cells RowCells(int row) {
        // Contacts and connections are numbered three to a row and coils one to a row, so row 2
        // gives contacts 6 to 8, connections 6 to 8 and coil 2.
        return {{kCellContact, row * 3},
                {kCellContact, row * 3 + 1},
                {kCellContact, row * 3 + 2},
                {kCellConnection, row * 3},
                {kCellConnection, row * 3 + 1},
                {kCellConnection, row * 3 + 2},
                {kCellCoil, row}};
    }
};

TEST_F(WindowTest, KeysAtTheEndsOfTheBarLeaveTheView) {
    struct Case {
        int top, kind, index, key, shift;
    };
    // The screen holds ten rungs, so top 240 shows rungs 240 to 249 and is the last position.
    // Indexes 27 to 29 are the bottom row and 0 to 2 the top row. Each key here would need a
    // position below 0 or above 240, or a cell before the first or after the last.
    for (Case c :
         {Case{240, kCellContact, 27, kKeyDown, 0}, Case{240, kCellCoil, 9, kKeyDown, 0},
          Case{240, kCellConnection, 29, kKeyRight, 0}, Case{240, kCellContact, 29, kKeyRight, 0},
          Case{240, kCellContact, 0, kKeyPageDown, 0},
          Case{240, kCellContact, 0, kKeyEnd, kCtrlMask}, Case{0, kCellContact, 2, kKeyUp, 0},
          Case{0, kCellCoil, 0, kKeyUp, 0}, Case{0, kCellContact, 0, kKeyLeft, 0},
          Case{0, kCellConnection, 0, kKeyLeft, 0}, Case{0, kCellCoil, 5, kKeyPageUp, 0},
          Case{0, kCellCoil, 5, kKeyHome, kCtrlMask}}) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << " key " << c.key);
        ShowFrom(c.top);
        // All cases share one fixture, so paint left by the former case is dropped before the new
        // cell is selected.
        view.highlighted.clear();
        Select(c.kind, c.index);
        // Cleared after Select, so that whatever is recorded from here on comes from the key
        // alone.
        ClearRecords();
        Key(c.key, c.shift);
        EXPECT_EQ(state.top_rung, c.top);
        EXPECT_TRUE(view.scroll_values.empty());
        EXPECT_TRUE(view.refreshes.empty());
        EXPECT_EQ(state.selected_cell_kind, c.kind);
        EXPECT_EQ(state.selected_screen_index, c.index);
        EXPECT_EQ(view.highlighted, (Cells{{c.kind, c.index}}));
    }
}

TEST_F(WindowTest, PageAndHomeEndKeysMoveTheBarWithinItsRange) {
    struct Case {
        int from, key, shift, to;
    };
    // A page is ten rungs and the result is held within 0 to 240: 5 - 10 becomes 0 and 235 + 10
    // becomes 240. Shift does not hinder Page Up, while Home and End move the view only with Ctrl.
    // No cell is selected, so these keys do not depend on a selection.
    for (Case c : {Case{5, kKeyPageUp, 0, 0}, Case{235, kKeyPageDown, 0, 240},
                   Case{100, kKeyPageUp, kShiftMask, 90}, Case{100, kKeyPageDown, 0, 110},
                   Case{100, kKeyHome, kCtrlMask, 0}, Case{100, kKeyEnd, kCtrlMask, 240},
                   Case{100, kKeyHome, kShiftMask, 100}, Case{100, kKeyEnd, 0, 100}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        ShowFrom(c.from);
        ClearRecords();
        Key(c.key, c.shift);
        EXPECT_EQ(state.top_rung, c.to);
        // A move must refresh the ladder exactly once and without a program check; a key that
        // leaves the position alone must not refresh at all.
        EXPECT_EQ(view.refreshes, c.to == c.from ? std::vector<bool>{} : std::vector<bool>{false});
    }
}

TEST_F(WindowTest, ArrowKeysMoveToTheNeighbourOfTheSameKind) {
    struct Case {
        int kind, index, key, kind_after, index_after;
    };
    // Up and Down change a contact or connection index by 3, as in 4 to 7, and a coil index by 1.
    // Left and Right step by 1 and run on into the neighbouring row, as in 2 to 3. A coil has no
    // neighbour in its own row, so Left and Right leave it selected.
    for (Case c :
         {Case{kCellContact, 4, kKeyDown, kCellContact, 7},
          Case{kCellConnection, 7, kKeyUp, kCellConnection, 4},
          Case{kCellContact, 3, kKeyLeft, kCellContact, 2},  // third column, row above
          Case{kCellConnection, 2, kKeyRight, kCellConnection, 3},
          Case{kCellCoil, 3, kKeyDown, kCellCoil, 4}, Case{kCellCoil, 3, kKeyUp, kCellCoil, 2},
          Case{kCellCoil, 3, kKeyLeft, kCellCoil, 3},
          Case{kCellCoil, 3, kKeyRight, kCellCoil, 3}}) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " key " << c.key);
        ShowFrom(50);
        view.highlighted.clear();
        Select(c.kind, c.index);
        Key(c.key);
        EXPECT_EQ(state.top_rung, 50);
        EXPECT_EQ(state.selected_cell_kind, c.kind_after);
        EXPECT_EQ(state.selected_screen_index, c.index_after);
        EXPECT_EQ(view.highlighted, (Cells{{c.kind_after, c.index_after}}));
    }
}

TEST_F(WindowTest, KeysDoNothingWithoutASelectionInFooterModeOrInARungComment) {
    ShowFrom(50);
    Key(kKeyDown);  // no cell selected
    EXPECT_EQ(state.selected_cell_kind, kCellNone);
    Select(kCellContact, 4);
    FormKeyDown(ctx, kKeyDown, 0, true, false);
    FormKeyDown(ctx, kKeyPageDown, 0, false, true);
    // Delete is sent with both blocking flags off and still leaves no undo step.
    FormKeyDown(ctx, kKeyDelete, 0, false, false);
    EXPECT_EQ(state.top_rung, 50);
    EXPECT_EQ(state.selected_screen_index, 4);
    EXPECT_FALSE(undo.CanUndoMore());
}

TEST_F(WindowTest, LeftAndRightAtTheCornersScrollAndSelectTheOtherEndOfTheRow) {
    ShowFrom(10);
    Select(kCellContact, 0);
    Key(kKeyLeft);
    EXPECT_EQ(state.top_rung, 9);
    EXPECT_EQ(state.selected_screen_index, 2);
    // After the scroll the top row is rung 9, and its third contact starts at byte 6 of the rung:
    // 9 * 12 + 6 = 114.
    EXPECT_EQ(state.selected_cell_index, 9 * 12 + 6);
    EXPECT_EQ(view.highlighted, (Cells{{kCellContact, 2}}));

    view.highlighted.clear();
    // The view now starts at rung 9, so connection 29 is the last one of rung 18. Right must
    // scroll by one and take the first connection of rung 19, which is in the bottom row at index
    // 27.
    Select(kCellConnection, 29);
    Key(kKeyRight);
    EXPECT_EQ(state.top_rung, 10);
    EXPECT_EQ(state.selected_cell_kind, kCellConnection);
    EXPECT_EQ(state.selected_screen_index, 27);
    EXPECT_EQ(state.selected_cell_index, 19 * 12 + 2);
    EXPECT_EQ(view.highlighted, (Cells{{kCellConnection, 27}}));
}

TEST_F(WindowTest, DownOnTheBottomRowScrollsAndKeepsTheCellSelected) {
    Select(kCellContact, 28);  // rung 9, column 2
    Key(kKeyDown);
    EXPECT_EQ(state.top_rung, 1);
    EXPECT_EQ(view.refreshes, std::vector<bool>{false});
    // The view moved, not the selection: rung 9 now stands one row higher, so the index drops from
    // 28 to 25 while the byte index still names rung 9.
    EXPECT_EQ(state.selected_screen_index, 25);  // row 8
    EXPECT_EQ(state.selected_cell_index, 9 * 12 + 3);
    EXPECT_EQ(view.highlighted, (Cells{{kCellContact, 25}}));
    // The scroll raises the click guard and restarts the timer; ScrollTimerElapsed is what lowers
    // the guard again.
    EXPECT_TRUE(state.suppress_cell_click);
    EXPECT_EQ(view.scroll_timer_starts, 1);

    view.highlighted.clear();
    // With the view starting at rung 1, coil 9 belongs to rung 10. That rung is in row 8 once the
    // view starts at rung 2.
    Select(kCellCoil, 9);
    Key(kKeyDown);
    EXPECT_EQ(state.top_rung, 2);
    EXPECT_EQ(state.selected_screen_index, 8);
    EXPECT_EQ(state.selected_cell_index, 10 * 12 + 10);  // rung 10
    EXPECT_EQ(view.highlighted, (Cells{{kCellCoil, 8}}));
}

TEST_F(WindowTest, AScrolledOutSelectionIsOnlyUnpaintedAndComesBack) {
    Select(kCellConnection, 4);  // rung 1, column 2: byte 17
    VerticalScroll(ctx, 5);
    EXPECT_TRUE(view.highlighted.empty());
    EXPECT_EQ(state.selected_cell_kind, kCellConnection);
    // While its rung is out of view the selection keeps its old screen index, so only the byte
    // index tells which cell is meant.
    EXPECT_EQ(state.selected_screen_index, 4);
    EXPECT_EQ(state.selected_cell_index, 17);

    VerticalScroll(ctx, 1);
    // The screen index is worked out anew from the byte index: byte 17 is in rung 1, now row 0,
    // second column, which gives index 1 instead of 4.
    EXPECT_EQ(state.selected_screen_index, 1);
    EXPECT_EQ(state.selected_cell_index, 17);
    EXPECT_EQ(view.highlighted, (Cells{{kCellConnection, 1}}));

    state.printing_pages = true;  // the printout steps through its pages: nothing reselected
    VerticalScroll(ctx, 0);
    EXPECT_TRUE(view.highlighted.empty());
    // With the view back at rung 0 the cell would be index 4 again; the unchanged 1 shows that the
    // selection was not followed.
    EXPECT_EQ(state.selected_screen_index, 1);

    ScrollTimerElapsed(state);
    EXPECT_FALSE(state.suppress_cell_click);
}

TEST_F(WindowTest, AScrollEndsARungSelectionAndStaysInTheBarRange) {
    Select(kCellContact, 6);
    SelectRung(ctx, 2);
    // Calls VerticalScroll directly, past the bar, so the limits of 0 and 240 must be kept by the
    // function itself.
    VerticalScroll(ctx, 300);
    EXPECT_EQ(state.top_rung, 240);
    EXPECT_EQ(state.selected_rung, -1);
    EXPECT_EQ(view.rung_buttons, (std::vector<int>{2, -1}));
    EXPECT_TRUE(view.highlighted.empty());  // rung 2 is out of view now
    VerticalScroll(ctx, -4);
    EXPECT_EQ(state.top_rung, 0);
    // Only the single cell is painted again. The rung selection ended with the first scroll, but
    // the cell chosen before it was kept.
    EXPECT_EQ(view.highlighted, (Cells{{kCellContact, 6}}));
}

TEST_F(WindowTest, SelectingARungPaintsItsRowAndRepaintsTheOldOne) {
    SelectRung(ctx, -1);  // none selected: nothing happens
    EXPECT_TRUE(view.rung_buttons.empty());

    Select(kCellContact, 6);
    SelectRung(ctx, 2);
    EXPECT_EQ(view.highlighted, RowCells(2));
    SelectRung(ctx, 4);
    EXPECT_EQ(view.highlighted, RowCells(4));
    EXPECT_EQ(state.selected_rung, 4);
    RememberSelectedCell(ctx);  // a selected rung counts as its first contact
    EXPECT_EQ(state.saved_cell_kind, kSavedContact);
    // The saved index counts contacts, three to a rung: rung 4 gives 4 * 3 = 12, not its byte
    // offset 4 * 12 = 48.
    EXPECT_EQ(state.saved_cell_index, 12);

    SelectRung(ctx, 10);  // not a screen row
    EXPECT_EQ(state.selected_rung, 4);
    SelectRung(ctx, -1);
    EXPECT_TRUE(view.highlighted.empty());
    EXPECT_EQ(state.selected_rung, -1);
    // The calls that changed nothing, the first -1 and row 10, must not have touched the buttons.
    EXPECT_EQ(view.rung_buttons, (std::vector<int>{2, 4, -1}));
}

// One release of the mouse over the button of row 3, with coil 5 selected beforehand, and what
// must hold afterwards.
struct RungButtonCase {
    const char* name;
    int button;
    // State of the rung button itself when the mouse is released, passed on to RungButtonReleased.
    bool down;
    int selected_rung;  // selected_rung afterwards
    bool coil_still_painted;
    bool first_contact_selected;
    size_t menus;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures;
// otherwise it would dump the bytes of the struct.
void PrintTo(const RungButtonCase& c, std::ostream* out) { *out << c.name; }

// WindowTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RungButton : public WindowTest, public ::testing::WithParamInterface<RungButtonCase> {};

TEST_P(RungButton, ReleaseFollowsTheButtonAndItsState) {
    const RungButtonCase& c = GetParam();
    Select(kCellCoil, 5);
    RungButtonReleased(ctx, 3, c.button, c.down);
    EXPECT_EQ(state.selected_rung, c.selected_rung);
    EXPECT_EQ(view.highlighted.count({kCellCoil, 5}), c.coil_still_painted ? 1u : 0u);
    // The button state decides this: if down, the selection moves to the first contact of the row,
    // 3 * 3 = 9; if up, coil 5 stays the selected cell even when the rung is selected and the
    // coil's paint is gone.
    EXPECT_EQ(state.selected_cell_kind, c.first_contact_selected ? kCellContact : kCellCoil);
    EXPECT_EQ(state.selected_screen_index, c.first_contact_selected ? 9 : 5);
    EXPECT_EQ(view.menus.size(), c.menus);
    if (c.selected_rung == 3) {
        EXPECT_EQ(view.rung_buttons, std::vector<int>{3});
        EXPECT_EQ(view.highlighted, RowCells(3));
    } else {
        EXPECT_TRUE(view.rung_buttons.empty());
    }
}

// The right button opens the menu when the rung button is down and does nothing when it is up,
// while the left and middle buttons select the rung even then. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Releases, RungButton,
    ::testing::Values(RungButtonCase{"LeftDown", kLeftButton, true, 3, false, true, 0},
                      RungButtonCase{"LeftUp", kLeftButton, false, 3, false, false, 0},
                      RungButtonCase{"MiddleUp", 4, false, 3, false, false, 0},
                      RungButtonCase{"RightDown", kRightButton, true, 3, false, true, 1},
                      RungButtonCase{"RightUp", kRightButton, false, -1, true, false, 0}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(WindowTest, RungButtonsDoNothingDuringASimulation) {
    Select(kCellCoil, 5);
    // The context was built earlier, so this takes effect only because the context refers to the
    // fixture's own flag.
    simulation_running = true;
    RungButtonReleased(ctx, 3, kLeftButton, true);
    RungButtonReleased(ctx, 3, kRightButton, true);
    EXPECT_EQ(state.selected_rung, -1);
    EXPECT_EQ(view.highlighted, (Cells{{kCellCoil, 5}}));
    EXPECT_TRUE(view.menus.empty());
}

TEST_F(WindowTest, OnlyALaterActivationWithASelectionSuppressesTheNextClick) {
    bool first = true;
    Select(kCellContact, 0);
    // The flag is passed by reference: the first activation clears it and leaves clicks alone, and
    // later ones see false.
    EditorActivated(state, first);
    EXPECT_FALSE(first);
    EXPECT_FALSE(state.suppress_cell_click);
    EditorActivated(state, first);
    EXPECT_TRUE(state.suppress_cell_click);
    EditorDeactivated(state);
    EXPECT_FALSE(state.suppress_cell_click);
    state.selected_cell_kind = kCellNone;
    // Raised by hand to show that an activation without a selection lowers the guard, not merely
    // leaves it as it was.
    state.suppress_cell_click = true;
    EditorActivated(state, first);
    EXPECT_FALSE(state.suppress_cell_click);
}

TEST(EditorWindowSizes, ClampsAndHorizontalBar) {
    // Width and height are limited independently, to 480 at least and to 15360 by 9920 at most.
    EXPECT_EQ(ClampEditorSize({100, 100}), (TwipsSize{480, 480}));
    EXPECT_EQ(ClampEditorSize({20000, 20000}), (TwipsSize{15360, 9920}));
    EXPECT_EQ(ClampEditorSize({20000, 1000}), (TwipsSize{15360, 1000}));
    EXPECT_EQ(ClampEditorSize({1000, 20000}), (TwipsSize{1000, 9920}));

    // The hidden width is divided by the step, rounded, and 1 is added: 3815 / 1455 = 2.62 gives 3
    // + 1 = 4. Below, 1.5 and 2.5 both round to 2 and give 3, and 0.5 rounds to 0 and gives 1.
    EXPECT_EQ(HScrollMax(13815, 10000, 1455), 4);  // 2.62 steps
    // Half steps go to the even neighbour.
    EXPECT_EQ(HScrollMax(10000 + 2160, 10000, 1440), 3);  // 1.5
    EXPECT_EQ(HScrollMax(10000 + 3600, 10000, 1440), 3);  // 2.5
    EXPECT_EQ(HScrollMax(10000 + 720, 10000, 1440), 1);   // 0.5
    // A step of zero must yield 1 instead of a division by zero.
    EXPECT_EQ(HScrollMax(13815, 10000, 0), 1);

    EXPECT_EQ(HScrollTop(9000, 255, true), 8745);
    EXPECT_EQ(HScrollTop(9000, 255, false), 8565);
    // Position 0 is a case of its own: the sum used for position 2 would give -30 + 495 = 465
    // here, not 360.
    EXPECT_EQ(CellAreaLeft(-30, 495, 1455, 0), 360);
    EXPECT_EQ(CellAreaLeft(-30, 495, 1455, 2), -30 + 495 - 2910);
}

// In the docked layout a hidden error list's room below the editor is the editor's, down to the
// list's bottom edge; the print-footer mode keeps the plain limit.
TEST(EditorWindowSizes, AHiddenErrorListGivesItsRoomInTheDockedLayout) {
    struct Case {
        bool docked;
        std::optional<int> hidden_list_bottom;
        bool footer_mode;
        int max_height;
    };
    const Case cases[] = {
        {true, std::nullopt, false, 9920},  // the list shown
        {true, 14055, false, 14055},        // hidden under a tall editor
        {true, 8000, false, 9920},          // a short list never lowers the limit
        {true, 14055, true, 9920},          // hidden by the print-footer mode
        {false, 14055, false, 9920},        // not docked
    };
    for (const Case& c : cases) {
        // The limit is the larger of 9920 and the list's bottom edge, and the edge counts only
        // when docked, with the list hidden and footer mode off.
        const int max_height = EditorMaxHeight(c.docked, c.hidden_list_bottom, c.footer_mode);
        EXPECT_EQ(max_height, c.max_height) << c.hidden_list_bottom.value_or(-1);
        EXPECT_EQ(ClampEditorSize({1000, 20000}, max_height), (TwipsSize{1000, c.max_height}));
    }
    // A height of 12000 is over the plain limit but under the raised one, so it is kept; the lower
    // limit of 480 still holds.
    EXPECT_EQ(ClampEditorSize({1000, 12000}, 14055), (TwipsSize{1000, 12000}));
    EXPECT_EQ(ClampEditorSize({1000, 100}, 14055), (TwipsSize{1000, 480}));
}

// Only an open toolbox left of the rung bar takes its room back on activation.
TEST(EditorWindowSizes, ActivationYieldsToAnOpenToolboxOnly) {
    struct Case {
        int bar_left;
        std::optional<int> toolbox_left;
        std::optional<int> right_edge;
    };
    // The comparison is strict, so equal edges need no change. The last row shows that a toolbox
    // at 0 is open; only an empty optional means closed.
    const Case cases[] = {
        {900, 700, 700},                    // the bar reaches under the toolbox
        {700, 700, std::nullopt},           // the bar stops at its edge
        {600, 700, std::nullopt},           // room to spare
        {900, std::nullopt, std::nullopt},  // closed: its width stays the editor's
        {900, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorRightEdgeOnActivation(c.bar_left, c.toolbox_left), c.right_edge)
            << c.bar_left;
}

TEST(EditorWindowSizes, TheEditorHearsOnlyOfGainingOrLosingTheActivation) {
    using S = EditorActivationStep;
    struct Case {
        bool was_editor, now_editor;
        EditorActivationStep step;
    };
    // Only a difference between the two flags gives a step, so a repeated activation cannot raise
    // the click guard a second time.
    const Case cases[] = {
        {false, true, S::Activate},    // from the toolbox or the error list, or the first time
        {true, false, S::Deactivate},  // to another child window or to none
        {true, true, S::None},         // the editor's frame activated again
        {false, false, S::None},       // the toolbox takes over from the error list
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorActivationChange(c.was_editor, c.now_editor), c.step)
            << c.was_editor << c.now_editor;
}

}  // namespace
}  // namespace plinkqv
