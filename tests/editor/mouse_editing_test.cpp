/*
 * Drives presses, clicks, releases and keys on ladder cells through the shared editor fixture,
 * then checks the stored bytes, the undo points, the selection and the refreshes. Contacts and
 * connections are addressed by a screen index that counts three to a row from state.top_rung,
 * while coils count one to a row. A rung takes 12 bytes: three groups of contact code, contact
 * number and connection, then the coil. Byte positions in the checks follow from that, such as 5
 * for the connection in column 2 of rung 0.
 */
#include "editor/mouse_editing.h"

#include "editor/cell_selection.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

using test::EditorTest;

// With a cell of 100 by 100 the mouse positions read as percentages, and the middle band runs from
// 40 to 60.
constexpr double W = 100, H = 100;
constexpr double kMiddle = 50;

// The column band is tried first, so the exact centre counts as Down and not as Left or Right. A
// point on the edge of a band is outside it: x = 40 at half height is Left, and 40, 60 lies in
// neither band and is a Corner.
TEST(HitBands, BandsExcludeTheirEnds) {
    EXPECT_FALSE(InMiddleRowBand(40, H));
    EXPECT_TRUE(InMiddleRowBand(40.01, H));
    EXPECT_TRUE(InMiddleRowBand(59.99, H));
    EXPECT_FALSE(InMiddleRowBand(60, H));
    struct Case {
        double x, y;
        WireHit hit;
    };
    for (Case c :
         {Case{50, 10, WireHit::Up}, Case{50, 49.9, WireHit::Up}, Case{50, 50, WireHit::Down},
          Case{41, 90, WireHit::Down}, Case{40, 50, WireHit::Left}, Case{10, 45, WireHit::Left},
          Case{60, 50, WireHit::Right}, Case{90, 55, WireHit::Right}, Case{10, 10, WireHit::Corner},
          Case{90, 40, WireHit::Corner}, Case{40, 60, WireHit::Corner}}) {
        EXPECT_EQ(WireHitAt(c.x, c.y, W, H), c.hit) << c.x << "," << c.y;
    }
}

// The second press removes the link from bytes 3 and 4 but leaves the wires in bytes 2 and 5 that
// the first press added. Each press takes its own undo point.
TEST_F(EditorTest, JoiningLinkPressTogglesAnEmptyContactAndKeepsTheWires) {
    ContactPress(ctx, 1, kLeftButton, kMiddle, kMiddle, W, H);  // row 0, column 2
    EXPECT_EQ(RungText(0), "128 128 132 133 133 129 128 128 128 128 128 128");
    EXPECT_TRUE(undo.CanUndoMore());
    EXPECT_EQ(state.selected_cell_kind, kCellContact);
    EXPECT_TRUE(view.highlighted.count({kCellContact, 1}));

    ContactPress(ctx, 1, kLeftButton, kMiddle, kMiddle, W, H);
    EXPECT_EQ(RungText(0), "128 128 132 128 128 129 128 128 128 128 128 128");
    EXPECT_EQ(undo.UndoTop(), 2);
}

TEST_F(EditorTest, JoiningLinkPressOutsideItsPlaceOnlySelects) {
    struct Case {
        int screen_index;
        double y;
        int button;
    };
    Cell(6) = 73;  // an element in column 3
    Cell(7) = 210;
    // In turn: the first column, both edges of the middle band, a cell that already holds an
    // element, and a button other than the left.
    for (Case c : {Case{0, kMiddle, kLeftButton}, Case{1, 40, kLeftButton},
                   Case{1, 60, kLeftButton}, Case{2, kMiddle, kLeftButton}, Case{1, kMiddle, 4}}) {
        SCOPED_TRACE(c.screen_index);
        LadderProgram before = program;
        ContactPress(ctx, c.screen_index, c.button, kMiddle, c.y, W, H);
        EXPECT_EQ(program.ladder_cells, before.ladder_cells);
        EXPECT_EQ(state.selected_screen_index, c.screen_index);
    }
    EXPECT_FALSE(undo.CanUndoMore());
}

// The tool wins over the joining link for the same press at the same place, and placing it uses it
// up.
TEST_F(EditorTest, PressWithAToolPlacesItInsteadOfALink) {
    ChooseTool(0, 73, 210);
    ContactPress(ctx, 1, kLeftButton, kMiddle, kMiddle, W, H);
    EXPECT_EQ(RungText(0), "128 128 133 73 210 129 128 128 128 128 128 128");
    EXPECT_EQ(state.tool_slot, kNoToolSlot);
    EXPECT_EQ(state.selected_cell_kind, kCellContact);
    EXPECT_EQ(state.selected_screen_index, 1);
}

// A right click moves the selection but must neither place the tool nor drop it, so it can still
// be placed afterwards.
TEST_F(EditorTest, RightClickWithAToolKeepsItAndOpensTheMenu) {
    ChooseTool(3, 81, 210);
    Select(kCellContact, 0);
    CoilClick(ctx, 2, kRightButton);
    EXPECT_EQ(state.tool_slot, 3);
    EXPECT_EQ(RungText(2), "128 128 128 128 128 128 128 128 128 128 128 128");
    EXPECT_FALSE(view.highlighted.count({kCellContact, 0}));
    EXPECT_TRUE(view.highlighted.count({kCellCoil, 2}));
    EXPECT_EQ(view.menus, std::vector<bool>{false});
    ContactClick(ctx, 3, kRightButton);
    EXPECT_EQ(view.menus, (std::vector<bool>{false, true}));  // first column: no joining link
}

