/*
 * Exercises the editing commands that act on the selected cell: contact form, deletion, removing
 * and inserting rungs, opening a parameter window and jumping to a cell. A test sets up rung
 * bytes, selects a cell and runs a command through the shared context, then looks at the program,
 * the undo state, the message boxes and the recorded view calls. A rung is 12 bytes: three groups
 * of contact code, number and connection, with the last group holding the three coil bytes
 * instead. A running simulation blocks the edits and changes how parameter windows open.
 */
#include "editor/cell_commands.h"

#include "editor/mouse_editing.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

using test::EditorTest;

TEST_F(EditorTest, NormallyOpenAndClosedRoundTrip) {
    struct Case {
        int code, closed, opened;
    };
    // Closing adds 26 to the letter codes (73 becomes 99) but only 10 to 146. A contact that is
    // already closed stays so, and an empty cell (128) or a joining link (133) has no other form.
    for (Case c : {Case{73, 99, 73}, Case{65, 91, 65}, Case{90, 116, 90}, Case{146, 156, 146},
                   Case{99, 99, 73}, Case{128, 128, 128}, Case{133, 133, 133}}) {
        SCOPED_TRACE(c.code);
        Cell(3) = static_cast<uint8_t>(c.code);
        Cell(4) = 213;
        // Contact 1 is the second of rung 0, bytes 3 and 4. Only the code in byte 3 may change;
        // the number in byte 4 has to survive both commands.
        Select(kCellContact, 1);
        MakeContactNormallyClosed(ctx);
        EXPECT_EQ(Cell(3), c.closed);
        MakeContactNormallyOpen(ctx);
        EXPECT_EQ(Cell(3), c.opened);
        EXPECT_EQ(Cell(4), 213);
    }
    EXPECT_EQ(view.refreshes.back(), false);
}

TEST_F(EditorTest, DeletingAContactKeepsItsWires) {
    SetRung(0, {73, 210, 133, 74, 211, 129, 128, 128, 128, 128, 128, 128});
    Select(kCellContact, 1);
    DeleteSelectedElement(ctx);
    // Only bytes 3 and 4 go back to 128. The connections on both sides, 133 and 129, belong to the
    // wiring and stay.
    EXPECT_EQ(RungText(0), "73 210 133 128 128 129 128 128 128 128 128 128");
    EXPECT_TRUE(undo.CanUndoMore());
}

TEST_F(EditorTest, DeletingTheLastSoftTextCoilOfAMessageBlanksIt) {
    program.text_messages.fill('A');
    // Number 211 is the second message, index 1, because numbers start at 210. Two rungs use it,
    // so the first deletion must not blank the text.
    SetRung(0, {128, 128, 133, 133, 133, 133, 133, 133, 133, 148, 88, 211});  // X2
    SetRung(1, {128, 128, 133, 133, 133, 133, 133, 133, 133, 148, 88, 211});  // X2 again
    // The messages are stored interleaved, so the text has to be gathered through TextCellIndex
    // and cannot be read as one run of bytes.
    auto message2 = [&] {
        std::string text;
        for (int cell = 0; cell < kTextMessageCells; ++cell)
            text += static_cast<char>(
                program.text_messages[static_cast<size_t>(TextCellIndex(cell, 1))]);
        return text;
    };
    Select(kCellCoil, 0);
    DeleteSelectedElement(ctx);
    EXPECT_EQ(RungText(0), "128 128 133 133 133 133 133 133 133 128 128 128");
    EXPECT_EQ(message2(), std::string(36, 'A'));  // rung 1 still shows it

    Select(kCellCoil, 1);
    DeleteSelectedElement(ctx);
    EXPECT_EQ(message2(), std::string(36, ' '));
    // The other 15 messages of 36 cells keep their letters, so blanking touched one message only.
    EXPECT_EQ(std::count(program.text_messages.begin(), program.text_messages.end(), 'A'), 15 * 36);
}

TEST_F(EditorTest, DeletingASoftTextCoilOfNoMessageOnlyClearsTheCoil) {
    program.text_messages.fill('A');
    // 250 lies beyond 225, the number of the sixteenth message. There is no text to blank, and
    // taking 250 - 210 = 40 as an index would reach past the messages.
    SetRung(0, {128, 128, 128, 128, 128, 128, 128, 128, 128, 148, 88, 250});
    Select(kCellCoil, 0);
    DeleteSelectedElement(ctx);
    EXPECT_EQ(RungText(0), "128 128 128 128 128 128 128 128 128 128 128 128");
    EXPECT_EQ(std::count(program.text_messages.begin(), program.text_messages.end(), 'A'), 16 * 36);
}

