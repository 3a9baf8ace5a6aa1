#include "run_control.h"

#include "error_list.h"
#include "lcd.h"
#include "memory_file.h"
#include "menus.h"
#include "program_compaction.h"
#include "signal_image.h"
#include "timer_counter_blocks.h"

namespace kavro {
namespace {

constexpr uint32_t kNoErrorHold = 100000;  // a second

void RecordError(Firmware& fw, uint8_t code, int line) {
    if (fw.connection_error_count >= kMaxConnectionErrors) return;
    fw.connection_errors[fw.connection_error_count++] = {code, static_cast<uint16_t>(line)};
}

// The record of block number (1-based) of a kind, its used flag set; null for a kind without
// records or a number outside its table.
const uint8_t* MarkBlock(Firmware& fw, BlockKind kind, uint8_t number) {
    uint8_t* record = BlockRecord(fw, kind, number - 1);
    if (record) record[0] |= BlockUsed;
    return record;
}

}  // namespace

void StartRun(HostFrame& host) {
    Firmware& fw = host.fw();
    if ((fw.live_run_state & RunRunning) || fw.error_list_lock) return;
    fw.live_run_state |= RunRunning;
    PersistRunState(fw);
    ShowErrorList(host);
    // A failed check leaves the lock set and has dropped the live run bits: the saved ones follow,
    // so the device is stopped and does not start running from the file again.
    if (fw.error_list_lock) PersistRunState(fw);
}

void PauseRun(HostFrame& host) {
    Firmware& fw = host.fw();
    fw.live_run_state &= static_cast<uint8_t>(~kRunBits);
    PersistRunState(fw);
    SavedRunState(fw) |= RunPaused;
    fw.menu.current_node = kNodeContinueReset;
    fw.menu.password_target = kNodeContinueReset;
    ShowNodeText(fw, kNodeContinueReset);
}

void StopRun(HostFrame& host) {
    Firmware& fw = host.fw();
    fw.live_run_state &= static_cast<uint8_t>(~kRunBits);
    PersistRunState(fw);
    ReloadProgram(host);
    fw.menu.current_node = kNodeRoot;
    fw.menu.password_target = kNodeRoot;
    ShowNodeText(fw, kNodeRoot);
}

void ReloadProgram(HostFrame& host) {
    Firmware& fw = host.fw();
    ClearLineNumber(fw);
    ClearSignalImage(host);
    ClearTimerValues(fw);
    ClearCounterValues(fw);
    fw.error_list_lock = 0;
    ReadMemoryRegion(host, LadRegionProgram);
    fw.menu.screen_number = kScreenInputOutput;
    fw.menu.back_target = kNodeRunMenu;
    fw.menu.current_node = kNodeSettingsScreen;
    fw.menu.screen_field_step = 0;
    fw.menu.cursor_row = 0;
    fw.menu.cursor_column = 0;
}

void PersistRunState(Firmware& fw) {
    const uint8_t saved = SavedRunState(fw);
    if (!(fw.live_run_state & RunRunning) && !(saved & kRunBits)) return;
    SavedRunState(fw) = fw.live_run_state;
}

void ShowErrorList(HostFrame& host) {
    Firmware& fw = host.fw();
    if (fw.error_list_lock) return;
    fw.error_list_lock = 1;
    fw.lcd_text.fill(kLcdBlank);
    if (CheckProgramConnections(fw)) {
        ShowErrorRows(fw);
        fw.editor.top_line = fw.connection_errors[0].line;
        fw.editor.cursor_line = fw.connection_errors[0].line;
        fw.editor.active = 1;
        fw.menu.cursor_row = 0;
        fw.menu.cursor_column = 0;
        fw.live_run_state &= static_cast<uint8_t>(~kRunBits);
        fw.menu.current_node = kNodeErrorList;
        return;
    }
    if (!(fw.live_run_state & RunRunning)) {
        HoldText(host,
                 "NO\x80"
                 "ERROR",
                 kNoErrorHold);
        fw.menu.current_node = kNodeEditorExit;
        ShowNodeText(fw, kNodeEditorExit);
    }
    fw.error_list_lock = 0;
}

// Column by column, line by line. A line that heads a group is open above when it does not feed
// the group and open below when it takes nothing on; a continuation line keeps the verdict of the
// last head examined (both open before any). An open line that is not exempt is error 51; a
// connection of one bit alone, or an unconnected cell that holds something, is error 99.
uint8_t CheckProgramConnections(Firmware& fw) {
    CompactProgram(fw);
    fw.connection_error_count = 0;
    bool open_above = true;
    bool open_below = true;
    const int lines = LinesInUse(fw);
    for (int column = 0; column < 3; ++column) {
        for (int line = 0; line < lines; ++line) {
            const uint8_t* cell = fw.program.data() + line * kLineSize + column * kCellSize;
            const uint8_t b = cell[2];
            uint8_t error = 0;
            if (b == CellEmpty) {
                // The next cell's first byte; after column 2 the coil's function.
                if (cell[1] != CellEmpty || cell[3] != CellEmpty) error = ErrorMalformed;
            } else {
                if (b == 0x81 || b == 0x82 || b == 0x84 || b == 0x88) error = ErrorMalformed;
                if (!(b & ConnUp)) {
                    open_above = !(b & ConnLeft);
                    open_below = !(b & ConnRight);
                }
                if (!(b & ConnDown) && (open_above || open_below)) error = ErrorOpen;
            }
            if (error) {
                RecordError(fw, error, line);
                if (fw.connection_error_count == kMaxConnectionErrors) return 1;
            }
        }
    }
    if (lines == 0) RecordError(fw, ErrorEmptyProgram, 0);
    if (fw.connection_error_count) return 1;
    MarkOutputsUsed(fw);
    MarkBlocksUsed(fw);
    return 0;
}

void MarkOutputsUsed(Firmware& fw) {
    for (uint8_t& use : fw.signal_use) use &= UseArmed;
    for (int line = 0; line < kLineCount; ++line) {
        const uint8_t* p = fw.program.data() + line * kLineSize;
        if (p[kCoilFunction] == CellEmpty) continue;
        const int signal = CoilSignal(p[kCoilFunction], p[kCoilCode], p[kCoilNumber]);
        if (signal >= 0) fw.signal_use[signal] |= static_cast<uint8_t>(1 << p[kCoilFunction]);
    }
}

// A contact of a block marks the block; a compare contact also marks the counters it compares
// (the second only when it does not compare with its constant). Coils mark nothing.
void MarkBlocksUsed(Firmware& fw) {
    fw.no_block_used = true;
    for (const BlockKind kind : kRecordBlockKinds) {
        for (int i = 0; i < BlockRecordLayoutOf(kind).count; ++i)
            BlockRecord(fw, kind, i)[0] &= static_cast<uint8_t>(~BlockUsed);
    }
    for (int line = 0; line < kLineCount; ++line) {
        for (int column = 0; column < 3; ++column) {
            const uint8_t* cell = fw.program.data() + line * kLineSize + column * kCellSize;
            const uint8_t code = cell[0];
            if (code >= kElementCodeCount) continue;
            const auto kind = static_cast<BlockKind>(DeviceElementTable[code].block_kind);
            const uint8_t* record = MarkBlock(fw, kind, cell[1]);
            if (!record) continue;
            fw.no_block_used = false;
            if (kind != BlockCompare) continue;
            MarkBlock(fw, BlockCounter, record[1]);
            if (!(record[0] & CompareWithConstant)) MarkBlock(fw, BlockCounter, record[2]);
        }
    }
}

}  // namespace kavro
