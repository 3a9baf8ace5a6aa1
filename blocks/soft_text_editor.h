#pragma once
// SoftTextEditorWindow's logic: the soft text message editor, and the set-up it shares with the
// run-time device screen. The editor edits a working copy of one message (three lines of twelve
// cells) with its embedded values, and writes it into the message's cells only on OK.
//
// The working copy: each cell's caption (what it shows) and byte (what the save writes for it
// when no value covers it), whether it is locked (a cell of an embedded value), and the extents of
// the values with their overlays, two per line. The save writes each extent's stored form and
// every other cell's byte, so what the editor does not understand comes back unchanged.
//
// The logic keeps what the window shows; the window mirrors it and forwards the user's events.
// After every command the window gives the keyboard focus back to the cell grid.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "blocks/block_dialog_state.h"
#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "document/soft_text_cells.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

namespace plinkqv {

inline constexpr int kSoftEditorHelpId = 119;
inline constexpr int kSoftTextCaptionId = 4133;     // "Soft Text Message"
inline constexpr int kDeviceScreenCaptionId = 325;  // "Device Screen"
inline constexpr int kSoftTextOverlayCount = 6;     // two per line

// Colours, &HBBGGRR.
inline constexpr uint32_t kTextCellColour = 0xC0FFC0;
inline constexpr uint32_t kLockedCellColour = 0x0000FF;
inline constexpr uint32_t kCursorBlinkXor = 0x80800F;
inline constexpr uint32_t kOverlayColour = 0xFFFFFF;
inline constexpr uint32_t kSelectedOverlayColour = 0xFFFF00;
inline constexpr int kCursorBlinkMs = 300;  // BlinkTimer

// The cell grid inside CellGridPicture, in twips: cell c at line c / 12, column c mod 12.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TwipsRect&) const = default;
};
inline constexpr int kCellSizeTwips = 255;
inline constexpr int kCellPitchTwips = 240;
inline constexpr int kGridMarginTwips = 60;
constexpr TwipsRect TextCellRect(int cell) {
    return {kGridMarginTwips + kCellPitchTwips * (cell % kTextLineCells),
            kGridMarginTwips + kCellPitchTwips * (cell / kTextLineCells), kCellSizeTwips,
            kCellSizeTwips};
}
// An overlay over `cells` cells from `cell` on: cell widths less 15 twips a cell.
constexpr TwipsRect OverlayRect(int cell, int cells) {
    const TwipsRect first = TextCellRect(cell);
    return {first.left, first.top, cells * (kCellSizeTwips - 15), kCellSizeTwips};
}

// The two descriptions of a value: as loaded from the table and as just inserted (a blank more
// before the option's word).
enum class OverlayTextForm { Loaded, Inserted };
// "C  05 :-  SP", "T  12 :- PV", "V  03", " Date :", " Time"; `timer_mode_d` gives the set point
// of option 0 its "SP OFF" word.
std::string OverlayText(const EmbeddedValue& value, bool timer_mode_d, OverlayTextForm form,
                        const TextService& texts);

// The window's roles: the editor when no simulation runs at its load, else the device screen.
enum class TextWindowRole { Editor, DeviceScreen };

// The keys the key-down handler knows; every other key is Other.
enum class EditorKey { Left, Up, Right, Down, Enter, Backspace, Delete, Escape, F5, Other };

struct SoftTextEditorServices {
    LadderProgram& program;
    SessionFlags& session;      // simulation_running, program_modified, abort_comm
    BlockDialogState& dialogs;  // current_text_message, text_form_loaded
    MessageService& messages;
    const TextService& texts;
    // Shows the embedded-data picker modally and returns its token, empty when nothing was chosen.
    std::function<std::string()> show_picker;
};

struct SoftTextCell {
    uint8_t caption = kBlankCell;  // Windows-1252 code shown; 32 is a blank
    uint8_t byte = kBlankCell;     // stored when no value's stored form covers the cell
    bool locked = false;           // a cell of an embedded value
    uint32_t back_colour = kTextCellColour;

    bool operator==(const SoftTextCell&) const = default;
};

