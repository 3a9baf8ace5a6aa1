// The device's parameter and settings screens driven by key scripts: editing digit by digit
// within the limits, the settings written to the memory file, the password steps, the block
// screens and their binders, the run-time input/output screen with the Z-key mode and the text
// messages shown on it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "emulator/lcd.h"
#include "emulator/lcd_font.h"
#include "emulator/menus.h"
#include "emulator/parameter_screens.h"
#include "emulator/run_control.h"
#include "emulator/screen_catalogue.h"
#include "emulator/signal_image.h"
#include "emulator/timer_counter_blocks.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

// Follows a value from the keys to the place where it is kept: ALT opens the selected field, the Z
// keys change its digits or choices, a second ALT commits it to memory, and OK writes it to the
// memory file. ESC takes back an open edit or leaves the screen. Tests therefore read three
// places: the LCD text, the firmware's memory and the bytes of the file. Key scripts count rows
// and fields from where the cursor stands, so the state a script starts from matters. The last
// test checks the screen catalogue without a device.
constexpr uint8_t kZ3 = 0, kEsc = 1, kZ4 = 2, kDel = 3, kAlt = 4, kZ1 = 5, kOk = 6, kZ2 = 7;
constexpr uint8_t kI = ElementCode(KindI), kQ = ElementCode(KindQ), kT = ElementCode(KindT),
                  kC = ElementCode(KindC), kA = ElementCode(KindA), kX = ElementCode(KindX);
// Node 7 is the current node once the block list opens from the root, even while the device is
// stopped.
constexpr uint8_t kNodeBlockScreensRunning = 7, kNodeSettingsExit = 5, kNodeDeleteAll = 34;
// Offsets into the bytes of the memory file: the header at 0, the program at 16 and the settings
// with the Modbus address at 8052.
constexpr int kFileHeader = 0, kFileProgram = 16, kFileComm = 8052;

struct Device : DeviceHarness {
    Device(const LadImage& image, HostLocalTime time = FakePlatform().local) {
        // The clock is set before Start, so the device boots with the date the test chose; the
        // clock screen and its day limits depend on it.
        platform.local = time;
        WriteFile(image.Bytes());
        Start();
        Pass();
    }
    // Each key once; a message held on the LCD is let run out first. A pass after the last
    // serves the node the keys led to.
    void Keys(std::initializer_list<uint8_t> keys) {
        // Because a held message is waited out here, a test that wants to read one uses Tap for
        // the last key and HeldText after it. The closing pass also lets the program scan run, so
        // a check made before the first scan needs Tap as well.
        for (uint8_t key : keys) {
            Settle();
            Tap(key);
        }
        Settle();
        Pass();
    }
    // Returns at once when no message is held; otherwise passes of 500 run until the hold ends,
    // however long the message.
    void Settle() {
        while (frame.Holding()) Pass(1, 500);
    }
    // Typed into the field being edited from its first digit on: Z4 per unit, Z3 to the next.
    void Type(const std::string& digits) {
        // The digits must read 0 beforehand, since Z4 is pressed once per step from '0'. For 1234
        // that makes ten presses of Z4 and three of Z3; no Z3 follows the last digit.
        for (size_t i = 0; i < digits.size(); ++i) {
            for (char c = '0'; c < digits[i]; ++c) Keys({kZ4});
            if (i + 1 < digits.size()) Keys({kZ3});
        }
    }
    uint8_t Node() { return fw().menu.current_node; }
    uint8_t Row() { return fw().menu.cursor_row; }
    uint8_t Screen() { return fw().menu.screen_number; }
    // The LCD text with the character under a blinking cursor glyph put back.
    std::string Shown() {
        std::string text = Text();
        const LcdCursor& cursor = fw().lcd.cursor;
        const int cell = LcdCell(cursor.last_row, cursor.last_column);
        const auto c = static_cast<uint8_t>(text[cell]);
        // A phase of 255 alone isn't enough: if the cell holds something other than a cursor
        // glyph, it has been drawn again since, and saved_char would replace the newer character.
        if (cursor.blink_phase == 255 &&
            (c == GlyphSolidBlock || c == GlyphBlank || c == GlyphSmallArrow))
            text[cell] = static_cast<char>(cursor.saved_char);
        return text;
    }
    std::string ShownRow(int row) { return Shown().substr(12 * row, 12); }
    std::string HeldText() {
        const auto& text = frame.ShownText();
        return std::string(text.begin(), text.end());
    }
};

// A rung for each contact, each on its own line driving Q1.
LadImage UsingContacts(std::initializer_list<Cell> contacts) {
    LadImage image;
    int line = 0;
    for (const Cell& contact : contacts) image.Rung(line++, contact, {0, kQ, 1});
    return image;
}

// The block screens from the root's PARAMETERS entry, while stopped.
const std::initializer_list<uint8_t> kOpenBlockList = {kZ2, kZ2, kOk};
// UTILITIES, then its entry on a row.
std::vector<uint8_t> OpenUtility(int row) {
    // Z4 wraps from PROGRAM up to UTILITIES, so the cursor must be on the root's first row. The
    // entries used are 0 for the clock, 1 for the password, 2 for the extension modules and 3 for
    // the backlight.
    std::vector<uint8_t> keys = {kZ4, kOk};
    for (int i = 0; i < row; ++i) keys.push_back(kZ2);
    keys.push_back(kOk);
    return keys;
}
// Takes the keys as a vector, which Keys can't. Since each key is a Keys call of its own, a pass
// follows every key and not just the last.
void Press(Device& d, const std::vector<uint8_t>& keys) {
    for (uint8_t key : keys) d.Keys({key});
}