TEST_F(EditorTest, CommandsThatChangeNothingDuringASimulation) {
    // With the last rung in use an insertion would normally ask first. The empty message list
    // below shows that a simulation stops the command before the question.
    SetRung(249, {73, 210, 129, 128, 128, 128, 128, 128, 128, 128, 128, 128});
    SetRung(0, {73, 210, 129, 128, 128, 128, 128, 128, 128, 148, 81, 210});
    Select(kCellCoil, 0);
    simulation_running = true;
    LadderProgram before = program;
    DeleteSelectedElement(ctx);
    DeleteSelectedLine(ctx);
    InsertLineAtSelection(ctx);
    CellKeyDown(ctx, kKeyDelete, 0);
    EXPECT_EQ(program, before);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(undo.CanUndoMore());
}

TEST_F(EditorTest, RemovingARungMovesTheRestUpAndClearsUpWiresOfRungZero) {
    for (int rung = 0; rung < kRungCount; ++rung)
        program.rung_comments[static_cast<size_t>(rung)] = "r" + std::to_string(rung);
    // Up wires on rung 0 would lead to a rung that does not exist. When this rung moves to the
    // top, Up with Right keeps only Right (132) and Up alone becomes empty (128).
    SetRung(1, {73, 210, Wires(ConnUp | ConnRight), 128, 128, Wires(ConnUp), 128, 128,
                Wires(ConnUp), 148, 81, 210});
    // This rung moves twice, from 6 to 5 with the first removal and from 5 to 4 with the second,
    // and is then checked in place 4.
    SetRung(6, {74, 210, Wires(ConnUp), 128, 128, 128, 128, 128, 128, 128, 128, 128});
    SetRung(249, {75, 210, 129, 128, 128, 128, 128, 128, 128, 128, 128, 128});

    Select(kCellContact, 0);  // rung 0
    // Delete with Shift removes the whole rung, where DeleteSelectedElement clears only the
    // selected cell.
    CellKeyDown(ctx, kKeyDelete, kShiftOnly);
    EXPECT_EQ(RungText(0), "73 210 132 128 128 128 128 128 128 148 81 210");
    EXPECT_EQ(RungText(248), "75 210 129 128 128 128 128 128 128 128 128 128");
    EXPECT_EQ(RungText(249), "128 128 128 128 128 128 128 128 128 128 128 128");
    EXPECT_EQ(program.rung_comments[0], "r1");
    EXPECT_EQ(program.rung_comments[248], "r249");
    EXPECT_EQ(program.rung_comments[249], "");

    // The argument is a cell index, so rung 4 is given by its first cell, 48. A rung still lies
    // above, so the Up wire (130) remains valid.
    RemoveSelectedRung(program, 4 * 12);  // the rung that moves into place 4 keeps its Up wire
    EXPECT_EQ(RungText(4), "74 210 130 128 128 128 128 128 128 128 128 128");
}

TEST_F(EditorTest, InsertingALineAsksOnlyWhenTheLastRungIsInUse) {
    program.rung_comments[3] = "three";
    // A comment alone does not put rung 249 in use: the first insertion below goes ahead without
    // asking.
    program.rung_comments[249] = "last";
    SetRung(3, {73, 210, 129, 128, 128, 128, 128, 128, 128, 128, 128, 128});
    // There are three contacts to a rung, so contact 9 is the first one of rung 3. The new line
    // takes that place and the old rung moves down with its comment.
    Select(kCellContact, 9);  // rung 3
    InsertLineAtSelection(ctx);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(RungText(3), "128 128 128 128 128 128 128 128 128 128 128 128");
    EXPECT_EQ(RungText(4), "73 210 129 128 128 128 128 128 128 128 128 128");
    EXPECT_EQ(program.rung_comments[4], "three");
    EXPECT_EQ(program.rung_comments[3], "");
    EXPECT_EQ(undo.UndoTop(), 1);

    // One wire is enough to count as used, since an insertion pushes rung 249 out of the program.
    Cell(249 * 12 + 5) = 129;  // only a connection byte in rung 249
    // After No, the program and the undo stack must both be as before, so the undo step may be
    // stored only once the answer is Yes.
    messages.Script({MsgAnswer::No});
    LadderProgram before = program;
    InsertLineAtSelection(ctx);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "This operation will remove last line. Do you want to proceed?");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    EXPECT_EQ(program, before);
    EXPECT_EQ(undo.UndoTop(), 1);

    messages.Script({MsgAnswer::Yes});
    InsertLineAtSelection(ctx);
    // The list was not emptied, so 2 is the earlier question plus this one.
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(RungText(249), "128 128 128 128 128 128 128 128 128 128 128 128");
    EXPECT_EQ(program.rung_comments[249], "");  // the old 248's, empty
    EXPECT_EQ(undo.UndoTop(), 2);
}

