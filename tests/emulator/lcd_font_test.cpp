// The device's LCD font: the rules of each class of glyphs over the whole table, and a magnified
// sheet of all 256 glyphs (lcd_font_sheet.ppm in the tests' build folder) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "emulator/lcd_font.h"
#include "tests/support/test_support.h"

namespace kavro::test {
namespace {

using Glyph = std::array<uint8_t, kGlyphWidth>;

Glyph GlyphOf(int code) {
    Glyph glyph{};
    for (int j = 0; j < kGlyphWidth; ++j) glyph[j] = kLcdFont[code * kGlyphWidth + j];
    return glyph;
}

bool Dark(const Glyph& glyph) { return glyph == Glyph{}; }

Glyph Inverted(const Glyph& glyph) {
    Glyph inverted{};
    for (int j = 0; j < kGlyphWidth; ++j) inverted[j] = static_cast<uint8_t>(~glyph[j]);
    return inverted;
}

std::vector<int> Codes(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> codes;
    for (auto [first, last] : ranges)
        for (int code = first; code <= last; ++code) codes.push_back(code);
    return codes;
}

// Whether the glyphs of the codes are all different from each other.
bool AllDistinct(const std::vector<int>& codes) {
    std::set<Glyph> glyphs;
    for (int code : codes) glyphs.insert(GlyphOf(code));
    return glyphs.size() == codes.size();
}

TEST(LcdFont, TheBlankCodesAloneAreDarkAndTheSolidBlockIsAllLit) {
    const std::vector<int> blank = Codes({{0x01, 0x01},
                                          {0x7F, 0x80},
                                          {0x90, 0x91},
                                          {0x9B, 0x9B},
                                          {0x9D, 0xA8},
                                          {0xCA, 0xD0},
                                          {0xF2, 0xF3},
                                          {0xF6, 0xFF}});
    const std::set<int> blank_set(blank.begin(), blank.end());
    for (int code = 0; code < kGlyphCount; ++code) {
        EXPECT_EQ(Dark(GlyphOf(code)), blank_set.count(code) == 1) << "code " << code;
    }
    EXPECT_EQ(GlyphOf(GlyphSolidBlock), Inverted(Glyph{}));
}

// Letters, digits and signs leave column 0, column 6 and the bottom row dark, so neighbouring
// characters stay apart; every one of them is its own.
TEST(LcdFont, TextCharactersAreDistinct5x7InColumns1To5AndBits0To6) {
    const std::vector<int> text = Codes({{0x21, 0x7E}, {0x1D, 0x1F}, {0x9A, 0x9A}});
    for (int code : text) {
        SCOPED_TRACE(code);
        const Glyph glyph = GlyphOf(code);
        EXPECT_FALSE(Dark(glyph));
        EXPECT_EQ(glyph[0], 0);
        EXPECT_EQ(glyph[6], 0);
        for (uint8_t column : glyph) EXPECT_EQ(column & 0x80, 0);
    }
    EXPECT_TRUE(AllDistinct(Codes({{0x21, 0x7E}, {0x1E, 0x1F}, {0x9A, 0x9A}})));
    EXPECT_EQ(GlyphOf(0x1D), GlyphOf(':'));
    // Letters and digits reach the top and bottom rows of the 5 x 7 box between them.
    uint8_t rows = 0;
    for (int code : Codes({{'0', '9'}, {'A', 'Z'}, {'a', 'z'}}))
        for (uint8_t column : GlyphOf(code)) rows |= column;
    EXPECT_EQ(rows, 0x7F);
}

TEST(LcdFont, WirePiecesAreExactlyTheirArmsMeetingAtOnePixel) {
    // The full horizontal line (left and right) gives the row, the full vertical line (up and
    // down) the column.
    const Glyph horizontal = GlyphOf(133), vertical = GlyphOf(138);
    const uint8_t row = horizontal[0];
    ASSERT_EQ(row & (row - 1), 0) << "one row";
    ASSERT_NE(row, 0);
    for (uint8_t column : horizontal) EXPECT_EQ(column, row);
    int meet = -1;
    for (int j = 0; j < kGlyphWidth; ++j) {
        if (vertical[j] != 0) {
            EXPECT_EQ(meet, -1) << "one column";
            EXPECT_EQ(vertical[j], 0xFF);
            meet = j;
        }
    }
    ASSERT_NE(meet, -1);
    const uint8_t above = static_cast<uint8_t>((row << 1) - 1),
                  below = static_cast<uint8_t>(~(row - 1));
    for (int arms = 1; arms <= 15; ++arms) {
        SCOPED_TRACE(arms);
        Glyph expected{};
        for (int j = 0; j < kGlyphWidth; ++j) {
            if (((arms & 1) && j <= meet) || ((arms & 4) && j >= meet)) expected[j] |= row;
        }
        if (arms & 2) expected[meet] |= above;
        if (arms & 8) expected[meet] |= below;
        EXPECT_EQ(GlyphOf(128 + arms), expected);
    }
}

TEST(LcdFont, InverseFormsAreTheirPlainGlyphsInverted) {
    std::vector<std::pair<int, int>> pairs = {{0x93, 'T'}, {0x97, 'A'}, {0x98, 'B'}, {0x99, 'C'}};
    for (int n = 0; n <= 32; ++n) pairs.push_back({0xA9 + n, 0xD1 + n});
    for (int n = 0; n <= 16; ++n) pairs.push_back({0x09 + n, 0xD1 + n});
    for (auto [inverse, plain] : pairs) {
        EXPECT_EQ(GlyphOf(inverse), Inverted(GlyphOf(plain))) << inverse << " of " << plain;
    }
}

// Operand numbers from 10 on are two narrow digits a dark column apart: numbers with the same
// tens share the left three columns, numbers with the same units the right three.
TEST(LcdFont, OperandNumbersAreDistinctAndBuiltOfTwoNarrowDigitsFrom10) {
    EXPECT_TRUE(AllDistinct(Codes({{0xD1, 0xF1}})));
    EXPECT_TRUE(AllDistinct(Codes({{0xA9, 0xC9}})));
    for (int n = 10; n <= 32; ++n) {
        const Glyph glyph = GlyphOf(0xD1 + n);
        EXPECT_EQ(glyph[3], 0) << n;
        for (int m = 10; m <= 32; ++m) {
            const Glyph other = GlyphOf(0xD1 + m);
            const bool same_tens = std::equal(glyph.begin(), glyph.begin() + 3, other.begin());
            const bool same_units = std::equal(glyph.begin() + 4, glyph.end(), other.begin() + 4);
            EXPECT_EQ(same_tens, n / 10 == m / 10) << n << " and " << m;
            EXPECT_EQ(same_units, n % 10 == m % 10) << n << " and " << m;
        }
    }
}

// 16 x 16 cells in code order, row by row; each pixel 4 x 4, lit black on the LCD's green, the
// cells a grey gap apart.
TEST(LcdFont, WritesAMagnifiedGlyphSheet) {
    constexpr int kScale = 4, kGap = 4, kCellWidth = kGlyphWidth * kScale + kGap,
                  kCellHeight = 8 * kScale + kGap;
    constexpr int kWidth = 16 * kCellWidth + kGap, kHeight = 16 * kCellHeight + kGap;
    const std::string header =
        "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
    std::string pixels(static_cast<size_t>(kWidth) * kHeight * 3, '\x60');
    for (int code = 0; code < kGlyphCount; ++code) {
        const Glyph glyph = GlyphOf(code);
        const int left = kGap + code % 16 * kCellWidth, top = kGap + code / 16 * kCellHeight;
        for (int y = 0; y < 8 * kScale; ++y) {
            for (int x = 0; x < kGlyphWidth * kScale; ++x) {
                const bool lit = (glyph[x / kScale] >> (y / kScale)) & 1;
                const size_t at = (static_cast<size_t>(top + y) * kWidth + left + x) * 3;
                pixels[at] = '\x00';
                pixels[at + 1] = lit ? '\x00' : '\xFF';
                pixels[at + 2] = lit ? '\x00' : '\x80';
            }
        }
    }
    const std::string path = KAVRO_TEST_OUTPUT_DIR "/lcd_font_sheet.ppm";
    plinkqv::test::WriteBytes(path, header + pixels);
    EXPECT_EQ(plinkqv::test::ReadBytes(path).size(), header.size() + pixels.size());
}

}  // namespace
}  // namespace kavro::test
