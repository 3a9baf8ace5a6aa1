/*
 * Keeps the list of active text messages and draws the selected one with live values.
 * EvalTextMessages switches the X signals from their coil drive bits and, when a recount is due,
 * counts the active ones and picks the one shown. ShowTextMessage later copies that message into
 * the LCD text, putting formatted timer, counter, analog or clock values over the embedded groups.
 * The two meet in Firmware::messages, which holds the shown message, the selected position and the
 * count.
 */
#include "text_messages.h"

#include <algorithm>
#include <array>

#include "lcd.h"
#include "lcd_font.h"
#include "signal_image.h"
#include "timer_counter_blocks.h"

namespace kavro {
namespace {

constexpr int kTimerCells = 5, kCounterCells = 4, kDateCells = 8, kTimeCells = 5;
// A message's signal bit: its coil is powered.
constexpr uint8_t MessageCoilPowered = 0x01;

// A time value: tenths as 999.9 in base 0, else the high and low byte as two digits each.
void FormatTimeValue(uint8_t* out, uint16_t value, uint8_t base) {
    if (base == TimeBaseSeconds) return FormatDecimalPoint(out, value, kTimerCells, 4);
    // For example, 0x0A1E shows as 10:30.
    FormatDigits(out, value >> 8, 2);
    out[2] = GlyphColon;
    FormatDigits(out + 3, value & 0xFF, 2);
}

// Writes the value of an embedded value into out; false when its block is out of range.
bool FormatEmbeddedValue(HostFrame& host, uint8_t kind, uint8_t number, uint8_t selector,
                         uint8_t* out) {
    const Firmware& fw = host.fw();
    const FrameState& io = host.io();
    switch (kind) {
    case EmbeddedTimer: {
        const uint8_t* p = BlockRecord(fw, BlockTimer, number);
        if (!p) return false;
        // Selector 1 is the running value, 2 the second preset at byte 5, and others the first
        // preset at byte 3. A running value is kept in the time base of the preset it is heading
        // for, so the phase decides the base too.
        bool second = selector == 2;
        if (selector == 1) second = TimerUsesPreset2(p, fw.timers[number]);
        const uint16_t value = selector == 1 ? fw.timers[number].value : Word(p + (second ? 5 : 3));
        FormatTimeValue(out, value, TimeBaseOf(p, second));
        return true;
    }
    case EmbeddedCounter: {
        const uint8_t* p = BlockRecord(fw, BlockCounter, number);
        if (!p) return false;
        FormatDigits(out, selector == 1 ? fw.counter_values[number] : Word(p + 1), kCounterCells);
        return true;
    }
    case EmbeddedAnalog:
        if (number >= io.analog.size()) return false;
        FormatDigits(out, io.analog[number], kCounterCells);
        return true;
    case EmbeddedClock:
        if (selector == 0) {
            FormatDigits(out, io.clock.day, 2);
            out[2] = '/';
            FormatDigits(out + 3, io.clock.month, 2);
            out[5] = '/';
            FormatDigits(out + 6, io.clock.year, 2);
        } else {
            FormatDigits(out, io.clock.hour, 2);
            out[2] = GlyphColon;
            FormatDigits(out + 3, io.clock.minute, 2);
        }
        return true;
    default: return false;
    }
}

}  // namespace

const uint8_t* ShownMessage(const Firmware& fw) {
    const uint8_t m = fw.messages.shown_message;
    return m < kTextMessageCount ? fw.program.data() + kTextMessages + m * kTextMessageSize
                                 : nullptr;
}

// The result is also the drawing loop's step, so it is at least 1. It may exceed the four bytes of
// the group: a timer value covers the group and one more cell of the message.
int EmbeddedValueCells(const uint8_t* message, int j) {
    if (j + 3 >= kTextMessageSize) return 1;  // no room for its kind, number and selector
    switch (message[j + 1]) {
    case EmbeddedTimer: return kTimerCells;
    case EmbeddedCounter:
    case EmbeddedAnalog: return kCounterCells;
    case EmbeddedClock: return message[j + 3] == 0 ? kDateCells : kTimeCells;
    default: return 1;
    }
}

void EvalTextMessages(HostFrame& host) {
    Firmware& fw = host.fw();
    FrameState& io = host.io();
    MessageList& list = fw.messages;
    if (io.display_countdown == 0 || list.active_count == 0) {
        list.selected_position = 1;
        list.recount = 1;
        if (fw.menu.current_node == kNodeSettingsScreen && Running(fw) && !OnPasswordScreen(fw)) {
            fw.menu.cursor_row = 3;
            fw.menu.cursor_column = 0;
        }
    }
    // Without a recount the old count and choice stand, even if messages have come or gone since.
    if (list.recount) {
        list.active_count = 0;
        list.shown_message = kNoMessage;
    }
    const int base = KindSignalBase(fw, KindX);
    // The walk goes from X16 down to X1, so the highest number comes first in the list. With X2,
    // X5 and X9 active, position 1 is X9 and position 2 is X5.
    for (int x = kTextMessageCount - 1; x >= 0; --x) {
        const int signal = base + x;
        uint8_t& use = fw.signal_use[signal];
        const bool active = SignalIsOn(fw, signal);
        if (!(fw.signal_state[signal] & MessageCoilPowered)) {
            // An active message that loses its coil ends the countdown, which leads to a recount
            // on the next call unless the countdown is set again before that.
            if (active) io.display_countdown = 0;
            SetSignal(fw, signal, false);
            use |= UseArmed;
            continue;
        }
        // Once the arm bit is used up, a powered coil no longer switches the signal on, so a
        // message turned off meanwhile waits for its coil to drop first.
        if (use & UseArmed) {
            use &= static_cast<uint8_t>(~UseArmed);
            SetSignal(fw, signal, true);
        }
        if (SignalIsOn(fw, signal) && list.recount) {
            // The count still excludes this message, so position 2 matches when one has been
            // counted. A position beyond the active messages leaves none shown.
            if (list.shown_message == kNoMessage && list.active_count == list.selected_position - 1)
                list.shown_message = static_cast<uint8_t>(x);
            ++list.active_count;
        }
    }
    list.recount = 0;
}

void ShowTextMessage(HostFrame& host) {
    Firmware& fw = host.fw();
    const MessageList& list = fw.messages;
    const uint8_t* message = ShownMessage(fw);
    if (!message) return;
    uint8_t* text = fw.lcd_text.data();
    for (int j = 0; j < kTextMessageSize;) {
        if (message[j] != kEmbeddedValueMark) {
            text[j] = message[j];
            ++j;
            continue;
        }
        const int cells = EmbeddedValueCells(message, j);
        // When no value can be formatted, these cells keep what the LCD text already held. The
        // copy is cut at the end of the message so that a late value can't run on into the row
        // below.
        std::array<uint8_t, kDateCells> value{};
        if (cells > 1 &&
            FormatEmbeddedValue(host, message[j + 1], message[j + 2], message[j + 3], value.data()))
            std::copy_n(value.begin(), std::min(cells, kTextMessageSize - j), text + j);
        j += cells;
    }
    uint8_t* row3 = text + 3 * kLcdColumns;
    FormatDigits(row3 + 7, list.selected_position, 2);
    row3[9] = '/';
    FormatDigits(row3 + 10, list.active_count, 2);
    // The mark goes in after the message so that it lies on top. With the cursor at row 3, column
    // 0, the E and the block alternate in one cell.
    if (fw.lcd.cursor.blink_phase == 0)
        row3[0] = 'E';
    else
        text[LcdCell(fw.menu.cursor_row, fw.menu.cursor_column)] = GlyphSolidBlock;
}

}  // namespace kavro
