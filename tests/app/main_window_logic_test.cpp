/*
 * Tests the main window's decisions without a window: where it and its children go, which commands
 * are switched during a simulation, and what the USB driver and language commands store. Settings
 * go to an in-memory store or to Config.ini in a scratch folder, and message boxes are recorded
 * instead of shown. Several tests are tables of cases run through one loop; where Config.ini is
 * written, it is read back into a new settings object.
 */
#include "app/main_window_logic.h"

#include <gtest/gtest.h>

#include <map>

#include "app/language_choice.h"
#include "platform/recording_message_service.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

TEST(MainWindowLogic, PlacementDefaultsAndBadValues) {
    MemorySettingsStore store;
    EXPECT_EQ(LoadMainPlacement(store), (WindowPlacement{1000, 1000, 6500, 6500}));
    // The values fall back one by one: "abc" and "" give the defaults 1000 and 6500, while a
    // negative top and a number with blanks around it are accepted.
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
    struct Case {
        const char* stored;
        int mode;
    };
    // Text that is no number and numbers outside 0 to 2 both end as style 0.
    const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"7", 0}, {"x", 0}, {"-1", 0}};
    for (const Case& c : cases) {
        store.SaveSetting("Startup", "ViewMode", c.stored);
        EXPECT_EQ(LoadViewMode(store), c.mode) << c.stored;
    }
    SaveViewMode(store, 2);
    EXPECT_EQ(store.values["Startup/ViewMode"], "2");
}

TEST(MainWindowLogic, ChildWindowsAreArranged) {
    // A wide main window: the toolbox sits at the right edge by its category bar.
    ChildLayout wide = ArrangeChildWindows(20000, 12000, 19800, 270, 4000, 3500);
    EXPECT_EQ(wide.editor, (Rect{0, 0, 19270, 8660}));
    EXPECT_EQ(wide.error_list.top, 8660);
    // The left edge agrees with 19800 - 3500 and the height with 12000 - 270.
    EXPECT_EQ(wide.toolbox, (Rect{16300, 0, 4000, 11730}));
    // Narrower than 15250 for the editor: the toolbox follows the editor's right edge.
    ChildLayout narrow = ArrangeChildWindows(15000, 9000, 14800, 270, 4000, 3500);
    EXPECT_EQ(narrow.editor.width, 14270);
    // By the wide window's sum it would start at 14800 - 3500 = 11300.
    EXPECT_EQ(narrow.toolbox.left, 14270);
}

// The error list's top is the editor's height as the editor's size rules leave it: a main window
// taller than the editor may be leaves no gap between the two.
TEST(MainWindowLogic, TheErrorListSitsUnderTheEditorAsItIsShown) {
    struct Case {
        int main_height;
        int editor_height;  // asked
        int error_top;
    };
    // The editor asks for the main height less 3340, and the error list's top is that value held
    // between 480 and 9920: 15360 asks for 12020 but gives 9920, and 3500 asks for 160 but gives
    // 480.
    const Case cases[] = {
        {12000, 8660, 8660},   // below the limit: as asked
        {13260, 9920, 9920},   // at the limit
        {15360, 12020, 9920},  // a 1024-pixel screen: the editor stops at 9920
        {3500, 160, 480},      // the editor keeps its smallest height
    };
    for (const Case& c : cases) {
        ChildLayout layout = ArrangeChildWindows(20000, c.main_height, 19800, 270, 4000, 3500);
        // The layout passes on the asked height without limits; the limits show in the error
        // list's top alone.
        EXPECT_EQ(layout.editor.height, c.editor_height) << c.main_height;
        EXPECT_EQ(layout.error_list, (Rect{0, c.error_top, 0, 0})) << c.main_height;
    }
}

