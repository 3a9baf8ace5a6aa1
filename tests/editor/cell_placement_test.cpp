/*
 * Places the chosen tool in the selected cell and checks the twelve numbers of the rung, wires
 * included. A case fills the rung, picks a tool and sets the selection directly in state;
 * PlaceToolInCell has to leave an undo point, write the cell and its wires where the tool is
 * accepted, refresh the view and release the tool. The table covers the cell contents, and the
 * later tests cover refused tools, message texts and the scroll after a coil on the bottom row.
 */
#include "editor/cell_placement.h"

#include "editor/undo_redo.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

using test::EditorTest;

constexpr int E = CellEmpty;

// before holds the cells as numbers and after the text RungText() gives for them, so a row can be
// read cell by cell: three contacts of code, number and link, then coil function, letter and
// number.
struct PlacementCase {
    const char* name;
    std::array<int, 12> before;
    int kind;
    int screen_index;  // row 0 of a view starting at rung 0
    int category, code, number;
    const char* after;
};

// Failures and test listings name a case by its name, not its bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PlacementTable : public EditorTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTable, WritesTheToolAndFillsLeftwards) {
    const PlacementCase& c = GetParam();
    SetRung(0, c.before);
    ChooseTool(c.category, c.code, c.number);
    state.selected_cell_kind = c.kind;
    state.selected_screen_index = c.screen_index;
    PlaceToolInCell(ctx);
    EXPECT_EQ(RungText(0), c.after);
    // Rung 1 has to stay empty, which catches a wire or a number written past the twelfth cell.
    EXPECT_EQ(RungText(1), "128 128 128 128 128 128 128 128 128 128 128 128");
}

