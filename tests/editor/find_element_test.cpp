/*
 * Checks the search for a ladder element from the typed category and number to the selected cell.
 * An element is stored as a code byte followed by a number byte, which is 209 plus the number, and
 * each category has one code for normally open and one for normally closed. Validation turns the
 * input into a letter and a number byte, FindElementCell scans the program for the pair, and
 * FindSearch remembers the first hit so that repeated calls can tell when the search has come
 * round.
 */
#include "editor/find_element.h"

#include "editor/cell_selection.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

using test::EditorTest;

struct CaptionRecorder : test::NullFindDialogView {
    void SetFindButtonCaption(const std::string& caption) override { captions.push_back(caption); }
    std::vector<std::string> captions;
};

class FindTest : public EditorTest {
protected:
    CaptionRecorder captions;
    TextService texts;
    // Must stay below captions: members are built in order of declaration, and the search sets its
    // first caption, "&Find", while it is being constructed.
    FindSearch search{captions, texts};
};

TEST_F(FindTest, ValidationNamesTheMissingCategoryOrTheBadNumber) {
    struct Case {
        const char* category;
        const char* number;
        int message;  // 0: accepted
        int code;
    };
    // Accepted numbers become 209 plus the number, so M 32 gives 241 and I 8 gives 217. An unknown
    // category such as Y gets the same message as an empty one, and an empty number counts as out
    // of range.
    for (Case c : {Case{"", "3", 4228, 0}, Case{"Y", "3", 4228, 0}, Case{"I", "9", 4229, 0},
                   Case{"I", "", 4229, 0}, Case{"T", "0", 4229, 0}, Case{"Q", "5", 4229, 0},
                   Case{"M", "32", 0, 241}, Case{"RTC", "16", 0, 225}, Case{"I", "8", 0, 217},
                   Case{"A", "12", 0, 221}}) {
        SCOPED_TRACE(std::string(c.category) + " " + c.number);
        messages.messages.clear();
        bool ok = search.ValidateFindInput(c.category, c.number, messages);
        EXPECT_EQ(ok, c.message == 0);
        if (c.message == 0) {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(search.number_code, c.code);
            EXPECT_EQ(search.letter, c.category);
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            const RecordedMessage& m = messages.messages[0];
            EXPECT_EQ(m.text, c.message == 4228
                                  ? "Please select the category."
                                  : "The entered number is invalid for selected category.");
            EXPECT_EQ(m.icon, c.message == 4228 ? MsgIcon::Information : MsgIcon::Warning);
            EXPECT_EQ(m.title, "P-LINK QV");
        }
    }
}

// The dialog's list in its order: each category takes numbers 1 to its highest and finds its
// normally-open and normally-closed cells.
TEST_F(FindTest, EveryCategoryOfTheListTakesItsNumbersAndFindsBothCodes) {
    struct Row {
        const char* letter;
        uint8_t no, nc;
        int highest;
    };
    const Row rows[] = {
        {"A", 65, 91, 12}, {"C", 67, 93, 16},     {"I", 73, 99, 8},   {"J", 74, 100, 8},
        {"K", 75, 101, 8}, {"L", 76, 102, 8},     {"M", 77, 103, 32}, {"P", 80, 106, 16},
        {"Q", 81, 107, 4}, {"RTC", 146, 156, 16}, {"T", 84, 110, 16}, {"U", 85, 111, 4},
        {"V", 86, 112, 4}, {"W", 87, 113, 4},     {"Z", 90, 116, 4},  {"X", 88, 114, 16},
    };
    // Stops the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(std::size(rows), FindCategories().size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.letter);
        EXPECT_EQ(std::string(FindCategories()[i].letter), row.letter);
        EXPECT_EQ(FindCategoryOf(row.letter), &FindCategories()[i]);
        messages.messages.clear();
        EXPECT_TRUE(search.ValidateFindInput(row.letter, std::to_string(row.highest), messages));
        EXPECT_EQ(search.number_code, 209 + row.highest);
        EXPECT_FALSE(
            search.ValidateFindInput(row.letter, std::to_string(row.highest + 1), messages));
        // The messages were cleared before the two calls, so a single one means that the highest
        // number passed silently and the next one was refused.
        EXPECT_EQ(messages.messages.size(), 1u);

        // Removes the former row's cells, which would otherwise still be in the program.
        ResetToNewProgram(program);
        Cell(3 * 12 + 3) = row.no;
        Cell(3 * 12 + 4) = 211;
        Cell(9 * 12 + 6) = row.nc;
        Cell(9 * 12 + 7) = 211;
        // The start index is included in the search. From 0 the normally open cell at 3 * 12 + 3 =
        // 39 comes first; from 40 the next match is the normally closed one at 9 * 12 + 6 = 114.
        EXPECT_EQ(FindElementCell(program, row.letter, 211, true, 0), 39);
        EXPECT_EQ(FindElementCell(program, row.letter, 211, true, 40), 114);
        EXPECT_EQ(FindElementCell(program, row.letter, 212, true, 0), -1);
    }
}

