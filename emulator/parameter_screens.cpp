/*
 * Draws the parameter and settings screens, edits their fields and saves or drops the result.
 * ServeScreen prepares a screen once: PrepareScreen has the fields bound to bytes of the device
 * memory and RenderScreen draws them, after which only live fields are refreshed while the program
 * runs. Keys arrive through ScreenKey. An edit works on digits in fw.screen and reaches the bound
 * byte in CommitFieldEdit, while the memory file is written later, by ScreenOk or SaveSettings.
 * The phase bits of screen_field_step link these steps: clearing them makes ServeScreen prepare
 * the screen again.
 */
#include "parameter_screens.h"

#include <algorithm>
#include <array>

#include "device_editor.h"
#include "lcd.h"
#include "lcd_font.h"
#include "memory_file.h"
#include "menus.h"
#include "run_control.h"
#include "screen_catalogue.h"
#include "signal_image.h"
#include "text_messages.h"
#include "timer_counter_blocks.h"

namespace kavro {
namespace {

constexpr uint8_t kSelectionCountdown = 10;  // seconds a chosen message stays
constexpr int kMaxEditDigits = 4;

constexpr uint32_t kPasswordHold = 60000;
constexpr uint32_t kInvalidPasswordHold = 300001;

const ParameterScreen* Shown(const Firmware& fw) { return ScreenOf(fw.menu.screen_number); }
int FieldCount(const Firmware& fw) {
    const ParameterScreen* screen = Shown(fw);
    return screen ? screen->field_count : 0;
}
// Null for an index on either side of the table. SkipInactiveFields uses that as the end of its
// search, so it may be called with -1 or with the field count.
const ScreenField* FieldAt(const Firmware& fw, int i) {
    const ParameterScreen* screen = Shown(fw);
    return screen && i >= 0 && i < screen->field_count ? &screen->fields[i] : nullptr;
}

// The part of the bound byte or word a field type takes.
uint16_t ReadValue(const ScreenField& f, const uint8_t* p) {
    // An unbound field reads as 0. Two fields can share a byte: 0x4A gives 4 to a high field and
    // 10 to a low one.
    if (!p) return 0;
    switch (f.type) {
    case FieldHighChoice:
    case FieldHighChar: return p[0] >> 4;
    case FieldLowChoice:
    case FieldLowChar: return p[0] & 0x0F;
    case FieldWordDigits:
    case FieldWordPoint: return Word(p);
    default: return p[0];
    }
}
void WriteValue(const ScreenField& f, uint8_t* p, uint16_t value) {
    if (!p) return;
    switch (f.type) {
    case FieldHighChoice:
    // The other half of the byte is kept: 3 written to the high half of 0x4A gives 0x3A.
    case FieldHighChar: p[0] = static_cast<uint8_t>((p[0] & 0x0F) | (value & 0x0F) << 4); break;
    case FieldLowChoice:
    case FieldLowChar: p[0] = static_cast<uint8_t>((p[0] & 0xF0) | (value & 0x0F)); break;
    case FieldWordDigits:
    case FieldWordPoint: PutWord(p, value); break;
    default: p[0] = static_cast<uint8_t>(value); break;
    }
}
uint16_t FieldValue(const Firmware& fw, int i) {
    const ScreenField* f = FieldAt(fw, i);
    return f ? ReadValue(*f, fw.screen.field_values[i]) : 0;
}

// Depends on the order of the field types. Those up to FieldChar and the element letter are edited
// as one value in a single edit cell, the rest digit by digit, so a new type has to be placed on
// the right side of FieldChar.
bool OneByteType(uint8_t type) { return type <= FieldChar || type == FieldElement; }
bool PointType(uint8_t type) { return type == FieldWordPoint || type == FieldBytePoint; }
// For the point types the length is the place of the decimal point, not the length of a text.
int PointOf(const ScreenField& f) { return PointType(f.type) ? f.length : 0; }
// The width of a point field includes the point: a width of 5 leaves 4 digits.
int DigitCount(int width, int point) { return point ? width - 1 : width; }

// A field applies while its controlling field has its variant; a mask field controls by its bit.
bool Applies(const Firmware& fw, const ScreenField& f) {
    if (!f.Conditional()) return true;
    const ScreenField* control = FieldAt(fw, f.Control());
    if (!control) return false;
    uint16_t value = FieldValue(fw, f.Control());
    // The maximum of a mask field is its bit, so the variant of a dependent field is 1 for bit set
    // and 0 for bit clear, whatever the other bits hold.
    if (control->type == FieldMask) value = (value & control->Maximum()) ? 1 : 0;
    return value == f.Variant();
}

// From field on in the step's direction, the first that applies; outside the table when none.
int SkipInactiveFields(const Firmware& fw, int field, int step) {
    while (const ScreenField* f = FieldAt(fw, field)) {
        if (Applies(fw, *f)) break;
        field += step;
    }
    return field;
}

void PlaceCursor(Firmware& fw, const ScreenField& f) {
    fw.menu.cursor_row = f.row;
    fw.menu.cursor_column = static_cast<uint8_t>(f.Column());
}

int FieldCell(const ScreenField& f) { return f.row * kLcdColumns + f.Column(); }

// n cells into the LCD text at the field's place, never past its row.
void PutCells(Firmware& fw, const ScreenField& f, const uint8_t* cells, int n) {
    if (f.row >= kLcdRows) return;
    // A column beyond the row makes the count negative; the max below turns that into no copy at
    // all.
    n = std::min(n, kLcdColumns - f.Column());
    std::copy_n(cells, std::max(n, 0), fw.lcd_text.begin() + FieldCell(f));
}

// Text i of the field; blanks when it lies outside the texts.
void PutFieldText(Firmware& fw, const ScreenField& f, int i) {
    std::array<uint8_t, 16> cells{};
    const int n = std::min<int>(f.length, cells.size());
    // The texts of a field lie one after the other at equal length: with text 40 and length 3,
    // text 2 starts at 46.
    const int start = f.text + i * f.length;
    for (int k = 0; k < n; ++k)
        cells[k] = start + k < kFieldTextSize ? ScreenFieldTexts[start + k] : kLcdBlank;
    PutCells(fw, f, cells.data(), n);
}

void PutBlanks(Firmware& fw, const ScreenField& f, int n) {
    std::array<uint8_t, 16> cells{};
    cells.fill(kLcdBlank);
    PutCells(fw, f, cells.data(), std::min<int>(n, cells.size()));
}

// Values from 10 up are drawn with glyphs of the LCD font that lie at an offset of the value.
uint8_t CharOf(uint16_t value) {
    return static_cast<uint8_t>(value < 10 ? '0' + value : GlyphOperandNumber + value);
}

// A value into the LCD text by the field's type.
void PutFieldValue(Firmware& fw, const ScreenField& f, uint16_t value) {
    std::array<uint8_t, 16> cells{};
    const int width = f.Width();
    switch (f.type) {
    // A mask field has two texts, the first for a clear bit and the second for a set one.
    case FieldMask: return PutFieldText(fw, f, (value & f.Maximum()) ? 1 : 0);
    case FieldHighChoice:
    case FieldLowChoice:
    case FieldChoice:
        // A choice above the field's maximum has no text: the field stays blank.
        if (value > f.Maximum()) return PutBlanks(fw, f, f.length);
        return PutFieldText(fw, f, value);
    case FieldHighChar:
    case FieldLowChar:
    case FieldChar: cells[0] = CharOf(value); return PutCells(fw, f, cells.data(), 1);
    case FieldElement:
        cells[0] = value < kElementCodeCount ? DeviceElementTable[value].letter : kLcdBlank;
        return PutCells(fw, f, cells.data(), 1);
    case FieldMessageArea: return;
    default: break;
    }
    if (PointType(f.type) && f.length)
        FormatDecimalPoint(cells.data(), value, width, f.length);
    else
        FormatDigits(cells.data(), value, width);
    // The colon is not part of the width, so this type takes one cell more than its digits.
    if (f.type == FieldColonDigits) cells[width] = GlyphColon;
    PutCells(fw, f, cells.data(), f.type == FieldColonDigits ? width + 1 : width);
}

// Positions in the message list count from 1; 0 means the screen itself is shown and no message.
bool MessagesSelected(const Firmware& fw) {
    return fw.messages.active_count > 0 && fw.messages.selected_position != 0;
}
bool OnRunningInputOutput(const Firmware& fw) {
    return fw.menu.screen_number == kScreenInputOutput && Running(fw);
}

// The message area: the shown message over the screen, or the template again once a message is
// gone. True when it drew a message.
bool DrawMessageArea(HostFrame& host) {
    Firmware& fw = host.fw();
    if (MessagesSelected(fw) && fw.messages.shown_message < kTextMessageCount) {
        ShowTextMessage(host);
        fw.screen.message_drawn = 1;
        return true;
    }
    // The flag limits the redraw to the moment a message disappears. Without it the template would
    // be written over the fields in each pass.
    if (fw.screen.message_drawn) {
        fw.screen.message_drawn = 0;
        if (const ParameterScreen* screen = Shown(fw)) LcdShowText(fw, screen->text);
    }
    return false;
}

// Draws field i from its bound value; a value below the minimum is replaced by it. True when the
// message area drew a message.
bool DrawField(HostFrame& host, int i) {
    Firmware& fw = host.fw();
    const ScreenField* f = FieldAt(fw, i);
    if (!f) return false;
    if (f->type == FieldMessageArea) return DrawMessageArea(host);
    uint8_t* p = fw.screen.field_values[i];
    // An unbound field is left as the template shows it.
    if (!p) return false;
    uint16_t value = ReadValue(*f, p);
    if (value < f->Minimum()) {
        value = f->Minimum();
        // Drawing therefore can change the device memory: a bound 0 under a minimum of 1 is stored
        // as 1. A value above the maximum is left alone here.
        WriteValue(*f, p, value);
    }
    PutFieldValue(fw, *f, value);
    return false;
}

// Every live field that applies, until the message area draws a message.
void RefreshLiveFields(HostFrame& host) {
    const Firmware& fw = host.fw();
    const int count = FieldCount(fw);
    for (int i = SkipInactiveFields(fw, 0, 1); i < count; i = SkipInactiveFields(fw, i + 1, 1)) {
        // Live fields after the message area would be written over the message, so the pass ends
        // there.
        if (FieldAt(fw, i)->Live() && DrawField(host, i)) return;
    }
}

// Row 3, column 0 is where ESC stands on the running input/output screen; there the cursor is on
// no embedded value.
bool CursorOnEscape(const Firmware& fw) {
    return fw.menu.cursor_row == 3 && fw.menu.cursor_column == 0;
}
void CursorToEscape(Firmware& fw) {
    fw.menu.cursor_row = 3;
    fw.menu.cursor_column = 0;
}

// The cursor to the next embedded value of the shown message in the step's direction, or back to
// ESC when there is none.
void MessageValueStep(HostFrame& host, int step) {
    Firmware& fw = host.fw();
    // Each move restarts the countdown, so the message does not vanish while its values are being
    // chosen.
    host.io().display_countdown = kSelectionCountdown;
    const uint8_t* message = ShownMessage(fw);
    const int cursor = fw.menu.cursor_row * kLcdColumns + fw.menu.cursor_column;
    // Text and LCD cells have the same index, so the cursor gives the place in the message. From
    // ESC the search starts at the first cell going forward and at the last going back; otherwise
    // it starts beside the cursor, or it would find the same value again.
    int j = CursorOnEscape(fw) ? (step > 0 ? 0 : kTextMessageSize - 1) : cursor + step;
    for (; message && j >= 0 && j < kTextMessageSize; j += step) {
        if (message[j] != kEmbeddedValueMark) continue;
        fw.menu.cursor_row = static_cast<uint8_t>(j / kLcdColumns);
        fw.menu.cursor_column = static_cast<uint8_t>(j % kLcdColumns);
        return;
    }
    CursorToEscape(fw);
}

// The embedded value under the cursor as the block to open: a timer's preset or a counter's
// preset. 0 taken, 1 refused.
uint8_t OpenMessageValue(Firmware& fw) {
    const uint8_t* message = ShownMessage(fw);
    const int c = fw.menu.cursor_row * kLcdColumns + fw.menu.cursor_column;
    // An embedded value takes four bytes: the mark, the kind, the number and which value. All four
    // have to lie inside the message.
    if (!message || c + 3 >= kTextMessageSize) return 1;
    const uint8_t kind = message[c + 1], number = message[c + 2], value = message[c + 3];
    // Value 1 is not opened. The number counts from 0, and the timer count is the limit for
    // counters as well.
    if (number >= kTimerCount || value == 1) return 1;
    auto& target = fw.screen.message_target;
    if (kind == EmbeddedTimer) {
        const uint8_t* record = BlockRecord(fw, BlockTimer, number);
        uint8_t variant = 0;
        if (value == 0 || value == 2) variant = TimeBaseOf(record, value == 2);
        // Element code, screen, block number from 1, which preset, and time base. Timer 4 with
        // value 2 gives number 5, preset 1 and the base of the second time. OpenBlockList takes
        // the first three, and ServeScreen picks the field by the last.
        target = {ElementCode(KindT), BlockTimer, static_cast<uint8_t>(number + 1),
                  static_cast<uint8_t>(value != 0), variant};
        return 0;
    }
    if (kind == EmbeddedCounter) {
        target = {ElementCode(KindC), BlockCounter, static_cast<uint8_t>(number + 1), 0, 0};
        return 0;
    }
    return 1;
}

// Moves the selection by step over the fields that may be chosen now.
void MoveToField(HostFrame& host, int step) {
    Firmware& fw = host.fw();
    if (OnRunningInputOutput(fw) && MessagesSelected(fw)) return MessageValueStep(host, step);
    const int count = FieldCount(fw);
    // Also keeps the remainder below from dividing by zero.
    if (count == 0) return;
    const bool running = Running(fw);
    int candidate = fw.screen.selected_field;
    for (int tries = 0; tries < count; ++tries) {
        // Adding the count makes the remainder positive: with 5 fields, one step back from 0 gives
        // 4.
        candidate = ((candidate + step) % count + count) % count;
        int i = candidate;
        while (running && FieldAt(fw, i) && (FieldAt(fw, i)->width & FieldRunLocked)) i += step;
        i = SkipInactiveFields(fw, i, step);
        const ScreenField* f = FieldAt(fw, i);
        if (!f) continue;
        // The next try goes on from the field reached, not from the one before the skipped ones.
        candidate = i;
        // Live fields show values and are not for choosing.
        if (f->Live()) continue;
        if (running) {
            // These fields are locked only while the run itself is protected; the run-locked ones
            // above are passed over in any run.
            if ((f->width & FieldProtectLocked) && (fw.live_run_state & RunProtected)) continue;
            // From a message value only the preset fields may be chosen.
            if ((fw.screen.message_jump & kMessageJumped) &&
                !(f->Conditional() && f->type != FieldChoice))
                continue;
        }
        fw.screen.selected_field = static_cast<uint8_t>(i);
        break;
    }
    if (const ScreenField* f = FieldAt(fw, fw.screen.selected_field)) PlaceCursor(fw, *f);
}

// The edited field drawn again from the edit cell.
void RedrawEditedField(Firmware& fw) {
    const ScreenField* f = FieldAt(fw, fw.screen.selected_field);
    if (!f) return;
    const ScreenState& s = fw.screen;
    // The digits of a field are kept at the index of its LCD cell, so the same offset finds them
    // when beginning, redrawing and committing.
    const uint8_t* edit = s.edit_digits.data() + FieldCell(*f);
    if (OneByteType(s.edit_type)) return PutFieldValue(fw, *f, edit[0]);
    std::array<uint8_t, 16> cells{};
    if (s.edit_point)
        DigitsToTextPoint(cells.data(), edit, s.edit_width, s.edit_point);
    else
        DigitsToText(cells.data(), edit, s.edit_width);
    if (s.edit_type == FieldColonDigits) cells[s.edit_width] = GlyphColon;
    PutCells(fw, *f, cells.data(), s.edit_width + (s.edit_type == FieldColonDigits ? 1 : 0));
}

// Copies the value and its limits into the edit cells. The bound byte is not touched until the
// commit, which is why ESC can drop an edit without restoring anything.
void BeginFieldEdit(Firmware& fw) {
    const ScreenField* f = FieldAt(fw, fw.screen.selected_field);
    if (!f) return;
    ScreenState& s = fw.screen;
    PlaceCursor(fw, *f);
    s.edit_type = f->type;
    s.edit_width = static_cast<uint8_t>(f->Width());
    s.edit_point = static_cast<uint8_t>(PointOf(*f));
    s.edit_value = ReadValue(*f, s.field_values[s.selected_field]);
    s.edit_minimum_value = f->Minimum();
    s.edit_maximum_value = f->Maximum();
    uint8_t* edit = s.edit_digits.data() + FieldCell(*f);
    if (OneByteType(f->type)) {
        edit[0] = static_cast<uint8_t>(s.edit_value);
        s.edit_minimum[0] = static_cast<uint8_t>(f->Minimum());
        s.edit_maximum[0] = static_cast<uint8_t>(f->Maximum());
        return;
    }
    // The digits stay inside the field's row and the limits' four places.
    const int places = std::min(kLcdColumns - f->Column(), kMaxEditDigits + (s.edit_point ? 1 : 0));
    // A field of width 5 with only 3 columns left in its row is edited with 3 places.
    s.edit_width = static_cast<uint8_t>(std::min<int>(s.edit_width, places));
    // Value and limits are split with the same width and point, so DigitUp and DigitDown can
    // compare them place by place.
    SplitDigits(edit, s.edit_value, s.edit_width, s.edit_point);
    SplitDigits(s.edit_minimum.data(), f->Minimum(), s.edit_width, s.edit_point);
    SplitDigits(s.edit_maximum.data(), f->Maximum(), s.edit_width, s.edit_point);
    if (f->type == FieldColonDigits && f->Column() + s.edit_width < kLcdColumns)
        fw.lcd_text[FieldCell(*f) + s.edit_width] = GlyphColon;
}

// Joins the digits, writes the value to the bound byte and prepares the screen again. The
// field_editing flag is not changed here but by ToggleFieldEdit after the call.
void CommitFieldEdit(HostFrame& host) {
    Firmware& fw = host.fw();
    fw.editor.mode = 0;
    const ScreenField* f = FieldAt(fw, fw.screen.selected_field);
    if (!f) return;
    ScreenState& s = fw.screen;
    const uint8_t* edit = s.edit_digits.data() + FieldCell(*f);
    s.edit_value = OneByteType(f->type) ? edit[0] : JoinDigits(edit, s.edit_width, s.edit_point);
    const bool block_number = s.selected_field == 1 && FieldAt(fw, 0)->type == FieldElement;
    // Done before the value is written: when the chosen block is not used, the search puts the
    // next used one into edit_value, and that is what gets stored.
    if (f->type == FieldElement || block_number) FindUsedBlock(fw, 1);
    WriteValue(*f, s.field_values[s.selected_field], s.edit_value);
    PlaceCursor(fw, *f);
    if (f->type == FieldElement)
        fw.menu.screen_field_step &= static_cast<uint8_t>(~StepPhase);  // the other block anew
    else
        fw.menu.screen_field_step |= StepCommitted;
    PrepareScreen(host);
}

// The digits of the limits as numbers.
uint16_t Join(const uint8_t* digits, int n) { return JoinDigits(digits, n, 0); }

// Raises the digit at p, with 9 going to 0, and keeps the number inside the limits. With a maximum
// of 255, 199 raised at the hundreds would be 299 and becomes 200; 250 raised at the tens would be
// 260 and becomes 200. With a minimum of 1, 009 raised at the ones becomes 001.
void DigitUp(ScreenState& s, uint8_t* d, int n, int p) {
    d[p] = static_cast<uint8_t>(d[p] >= 9 ? 0 : d[p] + 1);
    if (Join(d, n) < s.edit_minimum_value) {
        std::copy_n(s.edit_minimum.begin(), n, d);
    } else if (Join(d, n) > s.edit_maximum_value) {
        // A digit above the maximum's own digit starts again from 0. Otherwise the digits after it
        // are what is too large, and they are cleared.
        if (d[p] > s.edit_maximum[p]) {
            d[p] = 0;
            if (Join(d, n) < s.edit_minimum_value) std::copy_n(s.edit_minimum.begin(), n, d);
        } else {
            std::fill(d + p + 1, d + n, 0);
        }
    }
}

// Lowers the digit at p, with 0 going to 9. With a maximum of 255, 000 lowered at the hundreds
// would be 900 and becomes 200; 080 gives 280 after the same step and so becomes 255.
void DigitDown(ScreenState& s, uint8_t* d, int n, int p) {
    d[p] = static_cast<uint8_t>(d[p] == 0 ? 9 : d[p] - 1);
    // Below the minimum the digit goes round to 9: with a minimum of 1, 001 becomes 009. The
    // result still has to pass the maximum check.
    if (Join(d, n) < s.edit_minimum_value) d[p] = 9;
    if (Join(d, n) <= s.edit_maximum_value) return;
    if (p == 0 || p == 2) {
        d[p] = s.edit_maximum[p];
        if (Join(d, n) > s.edit_maximum_value) std::copy_n(s.edit_maximum.begin(), n, d);
    } else {
        // The second and fourth place borrow from the digit before: 205 lowered at the tens would
        // be 295 and becomes 199.
        d[p - 1] = static_cast<uint8_t>(d[p - 1] == 0 ? 9 : d[p - 1] - 1);
        std::fill(d + p, d + n, 9);
    }
}

// Z4 (up) or Z2 (down) on the edited field by its type, and on the running input/output screen
// the place in the message list.
void FieldUpDown(HostFrame& host, bool up) {
    Firmware& fw = host.fw();
    ScreenState& s = fw.screen;
    const ScreenField* f = FieldAt(fw, s.selected_field);
    if (s.field_editing && f) {
        uint8_t* edit = s.edit_digits.data() + FieldCell(*f);
        const uint8_t minimum = s.edit_minimum[0], maximum = s.edit_maximum[0];
        switch (s.edit_type) {
        // The maximum is the field's bit, so this flips it and leaves the rest of the byte as it
        // is.
        case FieldMask: edit[0] ^= maximum; break;
        case FieldElement:
            // The block elements lie two codes apart, and FindUsedBlock does not accept the odd
            // codes between them.
            if (up)
                edit[0] = static_cast<uint8_t>(edit[0] + 2 > maximum ? minimum : edit[0] + 2);
            else
                edit[0] = static_cast<uint8_t>(edit[0] <= minimum ? maximum : edit[0] - 2);
            break;
        default:
            if (OneByteType(s.edit_type)) {
                if (up)
                    edit[0] = static_cast<uint8_t>(edit[0] + 1 > maximum ? minimum : edit[0] + 1);
                else
                    edit[0] = static_cast<uint8_t>(edit[0] > minimum ? edit[0] - 1 : maximum);
                break;
            }
            const int n = DigitCount(s.edit_width, s.edit_point);
            int p = fw.menu.cursor_column - f->Column();
            // The cursor column counts the point but the digit cells do not. With the point after
            // 2 digits, the third digit stands at offset 3 and has index 2.
            if (s.edit_point && p > s.edit_point - 1) --p;
            if (p < 0 || p >= n) break;
            if (up)
                DigitUp(s, edit, n, p);
            else
                DigitDown(s, edit, n, p);
            break;
        }
        RedrawEditedField(fw);
    }
    if (OnRunningInputOutput(fw) && fw.messages.active_count > 0) {
        MessageList& list = fw.messages;
        host.io().display_countdown = kSelectionCountdown;
        if (up && list.selected_position < list.active_count) ++list.selected_position;
        // Going down to 0 leaves the messages and shows the screen again.
        if (!up && list.selected_position > 0) --list.selected_position;
        list.recount = 1;
        // The old cursor place belonged to a value of the previous message.
        CursorToEscape(fw);
    }
}

// Z1 / Z3: inside the edited field over its digits, else to the previous or next field.
void FieldLeftRight(HostFrame& host, int step) {
    Firmware& fw = host.fw();
    const ScreenField* f = FieldAt(fw, fw.screen.selected_field);
    if (!fw.screen.field_editing || !f) return MoveToField(host, step);
    const int width = fw.screen.edit_width, first = f->Column();
    if (width <= 1) return;
    const LcdCursor& blink = fw.lcd.cursor;
    int column = fw.menu.cursor_column;
    for (int tries = 0; tries < width; ++tries) {
        // Stays inside the field: with first column 5 and width 3, a step right from 7 goes to 5.
        // The cursor stops only on digits and so passes over the point.
        column += step;
        if (column >= first + width) column = first;
        if (column < first) column = first + width - 1;
        const int cell = LcdCell(f->row, column);
        // The blinking cursor hides the character under it.
        const bool under_blink =
            blink.blink_phase && blink.last_row == f->row && blink.last_column == column;
        const uint8_t shown = under_blink ? blink.saved_char : fw.lcd_text[cell];
        if (shown >= '0' && shown <= '9') {
            fw.menu.cursor_column = static_cast<uint8_t>(column);
            return;
        }
    }
}

// The way back into the running program view after the Z-key mode: entered through the run
// menu with the password out of the way for that moment, then redrawn by one Z2 and one Z4 step
// of the on-device editor.
void ReturnToProgramView(HostFrame& host) {
    Firmware& fw = host.fw();
    uint8_t& password_mode = fw.header[kHeaderPasswordMode];
    const uint8_t kept = password_mode;
    // MenuEnter would otherwise put the password screen in front of the program view. The kept
    // mode has to go back right after the call, as this header byte is what a header write would
    // store.
    password_mode = 0;
    MenuEnter(host);
    password_mode = kept;
    EditorDown(host);
    EditorUp(host);
}

// The Z-key mode on from a running screen, off again back to where it was switched on.
void SwitchZKeyMode(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    const bool running = Running(fw);
    if (running && menu.current_node != kNodeBlockScreensRunning && !menu.zkey_mode) {
        SetZKeyMode(menu, true);
        // Remembered so that switching off can tell the program view from the input/output screen.
        menu.previous_node = menu.current_node;
        return;
    }
    SetZKeyMode(menu, false);
    if (!running) return;
    menu.current_node = kNodeRunMenu;
    if (menu.previous_node == kNodeProgramRunView) {
        // This also sets row 3, which is PRG RUN in the run menu; the MenuEnter inside
        // ReturnToProgramView opens the item on that row.
        CursorToEscape(fw);
        ReturnToProgramView(host);
        return;
    }
    menu.screen_number = kScreenInputOutput;
    menu.cursor_row = 0;
    menu.cursor_column = 0;
    // Back from the run menu reaches the run screen node, whose only item opens the input/output
    // screen again.
    MenuBack(fw);
}

// The entry of the root a refused password was asked for.
uint8_t RefusedRow(uint8_t target) {
    if (target == kNodeProgram) return 0;
    if (target == kNodeUtilities) return 3;
    return 2;
}

// OK on the password screens; true when it ends the OK without leaving the screen as usual.
bool PasswordOk(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    uint8_t* header = fw.header.data();
    uint16_t& entry = menu.password_entry;
    const uint16_t word = Word(header);
    if (entry == word && menu.password_target != kNoNode) {
        menu.current_node = menu.password_target;
        menu.previous_node = menu.password_target;
        entry = 0;
        menu.cursor_row = 0;
        menu.cursor_column = 0;
        // The screen of the opened node has to be prepared anew.
        menu.screen_field_step &= static_cast<uint8_t>(~StepPhase);
        menu.password_failures = 0;
        return true;
    }
    // An entry of 0 does not count as a try, nor does one made from the UTILITIES item.
    const bool for_protected_node = entry != 0 && menu.back_target != kNodeUtilities;
    bool refused = false;
    if (!Running(fw) && for_protected_node) {
        HoldText(host, "INVALID\rPASSWORD\r...try\x80later", kInvalidPasswordHold);
        menu.current_node = kNodeRoot;
        ShowNodeText(fw, kNodeRoot);
        // The root has no parent, so this stays there and only resets previous_node and the
        // cursor. The row is set afterwards because MenuBack would overwrite it.
        MenuBack(fw);
        menu.cursor_row = RefusedRow(menu.password_target);
        ++menu.password_failures;
        refused = true;
    }
    if (menu.password_failures == kForgottenPasswordFailures) {
        if (for_protected_node) {
            // The count stays for DELETE ALL!, which erases everything and clears it.
            ScreenEscape(host);
            // ScreenEscape clears the count on a password screen, so it is put back after that
            // call.
            menu.password_failures = kForgottenPasswordFailures;
            menu.current_node = kNodeDeleteAllConfirm;
            ShowNodeText(fw, kNodeDeleteAllConfirm);
        } else {
            menu.password_failures = 0;
        }
        return true;
    }
    if (refused) return true;
    uint8_t& mode = header[kHeaderPasswordMode];
    // With no password set, a number such as 1234 is stored in the first header word and switches
    // the mode on. 0 cannot become a password.
    if (mode == 0 && entry != 0) {
        mode = kPasswordSet;
        PutWord(header, entry);
        entry = 0;
        HoldText(host, "PASSWORD\rENABLED...", kPasswordHold);
    } else if (mode != 0 && entry == word) {
        PutWord(header, 0);
        mode = 0;
        entry = 0;
        HoldText(host, "PASSWORD\rDISABLED...", kPasswordHold);
    } else {
        // A wrong or zero entry stays on the screen and writes nothing. During a run this is also
        // where a refused try for a protected node ends, uncounted.
        return true;
    }
    WriteMemoryRegion(host, LadRegionHeader);
    return false;
}

// A changed date or time on the clock screen is taken over: the weekday computed, the seconds
// from 0, the compared copy updated. Setting the clock chip is left out: the device clock follows
// the PC clock.
void TakeOverClock(HostFrame& host) {
    Firmware& fw = host.fw();
    RtcRegisters& clock = host.io().clock;
    RtcRegisters& copy = fw.clock_snapshot;
    const uint8_t changed = host.ClockChanged();
    // Bit 0 stands for a changed date and bit 1 for a changed time; both can be set at once.
    if (changed & 1) {
        clock.weekday = ComputeWeekday(clock.day, clock.month, clock.year);
        copy.day = clock.day;
        copy.month = clock.month;
        copy.year = clock.year;
        copy.weekday = clock.weekday;
    }
    if (changed & 2) {
        clock.second = 0;
        copy.hour = clock.hour;
        copy.minute = clock.minute;
        copy.second = 0;
    }
}

// The UTILITIES row of a settings screen: clock, extension modules, the others.
uint8_t UtilitiesRow(uint8_t screen) {
    if (screen == ScreenClock) return 0;
    if (screen == ScreenExtensions) return 2;
    return 3;
}

// Leaving a screen: the node to go back to, and the cursor on the entry that led here.
void LeaveScreen(Firmware& fw) {
    MenuState& menu = fw.menu;
    const uint8_t screen = menu.screen_number;
    const uint8_t parent = NodeOf(menu.current_node).parent;
    if (parent < kMenuNodeCount)
        menu.current_node = menu.back_target < kMenuNodeCount ? menu.back_target : parent;
    if (screen == ScreenModbus) menu.current_node = kNodeProgram;
    if (screen == kScreenInputOutput) {
        menu.cursor_row = 0;
        menu.cursor_column = 0;
    } else {
        menu.cursor_row = fw.editor.saved_cursor_row;
        menu.cursor_column = fw.editor.saved_cursor_column;
        fw.editor.step_column = fw.editor.saved_cursor_column;
    }
    // The settings screens are items of the utilities, so a return to the root is looked up there,
    // except for a screen that came from the block list.
    uint8_t search = menu.current_node;
    if (search == kNodeRoot && !(menu.screen_field_step & StepFromBlockList))
        search = kNodeUtilities;
    const MenuNode& node = NodeOf(search);
    for (int i = 0; i < ItemCount(node) && i < kMenuItemCount; ++i) {
        const uint8_t kind = node.kinds[i];
        if ((kind == ItemSubmenu || kind == ItemAction) && node.entries[i] == menu.previous_node) {
            menu.cursor_row = static_cast<uint8_t>(i);
            menu.cursor_column = 0;
        }
        // A node with a screen item, such as the utilities, also gets its node chosen below, by
        // the first one found. The run menu has none, so there only the cursor is placed.
        if (kind != ItemScreen) continue;
        menu.cursor_column = 0;
        if (OnPasswordScreen(fw)) {
            const bool from_utilities = menu.back_target == kNodeUtilities;
            menu.current_node = from_utilities ? kNodeUtilities : kNodeRoot;
            menu.cursor_row = from_utilities ? kPasswordItem : 0;
        } else if (menu.menu_return_mark == 1) {
            // Mark 1 means ScreenOk has saved, so the way goes straight back to the item. Without
            // it an ordinary settings screen ends in kNodeSettingsExit.
            menu.current_node = kNodeUtilities;
            menu.cursor_row = UtilitiesRow(screen);
        } else {
            menu.current_node = kNodeSettingsExit;
            menu.cursor_row = 0;
        }
        menu.menu_return_mark = 0;
        break;
    }
    menu.screen_field_step = 0;
}

bool DispatchScreenKey(HostFrame& host, uint8_t function) {
    switch (function) {
    case KeyFieldRight: FieldLeftRight(host, 1); return true;
    case KeyScreenEscape: ScreenEscape(host); return true;
    case KeyFieldUp: FieldUpDown(host, true); return true;
    // DEL has no effect here but counts as taken, so no other handler acts on it.
    case KeyScreenDelete: return true;
    case KeyScreenAlt: ScreenAlt(host); return true;
    case KeyFieldLeft: FieldLeftRight(host, -1); return true;
    case KeyScreenOk: ScreenOk(host); return true;
    case KeyFieldDown: FieldUpDown(host, false); return true;
    default: return false;
    }
}

// ALT's third case and OK while editing: an edit begun, or the edit committed.
void ToggleFieldEdit(HostFrame& host) {
    Firmware& fw = host.fw();
    if (!FieldAt(fw, fw.screen.selected_field)) return;
    if (!fw.screen.field_editing) {
        fw.editor.mode = 1;
        BeginFieldEdit(fw);
    } else {
        CommitFieldEdit(host);
    }
    // The complement alternates between 0 and 255. Any other value would not work: 1 would become
    // 254 and still count as editing.
    fw.screen.field_editing = static_cast<uint8_t>(~fw.screen.field_editing);
}

}  // namespace

bool ScreenKey(HostFrame& host, uint8_t function) {
    Firmware& fw = host.fw();
    if (fw.menu.key_taken) return false;
    // Set before the dispatch, so the key already counts as taken while its function runs, and
    // given back when no function matched.
    fw.menu.key_taken = true;
    if (DispatchScreenKey(host, function)) return true;
    fw.menu.key_taken = false;
    return false;
}

// The preparation runs when the phase bits are clear and no edit is open; every call during a run
// refreshes the live fields.
void ServeScreen(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    const ParameterScreen* screen = Shown(fw);
    if (!screen) return;
    if (!fw.screen.field_editing && !(menu.screen_field_step & StepPhase)) {
        menu.screen_field_step =
            static_cast<uint8_t>((menu.screen_field_step & ~StepPhase) | StepPrepared);
        fw.screen.selected_field = 0;
        if (screen->field_count > 0 && screen->fields[0].type == FieldElement) {
            // A screen that starts with an element field shows one block. The search moves to a
            // used one, which may belong to another kind and so to another screen, hence the new
            // lookup. Without a used block the screen is left.
            if (FindUsedBlock(fw, 0)) return ScreenEscape(host);
            screen = Shown(fw);
        }
        int cursor_field = 0;
        if (fw.screen.message_jump & kMessageJumped) {
            if (menu.screen_number == ScreenTimer) {
                // After a jump from a message the preset is selected directly. The timer has two
                // fields for it, one for time base 0 and one for the others.
                fw.screen.selected_field = fw.screen.message_target[4] != 0 ? 6 : 5;
                cursor_field = 5;
            } else if (menu.screen_number == ScreenCounter) {
                fw.screen.selected_field = 2;
                cursor_field = 2;
            }
        }
        if (const ScreenField* f = FieldAt(fw, cursor_field)) PlaceCursor(fw, *f);
        PrepareScreen(host);
    }
    if (Running(fw)) RefreshLiveFields(host);
    // Prepared becomes served in the same pass, so the preparation is not repeated until something
    // clears the phase bits.
    if (menu.key_taken || (menu.screen_field_step & StepPhase) == StepPrepared)
        menu.screen_field_step |= StepServed;
}

void PrepareScreen(HostFrame& host) {
    Firmware& fw = host.fw();
    if (fw.menu.screen_number == kScreenInputOutput) {
        // Showing the input/output screen is what starts the run.
        StartRun(host);
        // A program that fails its check does not run: its error list is shown instead.
        if (fw.error_list_lock) return PersistRunState(fw);
    }
    // Binding comes before drawing, since DrawField passes over fields without a pointer. The
    // commit mark is still set during the binding and is cleared after it.
    BindScreenFields(host);
    fw.menu.screen_field_step &= static_cast<uint8_t>(~StepCommitted);
    RenderScreen(host);
}

void RenderScreen(HostFrame& host) {
    Firmware& fw = host.fw();
    const ParameterScreen* screen = Shown(fw);
    if (!screen) return;
    // The template fills the LCD first and the fields are drawn over it, so the order cannot be
    // turned round.
    LcdShowText(fw, screen->text);
    const bool running = Running(fw);
    bool message_drawn = false;
    for (int i = SkipInactiveFields(fw, 0, 1); i < screen->field_count;
         i = SkipInactiveFields(fw, i + 1, 1)) {
        // Without a run the live fields are left as in the template. After a message they are
        // skipped too, or they would overwrite it.
        if (screen->fields[i].Live() && (!running || message_drawn)) continue;
        if (DrawField(host, i)) message_drawn = true;
    }
}

// The first ESC in an edit only drops the edit and draws the stored value; a second one leaves the
// screen.
void ScreenEscape(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    ScreenState& s = fw.screen;
    if (OnPasswordScreen(fw)) menu.password_failures = 0;
    if (Running(fw)) fw.error_list_lock = 0;
    if (s.field_editing) {
        s.field_editing = 0;
        fw.editor.mode = 0;
        s.edit_value = FieldValue(fw, s.selected_field);
        RenderScreen(host);
        return;
    }
    LeaveScreen(fw);
    LcdCursor& cursor = fw.lcd.cursor;
    cursor.saved_char = fw.lcd_text[LcdCell(cursor.last_row, cursor.last_column)];
    const bool from_block =
        menu.previous_node == kNodeBlockScreens || menu.previous_node == kNodeSettingsScreen;
    // Coming back from a block that was opened out of a message: MenuBack reopens the input/output
    // screen and the same place in the list is selected. Messages may have gone meanwhile, so a
    // remembered 3 with 2 still active becomes 2.
    if (menu.current_node == kNodeRunMenu && from_block && (s.message_jump & kMessageJumped)) {
        s.message_jump &= static_cast<uint8_t>(~kMessageJumped);
        MenuBack(fw);
        MessageList& list = fw.messages;
        list.selected_position = std::min(s.remembered_position, list.active_count);
        list.recount = 1;
        host.io().display_countdown = kSelectionCountdown;
    }
}

void ScreenOk(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    if (fw.screen.field_editing) return ToggleFieldEdit(host);
    const uint8_t screen = menu.screen_number;
    // During a run nothing is saved from these screens except on the password ones.
    if (Running(fw) && !OnPasswordScreen(fw)) return;
    switch (screen) {
    case ScreenTimer:
    case ScreenCounter:
    case ScreenTimeSwitch:
    case ScreenAnalog:
    case ScreenCompare:
        // From the editor the change stays in the image until the program is saved.
        if (!(menu.screen_field_step & StepFromBlockList)) break;
        HoldText(host, kSavingText, kSavingHold);
        WriteMemoryRegion(host, LadRegionProgram);
        // The root has no parent, so LeaveScreen keeps this node instead of following the back
        // target.
        menu.current_node = kNodeRoot;
        menu.cursor_row = 2;
        break;
    case ScreenClock:
        TakeOverClock(host);
        // Tells LeaveScreen that the screen was saved and that it may go straight back to the
        // utilities.
        menu.menu_return_mark = 1;
        HoldText(host, kSavingText, kSavingHold);
        break;
    case ScreenExtensions:
    case ScreenBacklight:
        HoldText(host, kSavingText, kSavingHold);
        WriteMemoryRegion(host, LadRegionHeader);
        menu.menu_return_mark = 1;
        break;
    case kScreenPassword:
    case kScreenPasswordChange:
        // PasswordOk has then placed the menu itself or wants the screen kept, so ScreenEscape
        // must not run.
        if (PasswordOk(host)) return;
        break;
    case ScreenModbus:
        HoldText(host, kSavingText, kSavingHold);
        WriteMemoryRegion(host, LadRegionComm);
        break;
    default: break;
    }
    ScreenEscape(host);
}

// ALT opens the block of the message value under the cursor, switches the Z-key mode on the
// input/output and Z-key screens, and elsewhere begins or commits an edit.
void ScreenAlt(HostFrame& host) {
    Firmware& fw = host.fw();
    const uint8_t screen = fw.menu.screen_number;
    if (OnRunningInputOutput(fw) && MessagesSelected(fw) && !CursorOnEscape(fw)) {
        if (OpenMessageValue(fw)) return;
        fw.screen.remembered_position = fw.messages.selected_position;
        // Leaves for the run menu, from which PAR RUN is entered as if chosen by key, password
        // included.
        ScreenEscape(host);
        fw.menu.cursor_row = 2;  // PAR RUN
        MenuEnter(host);
        // Set only after ScreenEscape, which could otherwise take the flag for a return from the
        // jump and go back to the message. OpenBlockList reads it later, when the node's action
        // runs.
        fw.screen.message_jump |= kMessageJumped;
        return;
    }
    if (screen == kScreenInputOutput || screen == kScreenZKeys) return SwitchZKeyMode(host);
    ToggleFieldEdit(host);
}

void OpenBlockParameters(HostFrame& host, uint8_t element, uint8_t screen, uint8_t number) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    const bool running = Running(fw);
    // The marks have to be fresh, since both no_block_used and the search in FindUsedBlock rest on
    // them.
    MarkBlocksUsed(fw);
    if (fw.no_block_used) {
        if (!running) HoldText(host, kNoBlockUsedText, kSavingHold);
        menu.current_node = running ? kNodeRunMenu : kNodeRoot;
        ShowNodeText(fw, menu.current_node);
    } else {
        fw.screen.selected_block_element = element;
        fw.screen.selected_block_number = number;
        menu.screen_number = screen;
        fw.screen.selected_field = 0;
        fw.screen.edit_value = element;
        // Makes ScreenOk write the program to the memory file; without this mark it leaves the
        // change in the image.
        menu.screen_field_step |= StepFromBlockList;
        menu.current_node = kNodeBlockScreensRunning;
    }
    menu.back_target = running ? kNodeRunMenu : kNoNode;
}

