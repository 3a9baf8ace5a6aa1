/*
 * Turns the selected cell or rung into the clipboard's text and back, and checks the cells, the
 * undo depth, the messages and the selection left behind. PerformCutCopy returns the text and
 * PerformPaste takes one; both work on the current selection, so a test selects first.
 * PasteCellText is called directly where just the writing matters, and ParseClipboardCellText
 * reads the form of a text alone. A foreign text is passed over in silence, a broken one gives a
 * message, and neither changes the ladder cells.
 */
#include "editor/clipboard_cell_text.h"

#include "editor/cell_selection.h"
#include "editor/editor_window_logic.h"
#include "editor/mouse_editing.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

using test::EditorTest;

const std::string kEmptyLine =
    " ZelmoCutCopyPaste: Line: Number of Elements: 12, c1+0: 128, c1+1: 128, c1+2: 128, "
    "c1+3: 128, c1+4: 128, c1+5: 128, c1+6: 128, c1+7: 128, c1+8: 128, c1+9: 128, c1+10: 128, "
    "c1+11: 128";

// Takes strings and counts them itself, so a test can pass a non-number or a wrong count of
// values: {"1", "2"} ends in "2, c1+0: 1, c1+1: 2".
std::string ElementText(const std::vector<std::string>& values) {
    std::string text =
        " ZelmoCutCopyPaste: Element: Number of Elements: " + std::to_string(values.size());
    for (size_t k = 0; k < values.size(); ++k)
        text += ", c1+" + std::to_string(k) + ": " + values[k];
    return text;
}

class ClipboardTest : public EditorTest {
protected:
    // Selects rung `row` of the view with its rung button, as a line operation needs.
    void SelectWholeRung(int row) {
        // Contacts are counted three to a row, so row 5 starts with contact 15.
        SelectCell(ctx, kCellContact, row * 3);
        SelectRung(ctx, row);
    }
};

TEST_F(ClipboardTest, TextsOfAnEmptyRungAndOfTheFirstContact) {
    SelectWholeRung(0);
    EXPECT_EQ(PerformCutCopy(ctx, false, true), kEmptyLine);
    Select(kCellContact, 0);
    // Value 0 is the kind, 0 for a contact and 2 for a coil. Values 1 to 7 run from three cells
    // before the code to three after it. For the very first contact the three before would lie
    // ahead of the program and are given as 0.
    EXPECT_EQ(PerformCutCopy(ctx, false, false),
              ElementText({"0", "0", "0", "0", "128", "128", "128", "128"}));
    EXPECT_FALSE(undo.CanUndoMore());  // copies take no undo point
}

TEST_F(ClipboardTest, ElementTextOfACoilCarriesItsNeighbours) {
    SetRung(0, {73, 210, 133, 133, 133, 133, 133, 214, 133, 84, 84, 212});
    SetRung(1, {74, 211, 129, 128, 128, 128, 128, 128, 128, 128, 128, 128});
    Select(kCellCoil, 0);
    // The letter is cell 10, so the text starts at cell 7, with 214, and ends with cells 0 and 1
    // of the next rung, 74 and 211.
    EXPECT_EQ(CopyElementText(ctx, false),
              ElementText({"2", "214", "133", "84", "84", "212", "74", "211"}));
    Select(kCellCoil, 9);  // rung 9: the next rung is read too
    SetRung(9, {128, 128, 128, 128, 128, 128, 128, 128, 128, 148, 81, 210});
    // The coil is read before it is emptied: the text still has 148, 81, 210 while the rung ends
    // up all 128.
    EXPECT_EQ(CopyElementText(ctx, true),
              ElementText({"2", "128", "128", "148", "81", "210", "128", "128"}));
    EXPECT_EQ(RungText(9), "128 128 128 128 128 128 128 128 128 128 128 128");
}

TEST_F(ClipboardTest, LineCutAndPasteRestoresTheRungElsewhere) {
    const std::array<int, 12> rung5 = {73, 210, 133, 99, 211, 133, 133, 133, 133, 83, 77, 212};
    SetRung(5, rung5);
    SetRung(6, {74, 212, 129, 128, 128, 128, 128, 128, 128, 148, 81, 211});
    // Saved before the cut, which takes the rung out and closes the gap with the one below.
    std::string saved5 = RungText(5);
    SelectWholeRung(5);
    std::optional<std::string> text = PerformCutCopy(ctx, true, true);
    ASSERT_TRUE(text);
    EXPECT_EQ(RungText(5), "74 212 129 128 128 128 128 128 128 148 81 211");  // rung 6 moved up
    EXPECT_EQ(state.selected_rung, -1);
    EXPECT_EQ(undo.UndoTop(), 1);

    SelectWholeRung(8);
    PerformPaste(ctx, *text, true);
    EXPECT_EQ(RungText(8), saved5);
    EXPECT_EQ(undo.UndoTop(), 2);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ClipboardTest, LineCommandsWithoutASelectedRungChangeNothing) {
    SetRung(0, {73, 210, 129, 128, 128, 128, 128, 128, 128, 128, 128, 128});
    Select(kCellContact, 0);
    LadderProgram before = program;
    // Without a selected rung the result is an empty text, whereas a running simulation gives no
    // value at all.
    EXPECT_EQ(PerformCutCopy(ctx, true, true), "");
    PerformPaste(ctx, kEmptyLine, true);
    EXPECT_EQ(program, before);
    EXPECT_FALSE(undo.CanUndoMore());
}

