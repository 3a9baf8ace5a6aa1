// The device's menus and main loop driven by key scripts: the menu tree, the password rule, the
// card actions, pause and reset, and a run started from the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/lcd.h"
#include "emulator/menus.h"
#include "emulator/run_control.h"
#include "emulator/signal_image.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

// Drives the emulated device's menus as a user would and checks where the keys lead. A test writes
// a program image to the memory file, starts the device, taps key codes and then compares the
// current node, the cursor row and the 48 LCD cells with the expected ones. Passes carry input on
// to the outputs and the LCD, so a check belongs after the tap or pass that makes its result. Some
// tests write the menu fields directly and go on from that node. The last test needs no device and
// walks the constant menu table.
constexpr uint8_t kZ3 = 0, kEsc = 1, kZ4 = 2, kAlt = 4, kOk = 6, kZ2 = 7;
constexpr uint8_t kI = ElementCode(KindI), kQ = ElementCode(KindQ), kT = ElementCode(KindT);

// The 48 cells of four rows, each padded with the blank to 12.
std::string Rows(std::vector<std::string> rows) {
    std::string text;
    // Missing rows become blank ones, so two titles still give 48 cells; rows beyond the fourth
    // are cut off. No row may be longer than 12 characters: the subtraction is unsigned and would
    // wrap to a huge count, on which the string constructor throws.
    rows.resize(4);
    for (const std::string& row : rows) text += row + std::string(12 - row.size(), '\x80');
    return text;
}

const std::string kRootText = Rows({"PROGRAM", "RUN", "PARAMETERS", "UTILITIES"});

struct Device : DeviceHarness {
    // The image is written before Start and one pass follows, so a test begins with the root
    // already drawn and the cursor on PROGRAM. Without an argument the password is off.
    explicit Device(const LadImage& image = LadImage()) {
        WriteFile(image.Bytes());
        Start();
        Pass();
    }
    void Keys(std::initializer_list<uint8_t> keys) {
        for (uint8_t key : keys) Tap(key);
    }
    uint8_t Node() { return fw().menu.current_node; }
    // The text with the character under a lit cursor put back.
    std::string Menu() {
        std::string text = Text();
        const LcdCursor& cursor = fw().lcd.cursor;
        // The saved character goes back only while blink_phase is 255. In any other phase the text
        // is returned as the LCD holds it, so a comparison doesn't depend on when in the blink a
        // test looks.
        if (cursor.blink_phase == 255)
            text[LcdCell(cursor.last_row, cursor.last_column)] =
                static_cast<char>(cursor.saved_char);
        return text;
    }
    uint8_t Row() { return fw().menu.cursor_row; }
};

LadImage WithPassword(LadImage image = LadImage()) {
    image.header[kHeaderPasswordMode] = 2;
    return image;
}

// I1 drives Q1.
LadImage InputToOutput() {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kQ, 1});
    return image;
}

TEST(DeviceMenus, TheRootAndItsSubmenusByTheKeys) {
    Device d;
    EXPECT_EQ(d.Menu(), kRootText);
    EXPECT_EQ(d.Node(), kNodeRoot);

    d.Keys({kZ2, kOk});
    EXPECT_EQ(d.Node(), kNodeContinueReset);
    EXPECT_EQ(d.Menu(), Rows({"CONTINUE", "RESET"}));
    EXPECT_EQ(d.Row(), 0);
    d.Keys({kEsc});
    EXPECT_EQ(d.Node(), kNodeRoot);
    EXPECT_EQ(d.Row(), 1) << "the cursor on RUN, where we came from";
    EXPECT_EQ(d.Menu(), kRootText);

    // From row 1 the first Z4 gives row 0 and the second wraps to 3; Z2 then wraps from 3 to 0,
    // which puts the cursor on PROGRAM for the OK that follows.
    d.Keys({kZ4, kZ4});
    EXPECT_EQ(d.Row(), 3) << "Z4 on RUN goes up to PROGRAM, then wraps to UTILITIES";
    d.Keys({kZ2});
    EXPECT_EQ(d.Row(), 0) << "and Z2 wraps down again";

    d.Keys({kOk});
    EXPECT_EQ(d.Node(), kNodeProgram) << "with the password off a protected node opens";
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows
    // it, and the C of COFG is one.
    EXPECT_EQ(d.Menu(), Rows({"EDIT", "DELETE", "TRANSFER",
                              "MODBUS\x80"
                              "COFG"}));

    // Keys whose function is 0 here are left alone, and so are codes beyond the map.
    d.fw().screen.selected_field = 5;
    d.Keys({kZ3, kAlt, 9});
    EXPECT_EQ(d.Node(), kNodeProgram);
    EXPECT_EQ(d.fw().screen.selected_field, 5);
    d.Keys({kZ2});
    EXPECT_EQ(d.fw().screen.selected_field, 0) << "moving between items clears the selection";
}