TEST_F(EditorTest, JoiningLinkReplacesTheContact) {
    SetRung(0, {73, 210, 129, 74, 211, 129, 128, 128, 128, 128, 128, 128});
    Select(kCellContact, 1);
    ReplaceWithJoiningLink(ctx);
    // A joining link fills both bytes of the contact, code and number, with 133, so the old number
    // 211 does not linger.
    EXPECT_EQ(RungText(0), "73 210 129 133 133 129 128 128 128 128 128 128");
}

TEST(ElementParameters, DecodesBothNumberFormsAndRefusesOthers) {
    // 212 - 210 and, in the older form below, 51 - 49 both give block 2, counted from 0.
    auto d = DecodeElementParameters(84, 212);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dialog, BlockDialog::Timer);
    EXPECT_EQ(d->block, 2);
    auto older = DecodeElementParameters(110, 51);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->block, 2);
    EXPECT_EQ(DecodeElementParameters(156, 225)->dialog, BlockDialog::TimeSwitch);
    EXPECT_EQ(DecodeElementParameters(114, 210)->dialog, BlockDialog::TextMessage);
    // Analog functions end at A12, number 221, while timers go on to 225. The upper limit
    // therefore depends on the kind of element.
    EXPECT_EQ(DecodeElementParameters(91, 221)->block, 11);
    EXPECT_FALSE(DecodeElementParameters(91, 222));  // A12 is the last analog function
    EXPECT_FALSE(DecodeElementParameters(84, 226));  // beyond T16
    EXPECT_FALSE(DecodeElementParameters(84, 40));   // no number at all
    EXPECT_FALSE(DecodeElementParameters(73, 210));  // inputs have no parameters
    EXPECT_FALSE(DecodeElementParameters(128, 128));
}

// Exactly these codes open a window, normally open or closed; every other byte opens none.
TEST(ElementParameters, WindowOfEveryCode) {
    struct Opens {
        uint8_t no, nc;
        BlockDialog dialog;
        int toolbox_category;
        OperandKind kind;
    };
    // The closed code is the open one plus 26, except for the time switch, 146 and 156.
    const Opens opens[] = {
        {84, 110, BlockDialog::Timer, 1, OperandKind::Timers},
        {67, 93, BlockDialog::Counter, 2, OperandKind::Counters},
        {65, 91, BlockDialog::Analog, 4, OperandKind::AnalogFunctions},
        {146, 156, BlockDialog::TimeSwitch, 5, OperandKind::TimeSwitches},
        {88, 114, BlockDialog::TextMessage, 9, OperandKind::TextMessages},
        {80, 106, BlockDialog::Compare, 10, OperandKind::CompareCounters},
    };
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const Opens* expected = nullptr;
        for (const Opens& o : opens)
            if (code == o.no || code == o.nc) expected = &o;
        // 211 is block 1, valid for all six kinds, so the code alone decides whether a window
        // opens.
        const auto decoded = DecodeElementParameters(static_cast<uint8_t>(code), 211);
        ASSERT_EQ(decoded.has_value(), expected != nullptr);
        if (!expected) continue;
        EXPECT_EQ(decoded->dialog, expected->dialog);
        EXPECT_EQ(decoded->block, 1);
        EXPECT_EQ(decoded->toolbox_category, expected->toolbox_category);
        EXPECT_EQ(decoded->kind, expected->kind);
    }
}

TEST_F(EditorTest, ParametersOpenModallyAndRefreshTheToolboxComments) {
    // 80 + 26 is the closed form of the compare contact, and 212 is block 2, which gives the "5 2"
    // in the log.
    SetRung(0, {80 + 26, 212, 129, 128, 128, 128, 128, 128, 128, 128, 128, 128});
    program.comments_p[2] = "level";
    // Category 10 is the one of the compare blocks. Since the toolbox is showing it, its comment
    // boxes are filled again after the window closes.
    state.toolbox_category = 10;
    Select(kCellContact, 0);
    OpenElementParameters(ctx);
    EXPECT_EQ(view.dialog_log, std::vector<std::string>{"show 5 2 modal"});
    ASSERT_EQ(view.filled_boxes.size(), 16u);
    EXPECT_EQ(view.filled_boxes[2], "level");
    // The flag has to be set while the boxes are written and cleared afterwards; these two checks
    // cover both halves.
    EXPECT_TRUE(view.filled_while_flag_set);
    EXPECT_FALSE(state.filling_comment_boxes);
    EXPECT_EQ(view.checks, 1);
}