TEST_F(ClipboardTest, ElementPasteWritesOnlyCodeAndNumberOntoTheSameKind) {
    SetRung(0, {73, 210, 133, 128, 128, 128, 128, 128, 128, 148, 81, 210});
    Select(kCellContact, 0);
    std::string contact = *PerformCutCopy(ctx, false, false);
    Select(kCellCoil, 0);
    std::string coil = *PerformCutCopy(ctx, false, false);

    SetRung(3, {128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128});
    Select(kCellContact, 10);  // rung 3, column 2
    PerformPaste(ctx, contact, false);
    // The text also carries the link 133 beside the contact, but the paste leaves cells 2 and 5 of
    // the target at 128.
    EXPECT_EQ(RungText(3), "128 128 128 73 210 128 128 128 128 128 128 128");
    PerformPaste(ctx, coil, false);  // a coil onto a contact: nothing
    EXPECT_EQ(RungText(3), "128 128 128 73 210 128 128 128 128 128 128 128");
    Select(kCellCoil, 3);
    PerformPaste(ctx, coil, false);
    // For a coil the function 148 comes along with the letter and number.
    EXPECT_EQ(RungText(3), "128 128 128 73 210 128 128 128 128 148 81 210");
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(view.refreshes.back(), true);
}

TEST_F(ClipboardTest, NumbersAreReadTheClassicWay) {
    struct Case {
        const char* value;
        int code;
    };
    // Spaces are skipped, reading stops at the first character that fits no number, exponents
    // count, and halves go to the even neighbour: 72.5 gives 72, 73.5 gives 74.
    for (Case c : {Case{"73", 73}, Case{" 7 3 ", 73}, Case{"+74", 74}, Case{"72.5", 72},
                   Case{"73.5", 74}, Case{"75abc", 75}, Case{"1e2", 100}}) {
        SCOPED_TRACE(c.value);
        Select(kCellContact, 0);
        PasteCellText(ctx, ElementText({"0", "0", "0", "0", c.value, "211", "0", "0"}), true);
        EXPECT_EQ(Cell(0), c.code);
        EXPECT_EQ(Cell(1), 211);
    }
    // The last round left 100 here. A text without digits reads as 0, and 0 is not written, so
    // code and number both stay.
    Cell(0) = 73;
    PasteCellText(ctx, ElementText({"0", "0", "0", "0", "x", "", "0", "0"}),
                  true);  // no digits: 0, not written
    EXPECT_EQ(Cell(0), 73);
    EXPECT_EQ(Cell(1), 211);
}

TEST_F(ClipboardTest, ForeignOrIncompleteTextsWriteNothingAndSayNothing) {
    SetRung(0, {73, 210, 129, 128, 128, 128, 128, 128, 128, 148, 81, 210});
    SelectWholeRung(0);
    LadderProgram before = program;
    // The number of pairs agrees with the stated 14, but key c1+13 is replaced by c1+14, so
    // counting the pairs would not notice the gap.
    std::string fourteen_keys_thirteen_present = " ZelmoCutCopyPaste: Line: Number of Elements: 14";
    for (int k = 0; k < 13; ++k)
        fourteen_keys_thirteen_present += ", c1+" + std::to_string(k) + ": 1";
    fourteen_keys_thirteen_present += ", c1+14: 1";  // c1+13 is the one missing
    // The element text is whole, yet foreign here, because the paste is asked for a line.
    for (const std::string& text :
         {std::string("hello"), std::string(""),
          ElementText({"0", "0", "0", "0", "73", "210", "0", "0"}),
          std::string(" ZelmoCutCopyPaste: Line: 12, c1+0: 1"),
          std::string(
              " ZelmoCutCopyPaste: Line: Number of Elements: 12, c1+0: 1, c1+1: 1, c1+3: 1"),
          fourteen_keys_thirteen_present}) {
        SCOPED_TRACE(text);
        PasteCellText(ctx, text, false);
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.back().text;
    }
    EXPECT_EQ(program, before);
    EXPECT_TRUE(messages.messages.empty());

    PerformPaste(ctx, "hello", false);  // still leaves an undo step behind
    EXPECT_TRUE(undo.CanUndoMore());
    EXPECT_EQ(program.ladder_cells, before.ladder_cells);
}

