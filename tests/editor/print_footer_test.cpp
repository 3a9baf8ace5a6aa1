// The print-footer edit mode without windows: what entering and leaving put away and bring back,
// when the footer texts are stored, the boxes' filters and the way back after a failure.
#include "editor/print_footer.h"

#include <map>
#include <new>
#include <utility>

#include "editor/cell_menus.h"
#include "editor/cell_selection.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv::test {
namespace {

using enum FooterMenuItem;

// The main window and the editor window as far as the mode sees them; `fail_at` names a step
// that throws once.
class RecordingPrintFooterView : public PrintFooterView {
public:
    struct Item {
        bool enabled = true, visible = true, checked = false;
    };

    void EnableMainCommands(bool enable) override {
        Step("EnableMainCommands");
        commands_enabled = enable;
        // The rung buttons follow the commands only outside the mode: the mark must be set first.
        mark_at_enable.push_back(items[EditPrintFooterItem].checked);
    }
    void SetMenuItemEnabled(FooterMenuItem item, bool enabled) override {
        items[item].enabled = enabled;
    }
    void SetMenuItemVisible(FooterMenuItem item, bool visible) override {
        items[item].visible = visible;
    }
    void SetMenuItemChecked(FooterMenuItem item, bool checked) override {
        items[item].checked = checked;
    }
    bool IsWindowVisible(FooterWindow window) const override { return windows.at(window); }
    void SetWindowVisible(FooterWindow window, bool visible) override {
        Step("SetWindowVisible");
        windows[window] = visible;
    }
    void SetDrawingAreaEnabled(bool enabled) override { drawing_area = enabled; }
    void SetFooterLabel(const std::string& text) override { label = text; }
    void SetFooterBoxText(int box, const std::string& text) override {
        boxes.at(static_cast<size_t>(box)) = text;
    }
    void ShowFooterPanel(bool shown) override { panel = shown; }
    void GreyRungCommentBoxes() override { ++greyed; }
    void PlaceEditorWindow(int width, int height) override {
        Step("PlaceEditorWindow");
        size = {width, height};
    }
    void FocusEditor() override {
        Step("FocusEditor");
        ++focused;
    }
    void KeepWindowPlaces() override {
        Step("KeepWindowPlaces");
        places_kept = true;
    }
    void RestoreWindowPlaces() override {
        Step("RestoreWindowPlaces");
        if (places_kept) ++places_restored;
        places_kept = false;
    }

    // Every step above with a name, in order; `fail_at` throws once, then `then_fail_at` once.
    void Step(const std::string& name) {
        steps.push_back(name);
        if (name != fail_at) return;
        fail_at = std::exchange(then_fail_at, {});
        throw std::bad_alloc();  // the box shows "Out of memory"
    }
    std::string LastStep() const { return steps.empty() ? std::string() : steps.back(); }

    std::string fail_at, then_fail_at;
    std::map<FooterMenuItem, Item> items;
    std::vector<bool> mark_at_enable;
    bool commands_enabled = true;
    std::map<FooterWindow, bool> windows{{FooterWindow::Toolbox, true},
                                         {FooterWindow::ErrorList, true},
                                         {FooterWindow::Toolbar, true}};
    bool drawing_area = true;
    std::string label;
    std::array<std::string, 6> boxes{};
    bool panel = false;
    int greyed = 0;
    std::pair<int, int> size{};
    int focused = 0;
    bool places_kept = false;
    int places_restored = 0;
    std::vector<std::string> steps;
};

class PrintFooterTest : public EditorTest {
protected:
    PrintFooterTest() {
        for (size_t i = 0; i < program.footer_texts.size(); ++i)
            program.footer_texts[i] = "Footer " + std::to_string(i);
        program.program_path = "/home/ana/pump.q64";
    }
    void Type(int box, const std::string& text) { FooterTextEdited(state_, box, text); }