// I1 in column 3 goes to cells 6 and 7, and 133 fills cells 2 to 5 on its left; cells 0 and 1 stay
// empty. The fill stops at an element: with 74 in cell 3, cell 5 is wired and cell 2 is not. A
// branch in cell 8 stops a coil's fill at once, and that cell turns from 130 to 134. A coil gets
// the function of its letter, 148 for 'Q' and 'M', 84 for 'T', 67 for 'C', even over an older 82.
INSTANTIATE_TEST_SUITE_P(
    Cells, PlacementTable,
    ::testing::Values(PlacementCase{"I1InColumn3",
                                    {E, E, E, E, E, E, E, E, E, E, E, E},
                                    kCellContact,
                                    2,
                                    0,
                                    73,
                                    210,
                                    "128 128 133 133 133 133 73 210 129 128 128 128"},
                      PlacementCase{"I1InColumn1",
                                    {E, E, E, E, E, E, E, E, E, E, E, E},
                                    kCellContact,
                                    0,
                                    0,
                                    73,
                                    210,
                                    "73 210 129 128 128 128 128 128 128 128 128 128"},
                      PlacementCase{"Q1Coil",
                                    {E, E, E, E, E, E, E, E, E, E, E, E},
                                    kCellCoil,
                                    0,
                                    3,
                                    81,
                                    210,
                                    "128 128 133 133 133 133 133 133 133 148 81 210"},
                      PlacementCase{"T5CoilTriggers",
                                    {E, E, E, E, E, E, E, E, E, E, E, E},
                                    kCellCoil,
                                    0,
                                    1,
                                    84,
                                    214,
                                    "128 128 133 133 133 133 133 133 133 84 84 214"},
                      PlacementCase{"C1CoilCounts",
                                    {E, E, E, E, E, E, E, E, E, E, E, E},
                                    kCellCoil,
                                    0,
                                    2,
                                    67,
                                    210,
                                    "128 128 133 133 133 133 133 133 133 67 67 210"},
                      PlacementCase{"M1OverAResetCoilGetsTheDefaultAgain",
                                    {73, 210, 133, E, E, E, E, E, E, 82, 77, 211},
                                    kCellCoil,
                                    0,
                                    7,
                                    77,
                                    210,
                                    "73 210 133 133 133 133 133 133 133 148 77 210"},
                      PlacementCase{"CoilUnderABranchLeavesTheContacts",
                                    {E, E, E, E, E, E, E, E, 130, E, E, E},
                                    kCellCoil,
                                    0,
                                    3,
                                    81,
                                    211,
                                    "128 128 128 128 128 128 128 128 134 148 81 211"},
                      PlacementCase{"Column3BesideAnElementStopsThere",
                                    {E, E, E, 74, 212, E, E, E, E, E, E, E},
                                    kCellContact,
                                    2,
                                    0,
                                    73,
                                    210,
                                    "128 128 128 74 212 133 73 210 129 128 128 128"},
                      PlacementCase{"OverAnNcContactGivesTheNoTool",
                                    {E, E, E, 99, 213, 129, E, E, E, E, E, E},
                                    kCellContact,
                                    1,
                                    0,
                                    73,
                                    210,
                                    "128 128 133 73 210 129 128 128 128 128 128 128"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(EditorTest, PlacementTakesAnUndoPointRefreshesAndReleasesTheTool) {
    // The last argument is the tool's row; the view has to be told to release that same row.
    ChooseTool(0, 73, 210, 5);
    state.selected_cell_kind = kCellContact;
    state.selected_screen_index = 0;
    PlaceToolInCell(ctx);
    EXPECT_TRUE(undo.CanUndoMore());
    EXPECT_TRUE(program_modified);
    EXPECT_EQ(view.refreshes, std::vector<bool>{true});
    EXPECT_EQ(view.released_rows, std::vector<int>{5});
    EXPECT_EQ(state.tool_slot, kNoToolSlot);
}

TEST_F(EditorTest, RefusedToolsWriteNothingButStillCostAnUndoPointAndTheTool) {
    struct Refused {
        int kind, category, code;
    };
    for (Refused r :
         {Refused{kCellContact, 9, 88}, Refused{kCellCoil, 0, 73}, Refused{kCellCoil, 4, 65},
          Refused{kCellCoil, 5, 146}, Refused{kCellCoil, 8, 90}, Refused{kCellCoil, 10, 80}}) {
        SCOPED_TRACE(r.code);
        // The copy and the resets belong inside the loop: a flag or undo point left by the
        // previous row would otherwise pass for this one's.
        LadderProgram before = program;
        undo.ClearAllUndoRedoActions();
        program_modified = false;
        ChooseTool(r.category, r.code, 210);
        state.selected_cell_kind = r.kind;
        state.selected_screen_index = 0;
        PlaceToolInCell(ctx);
        EXPECT_EQ(program.ladder_cells, before.ladder_cells);
        EXPECT_TRUE(undo.CanUndoMore());
        EXPECT_TRUE(program_modified);
        EXPECT_EQ(state.tool_slot, kNoToolSlot);
        EXPECT_TRUE(view.refreshes.back());
    }
}

TEST_F(EditorTest, SoftTextCoilBlanksOnlyItsOwnMessage) {
    program.text_messages.fill('A');
    ChooseTool(9, 88, 212);  // X3
    state.selected_cell_kind = kCellCoil;
    state.selected_screen_index = 0;
    PlaceToolInCell(ctx);
    EXPECT_EQ(RungText(0), "128 128 133 133 133 133 133 133 133 148 88 212");
    // 212 - 210 = 2 is the message that has to turn blank; walking over every message shows that
    // its neighbours keep their text right up to the borders.
    for (int message = 0; message < kTextMessageCount; ++message)
        for (int cell = 0; cell < kTextMessageCells; ++cell)
            ASSERT_EQ(program.text_messages[static_cast<size_t>(TextCellIndex(cell, message))],
                      message == 2 ? ' ' : 'A')
                << "message " << message << " cell " << cell;
}

TEST_F(EditorTest, SoftTextCoilWithANumberBeyondTheMessagesBlanksNothing) {
    program.text_messages.fill('A');
    // 240 - 210 gives message 30, past the last one, so blanking by that index would write outside
    // the texts. The coil itself is still placed.
    ChooseTool(9, 88, 240);
    state.selected_cell_kind = kCellCoil;
    state.selected_screen_index = 0;
    PlaceToolInCell(ctx);
    EXPECT_EQ(program.ladder_cells[10], 88);
    EXPECT_EQ(std::count(program.text_messages.begin(), program.text_messages.end(), 'A'),
              kTextMessageCount * kTextMessageCells);
}

TEST_F(EditorTest, CoilOnTheBottomRowScrollsOneRungUnlessAtTheEndOrUnderABranch) {
    struct Case {
        int top;
        bool branch;
        int expected_top;
    };
    // Row 9 is the bottom row, so the coil goes to rung top + 9. From top 0 the view moves to 1;
    // at kMaxTopRung there is nowhere further to go; with a branch in the wire cell of the bottom
    // rung it stays put.
    for (Case c : {Case{0, false, 1}, Case{kMaxTopRung, false, kMaxTopRung}, Case{0, true, 0}}) {
        SCOPED_TRACE(c.top);
        ResetToNewProgram(program);
        // The recorded scrolls outlive a round, and the count below is meant for this placement
        // alone.
        view.scroll_values.clear();
        state.top_rung = c.top;
        if (c.branch) Cell((c.top + 9) * 12 + 8) = Wires(ConnUp);
        ChooseTool(3, 81, 210);
        state.selected_cell_kind = kCellCoil;
        state.selected_screen_index = 9;
        PlaceToolInCell(ctx);
        // The coil has to be in the rung shown there before the scroll: with top 0 that is rung 9,
        // cell 9 * 12 + 10 = 118.
        EXPECT_EQ(Cell((c.top + 9) * 12 + 10), 81);
        EXPECT_EQ(state.top_rung, c.expected_top);
        EXPECT_EQ(view.scroll_values.size(), c.expected_top != c.top ? 1u : 0u);
    }
}

TEST_F(EditorTest, PlacementOnAScrolledViewUsesTheShownRung) {
    state.top_rung = 100;
    ChooseTool(0, 73, 211);
    state.selected_cell_kind = kCellContact;
    state.selected_screen_index = 4;  // row 1, column 2: rung 101
    PlaceToolInCell(ctx);
    // Row 4 / 3 = 1 and column 4 % 3 = 1, so the contact takes cells 3 and 4 of rung 100 + 1, with
    // its wire in cell 2.
    EXPECT_EQ(RungText(101), "128 128 133 73 211 129 128 128 128 128 128 128");
}

}  // namespace
}  // namespace plinkqv
