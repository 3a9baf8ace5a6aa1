/*
 * Checks what a mouse event on a ladder cell does and which pointer the cell shows. Each table row
 * seeds the editor state, passes one event to HandleCellMouse and compares a text summary of what
 * changed with the expected text, so an unexpected side effect among the tracked ones fails just
 * like a missing one. A separate test sends a press and then a click through the same handler to
 * show that a chosen tool is used up by the first. The pointer tests call CellPointerKey directly,
 * varying position, tool, simulation and the code stored in the cell.
 */
#include "editor/cell_events.h"

#include "editor/cell_selection.h"
#include "editor/mouse_editing.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

using test::EditorTest;
using C = CellControl;
using E = CellEvent;

// An event on screen index 4 (rung 1, column 2) for contacts and connections, row 3 for coils,
// at (x, y) of a 100 x 100 cell. Before it coil 7 (a timer coil) is the selected cell, rung 5 is
// selected as a whole and a suppression may be pending.
struct EventCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only characters googletest accepts there.
    const char* name;
    CellControl control;
    CellEvent event;
    // Contacts run three to a rung, so index 4 is rung 4 / 3 = 1 and zero-based column 4 % 3 = 1;
    // coils have one per rung, so their index is the rung on screen.
    int index;
    int button;
    double x, y;
    bool suppressed;
    // What it did: "rung-ended" (the whole-rung selection), "flag" (a suppression still pending),
    // "sel:K4" (selected cell: K contact, N connection, L coil), "prep" per PrepareCellContextMenu,
    // "menu" (the cell menu shown), "edit" (the program changed), "params" (the parameter window
    // opened), "focus:L3" (the cell to focus).
    const char* outcome;
};

// googletest finds this overload through the argument's namespace and prints the row's name on
// failure instead of a dump of the struct's bytes.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

// Every kind except contact and connection comes out as "L", so an unexpected kind would read as a
// coil here.
std::string CellName(int kind, int index) {
    return std::string(kind == kCellContact      ? "K"
                       : kind == kCellConnection ? "N"
                                                 : "L") +
           std::to_string(index);
}

class CellEventTable : public EditorTest, public ::testing::WithParamInterface<EventCase> {
protected:
    // Builds the summary in a fixed order, which the expected strings must follow, since they are
    // compared as whole text. A part left out of a row is therefore a claim that the effect did
    // not happen.
    std::string Outcome(const LadderProgram& before, const std::optional<CellFocus>& focus) const {
        std::vector<std::string> parts;
        if (state.selected_rung == -1) parts.push_back("rung-ended");
        if (state.suppress_cell_click) parts.push_back("flag");
        parts.push_back("sel:" + CellName(state.selected_cell_kind, state.selected_screen_index));
        // Adds one "prep" per call, so a handler that prepared the menu twice would give "prep
        // prep" and fail the row.
        for (int k = 0; k < view.menus_prepared; ++k) parts.push_back("prep");
        if (!view.menus.empty()) parts.push_back("menu");
        if (program != before) parts.push_back("edit");
        // The log must hold exactly this one entry; a second window or other arguments would leave
        // "params" out.
        if (view.dialog_log == std::vector<std::string>{"show 0 0 modal"})
            parts.push_back("params");
        if (focus) parts.push_back("focus:" + CellName(focus->kind, focus->index));
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
        return text;
    }
};

TEST_P(CellEventTable, RunsTheHandlerOfTheEvent) {
    const EventCase& c = GetParam();
    // A rung takes 12 bytes with its coil in the last two: code at 7 * 12 + 10 = 94, operand
    // number at 95.
    Cell(7 * 12 + 10) = 84;  // T1 coil
    Cell(7 * 12 + 11) = 210;
    Select(kCellCoil, 7);
    SelectRung(ctx, 5);
    // Set after the selection calls, so the row's value is what the handler meets whatever those
    // calls do to the flag.
    state.suppress_cell_click = c.suppressed;
    // Copied once the coil bytes are written; an earlier copy would make every row report "edit".
    LadderProgram before = program;

    // With a 100 x 100 cell, x and y read as percentages of its size.
    std::optional<CellFocus> focus =
        HandleCellMouse(ctx, CellMouse{c.control, c.event, c.index, c.button, c.x, c.y, 100, 100});
    EXPECT_EQ(Outcome(before, focus), c.outcome);
}

