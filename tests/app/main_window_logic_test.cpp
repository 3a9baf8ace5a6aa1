#include "app/main_window_logic.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(MainWindowLogic, PlacementDefaultsAndBadValues) {
    MemorySettingsStore store;
    EXPECT_EQ(LoadMainPlacement(store), (WindowPlacement{1000, 1000, 6500, 6500}));
    store.SaveSetting("Settings", "MainLeft", "abc");
    store.SaveSetting("Settings", "MainTop", "-120");
    store.SaveSetting("Settings", "MainWidth", "");
    store.SaveSetting("Settings", "MainHeight", " 9000 ");
    EXPECT_EQ(LoadMainPlacement(store), (WindowPlacement{1000, -120, 6500, 9000}));
    SaveMainPlacement(store, {1, 2, 3, 4});
    EXPECT_EQ(store.values["Settings/MainLeft"], "1");
    EXPECT_EQ(LoadMainPlacement(store), (WindowPlacement{1, 2, 3, 4}));
}

TEST(MainWindowLogic, ViewModeKeepsOnlyItsThreeStyles) {
    MemorySettingsStore store;
    struct Case { const char* stored; int mode; };
    const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"7", 0}, {"x", 0}, {"-1", 0}};
    for (const Case& c : cases) {
        store.SaveSetting("Startup", "ViewMode", c.stored);
        EXPECT_EQ(LoadViewMode(store), c.mode) << c.stored;
    }
    SaveViewMode(store, 2);
    EXPECT_EQ(store.values["Startup/ViewMode"], "2");
}

TEST(MainWindowLogic, ClipboardCommandsActOnARungOnlyUnderTheirLineCaptions) {
    EXPECT_TRUE(ActsOnWholeRung(ClipboardCommand::Copy, "&Copy Line"));
    EXPECT_TRUE(ActsOnWholeRung(ClipboardCommand::Copy, "Copiar Linha"));
    EXPECT_FALSE(ActsOnWholeRung(ClipboardCommand::Copy, "&Copy"));
    EXPECT_FALSE(ActsOnWholeRung(ClipboardCommand::Copy, "Cu&t Line"));
    EXPECT_TRUE(ActsOnWholeRung(ClipboardCommand::Cut, "Recortar Linha"));
    EXPECT_TRUE(ActsOnWholeRung(ClipboardCommand::Paste, "&Paste Line"));
    EXPECT_FALSE(ActsOnWholeRung(ClipboardCommand::Paste, "&Paste"));
}

TEST(MainWindowLogic, ModelTexts) {
    EXPECT_EQ(ModelText(0), "110-240 V AC - M4KRV3");
    EXPECT_EQ(ModelText(3), "12-24 V DC - M5KRV2X");
    EXPECT_EQ(ModelText(4), "");
}

TEST(MainWindowLogic, ChildWindowsAreArranged) {
    // A wide main window: the toolbox sits at the right edge by its category bar.
    ChildLayout wide = ArrangeChildWindows(20000, 12000, 19800, 270, 4000, 3500);
    EXPECT_EQ(wide.form1, (Rect{0, 0, 19270, 8660}));
    EXPECT_EQ(wide.error_form.top, 8660);
    EXPECT_EQ(wide.form2, (Rect{16300, 0, 4000, 11730}));
    // Narrower than 15250 for the editor: the toolbox follows the editor's right edge.
    ChildLayout narrow = ArrangeChildWindows(15000, 9000, 14800, 270, 4000, 3500);
    EXPECT_EQ(narrow.form1.width, 14270);
    EXPECT_EQ(narrow.form2.left, 14270);
}

}  // namespace
}  // namespace plinkqv
