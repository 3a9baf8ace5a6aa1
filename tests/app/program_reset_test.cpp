/*
 * Checks what the program resets do to the document and which window steps they ask for, in which
 * order. Each test passes a LadderProgram and a RecordingView to the reset, then compares the
 * document and the recorded calls with what is expected. The plain resets are measured against a
 * copy put through the document's own reset function; the reset to untitled also takes the
 * modified flag and the path of the command-line file.
 */
#include "app/program_reset.h"

#include <gtest/gtest.h>

#include "tests/support/document_fixtures.h"

namespace plinkqv {
namespace {

// Writes each call as text with its argument, so comparing one vector catches a missing, extra,
// misplaced or wrongly valued step.
struct RecordingView : DocumentView {
    std::vector<std::string> calls;
    void ShowModelName() override { calls.push_back("ShowModelName"); }
    void ClearToolboxCommentBoxes() override { calls.push_back("ClearToolboxCommentBoxes"); }
    void SetEditorScrollValue(int top) override {
        calls.push_back("Scroll " + std::to_string(top));
    }
    void SetToolboxModule(int unit) override { calls.push_back("Module " + std::to_string(unit)); }
    void RefreshLadderView(bool check) override {
        calls.push_back(check ? "Refresh check" : "Refresh");
    }
    void CheckProgram() override { calls.push_back("CheckProgram"); }
    void UnlockProgramFile(const std::string& path) override { calls.push_back("Unlock " + path); }
    void SetCaption(const std::string& caption) override { calls.push_back("Caption " + caption); }
    void ClearUndoHistory() override { calls.push_back("ClearUndoHistory"); }
    void DeselectNumberBar() override { calls.push_back("DeselectNumberBar"); }
};

// The document resets themselves are tested with the document; here: the same contents, and the
// window steps that follow.
TEST(ProgramReset, NewProgramResetsTheDocumentThenShowsTheModel) {
    LadderProgram p = test::FilledProgram();
    // Copied before the reset, then reset by the document's function, so the test follows that
    // function's defaults instead of listing them.
    LadderProgram expected = p;
    ResetToNewProgram(expected);
    RecordingView view;
    NewProgram(p, view);
    EXPECT_TRUE(test::SameDocument(p, expected));
    EXPECT_EQ(view.calls, std::vector<std::string>{"ShowModelName"});
}

TEST(ProgramReset, ClearProgramClearsTheContentsThenTheToolboxAndTheScroll) {
    LadderProgram p = test::FilledProgram();
    LadderProgram expected = p;
    ClearProgramContents(expected);
    RecordingView view;
    ClearProgram(p, view);
    EXPECT_TRUE(test::SameDocument(p, expected));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"ClearToolboxCommentBoxes", "Scroll 0"}));
}

TEST(ProgramReset, ResetToUntitledRunsItsStepsInOrder) {
    LadderProgram p = test::FilledProgram();
    RecordingView view;
    // Starts true, so the false checked below must come from the reset.
    bool modified = true;
    ResetToUntitledProgram(p, view, modified, "/cmd/line.q64");
    test::ExpectEmptyContents(p);
    EXPECT_FALSE(modified);
    EXPECT_EQ(p.model, 1);
    EXPECT_EQ(p.program_path, "");
    // The unlock names the old path although program_path ends up empty, so the path has to be
    // used before it is lost. The command-line path passed in does not appear, as a program with
    // its own path releases that one instead.
    const std::vector<std::string> expected = {"Module 0",
                                               "ClearToolboxCommentBoxes",
                                               "Scroll 0",
                                               "Refresh check",
                                               "Scroll 0",
                                               "CheckProgram",
                                               "Unlock /home/user/plant.q64",
                                               "Caption P-LINK QV      ( Untitled.q64 )  (  )",
                                               "ClearUndoHistory",
                                               "DeselectNumberBar"};
    EXPECT_EQ(view.calls, expected);
}

TEST(ProgramReset, ResetToUntitledReleasesTheCommandLineLockOnlyWhenUntitled) {
    struct Case {
        std::string path;
        std::string file_to_open;
        std::vector<std::string> unlocks;
    };
    // With no program path the command-line file is unlocked, with neither path nothing is, and
    // with a program path that file is. The case with both paths set is in the test above.
    const Case cases[] = {
        {"", "/cmd/line.q64", {"Unlock /cmd/line.q64"}},
        {"", "", {}},
        {"/a.q64", "", {"Unlock /a.q64"}},
    };
    for (const Case& c : cases) {
        LadderProgram p;
        p.program_path = c.path;
        RecordingView view;
        bool modified = false;
        ResetToUntitledProgram(p, view, modified, c.file_to_open);
        std::vector<std::string> unlocks;
        // Searching backwards from position 0 can match only at the start of the text, so this
        // keeps the unlock calls and drops the other steps.
        for (const std::string& call : view.calls)
            if (call.rfind("Unlock", 0) == 0) unlocks.push_back(call);
        EXPECT_EQ(unlocks, c.unlocks) << c.path << "|" << c.file_to_open;
    }
}

}  // namespace
}  // namespace plinkqv
