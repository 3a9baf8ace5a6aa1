#include "error_list.h"

#include <algorithm>

#include "lcd.h"
#include "menus.h"

namespace kavro {
namespace {

// The entries of the count's low four bits, never more than the table holds.
int ErrorListCount(const Firmware& fw) {
    return std::min<int>(fw.connection_error_count & 0x0F, kMaxConnectionErrors);
}

// The selected entry; the first when the cursor row is not one of them.
const ConnectionError& SelectedError(const Firmware& fw) {
    const int row = fw.menu.cursor_row;
    return fw.connection_errors[row < ErrorListCount(fw) ? row : 0];
}

}  // namespace

void ShowErrorRows(Firmware& fw) {
    for (int i = 0; i < ErrorListCount(fw); ++i) {
        uint8_t* row = fw.lcd_text.data() + LcdCell(i, 0);
        const uint8_t frame[kLcdColumns] = {'E', 'r', CellHLink, '0', '0', '/',
                                            'L', 'n', CellHLink, '0', '0', '0'};
        std::copy(std::begin(frame), std::end(frame), row);
        FormatDigits(row + 3, fw.connection_errors[i].code, 2);
        FormatDigits(row + 9, static_cast<uint16_t>(fw.connection_errors[i].line + 1), 3);
    }
}

// Without an entry there is nothing to pick or to lead to, and the keys do nothing.
bool ErrorListKey(Firmware& fw, uint8_t function) {
    if (fw.menu.key_taken) return false;
    switch (function) {
    case KeyErrorLeave: ErrorListLeave(fw); break;
    case KeyErrorUp: ErrorListUp(fw); break;
    case KeyErrorDown: ErrorListDown(fw); break;
    default: return false;
    }
    fw.menu.key_taken = true;
    return true;
}

void ErrorListLeave(Firmware& fw) {
    if (ErrorListCount(fw) == 0) return;
    const uint16_t line = SelectedError(fw).line;
    fw.menu.current_node = NodeOf(kNodeErrorList).parent;
    fw.error_list_lock = 0;
    fw.editor.top_line = line;
    fw.editor.cursor_line = line;
    fw.menu.cursor_row = 0;
}

void ErrorListUp(Firmware& fw) {
    const int count = ErrorListCount(fw);
    if (count == 0) return;
    const int row = fw.menu.cursor_row;
    fw.menu.cursor_row = static_cast<uint8_t>(row == 0 || row >= count ? count - 1 : row - 1);
}

void ErrorListDown(Firmware& fw) {
    const int count = ErrorListCount(fw);
    if (count == 0) return;
    fw.menu.cursor_row =
        static_cast<uint8_t>(fw.menu.cursor_row + 1 >= count ? 0 : fw.menu.cursor_row + 1);
}

}  // namespace kavro
