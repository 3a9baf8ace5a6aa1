// The operand comment editor's rules: the tabs a program shows, the row labels, the editing box's
// filter and moves, and what reaches the program on Apply, OK and Cancel.
#include <gtest/gtest.h>

#include "printing/all_comments.h"

namespace plinkqv::test {
namespace {

// Notes the calls in their order, so a test can compare the whole sequence, and an empty list
// proves that the view was left alone.
struct RecordingCommentView : CommentEditorView {
    void ShowElementComments() override { steps.push_back("ShowElementComments"); }
    void SelectToolboxCategory() override { steps.push_back("SelectToolboxCategory"); }
    std::vector<std::string> steps;
};

// Turns the tab pointers into readable keys and keeps their order, so the comparisons check the
// order of the tabs too.
std::vector<std::string> Keys(const std::vector<const CommentTab*>& tabs) {
    std::vector<std::string> keys;
    for (const CommentTab* tab : tabs) keys.push_back(tab->key);
    return keys;
}

// The tabs that stay whichever modules are fitted. Keys are compared letter by letter, so "Comapre
// Counters" has to be written just so.
const std::vector<std::string> kFromTimers{
    "Timers",           "Counters",      "Comapre Counters", "Auxiliary Relays",
    "Analog Functions", "Time Switches", "Z Keys",           "Soft text"};

TEST(CommentTabs, MissingModulesAndModelZeroRemoveTheirTabs) {
    // With the middle module alone there are 4 + 8 = 12 tabs. No module leaves 10 and all three
    // give 16, as checked below.
    std::vector<std::string> b_only{"Input I", "Input K", "Output Q", "Output V"};
    b_only.insert(b_only.end(), kFromTimers.begin(), kFromTimers.end());
    EXPECT_EQ(Keys(ShownCommentTabs(1, {0, 1, 0})), b_only);

    std::vector<std::string> model0 = b_only;
    // Model 0 differs from model 1 by this one tab.
    std::erase(model0, "Analog Functions");
    EXPECT_EQ(Keys(ShownCommentTabs(0, {0, 1, 0})), model0);
    EXPECT_EQ(ShownCommentTabs(1, {1, 1, 1}).size(), 16u);
    EXPECT_EQ(ShownCommentTabs(1, {0, 0, 0}).size(), 10u);
}

TEST(CommentTabs, RowLabelsAndCaptions) {
    // The label starts with the operand's short name, not the tab's key. The lookup gives null for
    // an unknown key, so it may be dereferenced here only because these keys exist.
    EXPECT_EQ(CommentRowLabel(*CommentTabOfKey("Timers"), 3), "T 3");
    EXPECT_EQ(CommentRowLabel(*CommentTabOfKey("Time Switches"), 16), "RTC 16");
    EXPECT_EQ(CommentRowLabel(*CommentTabOfKey("Input I"), 1), "I 1");
    EXPECT_EQ(CommentTabOfKey("Comapre Counters")->caption_id, 4068);
    EXPECT_EQ(CommentTabOfKey("Soft text")->caption_id, 4133);
    EXPECT_EQ(CommentTabOfKey("Compare Counters"), nullptr);
}

TEST(CommentBox, KeepsFiftyCharactersWithoutCommaAmpersandOrLineBreak) {
    struct Case {
        std::string before, after, kept;
    };
    const std::string fifty(50, 'x');
    // The case that goes from an empty text to 52 characters shows that a long text is cut to its
    // first 50, not refused. In the last case the literal is split after \xA9, since the b behind
    // it would be read as another hex digit.
    const Case cases[] = {
        {"", "a,b&c", "abc"},
        {"", "one\ntwo\r\n", "onetwo"},
        {fifty, fifty + "y", fifty},
        {"", fifty + "yz", fifty},
        {"ab",
         "a\xC3\xA9"
         "b",
         "a\xC3\xA9"
         "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepCommentEdit(c.before, c.after).text, c.kept) << c.after;
    // Enter and Tab move on instead of entering text. The two refused characters are the ones the
    // filter above also removes, so pasted text obeys the same rule as typed text.
    EXPECT_EQ(ClassifyCommentKey(U'\r'), CommentBoxKey::NextRow);
    EXPECT_EQ(ClassifyCommentKey(U'\t'), CommentBoxKey::NextRow);
    EXPECT_EQ(ClassifyCommentKey(U','), CommentBoxKey::Refused);
    EXPECT_EQ(ClassifyCommentKey(U'&'), CommentBoxKey::Refused);
    EXPECT_EQ(ClassifyCommentKey(U'a'), CommentBoxKey::Typed);
}

class CommentEditor : public ::testing::Test {
protected:
    // The arrays count from 0 and the grid rows from 1, so these two comments belong to row 1 of
    // the inputs and row 32 of the relays.
    CommentEditor() {
        program.model = 1;
        program.comments_i[0] = "Start";
        program.comments_m[31] = "Last relay";
    }
    // Searches the tabs that are shown, as a tab's position depends on the model and the modules.
    // Gives -1 if the key is not among them.
    int TabOf(const AllComments& editor, std::string_view key) {
        const auto& tabs = editor.Tabs();
        for (size_t i = 0; i < tabs.size(); ++i)
            if (key == tabs[i]->key) return int(i);
        return -1;
    }
    // Types `text` into the box over row `row` of the shown tab.
    void Type(AllComments& editor, int row, const std::string& text) {
        // Keeps the order of real typing: the box comes to the cell, a key arrives, and then the
        // text has changed.
        editor.MoveToCell(row, 1);
        editor.BoxKey(U'x');
        editor.BoxEdited(text);
    }

    // The editor is given these and writes its outcome into them, so the tests read the program,
    // the flag and the view directly.
    LadderProgram program;
    bool modified = false;
    RecordingCommentView view;
};

TEST_F(CommentEditor, LoadShowsTheFirstTabWithTheBoxOnItsFirstComment) {
    AllComments editor(program, modified, view);
    EXPECT_EQ(editor.current_tab, 0);
    EXPECT_EQ(editor.shown_tab, 0);
    EXPECT_EQ(editor.GridComments().size(), 8u);
    EXPECT_EQ(editor.GridComments()[0], "Start");
    EXPECT_TRUE(editor.BoxVisible());
    EXPECT_EQ(editor.BoxText(), "Start");
    EXPECT_FALSE(editor.ApplyEnabled());
}

TEST_F(CommentEditor, EnterOnTheLastRelayMovesToTheFirst) {
    AllComments editor(program, modified, view);
    // The relay tab is found by key, and the row count is asserted first, because the wrap below
    // relies on row 32 being the last.
    editor.TabClicked(TabOf(editor, "Auxiliary Relays"));
    ASSERT_EQ(editor.GridComments().size(), 32u);
    editor.MoveToCell(32, 1);
    EXPECT_EQ(editor.BoxText(), "Last relay");
    // Enter on row 32 of 32 goes round to row 1, and Tab then goes on to row 2, so both keys move
    // the same way.
    EXPECT_EQ(editor.BoxKey(U'\r'), CommentBoxKey::NextRow);
    EXPECT_EQ(editor.CurrentRow(), 1);
    EXPECT_EQ(editor.BoxKey(U'\t'), CommentBoxKey::NextRow);
    EXPECT_EQ(editor.CurrentRow(), 2);
    // The label column takes no box; scrolling hides it.
    editor.MoveToCell(5, 0);
    EXPECT_FALSE(editor.BoxVisible());
    editor.MoveToCell(5, 1);
    editor.GridScrolled();
    EXPECT_FALSE(editor.BoxVisible());
}

TEST_F(CommentEditor, EditsOnTwoTabsReachTheProgramOnOk) {
    AllComments editor(program, modified, view);
    Type(editor, 2, "Stop");
    // Changing the tab must carry "Stop" into the editor's own copy, or it would be lost before
    // OK.
    editor.TabClicked(TabOf(editor, "Timers"));
    EXPECT_TRUE(program.comments_i[1].empty());  // nothing before OK
    Type(editor, 3, "Delay");
    EXPECT_TRUE(editor.ApplyEnabled());
    editor.Accept();
    // Row 2 lands at index 1, and row 3 of the timers at index 2. The untouched first comment must
    // come through the store unchanged.
    EXPECT_EQ(program.comments_i[1], "Stop");
    EXPECT_EQ(program.comments_t[2], "Delay");
    EXPECT_EQ(program.comments_i[0], "Start");
    EXPECT_TRUE(modified);
    // The sequence is compared exactly: the element comments are shown once more after the toolbox
    // category was selected.
    EXPECT_EQ(view.steps, (std::vector<std::string>{"ShowElementComments", "SelectToolboxCategory",
                                                    "ShowElementComments"}));
}

TEST_F(CommentEditor, ApplyStoresAndStaysOpenWithApplyOff) {
    AllComments editor(program, modified, view);
    Type(editor, 1, "Begin");
    editor.Apply();
    EXPECT_EQ(program.comments_i[0], "Begin");
    EXPECT_TRUE(modified);
    EXPECT_FALSE(editor.ApplyEnabled());
    // OK after Apply without another key stores nothing more.
    modified = false;
    // The text equals what the cell already holds, so it is no change. The flag was cleared above
    // so that a second store would show.
    editor.BoxEdited("Begin");
    editor.Accept();
    EXPECT_FALSE(modified);
}

TEST_F(CommentEditor, OkWithoutTypingAndCancelLeaveTheProgramAsItWas) {
    // A full copy, so that the comparison at the end covers the whole program and not just the
    // comments touched here.
    const LadderProgram before = program;
    {
        AllComments editor(program, modified, view);
        editor.Accept();
    }
    {
        // Dropping the editor without Accept is all that Cancel amounts to. The tab change after
        // typing makes sure that the edit has left the box and still does not reach the program,
        // and the block ends before the checks.
        AllComments editor(program, modified, view);  // Cancel: the copies are dropped
        Type(editor, 1, "Changed");
        editor.TabClicked(TabOf(editor, "Counters"));
    }
    EXPECT_EQ(program, before);
    EXPECT_FALSE(modified);
    EXPECT_TRUE(view.steps.empty());
}

TEST_F(CommentEditor, ARefusedKeyDoesNotEnableApply) {
    AllComments editor(program, modified, view);
    EXPECT_EQ(editor.BoxKey(U','), CommentBoxKey::Refused);
    EXPECT_FALSE(editor.ApplyEnabled());
    // A text change that differs from the cell enables it too.
    editor.BoxEdited("Start!");
    // No accepted key came before this: "Start!" against the "Start" in the cell is enough.
    EXPECT_TRUE(editor.ApplyEnabled());
}

}  // namespace
}  // namespace plinkqv::test