// One half of a connection cell. Up and Down wires are stored in both rungs they join, so their
// toggle also changes the byte 12 before or after; Left and Right stay within one byte.
struct WireCase {
    const char* name;
    double x, y;
    int cell_after;    // the toggled connection byte
    int mirror_index;  // -1 when the toggle has no mirror
    int mirror_after;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const WireCase& c, std::ostream* out) { *out << c.name; }

class WireToggle : public EditorTest, public ::testing::WithParamInterface<WireCase> {};

// Rung 6, column 2 of a view from rung 5: connection byte 6 x 12 + 5 = 77.
TEST_P(WireToggle, TogglesTheHalfAndItsMirrorAndBackAgain) {
    const WireCase& c = GetParam();
    state.top_rung = 5;
    LadderProgram before = program;
    ConnectionRelease(ctx, 4, c.x, c.y, W, H);
    EXPECT_EQ(Cell(77), c.cell_after);
    if (c.mirror_index >= 0) {
        EXPECT_EQ(Cell(c.mirror_index), c.mirror_after);
    }
    // Counting every changed byte catches a toggle that writes to a place neither check above
    // looks at.
    int changed = 0;
    for (int i = 0; i < kLadderBytes; ++i)
        changed += Cell(i) != before.ladder_cells[static_cast<size_t>(i)];
    EXPECT_EQ(changed, c.mirror_index >= 0 ? 2 : 1);
    EXPECT_EQ(state.selected_cell_kind, kCellConnection);
    EXPECT_EQ(state.selected_cell_index, 77);

    ConnectionRelease(ctx, 4, c.x, c.y, W, H);
    EXPECT_EQ(program.ladder_cells, before.ladder_cells);
    EXPECT_EQ(undo.UndoTop(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Halves, WireToggle,
    ::testing::Values(WireCase{"Up", 50, 20, Wires(ConnUp), 65, Wires(ConnDown)},
                      WireCase{"Down", 50, 80, Wires(ConnDown), 89, Wires(ConnUp)},
                      WireCase{"Left", 20, 50, Wires(ConnLeft), -1, 0},
                      WireCase{"Right", 80, 50, Wires(ConnRight), -1, 0}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(EditorTest, WiresOffTheEndsOfTheProgramAreRefused) {
    // An Up wire here would need its mirror in a rung before the first, so nothing is written, not
    // even the half that fits.
    ConnectionRelease(ctx, 1, 50, 20, W, H);  // Up from rung 0
    state.top_rung = kMaxTopRung;
    // Index 28 is row 9, column 2, which from the highest top rung is the last rung.
    ConnectionRelease(ctx, 28, 50, 80, W, H);  // Down from rung 249
    EXPECT_TRUE(view.refreshes.empty());
    EXPECT_FALSE(undo.CanUndoMore());
    EXPECT_EQ(GetLastUsedLine(program), 0);

    state.top_rung = 1;  // the same rows on other rungs do toggle
    ConnectionRelease(ctx, 1, 50, 20, W, H);
    EXPECT_EQ(Cell(17), Wires(ConnUp));
    EXPECT_EQ(Cell(5), Wires(ConnDown));
}

// A corner hits no wire, so there is nothing to undo, yet the cell in column 3 (byte 8) is still
// selected.
TEST_F(EditorTest, CornerReleaseTakesNoUndoPointButRefreshesAndSelects) {
    ConnectionRelease(ctx, 2, 10, 10, W, H);
    EXPECT_FALSE(undo.CanUndoMore());
    EXPECT_EQ(view.refreshes, std::vector<bool>{true});
    EXPECT_EQ(state.selected_cell_kind, kCellConnection);
    EXPECT_EQ(state.selected_cell_index, 8);
}

// A running simulation blocks the selection as well. The suppress flag blocks only the edit, and
// it is used up by the one release it swallows.
TEST_F(EditorTest, ConnectionReleaseDuringASimulationOrSuppressedEditsNothing) {
    simulation_running = true;
    ConnectionRelease(ctx, 2, 50, 20, W, H);
    EXPECT_EQ(state.selected_cell_kind, kCellNone);
    simulation_running = false;
    state.suppress_cell_click = true;
    ConnectionRelease(ctx, 2, 20, 50, W, H);
    EXPECT_FALSE(state.suppress_cell_click);
    EXPECT_EQ(state.selected_cell_kind, kCellConnection);
    EXPECT_EQ(GetLastUsedLine(program), 0);
    EXPECT_FALSE(undo.CanUndoMore());
}

// Unlike a toggle, Delete leaves the mirror half in the next rung alone.
TEST_F(EditorTest, DeleteOnAConnectionRemovesItsWiresOnly) {
    Cell(5) = Wires(ConnLeft | ConnDown | ConnRight);
    Cell(17) = Wires(ConnUp);
    Select(kCellConnection, 1);
    ConnectionKeyDown(ctx, kKeyDelete);
    EXPECT_EQ(Cell(5), ConnNone);
    EXPECT_EQ(Cell(17), Wires(ConnUp));
    EXPECT_TRUE(undo.CanUndoMore());
}

// The result counts from 1, so 0 means an empty program and 250 means the last rung is in use.
TEST_F(EditorTest, LastUsedLineIsTheLastRungHoldingAnything) {
    EXPECT_EQ(GetLastUsedLine(program), 0);
    Cell(2) = Wires(ConnLeft);
    EXPECT_EQ(GetLastUsedLine(program), 1);
    // A zero byte is not an empty cell, so writing it makes the rung count as used.
    Cell(kLadderBytes - 1) = 0;
    EXPECT_EQ(GetLastUsedLine(program), 250);
}

}  // namespace
}  // namespace plinkqv
