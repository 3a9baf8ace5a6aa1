#include "lcd.h"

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

// Placeholders until the refresh and the controller are in.
void LcdBlinkCursor(HostFrame&) {}
void LcdRefresh(HostFrame&) {}
void LcdWrite(HostFrame&, uint8_t, uint8_t) {}

void ClearLineNumber(Firmware& fw) {
    fw.icon_row.fill(0);
    fw.editor.cursor_line = 0;
    fw.editor.top_line = 0;
}

void ShowFaultText(Firmware& fw, const char* text) {
    fw.lcd_text.fill(CellEmpty);
    for (size_t i = 0; i < 12 && text[i] != '\0'; ++i)
        fw.lcd_text[i] = static_cast<uint8_t>(text[i]);
}

}  // namespace kavro
