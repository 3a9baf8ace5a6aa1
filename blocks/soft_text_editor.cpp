/*
 * Keeps a working copy of one soft text message, lets keys, clicks and inserted values change it,
 * and writes it to the program when the user confirms. Activate loads the message into cells,
 * value extents and overlays; the editing handlers change that copy, and Ok saves before closing.
 * An extent ties a value's locked cells to its overlay and takes precedence over the cells' bytes
 * in the save, so cells, extents and overlays must change together. Handlers stop the blink while
 * they move the cursor, and blinking resumes once the cursor has a settled place.
 */
#include "blocks/soft_text_editor.h"

#include "blocks/block_values.h"
#include "blocks/digit_text.h"

namespace plinkqv {
namespace {

constexpr int kDateId = 4050;    // "Date :"
constexpr int kTimeId = 4051;    // "Time"
constexpr int kNoRoomId = 4294;  // "String Length  is more than Characters available"

// Highest flat cell index: with three lines of twelve cells it is 35, the limit for cursor targets
// and clicks.
constexpr int kLastCell = kTextMessageCells - 1;

// Gives just the last decimal digit, so callers split larger numbers themselves: 12 becomes '1'
// through 12 / 10 and '2' through 12 itself.
char Digit(int value) { return static_cast<char>('0' + value % 10); }

// A caption read as a number: a digit its value, anything else 0.
int CaptionValue(uint8_t caption) { return caption >= '0' && caption <= '9' ? caption - '0' : 0; }

}  // namespace

// Builds the overlay's description from the value's kind, number and option. The mode flag matters
// for timers alone, so callers may pass it for a value of another kind; an unknown kind gives an
// empty text.
std::string OverlayText(const EmbeddedValue& value, bool timer_mode_d, OverlayTextForm form,
                        const TextService& texts) {
    const bool inserted = form == OverlayTextForm::Inserted;
    const std::string nn = DigitText(value.number, 2);
    switch (value.kind) {
    case EmbedCounter: {
        const bool pv = value.option == EmbedOptPresentValue;
        const std::string word = texts.Text(pv ? kCounterPvId : kCounterSpId);
        if (inserted) return "C  " + nn + " :-  " + " " + word;
        return "C  " + nn + (pv ? " :- " : " :-  ") + word;
    }
    case EmbedTimer: {
        int word_id = kTimerSpId;
        // The present value is tested first because timer mode D does not affect its word. In mode
        // D, an option that is neither present value nor the "on" set point reads as the "off" set
        // point; outside mode D it falls back to the plain set point word.
        if (value.option == EmbedOptPresentValue)
            word_id = kTimerPvId;
        else if (value.option != EmbedOptSetPointOn && timer_mode_d)
            word_id = kTimerSpOffId;
        return "T  " + nn + " :- " + (inserted ? " " : "") + texts.Text(word_id);
    }
    case EmbedAnalog: return "V " + std::string(" ") + nn;
    case EmbedClock: return " " + texts.Text(value.option == EmbedOptDate ? kDateId : kTimeId);
    default: return {};
    }
}

// The role is decided once here and stays, even if the simulation starts or stops later; the key
// handlers therefore test simulation_running again themselves.
SoftTextEditor::SoftTextEditor(SoftTextEditorServices& services) : services_(services) {
    services_.dialogs.text_form_loaded = true;
    role = services_.session.simulation_running ? TextWindowRole::DeviceScreen
                                                : TextWindowRole::Editor;
    const bool editor = role == TextWindowRole::Editor;
    command_buttons_visible = editor;
    keys_visible = !editor;
}

// Covers a window destroyed without OK or Cancel: the loaded flag still gets reset, and unsaved
// edits are dropped.
SoftTextEditor::~SoftTextEditor() { Close(); }

// Can be called repeatedly. The loaded flag is shared session state, so it is cleared just once;
// otherwise destroying an already closed editor could clear the flag set by a newer one.
void SoftTextEditor::Close() {
    closed = true;
    blink_enabled = false;
    if (unloaded_) return;
    unloaded_ = true;
    services_.dialogs.text_form_loaded = false;
}

// The message index counts from zero, while the caption shows it plus one. Load and save both
// depend on this test before they touch the program's cells.
bool SoftTextEditor::ValidMessage() const {
    return services_.dialogs.current_text_message >= 0 &&
           services_.dialogs.current_text_message < kTextMessageCount;
}

// A cursor outside the grid counts as not locked; the range test must come before the array
// access.
bool SoftTextEditor::CursorOnLockedCell() const {
    const int cell = CursorCell();
    return cell >= 0 && cell < kTextMessageCells && cells[static_cast<size_t>(cell)].locked;
}

// Resets caption and byte together so that what is shown and what is saved agree, and resets the
// colour to remove a leftover blink phase. It does not touch extents: a caller blanking a value's
// cells must drop its extent too, or the save would write the value back.
void SoftTextEditor::SetBlank(int cell) {
    SoftTextCell& c = cells[static_cast<size_t>(cell)];
    c.caption = kBlankCell;
    c.byte = kBlankCell;
    c.locked = false;
    c.back_colour = kTextCellColour;
}

// Changes just the lock and the colour; caption and byte stay as the caller set them.
void SoftTextEditor::LockCell(int cell) {
    cells[static_cast<size_t>(cell)].locked = true;
    cells[static_cast<size_t>(cell)].back_colour = kLockedCellColour;
}

int SoftTextEditor::FreeOverlay(int line, bool keep_shown) const {
    const int first = 2 * line;
    if (!overlays[static_cast<size_t>(first)].visible) return first;
    if (keep_shown && overlays[static_cast<size_t>(first + 1)].visible) return -1;
    return first + 1;
}

void SoftTextEditor::Activate() {
    if (closed) return;
    // InsertEmbeddedData sets this flag before the modal picker opens. Without the early return,
    // the activation on the way back would reload the stored message and lose unsaved edits.
    if (picker_shown) {
        picker_shown = false;  // back from the picker: the working copy stays
        return;
    }
    for (ValueOverlay& overlay : overlays) overlay.visible = false;
    if (role == TextWindowRole::Editor) {
        LoadSoftTextMessage();
        message_line.clear();
        grid_enabled = true;
        clear_all_visible = true;
    } else {
        caption = services_.texts.Text(kDeviceScreenCaptionId);
        blink_enabled = false;
        grid_enabled = false;
        clear_all_visible = false;
    }
    scroll_visible = false;
}

// Turns the stored message into the working copy: a plain item fills one cell, an embedded value
// fills and locks several and adds an extent. Old extents and overlays go first, since the new
// ones are appended and take the first hidden overlay. With an invalid message index the caption
// is still set, but the cells stay as they were.
void SoftTextEditor::LoadSoftTextMessage() {
    const int message = services_.dialogs.current_text_message;
    caption = services_.texts.Text(kSoftTextCaptionId) + " " + std::to_string(message + 1);
    clear_all_enabled = false;
    extents_.clear();
    for (ValueOverlay& overlay : overlays) overlay = ValueOverlay{};
    if (!ValidMessage()) return;

    LadderProgram& program = services_.program;
    const MessageItems read = ReadMessage(program, message);
    const TextMessageView text = TextMessage(program, message);
    for (int k = 0; k < read.count; ++k) {
        const MessageItem& item = read.items[static_cast<size_t>(k)];
        if (!item.embedded) {
            SoftTextCell& c = cells[static_cast<size_t>(item.cell)];
            uint8_t code = item.character;
            // A zero character becomes a blank in the program's own cell at once as well as in the
            // working copy, so Cancel does not undo this replacement.
            if (code == 0) {
                code = kBlankCell;
                text.SetCell(item.cell, kBlankCell);
            }
            c = SoftTextCell{code, code, false, kTextCellColour};
            if (code != kBlankCell) clear_all_enabled = true;
            continue;
        }
        clear_all_enabled = true;
        const EmbeddedValue& value = item.value;
        // Captions follow the picker's token layout: marker, kind digit, then number and option at
        // fixed places, blanks elsewhere. The array has eight places, so an item may not cover
        // more than eight cells.
        std::array<uint8_t, 8> shown{};
        shown.fill(kBlankCell);
        shown[0] = EmbedMarker;
        shown[1] = static_cast<uint8_t>(Digit(value.kind));
        if (value.kind == EmbedTimer || value.kind == EmbedCounter) {
            // A number below ten shows a blank for its tens: 5 gives ' ' and '5', while 12 gives
            // '1' and '2'.
            shown[2] =
                value.number < 10 ? kBlankCell : static_cast<uint8_t>(Digit(value.number / 10));
            shown[3] = static_cast<uint8_t>(Digit(value.number));
            shown[4] = static_cast<uint8_t>(Digit(value.option));
        } else if (value.kind == EmbedAnalog) {
            shown[2] = static_cast<uint8_t>(Digit(value.number));
        } else {
            // The option goes to the fourth place, leaving the third blank, which is also where
            // FitEmbeddedValue looks for a date or time token's option.
            shown[3] = static_cast<uint8_t>(Digit(value.option));
        }
        for (int j = 0; j < item.cells; ++j) {
            SoftTextCell& c = cells[static_cast<size_t>(item.cell + j)];
            c.caption = shown[static_cast<size_t>(j)];
            // The byte keeps what is stored, unlike the caption, so the save can return it for a
            // cell that the value's stored form does not cover.
            c.byte = text.Cell(item.cell + j);
            LockCell(item.cell + j);
        }
        // Two overlays a line; a third value stays locked without one.
        const int overlay = FreeOverlay(item.cell / kTextLineCells, true);
        if (overlay >= 0) {
            ValueOverlay& o = overlays[static_cast<size_t>(overlay)];
            o.visible = true;
            o.selected = false;
            // The rectangle is either eight cells wide, 8 * 240 = 1920 twips, or five cells, 1200
            // twips, even when the value covers another number of cells.
            o.rect = OverlayRect(item.cell, item.cells == 8 ? 8 : 5);
            o.text = OverlayText(value, TimerInModeD(services_.program, value.number),
                                 OverlayTextForm::Loaded, services_.texts);
        }
        // Recorded even when no overlay was free, because the save finds values through their
        // extents.
        extents_.push_back({item.cell, item.cells, value, overlay});
    }
    PlaceCursorOnFirstFreeCell();
}

// Walks the message from left to right and writes either a cell's byte or a value's stored form.
// The cells are written even without an edit; message_edited decides only whether the program is
// marked as modified.
void SoftTextEditor::SaveSoftTextMessage() {
    if (!ValidMessage()) return;
    const int message = services_.dialogs.current_text_message;
    // Maps a value's first cell to its index in extents_, with -1 for no value. Inserted values
    // are appended in the order of insertion, so the walk cannot rely on the vector's order.
    std::array<int, kTextMessageCells> extent_at{};
    extent_at.fill(-1);
    for (size_t k = 0; k < extents_.size(); ++k)
        extent_at[static_cast<size_t>(extents_[k].cell)] = static_cast<int>(k);
    const TextMessageView text = TextMessage(services_.program, message);
    auto write = [&](int cell, uint8_t byte) { text.SetCell(cell, byte); };
    for (int i = 0; i < kTextMessageCells;) {
        const int k = extent_at[static_cast<size_t>(i)];
        if (k < 0) {
            write(i, cells[static_cast<size_t>(i)].byte);
            ++i;
            continue;
        }
        // The value's stored form; cells of its extent beyond that keep their own bytes (the
        // fifth cell of an analog input inserted here).
        const EmbeddedExtent& extent = extents_[static_cast<size_t>(k)];
        const StoredValueCells stored = StoredCells(extent.value);
        // The second bound keeps an extent that reaches past the end of the message from writing
        // outside it.
        for (int j = 0; j < extent.cells && i + j < kTextMessageCells; ++j)
            write(i + j, j < stored.count ? stored.cells[static_cast<size_t>(j)]
                                          : cells[static_cast<size_t>(i + j)].byte);
        // Jumps over the whole value so that its cells are not written again as plain text; the
        // minimum step of one guarantees that the loop ends.
        i += extent.cells > 0 ? extent.cells : 1;
    }
    if (message_edited) services_.session.program_modified = true;
}

// If every cell is locked, the cursor stays where it was. Enabling the blink is harmless then, as
// BlinkTick does nothing while the cursor is on a locked cell.
void SoftTextEditor::PlaceCursorOnFirstFreeCell() {
    blink_enabled = false;
    for (int cell = 0; cell < kTextMessageCells; ++cell) {
        if (cells[static_cast<size_t>(cell)].locked) continue;
        MoveCursor(cell % kTextLineCells, cell / kTextLineCells);
        break;
    }
    blink_enabled = true;
}

// Never wraps: column 12 is refused rather than carried to the next line, so callers that want
// wrapping compute the new line themselves.
void SoftTextEditor::MoveCursor(int column, int line) {
    if (column < 0 || column >= kTextLineCells || line < 0 || line >= kTextLines) return;
    if (!cells[static_cast<size_t>(line * kTextLineCells + column)].locked) {
        cursor_col = column;
        cursor_line = line;
    }
    delete_enabled = false;
}

// Takes the width from the kind digit at token[1]; for kind '7' the option at token[3] decides
// between eight and five cells. Unknown kinds and tokens too short to tell give 0.
int SoftTextEditor::FitEmbeddedValue(const std::string& token, int column, int line) {
    if (token.size() < 2 || column < 0 || column >= kTextLineCells || line < 0 ||
        line >= kTextLines)
        return 0;
    int width = 0;
    switch (token[1]) {
    case '1':
    case '2':
    case '4': width = 5; break;
    case '7':
        if (token.size() >= 4 && token[3] == '0') width = 8;
        if (token.size() >= 4 && token[3] == '1') width = 5;
        break;
    default: break;
    }
    if (width == 0) return 0;
    const int line_start = line * kTextLineCells;
    int start = column;
    if (column + width > kTextLineCells) {
        // A value cannot cross a line end, so it is shifted left until it fits: width 5 at column
        // 10 starts at 12 - 5 = 7 and covers columns 7 to 11. At column 7 it fits without a shift.
        start = kTextLineCells - width;
        if (cells[static_cast<size_t>(line_start + start)].locked) return 0;
    }
    // No marker and no cell of another value in the way.
    for (int c = start; c < start + width; ++c) {
        const SoftTextCell& cell = cells[static_cast<size_t>(line_start + c)];
        if (cell.caption == EmbedMarker || cell.locked) return 0;
    }
    // Set only on success; after a result of 0 it still holds an earlier start and must not be
    // used.
    insert_start = start;
    return width;
}

// Extents go together with the cells, as a remaining one would make the save write its value over
// the blanks. Overlays are left alone, so ClearAll hides them itself.
void SoftTextEditor::ClearTextDisplay() {
    for (int cell = 0; cell < kTextMessageCells; ++cell) SetBlank(cell);
    extents_.clear();
    message_line.clear();
}

bool SoftTextEditor::KeyDown(EditorKey key, bool shift) {
    if (key == EditorKey::F5 && shift) {
        // The stop request of a running simulation, in both roles.
        services_.session.abort_comm = true;
        services_.session.simulation_running = false;
    }
    if (closed || role != TextWindowRole::Editor || services_.session.simulation_running)
        return false;
    if (key == EditorKey::Escape) {
        Cancel();
        return true;
    }
    blink_enabled = false;
    // Brings a cursor outside the grid to the last cell before it is used as an array index below.
    if (CursorCell() > kLastCell || CursorCell() < 0) {
        cursor_col = kTextLineCells - 1;
        cursor_line = kTextLines - 1;
    }
    if (CursorOnLockedCell()) return false;  // the blink stays stopped

    const int cell = CursorCell();
    // The cursor may leave this cell in its inverted blink phase, so its normal colour is restored
    // first.
    cells[static_cast<size_t>(cell)].back_colour = kTextCellColour;
    bool consumed = true;
    // The step is checked on flat indexes, the move on column and line. Right at cell 11 has
    // target 12, which is inside the grid, but MoveCursor refuses column 12 and the cursor stays
    // at the line's end.
    auto arrow = [&](int step, int column, int line) {
        const int target = cell + step;
        if (target < 0 || target > kLastCell) return;
        if (cells[static_cast<size_t>(target)].locked)
            MoveCursor(cursor_col, cursor_line);
        else
            MoveCursor(column, line);  // no wrap to another line
    };
    switch (key) {
    case EditorKey::Left: arrow(-1, cursor_col - 1, cursor_line); break;
    case EditorKey::Up: arrow(-kTextLineCells, cursor_col, cursor_line - 1); break;
    case EditorKey::Right: arrow(1, cursor_col + 1, cursor_line); break;
    case EditorKey::Down: arrow(kTextLineCells, cursor_col, cursor_line + 1); break;
    // On the last line, or when the next line's first cell is locked, the cursor stays put.
    case EditorKey::Enter: MoveCursor(0, cursor_line + 1); break;
    case EditorKey::Backspace:
        // An enabled delete button means that an overlay is selected; the key is then consumed
        // without blanking the cursor's cell. Otherwise Backspace blanks the cell under the cursor
        // and then steps left, staying in place at column 0.
        if (delete_enabled) break;
        SetBlank(cell);
        MoveCursor(cursor_col - 1, cursor_line);
        clear_all_enabled = true;
        message_edited = true;
        break;
    case EditorKey::Delete:
        if (delete_enabled) break;
        SetBlank(cell);
        message_edited = true;
        break;
    default: consumed = false; break;
    }
    blink_enabled = true;
    return consumed;
}

bool SoftTextEditor::KeyPress(int code) {
    if (closed || role != TextWindowRole::Editor || services_.session.simulation_running)
        return false;
    // Enter and Backspace, codes 13 and 8, belong to KeyDown. The marker is refused because a
    // typed one would look like the start of an embedded value, which FitEmbeddedValue treats as
    // an obstacle.
    if (code < 0 || code > 128 || code == EmbedMarker || code == 13 || code == 8) return false;
    blink_enabled = false;
    if (CursorOnLockedCell()) {
        // Inside a value: the character is dropped and the cursor steps left.
        if (cursor_col > 0) --cursor_col;
        blink_enabled = true;
        return true;
    }
    const int cell = CursorCell();
    const uint8_t typed = static_cast<uint8_t>(code);
    cells[static_cast<size_t>(cell)] = SoftTextCell{typed, typed, false, kTextCellColour};
    if (cell < kLastCell) MoveCursor((cell + 1) % kTextLineCells, (cell + 1) / kTextLineCells);
    blink_enabled = true;
    clear_all_enabled = true;
    message_edited = true;
    return true;
}

// A click on a value's cell is ignored. A click on a free cell ends an overlay selection:
// MoveCursor disables the delete button and the loop below removes the highlight.
void SoftTextEditor::CellClicked(int cell) {
    if (closed || !grid_enabled || cell < 0 || cell > kLastCell) return;
    if (cells[static_cast<size_t>(cell)].locked) return;
    blink_enabled = false;
    MoveCursor(cell % kTextLineCells, cell / kTextLineCells);
    blink_enabled = true;
    for (ValueOverlay& overlay : overlays) overlay.selected = false;
}

void SoftTextEditor::OverlayClicked(int overlay) {
    if (closed || !grid_enabled || overlay < 0 || overlay >= kSoftTextOverlayCount ||
        !overlays[static_cast<size_t>(overlay)].visible)
        return;
    blink_enabled = false;  // stays stopped until the next key or click
    for (ValueOverlay& o : overlays) o.selected = false;
    overlays[static_cast<size_t>(overlay)].selected = true;
    selected_overlay = static_cast<uint8_t>(overlay);
    delete_enabled = true;
    // The blink has just stopped, possibly in its inverted phase, so the cursor's cell gets back
    // the colour that fits its lock state.
    if (CursorCell() >= 0 && CursorCell() <= kLastCell)
        cells[static_cast<size_t>(CursorCell())].back_colour =
            cells[static_cast<size_t>(CursorCell())].locked ? kLockedCellColour : kTextCellColour;
    cursor_line = overlay / 2;
}

void SoftTextEditor::BlinkTick() {
    if (closed || !blink_enabled || services_.session.simulation_running || CursorOnLockedCell())
        return;
    const int cursor = CursorCell();
    for (int cell = 0; cell < kTextMessageCells; ++cell) {
        SoftTextCell& c = cells[static_cast<size_t>(cell)];
        if (c.locked) continue;
        // Applying the XOR twice restores the colour: 0xC0FFC0 becomes 0x407FCF and turns back on
        // the next tick. Other free cells are reset each time so that no cell the cursor has left
        // stays inverted.
        if (cell == cursor)
            c.back_colour ^= kCursorBlinkXor;
        else
            c.back_colour = kTextCellColour;
    }
}

// Asks the picker for a token, finds room for it on the cursor's line, then writes and locks the
// cells and records overlay and extent. The working copy changes only after the fit succeeds, so
// an empty token or a lack of room leaves the message untouched.
void SoftTextEditor::InsertEmbeddedData() {
    if (closed || role != TextWindowRole::Editor) return;
    blink_enabled = false;
    // Must be set before the picker opens, because Activate reads it when the window becomes
    // active again.
    picker_shown = true;
    // A missing picker callback counts as nothing chosen.
    embedded_char = services_.show_picker ? services_.show_picker() : std::string();
    if (embedded_char.empty()) {
        blink_enabled = true;
        return;
    }
    const int line = cursor_line;
    const int width = FitEmbeddedValue(embedded_char, cursor_col, line);
    if (width == 0) {
        services_.messages.Show(services_.texts.Text(kNoRoomId), MsgIcon::Warning, MsgButtons::Ok);
        blink_enabled = true;
        return;
    }

    const int start = insert_start;
    const int first = line * kTextLineCells + start;
    cursor_col = start;
    const int overlay = FreeOverlay(line, false);
    insert_overlay = overlay;
    ValueOverlay& o = overlays[static_cast<size_t>(overlay)];
    o.visible = true;
    o.rect = OverlayRect(first, width);
    clear_all_enabled = true;
    message_edited = true;

    // The token's characters into the cells; cells beyond it keep their captions.
    for (int k = 0; k < width; ++k) {
        SoftTextCell& c = cells[static_cast<size_t>(first + k)];
        if (static_cast<size_t>(k) < embedded_char.size()) {
            c.caption = static_cast<uint8_t>(embedded_char[static_cast<size_t>(k)]);
            c.byte = c.caption;
        }
        LockCell(first + k);
    }
    o.selected = true;
    selected_overlay = static_cast<uint8_t>(overlay);

    // The value as its cells now read.
    auto shown = [&](int k) { return CaptionValue(cells[static_cast<size_t>(first + k)].caption); };
    // Read back from the captions, so this must follow the loop that writes them. A blank counts
    // as 0: ' ', '5', '1' in the third to fifth cells give number 0 * 10 + 5 = 5 and option 1.
    EmbeddedValue value;
    value.kind = static_cast<uint8_t>(shown(1));
    if (value.kind == EmbedTimer || value.kind == EmbedCounter) {
        value.number = static_cast<uint8_t>(shown(2) * 10 + shown(3));
        value.option = static_cast<uint8_t>(shown(4));
    } else if (value.kind == EmbedAnalog) {
        value.number = static_cast<uint8_t>(shown(2));
        // An analog input has no option, and a date or time has no number; the unused field holds
        // the blank code.
        value.option = kBlankCell;
    } else {
        value.number = kBlankCell;
        value.option = static_cast<uint8_t>(shown(3));
    }
    o.text = OverlayText(value, TimerInModeD(services_.program, value.number),
                         OverlayTextForm::Inserted, services_.texts);
    // From here on the save writes this value's stored form for the covered cells.
    extents_.push_back({first, width, value, overlay});

    // On behind the value; a refused move leaves the cursor on its first cell.
    if (start + width <= kTextLineCells - 1)
        MoveCursor(start + width, line);
    else if (line == kTextLines - 1)
        MoveCursor(start - 1, line);
    else
        MoveCursor(0, line + 1);
    blink_enabled = true;
    embedded_char.clear();
}

// Works from the selected overlay back to its value, then releases the value's cells, extent and
// overlay together.
void SoftTextEditor::DeleteEmbeddedData() {
    if (closed || !delete_enabled || selected_overlay >= kSoftTextOverlayCount) return;
    blink_enabled = false;
    const int line = selected_overlay / 2;
    const ValueOverlay& selected = overlays[selected_overlay];
    // The value whose marker cell lies under the overlay's left edge.
    auto found = extents_.end();
    for (auto it = extents_.begin(); it != extents_.end(); ++it) {
        if (it->cell / kTextLineCells == line &&
            TextCellRect(it->cell).left == selected.rect.left &&
            cells[static_cast<size_t>(it->cell)].caption == EmbedMarker) {
            found = it;
            break;
        }
    }
    if (found == extents_.end()) {
        blink_enabled = true;
        return;
    }
    overlays[selected_overlay].visible = false;
    if (found->overlay >= 0) overlays[static_cast<size_t>(found->overlay)].visible = false;
    for (int k = 0; k < found->cells; ++k) SetBlank(found->cell + k);
    cursor_col = found->cell % kTextLineCells;
    cursor_line = line;
    // Erasing invalidates the iterator, so the cells are blanked and the cursor is placed before
    // it.
    extents_.erase(found);
    message_edited = true;
    blink_enabled = true;
}

// Empties the working copy only; the stored message keeps its text until Ok, and Cancel still
// discards the clearing.
void SoftTextEditor::ClearAll() {
    if (closed || !clear_all_enabled) return;
    blink_enabled = false;
    for (ValueOverlay& overlay : overlays) overlay.visible = false;
    ClearTextDisplay();
    cursor_col = 0;
    cursor_line = 0;
    blink_enabled = true;
    delete_enabled = false;
    clear_all_enabled = false;
    message_edited = true;
}

// The save has to be called here, since Close does not write the message.
void SoftTextEditor::Ok() {
    if (closed) return;
    SaveSoftTextMessage();
    Close();
}

void SoftTextEditor::Cancel() {
    if (closed) return;
    Close();
}

}  // namespace plinkqv