TEST(ParameterScreens, DigitEditingKeepsEveryValueWithinItsLimits) {
    HostLocalTime first_of_month = FakePlatform().local;
    // On day 01 a step down leaves the range: the last digit can't turn to 0, as there is no day
    // 00, so it goes to 9.
    first_of_month.day = 1;
    LadImage timer = UsingContacts({Contact(kT, 1)});
    LadImage analog = UsingContacts({Contact(kA, 1)});
    // The constant 1000 lies close under the limit of 1023, so its digits can't turn freely. Z2 on
    // the tens would wrap to 9 and give 1090, so the field shows 1020 instead; on the hundreds no
    // other digit fits behind a leading 1, and the value falls to 0999. Z4 on the first digit of
    // 0999 gives 1000 in place of 1999.
    analog.Analog(1, 1, 2, 0, 1000, BlockUsed | CompareWithConstant);
    struct Case {
        const char* name;
        uint16_t preset;  // of timer 1 when the case is on its screen
        bool on_analog;
        bool on_clock;
        std::vector<uint8_t> keys;
        int row, column;
        std::string shown;
    } cases[] = {
        {"Z4 on the hundreds of 099.9",
         999,
         false,
         false,
         {kZ3, kZ3, kZ3, kZ3, kAlt, kZ4},
         3,
         4,
         "199.9"},
        {"Z4 on the tens of 999.9 wraps that digit",
         9999,
         false,
         false,
         {kZ3, kZ3, kZ3, kZ3, kAlt, kZ3, kZ4},
         3,
         4,
         "909.9"},
        {"Z4 on the tenths steps over the point",
         9999,
         false,
         false,
         {kZ3, kZ3, kZ3, kZ3, kAlt, kZ3, kZ3, kZ4},
         3,
         4,
         "990.9"},
        {"Z2 on the second digit of 1000 of 0-1023",
         0,
         true,
         false,
         {kZ3, kZ3, kZ3, kZ3, kZ3, kAlt, kZ3, kZ2},
         3,
         5,
         "0999"},
        {"Z2 on the third digit of 1000 of 0-1023",
         0,
         true,
         false,
         {kZ3, kZ3, kZ3, kZ3, kZ3, kAlt, kZ3, kZ3, kZ2},
         3,
         5,
         "1020"},
        {"Z4 on the first digit of 0999 of 0-1023",
         0,
         true,
         false,
         {kZ3, kZ3, kZ3, kZ3, kZ3, kAlt, kZ3, kZ2, kZ1, kZ4},
         3,
         5,
         "1000"},
        {"Z2 on the last digit of day 01", 0, false, true, {kAlt, kZ3, kZ2}, 1, 0, "09"},
        {"Z1 wraps from the first digit to the last", 0, false, true, {kAlt, kZ1, kZ4}, 1, 0, "02"},
        {"ESC while editing restores the stored value",
         0,
         true,
         false,
         {kZ3, kZ3, kZ3, kZ3, kZ3, kAlt, kZ3, kZ2, kEsc},
         3,
         5,
         "1000"},
        {"DEL does nothing",
         0,
         true,
         false,
         {kZ3, kZ3, kZ3, kZ3, kZ3, kAlt, kZ3, kDel},
         3,
         5,
         "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image = c.on_analog ? analog : timer;
        // The preset is stored in tenths here: 999 shows as 099.9. Z4 on the tens of 999.9 gives
        // 909.9, so a digit wraps without carrying into its neighbour.
        if (!c.on_analog) image.Timer(1, TimerOnDelay, c.preset);
        Device d(image, c.on_clock ? first_of_month : FakePlatform().local);
        if (c.on_clock)
            Press(d, OpenUtility(0));
        else
            d.Keys(kOpenBlockList);
        ASSERT_EQ(d.Screen(), c.on_clock ? ScreenClock : c.on_analog ? ScreenAnalog : ScreenTimer);
        Press(d, c.keys);
        EXPECT_EQ(d.ShownRow(c.row).substr(c.column, c.shown.size()), c.shown);
        EXPECT_EQ(d.Node(), c.on_clock ? kNodeSettingsScreen : kNodeBlockScreensRunning)
            << "the screen stays";
    }
}

TEST(ParameterScreens, TheEditIsStoredOnlyByItsCommitAndEscapeKeepsTheStoredValue) {
    LadImage image = UsingContacts({Contact(kA, 1)});
    image.Analog(1, 1, 2, 0, 1000, BlockUsed | CompareWithConstant);
    Device d(image);
    d.Keys(kOpenBlockList);
    d.Keys({kZ3, kZ3, kZ3, kZ3, kZ3, kAlt, kZ3, kZ2});
    // Points into the program memory itself, so later reads through it see the commit. The
    // constant is the word 4 bytes into the record of analog block 1.
    const uint8_t* record = d.fw().program.data() + kAnalogParams;
    EXPECT_EQ(Word(record + 4), 1000) << "not before the commit";
    EXPECT_EQ(d.fw().editor.mode, 1) << "the editing cursor";
    d.Keys({kEsc});
    EXPECT_EQ(d.fw().screen.field_editing, 0);
    EXPECT_EQ(d.fw().editor.mode, 0);
    // ESC ended the edit but kept the field selected, so ALT opens it again without the five
    // steps.
    d.Keys({kAlt, kZ3, kZ2, kAlt});
    EXPECT_EQ(Word(record + 4), 999);
    EXPECT_EQ(d.fw().editor.mode, 0);
}

TEST(SettingsScreens, OkWritesTheSettingToTheMemoryFile) {
    {
        SCOPED_TRACE("Modbus slave address");
        Device d(LadImage{});
        const std::string before = d.FileBytes();
        d.Keys({kOk, kZ4, kOk});  // PROGRAM, MODBUS COFG
        ASSERT_EQ(d.Screen(), ScreenModbus);
        EXPECT_EQ(d.ShownRow(0).substr(8, 3), "001") << "the bad address was made 1";
        d.Keys({kAlt, kZ3, kZ4, kZ3, kZ4, kAlt, kOk});  // 001 to 012
        const std::string after = d.FileBytes();
        // 12 is stored as 0C 00, low byte first, and the length is given because the literal holds
        // a zero byte. The bytes on both sides of the address must not change, which is why the
        // file was read before the edit.
        EXPECT_EQ(after.substr(kFileComm + 60, 2), std::string("\x0C\x00", 2));
        EXPECT_EQ(after.substr(kFileComm, 60), before.substr(kFileComm, 60));
        EXPECT_EQ(after.substr(kFileComm + 62, 2), before.substr(kFileComm + 62, 2));
        EXPECT_EQ(d.Node(), kNodeProgram);
        EXPECT_EQ(d.Row(), 3) << "on MODBUS COFG";
    }
    {
        SCOPED_TRACE("backlight OFF");
        Device d(LadImage{});
        Press(d, OpenUtility(3));
        ASSERT_EQ(d.Screen(), ScreenBacklight);
        EXPECT_EQ(d.ShownRow(3).substr(4, 4), "AUTO");
        // Two steps of Z4 go from AUTO to OFF, which is stored as 2 in header byte 3. The shorter
        // text is padded to four cells, so nothing of AUTO stays behind it.
        d.Keys({kAlt, kZ4, kZ4, kAlt});
        EXPECT_EQ(d.ShownRow(3).substr(4, 4), "OFF\x80");
        d.Keys({kOk});
        EXPECT_EQ(d.FileBytes()[kFileHeader + 3], 2);
        EXPECT_EQ(d.Node(), kNodeUtilities);
        EXPECT_EQ(d.Row(), 3);
    }
    {
        SCOPED_TRACE("extension module B");
        Device d(LadImage{});
        Press(d, OpenUtility(2));
        ASSERT_EQ(d.Screen(), ScreenExtensions);
        d.Keys({kZ3, kAlt, kZ4, kAlt});
        EXPECT_EQ(static_cast<uint8_t>(d.ShownRow(3)[4]), 152) << "B selected shows inverse";
        d.Keys({kOk});
        EXPECT_EQ(d.FileBytes()[kFileHeader + 4], 2);
        EXPECT_EQ(d.Row(), 2);
    }
}

TEST(SettingsScreens, TheClockScreenHoldsTheDayToTheMonthAndTakesOverTheDate) {
    Device d(LadImage{}, {2012, 1, 31, 9, 30, 15, 2});
    Press(d, OpenUtility(0));
    ASSERT_EQ(d.Screen(), ScreenClock);
    EXPECT_EQ(d.ShownRow(1).substr(0, 8), "31/01/12");
    EXPECT_EQ(d.ShownRow(3).substr(0, 5),
              "09\x1D"
              "30");
    d.Keys({kZ3, kAlt, kZ3, kZ4, kAlt});  // the month to 02
    EXPECT_EQ(d.ShownRow(1).substr(0, 8), "29/02/12") << "February of a leap year";
    // Tap leaves the message on the LCD, so the clock is read before Settle lets further time
    // pass.
    d.Tap(kOk);
    EXPECT_EQ(d.io().clock.weekday, 3) << "29 February 2012 is a Wednesday";
    EXPECT_EQ(d.fw().clock_snapshot.day, 29);
    d.Settle();
    EXPECT_EQ(d.Node(), kNodeUtilities);
    EXPECT_EQ(d.Row(), 0);
}

TEST(SettingsScreens, TheExitMenuSavesOrRereadsTheHeader) {
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "SAVE & EXIT" : "EXIT");
        Device d(LadImage{});
        Press(d, OpenUtility(3));
        // ESC with the edit committed but not written leads to the exit menu instead of straight
        // back. Its second item writes the header; its third reads it again from the file, which
        // puts byte 3 back to 0.
        d.Keys({kAlt, kZ4, kZ4, kAlt, kEsc});
        EXPECT_EQ(d.Node(), kNodeSettingsExit);
        EXPECT_EQ(d.Row(), 0);
        EXPECT_EQ(d.fw().header[3], 2) << "the edit is in memory";
        if (save)
            d.Keys({kZ2, kOk});
        else
            d.Keys({kZ2, kZ2, kOk});
        EXPECT_EQ(d.fw().header[3], save ? 2 : 0);
        EXPECT_EQ(d.FileBytes()[kFileHeader + 3], save ? 2 : 0);
        EXPECT_EQ(d.Node(), kNodeUtilities);
        EXPECT_EQ(d.Row(), 3);
    }
}