constexpr int kLeft = kLeftButton, kRight = kRightButton;

// Rows for one control differ by event, button or pending suppression. An operand label press uses
// the suppression up and then selects nothing, while a comment label press selects and leaves it
// pending. A connection acts on release: a pending suppression still lets it select N4 but stops
// the edit. A click on a comment label counts as left even when the row passes the right button,
// hence no "menu". Indexes 30 and 10 are one past the last contact and coil, and there even the
// whole-rung selection stays.
INSTANTIATE_TEST_SUITE_P(
    Events, CellEventTable,
    ::testing::Values(EventCase{"ContactPressMakesALink", C::ContactPicture, E::MouseDown, 4, kLeft,
                                50, 50, true, "rung-ended flag sel:K4 edit focus:K4"},
                      EventCase{"ContactRightPress", C::ContactPicture, E::MouseDown, 4, kRight, 50,
                                50, false, "rung-ended sel:K4 prep menu focus:K4"},
                      EventCase{"ContactPictureClick", C::ContactPicture, E::Click, 4, kLeft, 50,
                                50, false, "sel:L7 prep"},
                      EventCase{"ContactPictureRelease", C::ContactPicture, E::MouseUp, 4, kLeft,
                                50, 50, false, "sel:L7"},
                      EventCase{"OperandPressSuppressed", C::ContactOperandLabel, E::MouseDown, 4,
                                kLeft, 50, 50, true, "rung-ended sel:L7"},
                      EventCase{"OperandPress", C::ContactOperandLabel, E::MouseDown, 4, kLeft, 50,
                                50, false, "rung-ended sel:K4 prep focus:K4"},
                      EventCase{"OperandClick", C::ContactOperandLabel, E::Click, 4, kLeft, 50, 50,
                                false, "sel:L7"},
                      EventCase{"CommentPress", C::ContactCommentLabel, E::MouseDown, 4, kRight, 50,
                                50, true, "rung-ended flag sel:K4 prep menu focus:K4"},
                      EventCase{"CommentClickIsLeft", C::ContactCommentLabel, E::Click, 4, kRight,
                                50, 50, true, "flag sel:K4 prep focus:K4"},
                      EventCase{"CommentDoubleClick", C::ContactCommentLabel, E::DblClick, 4, kLeft,
                                50, 50, false, "sel:L7 params"},
                      EventCase{"ConnectionRelease", C::ConnectionPicture, E::MouseUp, 4, kLeft, 20,
                                50, false, "rung-ended sel:N4 edit focus:N4"},
                      EventCase{"ConnectionReleaseSuppressed", C::ConnectionPicture, E::MouseUp, 4,
                                kLeft, 20, 50, true, "rung-ended sel:N4 focus:N4"},
                      EventCase{"ConnectionPress", C::ConnectionPicture, E::MouseDown, 4, kLeft, 20,
                                50, false, "sel:L7"},
                      EventCase{"CoilPress", C::CoilPicture, E::MouseDown, 3, kLeft, 50, 50, true,
                                "rung-ended flag sel:L3 prep focus:L3"},
                      EventCase{"CoilPictureClick", C::CoilPicture, E::Click, 3, kLeft, 50, 50,
                                false, "sel:L7 prep"},
                      EventCase{"CoilFunctionRightPress", C::CoilFunctionPicture, E::MouseDown, 3,
                                kRight, 50, 50, true, "rung-ended flag sel:L3 prep menu focus:L3"},
                      EventCase{"CoilFunctionClick", C::CoilFunctionPicture, E::Click, 3, kLeft, 50,
                                50, false, "sel:L7"},
                      EventCase{"CoilOperandSuppressed", C::CoilOperandLabel, E::MouseDown, 3,
                                kLeft, 50, 50, true, "rung-ended sel:L7"},
                      EventCase{"CoilOperandPress", C::CoilOperandLabel, E::MouseDown, 3, kLeft, 50,
                                50, false, "rung-ended sel:L3 prep focus:L3"},
                      EventCase{"CoilCommentPress", C::CoilCommentLabel, E::MouseDown, 3, kLeft, 50,
                                50, true, "rung-ended flag sel:L3 prep focus:L3"},
                      EventCase{"CoilCommentClickIsLeft", C::CoilCommentLabel, E::Click, 3, kRight,
                                50, 50, false, "sel:L3 prep focus:L3"},
                      EventCase{"CoilCommentDoubleClick", C::CoilCommentLabel, E::DblClick, 3,
                                kLeft, 50, 50, false, "sel:L7 params"},
                      EventCase{"ContactOutOfRange", C::ContactPicture, E::MouseDown, 30, kLeft, 50,
                                50, false, "sel:L7"},
                      EventCase{"CoilOutOfRange", C::CoilCommentLabel, E::MouseDown, 10, kLeft, 50,
                                50, false, "sel:L7"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// One physical click arrives as a press followed by a click, and both reach the handler. The press
// places the element and drops the tool, so the click finds no tool and only selects.
TEST_F(EditorTest, ACommentLabelClickWithAToolPlacesItOnce) {
    ChooseTool(0, 73, 210);
    HandleCellMouse(ctx, CellMouse{C::ContactCommentLabel, E::MouseDown, 1, kLeftButton});
    HandleCellMouse(ctx, CellMouse{C::ContactCommentLabel, E::Click, 1, kLeftButton});
    // Contact 1 owns bytes 3 and 4, which now hold the tool's 73 and 210; the connection bytes on
    // either side, 2 and 5, change with it.
    EXPECT_EQ(RungText(0), "128 128 133 73 210 129 128 128 128 128 128 128");
    // A single undo step proves that the second event did not edit again.
    EXPECT_EQ(undo.UndoTop(), 1);
    EXPECT_EQ(state.tool_slot, kNoToolSlot);
    EXPECT_EQ(state.selected_cell_kind, kCellContact);
    EXPECT_EQ(state.selected_screen_index, 1);
}

struct PointerCase {
    CellControl control;
    int index;
    double x, y;  // in a 100 x 100 cell
    // Passed straight to CellPointerKey; over a contact picture a visible label turns the line
    // pointer back into the plain arrow.
    bool label_visible;
    // Checked with no tool chosen.
    const char* simulation;  // the key while a simulation runs
    const char* no_tool;
    const char* tool;
};

// Without a tool, a contact picture offers a line only near mid-height: y 50 and 59 do, y 40 does
// not. A connection offers the vertical line at (50, 10), the horizontal one at (20, 50) and
// nothing at (20, 20). A running simulation removes the line pointers but keeps "Properties". The
// last coil row and the last contact row lie outside the screen and give "Arrow" even with a tool.
const PointerCase kPointerCases[] = {
    {C::ContactPicture, 1, 50, 50, false, "Arrow", "Horizontal Line", "Arrow Contact"},
    {C::ContactPicture, 2, 10, 59, false, "Arrow", "Horizontal Line", "Arrow Contact"},
    {C::ContactPicture, 0, 50, 50, false, "Arrow", "Arrow", "Arrow Contact"},  // first column
    {C::ContactPicture, 1, 50, 50, true, "Arrow", "Arrow", "Arrow Contact"},   // label shown
    {C::ContactPicture, 1, 50, 40, false, "Arrow", "Arrow", "Arrow Contact"},
    {C::ConnectionPicture, 4, 50, 10, false, "Arrow", "Vertical Line", "Arrow Not Allowed"},
    {C::ConnectionPicture, 4, 20, 50, false, "Arrow", "Horizontal Line", "Arrow Not Allowed"},
    {C::ConnectionPicture, 4, 20, 20, false, "Arrow", "Arrow", "Arrow Not Allowed"},
    {C::CoilPicture, 3, 50, 50, false, "Arrow", "Arrow", "Arrow Coil"},
    {C::ContactCommentLabel, 4, 50, 50, false, "Properties", "Properties", "Arrow Contact"},
    {C::ContactCommentLabel, 5, 50, 50, false, "Arrow", "Arrow", "Arrow Contact"},
    {C::CoilCommentLabel, 3, 50, 50, false, "Properties", "Properties", "Arrow Coil"},
    {C::CoilCommentLabel, 4, 50, 50, false, "Arrow", "Arrow", "Arrow Coil"},
    {C::CoilCommentLabel, 10, 50, 50, false, "Arrow", "Arrow", "Arrow"},
    {C::ContactPicture, -1, 50, 50, false, "Arrow", "Arrow", "Arrow"},
};

TEST_F(EditorTest, PointerShowsWhatAClickWillDo) {
    // Contact 4 starts at 1 * 12 + 1 * 3 = 15, as each column takes three bytes; contact 5 follows
    // at 18.
    Cell(15) = 84;           // contact 4: a timer
    Cell(18) = 73;           // contact 5: an input
    Cell(3 * 12 + 10) = 88;  // coil 3: a text message
    Cell(4 * 12 + 10) = 81;  // coil 4: an output
    for (const PointerCase& c : kPointerCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.control) << " " << c.index << " at "
                                        << c.x << "," << c.y);
        // Sets both the simulation flag and the tool on every call, so no check depends on what
        // the previous one or the previous row left behind.
        auto key = [&](bool simulation, bool tool) {
            simulation_running = simulation;
            state.tool_slot = tool ? 3 : kNoToolSlot;
            return CellPointerKey(ctx, c.control, c.index, c.x, c.y, 100, 100, c.label_visible);
        };
        EXPECT_EQ(key(false, false), c.no_tool);
        EXPECT_EQ(key(false, true), c.tool);
        EXPECT_EQ(key(true, false), c.simulation);
    }
}

TEST_F(EditorTest, PropertiesPointerFollowsTheCodeOfTheShownRung) {
    // Scrolling separates screen rungs from program rungs: contact 7 is screen rung 2, column 1,
    // so its code must be read from rung 102, byte 3. Using the screen rung alone would read rung
    // 2 instead.
    state.top_rung = 100;
    for (int code : {84, 110, 80, 106, 65, 91, 67, 93, 146, 156, 88, 114, 73, 81, 128}) {
        SCOPED_TRACE(code);
        bool block = code != 88 && code != 114 && code != 73 && code != 81 && code != 128;
        // These two codes have properties only as a coil, so 88 gives "Arrow" on the contact label
        // and "Properties" on the coil label.
        bool text_message = code == 88 || code == 114;
        // Both cells are overwritten on each pass, so nothing needs resetting between codes.
        Cell(102 * 12 + 3) = static_cast<uint8_t>(code);   // contact 7
        Cell(102 * 12 + 10) = static_cast<uint8_t>(code);  // coil 2
        EXPECT_EQ(CellPointerKey(ctx, C::ContactCommentLabel, 7, 0, 0, 100, 100, true),
                  block ? "Properties" : "Arrow");
        EXPECT_EQ(CellPointerKey(ctx, C::CoilCommentLabel, 2, 0, 0, 100, 100, true),
                  block || text_message ? "Properties" : "Arrow");
    }
}

}  // namespace
}  // namespace plinkqv
