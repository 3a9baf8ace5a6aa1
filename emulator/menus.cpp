/*
 * Holds the menu tree as a constant table and walks it: keys move the cursor or change the current
 * node, and RunNodeAction carries out the action of a node whose first item is one. KeyFunction
 * turns a key code into a function through the current node's own map, and MenuKey hands four of
 * those functions to the moves. The shared state is in fw.menu, where current_node, previous_node
 * and back_target tie the tree to the settings screens. MenuEnter puts the password screen in
 * front of a protected node and leaves the wanted node in password_target for PasswordOk.
 */
#include "menus.h"

#include "device_editor.h"
#include "lcd.h"
#include "memory_file.h"
#include "parameter_screens.h"
#include "program_store.h"
#include "run_control.h"
#include "signal_image.h"

namespace kavro {

// Row by row: count (items, protected), parent, text, item kinds (0 nothing, 1 submenu, 2 action,
// 3 settings screen), entries, key functions for the key codes 0 Z3, 1 ESC, 2 Z4, 3 DEL, 4 ALT,
// 5 Z1, 6 OK, 7 Z2 and the unused 8-10. In the texts 13 ends a line, 128 is the blank and the
// space is drawn as an arrow.
// clang-format off
const std::array<MenuNode, kMenuNodeCount> kMenuNodes{{
    /*  0 */ {4, kNoNode, "PROGRAM\rRUN\rPARAMETERS\rUTILITIES",
              {1, 1, 1, 1}, {1, 2, 3, 16}, {0, 1, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /*  1 */ {4 | kNodeProtected, 0, "EDIT\rDELETE\rTRANSFER\rMODBUS\x80" "COFG",
              {1, 1, 1, 1}, {18, 33, 35, 8}, {0, 1, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /*  2 */ {2, 0, "CONTINUE\rRESET\r",
              {1, 1, 0, 0}, {15, 14, kNoEntry, kNoEntry}, {0, 1, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /*  3 */ {1 | kNodeProtected, 4, nullptr,
              {2, 0, 0, 0}, {18, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /*  4 */ {3, 0, "EDIT\rSAVE\x80&\x80" "EXIT\rEXIT",
              {1, 1, 1, 0}, {3, 21, 22, kNoEntry}, {0, 0, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /*  5 */ {3, 0, "EDIT\rSAVE\x80&\x80" "EXIT\rEXIT",
              {1, 1, 1, 0}, {6, 23, 24, kNoEntry}, {0, 0, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /*  6 */ {1, 16, nullptr,
              {2, 0, 0, 0}, {3, kNoEntry, kNoEntry, kNoEntry}, {16, 17, 18, 19, 20, 21, 22, 23, 0, 0, 0}},
    /*  7 */ {1 | kNodeProtected, 4, nullptr,
              {2, 0, 0, 0}, {3, kNoEntry, kNoEntry, kNoEntry}, {16, 17, 18, 19, 20, 21, 22, 23, 0, 0, 0}},
    /*  8 */ {1, 1, nullptr,
              {2, 0, 0, 0}, {19, kNoEntry, kNoEntry, kNoEntry}, {16, 17, 18, 19, 20, 21, 22, 23, 0, 0, 0}},
    /*  9 */ {1, kNoNode, nullptr,
              {2, 0, 0, 0}, {3, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0}},
    /* 10 */ {1, 18, nullptr,
              {2, 0, 0, 0}, {3, kNoEntry, kNoEntry, kNoEntry}, {16, 17, 18, 19, 20, 21, 22, 23, 0, 0, 0}},
    /* 11 */ {4, 15, "PAUSE\rSTOP\rPAR\x80RUN\rPRG\x80RUN",
              {1, 1, 1, 1}, {12, 13, 3, 19}, {0, 1, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /* 12 */ {1, 15, nullptr,
              {2, 0, 0, 0}, {16, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 13 */ {1, 15, nullptr,
              {2, 0, 0, 0}, {17, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 14 */ {1, kNoNode, "I\r\rQ\r\x80\x80\x80\x80\x80\x80\x80\x80" "ESC\x80",
              {2, 0, 0, 0}, {1, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 15 */ {1, 11, "I\r\rQ\rESC",
              {3, 0, 0, 0}, {13, kNoEntry, kNoEntry, kNoEntry}, {0, 25, 2, 0, 0, 0, 0, 7, 0, 0, 0}},
    /* 16 */ {4 | kNodeProtected, 0, "SET\x80" "CLOCK\rPASSWORD\rEXT\x80MOD\rBACKLIT\x80" "CONF",
              {3, 3, 3, 3}, {7, 10, 8, 9}, {0, 1, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /* 17 */ {4, 0, "EDIT\rSAVE\x80&\x80" "EXIT\rEXIT\rSHOW\x80" "ERROR",
              {1, 1, 1, 1}, {20, 21, 22, 25}, {0, 0, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /* 18 */ {1, 17, nullptr,
              {2, 0, 0, 0}, {2, kNoEntry, kNoEntry, kNoEntry}, {8, 9, 10, 11, 12, 13, 14, 15, 0, 0, 0}},
    /* 19 */ {1 | kNodeProtected, 11, nullptr,
              {2, 0, 0, 0}, {2, kNoEntry, kNoEntry, kNoEntry}, {0, 9, 10, 0, 12, 0, 0, 15, 0, 0, 0}},
    /* 20 */ {1, 1, nullptr,
              {2, 0, 0, 0}, {10, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0}},
    /* 21 */ {1, 0, nullptr,
              {2, 0, 0, 0}, {4, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 22 */ {1, 0, nullptr,
              {2, 0, 0, 0}, {7, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 23 */ {1, 0, nullptr,
              {2, 0, 0, 0}, {5, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 24 */ {1, 0, nullptr,
              {2, 0, 0, 0}, {6, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 25 */ {1, 18, nullptr,
              {2, 0, 0, 0}, {8, kNoEntry, kNoEntry, kNoEntry}, {0, 32, 33, 0, 0, 0, 0, 34, 0, 0, 0}},
    /* 26 */ {1, 1, "DELETE!",
              {2, 0, 0, 0}, {9, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 27 */ {1, 0, "DELETE\x80" "ALL!",
              {2, 0, 0, 0}, {21, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 28 */ {1, 35, "PC DEVICE\r\r\x80\x80\x80\x80...WAIT",
              {2, 0, 0, 0}, {11, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 29 */ {1, 35, "DEVICE PC\r\r\x80\x80\x80\x80...WAIT",
              {2, 0, 0, 0}, {13, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 30 */ {1, 35, "DEVICE CARD\r\r\x80\x80\x80\x80...WAIT",
              {2, 0, 0, 0}, {15, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 31 */ {1, 35, "CARD DEVICE\r\r\x80\x80\x80\x80...WAIT",
              {2, 0, 0, 0}, {14, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 32 */ {1, 35, "CARD DEVICE\r\r\x80\x80\x80\x80...WAIT",
              {2, 0, 0, 0}, {20, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 33 */ {1, 1, "DELETE!",
              {1, 0, 0, 0}, {26, kNoEntry, kNoEntry, kNoEntry}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 0}},
    /* 34 */ {1, 0, "DELETE\x80" "ALL!",
              {1, 0, 0, 0}, {27, kNoEntry, kNoEntry, kNoEntry}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 0}},
    /* 35 */ {3, 0, "CARD DEVICE\rDEVICE CARD\rDELETE\x80" "CARD",
              {1, 1, 1, 0}, {31, 30, 32, kNoEntry}, {0, 1, 2, 0, 0, 0, 6, 7, 0, 0, 0}},
    /* 36 */ {1, 35, "OPERATION\rFAILED",
              {0, 0, 0, 0}, {kNoEntry, kNoEntry, kNoEntry, kNoEntry}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 37 */ {1, 0, "ERROR\x80NO\x80" "12",
              {3, 0, 0, 0}, {15, kNoEntry, kNoEntry, kNoEntry}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    /* 38 */ {1, 0, "DEVICE\x80IN\rPC\x80" "AS\x80MASTERMODE",
              {1, 0, 0, 0}, {kNoEntry, kNoEntry, kNoEntry, kNoEntry}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
}};
// clang-format on

namespace {

// Actions of the action nodes.
enum MenuAction : uint16_t {
    // The values are the numbers in the entries of the kind 2 rows above, so table and enum have
    // to change together: node 26 holds 9 and thereby deletes the program.
    ActionRunReset = 1,
    ActionEditorShow = 2,
    ActionServeScreen = 3,
    ActionSaveProgram = 4,
    ActionSaveSettings = 5,
    ActionDiscardSettings = 6,
    ActionDiscardProgram = 7,
    ActionShowErrors = 8,
    ActionDeleteProgram = 9,
    ActionEditorResume = 10,
    // Nodes 28 and 29 hold 11 and 13, which have no name here and end in the default case of
    // RunNodeAction.
    ActionCardToDevice = 14,
    ActionDeviceToCard = 15,
    ActionPause = 16,
    ActionStop = 17,
    ActionBlockList = 18,
    ActionModbusSettings = 19,
    ActionDeleteCard = 20,
    ActionDeleteAll = 21,
};

// The password screen is the entry screen while a password is set, else the screen that sets one.
uint8_t ScreenOfEntry(Firmware& fw, uint16_t entry) {
    auto screen = static_cast<uint8_t>(entry & 0xFF);
    if (screen == kScreenPassword) {
        screen = fw.header[kHeaderPasswordMode] == kPasswordSet ? kScreenPassword
                                                                : kScreenPasswordChange;
        // A number left from an earlier visit would otherwise still be there when PasswordOk
        // compares the entry.
        fw.menu.password_entry = 0;
    }
    return screen;
}

// Changes the menu state and draws nothing. A step of 0 has its phase bits clear, which makes
// ServeScreen bind and draw the fields anew when it next runs.
void OpenSettingsScreen(Firmware& fw, uint16_t entry, uint8_t back_target) {
    MenuState& menu = fw.menu;
    menu.screen_number = ScreenOfEntry(fw, entry);
    menu.back_target = back_target;
    menu.current_node = kNodeSettingsScreen;
    menu.screen_field_step = 0;
}

}  // namespace

const MenuNode& NodeOf(uint8_t node) {
    return kMenuNodes[node < kMenuNodeCount ? node : kNodeRoot];
}

// The same key means different things by node: OK is key code 6 and gives KeyEnter (6) in node 0,
// but 22 in node 6, which MenuKey leaves to another handler.
uint8_t KeyFunction(const Firmware& fw, uint8_t key) {
    return key < kKeyMapSize ? NodeOf(fw.menu.current_node).keys[key] : 0;
}

void ShowNodeText(Firmware& fw, uint8_t node) {
    const char* text = NodeOf(node).text;
    if (text) LcdShowText(fw, text);
}

// A function outside the four leaves key_taken clear, so that a later handler can still have the
// key.
bool MenuKey(HostFrame& host, uint8_t function) {
    Firmware& fw = host.fw();
    if (fw.menu.key_taken) return false;
    switch (function) {
    case KeyBack: MenuBack(fw); break;
    case KeyPrevItem: MenuPrevItem(fw); break;
    case KeyEnter: MenuEnter(host); break;
    case KeyNextItem: MenuNextItem(fw); break;
    default: return false;
    }
    fw.menu.key_taken = true;
    return true;
}

// Opens the item under the cursor. A submenu becomes the current node at once; a screen item, in
// the current node or as the first item of the run screen node, opens a settings screen; a
// protected target is swapped for the password screen. An action item opens nothing here.
void MenuEnter(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    const uint8_t current = menu.current_node;
    const MenuNode& node = NodeOf(current);
    const int row = menu.cursor_row < kMenuItemCount ? menu.cursor_row : 0;
    // An item without an entry does nothing.
    if (node.kinds[row] == ItemSubmenu && node.entries[row] >= kMenuNodeCount) return;
    // Read before previous_node is overwritten below. LeaveScreen looks for mark 1 alone, which
    // ScreenOk sets after saving, so 2 and 3 both mean that nothing was saved yet.
    menu.menu_return_mark = menu.previous_node == kNodeBlockScreens ? 2 : 3;
    menu.back_target = kNoNode;
    // Cleared on each entry, since PasswordOk takes a set target as a node to open; one left from
    // an earlier try would lead to the wrong place.
    menu.password_target = kNoNode;
    uint8_t target = current;
    int target_row = row;
    if (node.kinds[row] == ItemSubmenu) {
        target = static_cast<uint8_t>(node.entries[row]);
        target_row = 0;
        menu.cursor_row = 0;
        // The protection flag belongs to the target, not to the node left: with a password on,
        // PROGRAM in the root is guarded because node 1 has the flag in its count. Coming from
        // kNodeBlockScreensExit no password is asked for again.
        const bool guarded = (NodeOf(target).count & kNodeProtected) && PasswordOn(fw) &&
                             current != kNodeBlockScreensExit;
        if (!guarded) {
            menu.current_node = target;
            menu.previous_node = target;
            // The run screen node goes on to the end, because its first item is a screen that
            // still has to be opened.
            if (target != kNodeRunScreen) return;
        } else {
            const bool running = fw.live_run_state & RunRunning;
            // Checked before the password screen opens: with no block in the program there would
            // be nothing to show after a right password. The current node stays as it was.
            if (target == kNodeBlockScreens && !running) {
                MarkBlocksUsed(fw);
                if (fw.no_block_used) {
                    HoldText(host, kNoBlockUsedText, 100000);
                    return;
                }
            }
            // The wanted node is kept for PasswordOk, and target and row are pointed at the
            // password item of the utilities. The code below then opens it like any other screen
            // item, while current_node still names the node to go back to.
            menu.password_target = target;
            target = kNodeUtilities;
            target_row = kPasswordItem;
        }
    }
    const MenuNode& opened = NodeOf(target);
    if (opened.kinds[target_row] == ItemScreen) {
        // The back target is worked out before the call replaces current_node. From the run screen
        // node it is the run menu, so ESC on the input/output screen leads there.
        OpenSettingsScreen(fw, opened.entries[target_row],
                           menu.current_node == kNodeRunScreen ? kNodeRunMenu : menu.current_node);
    }
    // After a screen was opened this is the settings screen node itself; ScreenEscape tests for
    // that value on the way back from a message.
    menu.previous_node = menu.current_node;
}

// Goes to the parent and puts the cursor on the item that leads back down: from node 2 to the root
// the cursor lands on row 1, whose entry is 2. Without such an item it lands on row 0, and a node
// without a parent is kept. While the run is paused nothing changes.
void MenuBack(Firmware& fw) {
    MenuState& menu = fw.menu;
    if (SavedRunState(fw) & RunPaused) return;
    const uint8_t came_from = menu.current_node;
    menu.previous_node = came_from;
    const uint8_t parent = NodeOf(came_from).parent;
    if (parent < kMenuNodeCount) menu.current_node = parent;
    const MenuNode& node = NodeOf(menu.current_node);
    int row = 0;
    for (int i = 0; i < ItemCount(node) && i < kMenuItemCount; ++i) {
        // The kind has to match too, since entries also hold action and screen numbers, and action
        // 2 is not node 2.
        if (node.kinds[i] == ItemSubmenu && node.entries[i] == came_from) {
            row = i;
            break;
        }
    }
    menu.cursor_row = static_cast<uint8_t>(row);
    menu.cursor_column = 0;
    // A parent made of a screen item is not a menu to stop at. Back from node 12 or 13 gives node
    // 15, whose one item opens screen 13 with node 11 as its back target.
    if (node.kinds[row] == ItemScreen) OpenSettingsScreen(fw, node.entries[row], node.parent);
}

// Wraps at the top: with 4 items row 0 goes to 3. A row beyond the items, left from a longer node,
// also goes to the last one.
void MenuPrevItem(Firmware& fw) {
    MenuState& menu = fw.menu;
    const int count = ItemCount(NodeOf(menu.current_node));
    menu.cursor_row = static_cast<uint8_t>(menu.cursor_row == 0 || menu.cursor_row >= count
                                               ? (count > 0 ? count - 1 : 0)
                                               : menu.cursor_row - 1);
    fw.screen.selected_field = 0;
}

// Wraps at the bottom: with 3 items row 2 goes to 0, and so does any row beyond them.
void MenuNextItem(Firmware& fw) {
    MenuState& menu = fw.menu;
    const int count = ItemCount(NodeOf(menu.current_node));
    menu.cursor_row = static_cast<uint8_t>(menu.cursor_row + 1 >= count ? 0 : menu.cursor_row + 1);
    fw.screen.selected_field = 0;
}

// Changing the node matters as much as the text: if the card node stayed current, its action would
// run again in the next pass.
void ShowOperationFailed(Firmware& fw) {
    fw.menu.current_node = kNodeOperationFailed;
    ShowNodeText(fw, kNodeOperationFailed);
}

// Runs again as long as the node stays current, so an action meant to happen once has to move
// current_node itself. Only the first item is looked at; a menu with several items starts nothing
// here.
void RunNodeAction(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    const MenuNode& node = NodeOf(menu.current_node);
    if (node.kinds[0] != ItemAction) return;
    switch (node.entries[0]) {
    case ActionRunReset:
        ReloadProgram(host);
        // In the first pass after the start the retentive counters are not cleared; a later reset
        // does clear them.
        if (!menu.first_pass) ClearRetentiveCounters(host);
        break;
    case ActionEditorShow: EditorShow(host); break;
    case ActionEditorResume: EditorResume(host); break;
    // The three card actions end in the same message, without any transfer.
    case ActionCardToDevice:
    case ActionDeviceToCard:
    case ActionDeleteCard: ShowOperationFailed(fw); break;
    case ActionSaveProgram: SaveProgramAndExit(host); break;
    case ActionDiscardProgram: DiscardProgramEdits(host); break;
    case ActionShowErrors: ShowErrorList(host); break;
    case ActionDeleteProgram: DeleteProgram(host); break;
    case ActionDeleteAll: DeleteAllDeviceData(host); break;
    case ActionPause: PauseRun(host); break;
    case ActionStop: StopRun(host); break;
    case ActionServeScreen: ServeScreen(host); break;
    case ActionSaveSettings: SaveSettings(host); break;
    case ActionDiscardSettings: DiscardSettings(host); break;
    case ActionBlockList: OpenBlockList(host); break;
    case ActionModbusSettings: OpenModbusSettings(fw); break;
    default: break;  // actions 11-13 do nothing
    }
}

}  // namespace kavro