    RecordingPrintFooterView footer;
    PrintFooterState state_;
    PrintFooterContext fctx{.editor = ctx, .view = footer, .state = state_};
};

TEST_F(PrintFooterTest, EnteringPutsTheEditorAwayAndLeavingBringsItBackWithTextsUnchanged) {
    Select(kCellCoil, 4);
    const auto footer_texts = program.footer_texts;

    ShowFooter(fctx);
    EXPECT_TRUE(state.footer_mode);
    EXPECT_TRUE(footer.items[EditPrintFooterItem].checked);
    EXPECT_TRUE(footer.items[EditPrintFooterItem].enabled);
    EXPECT_FALSE(footer.commands_enabled);
    for (FooterMenuItem item : {SimulationStopItem, ViewZKeysItem, ViewTextDisplayItem,
                                ViewCommentsItem, ViewParametersItem, EditFindItem})
        EXPECT_FALSE(footer.items[item].enabled) << static_cast<int>(item);
    for (FooterMenuItem item : {EditUndoItem, EditRedoItem, FindSeparator, CellItemsSeparator})
        EXPECT_FALSE(footer.items[item].visible) << static_cast<int>(item);
    EXPECT_FALSE(footer.drawing_area);
    EXPECT_TRUE(footer.panel);
    EXPECT_EQ(footer.label, "P-LINK QV -  /home/ana/pump.q64");
    EXPECT_EQ(footer.boxes[1], "Footer 1");
    EXPECT_EQ(footer.boxes[5], "Footer 5");
    EXPECT_EQ(footer.size, std::make_pair(15315, 12190));
    EXPECT_EQ(view.refreshes, std::vector<bool>{true});
    EXPECT_TRUE(view.highlighted.empty());  // the selected cell in its normal colours

    ShowFooter(fctx);
    EXPECT_FALSE(state.footer_mode);
    EXPECT_FALSE(footer.items[EditPrintFooterItem].checked);
    EXPECT_EQ(footer.mark_at_enable, (std::vector<bool>{true, true}));
    EXPECT_TRUE(footer.commands_enabled);
    for (FooterMenuItem item : {ViewCommentsItem, ViewParametersItem, EditFindItem})
        EXPECT_TRUE(footer.items[item].enabled) << static_cast<int>(item);
    for (FooterMenuItem item : {EditUndoItem, EditRedoItem, FindSeparator, CellItemsSeparator})
        EXPECT_TRUE(footer.items[item].visible) << static_cast<int>(item);
    EXPECT_TRUE(footer.drawing_area);
    EXPECT_FALSE(footer.panel);
    EXPECT_EQ(footer.focused, 1);
    EXPECT_EQ(program.footer_texts, footer_texts);
    EXPECT_FALSE(program_modified);
    EXPECT_EQ(view.highlighted, (std::set<std::pair<int, int>>{{kCellCoil, 4}}));
}

TEST_F(PrintFooterTest, TextsAreStoredOnlyOnLeavingAndTextsZeroToFourMarkTheProgramModified) {
    // Box 1 is the Author; box 5 the page text the printouts fill.
    const struct {
        int box;
        bool marks_modified;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        program_modified = false;
        ShowFooter(fctx);
        Type(c.box, "Footer " + std::to_string(c.box) + "x");
        EXPECT_EQ(program.footer_texts[static_cast<size_t>(c.box)],
                  "Footer " + std::to_string(c.box));
        EXPECT_FALSE(program_modified);
        ShowFooter(fctx);
        EXPECT_EQ(program.footer_texts[static_cast<size_t>(c.box)],
                  "Footer " + std::to_string(c.box) + "x");
        EXPECT_EQ(program_modified, c.marks_modified);
    }
    EXPECT_EQ(program.footer_texts[6], "Footer 6");
}

TEST_F(PrintFooterTest, WindowsComeBackAsTheyWereWithTheirViewMarks) {
    footer.windows[FooterWindow::Toolbox] = false;
    footer.items[ViewProgramErrorsItem].checked = true;
    footer.items[ViewFunctionToolboxItem].checked = false;

    ShowFooter(fctx);
    for (auto [window, visible] : footer.windows) EXPECT_FALSE(visible);
    EXPECT_FALSE(footer.items[ViewProgramErrorsItem].checked);

    ShowFooter(fctx);
    EXPECT_FALSE(footer.windows[FooterWindow::Toolbox]);
    EXPECT_FALSE(footer.items[ViewFunctionToolboxItem].checked);
    EXPECT_TRUE(footer.windows[FooterWindow::ErrorList]);
    EXPECT_TRUE(footer.items[ViewProgramErrorsItem].checked);
    EXPECT_TRUE(footer.windows[FooterWindow::Toolbar]);
}

// The mode shows the Edit menu without its cell items and with the clipboard commands off,
// whatever the cells ask meanwhile; leaving shows the menu model again.
TEST_F(PrintFooterTest, TheCellItemsStayAwayInTheModeAndTheModelComesBack) {
    state.edit_menu.items[0] = {"Normally &Open", true, true};
    state.edit_menu.items[6] = {"Line &Delete", true, true};
    state.edit_menu.bar3_visible = true;
    const EditMenu model = state.edit_menu;

    ShowFooter(fctx);
    EXPECT_EQ(state_.saved_edit_item_captions[6], "Line &Delete");
    ASSERT_FALSE(view.shown_menus.empty());
    auto away = [](const EditMenu& menu) {
        for (const EditMenuItem& item : menu.items)
            if (item.visible) return false;
        for (const EditMenuCommand& command : menu.clipboard)
            if (command.enabled) return false;
        return !menu.bar3_visible;
    };
    EXPECT_TRUE(away(view.shown_menus.back()));
    // A cell rule run in the mode (a Find window closing re-selects its cell) changes the model
    // only.
    SetClipboardCommandsEnabled(ctx, true);
    EXPECT_TRUE(away(view.shown_menus.back()));

    ShowFooter(fctx);
    EXPECT_EQ(view.shown_menus.back().items, model.items);
    EXPECT_TRUE(view.shown_menus.back().bar3_visible);
}

TEST_F(PrintFooterTest, AFailureShowsItsTextAndBringsTheNormalControlsBack) {
    footer.windows[FooterWindow::ErrorList] = false;
    footer.fail_at = "PlaceEditorWindow";
    ShowFooter(fctx);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Out of memory");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    EXPECT_FALSE(state.footer_mode);
    EXPECT_FALSE(footer.items[EditPrintFooterItem].checked);
    EXPECT_TRUE(footer.commands_enabled);
    EXPECT_FALSE(footer.panel);
    EXPECT_TRUE(footer.windows[FooterWindow::Toolbox]);
    EXPECT_FALSE(footer.windows[FooterWindow::ErrorList]);
    EXPECT_EQ(footer.focused, 1);
    // The first three leaving steps do not run on this way back.
    EXPECT_FALSE(footer.items[EditFindItem].enabled);
    EXPECT_FALSE(footer.drawing_area);

    // Failing as the windows come back when leaving: the texts are stored all the same.
    ShowFooter(fctx);
    Type(4, "Today");
    footer.fail_at = "SetWindowVisible";
    ShowFooter(fctx);
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_FALSE(state.footer_mode);
    EXPECT_EQ(program.footer_texts[4], "Today");
    EXPECT_TRUE(footer.windows[FooterWindow::Toolbox]);
    EXPECT_TRUE(footer.windows[FooterWindow::Toolbar]);
    EXPECT_FALSE(footer.windows[FooterWindow::ErrorList]);
}

// The windows' places are kept before anything else on the way in and put back after
// everything else on every way out: by the switch, and after a failure entering or leaving, a
// second failure on the way back included.
TEST_F(PrintFooterTest, TheWindowPlacesAreKeptFirstAndPutBackLast) {
    ShowFooter(fctx);
    ASSERT_FALSE(footer.steps.empty());
    EXPECT_EQ(footer.steps.front(), "KeepWindowPlaces");
    EXPECT_TRUE(footer.places_kept);
    EXPECT_EQ(footer.places_restored, 0);
    footer.steps.clear();
    ShowFooter(fctx);
    EXPECT_EQ(footer.LastStep(), "RestoreWindowPlaces");
    EXPECT_EQ(footer.places_restored, 1);

    const struct {
        const char* entering_fails_at;
        const char* leaving_fails_at;
        const char* then_fails_at;
    } cases[] = {
        {"PlaceEditorWindow", "", ""},      // entering
        {"", "SetWindowVisible", ""},       // leaving, as the windows come back
        {"", "FocusEditor", ""},            // leaving, at the editor's activation
        {"", "RestoreWindowPlaces", ""},    // leaving, at the places themselves
        {"", "FocusEditor", "FocusEditor"}  // and again on the way back
    };
    int restored = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entering_fails_at) + c.leaving_fails_at + c.then_fails_at);
        footer.fail_at = c.entering_fails_at;
        ShowFooter(fctx);
        if (state.footer_mode) {
            footer.fail_at = c.leaving_fails_at;
            footer.then_fail_at = c.then_fails_at;
            footer.steps.clear();
            ShowFooter(fctx);
        }
        EXPECT_FALSE(state.footer_mode);
        EXPECT_EQ(footer.LastStep(), "RestoreWindowPlaces");
        EXPECT_FALSE(footer.places_kept);
        EXPECT_EQ(footer.places_restored, ++restored);
    }
    EXPECT_EQ(messages.messages.size(), 5u);  // a failure on the way back shows no box
}

