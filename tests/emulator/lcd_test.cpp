// The device LCD: the text fill, the cursor blink, the refresh stream and the pixels the emulated
// controller draws, the held message and the number formatting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "emulator/lcd.h"
#include "emulator/lcd_font.h"
#include "tests/emulator/device_harness.h"

namespace kavro::test {
namespace {

constexpr uint32_t kMark = 0x12345678;  // a pixel nothing has drawn
constexpr uint32_t kBackground = 0xFF00FF80;
constexpr uint32_t kLitSegment = 0xFFFFFFFF;

// The 48 bytes of the text buffer, each given row padded with blanks.
std::string Rows(std::initializer_list<std::string> rows) {
    // The text is 4 rows of 12. "ABC" gets 9 blanks to end its row, and the last line adds the 36
    // of the other rows. A row of more than 12 characters makes the count wrap round, and
    // std::string throws.
    std::string text;
    for (const std::string& row : rows) text += row + std::string(12 - row.size(), '\x80');
    return text + std::string(48 - text.size(), '\x80');
}

std::string TextOf(const Firmware& fw) {
    return std::string(fw.lcd_text.begin(), fw.lcd_text.end());
}

TEST(LcdShowText, FillsTheRowsBreakingAtLineEndsAndStoppingAtTheEnd) {
    // After 12 characters the text already stands at the start of the next row, so a 13 there uses
    // up that row and X lands on row 2. In the fourth case the first 13 leaves row 0 blank, the
    // second ends the row of AB, and the third leaves row 2 blank, which puts CD on row 3.
    const struct Case {
        const char* name;
        std::string text;
        std::string rows;
    } cases[] = {
        {"a short text", "ABC", Rows({"ABC"})},
        {"12 characters, 13 and X", "ABCDEFGHIJKL\rX", Rows({"ABCDEFGHIJKL", "", "X"})},
        {"14 characters run on", "ABCDEFGHIJKLMN", Rows({"ABCDEFGHIJKL", "MN"})},
        {"a 13 at column 0 and once a row", "\rAB\r\rCD", Rows({"", "AB", "", "CD"})},
        {"a NUL ends the text", std::string("AB\0CD", 5), Rows({"AB"})},
        {"an empty text", "", Rows({})},
        {"more than 48 characters", std::string(50, 'A'), std::string(48, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fw = std::make_unique<Firmware>();
        // A cell that LcdShowText leaves alone would still read Z, so the blanks in the expected
        // rows must really have been written.
        fw->lcd_text.fill('Z');
        LcdShowText(*fw, c.text.c_str());
        EXPECT_EQ(TextOf(*fw), c.rows);
    }
}

// A started device whose cursor sits on row 1, column 3 over the 'D' of "ABCDEFG", with the blink
// counter and the tick's half step cleared so that the cursor comes on after 12 cycles.
struct BlinkingDevice {
    explicit BlinkingDevice(uint8_t editor_mode) {
        // Starting and the first pass come before the set-up, so whatever they leave in the mode,
        // the cursor and the text is replaced here.
        h.Start();
        h.Pass();
        h.fw().editor.mode = editor_mode;
        h.fw().menu.cursor_row = 1;
        h.fw().menu.cursor_column = 3;
        // The leading 13 skips row 0, which puts A at column 0 of row 1 and D at column 3, under
        // the cursor.
        LcdShowText(h.fw(), "\rABCDEFG");
        h.io().blink_counter = 0;
        h.io().half_tick = 0;
    }
    uint8_t Cursor() { return h.fw().lcd_text[LcdCell(1, 3)]; }

    DeviceHarness h;
};

TEST(LcdBlinkCursor, TheEditorStatesGlyphComesAndGoesEvery600ms) {
    const struct Case {
        uint8_t editor_mode;
        uint8_t glyph;
    } cases[] = {{0, GlyphSolidBlock}, {1, GlyphBlank}, {2, GlyphSmallArrow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor_mode);
        BlinkingDevice device(c.editor_mode);
        ASSERT_FALSE(device.h.frame.Holding());
        // A pass is 50 ms by default, so 11 passes end one short of the change at 600 ms. Checking
        // on both sides of each change fixes the exact cycle.
        device.h.Pass(11);
        EXPECT_EQ(device.Cursor(), 'D') << "550 ms";
        device.h.Pass();
        EXPECT_EQ(device.Cursor(), c.glyph) << "600 ms";
        device.h.Pass(11);
        EXPECT_EQ(device.Cursor(), c.glyph) << "1150 ms";
        device.h.Pass();
        EXPECT_EQ(device.Cursor(), 'D') << "1200 ms";
    }
}

// What replaces a lit cursor stays when the cursor goes off: a text shown (even one with the
// cursor's glyph there) or a digit a screen writes in place.
TEST(LcdBlinkCursor, WhatReplacesALitCursorStays) {
    // With the arrow the cell holds the same byte before and after the text is shown, so its value
    // alone cannot tell that the text under the cursor has changed.
    const struct Case {
        const char* name;
        uint8_t shown;
        bool as_text;
    } cases[] = {
        {"a text", 'Q', true},
        {"a text with the arrow", GlyphSmallArrow, true},
        {"a digit written in place", '7', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlinkingDevice device(2);
        device.h.Pass(12);
        ASSERT_EQ(device.Cursor(), GlyphSmallArrow);
        // The 13 and three letters bring the shown glyph to row 1, column 3, exactly where the
        // cursor is lit.
        const char text[] = {'\r', 'A', 'B', 'C', static_cast<char>(c.shown), '\0'};
        if (c.as_text)
            LcdShowText(device.h.fw(), text);
        else
            device.h.fw().lcd_text[LcdCell(1, 3)] = c.shown;
        // The cursor goes off in these 12 passes. Putting back the D from before it was lit would
        // fail the check that follows.
        device.h.Pass(12);
        EXPECT_EQ(device.Cursor(), c.shown) << "the cursor goes off";
        device.h.Pass(12);
        EXPECT_EQ(device.Cursor(), GlyphSmallArrow) << "and on again";
        device.h.Pass(12);
        EXPECT_EQ(device.Cursor(), c.shown);
    }
}

// A started device whose cycles draw into a 200 x 200 surface of marked pixels. The clock stands
// still, so no tick runs and the cursor never blinks into the picture.
class LcdSurface : public ::testing::Test {
protected:
    void SetUp() override {
        h.Start();
        // The surface is set only after the start, so that nothing drawn during it can touch the
        // marked pixels.
        h.surface = &surface;
        ASSERT_FALSE(h.frame.Holding());
    }
    void Cycles(int n) { h.Pass(n, 0); }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * 200 + x]; }

    // The order of the members matters: the surface takes its pointer from the pixels, and the
    // harness, declared last, is destroyed first, while the surface it points to still exists. The
    // 800 is 200 pixels of 4 bytes.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(200 * 200, kMark);
    KavroSurface surface{pixels.data(), 200, 200, 800};
    DeviceHarness h;
};

TEST_F(LcdSurface, TheFirstPictureSendsRow0ThroughTheIconRowThenTheNextDrawsIt) {
    // Twelve cycles are one whole picture, and none of it reaches the lines of text row 0. Cycle
    // 13 is the first step of the second picture.
    Cycles(12);
    for (int y = 137; y <= 148; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(At(x, y), kMark) << x << ", " << y;

    // A blank first character makes background the expected colour at each pixel it draws.
    h.fw().lcd_text[0] = kLcdBlank;
    Cycles(1);
    // The character's 8 pixel rows are spread over the 12 lines from 137 to 148, which leaves 139,
    // 142, 144 and 147 undrawn. Its columns are spaced unevenly in the same way.
    for (int x : {20, 22, 23, 25, 27, 28, 30})
        for (int y : {137, 138, 140, 141, 143, 145, 146, 148})
            EXPECT_EQ(At(x, y), kBackground) << x << ", " << y;
    for (int y = 130; y < 160; ++y) EXPECT_EQ(At(21, y), kMark) << "x 21 is between columns";
    for (int y : {136, 139, 142, 144, 147, 149}) EXPECT_EQ(At(20, y), kMark) << y;
}

TEST_F(LcdSurface, TextRowsStartAt137_150_163_176AndEndAtX156) {
    h.fw().lcd_text.fill(kLcdBlank);
    // Two pictures are needed, because the first one does not draw text row 0.
    Cycles(24);
    // Rows are 13 lines apart and 12 lines high, so the line above each one, such as 149 above
    // 150, keeps its mark.
    for (int top : {137, 150, 163, 176}) {
        SCOPED_TRACE(top);
        EXPECT_EQ(At(20, top - 1), kMark);
        EXPECT_EQ(At(20, top), kBackground);
        EXPECT_EQ(At(156, top), kBackground) << "the margin's last column";
    }
    for (int y = 0; y < 200; ++y) {
        EXPECT_EQ(At(157, y), kMark) << y;
        for (int x = 0; x < 20; ++x) EXPECT_EQ(At(x, y), kMark) << x << ", " << y;
    }
}

TEST_F(LcdSurface, APictureIs12StepsOfThisStreamWithOrWithoutASurface) {
    // Each text row takes two steps of 84 data bytes, and the last four steps send 7 each: 8 x 84
    // + 4 x 7 = 700 bytes a picture. Commands come only with the second step of a text row and
    // with the last step of the picture.
    const struct Step {
        int data_bytes;
        std::vector<uint8_t> commands;
    } picture[12] = {
        {84, {}}, {84, {0xB1, 0x11, 0x00}},
        {84, {}}, {84, {0xB2, 0x11, 0x00}},
        {84, {}}, {84, {0xB3, 0x11, 0x00}},
        {84, {}}, {84, {0xB8, 0x15, 0x06}},
        {7, {}},  {7, {}},
        {7, {}},  {7, {0xA2, 0xA1, 0xC8, 0x26, 0x81, 0x20, 0x2F, 0xB0, 0x11, 0x00}},
    };
    h.surface = nullptr;
    for (int cycle = 0; cycle < 24; ++cycle) {
        SCOPED_TRACE(cycle);
        // The first picture runs without a surface and the second with one, and both are held to
        // the same table.
        if (cycle == 12) h.surface = &surface;
        Cycles(1);
        const LcdStepLog& step = h.fw().lcd.controller.step;
        const Step& expected = picture[cycle % 12];
        EXPECT_EQ(step.data_bytes, expected.data_bytes);
        // This stops the test before the count is used as the end of a range in the command
        // buffer.
        ASSERT_EQ(step.command_count, expected.commands.size());
        EXPECT_EQ(
            std::vector<uint8_t>(step.commands.begin(), step.commands.begin() + step.command_count),
            expected.commands);
    }
}

// The icon row's byte that lights one segment, a pixel the segment's pen covers and one just
// past the segment's end point, which the line does not draw.
TEST_F(LcdSurface, AnIconByteLightsItsSegmentAndAZeroErasesIt) {
    const struct Case {
        const char* name;
        int icon_byte;
        int lit_x, lit_y;
        int past_x, past_y;
    } cases[] = {
        {"digit 1, segment 6", 11, 128, 120, 130, 120},
        {"digit 2, column 99: segment 5", 13, 141, 123, 141, 125},
        {"digit 2, column 101: segment 0", 15, 134, 121, 135, 125},
        {"digit 3, segment 6", 26, 149, 121, 150, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The surface is not marked afresh between the cases, so the pixel past the end must also
        // stay clear of all that earlier cases drew.
        h.fw().icon_row.fill(0);
        h.fw().icon_row[c.icon_byte] = 1;
        Cycles(12);
        EXPECT_EQ(At(c.lit_x, c.lit_y), kLitSegment);
        EXPECT_EQ(At(c.past_x, c.past_y), kMark);
        h.fw().icon_row[c.icon_byte] = 0;
        // A whole picture is run again, so that the step with this icon byte comes round and draws
        // the segment in the background colour.
        Cycles(12);
        EXPECT_EQ(At(c.lit_x, c.lit_y), kBackground);
    }
}

TEST_F(LcdSurface, AHeldMessageStreamsTheBuffersOfItsStart) {
    h.fw().icon_row[11] = 1;  // digit 1's top segment
    LcdShowText(h.fw(), "HELD");
    const std::string held = TextOf(h.fw());
    // The delay counts in units of 10 microseconds. The buffers are changed only after this call,
    // so the shown picture can be told from the live one.
    h.frame.Delay(100000);  // 1000 ms
    h.fw().icon_row[11] = 0;
    LcdShowText(h.fw(), "LIVE");
    // Twelve passes of 50 ms make 600 of the 1000 ms, so the message is still held, and they are
    // also one full picture, enough to draw the icon. The 8 passes further down bring the time to
    // 1000 ms and end the hold.
    h.Pass(12);
    ASSERT_TRUE(h.frame.Holding());
    EXPECT_EQ(At(128, 120), kLitSegment);
    EXPECT_EQ(std::string(h.frame.ShownText().begin(), h.frame.ShownText().end()), held);
    EXPECT_EQ(TextOf(h.fw()), Rows({"LIVE"})) << "the live buffer is the firmware's";
    h.Pass(8);
    ASSERT_FALSE(h.frame.Holding());
    // One more full picture is needed before the live icon row reaches the surface.
    h.Pass(12);
    EXPECT_EQ(At(128, 120), kBackground);
    EXPECT_EQ(h.frame.ShownText(), h.fw().lcd_text);
}

TEST(LcdSurfaceClipping, ASmallSurfaceIsWrittenOnlyInside) {
    // A 100 x 140 surface at column 10, row 5 of a 120 x 150 buffer.
    std::vector<uint32_t> buffer(120 * 150, kMark);
    // The pitch is that of the whole buffer, 120 pixels of 4 bytes, not of the 100 pixel surface.
    // Pixels drawn past the right edge therefore land in the buffer's own margin, where the marks
    // show them.
    KavroSurface surface{buffer.data() + 5 * 120 + 10, 100, 140, 120 * 4};
    DeviceHarness h;
    h.Start();
    h.surface = &surface;
    h.fw().lcd_text.fill(kLcdBlank);
    // Lit segments reach x 128 and beyond, outside the width of 100, so the segment lines are
    // tested for clipping as well as the text.
    h.fw().icon_row.fill(1);
    h.Pass(24, 0);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool inside = y >= 5 && y < 145 && x >= 10 && x < 110;
            if (!inside) {
                ASSERT_EQ(buffer[y * 120 + x], kMark) << x << ", " << y;
            }
        }
    EXPECT_EQ(buffer[(5 + 137) * 120 + 10 + 20], kBackground);
    EXPECT_EQ(buffer[(5 + 138) * 120 + 10 + 99], kBackground) << "the last pixel inside";
}

// The number helpers write their places only: each buffer has guard bytes after them.
TEST(LcdNumbers, DigitsAndADecimalPointFillTheirPlacesOnly) {
    std::string out;
    const auto fresh = [&out] {
        out.assign(6, '#');
        return reinterpret_cast<uint8_t*>(out.data());
    };
    // Only the lowest digits that fit are kept: 12345 in 4 places loses its 1.
    FormatDigits(fresh(), 12345, 4);
    EXPECT_EQ(out, "2345##");
    FormatDigits(fresh(), 7, 3);
    EXPECT_EQ(out, "007###");
    FormatDigits(fresh(), 65535, 5);
    EXPECT_EQ(out, "65535#");
    // The length counts the point, and the last argument is the point's place counted from 1. Five
    // places hold four digits, so 56789 becomes 6789 and then 678.9.
    FormatDecimalPoint(fresh(), 1234, 5, 4);
    EXPECT_EQ(out, "123.4#");
    FormatDecimalPoint(fresh(), 56789, 5, 4);
    EXPECT_EQ(out, "678.9#");
    FormatDecimalPoint(fresh(), 5, 4, 2);
    EXPECT_EQ(out, "0.05##");

    const uint8_t digits[] = {1, 2, 3, 4, 5};
    DigitsToText(fresh(), digits, 5);
    EXPECT_EQ(out, "12345#");
    // The point takes one of the five places, so the fifth digit is left out.
    DigitsToTextPoint(fresh(), digits, 5, 4);
    EXPECT_EQ(out, "123.4#");
    DigitsToTextPoint(fresh(), digits, 5, 2);
    EXPECT_EQ(out, "1.234#");
}

TEST(LcdNumbers, SplitAndJoinRoundTripInNOrNMinus1Places) {
    for (const uint8_t flag : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(flag);
        // A flag that is set gives one place fewer, so 65535 keeps only 5535 and joins back to
        // that.
        const int places = flag ? 4 : 5;
        for (const uint16_t value : std::initializer_list<uint16_t>{0, 7, 1234, 9999, 65535}) {
            SCOPED_TRACE(value);
            // The 99 shows both errors: a place that was not filled fails the limit of 9, and a
            // digit written too far replaces the 99 after the last place.
            uint8_t digits[6] = {99, 99, 99, 99, 99, 99};
            SplitDigits(digits, value, 5, flag);
            for (int i = 0; i < places; ++i) EXPECT_LE(digits[i], 9);
            EXPECT_EQ(digits[places], 99) << "past the places";
            EXPECT_EQ(JoinDigits(digits, 5, flag), value % (flag ? 10000 : 100000));
        }
    }
    uint8_t digits[5] = {};
    // The round trip would also pass with the digits in reverse order, so this fixes the highest
    // digit first, with leading zeros.
    SplitDigits(digits, 1234, 5, 0);
    EXPECT_EQ(std::vector<uint8_t>(digits, digits + 5), (std::vector<uint8_t>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace kavro::test