TEST_F(ClipboardTest, BrokenTextsWriteNothingAtAllAndSaySo) {
    SetRung(0, {73, 210, 129, 128, 128, 128, 128, 128, 128, 148, 81, 210});
    // A bad_index of -1 matches no k, so the text is well formed and just its count is wrong for a
    // rung.
    auto line = [](int count, int bad_index, const std::string& bad) {
        std::string text = " ZelmoCutCopyPaste: Line: Number of Elements: " + std::to_string(count);
        for (int k = 0; k < count; ++k)
            text += ", c1+" + std::to_string(k) + ": " + (k == bad_index ? bad : "1");
        return text;
    };
    struct Case {
        std::string text;
        ClipboardError error;
        int top_rung;
    };
    // A cell is a byte, so 300, -1 and 70000 overflow; a rung is twelve values, so 11, 13 and 14
    // are out of range. The last two texts break the form itself, one without any value and one
    // without the comma between two.
    std::vector<Case> cases = {
        {line(12, 11, "300"), ClipboardError::Overflow, 0},  // the first eleven values are fine
        {line(12, 3, "-1"), ClipboardError::Overflow, 0},
        {line(12, 0, "70000"), ClipboardError::Overflow, 0},
        {line(13, -1, ""), ClipboardError::SubscriptOutOfRange, 0},
        {line(11, -1, ""), ClipboardError::SubscriptOutOfRange, 0},
        {line(14, -1, ""), ClipboardError::SubscriptOutOfRange, 0},
        {" ZelmoCutCopyPaste: Line: Number of Elements: 12", ClipboardError::InvalidArgument, 0},
        {" ZelmoCutCopyPaste: Line: Number of Elements: 2, c1+0: 1 c1+1: 1",
         ClipboardError::InvalidArgument, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.messages.clear();
        SelectWholeRung(0);
        LadderProgram before = program;
        PasteCellText(ctx, c.text, false);
        // The values have to be checked before the first is written, or the row with 300 in last
        // place would leave eleven new cells behind.
        EXPECT_EQ(program, before);
        ASSERT_EQ(MessageTexts(), std::vector<std::string>{ClipboardErrorText(c.error)});
        EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);
    }

    messages.messages.clear();
    Select(kCellContact, 0);
    PasteCellText(ctx, ElementText({"0", "0", "0", "0", "300", "211", "0", "0"}), true);
    PasteCellText(ctx, ElementText({"0", "0", "0", "0", "74", "211", "0"}), true);
    EXPECT_EQ(Cell(0), 73);
    EXPECT_EQ(Cell(1), 210);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{ClipboardErrorText(ClipboardError::Overflow),
                                        ClipboardErrorText(ClipboardError::SubscriptOutOfRange)}));
}

// The other tests compare messages with the result of this function, so the wording itself is
// pinned here.
TEST(ClipboardErrorText, TheWordsOfEachError) {
    EXPECT_EQ(ClipboardErrorText(ClipboardError::SubscriptOutOfRange), "Subscript out of range");
    EXPECT_EQ(ClipboardErrorText(ClipboardError::Overflow), "Overflow");
    EXPECT_EQ(ClipboardErrorText(ClipboardError::InvalidArgument),
              "Invalid procedure call or argument");
}

// The reader alone: the values of a text of ours, nothing for a foreign or incomplete one, the
// cause of a broken one. It checks the form only; the count and the byte range are the paste's.
TEST(ParseClipboardCellText, ValuesNothingOrTheCause) {
    const std::string marker = " ZelmoCutCopyPaste: Line: Number of Elements: ";
    struct Case {
        std::string text;
        bool element;
        // No values together with no error means the text is foreign or incomplete; an empty
        // vector is a text of ours that holds no values, as in the row with count 0.
        std::optional<std::vector<int>> values;  // when read
        std::optional<ClipboardError> error;
    } cases[] = {
        {marker + "2, c1+0: 300, c1+1: -4", false, std::vector<int>{300, -4}, std::nullopt},
        {ElementText({"1", "2"}), true, std::vector<int>{1, 2}, std::nullopt},
        {marker + "0, ", false, std::vector<int>{}, std::nullopt},
        {ElementText({"1", "2"}), false, std::nullopt, std::nullopt},  // an element is no line
        {marker + "2, c1+1: 1", false, std::nullopt, std::nullopt},    // c1+0 missing
        {marker + "2, c1+0: 1", false, std::nullopt, ClipboardError::InvalidArgument},
        {marker + "2", false, std::nullopt, ClipboardError::InvalidArgument},
        {marker + "99999, c1+0: 1", false, std::nullopt, ClipboardError::Overflow},
        {marker + "1, c1+0: 40000", false, std::nullopt, ClipboardError::Overflow},
    };
    // The parser lets 300 and -4 through, which the paste refuses for a cell, but 40000 overflows
    // in the parser already. A missing c1+0 makes the text incomplete, while a text that ends
    // after c1+0 with one value still due is broken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Result<ClipboardValues, ClipboardError> parsed = ParseClipboardCellText(c.text, c.element);
        if (c.error) {
            ASSERT_FALSE(parsed.ok());
            EXPECT_EQ(parsed.error(), *c.error);
        } else {
            ASSERT_TRUE(parsed.ok());
            EXPECT_EQ(*parsed, c.values);
        }
    }
}

