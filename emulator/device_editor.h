#pragma once
// The on-device program editor: four program lines on the LCD with the cursor in one of three
// states (moving among the elements, choosing an element's value, drawing a wire), the eight
// editing keys with their wiring rules, line insertion and deletion, the jump from a block contact
// to its parameter screen, the line number in the icon row, and the read-only live view of the
// running program. It edits the program image in memory; only a save writes it to the file.
#include <array>
#include <cstdint>

#include "host_frame.h"

namespace kavro {

// The editor's states, which are also the LCD cursor's glyphs.
enum EditorMode : uint8_t { EditNavigate, EditChoose, EditWire };

inline constexpr uint16_t kLastTopLine = kLineCount - kLcdRows;  // 246: line 249 on row 3

// The columns where a horizontal step may stop: navigating visits the element cells, choosing the
// cells of one element (element, number; coil function, coil element, coil number).
struct ColumnStops {
    uint8_t count;
    std::array<uint8_t, 9> columns;
};
inline constexpr std::array<ColumnStops, 2> ColumnStopTable = {{
    {4, {0, 3, 6, 10}},
    {9, {0, 1, 3, 4, 6, 7, 9, 10, 11}},
}};
// Whether a column is a stop of a state; the wire state steps as navigating does.
bool IsColumnStop(uint8_t mode, int column);

// Seven-segment patterns of the digits 0-9 (bit k lights segment k) for the hundreds and units
// digits of the line number, and for the middle digit, whose segments are wired in another order.
inline constexpr std::array<uint8_t, 10> LineNumberSegments = {0x7D, 0x30, 0x6E, 0x7A, 0x33,
                                                               0x5B, 0x1F, 0x70, 0x7F, 0x73};
inline constexpr std::array<uint8_t, 10> LineNumberSegmentsTens = {0x77, 0x41, 0x3B, 0x6B, 0x4D,
                                                                   0x6E, 0x7C, 0x43, 0x7F, 0x4F};

// The editor's key functions 8-15 (Z3, ESC, Z4, DEL, ALT, Z1, OK, Z2 in the editor nodes' key
// maps): taken when no handler has taken the key yet; true when the editor took it.
bool EditorKey(HostFrame& host, uint8_t function);
void EditorRight(HostFrame& host);
void EditorEscape(HostFrame& host);
void EditorUp(HostFrame& host);
void EditorDelete(HostFrame& host);
void EditorAlt(HostFrame& host);
void EditorLeft(HostFrame& host);
void EditorOk(HostFrame& host);
void EditorDown(HostFrame& host);

// Every pass while the editor or the live view is current: opens the editor on its first pass
// (reading the program back from the file unless it runs or the editor is resumed) and redraws it
// after a key and on every pass of a running program.
void EditorShow(HostFrame& host);
// The exit menu's EDIT: back into the editor without reading the program again.
void EditorResume(HostFrame& host);

// The four program lines from TopLine into the LCD text; a running program's active elements
// show inverse numbers.
void EditorRender(Firmware& fw);
// The cursor's line, 1-250, as three digits in the icon row.
void ShowLineNumber(Firmware& fw);

// The cursor one line down or up, scrolling the view and wrapping at the program's ends.
void LineDown(Firmware& fw);
void LineUp(Firmware& fw);
// The cursor to the next or previous stop of its state, into the next or previous line past the
// row's end; leaving an element's cells ends a choice.
void StepRight(Firmware& fw);
void StepLeft(Firmware& fw);

}  // namespace kavro