TEST_F(FindTest, FindElementCellMatchesBothCodesAndTheExactNumber) {
    Cell(5 * 12 + 3) = 110;  // t3, normally closed
    Cell(5 * 12 + 4) = 212;
    Cell(7 * 12 + 0) = 84;  // T13
    Cell(7 * 12 + 1) = 222;
    Cell(249 * 12 + 10) = 84;  // T3 coil on the last rung
    Cell(249 * 12 + 11) = 212;
    EXPECT_EQ(FindElementCell(program, "T", 212, true, 0), 63);
    // The coil on the last rung is at 249 * 12 + 10 = 2998. A start at 2999, the last byte, leaves
    // only its number and finds nothing.
    EXPECT_EQ(FindElementCell(program, "T", 212, true, 64), 2998);
    EXPECT_EQ(FindElementCell(program, "T", 212, true, 2999), -1);
    EXPECT_EQ(FindElementCell(program, "T", 222, true, 0), 84);
    EXPECT_EQ(FindElementCell(program, "T", 210, true, 0), -1);
    EXPECT_EQ(FindElementCell(program, "C", 212, true, 0), -1);
    EXPECT_EQ(FindElementCell(program, "Y", 212, true, 0), -1);
    // A negative start behaves like 0.
    EXPECT_EQ(FindElementCell(program, "T", 212, true, -5), 63);
}

TEST_F(FindTest, PrintoutsSearchFromTheFirstCell) {
    Cell(0) = 73;
    Cell(1) = 210;
    // The operand is counted from zero here: 0 stands for number byte 210, the element I1.
    EXPECT_TRUE(OperandOccurs(program, "I", 0));
    EXPECT_FALSE(OperandOccurs(program, "I", 1));
}

TEST_F(FindTest, SearchGoesContactCoilThenWrapsBackToIdle) {
    Cell(5 * 12 + 3) = 110;  // t3 in rung 5
    Cell(5 * 12 + 4) = 212;
    Cell(40 * 12 + 9) = CoilTrigger;  // T3 coil in rung 40
    Cell(40 * 12 + 10) = 84;
    Cell(40 * 12 + 11) = 212;
    SelectCell(ctx, kCellContact, 0);
    ASSERT_EQ(captions.captions, std::vector<std::string>{"&Find"});

    search.Find(ctx, "T", "3");
    EXPECT_EQ(state.selected_cell_index, 63);
    EXPECT_EQ(state.selected_cell_kind, kCellContact);
    EXPECT_EQ(captions.captions.back(), "&Find Next");

    search.Find(ctx, "T", "3");
    // The hit is the coil's code byte, 40 * 12 + 10 = 490, not the trigger byte before it.
    EXPECT_EQ(state.selected_cell_index, 490);
    EXPECT_EQ(state.selected_cell_kind, kCellCoil);
    EXPECT_EQ(state.top_rung, 40);
    EXPECT_TRUE(messages.messages.empty());

    // No match is left after 490, so the search starts over and meets its first hit again. It
    // reports this, selects that cell once more and goes back to idle, with first_hit_index at -1
    // and the first caption.
    search.Find(ctx, "T", "3");
    EXPECT_EQ(state.selected_cell_index, 63);
    EXPECT_EQ(state.top_rung, 0);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Application has searched the whole document."});
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(captions.captions.back(), "&Find");
    EXPECT_EQ(search.first_hit_index, -1);
}

TEST_F(FindTest, TheOnlyOccurrenceUnderTheSelectionIsFoundByTheSecondPass) {
    Cell(2 * 12 + 6) = 77;  // M32
    Cell(2 * 12 + 7) = 241;
    SelectCell(ctx, kCellContact, 8);  // that very contact
    // Contact 8 is byte 2 * 12 + 6 = 30. The search begins after the selected cell, so the first
    // pass misses it and only the pass from the start of the program finds it. That still counts
    // as a first hit, not as a completed round.
    search.Find(ctx, "M", "32");
    EXPECT_EQ(state.selected_cell_index, 30);
    EXPECT_EQ(search.first_hit_index, 30);
    search.Find(ctx, "M", "32");
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Application has searched the whole document."});
}

TEST_F(FindTest, NothingFoundSaysSoAndAFieldChangeStartsAgain) {
    SelectCell(ctx, kCellContact, 0);
    search.Find(ctx, "Q", "2");
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Application cannot find data you're searching for."});
    EXPECT_EQ(captions.captions.back(), "&Find");
    // A failed search must leave the selection where it was.
    EXPECT_EQ(state.selected_cell_index, 0);

    Cell(0) = 81;
    Cell(1) = 211;
    search.Find(ctx, "Q", "2");
    // 0 is a real hit, the first cell of the program, which is why idle is marked by -1.
    EXPECT_EQ(search.first_hit_index, 0);
    // Forgets the first hit, so the next Find is a new search and not a continuation with outdated
    // input.
    search.FieldChanged();
    EXPECT_EQ(search.first_hit_index, -1);
    EXPECT_EQ(captions.captions.back(), "&Find");
    search.Find(ctx, "", "2");  // a new search validates again
    EXPECT_EQ(MessageTexts().back(), "Please select the category.");
}

}  // namespace
}  // namespace plinkqv
