/*
 * Describes the parameter screens as a background text plus a table of fields, and ties those
 * fields to bytes of the firmware. A field table and its binder share one index: field i works on
 * field_values[i], and conditions name other fields by that same index. BindScreenFields clears
 * the pointers, branches on the screen number and stores addresses inside the program image,
 * header, signals, run-time values or clock. A change made through such a pointer lands directly
 * in that storage. Moving a field therefore means changing the table, the conditions that name it
 * and the binder together.
 */
#include "screen_catalogue.h"

#include <bit>

#include "lcd_font.h"
#include "memory_file.h"
#include "menus.h"
#include "signal_image.h"
#include "timer_counter_blocks.h"

namespace kavro {

// A word field is bound to the address of its low byte, and the firmware's 16-bit values are
// bound where they live: that needs the low byte first in memory too.
static_assert(std::endian::native == std::endian::little);

namespace {

// One field, built in the order of its record: place, type, width and limits, then the flags.
struct Make {
    // The record under construction. Several bytes are shared: place holds the column in its low
    // four bits and the variant above it, width also carries the lock flags, and display combines
    // the flags with the number of the controlling field.
    ScreenField f;
    // Limits are split low byte first, so 9999 (0x270F) becomes {0x0F, 0x27}. For a mask field the
    // maximum is the bit mask itself, not an upper bound.
    constexpr Make(int row, int column, FieldType type, int width, uint16_t minimum = 0,
                   uint16_t maximum = 0)
        : f{.row = static_cast<uint8_t>(row),
            .place = static_cast<uint8_t>(column),
            .type = type,
            .width = static_cast<uint8_t>(width),
            .minimum = {static_cast<uint8_t>(minimum & 0xFF), static_cast<uint8_t>(minimum >> 8)},
            .maximum = {static_cast<uint8_t>(maximum & 0xFF), static_cast<uint8_t>(maximum >> 8)},
            .display = 0,
            .text = 0,
            .length = 0} {}
    constexpr Make& Live() {
        f.display |= FieldLive;
        return *this;
    }
    // Applies while field `control` has the value `variant`.
    constexpr Make& When(int control, int variant) {
        // The variant goes into the high four bits of place, so it can be 0 to 15 and the column
        // must stay below 16: column 7 with variant 2 gives 0x27. Both values are ORed in, so a
        // field can take one condition only.
        f.display = static_cast<uint8_t>(f.display | FieldConditional | control);
        f.place = static_cast<uint8_t>(f.place | variant << 4);
        return *this;
    }
    constexpr Make& RunLocked() {
        // ORed into the width byte, so the width number must stay clear of the flag bits.
        f.width |= FieldRunLocked;
        return *this;
    }
    constexpr Make& ProtectLocked() {
        f.width |= FieldProtectLocked;
        return *this;
    }
    constexpr Make& Texts(int offset, int length) {
        // The offset is kept in one byte, so every piece of ScreenFieldTexts has to start below
        // 256; the last one starts at 131. The length is that of one entry, not of the whole
        // piece.
        f.text = static_cast<uint8_t>(offset);
        f.length = static_cast<uint8_t>(length);
        return *this;
    }
    constexpr Make& Point(int position) {
        // Reuses the length byte for the position of the point, so a field takes either Texts or
        // Point, not both.
        f.length = static_cast<uint8_t>(position);
        return *this;
    }
    // Copies the record out, so a chain of calls on a temporary Make can initialize a ScreenField:
    // the references returned by the chain die with the expression, the copy does not.
    constexpr operator ScreenField() const { return f; }
};

// Where the pieces of ScreenFieldTexts start.
enum TextOffset : uint8_t {
    // Each value is the sum of the lengths before it in ScreenFieldTexts and has to be kept in
    // step by hand. The time bases start at 4 and take 3 entries of 3 characters, so the phases
    // start at 4 + 9 = 13; lengthening one piece shifts all the later offsets.
    TextFunctions = 0,      // A B C D
    TextTimeBases = 4,      // S, M:S, H:M
    TextPhases = 13,        // OF ON
    TextCoil = 17,          // a coil off, on
    TextLock = 19,          // open, closed padlock
    TextOutput = 21,        // the output off, on
    TextRetentive = 23,     // N Y
    TextWeekdays = 25,      // none, MO .. SU
    TextOperators = 41,     // > < >= <= = <>
    TextAnalogB = 47,       // V, ABS
    TextCompareB = 53,      // C, ABS
    TextExtensions = 59,    // A B C and their inverse
    TextBacklight = 65,     // AUTO ON OFF
    TextBaudRates = 77,     // 9600 .. 0300
    TextParities = 101,     // NONE EVEN ODD
    TextStopBits = 113,     // 1 2
    TextDigitGlyphs = 115,  // 1-8 plain and inverse, in pairs
    TextArrows = 131,       // the Z-key screen's arrow halves, off and on, in pairs
};

// The common fields of the block screens.
constexpr Make Letter(int row, int column) { return Make(row, column, FieldElement, 1, 10, 18); }
// Block numbers on screen are 1-based; FindBlockOnScreen subtracts one.
constexpr Make Number(int row, int column, int count) {
    return Make(row, column, FieldChar, 1, 1, static_cast<uint16_t>(count));
}
constexpr ScreenField Lock(int row, int column) {
    return Make(row, column, FieldMask, 1, 0, BlockLocked).ProtectLocked().Texts(TextLock, 1);
}
constexpr ScreenField Output(int row, int column) {
    return Make(row, column, FieldMask, 1, 0, SignalOn).Live().Texts(TextOutput, 1);
}
constexpr ScreenField Coil(int row, int column, uint16_t mask) {
    return Make(row, column, FieldMask, 1, 0, mask).Live().Texts(TextCoil, 1);
}

// The timer's time-base field.
constexpr int kTimerTimeBase = 3;

// Fields 5 to 9 are alternative views of one preset, chosen by the time base in field 3; fields 11
// to 15 do the same for the running value by field 4. With base 1, for instance, fields 6 and 7
// show the preset as two parts and field 5 does not apply. Fields 10 and 18 apply only while the
// function in field 2 is 3, the letter D.
const ScreenField kTimerFields[] = {
    Letter(0, 10),
    Number(0, 11, 16),
    Make(0, 0, FieldChoice, 1, 0, 3).RunLocked().ProtectLocked().Texts(TextFunctions, 1),
    Make(3, 0, FieldChoice, 1, 0, 2).RunLocked().ProtectLocked().Texts(TextTimeBases, 3),
    Make(2, 0, FieldChoice, 1, 0, 2).Live().Texts(TextTimeBases, 3),
    Make(3, 4, FieldWordPoint, 5, 0, 9999).ProtectLocked().When(3, 0).Point(4),
    Make(3, 4, FieldColonDigits, 2, 0, 99).ProtectLocked().When(3, 1),
    Make(3, 7, FieldMinuteDigits, 2, 0, 59).ProtectLocked().When(3, 1),
    Make(3, 4, FieldColonDigits, 2, 0, 99).ProtectLocked().When(3, 2),
    Make(3, 7, FieldMinuteDigits, 2, 0, 59).ProtectLocked().When(3, 2),
    Make(3, 10, FieldChoice, 1, 0, 1).ProtectLocked().When(2, 3).Texts(TextPhases, 2),
    Make(2, 4, FieldWordPoint, 5, 0, 999).Live().When(4, 0).Point(4),
    Make(2, 4, FieldColonDigits, 2, 0, 99).Live().When(4, 1),
    Make(2, 7, FieldMinuteDigits, 2, 0, 59).Live().When(4, 1),
    Make(2, 4, FieldColonDigits, 2, 0, 99).Live().When(4, 2),
    Make(2, 7, FieldMinuteDigits, 2, 0, 59).Live().When(4, 2),
    Coil(0, 2, 1),
    Coil(1, 2, 2),
    Make(2, 10, FieldChoice, 1, 0, 1).Live().When(2, 3).Texts(TextPhases, 2),
    Lock(1, 11),
    Output(1, 10),
};

// The three coils and the output are different bits of the same signal byte, and the retentive
// mark and the lock are different bits of the flags byte, so only the masks tell these fields
// apart.
const ScreenField kCounterFields[] = {
    Letter(2, 8),
    Number(2, 9, 16),
    Make(0, 3, FieldWordDigits, 4, 0, 39321).ProtectLocked(),
    Make(2, 11, FieldMask, 1, 0, CounterRetentive)
        .RunLocked()
        .ProtectLocked()
        .Texts(TextRetentive, 1),
    Make(0, 8, FieldWordDigits, 4).Live(),
    Coil(1, 0, 2),
    Coil(2, 0, 1),
    Coil(3, 0, 4),
    Lock(3, 11),
    Output(3, 8),
};

// The weekday limits start at 1 because entry 0 of the weekday texts is the "none" entry; the
// input/output screen allows 0 as well.
const ScreenField kTimeSwitchFields[] = {
    Letter(1, 10),
    Number(1, 11, 16),
    Make(0, 4, FieldChoice, 1, 1, 7).ProtectLocked().Texts(TextWeekdays, 2),
    Make(0, 7, FieldChoice, 1, 1, 7).ProtectLocked().Texts(TextWeekdays, 2),
    Make(2, 4, FieldColonDigits, 2, 0, 23).ProtectLocked(),
    Make(2, 7, FieldMinuteDigits, 2, 0, 59).ProtectLocked(),
    Make(3, 4, FieldColonDigits, 2, 0, 23).ProtectLocked(),
    Make(3, 7, FieldMinuteDigits, 2, 0, 59).ProtectLocked(),
    Make(1, 4, FieldColonDigits, 2, 0, 23).Live(),
    Make(1, 7, FieldMinuteDigits, 2, 0, 59).Live(),
    Lock(3, 11),
    Output(2, 10),
};

// Field 6 of the analog and compare screens is kept for its index: it applies to a B kind that
// never occurs, so it is neither drawn nor selected.
constexpr ScreenField kUnusedField = Make(0, 0, FieldMask, 0).When(4, 15);

// Field 4 selects what B is: with the constant bit clear, fields 5 and 8 show the B input and its
// live value; with it set, field 9 shows the constant. Fields 8 and 9 can share row 3, column 5
// because their conditions exclude each other.
const ScreenField kAnalogFields[] = {
    Letter(2, 10),
    Number(2, 11, 12),
    Make(1, 1, FieldChar, 1, 1, 8).ProtectLocked(),
    Make(2, 4, FieldChoice, 1, 0, 5).ProtectLocked().Texts(TextOperators, 1),
    Make(3, 0, FieldMask, 3, 0, CompareWithConstant).ProtectLocked().Texts(TextAnalogB, 3),
    Make(3, 1, FieldChar, 1, 1, 8).ProtectLocked().When(4, 0),
    kUnusedField,
    Make(1, 5, FieldWordDigits, 4, 0, 1023).Live(),
    Make(3, 5, FieldWordDigits, 4, 0, 1023).Live().When(4, 0),
    Make(3, 5, FieldWordDigits, 4, 0, 1023).ProtectLocked().When(4, 1),
    Lock(3, 11),
    Output(3, 10),
};

// Keeps the same field order as the analog table, since BindBlock fills both screens through one
// case. Only places, limits and texts differ.
const ScreenField kCompareFields[] = {
    Letter(2, 10),
    Number(2, 11, 16),
    Make(1, 1, FieldChar, 1, 1, 16).ProtectLocked(),
    Make(2, 6, FieldChoice, 1, 0, 5).ProtectLocked().Texts(TextOperators, 1),
    Make(3, 0, FieldMask, 3, 0, CompareWithConstant).ProtectLocked().Texts(TextCompareB, 3),
    Make(3, 1, FieldChar, 1, 1, 16).ProtectLocked().When(4, 0),
    kUnusedField,
    Make(1, 5, FieldWordDigits, 4).Live(),
    Make(3, 5, FieldWordDigits, 4).Live().When(4, 0),
    Make(3, 5, FieldWordDigits, 4, 0, 39321).ProtectLocked().When(4, 1),
    Lock(3, 11),
    Output(3, 10),
};

const ScreenField kClockFields[] = {
    Make(1, 0, FieldDayDigits, 2, 1, 31),    Make(1, 3, FieldDigits, 2, 1, 12),
    Make(1, 6, FieldDigits, 2, 0, 99),       Make(3, 0, FieldColonDigits, 2, 0, 23),
    Make(3, 3, FieldMinuteDigits, 2, 0, 59),
};

// All three fields are bound to one byte and differ by their masks 1, 2 and 4. Each has its own
// two-entry text, the second entry being the inverse letter.
const ScreenField kExtensionFields[] = {
    Make(3, 1, FieldMask, 1, 0, 1).Texts(TextExtensions, 1),
    Make(3, 4, FieldMask, 1, 0, 2).Texts(TextExtensions + 2, 1),
    Make(3, 7, FieldMask, 1, 0, 4).Texts(TextExtensions + 4, 1),
};

const ScreenField kBacklightFields[] = {
    Make(3, 4, FieldChoice, 1, 0, 2).Texts(TextBacklight, 4),
};

// Shared by both password screens, whose background texts differ only in the final padlock glyph.
const ScreenField kPasswordFields[] = {
    Make(2, 4, FieldWordDigits, 4, 0, 39321),
};

const ScreenField kModbusFields[] = {
    Make(0, 8, FieldWordDigits, 3, 1, 247),
    Make(1, 8, FieldChoice, 1, 0, 5).Texts(TextBaudRates, 4),
    Make(2, 8, FieldChoice, 1, 0, 2).Texts(TextParities, 4),
    Make(3, 8, FieldMask, 1, 0, 1).Texts(TextStopBits, 1),
};

// Inputs 1-8 from field 2, outputs 1-4 from field 10.
constexpr int kFirstInputField = 2, kFirstOutputField = 10;
// Bit k of the port byte, drawn in column 1 + k. For k = 2 that is column 3, mask 4 and text
// offset 115 + 4 = 119, where the plain and inverse glyphs of digit 3 stand.
constexpr ScreenField Terminal(int row, int k) {
    return Make(row, 1 + k, FieldMask, 1, 0, static_cast<uint16_t>(1 << k))
        .Live()
        .Texts(TextDigitGlyphs + 2 * k, 1);
}

// The order is fixed by kFirstInputField, kFirstOutputField and the literal indices 14 to 16 in
// BindScreenFields: a field inserted before them would shift the terminals and the clock away from
// their values.
const ScreenField kInputOutputFields[] = {
    Make(3, 0, FieldMask, 1, 0, 8),
    Make(0, 0, FieldMessageArea, 0).Live(),
    Terminal(0, 0),
    Terminal(0, 1),
    Terminal(0, 2),
    Terminal(0, 3),
    Terminal(0, 4),
    Terminal(0, 5),
    Terminal(0, 6),
    Terminal(0, 7),
    Terminal(2, 0),
    Terminal(2, 1),
    Terminal(2, 2),
    Terminal(2, 3),
    Make(2, 7, FieldColonDigits, 2, 0, 23).Live(),
    Make(2, 10, FieldMinuteDigits, 2, 0, 59).Live(),
    Make(1, 10, FieldChoice, 1, 0, 7).Live().Texts(TextWeekdays, 2),
};

// The Z-key screen: the key numbers, then the arrows' halves; kZKeyOfField gives each field's key.
constexpr ScreenField ZKeyGlyphs(int row, int column, int text) {
    return Make(row, column, FieldMask, 1, 0, SignalOn).Live().Texts(text, 1);
}
const ScreenField kZKeyFields[] = {
    ZKeyGlyphs(0, 1, TextDigitGlyphs),     ZKeyGlyphs(1, 1, TextDigitGlyphs + 2),
    ZKeyGlyphs(2, 1, TextDigitGlyphs + 4), ZKeyGlyphs(3, 1, TextDigitGlyphs + 6),
    ZKeyGlyphs(1, 3, TextArrows),          ZKeyGlyphs(2, 3, TextArrows + 2),
    ZKeyGlyphs(3, 5, TextArrows + 4),      ZKeyGlyphs(3, 6, TextArrows + 6),
    ZKeyGlyphs(1, 8, TextArrows + 8),      ZKeyGlyphs(2, 8, TextArrows + 10),
    ZKeyGlyphs(0, 5, TextArrows + 12),     ZKeyGlyphs(0, 6, TextArrows + 14),
};
// Runs parallel to kZKeyFields: four digits first, then two arrow halves per key. Fields 6 and 7,
// for example, both follow key 1 (0-based), so the halves of an arrow change together.
constexpr uint8_t kZKeyOfField[] = {0, 1, 2, 3, 0, 0, 1, 1, 2, 2, 3, 3};

template <size_t N>
constexpr ParameterScreen Screen(const ScreenField (&fields)[N], const char* text) {
    // field_values has kMaxScreenFields entries, so a longer table would make a binder write past
    // its end. The count comes from the array type and cannot drift from the table.
    static_assert(N <= kMaxScreenFields);
    return {static_cast<uint8_t>(N), fields, text};
}

// Stores a timer's time-base nibble: the high one for preset 2.
void PutBaseNibble(uint8_t* record, bool second, uint8_t base) {
    // The other nibble is preserved because it belongs to the other preset: with record[1] = 0x21,
    // base 1 stored for preset 2 gives 0x11, and for preset 1 leaves 0x21.
    record[1] = second ? static_cast<uint8_t>((record[1] & 0x0F) | (base & 0x0F) << 4)
                       : static_cast<uint8_t>((record[1] & 0xF0) | (base & 0x0F));
}

// Gives byte access to a 16-bit value; [0] is the low byte and [1] the high one, which the
// endianness assertion above guarantees.
uint8_t* Bytes(uint16_t& word) { return reinterpret_cast<uint8_t*>(&word); }

// The block on screen: its record and its signal; false when the selection names none or a
// block of another kind than the screen shows (a block kind is its screen's number).
struct BlockOnScreen {
    // Both pointers refer into the firmware's own arrays and own nothing; the record lies in the
    // program image, so writes through it change the program being edited.
    uint8_t* record = nullptr;
    uint8_t* signal = nullptr;
    int index = 0;  // 0-based
};
bool FindBlockOnScreen(Firmware& fw, BlockOnScreen& block) {
    const uint8_t code = fw.screen.selected_block_element;
    if (code >= kElementCodeCount) return false;
    const DeviceElement& element = DeviceElementTable[code];
    if (element.block_kind != fw.menu.screen_number) return false;
    block.index = fw.screen.selected_block_number - 1;
    block.record = BlockRecord(fw, static_cast<BlockKind>(element.block_kind), block.index);
    // The record test catches numbers outside the parameter table, such as number 0, which gives
    // index -1. The count test then holds the index within the element's own signals before
    // signal_state is indexed.
    if (!block.record || block.index >= element.count) return false;
    block.signal = &fw.signal_state[element.signal_base + block.index];
    return true;
}

void BindTimer(Firmware& fw, const BlockOnScreen& block,
               std::array<uint8_t*, kMaxScreenFields>& v) {
    uint8_t* p = block.record;
    TimerRun& run = fw.timers[block.index];
    // The timer record holds preset 1 at offset 3 and preset 2 at offset 5, with both time bases
    // packed into byte 1. The same choice must serve preset and base, otherwise the value would be
    // shown in the wrong format.
    const bool second = TimerUsesPreset2(p, run);
    uint8_t* preset = p + (second ? 5 : 3);
    uint8_t& base = fw.screen.edited_time_base;
    // A field needs a whole byte, but the stored base is a nibble, so it is edited in
    // edited_time_base. While that field is selected, the scratch byte is the source: it is
    // written back and the preset is zeroed, as its old bytes were entered under a possibly
    // different format. On any other field the scratch byte is reloaded from the record.
    if (fw.screen.selected_field == kTimerTimeBase) {
        PutBaseNibble(p, second, base);
        PutWord(preset, 0);
    } else {
        base = TimeBaseOf(p, second);
    }
    fw.screen_timer = static_cast<uint8_t>(block.index);
    uint8_t* value = Bytes(run.value);
    v[2] = p + 2;
    v[3] = &base;
    v[4] = &fw.screen_time_base;
    v[5] = preset;
    // In the two-part formats the high byte is the part before the colon and the low byte the part
    // after it, so the same word serves fields 5 to 9. The running value below is bound the same
    // way.
    v[6] = preset + 1;
    v[7] = preset;
    v[8] = preset + 1;
    v[9] = preset;
    v[10] = &run.flags;
    v[11] = value;
    v[12] = value + 1;
    v[13] = value;
    v[14] = value + 1;
    v[15] = value;
    v[16] = v[17] = v[20] = block.signal;
    v[18] = &run.flags;
    v[19] = p;
}

// The counter a compare block names (1-based), or null outside the counters.
uint8_t* CounterValueOf(Firmware& fw, uint8_t number) {
    // The number comes from a parameter record and may be 0, as in an erased program; null then
    // leaves the field without a value instead of indexing before the array.
    return number >= 1 && number <= kCounterCount ? Bytes(fw.counter_values[number - 1]) : nullptr;
}

void BindBlock(Firmware& fw) {
    auto& v = fw.screen.field_values;
    // Bound before the lookup, so the letter and number can still be changed when the selection
    // names no block of this screen; the other entries then stay null.
    v[0] = &fw.screen.selected_block_element;
    v[1] = &fw.screen.selected_block_number;
    BlockOnScreen block;
    if (!FindBlockOnScreen(fw, block)) return;
    uint8_t* p = block.record;
    // The protection bit follows the lock of the block on screen and is recomputed on each
    // successful lookup, leaving the other run-state bits untouched.
    fw.live_run_state = static_cast<uint8_t>((fw.live_run_state & ~RunProtected) |
                                             (p[0] & BlockLocked ? RunProtected : 0));
    switch (fw.menu.screen_number) {
    case ScreenTimer: return BindTimer(fw, block, v);
    case ScreenCounter:
        // The preset word starts at offset 1 of a 3-byte record, so it can lie at an odd address;
        // binding byte pointers avoids any alignment demand.
        v[2] = p + 1;
        v[3] = v[8] = p;
        v[4] = Bytes(fw.counter_values[block.index]);
        v[5] = v[6] = v[7] = v[9] = block.signal;
        return;
    case ScreenTimeSwitch: {
        // Times are words with the hour in the high byte and the minute in the low one. Hour
        // fields therefore take the higher address: clock + 1 here, p + 4 and p + 6 for the two
        // switching times.
        uint8_t* clock = Bytes(fw.clock_word);
        v[2] = p + 1;
        v[3] = p + 2;
        v[4] = p + 4;
        v[5] = p + 3;
        v[6] = p + 6;
        v[7] = p + 5;
        v[8] = clock + 1;
        v[9] = clock;
        v[10] = p;
        v[11] = block.signal;
        return;
    }
    case ScreenAnalog:
    case ScreenCompare: {
        const bool analog = fw.menu.screen_number == ScreenAnalog;
        v[2] = p + 1;
        v[3] = p + 3;
        v[4] = v[10] = p;
        v[5] = p + 2;
        // Live values come from the analog arrays or from the counters named in bytes 1 and 2 of
        // the record. Entry 6 is skipped on purpose and stays null, matching kUnusedField. Entry 8
        // is bound even in constant mode, where its condition keeps it from applying.
        v[7] = analog ? Bytes(fw.analog_live_a[block.index]) : CounterValueOf(fw, p[1]);
        v[8] = analog ? Bytes(fw.analog_live_b[block.index]) : CounterValueOf(fw, p[2]);
        v[9] = p + 4;
        v[11] = block.signal;
        return;
    }
    default: return;
    }
}

// After a commit the day is held to the length of the month; February has 29 days in the years
// divisible by 4.
void LimitDayToMonth(RtcRegisters& clock) {
    static constexpr uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; a month outside 1 to 12 leaves the day alone. Otherwise the day is
    // only ever lowered: 31 with month 4 becomes 30, and 29 with month 2 and year 23 becomes 28.
    if (clock.month < 1 || clock.month > 12) return;
    uint8_t days = kDays[clock.month - 1];
    if (clock.month == 2 && clock.year % 4 == 0) days = 29;
    if (clock.day > days) clock.day = days;
}

void BindClock(HostFrame& host) {
    Firmware& fw = host.fw();
    RtcRegisters& clock = host.io().clock;
    // On a committed step the registers hold the values just entered, so they are corrected and
    // not read again. On other steps they are refreshed from the clock and copied to
    // clock_snapshot. The order matters: the snapshot is taken after the read.
    if (fw.menu.screen_field_step & StepCommitted) {
        LimitDayToMonth(clock);
    } else {
        host.ReadClock();
        fw.clock_snapshot = clock;
    }
    auto& v = fw.screen.field_values;
    v[0] = &clock.day;
    v[1] = &clock.month;
    v[2] = &clock.year;
    v[3] = &clock.hour;
    v[4] = &clock.minute;
}

}  // namespace

// clang-format off
const std::array<uint8_t, kFieldTextSize> ScreenFieldTexts = {
    'A', 'B', 'C', 'D',
    'S', 128, 128, 'M', GlyphColon, 'S', 'H', GlyphColon, 'M',
    'O', 'F', 'O', 'N',
    148, 147,
    27, 26,
    245, 244,
    'N', 'Y',
    133, 133, 'M', 'O', 'T', 'U', 'W', 'E', 'T', 'H', 'F', 'R', 'S', 'A', 'S', 'U',
    32, '<', 30, 31, '=', 154,
    'V', 128, 128, 'A', 'B', 'S',
    'C', 128, 128, 'A', 'B', 'S',
    'A', 151, 'B', 152, 'C', 153,
    'A', 'U', 'T', 'O', 'O', 'N', 128, 128, 'O', 'F', 'F', 128,
    '9', '6', '0', '0', '4', '8', '0', '0', '2', '4', '0', '0',
    '1', '2', '0', '0', '0', '6', '0', '0', '0', '3', '0', '0',
    'N', 'O', 'N', 'E', 'E', 'V', 'E', 'N', 'O', 'D', 'D', 128,
    '1', '2',
    210, 170, 211, 171, 212, 172, 213, 173, 214, 174, 215, 175, 216, 176, 217, 177,
    4, 6, 2, 8, 2, 8, 3, 150, 5, 7, 3, 150, 4, 6, 5, 7,
};

// Indexed by screen number, so the order must match the screen constants; entries 1 to 5 coincide
// with the block kinds, and 0 and 6 are empty placeholders that hold the positions. Some literals
// are split after an escape because a hex escape takes in every hex digit that follows:
// "\x80BACKLIT" would read B, A and C as part of it. The DIR row of the counter text fills all
// twelve columns and has no \r.
const std::array<ParameterScreen, kScreenCount> ParameterScreenTable = {{
    {0, nullptr, ""},
    Screen(kTimerFields, "\x80\x80\x80\x8BTRG\x80\x80\x8E\r\x80\x80\x80\x8BRES\x80\x80\x8A\r"
                         "\x80\x80\x80\x8A\x80\x80\x80\x80\x80\x8A\r\x80\x80\x80\x8A\x80\x80\x80\x80\x80\x8A"),
    Screen(kCounterFields, "\x80\x80\x8A\x80\x80\x80\x80\x8A\r"
                           "\x80\x80\x8B" "DIR\x80\x8A\x80RET\x80\x80\x8B" "CNT\x80\x8E\r"
                           "\x80\x80\x8BRES\x80\x8A"),
    Screen(kTimeSwitchFields, "\x80\x80\x80\x8A\x80\x80\x80\x80\x80\x8A\r"
                              "\x80\x80\x80\x8A\x80\x80\x80\x80\x80\x8E\r"
                              "ON\x80\x8A\x80\x80\x1D\x80\x80\x8A\r"
                              "OFF\x8A\x80\x80\x1D\x80\x80\x8A"),
    Screen(kAnalogFields, "\x80\x80\x80\x80" "ANALOG\rV\x80\x80\x8B\x80\x80\x80\x80\x80\x8A\r"
                          "\x80\x80\x80\x8A\x80\x80\x80\x80\x80\x8E\rV\x80\x80\x8B\x80\x80\x80\x80\x80\x8A"),
    Screen(kCompareFields, "\x80\x80\x80" "COMPARE\rC\x80\x80\x80\x8B\x80\x80\x80\x80\x8A\r"
                           "\x80\x80\x80\x80\x8A\x80\x80\x80\x80\x8E\rC\x80\x80\x80\x8B\x80\x80\x80\x80\x8A"),
    {0, nullptr, ""},
    Screen(kClockFields, "DD/MM/YY\r\x80\x80/\x80\x80/\rHH\x1DMM\r\x80\x80\x1D"),
    Screen(kExtensionFields, "\x80" "EXTENSION\r\x80\x80MODULES"),
    Screen(kBacklightFields, "\x80\x80" "BACKLIT\r\x80\x80" "CONFIG."),
    Screen(kPasswordFields, "\x80\x80PASSWORD\r\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\r"
                            "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\r\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x1A"),
    Screen(kPasswordFields, "\x80\x80PASSWORD\r\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\r"
                            "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\r\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x1B"),
    Screen(kModbusFields, "SLV\x80ID\rBAUD\rPARITY\rSTOPBIT"),
    Screen(kInputOutputFields, "I\r\rQ\rESC"),
    Screen(kZKeyFields, "Z\rZ\rZ\rZ"),
}};
// clang-format on

const ParameterScreen* ScreenOf(uint8_t screen) {
    // Null only for a number beyond the table. Numbers 0 and 6 give a valid pointer to a screen
    // with no fields and a null field list, so the count has to be respected.
    return screen < kScreenCount ? &ParameterScreenTable[screen] : nullptr;
}

void BindScreenFields(HostFrame& host) {
    Firmware& fw = host.fw();
    FrameState& io = host.io();
    auto& v = fw.screen.field_values;
    // Drops the previous screen's pointers first, so fields a binder does not set read as null
    // rather than pointing at another screen's data.
    v.fill(nullptr);
    switch (fw.menu.screen_number) {
    case ScreenTimer:
    case ScreenCounter:
    case ScreenTimeSwitch:
    case ScreenAnalog:
    case ScreenCompare: return BindBlock(fw);
    case ScreenClock: return BindClock(host);
    case ScreenExtensions: v[0] = v[1] = v[2] = &fw.header[4]; return;
    case ScreenBacklight: v[0] = &fw.header[3]; return;
    case kScreenPassword:
    case kScreenPasswordChange: v[0] = Bytes(fw.menu.password_entry); return;
    case ScreenModbus:
        // The address is edited in the communication settings directly, while the baud rate,
        // parity and stop bits go through separate screen bytes that hold the choice indices.
        v[0] = &fw.comm[kCommSlaveAddress];
        v[1] = &fw.screen.modbus_baud;
        v[2] = &fw.screen.modbus_parity;
        v[3] = &fw.screen.modbus_stop_bits;
        return;
    case kScreenInputOutput:
        // Every input field gets the same byte, and every output field gets one other byte; the
        // mask from Terminal picks the bit. Fields 0 and 1 receive no value here.
        for (int k = 0; k < 8; ++k) v[kFirstInputField + k] = &io.inputs[UnitBase];
        for (int k = 0; k < 4; ++k) v[kFirstOutputField + k] = &io.outputs[UnitBase];
        v[14] = &io.clock.hour;
        v[15] = &io.clock.minute;
        v[16] = &io.clock.weekday;
        return;
    case kScreenZKeys: {
        // The base is looked up once and the key index added: field 6 maps to key 1 and so to
        // signal base + 1.
        const int base = KindSignalBase(fw, KindZ);
        for (size_t f = 0; f < std::size(kZKeyOfField); ++f)
            v[f] = &fw.signal_state[base + kZKeyOfField[f]];
        return;
    }
    default: return;
    }
}

}  // namespace kavro
