#pragma once
// The device's menu tree: 39 nodes, each with its items, its parent, its LCD text and the key map
// that turns a key code into a key function; the menu handler's keys and the actions of the action
// nodes.
#include <array>
#include <cstdint>

#include "host_frame.h"

namespace kavro {

inline constexpr int kMenuNodeCount = 39;
inline constexpr int kMenuItemCount = 4;
inline constexpr int kKeyMapSize = kHighestKeyCode + 1;
inline constexpr uint8_t kNodeProtected = 0x80;  // in a node's count
inline constexpr uint16_t kNoEntry = 0xFFFF;

enum MenuItemKind : uint8_t { ItemNone, ItemSubmenu, ItemAction, ItemScreen };

// Key functions of the menu handler; the editor, the screens and the error list have theirs.
inline constexpr uint8_t KeyBack = 1, KeyPrevItem = 2, KeyEnter = 6, KeyNextItem = 7;

inline constexpr int kPasswordItem = 1;  // the row of the password screen in the utilities
inline constexpr uint8_t kScreenZKeys = 14;

struct MenuNode {
    uint8_t count;     // low 4 bits the number of items; kNodeProtected
    uint8_t parent;    // kNoNode: none
    const char* text;  // null: the node draws its own screen
    std::array<uint8_t, kMenuItemCount> kinds;
    std::array<uint16_t, kMenuItemCount> entries;  // node, action or screen number; kNoEntry
    std::array<uint8_t, kKeyMapSize> keys;
};

extern const std::array<MenuNode, kMenuNodeCount> kMenuNodes;

// The node record of a node number; the root for a number outside the table.
const MenuNode& NodeOf(uint8_t node);
inline int ItemCount(const MenuNode& node) { return node.count & 0x0F; }

// The key function of a key code in the current node; 0 for a key outside the map.
uint8_t KeyFunction(const Firmware& fw, uint8_t key);

// Shows a node's text, when it has one.
void ShowNodeText(Firmware& fw, uint8_t node);

// The menu handler: takes functions 1, 2, 6 and 7 when no handler has taken the key yet; true
// when it took it.
bool MenuKey(HostFrame& host, uint8_t function);
void MenuEnter(HostFrame& host);
void MenuBack(Firmware& fw);
void MenuPrevItem(Firmware& fw);
void MenuNextItem(Firmware& fw);
void ShowOperationFailed(Firmware& fw);

// The action of the current node, when its first item is one; every pass.
void RunNodeAction(HostFrame& host);

}  // namespace kavro
