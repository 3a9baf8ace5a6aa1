// The text messages on the device: the list of active messages as the scan keeps it, and one
// message drawn with its live values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/lcd.h"
#include "emulator/signal_image.h"
#include "emulator/text_messages.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

constexpr uint8_t kI = ElementCode(KindI), kX = ElementCode(KindX);

// I n drives X n for n = 1..8.
LadImage MessagesOnInputs() {
    LadImage image;
    for (int n = 1; n <= 8; ++n)
        image.Rung(n - 1, Contact(kI, static_cast<uint8_t>(n)), {0, kX, static_cast<uint8_t>(n)});
    return image;
}

void PutMessage(LadImage& image, int x, const std::vector<uint8_t>& cells) {
    std::copy(cells.begin(), cells.end(),
              image.program.begin() + kTextMessages + (x - 1) * kTextMessageSize);
}

struct Device : DeviceHarness {
    explicit Device(const LadImage& image) { EXPECT_TRUE(StartRunning(image.Bytes())); }
    // The inputs, then two scans: the coils are driven in the first and read in the second.
    void Inputs(uint8_t inputs) {
        frame.UpdateInputs(UnitBase, inputs);
        Pass(2);
    }
    std::string Shown() {
        fw().lcd.cursor.blink_phase = 0;
        ShowTextMessage(frame);
        return Text();
    }
    std::string Row(int r) { return Shown().substr(12 * r, 12); }
};

TEST(TextMessages, TheHighestActiveMessageShowsFirstAndAMessageGoingOffRebuildsTheList) {
    LadImage image = MessagesOnInputs();
    PutMessage(image, 3, {'T', 'H', 'R', 'E', 'E'});
    PutMessage(image, 7, {'S', 'E', 'V', 'E', 'N'});
    Device d(image);
    d.Inputs(0x44);  // I3 and I7
    EXPECT_EQ(d.fw().messages.active_count, 2);
    EXPECT_EQ(d.fw().messages.shown_message, 6);
    EXPECT_EQ(d.Row(0).substr(0, 5), "SEVEN");
    EXPECT_EQ(d.Row(3).substr(7), "01/02");
    EXPECT_EQ(d.Row(3)[0], 'E') << "the blink phase is off";

    // A held selection stays while the countdown runs ...
    d.io().display_countdown = 10;
    d.fw().messages.selected_position = 2;
    d.Pass();
    EXPECT_EQ(d.fw().messages.shown_message, 6);
    // ... until a message goes off.
    d.Inputs(0x04);
    EXPECT_EQ(d.io().display_countdown, 0);
    EXPECT_EQ(d.fw().messages.shown_message, 6) << "the list is rebuilt in the next scan";
    d.Pass();
    EXPECT_EQ(d.fw().messages.active_count, 1);
    EXPECT_EQ(d.fw().messages.shown_message, 2);
    EXPECT_EQ(d.Row(0).substr(0, 5), "THREE");
    EXPECT_EQ(d.Row(3).substr(7), "01/01");

    d.Inputs(0x00);
    EXPECT_EQ(d.fw().messages.shown_message, kNoMessage);
    EXPECT_EQ(d.fw().messages.active_count, 0);
}

TEST(TextMessages, EmbeddedValuesTakeTheCellsOfTheirFormat) {
    struct Case {
        const char* name;
        std::vector<uint8_t> cells;  // message X1 from cell 0
        std::string row0;            // the first 12 cells shown
    } cases[] = {
        {"timer preset 1 in tenths", {96, 1, 0, 0, 0, 'x'}, "012.3x"},
        {"timer preset 2 in minutes and seconds",
         {96, 1, 0, 2, 0, 'x'},
         "02\x1D"
         "05x"},
        {"timer current value, base of the preset in use", {96, 1, 0, 1}, "000.0"},
        {"counter preset", {96, 2, 1, 0}, "0042"},
        {"counter current value", {96, 2, 1, 1}, "0000"},
        {"analog channel 3", {96, 4, 2, 0}, "0512"},
        {"date", {96, 7, 0, 0, 0, 0, 0, 0, 'x'}, "29/04/11x"},
        {"time",
         {96, 7, 0, 1, 0, 'x'},
         "12\x1D"
         "00x"},
        {"an unknown kind leaves its cell and takes one",
         {'a', 96, 5, 0, 0, 'b'},
         std::string("a\x80\x05\x00\x00"
                     "b",
                     6)},
        {"a counter out of range writes nothing",
         {96, 2, 16, 0, 'x'},
         std::string(4, '\x80') + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image = MessagesOnInputs();
        image.Timer(1, 0, 123, 0x10, 0x0205);
        image.Counter(2, 42, BlockUsed);
        PutMessage(image, 1, c.cells);
        Device d(image);
        d.frame.UpdateVoltage(UnitExtA, 512, 0);
        d.Inputs(0x01);
        ASSERT_EQ(d.fw().messages.shown_message, 0);
        // The LCD as the screen leaves it before the message is drawn: blanks.
        d.fw().lcd_text.fill(kLcdBlank);
        EXPECT_EQ(d.Row(0).substr(0, c.row0.size()), c.row0);
    }
}

TEST(TextMessages, AValueCutOffByTheMessagesEndAndTheCursorMark) {
    LadImage image = MessagesOnInputs();
    std::vector<uint8_t> cells(36, 'z');
    cells[31] = 96;  // a counter from cell 31 gets four cells, up to the end
    cells[32] = 2;
    cells[33] = 1;
    cells[34] = 0;
    image.Counter(2, 7, BlockUsed);
    PutMessage(image, 1, cells);
    Device d(image);
    d.Inputs(0x01);
    d.fw().lcd_text.fill(kLcdBlank);
    EXPECT_EQ(d.Row(2), "zzzzzzz0007z");
    // A mark in the last three cells has no room for its value: it takes one cell.
    cells = std::vector<uint8_t>(36, 'z');
    cells[33] = 96;
    cells[34] = 2;
    std::copy(cells.begin(), cells.end(), d.fw().program.begin() + kTextMessages);
    d.fw().lcd_text.fill(kLcdBlank);
    EXPECT_EQ(d.Row(2).substr(8), "z\x80\x02z");

    // With the blink phase on, the solid block stands at the menu cursor instead of the 'E'.
    d.fw().menu.cursor_row = 3;
    d.fw().menu.cursor_column = 0;
    d.fw().lcd.cursor.blink_phase = 255;
    d.fw().lcd_text.fill(kLcdBlank);
    ShowTextMessage(d.frame);
    EXPECT_EQ(d.fw().lcd_text[36], 0);
}

TEST(TextMessages, TheRunningInputOutputScreenPutsTheCursorOnTheLastRow) {
    Device d(MessagesOnInputs());
    d.fw().menu.current_node = kNodeSettingsScreen;
    d.fw().menu.screen_number = kScreenInputOutput;
    d.fw().menu.screen_field_step = 3;
    d.fw().menu.cursor_row = 1;
    d.fw().menu.cursor_column = 4;
    d.Pass();
    EXPECT_EQ(d.fw().menu.cursor_row, 3);
    EXPECT_EQ(d.fw().menu.cursor_column, 0);

    d.fw().menu.screen_number = 10;  // not on the password screen
    d.fw().menu.cursor_row = 1;
    d.Pass();
    EXPECT_EQ(d.fw().menu.cursor_row, 1);
}

}  // namespace
}  // namespace kavro::test
