/*
 * Stores, drops or erases the edited program by moving fw.program through the memory file, then
 * picks the menu node shown next. The full erase runs the program erase first and adds a zeroed
 * settings header, so the order of steps inside DeleteProgram matters to both.
 */
#include "program_store.h"

#include <algorithm>

#include "lcd.h"
#include "memory_file.h"
#include "menus.h"
#include "program_compaction.h"
#include "run_control.h"

namespace kavro {
namespace {

constexpr uint8_t kReturnMarkParameters = 2;
constexpr int kRowParameters = 2;

// The root again, from an exit menu's action node; on PARAMETERS when the edit came from there.
void ReturnToRoot(Firmware& fw) {
    MenuState& menu = fw.menu;
    menu.cursor_row = menu.menu_return_mark == kReturnMarkParameters ? kRowParameters : 0;
    // The parent is range-checked because a value of kMenuNodeCount or above is no node index.
    const uint8_t parent = NodeOf(menu.current_node).parent;
    menu.current_node = parent < kMenuNodeCount ? parent : kNodeRoot;
    ShowNodeText(fw, menu.current_node);
}

}  // namespace

void SaveProgramAndExit(HostFrame& host) {
    HoldText(host, kSavingText, kSavingHold);
    Firmware& fw = host.fw();
    CompactProgram(fw);
    WriteMemoryRegion(host, LadRegionProgram);
    SaveRetentiveCounters(host);
    ReturnToRoot(fw);
    fw.editor.resume_edit = 0;
}

void DiscardProgramEdits(HostFrame& host) {
    Firmware& fw = host.fw();
    fw.editor.resume_edit = 0;
    ReadMemoryRegion(host, LadRegionProgram);
    ReturnToRoot(fw);
}

void DeleteProgram(HostFrame& host) {
    Firmware& fw = host.fw();
    ProgramImage& image = fw.program;
    image.fill(0);
    // An empty cell is 128, not 0: the ladder's 250 * 12 = 3000 bytes and the 576 message bytes
    // from 3440 take it, while the parameter records between them stay 0.
    std::fill_n(image.begin(), kLineCount * kLineSize, CellEmpty);
    std::fill_n(image.begin() + kTextMessages, kTextMessageCount * kTextMessageSize, CellEmpty);
    WriteMemoryRegion(host, LadRegionProgram);
    ClearRetentiveCounters(host);
    // Reads back the region just written, so it must follow the write; it also moves current_node,
    // hence the menu choice below.
    ReloadProgram(host);
    // After four wrong passwords the erase belongs to DELETE ALL!, which leaves for the root.
    if (fw.menu.password_failures < kForgottenPasswordFailures) {
        fw.menu.current_node = kNodeDeleteConfirm;
        ShowNodeText(fw, NodeOf(kNodeDeleteConfirm).parent);
    }
    MenuBack(fw);
}

void ClearDeviceSettings(HostFrame& host) {
    host.fw().header.fill(0);
    WriteMemoryRegion(host, LadRegionHeader);
}

void DeleteAllDeviceData(HostFrame& host) {
    HoldText(host,
             "INIALIZING\rDEVICE\x80"
             "DATA\r\x80\x80\x80\x80...WAIT",
             kSavingHold);
    Firmware& fw = host.fw();
    DeleteProgram(host);
    ClearDeviceSettings(host);
    // Cleared only after DeleteProgram, which still tests the count.
    fw.menu.password_failures = 0;
    fw.menu.current_node = kNodeRoot;
    ShowNodeText(fw, kNodeRoot);
    MenuBack(fw);
}

}  // namespace kavro
