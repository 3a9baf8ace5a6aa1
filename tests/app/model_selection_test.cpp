/*
 * Checks the model grid's texts and bold cells, what applying a model choice does to a program and
 * its dialog, the scrolling credits and the version label. The selection tests pass one view
 * object for both view arguments of ApplyModelSelection, so calls made through either end up in a
 * single ordered list. The choice itself is passed as a grid row, where row 1 stands for model 0
 * and row 2 for model 1.
 */
#include "app/model_selection.h"

#include <gtest/gtest.h>

#include "app/about_credits.h"
#include "app/program_version.h"
#include "localization/string_table.h"
#include "tests/support/null_app_views.h"

namespace plinkqv {
namespace {

TEST(ModelGrid, TextsAndBoldCells) {
    const ModelGridTexts grid = ModelGridText(LangEnglish);
    const ModelGridTexts expected{{
        {"", "Supply", "Digital Inputs", "Analog(/Digital) Inputs", "Prog Lines"},
        {"M4KRV3", "110-240 V AC", "8 : 110-240 V AC", "None", "250"},
        {"M5KRV3", " 12-24  V DC", "6 :  12-24  V DC", "2 : 0-10 V DC", "250"},
    }};
    EXPECT_EQ(grid, expected);
    EXPECT_EQ(ModelGridText(LangPortuguese)[0][1], "Alimentação");
    // The argument order matters: (1, 0) is bold while (0, 1) is not, so swapping the two would
    // fail here.
    EXPECT_TRUE(ModelGridCellBold(1, 0));
    EXPECT_TRUE(ModelGridCellBold(2, 1));
    EXPECT_FALSE(ModelGridCellBold(2, 2));
    EXPECT_FALSE(ModelGridCellBold(0, 1));
    // 1.9 and 1.4 have no exact binary form, yet the results must be the whole products 2052 and
    // 357, not one less.
    EXPECT_EQ(ScaledTwips(1080, 1.9), 2052);
    EXPECT_EQ(ScaledTwips(255, 1.4), 357);
}

// Each override appends one entry to steps, so a test can compare both the order and the number of
// calls.
class RecordingView : public test::NullModelDialogView {
public:
    std::vector<std::string> steps;
    void RememberSelectedCell() override { steps.push_back("remember"); }
    void RestoreSelectedCell() override { steps.push_back("restore"); }
    void ShowModuleSelector(int module, bool shown) override {
        steps.push_back("selector " + std::to_string(module) + (shown ? " shown" : " hidden"));
    }
    void CheckProgram() override { steps.push_back("check"); }
    void SelectToolboxCategory() override { steps.push_back("category"); }
    void OpenToolBar() override { steps.push_back("toolbar"); }
    void WhitenModuleSelectors() override { steps.push_back("white"); }
    void SetToolboxModule(int unit) override { steps.push_back("unit " + std::to_string(unit)); }
    void ShowModelName() override { steps.push_back("model name"); }
    void DeselectNumberBar() override { steps.push_back("number bar"); }
};

TEST(ApplyModelSelection, TickingBMarksTheProgramModifiedAndRefreshesInOrder) {
    LadderProgram program;
    program.model = 1;
    bool modified = false;
    RecordingView view;
    // Row 2 is model 1, which the program already has, so only the newly ticked second module can
    // set the modified flag.
    ApplyModelSelection(program, modified, 2, {false, true, false}, view, view);
    EXPECT_EQ(program.ext_modules, (std::array<int16_t, 3>{0, 1, 0}));
    EXPECT_EQ(program.model, 1);
    EXPECT_TRUE(modified);
    // The selected cell is remembered before the refresh and restored as its last step.
    EXPECT_EQ(view.steps,
              (std::vector<std::string>{"remember", "selector 0 hidden", "selector 1 shown",
                                        "selector 2 hidden", "check", "category", "toolbar",
                                        "white", "unit 0", "model name", "number bar", "restore"}));
}

TEST(ApplyModelSelection, NoChangeLeavesTheFlagButStillRefreshes) {
    // Starting from both values shows that an unchanged choice neither sets the flag nor clears
    // it.
    for (bool before : {false, true}) {
        LadderProgram program;
        program.model = 0;
        program.ext_modules = {1, 0, 1};
        bool modified = before;
        RecordingView view;
        ApplyModelSelection(program, modified, 1, {true, false, true}, view, view);
        EXPECT_EQ(modified, before);
        // Three selector calls plus nine other steps make 12.
        EXPECT_EQ(view.steps.size(), 12u);
    }
}

TEST(ApplyModelSelection, ModelChangeAndUnofferedModels) {
    LadderProgram program;
    program.model = 0;
    bool modified = false;
    test::NullModelDialogView view;
    ApplyModelSelection(program, modified, 2, {false, false, false}, view, view);
    EXPECT_EQ(program.model, 1);
    EXPECT_TRUE(modified);

    // A model the grid does not offer has no row; OK without choosing one keeps it.
    program.model = 3;
    // The model change above set the flag, so it is cleared to test the next call alone.
    modified = false;
    EXPECT_EQ(ModelGridRow(3), 0);
    ApplyModelSelection(program, modified, ModelGridRow(3), {false, false, false}, view, view);
    EXPECT_EQ(program.model, 3);
    EXPECT_FALSE(modified);
}

TEST(CreditsScroller, TogglesScrollsAndWraps) {
    CreditsScroller credits;
    credits.picture_height = 417;
    credits.height = 249;
    credits.Toggle();
    EXPECT_TRUE(credits.visible && credits.running);
    EXPECT_EQ(credits.top, 417);
    EXPECT_EQ(credits.colour, CreditsScroller::kRed);
    credits.Tick(0.5);
    EXPECT_EQ(credits.top, 416);
    // -247 + 249 = 2, so the next tick returns top to the picture height, 417, instead of moving
    // it up to -248.
    credits.top = -247;  // top + height = 2: out at the top
    credits.Tick(0.5);
    EXPECT_EQ(credits.top, 417);
    // From 501, one tick picks a new colour and restarts the count at 1.
    credits.ticks = 501;
    credits.Tick(0.5);  // 7.5 rounds to the even 8
    EXPECT_EQ(credits.colour, ClassicPaletteColour(8));
    EXPECT_EQ(credits.ticks, 1);
    credits.Toggle();
    EXPECT_FALSE(credits.visible || credits.running);
}

TEST(ProgramVersion, ShowsMajorMinorRevision) {
    EXPECT_EQ(VersionLabelText(), "Version " + std::to_string(kVersionMajor) + "." +
                                      std::to_string(kVersionMinor) + "." +
                                      std::to_string(kVersionRevision));
}

}  // namespace
}  // namespace plinkqv