void OpenBlockList(HostFrame& host) {
    const ScreenState& s = host.fw().screen;
    if (s.message_jump & kMessageJumped)
        return OpenBlockParameters(host, s.message_target[0], s.message_target[1],
                                   s.message_target[2]);
    // Counter 1 is only the starting point; ServeScreen moves on to a used block from there.
    OpenBlockParameters(host, ElementCode(KindC), ScreenCounter, 1);
}

void OpenModbusSettings(Firmware& fw) {
    fw.menu.screen_number = ScreenModbus;
    fw.menu.screen_field_step = 0;
    fw.screen.selected_field = 0;
    fw.menu.current_node = kNodeBlockScreensRunning;
}

// Looks for a used block from the selected element and number on and returns 0 when it finds one,
// 1 when not. With the number field selected it stays within the kind; otherwise it goes through
// all five kinds and sets the screen to match.
uint8_t FindUsedBlock(Firmware& fw, uint8_t store) {
    ScreenState& s = fw.screen;
    const bool number_field = s.selected_field == 1;
    if (store) {
        (number_field ? s.selected_block_number : s.selected_block_element) =
            static_cast<uint8_t>(s.edit_value);
    }
    constexpr uint8_t kFirst = ElementCode(KindT), kLast = ElementCode(KindP);
    uint8_t element = s.selected_block_element;
    // A code outside the block elements, or an odd one, starts at the first kind.
    if (element < kFirst || element > kLast || element % 2) element = kFirst;
    const int n = s.selected_block_number >= 1 ? s.selected_block_number - 1 : 0;
    for (int kinds = 0; kinds < 5; ++kinds) {
        const auto kind = static_cast<BlockKind>(DeviceElementTable[element].block_kind);
        if (!number_field) fw.menu.screen_number = kind;
        const int count = BlockRecordLayoutOf(kind).count;
        // The number counts from 1 and the records from 0. A number too large for this kind starts
        // at its first record.
        const int start = n < count ? n : 0;
        for (int i = 0; i < count; ++i) {
            // Goes once round: in a kind with 8 records, number 7 tries records 6 and 7 and then 0
            // to 5.
            const int m = (start + i) % count;
            if (!(BlockRecord(fw, kind, m)[0] & BlockUsed)) continue;
            s.selected_block_element = element;
            s.selected_block_number = static_cast<uint8_t>(m + 1);
            s.edit_value = number_field ? s.selected_block_number : element;
            return 0;
        }
        if (number_field) break;
        element = element == kLast ? kFirst : static_cast<uint8_t>(element + 2);
    }
    return 1;
}

// Serves the save action of the menu. A screen number without a case returns early and leaves the
// node as it is.
void SaveSettings(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    switch (menu.screen_number) {
    case ScreenClock:
        TakeOverClock(host);
        HoldText(host, kSavingText, kSavingHold);
        break;
    case ScreenExtensions:
    case ScreenBacklight:
        WriteMemoryRegion(host, LadRegionHeader);
        HoldText(host, kSavingText, kSavingHold);
        menu.cursor_row = UtilitiesRow(menu.screen_number);
        break;
    default: return;
    }
    menu.current_node = kNodeUtilities;
    ShowNodeText(fw, kNodeUtilities);
}

void DiscardSettings(HostFrame& host) {
    Firmware& fw = host.fw();
    // Commits have already changed the header in memory, so the edits are dropped by reading it
    // back from the file.
    ReadMemoryRegion(host, LadRegionHeader);
    fw.menu.current_node = kNodeUtilities;
    fw.menu.cursor_row = UtilitiesRow(fw.menu.screen_number);
    ShowNodeText(fw, kNodeUtilities);
}

}  // namespace kavro
