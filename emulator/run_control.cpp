#include "run_control.h"

#include "lcd.h"
#include "memory_file.h"
#include "program_compaction.h"
#include "signal_image.h"
#include "timer_counter_blocks.h"

namespace kavro {
namespace {

constexpr uint8_t kRunBits = RunRunning | RunPaused;

void RecordError(Firmware& fw, uint8_t code, int line) {
    if (fw.connection_error_count >= kMaxConnectionErrors) return;
    fw.connection_errors[fw.connection_error_count++] = {code, static_cast<uint16_t>(line)};
}

// The used flag of block n (1-based) of a parameter table; false for a number outside it.
bool MarkBlock(Firmware& fw, int table, int record_size, int count, uint8_t number) {
    if (number < 1 || number > count) return false;
    fw.program[table + record_size * (number - 1)] |= BlockUsed;
    return true;
}

void ClearUsed(Firmware& fw, int table, int record_size, int count) {
    for (int i = 0; i < count; ++i)
        fw.program[table + record_size * i] &= static_cast<uint8_t>(~BlockUsed);
}

}  // namespace

void StartRun(HostFrame& host) {
    Firmware& fw = host.fw();
    if ((fw.live_run_state & RunRunning) || fw.error_list_lock) return;
    fw.live_run_state |= RunRunning;
    PersistRunState(fw);
    ShowErrorList(fw);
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
    fw.menu.text_node = kNodeContinueReset;
}

void StopRun(HostFrame& host) {
    Firmware& fw = host.fw();
    fw.live_run_state &= static_cast<uint8_t>(~kRunBits);
    PersistRunState(fw);
    ReloadProgram(host);
    fw.menu.current_node = kNodeRoot;
    fw.menu.password_target = kNodeRoot;
    fw.menu.text_node = kNodeRoot;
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

void ShowErrorList(Firmware& fw) {
    if (fw.error_list_lock) return;
    fw.error_list_lock = 1;
    if (CheckProgramConnections(fw)) {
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
        fw.menu.current_node = kNodeEditorExit;
        fw.menu.text_node = kNodeEditorExit;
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
    const int lines = fw.used_line_count <= kLineCount ? fw.used_line_count : kLineCount;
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
    ClearUsed(fw, kTimerParams, kTimerParamSize, kTimerCount);
    ClearUsed(fw, kCounterParams, kCounterParamSize, kCounterCount);
    ClearUsed(fw, kTimeSwitchParams, kTimeSwitchParamSize, kTimeSwitchCount);
    ClearUsed(fw, kAnalogParams, kAnalogParamSize, kAnalogCount);
    ClearUsed(fw, kCompareParams, kCompareParamSize, kCompareCount);
    for (int line = 0; line < kLineCount; ++line) {
        for (int column = 0; column < 3; ++column) {
            const uint8_t* cell = fw.program.data() + line * kLineSize + column * kCellSize;
            const uint8_t code = cell[0];
            const uint8_t number = cell[1];
            if (code >= kElementCodeCount) continue;
            bool marked = false;
            switch (DeviceElementTable[code].block_kind) {
            case BlockTimer:
                marked = MarkBlock(fw, kTimerParams, kTimerParamSize, kTimerCount, number);
                break;
            case BlockCounter:
                marked = MarkBlock(fw, kCounterParams, kCounterParamSize, kCounterCount, number);
                break;
            case BlockTimeSwitch:
                marked = MarkBlock(fw, kTimeSwitchParams, kTimeSwitchParamSize, kTimeSwitchCount,
                                   number);
                break;
            case BlockAnalog:
                marked = MarkBlock(fw, kAnalogParams, kAnalogParamSize, kAnalogCount, number);
                break;
            case BlockCompare:
                marked = MarkBlock(fw, kCompareParams, kCompareParamSize, kCompareCount, number);
                if (marked) {
                    const uint8_t* p =
                        fw.program.data() + kCompareParams + kCompareParamSize * (number - 1);
                    MarkBlock(fw, kCounterParams, kCounterParamSize, kCounterCount, p[1]);
                    if (!(p[0] & CompareWithConstant))
                        MarkBlock(fw, kCounterParams, kCounterParamSize, kCounterCount, p[2]);
                }
                break;
            default: break;
            }
            if (marked) fw.no_block_used = false;
        }
    }
}

}  // namespace kavro