LadImage WithPassword(uint16_t word) {
    LadImage image;
    // 1234 is stored low byte first as D2 04, followed by the mode, 2 for a password that is set.
    PutWord(image.header.data(), word);
    image.header[kHeaderPasswordMode] = 2;
    return image;
}

TEST(PasswordScreens, SettingCheckingAndClearingThePassword) {
    {
        SCOPED_TRACE("1234 on the screen that sets one");
        Device d(LadImage{});
        Press(d, OpenUtility(1));
        ASSERT_EQ(d.Screen(), kScreenPasswordChange);
        EXPECT_EQ(static_cast<uint8_t>(d.ShownRow(3)[10]), 27);
        d.Keys({kAlt});
        d.Type("1234");
        d.Keys({kAlt, kOk});
        EXPECT_EQ(d.FileBytes().substr(kFileHeader, 3), std::string("\xD2\x04\x02", 3));
        EXPECT_EQ(d.Node(), kNodeUtilities);
        EXPECT_EQ(d.Row(), 1);
    }
    {
        SCOPED_TRACE("the right entry opens the node it guards");
        Device d(WithPassword(1234));
        d.Keys({kOk});
        ASSERT_EQ(d.Screen(), kScreenPassword);
        EXPECT_EQ(static_cast<uint8_t>(d.ShownRow(3)[10]), 26);
        d.Keys({kAlt});
        d.Type("1234");
        d.Keys({kAlt, kOk});
        EXPECT_EQ(d.Node(), kNodeProgram);
        EXPECT_EQ(d.fw().menu.password_entry, 0);
    }
    {
        SCOPED_TRACE("1234 on the entry screen clears it");
        Device d(WithPassword(1234));
        d.Keys({kZ4, kOk, kAlt});  // UTILITIES asks first
        d.Type("1234");
        d.Keys({kAlt, kOk});
        ASSERT_EQ(d.Node(), kNodeUtilities);
        // With a password set, the same utilities entry opens the screen that asks for it, and the
        // right entry there clears it: both password bytes and the mode become 0.
        d.Keys({kZ2, kOk, kAlt});
        ASSERT_EQ(d.Screen(), kScreenPassword);
        d.Type("1234");
        d.Keys({kAlt, kOk});
        EXPECT_EQ(d.FileBytes().substr(kFileHeader, 3), std::string(3, '\0'));
        EXPECT_EQ(d.Node(), kNodeUtilities);
    }
}

