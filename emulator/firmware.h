#pragma once
// All state of the device firmware: the memory buffers, the signal image, the blocks' run-time
// values, the run state and the user-interface state of the menus, screens and editor. One
// Firmware is made afresh by every start of the library; nothing of it is global.
#include <array>
#include <cstdint>

#include "program_image.h"

namespace kavro {

inline constexpr int kSignalCount = 200;
inline constexpr int kLcdRows = 4, kLcdColumns = 12, kLcdTextSize = kLcdRows * kLcdColumns;
inline constexpr int kIconRowSize = 28;

// The run-state bits.
inline constexpr uint8_t RunRunning = 1;    // live and saved byte
inline constexpr uint8_t RunProtected = 2;  // live byte: the block on screen is locked
inline constexpr uint8_t RunPaused = 4;     // saved byte (the live byte's bit 2 goes with bit 0)
inline constexpr uint8_t kRunBits = RunRunning | RunPaused;

// The menu nodes the firmware names, and the screen the run control makes current.
inline constexpr uint8_t kNodeRoot = 0;
inline constexpr uint8_t kNodeProgram = 1;
inline constexpr uint8_t kNodeContinueReset = 2;
inline constexpr uint8_t kNodeBlockScreens = 3;
inline constexpr uint8_t kNodeBlockScreensExit = 4;
inline constexpr uint8_t kNodeSettingsExit = 5;
inline constexpr uint8_t kNodeBlockScreensRunning = 7;
inline constexpr uint8_t kNodeZKeyScreen = 9;
inline constexpr uint8_t kNodeSettingsScreen = 10;
inline constexpr uint8_t kNodeRunMenu = 11;
inline constexpr uint8_t kNodeRunReset = 14;
inline constexpr uint8_t kNodeRunScreen = 15;
inline constexpr uint8_t kNodeUtilities = 16;
inline constexpr uint8_t kNodeEditorExit = 17;
inline constexpr uint8_t kNodeEditor = 18;
inline constexpr uint8_t kNodeProgramRunView = 19;
inline constexpr uint8_t kNodeErrorList = 25;
inline constexpr uint8_t kNodeDeleteConfirm = 33;  // DELETE! under PROGRAM
inline constexpr uint8_t kNodeDeleteAllConfirm = 34;
inline constexpr uint8_t kNodeOperationFailed = 36;
inline constexpr uint8_t kScreenPassword = 10, kScreenPasswordChange = 11;
inline constexpr uint8_t kScreenInputOutput = 13;

// Wrong passwords in a row after which the password is taken as forgotten: DELETE ALL! is offered.
inline constexpr int kForgottenPasswordFailures = 4;
inline constexpr uint8_t kNoNode = 0xFF;

// How the last access to the memory file went.
enum class FileStatus : uint8_t {
    None,        // no access yet
    Ok,          // every byte read or written
    Created,     // the file was missing and has been made
    Missing,     // the file does not exist (a retentive read)
    OpenFailed,  // the file could not be opened: nothing read or written
    Short,       // fewer bytes than asked were read (the file ends earlier)
    WriteFailed,
};

struct MemoryFileLog {
    FileStatus last = FileStatus::None;
    uint32_t reads = 0;
    uint32_t writes = 0;
};

// One entry of the region table: where a buffer lives in the memory file.
struct MemoryRegion {
    uint16_t offset = 0;
    uint16_t size = 0;
    uint8_t* buffer = nullptr;
};

// A timer's run-time record.
struct TimerRun {
    uint8_t flags = 0;  // bit 0: function D is in its second phase (preset 2)
    uint16_t value = 0;
    uint32_t start = 0;  // run time at the start of the timing
};
inline constexpr uint8_t TimerSecondPhase = 1;

struct ConnectionError {
    uint8_t code = 0;  // 99 malformed cell, 51 open connection, 50 empty program
    uint16_t line = 0;
};
inline constexpr int kMaxConnectionErrors = 4;

// The menus' state. The menus, screens and texts themselves are drawn from it later; the run
// control only moves it.
struct MenuState {
    uint8_t current_node = kNodeRoot;
    uint8_t previous_node = kNodeRoot;
    uint8_t back_target = kNoNode;
    uint8_t password_target = kNoNode;
    uint8_t screen_number = 0;
    uint8_t screen_field_step = 0;
    uint8_t cursor_row = 0;
    uint8_t cursor_column = 0;
    uint8_t menu_return_mark = 0;
    uint16_t password_entry = 0;  // the number typed on the password screen
    uint8_t password_failures = 0;
    uint8_t pass_key = 0xFF;  // the key taken in this pass; 0xFF none
    bool key_taken = false;
    bool zkey_mode = false;
    bool first_pass = false;
};

// The list of active text messages, highest message number first.
struct MessageList {
    uint8_t active_count = 0;
    uint8_t selected_position = 1;  // 1-based place in the list
    uint8_t shown_message = 0xFF;   // 0-15; 0xFF none
    uint8_t recount = 0;
};

inline constexpr int kMaxScreenFields = 21;

// The screen-state record: the block or operand a screen shows, the field selected on it, the
// binding of every field and the field being edited.
struct ScreenState {
    uint8_t selected_block_element = 0;  // the element code of the block's operand kind
    uint8_t selected_block_number = 0;   // 1-based
    uint8_t selected_field = 0;
    // Where each field's value lives: a byte, or a 16-bit word low byte first; null for none.
    std::array<uint8_t*, kMaxScreenFields> field_values{};
    uint8_t field_editing = 0;  // 0 moving between fields, 255 editing the selected one
    uint16_t edit_value = 0;
    uint8_t edit_type = 0;
    uint8_t edit_width = 0;
    uint8_t edit_point = 0;
    // Laid out like the LCD text: the edited field's digits (or its one-byte value) at its place.
    std::array<uint8_t, kLcdTextSize> edit_digits{};
    // The digits of the limits, or in byte 0 the limit (or mask) of a one-byte field.
    std::array<uint8_t, 4> edit_minimum{};
    std::array<uint8_t, 4> edit_maximum{};
    uint16_t edit_minimum_value = 0;  // the limits as numbers
    uint16_t edit_maximum_value = 0;
    uint8_t message_jump = 0;  // bit 1: the block screen was opened from a value in a message
    // That value: element code, block kind, block number, second-preset bit, time-base variant.
    std::array<uint8_t, 5> message_target{};
    uint8_t remembered_position = 0;  // the message list's position before the jump
    uint8_t message_drawn = 0;        // 1: the message area drew a message last time
    // Scratch values the screens edit: the timer's time base, the Modbus baud rate, parity and
    // stop bits (shown and edited, kept nowhere else).
    uint8_t edited_time_base = 0;
    uint8_t modbus_baud = 0;
    uint8_t modbus_parity = 0;
    uint8_t modbus_stop_bits = 0;
};
inline constexpr uint8_t kMessageJumped = 2;  // ScreenState::message_jump
inline constexpr uint8_t kFieldEditing = 255;

// Bits of MenuState::screen_field_step.
inline constexpr uint8_t StepPrepared = 0x01, StepServed = 0x02, StepPhase = 0x0F,
                         StepFromBlockList = 0x40, StepCommitted = 0x80;

// The LCD: the cursor blink, the streaming refresh and the emulated controller.
struct LcdCursor {
    uint8_t last_row = 0;  // where the cursor glyph was last put
    uint8_t last_column = 0;
    uint8_t saved_char = 0;   // the character under it
    uint8_t blink_phase = 0;  // 0 off, 255 on
};
struct LcdRefreshState {
    uint8_t row = 0;  // text row 0-3
    uint8_t char_index = 0;
    uint8_t page = 0;  // 0-3 the text rows, 8 the icon row
    uint8_t column_counter = 0;
    uint8_t glyph_column = 0;
    uint8_t icon_countdown = 0;
};
// What the controller took during the last refresh step: the display bytes and the commands in
// order (the first 16 kept).
struct LcdStepLog {
    uint8_t data_bytes = 0;
    uint8_t command_count = 0;
    std::array<uint8_t, 16> commands{};
};
struct LcdController {
    uint8_t page_base = 0;  // 8, 16, 24, 32 for the text pages, 0 for the icon row
    uint8_t column = 0;
    LcdStepLog step{};
};
struct LcdState {
    int16_t origin_x = 0;
    int16_t origin_y = 0;
    LcdCursor cursor{};
    LcdRefreshState refresh{};
    LcdController controller{};
};

struct DeviceEditorState {
    uint8_t mode = 0;  // the editor's state and the LCD cursor glyph
    uint8_t active = 0;
    uint16_t top_line = 0;
    uint16_t cursor_line = 0;      // always top_line + the cursor's row
    uint8_t step_column = 0;       // the column the horizontal steps count from
    uint8_t chosen_element = 0;    // the element code being chosen
    uint8_t resume_edit = 0;       // 1: the exit menu's EDIT re-enters without a reload
    uint8_t saved_cursor_row = 0;  // where to return after a block parameter screen
    uint8_t saved_cursor_column = 0;
};

// The device's clock registers: second, minute, hour, day 1-31, month 1-12, year - 2000,
// weekday 1 Monday .. 7 Sunday.
struct RtcRegisters {
    uint8_t second = 0;
    uint8_t minute = 0;
    uint8_t hour = 0;
    uint8_t day = 0;
    uint8_t month = 0;
    uint8_t year = 0;
    uint8_t weekday = 0;
};

struct Firmware {
    Firmware() = default;
    // The region table points into this object.
    Firmware(const Firmware&) = delete;
    Firmware& operator=(const Firmware&) = delete;