TEST_F(PrintFooterTest, AFailureBeforeThePanelFilledLeavesTextsAndWindowsAlone) {
    footer.windows[FooterWindow::Toolbar] = false;
    footer.fail_at = "EnableMainCommands";
    ShowFooter(fctx);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_FALSE(state.footer_mode);
    EXPECT_EQ(program.footer_texts[0], "Footer 0");
    EXPECT_TRUE(footer.windows[FooterWindow::Toolbox]);
    EXPECT_TRUE(footer.windows[FooterWindow::ErrorList]);
    EXPECT_FALSE(footer.windows[FooterWindow::Toolbar]);
}

TEST(FooterKeys, LettersDigitsSpaceAndBackspaceOnly) {
    for (char32_t key : {U'a', U'Z', U'0', U'9', U' ', char32_t{8}})
        EXPECT_TRUE(FooterKeyAccepted(key)) << int(key);
    for (char32_t key : {U'.', U'\r', U'\n', U',', U'-', U'\t', U'\u00e9', char32_t{0x7f}})
        EXPECT_FALSE(FooterKeyAccepted(key)) << int(key);
}

TEST(FooterBoxes, EveryChangeKeepsWhatTheBoxAcceptsUpToFortyFourCharacters) {
    const std::string full(44, 'a');
    const std::string long_loaded = "X" + std::string(49, 'b') + "v1.0";
    const struct {
        std::string before, after, kept;
        size_t cursor;
    } cases[] = {
        {"Pump", "Pump.", "Pump", 4},            // a full stop typed
        {"Pump", "Pump\r\n", "Pump", 4},         // Enter
        {"Pump", "Pa.b,c\nump", "Pabcump", 4},   // pasted in the middle
        {"Pump", "Pump é", "Pump ", 5},          // characters beyond ASCII
        {full, full + "x", full, 44},            // a 45th character at the end
        {full, "ax" + full.substr(1), full, 1},  // and in the middle
        {std::string(40, 'c'), std::string(40, 'c') + "123456", std::string(40, 'c') + "1234",
         44},                                                            // a paste cut to what fits
        {"v1.0", "v1.0 beta", "v1.0 beta", 9},                           // the box's own text stays
        {long_loaded, long_loaded.substr(1), long_loaded.substr(1), 0},  // deleting always works
        {"Pump", "", "", 0},
        {"a\u00e9", "a\u00e8", "a", 1},  // a character changed in its last byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        PrintFooterState state;
        state.box_texts[2] = c.before;
        const KeptEdit edit = FooterTextEdited(state, 2, c.after);
        EXPECT_EQ(edit.text, c.kept);
        EXPECT_EQ(edit.cursor, c.cursor);
        EXPECT_EQ(state.box_texts[2], c.kept);
    }
    PrintFooterState state;
    EXPECT_EQ(FooterTextEdited(state, 6, "a.b").text, "ab");
    EXPECT_EQ(FooterTextEdited(state, -1, "a.b").text, "ab");
}

}  // namespace
}  // namespace plinkqv::test