struct ValueOverlay {
    bool visible = false;
    bool selected = false;  // cyan
    TwipsRect rect;
    std::string text;

    uint32_t Colour() const { return selected ? kSelectedOverlayColour : kOverlayColour; }
};

// An embedded value of the working copy: the cells it locks, from its marker cell on.
struct EmbeddedExtent {
    int cell = 0;
    int cells = 0;
    EmbeddedValue value;
    int overlay = -1;  // its overlay; -1 for a third value of a line, which has none
};

class SoftTextEditor {
public:
    // The window's load: the role from the session, the cells emptied, the loaded flag set.
    explicit SoftTextEditor(SoftTextEditorServices& services);
    ~SoftTextEditor();
    SoftTextEditor(const SoftTextEditor&) = delete;
    SoftTextEditor& operator=(const SoftTextEditor&) = delete;

    // The window's activation: the editor loads its message afresh, except for the activation
    // that follows the picker, which keeps the working copy.
    void Activate();

    // Key-down: true when the key was consumed (arrows, Enter, Backspace, Delete).
    bool KeyDown(EditorKey key, bool shift);
    // A typed character by its Windows-1252 code: true when it was taken.
    bool KeyPress(int code);
    void CellClicked(int cell);
    void OverlayClicked(int overlay);
    void BlinkTick();  // BlinkTimer, every kCursorBlinkMs while blink_enabled

    void InsertEmbeddedData();  // InsertEmbeddedDataButton
    void DeleteEmbeddedData();  // DeleteEmbeddedDataButton
    void ClearAll();            // ClearAllButton
    void Ok();                  // OkButton: saves and closes
    void Cancel();              // CancelButton and Esc: closes without saving

    void LoadSoftTextMessage();
    void SaveSoftTextMessage();
    void PlaceCursorOnFirstFreeCell();
    // Moves the cursor to a free cell; a locked one leaves it. Out of range does nothing; otherwise
    // DeleteEmbeddedDataButton is disabled.
    void MoveCursor(int column, int line);
    // The width in cells that the token gets with the cursor at (column, line), or 0 when it does
    // not fit; sets insert_start.
    int FitEmbeddedValue(const std::string& token, int column, int line);
    // Every cell a blank, nothing locked, the message-number label emptied.
    void ClearTextDisplay();

    const std::vector<EmbeddedExtent>& Extents() const { return extents_; }
    bool CursorOnLockedCell() const;
    int CursorCell() const { return cursor_line * kTextLineCells + cursor_col; }

    // What the window shows.
    TextWindowRole role = TextWindowRole::Editor;
    std::string caption;
    std::array<SoftTextCell, kTextMessageCells> cells{};
    std::array<ValueOverlay, kSoftTextOverlayCount> overlays{};
    std::string message_line;
    bool clear_all_enabled = false;  // ClearAllButton
    bool clear_all_visible = true;
    bool delete_enabled = false;  // DeleteEmbeddedDataButton
    bool grid_enabled = true;     // CellGridPicture
    bool command_buttons_visible =
        true;                     // CommandButtonsFrame, OK, Cancel, ScreenPicture, the lines
    bool keys_visible = false;    // the Z-key panel KeyPanel
    bool scroll_visible = false;  // ScrollMsg
    bool blink_enabled = false;   // BlinkTimer
    bool closed = false;

    // The editor's state.
    int cursor_col = 0;
    int cursor_line = 0;
    int insert_start = 0;
    int insert_overlay = 0;
    uint8_t selected_overlay = 0;
    bool message_edited = false;
    bool picker_shown = false;
    std::string embedded_char;  // the picker's token

private:
    bool ValidMessage() const;
    void SetBlank(int cell);
    void LockCell(int cell);
    // The line's first overlay when it is hidden, else its second; -1 when `keep_shown` and both
    // are shown.
    int FreeOverlay(int line, bool keep_shown) const;
    void Close();

    SoftTextEditorServices& services_;
    std::vector<EmbeddedExtent> extents_;
    bool unloaded_ = false;
};

}  // namespace plinkqv