    // Memory buffers and the region table over them.
    std::array<uint8_t, kHeaderSize> header{};
    ProgramImage program{};
    std::array<uint8_t, 64> comm{};
    std::array<MemoryRegion, 6> regions{};
    MemoryFileLog file_log{};

    // Signal image and operand-kind index.
    std::array<uint8_t, kSignalCount> signal_state{};
    std::array<uint8_t, kSignalCount> signal_use{};
    std::array<uint8_t, 16> kind_index{};

    // Ladder solver: group power G (kept at the group's head line), take-over T (the power that
    // reaches a line's next cell) and the lines in use.
    std::array<uint8_t, kLineCount> group_power{};
    std::array<uint8_t, kLineCount> take_over{};
    uint16_t used_line_count = 0;

    // Blocks.
    std::array<TimerRun, kTimerCount> timers{};
    std::array<uint16_t, kCounterCount> counter_values{};
    uint8_t screen_timer = 0xFF;  // the timer (0-15) on the parameter screen; 0xFF none
    uint8_t screen_time_base = 0;
    uint16_t clock_word = 0;  // hour x 256 + minute at the last time-switch evaluation
    std::array<uint16_t, kAnalogCount> analog_live_a{};
    std::array<uint16_t, kAnalogCount> analog_live_b{};
    std::array<std::array<uint8_t, 30>, 2> extension_exchange{};

