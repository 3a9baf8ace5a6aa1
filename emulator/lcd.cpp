#include "lcd.h"

namespace kavro {

bool SurfaceUsable(const KavroSurface* surface) {
    if (!surface || !surface->pixels || surface->width <= 0 || surface->height <= 0) return false;
    return static_cast<int64_t>(surface->stride) >= static_cast<int64_t>(surface->width) * 4;
}

void LcdRefresh(HostFrame&) {}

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
