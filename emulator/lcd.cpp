#include "lcd.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "lcd_font.h"

namespace kavro {

bool SurfaceUsable(const KavroSurface* surface) {
    if (!surface || !surface->pixels || surface->width <= 0 || surface->height <= 0) return false;
    return static_cast<int64_t>(surface->stride) >= static_cast<int64_t>(surface->width) * 4;
}

int LcdCell(int row, int column) {
    const int r = row < 0 ? 0 : row >= kLcdRows ? kLcdRows - 1 : row;
    const int c = column < 0 ? 0 : column >= kLcdColumns ? kLcdColumns - 1 : column;
    return r * kLcdColumns + c;
}

void LcdInit(Firmware& fw) {
    fw.lcd.origin_x = -5;
    fw.lcd.origin_y = 125;
}

void HoldText(HostFrame& host, const char* text, uint32_t counts) {
    LcdShowText(host.fw(), text);
    host.Delay(counts);
}

void LcdShowText(Firmware& fw, const char* text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    bool ended = p == nullptr;
    for (int row = 0; row < kLcdRows; ++row) {
        bool row_ended = false;
        for (int column = 0; column < kLcdColumns; ++column) {
            uint8_t& cell = fw.lcd_text[row * kLcdColumns + column];
            if (!ended && !row_ended && *p == kLcdLineEnd) {
                ++p;
                row_ended = true;
            }
            if (!ended && !row_ended && *p == 0) ended = true;
            if (ended || row_ended) {
                cell = kLcdBlank;
            } else {
                cell = *p++;
            }
        }
    }
    LcdCursor& cursor = fw.lcd.cursor;
    cursor.saved_char = fw.lcd_text[LcdCell(cursor.last_row, cursor.last_column)];
}

// Every 600 ms the cursor glyph is put at the cursor or taken away again. Taking it away puts the
// saved character back only where a cursor glyph still stands, so a text shown meanwhile stays.
void LcdBlinkCursor(HostFrame& host) {
    FrameState& io = host.io();
    if (io.blink_counter <= 5) return;
    io.blink_counter = 0;
    Firmware& fw = host.fw();
    LcdCursor& cursor = fw.lcd.cursor;
    cursor.blink_phase = static_cast<uint8_t>(~cursor.blink_phase);
    if (cursor.blink_phase == 0) {
        uint8_t& cell = fw.lcd_text[LcdCell(cursor.last_row, cursor.last_column)];
        if (cell == GlyphSolidBlock || cell == GlyphBlank || cell == GlyphSmallArrow)
            cell = cursor.saved_char;
        return;
    }
    cursor.last_row = fw.menu.cursor_row;
    cursor.last_column = fw.menu.cursor_column;
    uint8_t& cell = fw.lcd_text[LcdCell(cursor.last_row, cursor.last_column)];
    cursor.saved_char = cell;
    // Editor states without a glyph of their own leave the character showing.
    switch (fw.editor.mode) {
    case 0: cell = GlyphSolidBlock; break;
    case 1: cell = GlyphBlank; break;
    case 2: cell = GlyphSmallArrow; break;
    default: break;
    }
}

namespace {

inline constexpr uint8_t kIconPage = 8;
inline constexpr int kRowBytes = kLcdColumns * kGlyphWidth;  // 84 columns of a text row
inline constexpr int kRowEnd = 95;                           // past it the row has been sent whole
inline constexpr int kIconBytesPerStep = 7;
inline constexpr uint16_t kLastColumnX = 156;

inline constexpr uint32_t kPixelOn = 0xFF000000;   // a lit dot: black
inline constexpr uint32_t kPixelOff = 0xFF00FF80;  // the background green
inline constexpr uint32_t kSegmentOn = 0xFFFFFFFF;

inline constexpr double kScale = 1.6;

// The pixel row offset of each bit of a column byte.
constexpr std::array<int, 8> BitRows() {
    std::array<int, 8> rows{};
    for (int b = 0; b < 8; ++b) rows[b] = static_cast<int>(b * kScale);
    return rows;
}
inline constexpr std::array<int, 8> kBitRows = BitRows();

void PutPixel(const KavroSurface& surface, int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    auto* row =
        reinterpret_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.stride;
    std::memcpy(row + static_cast<ptrdiff_t>(x) * 4, &colour, sizeof colour);
}

// A display byte of a text page: eight pixels of one column, bit 0 at the top.
void DrawTextColumn(const KavroSurface& surface, const LcdState& lcd, uint8_t byte) {
    const auto x =
        static_cast<uint16_t>(static_cast<int>(lcd.controller.column * kScale) + lcd.origin_x);
    if (x > kLastColumnX) return;
    const double top = lcd.origin_y + lcd.controller.page_base * kScale;
    for (int b = 0; b < 8; ++b)
        PutPixel(surface, x, static_cast<int>(kBitRows[b] + top),
                 (byte >> b) & 1 ? kPixelOn : kPixelOff);
}

// The segments of an icon-row digit from its top left corner: the first point and the direction
// of the second, a step of one.
struct Segment {
    int8_t x, y, dx, dy;
};
inline constexpr Segment kSegments[7] = {
    {0, 2, 0, 1},   // upper left
    {2, 6, 1, 0},   // middle
    {0, 8, 0, 1},   // lower left
    {2, 12, 1, 0},  // bottom
    {6, 8, 0, 1},   // lower right
    {6, 2, 0, 1},   // upper right
    {2, 0, 1, 0},   // top
};
// The second digit's columns feed its segments in this order.
inline constexpr uint8_t kSecondDigitSegments[7] = {5, 6, 0, 1, 2, 3, 4};

// A segment drawn with a pen three pixels wide: both points of the line light their 3 x 3 square.
void DrawSegment(const KavroSurface& surface, int x0, int y0, int segment, uint32_t colour) {
    const Segment& s = kSegments[segment];
    for (int step = 0; step < 2; ++step) {
        const int cx = x0 + s.x + step * s.dx, cy = y0 + s.y + step * s.dy;
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x) PutPixel(surface, x, y, colour);
    }
}

// A display byte of the icon row: by its column, one segment of the three digits, lit or erased.
void DrawIconColumn(const KavroSurface& surface, const LcdState& lcd, uint8_t byte) {
    const int column = lcd.controller.column;
    int digit, segment;
    if (column >= 91 && column <= 97) {
        digit = 0;
        segment = column - 91;
    } else if (column >= 99 && column <= 105) {
        digit = 1;
        segment = kSecondDigitSegments[column - 99];
    } else if (column >= 106 && column <= 112) {
        digit = 2;
        segment = column - 106;
    } else {
        return;
    }
    DrawSegment(surface, lcd.origin_x + 130 + 10 * digit, lcd.origin_y - 5, segment,
                byte != 0 ? kSegmentOn : kPixelOff);
}

void SendCommands(HostFrame& host, std::initializer_list<uint8_t> commands) {
    for (uint8_t command : commands) LcdWrite(host, LcdCommand, command);
}

// Page and column 16, where the text rows begin.
void SelectTextPage(HostFrame& host, uint8_t page) {
    SendCommands(host, {static_cast<uint8_t>(0xB0 + page), 0x11, 0x00});
}

// A text row takes two steps: its 84 font columns, then 84 zero bytes of the right margin.
void RefreshTextRow(HostFrame& host, LcdRefreshState& r) {
    if (r.column_counter < kRowBytes) {
        const auto& text = host.ShownText();
        for (r.char_index = 0; r.char_index < kLcdColumns; ++r.char_index) {
            const uint8_t* glyph = &kLcdFont[text[LcdCell(r.row, r.char_index)] * kGlyphWidth];
            for (r.glyph_column = 0; r.glyph_column < kGlyphWidth; ++r.glyph_column) {
                LcdWrite(host, LcdData, glyph[r.glyph_column]);
                ++r.column_counter;
            }
        }
        r.glyph_column = 0;
    } else {
        for (int i = 0; i < kRowBytes; ++i) {
            LcdWrite(host, LcdData, 0);
            ++r.column_counter;
        }
    }
    if (r.column_counter <= kRowEnd) return;
    r.column_counter = 0;
    r.char_index = 0;
    ++r.page;
    ++r.row;
    if (r.page < kLcdRows) {
        SelectTextPage(host, r.page);
        return;
    }
    // After the last text row the icon row, from column 86.
    r.icon_countdown = kIconRowSize;
    r.column_counter = 10;
    r.page = kIconPage;
    r.row = 0;
    SendCommands(host, {0xB8, 0x15, 0x06});
}

// The icon row, seven bytes a step; after it the controller is set up again and the picture
// starts over at text row 0.
void RefreshIconRow(HostFrame& host, LcdRefreshState& r) {
    const auto& icons = host.ShownIconRow();
    if (r.icon_countdown > kIconRowSize) r.icon_countdown = kIconRowSize;
    for (int i = 0; i < kIconBytesPerStep && r.icon_countdown > 0; ++i, --r.icon_countdown)
        LcdWrite(host, LcdData, icons[kIconRowSize - r.icon_countdown]);
    if (r.icon_countdown > 0) return;
    r.page = 0;
    r.row = 0;
    r.column_counter = 0;
    r.char_index = 0;
    SendCommands(host, {0xA2, 0xA1, 0xC8, 0x26, 0x81, 0x20, 0x2F});
    SelectTextPage(host, 0);
}

}  // namespace