TEST_F(ClipboardTest, CutOfAnElementEmptiesItAndKeepsItsWires) {
    program.text_messages.fill('A');
    SetRung(0, {73, 210, 133, 128, 128, 128, 128, 128, 128, 148, 88, 210});
    Select(kCellContact, 0);
    PerformCutCopy(ctx, true, false);
    Select(kCellCoil, 0);
    PerformCutCopy(ctx, true, false);
    // The link in cell 2 stays 133, and the coil loses its function as well as letter and number.
    EXPECT_EQ(RungText(0), "128 128 133 128 128 128 128 128 128 128 128 128");
    EXPECT_EQ(std::count(program.text_messages.begin(), program.text_messages.end(), 'A'), 16 * 36);
    EXPECT_EQ(undo.UndoTop(), 2);
}

TEST_F(ClipboardTest, NothingHappensDuringASimulation) {
    // With a rung selected, a missing selection cannot be the cause of the refusal, and the
    // selection survives where a real cut would end it.
    SelectWholeRung(0);
    simulation_running = true;
    EXPECT_FALSE(PerformCutCopy(ctx, true, true));
    PerformPaste(ctx, kEmptyLine, true);
    EXPECT_FALSE(undo.CanUndoMore());
    EXPECT_EQ(state.selected_rung, 0);
}

TEST_F(ClipboardTest, TheSelectionIsRestoredAfterwards) {
    Select(kCellCoil, 4);
    PerformCutCopy(ctx, false, false);
    EXPECT_EQ(state.saved_cell_kind, kSavedCoil);
    EXPECT_EQ(state.saved_cell_index, 4);
    EXPECT_EQ(state.selected_cell_kind, kCellCoil);
    EXPECT_EQ(state.selected_screen_index, 4);
    EXPECT_EQ(view.highlighted.size(), 1u);
}

// A line is taken with a rung button, an element with a click; whatever the command, only the
// cell selected again stays in the selection colour, and the next rung button paints its own rung
// alone.
TEST_F(ClipboardTest, OnlyTheRestoredCellStaysHighlighted) {
    using Cells = std::set<std::pair<int, int>>;
    // Rung 5 has contacts and connections 5 * 3 = 15 to 17 and coil 5, seven cells in a set, so
    // the order of painting does not matter.
    const Cells rung_5 = {{kCellContact, 15},    {kCellContact, 16},    {kCellContact, 17},
                          {kCellConnection, 15}, {kCellConnection, 16}, {kCellConnection, 17},
                          {kCellCoil, 5}};
    const std::string line = *PerformCutCopy(ctx, false, true);  // rung 0, empty
    struct Case {
        const char* name;
        bool line, cut, paste;
        // A line command ends on the first contact of rung 1, contact 3; an element command on the
        // coil it was given.
        Cells after;
    };
    const Case cases[] = {
        {"Copy Line", true, false, false, {{kCellContact, 3}}},
        {"Cut Line", true, true, false, {{kCellContact, 3}}},
        {"Paste Line", true, false, true, {{kCellContact, 3}}},
        {"Copy", false, false, false, {{kCellCoil, 1}}},
        {"Cut", false, true, false, {{kCellCoil, 1}}},
        {"Paste", false, false, true, {{kCellCoil, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.highlighted.clear();
        if (c.line) {
            RungButtonReleased(ctx, 1, kLeftButton, true);
            ASSERT_EQ(view.highlighted.size(), 7u);
        } else {
            Select(kCellCoil, 1);
        }
        // In the "Paste" row the text is no element text, so nothing is written, yet the cell must
        // still be selected again.
        if (c.paste)
            PerformPaste(ctx, line, c.line);
        else
            PerformCutCopy(ctx, c.cut, c.line);
        EXPECT_EQ(state.selected_rung, -1);
        EXPECT_EQ(view.highlighted, c.after);
        // A highlight left over from the command would show up here as an extra cell in the set.
        RungButtonReleased(ctx, 5, kLeftButton, true);
        EXPECT_EQ(view.highlighted, rung_5);
        SelectRung(ctx, -1);
    }
}

}  // namespace
}  // namespace plinkqv
