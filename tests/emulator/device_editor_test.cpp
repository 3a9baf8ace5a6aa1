// The on-device program editor driven by key scripts: the cursor's moves, choosing elements and
// values, the wiring rules, inserting and deleting lines, the block parameter jump, leaving, the
// line number in the icon row, the program view and the live view of a running program.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "emulator/device_editor.h"
#include "emulator/lcd.h"
#include "emulator/menus.h"
#include "emulator/run_control.h"
#include "emulator/signal_image.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

// In the editor Z1 steps left, Z2 down, Z3 right and Z4 up. While an element is being chosen, Z4
// and Z2 change the cell under the cursor instead, forwards and backwards.
constexpr uint8_t kZ3 = 0, kEsc = 1, kZ4 = 2, kDel = 3, kAlt = 4, kZ1 = 5, kOk = 6, kZ2 = 7;
constexpr uint8_t kI = ElementCode(KindI), kT = ElementCode(KindT), kM = ElementCode(KindM),
                  kQ = ElementCode(KindQ), kX = ElementCode(KindX);
// E and H fill the expected lines. A line has three contacts of element, number and connection in
// cells 0-2, 3-5 and 6-8, then the coil's function, element and number in 9-11. E also stands for
// a blank on the LCD.
constexpr uint8_t E = CellEmpty, H = CellHLink;

using Bytes = std::vector<uint8_t>;

// A line of twelve empty cells.
const Bytes kEmptyLine(kLineSize, E);

// A device started on a program, in the editor (PROGRAM, EDIT) on line 1, column 0.
struct Editor : DeviceHarness {
    // The file is written before the keys are sent, because entering through PROGRAM and EDIT
    // reads the program from it. The two OKs choose those two menu rows.
    explicit Editor(const LadImage& image = LadImage()) {
        WriteFile(image.Bytes());
        Start();
        Pass();
        Keys({kOk, kOk});
    }
    void Keys(std::initializer_list<uint8_t> keys) {
        for (uint8_t key : keys) Tap(key);
    }
    void Repeat(uint8_t key, int n) {
        for (int i = 0; i < n; ++i) Tap(key);
    }
    // Cells [from, to) of a program line.
    Bytes Cells(int line, int from, int to) {
        // The program is one flat array, kLineSize bytes to a line, and the line counts from 0.
        // Nothing here checks the range. The result is a copy, so it keeps the old cells when
        // later keys change the program.
        const uint8_t* p = fw().program.data() + line * kLineSize;
        return Bytes(p + from, p + to);
    }
    Bytes Line(int line) { return Cells(line, 0, kLineSize); }
    // The LCD row with the character under a lit cursor put back.
    Bytes Row(int row) {
        // A copy, so that putting the character back does not change what the device shows.
        auto text = fw().lcd_text;
        const LcdCursor& cursor = fw().lcd.cursor;
        // A blink phase of 255 means that the cursor stands in the text in place of the character,
        // which is kept in saved_char. Without this step a row would compare differently according
        // to the blink.
        if (cursor.blink_phase == 255)
            text[LcdCell(cursor.last_row, cursor.last_column)] = cursor.saved_char;
        return Bytes(text.begin() + row * kLcdColumns, text.begin() + (row + 1) * kLcdColumns);
    }
    uint8_t Node() { return fw().menu.current_node; }
    uint8_t Mode() { return fw().editor.mode; }
    int Column() { return fw().menu.cursor_column; }
    int CursorRow() { return fw().menu.cursor_row; }
    // Counts from 0, so 249 is the line shown as 250. It is the top line plus the cursor's row on
    // the LCD.
    int CursorLine() { return fw().editor.cursor_line; }
};

// An editor on line 1 whose cursor has been put on a line and column (the moves are tested
// elsewhere): the row and top line as the moves keep them.
void PlaceCursor(Editor& e, int line, int column, uint8_t mode = EditNavigate) {
    e.fw().editor.top_line = static_cast<uint16_t>(std::min(line, static_cast<int>(kLastTopLine)));
    e.fw().menu.cursor_row = static_cast<uint8_t>(line - e.fw().editor.top_line);
    e.fw().editor.cursor_line = static_cast<uint16_t>(line);
    e.fw().menu.cursor_column = static_cast<uint8_t>(column);
    // Must agree with the cursor's column, since the next step is counted from this one. The
    // fields are written without a key, so neither the LCD nor the icon row is redrawn here.
    e.fw().editor.step_column = static_cast<uint8_t>(column);
    e.fw().editor.mode = mode;
}

TEST(DeviceEditor, OpensOnLineOneOfTheFilesProgramAndShowsIt) {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kQ, 1});
    Editor e(image);
    EXPECT_EQ(e.Node(), kNodeEditor);
    EXPECT_EQ(e.fw().editor.active, 1);
    EXPECT_EQ(e.Mode(), EditNavigate);
    EXPECT_EQ(e.CursorLine(), 0);
    // Numbers show as single glyphs, 209 plus the number: 210 is 1 and 211 is 2. The coil's
    // function 0 shows as 0x94.
    EXPECT_EQ(e.Row(0), (Bytes{'I', 210, kHead, H, H, kHead, H, H, kHead, 0x94, 'Q', 210}));
    EXPECT_EQ(e.Row(1), kEmptyLine);
    // Line 1 in the icon row: 5 dark, the hundreds 0, one dark, the tens 0, the units 1, one dark.
    const Bytes icons(e.fw().icon_row.begin(), e.fw().icon_row.end());
    EXPECT_EQ(icons, (Bytes{0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1,
                            1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0}));
}