void LcdRefresh(HostFrame& host) {
    LcdState& lcd = host.fw().lcd;
    lcd.controller.step = LcdStepLog{};
    if (lcd.refresh.page == kIconPage)
        RefreshIconRow(host, lcd.refresh);
    else
        RefreshTextRow(host, lcd.refresh);
}

void LcdWrite(HostFrame& host, uint8_t kind, uint8_t byte) {
    LcdState& lcd = host.fw().lcd;
    LcdController& controller = lcd.controller;
    LcdStepLog& step = controller.step;
    if (kind == LcdCommand) {
        if (step.command_count < step.commands.size()) step.commands[step.command_count] = byte;
        if (step.command_count < 0xFF) ++step.command_count;
        if ((byte & 0xF0) == 0xB0) {
            const int page = byte & 0x0F;
            controller.page_base = static_cast<uint8_t>(page == kIconPage ? 0 : page * 8 + 8);
        } else if ((byte & 0xF0) == 0x10) {
            controller.column =
                static_cast<uint8_t>((controller.column & 0x0F) | (byte & 0x0F) << 4);
        } else if (byte <= 0x0F) {
            controller.column = static_cast<uint8_t>((controller.column & 0xF0) | byte);
        }
        return;
    }
    if (step.data_bytes < 0xFF) ++step.data_bytes;
    if (const KavroSurface* surface = host.Surface()) {
        if (controller.page_base != 0)
            DrawTextColumn(*surface, lcd, byte);
        else
            DrawIconColumn(*surface, lcd, byte);
    }
    ++controller.column;
}