TEST(DeviceMenus, EveryCardOperationFailsAndEscapeLeadsBackToTransfer) {
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        Device d;
        d.Keys({kOk, kZ2, kZ2, kOk});
        ASSERT_EQ(d.Menu(), Rows({"CARD DEVICE", "DEVICE CARD",
                                  "DELETE\x80"
                                  "CARD"}));
        for (int i = 0; i < row; ++i) d.Keys({kZ2});
        d.Keys({kOk});
        EXPECT_EQ(d.Node(), kNodeOperationFailed);
        EXPECT_EQ(d.Menu(), Rows({"OPERATION", "FAILED"}));
        d.Keys({kZ2, kOk});
        EXPECT_EQ(d.Node(), kNodeOperationFailed) << "only ESC leaves the message";
        d.Keys({kEsc});
        EXPECT_EQ(d.Node(), 35);
        // The cursor comes back on the first item even for rows 1 and 2. Unlike on the way back
        // from RUN to the root, the row of the chosen operation isn't kept.
        EXPECT_EQ(d.Row(), 0);
        EXPECT_EQ(d.Menu(), Rows({"CARD DEVICE", "DEVICE CARD",
                                  "DELETE\x80"
                                  "CARD"}));
    }
}

TEST(DeviceMenus, AProtectedNodeAsksForThePasswordFirst) {
    struct Case {
        const char* name;
        uint8_t password_mode;
        std::vector<uint8_t> keys;
        uint8_t target;
        uint8_t screen;
    } cases[] = {
        {"PROGRAM with a password set", 2, {kOk}, kNodeProgram, 10},
        {"UTILITIES with a password set", 2, {kZ4, kOk}, kNodeUtilities, 10},
        {"a password mode other than 2 offers the screen that sets one",
         1,
         {kOk},
         kNodeProgram,
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        image.header[kHeaderPasswordMode] = c.password_mode;
        Device d(image);
        // A leftover entry of 1234 makes the clearing visible; with 0 the check further down would
        // pass without it.
        d.fw().menu.password_entry = 1234;
        // Tapped one by one because Keys takes an initializer_list, which can't be made from the
        // vector.
        for (uint8_t key : c.keys) d.Tap(key);
        EXPECT_EQ(d.Node(), kNodeSettingsScreen);
        EXPECT_EQ(d.fw().menu.screen_number, c.screen);
        EXPECT_EQ(d.fw().menu.password_target, c.target);
        EXPECT_EQ(d.fw().menu.back_target, kNodeRoot);
        // The step was reset, so the screen served in the same pass was prepared afresh.
        EXPECT_EQ(d.fw().menu.screen_field_step, StepPrepared | StepServed);
        EXPECT_EQ(d.fw().menu.password_entry, 0);
        EXPECT_EQ(d.fw().menu.previous_node, kNodeSettingsScreen);
    }
}

TEST(DeviceMenus, ParametersWithoutABlockInUseShowTheSpecialFunctionsMessageForASecond) {
    Device d(WithPassword(InputToOutput()));
    d.Keys({kZ2, kZ2, kOk});
    // The password is on, yet the node stays the root, so the check for blocks in use comes before
    // the password question.
    EXPECT_EQ(d.Node(), kNodeRoot);
    EXPECT_EQ(d.Row(), 0) << "the cursor has gone to the first row before the check";
    EXPECT_TRUE(d.frame.Holding());
    const std::string message = Rows({"SPECIAL", "FUNCTIONS", "NOT\x80USED."});
    // While a message is held there are two texts: ShownText is what the LCD displays, and Menu
    // reads the firmware's own text behind it.
    const auto shown = [&d] {
        const auto& text = d.frame.ShownText();
        return std::string(text.begin(), text.end());
    };
    EXPECT_EQ(shown(), message);
    EXPECT_EQ(d.Menu(), kRootText) << "the root's text is shown behind the message";
    // The hold outlasts a pass of 900 and ends with the next 100, which together make the second.
    d.Pass(1, 900);
    EXPECT_TRUE(d.frame.Holding());
    EXPECT_EQ(shown(), message);
    d.Pass(1, 100);
    EXPECT_FALSE(d.frame.Holding());
    EXPECT_EQ(d.Menu(), kRootText);

    // With a block in use the password screen opens for the block screens.
    LadImage image = WithPassword(InputToOutput());
    // A contact of T1 is enough to count the timer as in use.
    image.Rung(1, Contact(kT, 1), {0, kQ, 2});
    Device used(image);
    used.Keys({kZ2, kZ2, kOk});
    EXPECT_FALSE(used.frame.Holding());
    EXPECT_EQ(used.Node(), kNodeSettingsScreen);
    EXPECT_EQ(used.fw().menu.password_target, kNodeBlockScreens);
}

TEST(DeviceMenus, ContinueRunsTheProgramFromTheKeys) {
    Device d(InputToOutput());
    d.Keys({kZ2, kOk, kOk});
    EXPECT_EQ(d.Node(), kNodeSettingsScreen);
    EXPECT_EQ(d.fw().menu.screen_number, kScreenInputOutput);
    EXPECT_EQ(d.fw().menu.back_target, kNodeRunMenu);
    EXPECT_TRUE(d.fw().live_run_state & RunRunning);
    // Starting the run switches no output yet. Input bit 0 is I1 and output 0 is Q1, and one pass
    // carries a change from one to the other, on as well as off.
    EXPECT_FALSE(d.Output(UnitBase, 0));
    d.frame.UpdateInputs(UnitBase, 0x01);
    d.Pass();
    EXPECT_TRUE(d.Output(UnitBase, 0));
    d.frame.UpdateInputs(UnitBase, 0x00);
    d.Pass();
    EXPECT_FALSE(d.Output(UnitBase, 0));
}

TEST(DeviceMenus, PauseHoldsTheMenuUntilResetStartsAgainAndStopLeadsToTheRoot) {
    Device d(InputToOutput());
    d.Keys({kZ2, kOk, kOk});
    ASSERT_TRUE(d.fw().live_run_state & RunRunning);

    // The run menu: PAUSE.
    d.fw().menu.current_node = kNodeRunMenu;
    d.fw().menu.cursor_row = 0;
    d.Keys({kOk});
    EXPECT_EQ(d.Node(), kNodeContinueReset);
    EXPECT_EQ(d.Menu(), Rows({"CONTINUE", "RESET"}));
    EXPECT_FALSE(d.fw().live_run_state & RunRunning);
    EXPECT_TRUE(SavedRunState(d.fw()) & RunPaused);
    d.Keys({kEsc});
    EXPECT_EQ(d.Node(), kNodeContinueReset) << "no way back while paused";

    d.Keys({kZ2, kOk});  // RESET
    EXPECT_EQ(d.Node(), kNodeSettingsScreen);
    d.Pass();
    EXPECT_TRUE(d.fw().live_run_state & RunRunning);
    EXPECT_FALSE(SavedRunState(d.fw()) & RunPaused);
    d.frame.UpdateInputs(UnitBase, 0x01);
    d.Pass();
    EXPECT_TRUE(d.Output(UnitBase, 0));

    // The run menu: STOP.
    d.fw().menu.current_node = kNodeRunMenu;
    d.fw().menu.cursor_row = 1;
    d.Keys({kOk});
    EXPECT_EQ(d.Node(), kNodeRoot);
    EXPECT_EQ(d.Menu(), kRootText);
    EXPECT_FALSE(d.fw().live_run_state & RunRunning);
}

TEST(DeviceMenus, TheZKeyModeHoldsTheZKeyScreenEveryPass) {
    Device d;
    d.fw().menu.zkey_mode = true;
    // Set to StepServed alone, so the StepPrepared expected afterwards must come from preparing
    // the screen in this pass.
    d.fw().menu.screen_field_step = StepServed;
    d.Pass();
    EXPECT_EQ(d.Node(), kNodeZKeyScreen);
    EXPECT_EQ(d.fw().menu.screen_number, kScreenZKeys);
    EXPECT_EQ(d.fw().screen.selected_block_element, ElementCode(KindZ));
    EXPECT_EQ(d.fw().screen.selected_block_number, 1);
    EXPECT_EQ(d.fw().menu.screen_field_step, StepPrepared | StepServed)
        << "reset, so the Z-key screen is prepared afresh in the same pass";
}

TEST(DeviceMenus, BackOntoASettingsItemReopensItsScreenAndItemsWithoutEntryDoNothing) {
    Device d;
    d.fw().menu.current_node = 6;  // a settings screen of the utilities
    // MenuBack is called without a pass, so the fields are read just as it leaves them, before a
    // screen is served.
    MenuBack(d.fw());
    EXPECT_EQ(d.Node(), kNodeSettingsScreen);
    EXPECT_EQ(d.fw().menu.screen_number, 7);
    EXPECT_EQ(d.fw().menu.back_target, kNodeRoot);
    EXPECT_EQ(d.fw().menu.previous_node, 6);

    d.fw().menu.current_node = 38;
    d.fw().menu.cursor_row = 0;
    MenuEnter(d.frame);
    EXPECT_EQ(d.Node(), 38);
    d.fw().menu.current_node = 200;  // never a node: read as the root, never out of the table
    EXPECT_EQ(KeyFunction(d.fw(), kOk), KeyEnter);
}

TEST(DeviceMenus, TheTableHoldsTogether) {
    for (int n = 0; n < kMenuNodeCount; ++n) {
        SCOPED_TRACE(n);
        const MenuNode& node = kMenuNodes[n];
        EXPECT_GE(ItemCount(node), 1);
        EXPECT_LE(ItemCount(node), kMenuItemCount);
        EXPECT_TRUE(node.parent == kNoNode || node.parent < kMenuNodeCount);
        for (int i = 0; i < kMenuItemCount; ++i) {
            if (i >= ItemCount(node)) {
                EXPECT_EQ(node.kinds[i], ItemNone);
            }
            // Node 38 is left out because its submenu entries aren't held to the table's range.
            // Entering its first item must leave the node unchanged, which the test before this
            // one checks.
            if (node.kinds[i] == ItemSubmenu && n != 38) {
                EXPECT_LT(node.entries[i], kMenuNodeCount);
            }
        }
        // The key codes used here run from 0 to 7, so the rest of the map must stay 0 and such a
        // code does nothing.
        for (int key = 8; key < kKeyMapSize; ++key) EXPECT_EQ(node.keys[key], 0);
        if (node.text) {
            EXPECT_LE(std::string(node.text).size(), 48u);
        }
    }
    EXPECT_STREQ(kMenuNodes[14].text,
                 "I\r\rQ\r\x80\x80\x80\x80\x80\x80\x80\x80"
                 "ESC\x80");
    EXPECT_EQ(std::string(kMenuNodes[38].text),
              "DEVICE\x80IN\rPC\x80"
              "AS\x80MASTERMODE");
}

}  // namespace
}  // namespace kavro::test