// The rung the library's own test saves through the exit menu: NC I2 wired to Q2.
TEST(DeviceEditor, ARungTypedWithTheKeys) {
    Editor e;
    // ALT puts I1 on the line and Z4 turns it into its closed form, code 1. Z3 goes to the number,
    // which Z4 makes 2. Three more Z3 end the choice on column 3 and pass 6 to reach the coil at
    // 10. ALT there gives Q1 with the wire back, and Z3 and Z4 make it Q2.
    e.Keys({kAlt, kZ4, kZ3, kZ4, kZ3, kZ3, kZ3, kAlt, kZ3, kZ4});
    EXPECT_EQ(e.Line(0), (Bytes{1, 2, 0x85, H, H, 0x85, H, H, 0x85, 0, kQ, 2}));
    EXPECT_EQ(e.Row(0), (Bytes{'i', 211, 0x85, H, H, 0x85, H, H, 0x85, 0x94, 'Q', 211}));
    // The choice on the coil number is still open here: one ESC leaves it and the editor together,
    // and Z2 then moves down one row of the exit menu.
    e.Keys({kEsc, kZ2});
    EXPECT_EQ(e.Node(), kNodeEditorExit);
    EXPECT_EQ(e.CursorRow(), 1) << "on SAVE & EXIT";
}

// The three digits do not share one order of segments: 0 is 0x7D in the hundreds and units but
// 0x77 in the tens. The number shown is cursor_line + 1 with leading zeros, so 98 gives 0, 9, 9.
TEST(DeviceEditor, TheLineNumberShowsEachDigitsSegments) {
    const struct Case {
        int cursor_line;
        uint8_t hundreds, tens, units;
    } cases[] = {{0, 0x7D, 0x77, 0x30},  {122, 0x30, 0x3B, 0x7A}, {249, 0x6E, 0x6E, 0x7D},
                 {98, 0x7D, 0x4F, 0x73}, {4, 0x7D, 0x77, 0x5B},   {166, 0x30, 0x7C, 0x70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor_line);
        Editor e;
        e.fw().editor.cursor_line = static_cast<uint16_t>(c.cursor_line);
        ShowLineNumber(e.fw());
        Bytes expected(kIconRowSize, 0);
        for (int k = 0; k < 7; ++k) {
            // Bit 0 of a pattern is the first icon of its digit. The hundreds take icons 5-11, the
            // tens 13-19 and the units 20-26; the others must stay dark.
            expected[5 + k] = (c.hundreds >> k) & 1;
            expected[13 + k] = (c.tens >> k) & 1;
            expected[20 + k] = (c.units >> k) & 1;
        }
        EXPECT_EQ(Bytes(e.fw().icon_row.begin(), e.fw().icon_row.end()), expected);
    }
}

TEST(DeviceEditor, NavigatingVisitsTheElementsAndWrapsAtTheProgramsEnds) {
    Editor e;
    std::vector<int> columns;
    // Three steps visit contact 2, contact 3 and the coil at columns 3, 6 and 10, passing over
    // numbers, connections and the coil's function. The fourth goes to column 0 of the next line.
    for (int i = 0; i < 4; ++i) {
        e.Tap(kZ3);
        columns.push_back(e.Column());
    }
    EXPECT_EQ(columns, (std::vector<int>{3, 6, 10, 0}));
    EXPECT_EQ(e.CursorLine(), 1);
    e.Tap(kZ1);
    EXPECT_EQ(e.Column(), 10) << "left from column 0 goes to the line above's coil";
    EXPECT_EQ(e.CursorLine(), 0);

    e.Tap(kZ4);
    EXPECT_EQ(e.CursorLine(), 249) << "up on line 1 wraps to line 250";
    EXPECT_EQ(e.fw().editor.top_line, kLastTopLine);
    EXPECT_EQ(e.CursorRow(), 3);
    e.Repeat(kZ3, 1);
    EXPECT_EQ(e.CursorLine(), 0) << "right from the coil of line 250 wraps to line 1";
    EXPECT_EQ(e.Column(), 0);
    EXPECT_EQ(e.fw().editor.top_line, 0);

    e.Repeat(kZ2, 5);
    EXPECT_EQ(e.CursorLine(), 5);
    EXPECT_EQ(e.fw().editor.top_line, 2) << "the view scrolls with the cursor on row 4";
    EXPECT_EQ(e.CursorRow(), 3);
    e.Repeat(kZ4, 4);
    EXPECT_EQ(e.CursorLine(), 1);
    EXPECT_EQ(e.fw().editor.top_line, 1);
    EXPECT_EQ(e.CursorRow(), 0);
    // The icons are copied and then drawn afresh from the cursor's line. Equal rows mean that the
    // moves had already brought the number up to date.
    const auto icons = e.fw().icon_row;
    ShowLineNumber(e.fw());
    EXPECT_EQ(e.fw().icon_row, icons) << "the line number follows the cursor";
}