void ClearLineNumber(Firmware& fw) {
    fw.icon_row.fill(0);
    fw.editor.cursor_line = 0;
    fw.editor.top_line = 0;
}

// Each fills its places from the right: the lowest digit goes into the last place.
void FormatDigits(uint8_t* buffer, uint16_t value, int n) {
    for (int i = n - 1; i >= 0; --i, value /= 10)
        buffer[i] = static_cast<uint8_t>('0' + value % 10);
}

void FormatDecimalPoint(uint8_t* buffer, uint16_t value, int n, int p) {
    for (int i = n - 1; i >= 0; --i) {
        if (i == p - 1) {
            buffer[i] = '.';
        } else {
            buffer[i] = static_cast<uint8_t>('0' + value % 10);
            value /= 10;
        }
    }
}

void SplitDigits(uint8_t* digits, uint16_t value, int n, uint8_t flag) {
    const int places = flag ? n - 1 : n;
    for (int i = places - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<uint8_t>(value % 10);
}

uint16_t JoinDigits(const uint8_t* digits, int n, uint8_t flag) {
    const int places = flag ? n - 1 : n;
    uint16_t value = 0;
    for (int i = 0; i < places; ++i) value = static_cast<uint16_t>(value * 10 + digits[i]);
    return value;
}

void DigitsToText(uint8_t* text, const uint8_t* digits, int n) {
    for (int i = 0; i < n; ++i) text[i] = static_cast<uint8_t>('0' + digits[i]);
}

// With the point outside the places, the place left over reads '0' (there are n - 1 digits).
void DigitsToTextPoint(uint8_t* text, const uint8_t* digits, int n, int p) {
    int next = n - 2;
    for (int i = n - 1; i >= 0; --i) {
        if (i == p - 1)
            text[i] = '.';
        else
            text[i] = static_cast<uint8_t>('0' + (next >= 0 ? digits[next--] : 0));
    }
}

}  // namespace kavro