TEST(MainCommandEnable, EditingCommandsGoOffAndSimulationCommandsOnWhileSimulating) {
    struct Case {
        const char* name;
        bool editing;
        bool simulating;
    };
    const Case cases[] = {
        {"mnuFileNew", true, false},
        {"mnuPrint", true, false},
        {"mnuFileUpdateFirware", true, false},
        {"toolbarMain_Print", true, false},
        {"mnuEditPaste", true, false},
        {"toolbarMain_Cut", true, false},
        {"mnuOptionUSBDrv", true, false},
        {"toolbarMain_ClockTransfer", true, false},
        {"mnuViewTextDisplay", false, true},
        {"mnuSimulationEnd", false, true},
        {"toolbarMain_SimulationEnd", false, true},
    };
    // The map keeps pointers into the table after the loop, so the table must outlive the call
    // that returns it.
    std::map<std::string, const CommandEnableRule*> table;
    for (const CommandEnableRule& rule : MainCommandEnableTable()) {
        EXPECT_TRUE(table.emplace(rule.name, &rule).second) << "listed twice: " << rule.name;
    }
    for (const Case& c : cases) {
        // Stops the test before table[] would insert a null pointer for an absent name and the
        // next line would dereference it.
        ASSERT_TRUE(table.count(c.name)) << c.name;
        EXPECT_EQ(CommandEnabled(*table[c.name], true), c.editing) << c.name;
        EXPECT_EQ(CommandEnabled(*table[c.name], false), c.simulating) << c.name;
    }
    // Usable during a simulation, so never switched.
    for (const char* kept : {"mnuEditUndo", "mnuEditRedo", "mnuEditFind", "mnuViewParameters",
                             "mnuViewComments", "mnuViewEditModeMode", "mnuHelpContents",
                             "mnuFileExit", "toolbarMain_Undo", "toolbarMain_Help"})
        EXPECT_FALSE(table.count(kept)) << kept;
    EXPECT_TRUE(RungButtonsFollowEnable(false));
    EXPECT_FALSE(RungButtonsFollowEnable(true));
}

TEST(UsbDriverCommand, TellsWhetherTheDriverIsThereAndRecordsTheRun) {
    struct Case {
        bool present;
        int language;
        const char* starts;
    };
    const Case cases[] = {{true, LangEnglish, "The USB cable driver is present"},
                          {false, LangEnglish, "The USB cable driver is not loaded"},
                          {true, LangPortuguese, "O driver do cabo USB está presente"},
                          {false, LangPolish, "Sterownik kabla USB nie jest załadowany"}};
    for (const Case& c : cases) {
        test::ScratchFolder folder;
        RecordingMessageService messages;
        ApplicationSettings settings;
        InstallUsbCableDrivers(c.present, settings, folder.path(), messages,
                               TextService(c.language), nullptr);
        ASSERT_EQ(messages.messages.size(), 1u) << c.starts;
        // rfind with position 0 looks only at the start, so this compares the beginning and leaves
        // the rest of the message free.
        EXPECT_EQ(messages.messages[0].text.rfind(c.starts, 0), 0u) << messages.messages[0].text;
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Information);
        // Expected to be 1 in the cases without a driver too: the value records that the command
        // was run, not what it found.
        EXPECT_EQ(settings.usb_driver_installed, 1);
        ApplicationSettings stored;
        ReadConfigIni(stored, folder.path(), messages);
        EXPECT_EQ(stored.usb_driver_installed, 1) << c.starts;
    }
}

TEST(LanguageChoice, OkStoresTheLanguageAnyOtherCloseEnglishAndAsksAgain) {
    struct Case {
        LanguageChoice choice;
        int16_t offset;
        uint8_t shown;
    };
    const Case cases[] = {{{true, LangPortuguese}, 900, 1},
                          {{true, LangEnglish}, 0, 1},
                          {{false, LangPortuguese}, 0, 0}};
    for (const Case& c : cases) {
        test::ScratchFolder folder;
        RecordingMessageService messages;
        ApplicationSettings settings;
        settings.language_offset = 1800;
        // Settings and texts both start at Polish, so an English result of 0 is a change that was
        // made and not a default.
        TextService texts(1800);
        EXPECT_TRUE(
            StoreLanguageChoice(c.choice, settings, texts, folder.path(), messages, nullptr));
        EXPECT_EQ(settings.language_offset, c.offset);
        EXPECT_EQ(settings.language_dialog_shown, c.shown);
        EXPECT_EQ(texts.LanguageOffset(), c.offset);
        // The question is pending exactly when the shown mark is 0, which is how a dialog closed
        // without OK comes back.
        EXPECT_EQ(LanguageQuestionPending(settings), c.shown == 0);
        ApplicationSettings stored;
        ReadConfigIni(stored, folder.path(), messages);
        EXPECT_EQ(stored.language_offset, c.offset);
        EXPECT_EQ(stored.language_dialog_shown, c.shown);
    }
}

}  // namespace
}  // namespace plinkqv
