#include "device_editor.h"

#include <algorithm>
#include <cstring>

#include "lcd.h"
#include "lcd_font.h"
#include "memory_file.h"
#include "menus.h"
#include "program_compaction.h"
#include "run_control.h"
#include "signal_image.h"

namespace kavro {
namespace {

constexpr int kLastLine = kLineCount - 1;
constexpr int kLastColumn = kLineSize - 1;
constexpr int kLastConnection = 8;  // the connection cell before the coil
constexpr uint8_t kHighestNumberGlyph = 32;
constexpr uint8_t kUnknownGlyph = '?';
constexpr uint8_t kLinkRight = CellEmpty | ConnRight, kLinkLeft = CellEmpty | ConnLeft,
                  kLinkUp = CellEmpty | ConnUp, kLinkDown = CellEmpty | ConnDown;

// A cell value 128-143: nothing there, or a piece of wire.
bool IsWire(uint8_t value) { return value >= CellEmpty && value <= CellEmpty + 15; }
// A code of the element table.
bool IsElement(uint8_t value) { return value < kElementCodeCount; }
// The first cell of an element: the three contacts and the coil.
bool IsElementColumn(int column) {
    return column == 0 || column == 3 || column == 6 || column == kCoilCode;
}
bool IsConnectionColumn(int column) { return column == 2 || column == 5 || column == 8; }

uint8_t* LineCells(Firmware& fw, int line) {
    return fw.program.data() + std::clamp(line, 0, kLastLine) * kLineSize;
}
int CursorLine(const Firmware& fw) { return std::min<int>(fw.editor.cursor_line, kLastLine); }
uint8_t* CursorCells(Firmware& fw) { return LineCells(fw, CursorLine(fw)); }

// After a wire move the horizontal steps count from the cursor.
void MoveWireCursor(Firmware& fw, int column, uint8_t mode) {
    fw.menu.cursor_column = static_cast<uint8_t>(column);
    fw.editor.step_column = static_cast<uint8_t>(column);
    fw.editor.mode = mode;
}

void SetRow(Firmware& fw, int row) {
    fw.menu.cursor_row = static_cast<uint8_t>(row);
    fw.editor.cursor_line = static_cast<uint16_t>(fw.editor.top_line + row);
}

// --- Rendering ---

// An element and its number as two characters; empty and wire cells as they are.
void RenderCell(uint8_t* out, uint8_t code, uint8_t number, bool active) {
    if (IsWire(code)) {
        out[0] = code;
        out[1] = number;
        return;
    }
    if (!IsElement(code)) {
        out[0] = kUnknownGlyph;
        out[1] = kLcdBlank;
        return;
    }
    out[0] = DeviceElementTable[code].letter;
    out[1] =
        number > kHighestNumberGlyph
            ? kUnknownGlyph
            : static_cast<uint8_t>((active ? GlyphLiveOperandNumber : GlyphOperandNumber) + number);
}

// The symbol of a coil's function; the raw byte for a function the element does not have.
uint8_t CoilGlyph(uint8_t function, uint8_t code) {
    if (!IsElement(code)) return function;
    const DeviceElement& e = DeviceElementTable[code];
    const int glyph = e.coil_glyph_offset + function;
    if (function >= e.coil_function_count || glyph >= static_cast<int>(CoilGlyphTable.size()))
        return function;
    return CoilGlyphTable[glyph];
}

void PutSegments(uint8_t* out, uint8_t pattern) {
    for (int k = 0; k < 7; ++k) out[k] = (pattern >> k) & 1;
}

// --- Choosing an element ---

// The wire back from an element to the nearest used cell on its left, from connection cell k.
// Over empty cells up to contact 1 the wire starts at contact 1's connection cell, which then
// takes the power on without feeding a group; a contact 1 keeps feeding its group.
void CompleteWireBack(uint8_t* cells, int k) {
    do {
        cells[k] |= CellHLink;
        --k;
    } while (k >= 2 && IsWire(cells[k]));
    if (k == 1 && IsWire(cells[1])) cells[2] = static_cast<uint8_t>((cells[2] & 0x7E) | kLinkRight);
}

void StartChoice(Firmware& fw) {
    const int column = fw.menu.cursor_column;
    if (!IsElementColumn(column)) return;
    uint8_t* cells = CursorCells(fw);
    DeviceEditorState& ed = fw.editor;
    // A code outside the element table is taken as an empty cell.
    const uint8_t cell = cells[column];
    const bool vacant = !IsElement(cell);
    ed.chosen_element = 0;
    if (column == kCoilCode && (cell == CellEmpty || (vacant && !IsWire(cell)))) {
        ed.chosen_element = ElementCode(KindQ);
        cells[kCoilFunction] = 0;
    }
    if (vacant) {
        cells[column] = ed.chosen_element;
        cells[column + 1] = 1;
    } else {
        ed.chosen_element = cell;
    }
    if (column != 0) CompleteWireBack(cells, column == kCoilCode ? kLastConnection : column - 1);
    ed.mode = EditChoose;
}

// Z4 (+1) or Z2 (-1) on the cell under the cursor while choosing.
void ChangeValue(Firmware& fw, int step) {
    const int column = fw.menu.cursor_column;
    uint8_t* cells = CursorCells(fw);
    DeviceEditorState& ed = fw.editor;
    if (IsElementColumn(column)) {
        const uint8_t mask =
            column == kCoilCode ? PlacementCoil | PlacementBoth : PlacementContact | PlacementBoth;
        uint8_t code = ed.chosen_element;
        for (int tries = 0; tries < kElementCodeCount; ++tries) {
            if (step > 0)
                code = code >= kElementCodeCount - 1 ? 0 : code + 1;
            else
                code = code == 0 || !IsElement(code) ? kElementCodeCount - 1 : code - 1;
            if (DeviceElementTable[code].placement & mask) break;
        }
        ed.chosen_element = code;
        cells[column] = code;
        cells[column + 1] = 1;
        if (column == kCoilCode) cells[kCoilFunction] = 0;
        return;
    }
    if (!IsElement(ed.chosen_element)) return;
    const DeviceElement& e = DeviceElementTable[ed.chosen_element];
    uint8_t& cell = cells[column];
    if (column == kCoilFunction) {
        const int count = e.coil_function_count;
        if (count == 0) return;
        if (step > 0)
            cell = cell + 1 >= count ? 0 : cell + 1;
        else
            cell = static_cast<uint8_t>(cell == 0 || cell > count ? count - 1 : cell - 1);
    } else if (!IsConnectionColumn(column)) {  // a number
        const int count = e.count;
        if (step > 0)
            cell = cell + 1 > count ? 1 : cell + 1;
        else
            cell = static_cast<uint8_t>(cell <= 1 || cell > count + 1 ? count : cell - 1);
    }
}

// ALT on a block contact's number: its parameter screen, to which the cursor returns.
void JumpToBlockParameters(Firmware& fw) {
    const int column = fw.menu.cursor_column;
    if (column != 1 && column != 4 && column != 7) return;
    MarkBlocksUsed(fw);
    const uint8_t* cells = CursorCells(fw);
    const auto code = static_cast<uint8_t>(cells[column - 1] & 0xFE);
    if (!IsElement(code) || DeviceElementTable[code].block_kind == BlockPlain) return;
    fw.screen.selected_block_element = code;
    fw.screen.selected_block_number = cells[column];
    fw.live_run_state &= static_cast<uint8_t>(~kRunBits);
    fw.menu.screen_field_step &= static_cast<uint8_t>(~StepFromBlockList);
    fw.editor.saved_cursor_row = fw.menu.cursor_row;
    fw.editor.saved_cursor_column = static_cast<uint8_t>(column - 1);
    fw.menu.screen_number = DeviceElementTable[code].block_kind;
    fw.menu.current_node = kNodeSettingsScreen;
}

// --- Lines ---

// OK on column 0: a new empty line at the cursor, unless the last line is used.
void InsertLine(HostFrame& host) {
    Firmware& fw = host.fw();
    if (!LineEmpty(fw, kLastLine)) {
        HoldText(host, "LINE\rOVERFLOW", 100000);
        return;
    }
    if (fw.editor.mode != EditNavigate) return;
    const int line = CursorLine(fw);
    uint8_t* cells = LineCells(fw, line);
    std::memmove(cells + kLineSize, cells, static_cast<size_t>(kLastLine - line) * kLineSize);
    std::fill(cells, cells + kLineSize, CellEmpty);
}

// DEL while navigating: an empty line on column 0 is removed, else the element under the cursor,
// with the connections that led into it.
void DeleteAtCursor(Firmware& fw) {
    const int line = CursorLine(fw);
    const int column = fw.menu.cursor_column;
    uint8_t* cells = LineCells(fw, line);
    if (column == 0 && LineEmpty(fw, line)) {
        std::memmove(cells, cells + kLineSize, static_cast<size_t>(kLastLine - line) * kLineSize);
        uint8_t* last = LineCells(fw, kLastLine);
        std::fill(last, last + kLineSize, CellEmpty);
        return;
    }
    if (!IsElementColumn(column)) return;
    cells[column] = CellEmpty;
    cells[column + 1] = CellEmpty;
    if (column == kCoilCode) cells[kCoilFunction] = CellEmpty;
    if (column != 0) {
        uint8_t& left = cells[column == kCoilCode ? kLastConnection : column - 1];
        if (left != CellEmpty) left &= static_cast<uint8_t>(~ConnRight);
    }
    if (column != kCoilCode) {
        uint8_t& right = cells[column + 2];
        if (right != CellEmpty) right &= static_cast<uint8_t>(~ConnLeft);
    }
}

// --- Wires ---

// OK on an element while navigating: the wire starts at the connection cell on its left.
void StartWire(Firmware& fw) {
    const int column = fw.menu.cursor_column;
    const int k = column == kCoilCode ? kLastConnection : column - 1;
    uint8_t* cells = CursorCells(fw);
    if (cells[k - 1] != CellEmpty) cells[k] |= kLinkLeft;
    if (cells[k + 1] != CellEmpty) cells[k] |= kLinkRight;
    MoveWireCursor(fw, k, EditWire);
}

// The connection cell a vertical wire reaches joins the cells on either side that hold something.
void JoinVertical(uint8_t* cells, int column, uint8_t bit) {
    cells[column] |= bit;
    if (cells[column - 1] != CellEmpty) cells[column] |= ConnLeft;
    if (cells[column + 1] != CellEmpty) cells[column] |= ConnRight;
}

void WireUp(Firmware& fw) {
    const int column = fw.menu.cursor_column;
    if (!IsConnectionColumn(column) || CursorLine(fw) == 0) return;
    CursorCells(fw)[column] |= ConnUp;
    LineUp(fw);
    JoinVertical(CursorCells(fw), column, ConnDown);
}

void WireDown(Firmware& fw) {
    const int column = fw.menu.cursor_column;
    if (!IsConnectionColumn(column) || CursorLine(fw) == kLastLine) return;
    CursorCells(fw)[column] |= ConnDown;
    LineDown(fw);
    JoinVertical(CursorCells(fw), column, ConnUp);
}

// Right along the line: onto the next element, or over an empty contact position to the next
// connection cell.
void WireRight(Firmware& fw) {
    const int column = fw.menu.cursor_column;
    if (!IsConnectionColumn(column)) return;
    if (column == kLastConnection) return MoveWireCursor(fw, kCoilCode, EditNavigate);
    uint8_t* cells = CursorCells(fw);
    cells[column] |= ConnRight;
    if (!IsWire(cells[column + 1])) return MoveWireCursor(fw, column + 1, EditNavigate);
    cells[column + 1] |= CellHLink;
    cells[column + 2] |= CellHLink;
    const int next = column + kCellSize;
    cells[next] |= ConnLeft;
    if (cells[next + 1] != CellEmpty) cells[next] |= ConnRight;
    MoveWireCursor(fw, next, EditWire);
}

void WireLeft(Firmware& fw) {
    const int column = fw.menu.cursor_column;
    if (!IsConnectionColumn(column)) return;
    if (column == 2) return MoveWireCursor(fw, 0, EditNavigate);
    uint8_t* cells = CursorCells(fw);
    cells[column] |= ConnLeft;
    if (!IsWire(cells[column - 1])) return MoveWireCursor(fw, column - 2, EditNavigate);
    cells[column - 1] |= CellHLink;
    cells[column - 2] |= CellHLink;
    const int previous = column - kCellSize;
    cells[previous] |= ConnRight;
    if (cells[previous - 1] != CellEmpty) cells[previous] |= ConnLeft;
    MoveWireCursor(fw, previous, EditWire);
}

// Clears a connection bit of a wire cell; an element is never changed by a wire.
bool ClearWireBit(uint8_t& cell, uint8_t bit) {
    if (!IsWire(cell)) return false;
    cell &= static_cast<uint8_t>(~bit);
    return true;
}

// DEL in the wire state: the wire through the cursor cell is taken away in each direction up to
// the next junction (a cell left with more than the one connection that led on).
void EraseWire(Firmware& fw) {
    const int line = CursorLine(fw);
    const int column = fw.menu.cursor_column;
    if (!IsConnectionColumn(column)) return;
    uint8_t* cells = LineCells(fw, line);
    for (int c = column; IsWire(cells[c]) && (cells[c] & ConnRight);) {
        ClearWireBit(cells[c], ConnRight);
        if (++c > kLastConnection || !ClearWireBit(cells[c], ConnLeft) || cells[c] != kLinkRight)
            break;
    }
    for (int c = column; IsWire(cells[c]) && (cells[c] & ConnLeft);) {
        ClearWireBit(cells[c], ConnLeft);
        if (--c < 2 || !ClearWireBit(cells[c], ConnRight) || cells[c] != kLinkLeft) break;
    }
    for (int l = line; IsWire(LineCells(fw, l)[column]) && (LineCells(fw, l)[column] & ConnUp);) {
        ClearWireBit(LineCells(fw, l)[column], ConnUp);
        if (l == 0) break;
        uint8_t& above = LineCells(fw, --l)[column];
        if (!ClearWireBit(above, ConnDown) || above != kLinkUp) break;
    }
    for (int l = line; IsWire(LineCells(fw, l)[column]) && (LineCells(fw, l)[column] & ConnDown);) {
        ClearWireBit(LineCells(fw, l)[column], ConnDown);
        if (++l > kLastLine) break;
        uint8_t& below = LineCells(fw, l)[column];
        if (!ClearWireBit(below, ConnUp) || below != kLinkDown) break;
    }
}

// --- The live view ---

// ALT in the live view: the Z keys on while the program runs, else off.
void ToggleZKeyMode(Firmware& fw) { SetZKeyMode(fw.menu, Running(fw) && !fw.menu.zkey_mode); }

bool LiveView(const Firmware& fw) { return fw.menu.current_node == kNodeProgramRunView; }

using EditorKeyHandler = void (*)(HostFrame&);
constexpr EditorKeyHandler kEditorKeys[] = {EditorRight, EditorEscape, EditorUp, EditorDelete,
                                            EditorAlt,   EditorLeft,   EditorOk, EditorDown};
constexpr uint8_t kFirstEditorKey = 8;

}  // namespace

bool IsColumnStop(uint8_t mode, int column) {
    const ColumnStops& stops = ColumnStopTable[mode == EditChoose ? 1 : 0];
    const auto end = stops.columns.begin() + stops.count;
    return std::find(stops.columns.begin(), end, column) != end;
}

bool EditorKey(HostFrame& host, uint8_t function) {
    Firmware& fw = host.fw();
    if (fw.menu.key_taken) return false;
    const int index = function - kFirstEditorKey;
    if (index < 0 || index >= static_cast<int>(std::size(kEditorKeys))) return false;
    fw.menu.key_taken = true;
    kEditorKeys[index](host);
    return true;
}

void EditorRight(HostFrame& host) {
    Firmware& fw = host.fw();
    if (fw.editor.mode == EditWire)
        WireRight(fw);
    else
        StepRight(fw);
}

void EditorLeft(HostFrame& host) {
    Firmware& fw = host.fw();
    if (fw.editor.mode == EditWire)
        WireLeft(fw);
    else
        StepLeft(fw);
}

// The live view only moves the cursor line.
void EditorUp(HostFrame& host) {
    Firmware& fw = host.fw();
    if (LiveView(fw) || fw.editor.mode == EditNavigate)
        LineUp(fw);
    else if (fw.editor.mode == EditChoose)
        ChangeValue(fw, +1);
    else
        WireUp(fw);
}

void EditorDown(HostFrame& host) {
    Firmware& fw = host.fw();
    if (LiveView(fw) || fw.editor.mode == EditNavigate)
        LineDown(fw);
    else if (fw.editor.mode == EditChoose)
        ChangeValue(fw, -1);
    else
        WireDown(fw);
}

void EditorAlt(HostFrame& host) {
    Firmware& fw = host.fw();
    if (LiveView(fw)) return ToggleZKeyMode(fw);
    if (fw.editor.mode == EditNavigate) {
        StartChoice(fw);
    } else if (fw.editor.mode == EditChoose) {
        JumpToBlockParameters(fw);
        StepRight(fw);
    }
}

void EditorOk(HostFrame& host) {
    Firmware& fw = host.fw();
    const int column = fw.menu.cursor_column;
    switch (fw.editor.mode) {
    case EditNavigate:
        if (column == 0)
            InsertLine(host);
        else if (IsElementColumn(column))
            StartWire(fw);
        break;
    case EditChoose:
        if (column == 0) InsertLine(host);  // shows the overflow, inserts nothing
        break;
    case EditWire:
        if (IsConnectionColumn(column))
            MoveWireCursor(fw, column == kLastConnection ? kCoilCode : column + 1, EditNavigate);
        break;
    default: break;
    }
}

void EditorDelete(HostFrame& host) {
    Firmware& fw = host.fw();
    if (fw.editor.mode == EditNavigate)
        DeleteAtCursor(fw);
    else if (fw.editor.mode == EditWire)
        EraseWire(fw);
}

// Back to the exit menu or the run menu; the edits stay in memory.
void EditorEscape(HostFrame& host) {
    Firmware& fw = host.fw();
    MenuState& menu = fw.menu;
    const uint8_t parent = NodeOf(menu.current_node).parent;
    if (parent < kMenuNodeCount) menu.current_node = parent;
    fw.editor.mode = EditNavigate;
    menu.cursor_column = 0;
    menu.cursor_row = Running(fw) ? 3 : 0;  // PRG RUN in the run menu
    fw.error_list_lock = 0;
    fw.editor.active = 0;
    menu.screen_field_step &= static_cast<uint8_t>(~StepPhase);
    ClearLineNumber(fw);
}

void EditorShow(HostFrame& host) {
    Firmware& fw = host.fw();
    DeviceEditorState& ed = fw.editor;
    const bool running = Running(fw);
    if (ed.active == 0) {
        if (!ed.resume_edit && !running) ReadMemoryRegion(host, LadRegionProgram);
        ed.active = 1;
        fw.menu.cursor_column = 0;
        ed.top_line = 0;
        ed.step_column = 0;
        SetRow(fw, 0);
        EditorRender(fw);
        ShowLineNumber(fw);
    }
    if (!fw.menu.key_taken && !running) return;
    // A line placed near the end (by the error list) shows on its row of the last four lines.
    if (ed.top_line > kLastTopLine) {
        fw.menu.cursor_row = static_cast<uint8_t>(std::min(ed.top_line - kLastTopLine, 3));
        ed.top_line = kLastTopLine;
    }
    EditorRender(fw);
    const uint8_t phase = fw.lcd.cursor.blink_phase;
    if (running && phase != 255)
        fw.lcd_text[LcdCell(fw.menu.cursor_row, fw.menu.cursor_column)] = phase;
    ShowLineNumber(fw);
}

void EditorResume(HostFrame& host) {
    Firmware& fw = host.fw();
    fw.editor.resume_edit = 1;
    fw.menu.current_node = kNodeEditor;
    EditorRender(fw);
    ShowLineNumber(fw);
}

void EditorRender(Firmware& fw) {
    const bool running = Running(fw);
    for (int row = 0; row < kLcdRows; ++row) {
        uint8_t* out = fw.lcd_text.data() + row * kLcdColumns;
        const int line = fw.editor.top_line + row;
        if (line >= kLineCount) {
            std::fill(out, out + kLcdColumns, kLcdBlank);
            continue;
        }
        const uint8_t* cells = LineCells(fw, line);
        for (int c = 0; c < kCoilFunction; c += kCellSize) {
            RenderCell(out + c, cells[c], cells[c + 1],
                       running && ContactState(fw, cells[c], cells[c + 1]) != 0);
            out[c + 2] = cells[c + 2];
        }
        out[kCoilFunction] = CoilGlyph(cells[kCoilFunction], cells[kCoilCode]);
        RenderCell(out + kCoilCode, cells[kCoilCode], cells[kCoilNumber],
                   running && fw.group_power[line] != 0);
    }
    LcdCursor& cursor = fw.lcd.cursor;
    cursor.saved_char = fw.lcd_text[LcdCell(cursor.last_row, cursor.last_column)];
}

// 5 dark segments, the hundreds, one, the tens, the units, one: each digit's segments bit 0 first.
void ShowLineNumber(Firmware& fw) {
    const int n = fw.editor.cursor_line + 1;
    uint8_t* icons = fw.icon_row.data();
    fw.icon_row.fill(0);
    PutSegments(icons + 5, LineNumberSegments[n / 100 % 10]);
    PutSegments(icons + 13, LineNumberSegmentsTens[n / 10 % 10]);
    PutSegments(icons + 20, LineNumberSegments[n % 10]);
}

// Past the last line the view goes back to line 0, except while drawing a wire, which stays.
void LineDown(Firmware& fw) {
    DeviceEditorState& ed = fw.editor;
    int row = std::clamp(ed.cursor_line - ed.top_line + 1, 0, kLcdRows);
    if (row == kLcdRows) {
        row = kLcdRows - 1;
        ++ed.top_line;
        if (ed.top_line > kLastTopLine) {
            if (ed.mode == EditWire) {
                ed.top_line = kLastTopLine;
            } else {
                ed.top_line = 0;
                row = 0;
            }
        }
    }
    SetRow(fw, row);
}

// Above line 0 only navigating wraps, to line 249.
void LineUp(Firmware& fw) {
    DeviceEditorState& ed = fw.editor;
    int row = std::min<int>(fw.menu.cursor_row, kLcdRows - 1);
    if (row > 0) {
        --row;
    } else if (ed.top_line > 0) {
        --ed.top_line;
    } else if (ed.mode == EditNavigate) {
        row = kLcdRows - 1;
        ed.top_line = kLastTopLine;
    }
    SetRow(fw, row);
}

void StepRight(Firmware& fw) {
    DeviceEditorState& ed = fw.editor;
    const int limit = ed.mode == EditChoose ? kLineSize : kLastColumn;
    do {
        ++ed.step_column;
        if (ed.step_column >= limit) {
            ed.mode = EditNavigate;
            ed.step_column = 0;
            LineDown(fw);
        }
        fw.menu.cursor_column = ed.step_column;
        if (!IsColumnStop(ed.mode, ed.step_column)) ed.mode = EditNavigate;
    } while (!IsColumnStop(ed.mode, ed.step_column));
}

void StepLeft(Firmware& fw) {
    DeviceEditorState& ed = fw.editor;
    do {
        if (ed.step_column == 0) {
            ed.mode = EditNavigate;
            ed.step_column = kLastColumn;
            LineUp(fw);
        } else {
            --ed.step_column;
        }
        fw.menu.cursor_column = ed.step_column;
        if (!IsColumnStop(ed.mode, ed.step_column)) ed.mode = EditNavigate;
    } while (!IsColumnStop(ed.mode, ed.step_column));
}

}  // namespace kavro