    // Run control and the connection check.
    uint8_t live_run_state = 0;
    uint8_t error_list_lock = 0;
    std::array<ConnectionError, kMaxConnectionErrors> connection_errors{};
    uint8_t connection_error_count = 0;
    bool no_block_used = true;

    // User interface.
    MenuState menu{};
    DeviceEditorState editor{};
    ScreenState screen{};
    MessageList messages{};
    RtcRegisters clock_snapshot{};  // taken by the clock screen
    std::array<uint8_t, kLcdTextSize> lcd_text{};
    std::array<uint8_t, kIconRowSize> icon_row{};
    LcdState lcd{};
};

// The parameter record of block n (0-based) of a kind: flags first, then the parameters; null for
// a kind without records or a number outside its table.
inline uint8_t* BlockRecord(Firmware& fw, BlockKind kind, int n) {
    const int offset = BlockRecordOffset(kind, n);
    return offset < 0 ? nullptr : fw.program.data() + offset;
}
inline const uint8_t* BlockRecord(const Firmware& fw, BlockKind kind, int n) {
    const int offset = BlockRecordOffset(kind, n);
    return offset < 0 ? nullptr : fw.program.data() + offset;
}

// The lines the ladder uses, as CompactProgram counted them, never more than the image holds.
inline int LinesInUse(const Firmware& fw) {
    return fw.used_line_count <= kLineCount ? fw.used_line_count : kLineCount;
}

// The saved run state is byte 5 of the settings header: it reaches the file only with the header.
inline uint8_t& SavedRunState(Firmware& fw) { return fw.header[kHeaderRunState]; }
inline uint8_t SavedRunState(const Firmware& fw) { return fw.header[kHeaderRunState]; }

inline bool Running(const Firmware& fw) { return fw.live_run_state & RunRunning; }
inline bool PasswordOn(const Firmware& fw) { return fw.header[kHeaderPasswordMode] != 0; }
inline bool OnPasswordScreen(const Firmware& fw) {
    return fw.menu.screen_number == kScreenPassword ||
           fw.menu.screen_number == kScreenPasswordChange;
}

// The Z-key mode on, or off with the screen to be prepared anew.
inline void SetZKeyMode(MenuState& menu, bool on) {
    menu.zkey_mode = on;
    menu.screen_field_step = on ? 0 : StepPrepared;
}

}  // namespace kavro