TEST(PasswordScreens, DeleteAllAfterTheFourthWrongPasswordErasesTheDevice) {
    Device d(WithPassword(1234));
    // The first wrong entry is 1000. Keys waits out the refusal, and the cursor is back on PROGRAM
    // afterwards, so the same five keys serve for the next attempt.
    for (int attempt = 0; attempt < 4; ++attempt) d.Keys({kOk, kAlt, kZ4, kAlt, kOk});
    ASSERT_EQ(d.Node(), kNodeDeleteAll);
    d.Keys({kOk});
    EXPECT_EQ(d.Node(), kNodeRoot);
    EXPECT_EQ(d.fw().menu.password_failures, 0);
    EXPECT_EQ(d.FileBytes().substr(kFileHeader, 3), std::string(3, '\0'));
}

TEST(PasswordScreens, AWrongPasswordIsRefusedAndTheFourthLeadsToDeleteAll) {
    struct Case {
        const char* name;
        std::vector<uint8_t> keys;  // from the root to the password screen
        uint8_t row;                // of the refused entry
    } cases[] = {
        {"PROGRAM", {kOk}, 0},
        {"PARAMETERS", {kZ2, kZ2, kOk}, 2},
        {"UTILITIES", {kZ4, kOk}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image = WithPassword(1234);
        // T1 is in use so that PARAMETERS gets as far as the password; without a block it would
        // show the special functions message.
        image.Rung(0, Contact(kT, 1), {0, kQ, 1});
        Device d(image);
        for (int attempt = 1; attempt <= 4; ++attempt) {
            SCOPED_TRACE(attempt);
            Press(d, c.keys);
            ASSERT_EQ(d.Screen(), kScreenPassword);
            d.Keys({kAlt, kZ4, kAlt});
            d.Tap(kOk);
            EXPECT_EQ(d.HeldText().substr(0, 7), "INVALID");
            d.Settle();
            if (attempt < 4) {
                EXPECT_EQ(d.Node(), kNodeRoot);
                EXPECT_EQ(d.Row(), c.row);
                EXPECT_EQ(d.fw().menu.password_failures, attempt);
                d.Keys({kZ2});  // away from the row and back to the first
                // The scripts in cases count from row 0, and Z2 alone can end elsewhere: from row
                // 2 it leads to 3.
                d.fw().menu.cursor_row = 0;
            }
        }
        EXPECT_EQ(d.Node(), kNodeDeleteAll);
        EXPECT_EQ(d.fw().menu.password_failures, 4);
        EXPECT_EQ(d.Shown().substr(0, 11),
                  "DELETE\x80"
                  "ALL!");
    }
}

TEST(BlockScreens, TheTimerBinderFollowsThePhaseAndTheTimeBase) {
    {
        SCOPED_TRACE("function D: field 10 chooses the preset shown");
        LadImage image = UsingContacts({Contact(kT, 1)});
        image.Timer(1, TimerCyclic, 100, 0x00, 200);
        Device d(image);
        d.Keys(kOpenBlockList);
        EXPECT_EQ(d.ShownRow(0).substr(0, 1), "D");
        EXPECT_EQ(d.ShownRow(3).substr(4, 5), "010.0");
        EXPECT_EQ(d.ShownRow(3).substr(10, 2), "OF");
        // Five steps end on field 10 and not on 5, so Z3 passes over some of the field numbers in
        // between.
        d.Keys({kZ3, kZ3, kZ3, kZ3, kZ3});
        EXPECT_EQ(d.fw().screen.selected_field, 10);
        d.Keys({kAlt, kZ4, kAlt});
        EXPECT_EQ(d.ShownRow(3).substr(4, 5), "020.0");
        EXPECT_EQ(d.ShownRow(3).substr(10, 2), "ON");
    }
    {
        SCOPED_TRACE("committing a time base zeroes the preset and shows its fields");
        LadImage image = UsingContacts({Contact(kT, 1)});
        // The high nibble 2 is there to show that a commit replaces just the time base: 0x20
        // becomes 0x21. The preset 123 goes to 0 with it, since the same word reads as another
        // time under the new base.
        image.Timer(1, TimerOnDelay, 123, 0x20);
        Device d(image);
        d.Keys(kOpenBlockList);
        d.Keys({kZ3, kZ3, kZ3, kAlt, kZ4, kAlt});
        const uint8_t* record = d.fw().program.data() + kTimerParams;
        EXPECT_EQ(record[1], 0x21) << "the low nibble, the other kept";
        EXPECT_EQ(Word(record + 3), 0);
        EXPECT_EQ(d.ShownRow(3).substr(0, 3), "M\x1DS");
        EXPECT_EQ(d.ShownRow(3).substr(4, 5),
                  "00\x1D"
                  "00");
        EXPECT_EQ(d.fw().screen_timer, 0) << "the scan publishes this timer's base";
    }
}

TEST(BlockScreens, TheBlockFieldsMoveBetweenUsedBlocks) {
    {
        SCOPED_TRACE("Z4 on the letter over the kinds in use");
        Device d(UsingContacts({Contact(kT, 1), Contact(kC, 1), Contact(kA, 1)}));
        d.Keys(kOpenBlockList);
        EXPECT_EQ(d.Screen(), ScreenCounter) << "the list opens on counter 1";
        const struct {
            uint8_t screen;
            uint8_t letter;
        } visits[] = {{ScreenAnalog, 'A'}, {ScreenTimer, 'T'}, {ScreenCounter, 'C'}};
        for (const auto& visit : visits) {
            d.Keys({kAlt, kZ4, kAlt});
            d.Pass();
            EXPECT_EQ(d.Screen(), visit.screen);
            const ScreenField& letter = ScreenOf(visit.screen)->fields[0];
            EXPECT_EQ(d.ShownRow(letter.row)[letter.Column()], visit.letter);
        }
    }
    {
        SCOPED_TRACE("an unused number commits to the next used one");
        Device d(UsingContacts({Contact(kT, 1), Contact(kT, 5)}));
        d.Keys(kOpenBlockList);
        // Z4 turns 1 into 2, which no contact uses, so the commit goes on to 5.
        d.Keys({kZ3, kAlt, kZ4, kAlt});
        EXPECT_EQ(d.fw().screen.selected_block_number, 5);
        EXPECT_EQ(d.ShownRow(0)[11], '5');
    }
    {
        SCOPED_TRACE("analog block comparing with its constant");
        LadImage image = UsingContacts({Contact(kA, 1)});
        image.Analog(1, 1, 2, 0, 321, BlockUsed | CompareWithConstant);
        Device d(image);
        d.Keys(kOpenBlockList);
        EXPECT_EQ(d.ShownRow(3).substr(0, 3), "ABS");
        EXPECT_EQ(d.ShownRow(3).substr(5, 4), "0321");
    }
    {
        SCOPED_TRACE("no block used: the list says so and stays at the root");
        Device d(UsingContacts({Contact(kI, 1)}));
        d.Keys({kZ2, kZ2});
        d.Tap(kOk);
        EXPECT_EQ(d.HeldText().substr(0, 7), "SPECIAL");
        d.Settle();
        EXPECT_EQ(d.Node(), kNodeRoot);
    }
}

TEST(BlockScreens, ABlockOfAnotherKindThanTheScreenIsNeverBound) {
    // Timer 14 selected while the analog screen (12 blocks) is shown: committing its number binds
    // no block field, so nothing past the analog blocks' values is read.
    Device d(UsingContacts({Contact(kA, 1), Contact(kT, 14)}));
    d.Keys(kOpenBlockList);
    d.fw().menu.screen_number = ScreenAnalog;
    d.fw().screen.selected_block_element = kT;
    d.fw().screen.selected_block_number = 14;
    d.fw().screen.selected_field = 1;
    // The first ALT opens the number and the second commits it unchanged, which is enough to reach
    // the binder. Fields 0 and 1, the letter and the number, may stay bound; from 2 on nothing may
    // be.
    d.Keys({kAlt, kAlt});
    ASSERT_EQ(d.fw().screen.selected_block_number, 14);
    const auto& values = d.fw().screen.field_values;
    for (size_t i = 2; i < values.size(); ++i) EXPECT_EQ(values[i], nullptr) << "field " << i;
}

TEST(BlockScreens, OkFromTheBlockListWritesTheProgram) {
    Device d(UsingContacts({Contact(kC, 1)}));
    d.Keys(kOpenBlockList);
    // Z3 twice selects the preset, and Z4 on its first digit turns 0000 into 1000. The commit
    // reaches the program in memory while the file still holds zeros; OK then writes 1000 as E8
    // 03.
    d.Keys({kZ3, kZ3, kAlt, kZ4, kAlt});
    EXPECT_EQ(d.FileBytes().substr(kFileProgram + kCounterParams + 1, 2), std::string(2, '\0'));
    d.Keys({kOk});
    EXPECT_EQ(d.FileBytes().substr(kFileProgram + kCounterParams + 1, 2), "\xE8\x03");
    EXPECT_EQ(d.Node(), kNodeRoot);
    EXPECT_EQ(d.Row(), 2) << "on PARAMETERS";
}

TEST(BlockScreens, ABlockScreenOfTheEditorLeadsBackToTheCell) {
    // T1 as the second contact of line 2.
    LadImage image;
    image.Line(2, Link(), Contact(kT, 1), Link(), {0, kQ, 1});
    Device d(image);
    // PROGRAM, EDIT; down two lines, right to the second contact; ALT chooses, Z3 steps onto its
    // number and ALT there opens the timer's screen.
    d.Keys({kOk, kOk, kZ2, kZ2, kZ3, kAlt, kZ3, kAlt});
    EXPECT_EQ(d.Node(), kNodeSettingsScreen);
    EXPECT_EQ(d.Screen(), ScreenTimer);
    d.Pass();
    EXPECT_EQ(d.ShownRow(0)[10], 'T');
    d.Keys({kEsc});
    EXPECT_EQ(d.Node(), 18);
    EXPECT_EQ(d.Row(), 2);
    EXPECT_EQ(d.fw().menu.cursor_column, 3);
    EXPECT_EQ(d.fw().editor.step_column, 3);
}

TEST(BlockScreens, WhileRunningTheLockedFieldsOfAProtectedBlockAreNeverSelected) {
    LadImage image = UsingContacts({Contact(kT, 1)});
    image.Timer(1, TimerOnDelay, 50, 0, 0, BlockUsed | BlockLocked);
    Device d(image);
    d.Keys({kZ2, kOk, kOk});  // RUN, CONTINUE
    ASSERT_TRUE(d.fw().live_run_state & RunRunning);
    d.Keys({kEsc, kZ2, kZ2, kOk});  // the run menu's PAR RUN
    ASSERT_EQ(d.Screen(), ScreenTimer);
    EXPECT_TRUE(d.fw().live_run_state & RunProtected);
    // Three steps forward, three back and one forward try both directions. With the block locked,
    // the selection must stay on fields 0 and 1, the letter and the number, and may not reach the
    // preset.
    for (uint8_t key : {kZ3, kZ3, kZ3, kZ1, kZ1, kZ1, kZ3}) {
        d.Keys({key});
        EXPECT_LE(d.fw().screen.selected_field, 1);
    }
    d.Keys({kEsc});
    EXPECT_EQ(d.Node(), kNodeRunMenu);
    EXPECT_EQ(d.Row(), 2);
}

// I1 drives Q1.
LadImage InputToOutput() { return UsingContacts({Contact(kI, 1)}); }

HostLocalTime WednesdayAfternoon() { return {2011, 5, 4, 14, 5, 0, 3}; }

std::string Glyphs(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

TEST(RunTimeScreens, TheInputOutputScreenShowsTheTerminalsAndTheClock) {
    Device d(InputToOutput(), WednesdayAfternoon());
    d.frame.UpdateInputs(UnitBase, 0x01);
    d.Keys({kZ2, kOk});
    // Tap keeps the screen as it is before the first scan; the closing pass of Keys would already
    // switch Q1 on.
    d.Tap(kOk);  // CONTINUE
    EXPECT_FALSE(d.Output(UnitBase, 0)) << "not scanned yet";
    // In these rows terminal n shows as 209 + n while off and 169 + n while on: I1 reads 170 and
    // I2 reads 211.
    EXPECT_EQ(d.ShownRow(0), Glyphs({'I', 170, 211, 212, 213, 214, 215, 216, 217, 128, 128, 128}));
    d.Pass();
    EXPECT_TRUE(d.Output(UnitBase, 0));
    EXPECT_EQ(d.ShownRow(1).substr(10), "WE");
    EXPECT_EQ(d.ShownRow(2), Glyphs({'Q', 170, 211, 212, 213, 128, 128, '1', '4', 29, '0', '5'}));
    EXPECT_EQ(d.ShownRow(3).substr(0, 3), "ESC");
}

TEST(RunTimeScreens, AltSwitchesTheZKeyModeOnAndOff) {
    Device d(InputToOutput());
    d.Keys({kZ2, kOk, kOk});
    d.Keys({kAlt});
    EXPECT_EQ(d.Node(), kNodeZKeyScreen);
    EXPECT_TRUE(d.fw().menu.zkey_mode);
    EXPECT_EQ(d.ShownRow(0).substr(0, 2), Glyphs({'Z', 210}));
    const int z3 = KindSignalBase(d.fw(), KindZ) + 2;
    // The key is set and reset by hand instead of tapped, so it is still down when the signal is
    // checked.
    d.frame.SetNewKeyCode(kZ3);
    d.Pass(2);
    EXPECT_TRUE(d.Signal(z3)) << "held, the key drives Z3";
    EXPECT_EQ(static_cast<uint8_t>(d.ShownRow(2)[1]), 172);
    d.frame.ResetNewKeyCode(kZ3);
    d.Pass();
    EXPECT_FALSE(d.Signal(z3));
    d.Keys({kAlt});
    EXPECT_FALSE(d.fw().menu.zkey_mode);
    EXPECT_EQ(d.Node(), kNodeSettingsScreen);
    EXPECT_EQ(d.Screen(), kScreenInputOutput);
    EXPECT_EQ(d.fw().menu.back_target, kNodeRunMenu);

    // Switched on from the running program view (ESC to the run menu, PRG RUN), ALT leads back
    // there, the view redrawn.
    d.Keys({kEsc, kZ4, kOk});
    ASSERT_EQ(d.Node(), 19);
    d.Keys({kAlt});
    EXPECT_TRUE(d.fw().menu.zkey_mode);
    EXPECT_EQ(d.Node(), kNodeZKeyScreen);
    d.Keys({kAlt});
    EXPECT_FALSE(d.fw().menu.zkey_mode);
    EXPECT_EQ(d.Node(), 19);
    EXPECT_EQ(d.ShownRow(0)[0], 'I');
}

// I n drives X n for n = 1..8; I8 also keeps timer 1 in use.
LadImage MessagesOnInputs() {
    LadImage image;
    for (int n = 1; n <= 8; ++n)
        image.Rung(n - 1, Contact(kI, static_cast<uint8_t>(n)), {0, kX, static_cast<uint8_t>(n)});
    image.Rung(8, Contact(kT, 1), {0, kQ, 1});
    return image;
}
void PutMessage(LadImage& image, int x, const std::vector<uint8_t>& cells) {
    // Messages are counted from 1, and cells not given keep what the image had. More cells than
    // kTextMessageSize would run into the next message.
    std::copy(cells.begin(), cells.end(),
              image.program.begin() + kTextMessages + (x - 1) * kTextMessageSize);
}

struct RunningMessages : Device {
    explicit RunningMessages(const LadImage& image) : Device(image) {
        Keys({kZ2, kOk, kOk});
        // A failure here is recorded but doesn't end the test, since gtest's fatal assertions
        // can't be used in a constructor.
        EXPECT_TRUE(fw().live_run_state & RunRunning);
    }
    void Inputs(uint8_t inputs) {
        frame.UpdateInputs(UnitBase, inputs);
        Pass(2);
    }
};

TEST(RunTimeScreens, TheMessageAreaShowsTheSelectedMessage) {
    LadImage image = MessagesOnInputs();
    PutMessage(image, 3, {'T', 'H', 'R', 'E', 'E'});
    PutMessage(image, 7, {'S', 'E', 'V', 'E', 'N'});
    RunningMessages d(image);
    // 0x44 sets bits 2 and 6, inputs 3 and 7. With both messages active the one with the higher
    // number comes first, as 01/02.
    d.Inputs(0x44);
    EXPECT_EQ(d.ShownRow(0).substr(0, 5), "SEVEN");
    EXPECT_EQ(d.ShownRow(3).substr(7), "01/02");
    d.Keys({kZ4});
    EXPECT_EQ(d.ShownRow(0).substr(0, 5), "THREE");
    EXPECT_EQ(d.ShownRow(3).substr(7), "02/02");
    // Two steps back from 02/02 lead past the first message to position 0, which stands for no
    // message: the input line shows, with I3 on as 172.
    d.Keys({kZ2, kZ2});
    EXPECT_EQ(d.fw().messages.selected_position, 0);
    EXPECT_EQ(d.ShownRow(0).substr(0, 4), Glyphs({'I', 210, 211, 172})) << "the plain screen";
    d.Keys({kZ4});
    EXPECT_EQ(d.ShownRow(3).substr(7), "01/02");
    // With X7 gone, the one remaining message takes its place, and the count becomes 01/01.
    d.Inputs(0x04);
    d.Pass();
    EXPECT_EQ(d.ShownRow(0).substr(0, 5), "THREE");
    EXPECT_EQ(d.ShownRow(3).substr(7), "01/01");
    d.Inputs(0x00);
    d.Pass();
    EXPECT_EQ(d.ShownRow(0)[0], 'I') << "the template again once no message is active";
    EXPECT_EQ(d.ShownRow(3).substr(0, 3), "ESC");
}

TEST(RunTimeScreens, EmbeddedValuesOnTheScreen) {
    struct Case {
        const char* name;
        std::vector<uint8_t> cells;
        std::string row0;
    } cases[] = {
        {"a timer in minutes and seconds",
         {96, 1, 0, 0, 0, 'x'},
         "02\x1D"
         "05x"},
        {"a date over eight cells", {96, 7, 0, 0, 0, 0, 0, 0, 'x'}, "29/04/11x"},
        // What the screen drew in that cell stays: input 1, which is on.
        {"an unknown kind leaves its cell",
         {'a', 96, 5, 0, 0, 'b'},
         std::string("a\xAA\x05\x00\x00"
                     "b",
                     6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image = MessagesOnInputs();
        // The word 0x0205 under time base 1 reads as 02 minutes and 05 seconds. In the message it
        // takes five cells from the marker 96 on, and the x behind it shows that nothing more is
        // overwritten.
        image.Timer(1, TimerOnDelay, 0x0205, 0x01);
        // 36 cells are three rows of 12; the fourth row carries the message count.
        std::vector<uint8_t> cells(36, 128);
        std::copy(c.cells.begin(), c.cells.end(), cells.begin());
        PutMessage(image, 1, cells);
        RunningMessages d(image);
        d.Inputs(0x01);
        EXPECT_EQ(d.ShownRow(0).substr(0, c.row0.size()), c.row0);
    }
}

TEST(RunTimeScreens, AltOnAnEmbeddedPresetOpensItsBlockAndEscReturns) {
    LadImage image = MessagesOnInputs();
    image.Timer(1, TimerOnDelay, 50);
    std::vector<uint8_t> cells(36, 128);
    cells[0] = 'P';
    cells[1] = 96, cells[2] = 1, cells[3] = 0, cells[4] = 0;      // timer 1, preset 1
    cells[14] = 96, cells[15] = 1, cells[16] = 0, cells[17] = 1;  // its current value
    PutMessage(image, 1, cells);
    RunningMessages d(image);
    d.Inputs(0x01);
    d.Keys({kZ3});
    EXPECT_EQ(d.Row(), 0);
    EXPECT_EQ(d.fw().menu.cursor_column, 1);
    d.Keys({kZ3});
    EXPECT_EQ(d.Row(), 1) << "the next embedded value";
    EXPECT_EQ(d.fw().menu.cursor_column, 2);
    d.Keys({kAlt});
    EXPECT_EQ(d.Node(), kNodeSettingsScreen) << "a current value opens nothing";
    d.Keys({kZ1});
    d.Keys({kAlt});
    d.Pass();
    EXPECT_EQ(d.Node(), kNodeBlockScreensRunning);
    EXPECT_EQ(d.Screen(), ScreenTimer);
    EXPECT_EQ(d.fw().screen.selected_field, 5);
    EXPECT_EQ(d.Row(), 3);
    EXPECT_EQ(d.fw().menu.cursor_column, 4);
    d.Keys({kZ3});
    EXPECT_EQ(d.fw().screen.selected_field, 5) << "only the preset may be chosen";
    d.Keys({kEsc});
    d.Pass();
    EXPECT_EQ(d.Node(), kNodeSettingsScreen);
    EXPECT_EQ(d.Screen(), kScreenInputOutput);
    EXPECT_EQ(d.fw().screen.message_jump, 0);
    EXPECT_EQ(d.ShownRow(0)[0], 'P');
}

TEST(ScreenCatalogue, EveryFieldStaysInsideTheLcdAndTheTexts) {
    for (int s = 0; s < kScreenCount; ++s) {
        SCOPED_TRACE(s);
        const ParameterScreen& screen = ParameterScreenTable[s];
        EXPECT_LE(screen.field_count, kMaxScreenFields);
        for (int i = 0; i < screen.field_count; ++i) {
            SCOPED_TRACE(i);
            const ScreenField& f = screen.fields[i];
            EXPECT_LT(f.row, kLcdRows);
            EXPECT_LE(f.Column() + f.Width() + (f.type == FieldColonDigits ? 1 : 0), kLcdColumns);
            if (f.Conditional()) {
                // Control gives the field that a conditional one depends on by its index, so it
                // must lie on the same screen.
                EXPECT_LT(f.Control(), screen.field_count);
            }
            const bool has_texts = f.type <= FieldLowChoice || f.type == FieldChoice;
            if (has_texts) {
                // A mask has two texts; the other kinds have one for each value from 0 to the
                // maximum. The last text must still end inside the table of field texts.
                const int texts = f.type == FieldMask ? 2 : f.Maximum() + 1;
                EXPECT_LE(f.text + texts * f.length, kFieldTextSize);
            }
        }
    }
    // The tests above use field numbers such as 5 and 10. A field added or taken away can shift
    // them, and a changed count shows it.
    EXPECT_EQ(ParameterScreenTable[ScreenTimer].field_count, 21);
    EXPECT_EQ(ParameterScreenTable[ScreenAnalog].field_count, 12);
    EXPECT_EQ(ParameterScreenTable[kScreenInputOutput].field_count, 17);
}

}  // namespace
}  // namespace kavro::test