// ALT keeps a known element or puts in the default, I1 for a contact and Q1 for a coil. Going
// left, it turns empty contacts into wire and stops at a used one, whose connection gains the
// right bit and keeps its others. At contact 1 the connection becomes 0x84 if the contact is empty
// and 0x85 if it is used.
TEST(DeviceEditor, AltStartsAChoiceAndCompletesTheWireBack) {
    const struct Case {
        const char* name;
        LineCells before;
        // 0, 1, 2 and 3 presses reach columns 0, 3, 6 and 10.
        int z3_presses;  // to the element column
        Bytes after;
    } cases[] = {
        {"an empty coil takes Q1's contactor, the wire back to contact 1's connection",
         {kNoCell, kNoCell, kNoCell, kNoCoil},
         3,
         {E, E, 0x84, H, H, H, H, H, H, 0, kQ, 1}},
        {"column 3 over an empty contact 1",
         {kNoCell, kNoCell, kNoCell, kNoCoil},
         1,
         {E, E, 0x84, kI, 1, E, E, E, E, E, E, E}},
        {"column 6 over empty contacts",
         {kNoCell, kNoCell, kNoCell, kNoCoil},
         2,
         {E, E, 0x84, H, H, H, kI, 1, E, E, E, E}},
        {"a contact 1 keeps its connection",
         {Contact(kI, 1, E), kNoCell, kNoCell, kNoCoil},
         2,
         {kI, 1, 0x85, H, H, H, kI, 1, E, E, E, E}},
        {"the walk stops at a used contact",
         {Contact(kI, 1), Contact(kM, 3, 0x80 | ConnLeft | ConnUp), kNoCell, kNoCoil},
         3,
         {kI, 1, kHead, kM, 3, 0x80 | ConnLeft | ConnUp | ConnRight, H, H, H, 0, kQ, 1}},
        {"a used element becomes the choice, unchanged",
         {kNoCell, Contact(kT, 5, E), kNoCell, kNoCoil},
         1,
         {E, E, 0x84, kT, 5, E, E, E, E, E, E, E}},
        {"a coil's function stays",
         {kNoCell, kNoCell, kNoCell, {3, kM, 7}},
         3,
         {E, E, 0x84, H, H, H, H, H, H, 3, kM, 7}},
        {"a code outside the table is an empty cell",
         {{31, 9, E}, kNoCell, kNoCell, {9, 77, 2}},
         3,
         {31, 9, 0x85, H, H, H, H, H, H, 0, kQ, 1}},
        {"also on a contact",
         {{31, 9, E}, kNoCell, kNoCell, kNoCoil},
         0,
         {kI, 1, E, E, E, E, E, E, E, E, E, E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        image.Put(0, c.before);
        Editor e(image);
        e.Repeat(kZ3, c.z3_presses);
        e.Tap(kAlt);
        EXPECT_EQ(e.Line(0), c.after);
        EXPECT_EQ(e.Mode(), EditChoose);
        const int column = e.Column();
        // The remembered choice must equal the cell under the cursor, whether ALT put the element
        // in or found it there.
        EXPECT_EQ(e.fw().editor.chosen_element, c.after[column]);
    }
}

TEST(DeviceEditor, TheCoilChoiceShowsItsSymbolAndTheWireBack) {
    Editor e;
    e.Keys({kZ3, kZ3, kZ3, kAlt});
    // The cells hold 0, kQ, 1 for the coil; this checks their glyphs and that the whole wire was
    // redrawn, not just the cell under the cursor.
    EXPECT_EQ(e.Row(0), (Bytes{E, E, 0x84, H, H, H, H, H, H, 0x94, 'Q', 210}));
}

// The element codes offered in turn by Z4 (or Z2) from a choice started on an empty cell.
std::set<uint8_t> Offered(int z3_presses, uint8_t key) {
    Editor e;
    e.Repeat(kZ3, z3_presses);
    e.Tap(kAlt);
    std::set<uint8_t> offered;
    const int column = e.Column();
    // Twice as many keys as there are codes go round the list at least twice. The set drops the
    // repeats, so a code that does not belong in the column shows up wherever in the round it is
    // offered.
    for (int i = 0; i < 2 * kElementCodeCount; ++i) {
        e.Tap(key);
        offered.insert(e.Line(0)[column]);
        EXPECT_EQ(e.Line(0)[column + 1], 1) << "the number starts at 1";
        // A new coil element also starts with function 0, since the functions differ from element
        // to element: T has two and C three.
        if (column == kCoilCode) {
            EXPECT_EQ(e.Line(0)[kCoilFunction], 0);
        }
    }
    return offered;
}

TEST(DeviceEditor, TheElementsOfferedFitTheColumn) {
    std::set<uint8_t> contacts;
    // Contacts are offered every code below kX, the open and the closed forms. Coils get the open
    // form alone, so their codes are even. Z4 and Z2 must offer the same set, as they go through
    // one list in opposite directions.
    for (uint8_t code = 0; code < kX; ++code) contacts.insert(code);
    const std::set<uint8_t> coils = {10, 12, 20, 22, 24, 26, 28, kX};  // T C M Q U V W X
    for (uint8_t key : {kZ4, kZ2}) {
        SCOPED_TRACE(key);
        for (int column_presses : {0, 1, 2}) EXPECT_EQ(Offered(column_presses, key), contacts);
        EXPECT_EQ(Offered(3, key), coils);
    }
}

TEST(DeviceEditor, NumbersAndCoilFunctionsWrapOverTheChosenElement) {
    const struct Case {
        const char* name;
        LineCells line;
        // The first ALT falls on an element already in the line, which it leaves as it is, so the
        // steps start from the number or function given in the case.
        std::initializer_list<uint8_t> keys;  // from column 0 in the navigating state
        int column;
        std::vector<uint8_t> values;  // the cell after each key of `steps`
        std::initializer_list<uint8_t> steps;
    } cases[] = {
        {"M's 1 down to 32 and back",
         {Contact(kM, 1), kNoCell, kNoCell, kNoCoil},
         {kAlt, kZ3},
         1,
         {32, 31, 32, 1, 2},
         {kZ2, kZ2, kZ4, kZ4, kZ4}},
        {"Z's 4 up to 1",
         {kNoCell, Contact(8, 4), kNoCell, kNoCoil},
         {kZ3, kAlt, kZ3},
         4,
         {1, 4, 3},
         {kZ4, kZ2, kZ2}},
        {"a coil number",
         {kNoCell, kNoCell, kNoCell, {0, kQ, 4}},
         {kZ3, kZ3, kZ3, kAlt, kZ3},
         11,
         {1, 4},
         {kZ4, kZ2}},
        {"T's two coil functions",
         {kNoCell, kNoCell, kNoCell, {0, kT, 4}},
         {kZ3, kZ3, kZ3, kAlt, kZ1},
         kCoilFunction,
         {1, 0, 1, 0},
         {kZ4, kZ4, kZ2, kZ2}},
        {"C's three",
         {kNoCell, kNoCell, kNoCell, {0, 12, 4}},
         {kZ3, kZ3, kZ3, kAlt, kZ1},
         kCoilFunction,
         {2, 1, 2, 0},
         {kZ2, kZ2, kZ4, kZ4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        image.Put(0, c.line);
        Editor e(image);
        e.Keys(c.keys);
        // A wrong path to the cell stops the test here, before its values are read from a column
        // the steps never changed.
        ASSERT_EQ(e.Column(), c.column);
        ASSERT_EQ(e.Mode(), EditChoose);
        std::vector<uint8_t> values;
        // The expected values are those after each key, not the one at the start. M1 with Z2 goes
        // below 1 to 32, then 31; Z4 brings back 32 and wraps to 1. C's functions are 0 to 2, so
        // Z2 from 0 gives 2.
        for (uint8_t key : c.steps) {
            e.Tap(key);
            values.push_back(e.Line(0)[c.column]);
        }
        EXPECT_EQ(values, c.values);
    }
}

TEST(DeviceEditor, StepsInAChoiceStayOnTheElementAndLeavingEndsIt) {
    Editor e;
    // The choice covers the element at column 3 and its number at 4. Steps between these cells
    // keep it open; the connection at 5 is no part of it.
    e.Keys({kZ3, kAlt, kZ3});
    EXPECT_EQ(e.Column(), 4);
    EXPECT_EQ(e.Mode(), EditChoose);
    e.Tap(kZ3);
    EXPECT_EQ(e.Column(), 6) << "past the number the choice ends on the next element";
    EXPECT_EQ(e.Mode(), EditNavigate);
    e.Keys({kZ3, kAlt, kZ1});
    EXPECT_EQ(e.Column(), 9) << "the coil's cells: function, element, number";
    EXPECT_EQ(e.Mode(), EditChoose);
    e.Keys({kZ3, kZ3, kZ3});
    EXPECT_EQ(e.Column(), 0) << "past the coil number: the next line";
    EXPECT_EQ(e.CursorLine(), 1);
    EXPECT_EQ(e.Mode(), EditNavigate);
}

TEST(DeviceEditor, AltOnABlockContactsNumberOpensItsParameterScreen) {
    LadImage image;
    image.Line(0, Contact(kI, 2), Contact(kT + 1, 5), kNoCell, kNoCoil);
    Editor e(image);
    // The first ALT opens the choice, Z3 goes to the number, and the second ALT acts on that
    // number.
    e.Keys({kAlt, kZ3, kAlt});
    EXPECT_EQ(e.Node(), kNodeEditor) << "an input has no parameters: the cursor only moves on";
    EXPECT_EQ(e.Column(), 3);
    EXPECT_EQ(e.Mode(), EditNavigate);

    // Both fields are filled with set bits so that what the jump clears can be seen: 0xFF becomes
    // 0xBF, losing bit 0x40, and 0xFE becomes 0xFA, losing bit 0x04. The remaining bits must be
    // left alone.
    e.fw().menu.screen_field_step = 0xFF;
    e.fw().live_run_state = 0xFE;  // every bit but the running one
    e.Keys({kAlt, kZ3, kAlt});
    EXPECT_EQ(e.Node(), kNodeSettingsScreen);
    EXPECT_EQ(e.fw().menu.screen_number, BlockTimer);
    // The contact in the line is kT + 1, but the screen is opened for the block and so gets the
    // even code.
    EXPECT_EQ(e.fw().screen.selected_block_element, kT) << "the normally-open form";
    EXPECT_EQ(e.fw().screen.selected_block_number, 5);
    EXPECT_EQ(e.fw().menu.screen_field_step, 0xBF);
    EXPECT_EQ(e.fw().live_run_state, 0xFA);
    EXPECT_EQ(e.fw().editor.saved_cursor_row, 0);
    EXPECT_EQ(e.fw().editor.saved_cursor_column, 3);
    EXPECT_EQ(e.Column(), 6) << "and the cursor has moved on";
    // Timer 5 has index 4. The image gives it no parameters of its own, so the mark comes from its
    // contact in the program.
    EXPECT_EQ(e.fw().program[kTimerParams + 4 * kTimerParamSize] & BlockUsed, BlockUsed)
        << "the used marks are refreshed";
}

// A connection is 0x80 plus 1 for left, 2 for up, 4 for right and 8 for down. OK on column 3 goes
// back to column 2 and starts with 0x81, as I1 stands to its left. Z3 adds right, making 0x85,
// fills cells 3 and 4, and leaves 0x81 at column 5. Z2 instead adds down, making 0x89, and the
// line below gets up and left, 0x83.
TEST(DeviceEditor, WiresFollowTheBitRules) {
    const struct Case {
        const char* name;
        LineCells line0, line1;
        std::initializer_list<uint8_t> keys;  // from line 1, column 0
        Bytes after0, after1;
        int column;
        uint8_t mode;
    } cases[] = {
        {"a wire starts left of contact 2 and runs right over it",
         {Contact(kI, 1, E), kNoCell, kNoCell, kNoCoil},
         {},
         {kZ3, kOk, kZ3},
         {kI, 1, 0x85, H, H, 0x81, E, E, E, E, E, E},
         kEmptyLine,
         5,
         EditWire},
        {"and on to the coil",
         {Contact(kI, 1, E), kNoCell, kNoCell, {0, kQ, 1}},
         {},
         {kZ3, kOk, kZ3, kZ3, kZ3},
         {kI, 1, 0x85, H, H, 0x85, H, H, 0x85, 0, kQ, 1},
         kEmptyLine,
         kCoilCode,
         EditNavigate},
        {"right onto a used contact ends the wire",
         {Contact(kI, 1, E), kNoCell, Contact(kI, 3, E), kNoCoil},
         {},
         {kZ3, kOk, kZ3, kZ3},
         {kI, 1, 0x85, H, H, 0x85, kI, 3, E, E, E, E},
         kEmptyLine,
         6,
         EditNavigate},
        {"and left onto one",
         {Contact(kI, 1, E), Contact(kI, 2, E), kNoCell, kNoCoil},
         {},
         {kZ3, kZ3, kOk, kZ1},
         {kI, 1, E, kI, 2, 0x81, E, E, E, E, E, E},
         kEmptyLine,
         3,
         EditNavigate},
        {"left over an empty contact",
         {Contact(kI, 1, E), kNoCell, kNoCell, kNoCoil},
         {},
         {kZ3, kZ3, kOk, kZ1},
         {kI, 1, 0x85, H, H, 0x81, E, E, E, E, E, E},
         kEmptyLine,
         2,
         EditWire},
        {"OK ends the wire on the next element",
         {Contact(kI, 1, E), kNoCell, kNoCell, kNoCoil},
         {},
         {kZ3, kOk, kOk},
         {kI, 1, 0x81, E, E, E, E, E, E, E, E, E},
         kEmptyLine,
         3,
         EditNavigate},
        {"down to the next line's connection",
         {Contact(kI, 1, E), kNoCell, kNoCell, kNoCoil},
         {Contact(kI, 2, E), kNoCell, kNoCell, kNoCoil},
         {kZ3, kOk, kZ2},
         {kI, 1, 0x89, E, E, E, E, E, E, E, E, E},
         {kI, 2, 0x83, E, E, E, E, E, E, E, E, E},
         2,
         EditWire},
        {"up again",
         {Contact(kI, 1, E), kNoCell, Contact(kI, 3, E), kNoCoil},
         {kNoCell, Contact(kI, 2, E), kNoCell, kNoCoil},
         {kZ2, kZ3, kZ3, kOk, kZ4},
         {kI, 1, E, E, E, 0x8C, kI, 3, E, E, E, E},
         {E, E, E, kI, 2, 0x83, E, E, E, E, E, E},
         5,
         EditWire},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        image.Put(0, c.line0);
        image.Put(1, c.line1);
        Editor e(image);
        e.Keys(c.keys);
        EXPECT_EQ(e.Line(0), c.after0);
        EXPECT_EQ(e.Line(1), c.after1);
        EXPECT_EQ(e.Column(), c.column);
        // Keys that draw move the cursor by themselves, so the column kept for the steps has to
        // follow, or the next step would start from the wrong cell.
        EXPECT_EQ(e.fw().editor.step_column, c.column) << "the steps count from the cursor";
        EXPECT_EQ(e.Mode(), c.mode);
    }
}

TEST(DeviceEditor, AWireRunsRightOverAnEmptyContactAndDelErasesIt) {
    Editor e;
    e.Keys({kAlt, kZ3, kZ3});  // I1, then the choice ends on column 3
    ASSERT_EQ(e.Column(), 3);
    e.Keys({kOk, kZ3});
    EXPECT_EQ(e.Cells(0, 2, 6), (Bytes{0x85, 0x85, 0x85, 0x81}));
    EXPECT_EQ(e.Row(0)[5], 0x81);
    e.Tap(kDel);
    // The wire goes back to contact 1's connection, which loses its left bit as well and ends as
    // an empty cell, while I1 beside it stays.
    EXPECT_EQ(e.Cells(0, 2, 6), (Bytes{E, E, E, E}));
    EXPECT_EQ(e.Line(0)[0], kI);
    EXPECT_EQ(e.Line(0)[1], 1);
    EXPECT_EQ(e.Column(), 5) << "the cursor and the state stay";
    EXPECT_EQ(e.Mode(), EditWire);
}

// A junction loses just the bit towards the erased wire: coming from the right, 0x8D becomes 0x89,
// and coming from below it becomes 0x85. Plain pieces lose their bits until nothing but 0x80 is
// left. An element ends the walk, so the 0x81 beyond it is not touched.
TEST(DeviceEditor, EraseStopsAtJunctionsAndNeverChangesAnElement) {
    const struct Case {
        const char* name;
        Bytes line0, line1, line2;
        int line, column;  // the cursor, in the wire state
        Bytes after0, after1, after2;
    } cases[] = {
        {"right up to an element, which keeps its code",
         {1, 1, 0x85, 3, 2, 0x81, E, E, E, E, E, E},
         kEmptyLine,
         kEmptyLine,
         0,
         2,
         {1, 1, 0x80, 3, 2, 0x81, E, E, E, E, E, E},
         kEmptyLine,
         kEmptyLine},
        {"a junction stops the walk",
         {E, E, 0x84, H, H, 0x8D, H, H, 0x81, E, E, E},
         kEmptyLine,
         kEmptyLine,
         0,
         8,
         {E, E, 0x84, H, H, 0x89, 0x80, 0x80, 0x80, E, E, E},
         kEmptyLine,
         kEmptyLine},
        {"down a vertical wire, line by line",
         {E, E, 0x8C, E, E, E, E, E, E, E, E, E},
         {E, E, 0x8A, E, E, E, E, E, E, E, E, E},
         {E, E, 0x83, E, E, E, E, E, E, E, E, E},
         0,
         2,
         kEmptyLine,
         kEmptyLine,
         {E, E, 0x81, E, E, E, E, E, E, E, E, E}},
        {"up a vertical wire to a junction",
         {E, E, 0x8D, E, E, E, E, E, E, E, E, E},
         {E, E, 0x82, E, E, E, E, E, E, E, E, E},
         kEmptyLine,
         1,
         2,
         {E, E, 0x85, E, E, E, E, E, E, E, E, E},
         kEmptyLine,
         kEmptyLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        // The cells go straight into the program in memory, after the editor has read its file, so
        // they stand exactly as given when DEL is pressed.
        std::copy(c.line0.begin(), c.line0.end(), e.fw().program.begin());
        std::copy(c.line1.begin(), c.line1.end(), e.fw().program.begin() + kLineSize);
        std::copy(c.line2.begin(), c.line2.end(), e.fw().program.begin() + 2 * kLineSize);
        PlaceCursor(e, c.line, c.column, EditWire);
        e.Tap(kDel);
        EXPECT_EQ(e.Line(0), c.after0);
        EXPECT_EQ(e.Line(1), c.after1);
        EXPECT_EQ(e.Line(2), c.after2);
        EXPECT_EQ(e.CursorLine(), c.line);
        EXPECT_EQ(e.Column(), c.column);
    }
}

TEST(DeviceEditor, AWireNeverLeavesTheFirstOrTheLastLine) {
    Editor e;
    e.Keys({kZ3, kOk});
    ASSERT_EQ(e.Mode(), EditWire);
    e.Tap(kZ4);
    EXPECT_EQ(e.CursorLine(), 0);
    // Contact 1 is empty, so starting the wire set no left bit either, and the connection is still
    // an empty cell.
    EXPECT_EQ(e.Line(0)[2], E) << "nothing drawn upwards from line 1";
    PlaceCursor(e, 248, 2, EditWire);
    e.Tap(kZ2);
    EXPECT_EQ(e.CursorLine(), 249);
    EXPECT_EQ(e.Line(249)[2], 0x80 | ConnUp);
    e.Tap(kZ2);
    EXPECT_EQ(e.CursorLine(), 249) << "the cursor stays on line 250";
    EXPECT_EQ(e.fw().editor.top_line, kLastTopLine);
    // Unchanged by the second key: a down bit here would point to a line that does not exist.
    EXPECT_EQ(e.Line(249)[2], 0x80 | ConnUp);
}

TEST(DeviceEditor, OkOnColumnZeroInsertsALineUnlessTheLastIsUsed) {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kQ, 1});
    image.Rung(1, Contact(kI, 2), {0, kQ, 2});
    const Bytes line0(image.program.begin(), image.program.begin() + kLineSize);
    const Bytes line1(image.program.begin() + kLineSize, image.program.begin() + 2 * kLineSize);
    {
        Editor e(image);
        e.Keys({kZ2, kOk});
        EXPECT_EQ(e.Line(0), line0);
        EXPECT_EQ(e.Line(1), kEmptyLine);
        EXPECT_EQ(e.Line(2), line1);
        EXPECT_FALSE(e.frame.Holding());
    }
    image.Line(249, Contact(kI, 8), kNoCell, kNoCell, kNoCoil);
    const ProgramImage full = image.program;
    for (bool choosing : {false, true}) {
        SCOPED_TRACE(choosing);
        Editor e(image);
        e.Keys({kZ2});
        if (choosing) e.Keys({kAlt});
        // Taken after ALT, so that the comparison covers the OK alone.
        const ProgramImage before = e.fw().program;
        e.Tap(kOk);
        EXPECT_EQ(e.fw().program, before) << "nothing moves";
        EXPECT_TRUE(e.frame.Holding());
        // The first 24 characters are two LCD rows of 12, each filled up with the blank 0x80. The
        // message lasts 950 + 50 = 1000 ms.
        const auto& shown = e.frame.ShownText();
        EXPECT_EQ(std::string(shown.begin(), shown.begin() + 24),
                  "LINE\x80\x80\x80\x80\x80\x80\x80\x80OVERFLOW\x80\x80\x80\x80");
        e.Pass(1, 950);
        EXPECT_TRUE(e.frame.Holding());
        e.Pass(1, 50);
        EXPECT_FALSE(e.frame.Holding()) << "for a second";
        EXPECT_EQ(e.Line(0), Bytes(full.begin(), full.begin() + kLineSize));
    }
}

TEST(DeviceEditor, DelRemovesAnEmptyLineOrTheElementUnderTheCursor) {
    const struct Case {
        const char* name;
        int line, column;
        Bytes line0, line1, line249;
    } cases[] = {
        {"an empty line goes, the lines below move up",
         0,
         0,
         {kI, 2, 0x85, E, E, E, E, E, E, E, E, E},
         kEmptyLine,
         kEmptyLine},
        {"an empty last line stays empty",
         249,
         0,
         kEmptyLine,
         {kI, 2, 0x85, E, E, E, E, E, E, E, E, E},
         kEmptyLine},
        {"contact 1 of a used line",
         1,
         0,
         kEmptyLine,
         {E, E, 0x84, E, E, E, E, E, E, E, E, E},
         kEmptyLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        image.Line(1, Contact(kI, 2, 0x85), kNoCell, kNoCell, kNoCoil);
        Editor e(image);
        PlaceCursor(e, c.line, c.column);
        e.Tap(kDel);
        EXPECT_EQ(e.Line(0), c.line0);
        EXPECT_EQ(e.Line(1), c.line1);
        EXPECT_EQ(e.Line(249), c.line249);
    }

    LadImage image;
    // Removing an element also takes the bits that pointed to it. Without M2 the connection on its
    // left drops right, giving 0x81, and the one on its right drops left, giving 0x84. Removing
    // the coil clears its function too.
    image.Line(0, Contact(kI, 1), Contact(kM, 2), Link(0x85), {1, kM, 3});
    const struct Element {
        int column;
        Bytes after;
    } elements[] = {
        {3, {kI, 1, 0x81, E, E, 0x84, H, H, 0x85, 1, kM, 3}},
        {10, {kI, 1, 0x85, kM, 2, 0x85, H, H, 0x81, E, E, E}},
    };
    for (const Element& c : elements) {
        SCOPED_TRACE(c.column);
        Editor e(image);
        PlaceCursor(e, 0, c.column);
        e.Tap(kDel);
        EXPECT_EQ(e.Line(0), c.after);
    }
}

TEST(DeviceEditor, EscapeLeavesForTheExitMenuKeepingTheEdits) {
    Editor e;
    e.Keys({kZ2, kAlt, kZ3});
    // Set to values that leaving must change: the low four bits of the step are cleared, giving
    // 0xF0, and the lock goes to 0.
    e.fw().menu.screen_field_step = 0xFF;
    e.fw().error_list_lock = 1;
    e.Tap(kEsc);
    EXPECT_EQ(e.Node(), kNodeEditorExit);
    EXPECT_EQ(e.Row(0), (Bytes{'E', 'D', 'I', 'T', E, E, E, E, E, E, E, E}));
    EXPECT_EQ(e.CursorRow(), 0);
    EXPECT_EQ(e.Column(), 0);
    EXPECT_EQ(e.Mode(), EditNavigate);
    EXPECT_EQ(e.fw().editor.active, 0);
    EXPECT_EQ(e.fw().error_list_lock, 0);
    EXPECT_EQ(e.fw().menu.screen_field_step, 0xF0);
    EXPECT_EQ(e.CursorLine(), 0);
    EXPECT_EQ(e.fw().icon_row, (std::array<uint8_t, kIconRowSize>{}));
    EXPECT_EQ(e.Line(1)[0], kI) << "the edit stays in memory";

    // EDIT of the exit menu goes back without reading the file; PROGRAM > EDIT reads it.
    e.Tap(kOk);
    EXPECT_EQ(e.Node(), kNodeEditor);
    EXPECT_EQ(e.fw().editor.resume_edit, 1);
    e.Pass();
    EXPECT_EQ(e.Line(1)[0], kI);
    EXPECT_EQ(e.Row(1)[0], 'I');
    EXPECT_EQ(e.CursorLine(), 0);
    e.fw().editor.resume_edit = 0;
    e.Keys({kEsc, kEsc});
    e.fw().menu.current_node = kNodeProgram;
    e.fw().menu.cursor_row = 0;
    e.Tap(kOk);
    EXPECT_EQ(e.Line(1), kEmptyLine) << "the program read again";
}

TEST(DeviceEditor, AnErrorsLineNearTheEndShowsOnItsRow) {
    Editor e;
    e.fw().editor.top_line = 248;
    e.fw().editor.cursor_line = 248;
    e.fw().menu.cursor_row = 0;
    e.Tap(kZ3);
    EXPECT_EQ(e.fw().editor.top_line, kLastTopLine);
    EXPECT_EQ(e.CursorRow(), 2);
    EXPECT_EQ(e.CursorLine(), 248);
}

TEST(DeviceEditor, CellsOutsideTheTablesShowAsQuestionMarks) {
    LadImage image;
    // A code outside the table shows '?' and its number a blank, since no range is known for it.
    // With a known element the number is judged by itself: M ends at 32, so 33 shows '?' beside
    // the M.
    image.Line(0, {31, 1, E}, {kM, 33, E}, {127, 40, 0x85}, {7, kQ, 99});
    // T has functions 0 and 1, so 2 is one too many.
    image.Line(1, kNoCell, kNoCell, kNoCell, {2, kT, 1});
    image.Line(2, {0x92, 1, E}, {0xA0, 2, E}, kNoCell, kNoCoil);
    Editor e(image);
    EXPECT_EQ(e.Row(0), (Bytes{'?', E, E, 'M', '?', E, '?', E, 0x85, 7, 'Q', '?'}));
    EXPECT_EQ(e.Row(1), (Bytes{E, E, E, E, E, E, E, E, E, 2, 'T', 210}))
        << "a function the element lacks shows its raw byte";
    EXPECT_EQ(e.Row(2), (Bytes{'?', E, E, '?', E, E, E, E, E, E, E, E}))
        << "codes above the wire pieces are no glyphs";
}

// A running program on the live view (PRG RUN of the run menu).
struct LiveView : Editor {
    explicit LiveView(const LadImage& image) : Editor(image) {
        // ESC leaves the editor first. The menu's node is then set by hand around StartRun, and
        // row 3 of the run menu is PRG RUN, which OK opens.
        Keys({kEsc});
        fw().menu.current_node = kNodeRoot;
        StartRun(frame);
        fw().menu.current_node = kNodeRunMenu;
        fw().menu.cursor_row = 3;
        Tap(kOk);
    }
};

LadImage LiveProgram() {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kQ, 1});
    // Two contacts in series, the closed form of I2 and then I3, so Q2 needs I2 off and I3 on.
    image.Line(1, Contact(kI + 1, 2), Link(), Contact(kI, 3), {0, kQ, 2});
    image.Rung(2, Contact(kI, 3), {0, kQ, 3});
    return image;
}

TEST(DeviceEditor, TheLiveViewMarksActiveElements) {
    LiveView v(LiveProgram());
    ASSERT_EQ(v.Node(), kNodeProgramRunView);
    ASSERT_TRUE(v.fw().live_run_state & RunRunning);
    v.frame.UpdateInputs(UnitBase, 0x01);
    v.Pass();
    const uint8_t phase = v.fw().lcd.cursor.blink_phase;
    // Taken from the LCD text as it stands, because the cell under the cursor is checked by
    // itself. It is then set to 'I' so that the rest can be compared as a whole row.
    Bytes row0 = Bytes(v.fw().lcd_text.begin(), v.fw().lcd_text.begin() + kLcdColumns);
    EXPECT_EQ(row0[0], phase == 255 ? 'I' : 0) << "the cursor's solid block while it is off";
    row0[0] = 'I';
    EXPECT_EQ(row0, (Bytes{'I', 170, kHead, H, H, kHead, H, H, kHead, 0x94, 'Q', 170}));
    // An active element shows its number 40 lower: 171 is an active 2 and 211 an idle one. I2 is
    // off, so its closed contact counts as active, while I3 and Q2 are idle.
    EXPECT_EQ(v.Row(1), (Bytes{'i', 171, kHead, H, H, kHead, 'I', 212, kHead, 0x94, 'Q', 211}));
    EXPECT_EQ(v.Row(2), (Bytes{'I', 212, kHead, H, H, kHead, H, H, kHead, 0x94, 'Q', 212}));

    v.frame.UpdateInputs(UnitBase, 0x06);
    v.Pass();
    EXPECT_EQ(v.Row(0)[1], 210);
    EXPECT_EQ(v.Row(0)[11], 210);
    EXPECT_EQ(v.Row(1), (Bytes{'i', 211, kHead, H, H, kHead, 'I', 172, kHead, 0x94, 'Q', 211}));
    EXPECT_EQ(v.Row(2)[11], 172);
}

TEST(DeviceEditor, TheLiveViewMovesTheLineTogglesTheZKeysAndLeavesForTheRunMenu) {
    LiveView v(LiveProgram());
    const ProgramImage program = v.fw().program;
    v.Keys({kZ2, kZ2});
    EXPECT_EQ(v.CursorLine(), 2);
    v.Tap(kZ4);
    EXPECT_EQ(v.CursorLine(), 1);
    // In the editor DEL and OK would change the lines, so the program is compared with the copy
    // taken at the start.
    v.Keys({kZ3, kDel, kOk, kZ1});
    EXPECT_EQ(v.Column(), 0) << "the other keys do nothing here";
    EXPECT_EQ(v.fw().program, program);

    v.Tap(kAlt);
    EXPECT_TRUE(v.fw().menu.zkey_mode);
    EXPECT_EQ(v.Node(), kNodeZKeyScreen);
    // ALT has left for the Z key screen, so the live view is put back by hand to let the second
    // ALT switch the mode off again.
    v.fw().menu.current_node = kNodeProgramRunView;
    v.Tap(kAlt);
    EXPECT_FALSE(v.fw().menu.zkey_mode);
    EXPECT_EQ(v.fw().menu.screen_field_step, 1);

    v.Tap(kEsc);
    EXPECT_EQ(v.Node(), kNodeRunMenu);
    // The cursor returns to the row from which the view was opened.
    EXPECT_EQ(v.CursorRow(), 3);
    EXPECT_EQ(v.Row(3), (Bytes{'P', 'R', 'G', E, 'R', 'U', 'N', E, E, E, E, E}));
    EXPECT_EQ(v.fw().editor.active, 0);
}

}  // namespace
}  // namespace kavro::test