TEST_F(EditorTest, ParametersDuringASimulationReopenAnOpenWindowModeless) {
    SetRung(0, {128, 128, 133, 133, 133, 133, 133, 133, 133, 67, 67, 213});
    Select(kCellCoil, 0);
    simulation_running = true;
    // The window is marked as loaded, so it must be unloaded before it is shown again, now for
    // block 213 - 210 = 3. Shown modeless, it leads to no refill of the comment boxes.
    view.loaded = {BlockDialog::Counter};
    OpenElementParameters(ctx);
    EXPECT_EQ(view.dialog_log, (std::vector<std::string>{"unload 1", "show 1 3 modeless"}));
    EXPECT_TRUE(view.filled_boxes.empty());

    SetRung(1, {128, 128, 133, 133, 133, 133, 133, 133, 133, 148, 88, 210});
    view.loaded.insert(BlockDialog::TextMessage);
    Select(kCellCoil, 1);
    OpenElementParameters(ctx);
    EXPECT_EQ(view.dialog_log.back(), "show 4 0 modeless");  // the soft text window stays loaded
    // Three entries are the two from the counter and one for this window, so no unload was logged
    // in between.
    EXPECT_EQ(view.dialog_log.size(), 3u);
}

TEST_F(EditorTest, ParametersOfABadNumberOpenNothingButStillCheck) {
    // 250 is past T16, number 225, so no block can be decoded. The check of the program still has
    // to run once.
    SetRung(0, {84, 250, 129, 128, 128, 128, 128, 128, 128, 128, 128, 128});
    Select(kCellContact, 0);
    OpenElementParameters(ctx);
    EXPECT_TRUE(view.dialog_log.empty());
    EXPECT_EQ(view.checks, 1);
}

TEST_F(EditorTest, GoToCellScrollsOnlyWhenNeededAndSelectsTheCell) {
    struct Case {
        int top_before, cell, top_after, kind, screen_index;
    };
    // Screen indexes count from the top rung shown. Cell 2998 is slot 10 of rung 249, a coil: with
    // 240 on top it is 249 - 240 = 9. Slot 4 of rung 245 is contact 1 on screen rung 5, so 5 * 3 +
    // 1 = 16. Rung 25 is already visible below 20, so the view does not scroll.
    for (Case c :
         {Case{0, 2998, 240, kCellCoil, 9}, Case{0, 245 * 12 + 4, 240, kCellContact, 16},
          Case{20, 5 * 12 + 8, 0, kCellConnection, 17}, Case{20, 25 * 12 + 9, 20, kCellCoil, 5},
          Case{0, 120 * 12, 120, kCellContact, 0}}) {
        SCOPED_TRACE(c.cell);
        state.top_rung = c.top_before;
        view.scroll_values.clear();
        EXPECT_TRUE(GoToCell(ctx, c.cell));
        EXPECT_EQ(state.top_rung, c.top_after);
        EXPECT_EQ(view.scroll_values.size(), c.top_after != c.top_before ? 1u : 0u);
        EXPECT_EQ(state.selected_cell_kind, c.kind);
        EXPECT_EQ(state.selected_screen_index, c.screen_index);
        EXPECT_EQ(view.highlighted.size(), 1u);
        // The saved kind is stored as the kind plus one, while the saved index is the screen index
        // unchanged.
        EXPECT_EQ(state.saved_cell_kind, c.kind + 1);
        EXPECT_EQ(state.saved_cell_index, c.screen_index);
    }
    // A refused cell must leave the scroll position and the selection alone, so the index has to
    // be checked before either is changed.
    EditorState before = state;
    EXPECT_FALSE(GoToCell(ctx, 2999));
    EXPECT_FALSE(GoToCell(ctx, -1));
    EXPECT_EQ(state.top_rung, before.top_rung);
    EXPECT_EQ(state.selected_cell_index, before.selected_cell_index);
}

}  // namespace
}  // namespace plinkqv
