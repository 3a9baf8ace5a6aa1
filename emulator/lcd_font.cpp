// The device's LCD font. Every glyph is drawn below as a picture, '#' a lit pixel and '.' a dark
// one, top row first, several glyphs side by side a space apart; the column bytes are made from
// the pictures when this file compiles, and a picture of the wrong size or with another character
// does not compile. Letters, digits and the signs are 5 x 7 pictures put into columns 1-5 and bits
// 0-6 of their cells; the symbols are whole 7 x 8 cells. The ladder's wire pieces, the inverse
// (light on dark) forms and the operand numbers are derived from their parts.
#include "lcd_font.h"

#include <span>
#include <string_view>
#include <type_traits>

namespace kavro {
namespace {

using Glyph = std::array<uint8_t, kGlyphWidth>;
using FontBytes = std::remove_const_t<decltype(kLcdFont)>;
using Picture = std::span<const std::string_view>;

// Where the pictures of a strip go in their cells.
struct Placement {
    int width, height;  // of one picture
    int left, top;      // the cell column and bit of its top-left pixel
};
constexpr Placement kText{.width = 5, .height = 7, .left = 1, .top = 0};
constexpr Placement kCell{.width = 7, .height = 8, .left = 0, .top = 0};

// clang-format off
// 0x02-0x08: the corner wedges and the triangles up, down and right
constexpr std::string_view kWedges[] = {
    "####### ####### ....... ....... ....... ....... ##.....",
    "######. .###### #...... ......# ...#... ####### ####...",
    "#####.. ..##### ##..... .....## ..###.. .#####. ######.",
    "####... ...#### ###.... ....### ..###.. .#####. #######",
    "###.... ....### ####... ...#### .#####. ..###.. ######.",
    "##..... .....## #####.. ..##### .#####. ..###.. ####...",
    "#...... ......# ######. .###### ####### ...#... ##.....",
    "....... ....... ####### ####### ....... ....... .......",
};

// 0x1A-0x1C: padlock closed and open, the small arrow (the editor's cursor)
constexpr std::string_view kPadlocksAndCursor[] = {
    "..###.. ..###.. .......",
    ".#...#. .#...#. ..#....",
    ".#...#. .....#. ..##...",
    ".#...#. .....#. ..###..",
    "####### ####### ..##...",
    "###.### ###.### ..#....",
    "####### ####### .......",
    "....... ....... .......",
};

// 0x1E-0x1F: greater-or-equal, less-or-equal
//     >=    <=
constexpr std::string_view kOrderSigns[] = {
    ".#... ...#.",
    "..#.. ..#..",
    "...#. .#...",
    "..#.. ..#..",
    ".#... ...#.",
    "..... .....",
    "##### #####",
};

// 0x20: the right-pointing arrow (the texts blank with 128, not with this code)
constexpr std::string_view kArrow[] = {
    ".......",
    "....#..",
    ".....#.",
    "#######",
    ".....#.",
    "....#..",
    ".......",
    ".......",
};

// 0x21-0x2F
//     !     "     #     $     %     &     '     (     )     *     +     ,     -     .     /
constexpr std::string_view kPunctuation[] = {
    "..#.. .#.#. .#.#. ..#.. ##... .##.. ..#.. ...#. .#... ..... ..... ..... ..... ..... .....",
    "..#.. .#.#. .#.#. .#### ##..# #..#. ..#.. ..#.. ..#.. ..#.. ..#.. ..... ..... ..... ....#",
    "..#.. .#.#. ##### #.#.. ...#. #.#.. .#... .#... ...#. #.#.# ..#.. ..... ..... ..... ...#.",
    "..#.. ..... .#.#. .###. ..#.. .#... ..... .#... ...#. .###. ##### ..... ##### ..... ..#..",
    "..#.. ..... ##### ..#.# .#... #.#.# ..... .#... ...#. #.#.# ..#.. .##.. ..... ..... .#...",
    "..... ..... .#.#. ####. #..## #..#. ..... ..#.. ..#.. ..#.. ..#.. ..#.. ..... .##.. #....",
    "..#.. ..... .#.#. ..#.. ...## .##.# ..... ...#. .#... ..... ..... .#... ..... .##.. .....",
};

// 0x30-0x39
//     0     1     2     3     4     5     6     7     8     9
constexpr std::string_view kDigits[] = {
    ".###. ..#.. .###. ##### ...#. ##### ..##. ##### .###. .###.",
    "#...# .##.. #...# ...#. ..##. #.... .#... ....# #...# #...#",
    "#..## ..#.. ....# ..#.. .#.#. ####. #.... ...#. #...# #...#",
    "#.#.# ..#.. ...#. ...#. #..#. ....# ####. ..#.. .###. .####",
    "##..# ..#.. ..#.. ....# ##### ....# #...# .#... #...# ....#",
    "#...# ..#.. .#... #...# ...#. #...# #...# .#... #...# ...#.",
    ".###. .###. ##### .###. ...#. .###. .###. .#... .###. .##..",
};

// 0x3A-0x40
//     :     ;     <     =     >     ?     @
constexpr std::string_view kPunctuation2[] = {
    "..... ..... ...#. ..... .#... .###. .###.",
    ".##.. .##.. ..#.. ..... ..#.. #...# #...#",
    ".##.. .##.. .#... ##### ...#. ....# ....#",
    "..... ..... #.... ..... ....# ...#. .##.#",
    ".##.. .##.. .#... ##### ...#. ..#.. #.#.#",
    ".##.. ..#.. ..#.. ..... ..#.. ..... #.#.#",
    "..... .#... ...#. ..... .#... ..#.. .###.",
};

// 0x41-0x4D
//     A     B     C     D     E     F     G     H     I     J     K     L     M
constexpr std::string_view kCapitals1[] = {
    ".###. ####. .###. ####. ##### ##### .###. #...# .###. ..### #...# #.... #...#",
    "#...# #...# #...# #...# #.... #.... #...# #...# ..#.. ...#. #..#. #.... ##.##",
    "#...# #...# #.... #...# #.... #.... #.... #...# ..#.. ...#. #.#.. #.... #.#.#",
    "##### ####. #.... #...# ####. ####. #.### ##### ..#.. ...#. ##... #.... #.#.#",
    "#...# #...# #.... #...# #.... #.... #...# #...# ..#.. ...#. #.#.. #.... #...#",
    "#...# #...# #...# #...# #.... #.... #...# #...# ..#.. #..#. #..#. #.... #...#",
    "#...# ####. .###. ####. ##### #.... .#### #...# .###. .##.. #...# ##### #...#",
};

// 0x4E-0x5A
//     N     O     P     Q     R     S     T     U     V     W     X     Y     Z
constexpr std::string_view kCapitals2[] = {
    "#...# .###. ####. .###. ####. .#### ##### #...# #...# #...# #...# #...# #####",
    "#...# #...# #...# #...# #...# #.... ..#.. #...# #...# #...# #...# #...# ....#",
    "##..# #...# #...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. .#.#. ...#.",
    "#.#.# #...# ####. #...# ####. .###. ..#.. #...# #...# #.#.# ..#.. ..#.. ..#..",
    "#..## #...# #.... #.#.# #.#.. ....# ..#.. #...# #...# #.#.# .#.#. ..#.. .#...",
    "#...# #...# #.... #..#. #..#. ....# ..#.. #...# .#.#. #.#.# #...# ..#.. #....",
    "#...# .###. #.... .##.# #...# ####. ..#.. .###. ..#.. .#.#. #...# ..#.. #####",
};

// 0x5B-0x60
//     [     \     ]     ^     _     `
constexpr std::string_view kPunctuation3[] = {
    ".###. ..... .###. ..#.. ..... .#...",
    ".#... #.... ...#. .#.#. ..... ..#..",
    ".#... .#... ...#. #...# ..... ...#.",
    ".#... ..#.. ...#. ..... ..... .....",
    ".#... ...#. ...#. ..... ..... .....",
    ".#... ....# ...#. ..... ..... .....",
    ".###. ..... .###. ..... ##### .....",
};

// 0x61-0x6D
//     a     b     c     d     e     f     g     h     i     j     k     l     m
constexpr std::string_view kSmall1[] = {
    "..... #.... ..... ....# ..... ..##. ..... #.... ..#.. ...#. #.... .##.. .....",
    "..... #.... ..... ....# ..... .#..# ..... #.... ..... ..... #.... ..#.. .....",
    ".###. #.##. .###. .##.# .###. .#... .#### #.##. .##.. ..##. #..#. ..#.. ##.#.",
    "....# ##..# #.... #..## #...# ###.. #...# ##..# ..#.. ...#. #.#.. ..#.. #.#.#",
    ".#### #...# #.... #...# ##### .#... .#### #...# ..#.. ...#. ##... ..#.. #.#.#",
    "#...# #...# #...# #...# #.... .#... ....# #...# ..#.. #..#. #.#.. ..#.. #...#",
    ".#### ####. .###. .#### .###. .#... .###. #...# .###. .##.. #..#. .###. #...#",
};

// 0x6E-0x7A
//     n     o     p     q     r     s     t     u     v     w     x     y     z
constexpr std::string_view kSmall2[] = {
    "..... ..... ..... ..... ..... ..... .#... ..... ..... ..... ..... ..... .....",
    "..... ..... ..... ..... ..... ..... .#... ..... ..... ..... ..... ..... .....",
    "#.##. .###. ####. .##.# #.##. .###. ###.. #...# #...# #...# #...# #...# #####",
    "##..# #...# #...# #..## ##..# #.... .#... #...# #...# #...# .#.#. #...# ...#.",
    "#...# #...# ####. .#### #.... .###. .#... #...# #...# #.#.# ..#.. .#### ..#..",
    "#...# #...# #.... ....# #.... ....# .#..# #..## .#.#. #.#.# .#.#. ....# .#...",
    "#...# .###. #.... ....# #.... ####. ..##. .##.# ..#.. .#.#. #...# .###. #####",
};

// 0x7B-0x7E
//     {     |     }     ~
constexpr std::string_view kPunctuation4[] = {
    "...#. ..#.. .#... .....",
    "..#.. ..#.. ..#.. .....",
    "..#.. ..#.. ..#.. .#...",
    ".#... ..#.. ...#. #.#.#",
    "..#.. ..#.. ..#.. ...#.",
    "..#.. ..#.. ..#.. .....",
    "...#. ..#.. .#... .....",
};

// 0x92: the clock of a time-switch contact, normally open
constexpr std::string_view kClockOpen[] = {
    "..###..",
    ".#...#.",
    "#..#..#",
    "#..##.#",
    "#.....#",
    ".#...#.",
    "..###..",
    ".......",
};

// 0x94-0x96: contactor coil, remote-control coil, triangle
constexpr std::string_view kCoilsAndTriangle[] = {
    ".#####. .#####. .......",
    ".#...#. .#.#.#. ...#...",
    ".#...#. .#.#.#. ..#.#..",
    "##...## ##.#.## ..#.#..",
    ".#...#. .#.#.#. .#...#.",
    ".#...#. .#.#.#. .#...#.",
    ".#####. .#####. #######",
    "....... ....... .......",
};

// 0x9A: not-equal
//     
constexpr std::string_view kNotEqual[] = {
    "...#.",
    "...#.",
    "#####",
    "..#..",
    "#####",
    ".#...",
    ".#...",
};

// 0xF4-0xF5: tick, cross
constexpr std::string_view kTickAndCross[] = {
    "....... .......",
    "......# ##...##",
    ".....## .##.##.",
    "#...##. ..###..",
    "##.##.. .##.##.",
    ".###... ##...##",
    "..#.... .......",
    "....... .......",
};

// The narrow digits 0-9 of the operand numbers, 3 x 5
//    0   1   2   3   4   5   6   7   8   9
constexpr std::string_view kNarrowDigits[] = {
    "### .#. ##. ##. #.# ### .## ### ### ###",
    "#.# ##. ..# ..# #.# #.. #.. ..# #.# #.#",
    "#.# .#. .#. .#. ### ##. ### ..# ### ###",
    "#.# .#. #.. ..# ..# ..# #.# .#. #.# ..#",
    "### ### ### ##. ..# ##. ### .#. ### ##.",
};

// clang-format on

// Picture `index` of a strip, placed into a cell.
consteval Glyph Draw(Picture strip, Placement at, int index) {
    if (static_cast<int>(strip.size()) != at.height) throw "a picture has the wrong height";
    Glyph glyph{};
    for (int row = 0; row < at.height; ++row) {
        const std::string_view line = strip[row];
        if (line.size() != strip[0].size() || (line.size() + 1) % (at.width + 1) != 0)
            throw "a strip's lines differ or do not hold whole pictures";
        if (index > 0 && line[index * (at.width + 1) - 1] != ' ')
            throw "the pictures of a strip are one space apart";
        for (int column = 0; column < at.width; ++column) {
            const char pixel = line[index * (at.width + 1) + column];
            if (pixel == '#')
                glyph[at.left + column] |= static_cast<uint8_t>(1u << (at.top + row));
            else if (pixel != '.')
                throw "a picture holds only '#' and '.'";
        }
    }
    return glyph;
}

consteval int PictureCount(Picture strip, Placement at) {
    return static_cast<int>(strip[0].size() + 1) / (at.width + 1);
}

constexpr Glyph Combine(const Glyph& a, const Glyph& b) {
    Glyph glyph{};
    for (int j = 0; j < kGlyphWidth; ++j) glyph[j] = a[j] | b[j];
    return glyph;
}

constexpr Glyph Inverse(const Glyph& plain) {
    Glyph glyph{};
    for (int j = 0; j < kGlyphWidth; ++j) glyph[j] = static_cast<uint8_t>(~plain[j]);
    return glyph;
}

// A wire piece of the ladder: its arms are the bits of code - 128, and they meet at one pixel.
enum WireArm { WireLeft = 1, WireUp = 2, WireRight = 4, WireDown = 8 };
constexpr int kWireRow = 3, kWireColumn = 3;
constexpr uint8_t kWireCode = 128;

constexpr Glyph WirePiece(int arms) {
    constexpr uint8_t row = 1u << kWireRow;
    Glyph glyph{};
    for (int j = 0; j < kGlyphWidth; ++j) {
        if (((arms & WireLeft) && j <= kWireColumn) || ((arms & WireRight) && j >= kWireColumn))
            glyph[j] |= row;
    }
    if (arms & WireUp) glyph[kWireColumn] |= static_cast<uint8_t>((row << 1) - 1);
    if (arms & WireDown) glyph[kWireColumn] |= static_cast<uint8_t>(0xFF << kWireRow);
    return glyph;
}

// An operand number 0-32 in one cell: one narrow digit in the middle, or two from 10 on. They
// sit in bits 1-5, a dark margin above and below in the inverse forms.
constexpr int kOperandNumbers = 33;

consteval Glyph NarrowDigit(int digit, int left) {
    return Draw(kNarrowDigits, {.width = 3, .height = 5, .left = left, .top = 1}, digit);
}

consteval Glyph OperandNumber(int n) {
    if (n < 10) return NarrowDigit(n, 2);
    return Combine(NarrowDigit(n / 10, 0), NarrowDigit(n % 10, 4));
}

class FontBuilder {
public:
    consteval void Put(int code, const Glyph& glyph) {
        if (drawn_[code]) throw "a code is drawn twice";
        drawn_[code] = true;
        for (int j = 0; j < kGlyphWidth; ++j) font_[code * kGlyphWidth + j] = glyph[j];
    }
    consteval void PutStrip(int first, Picture strip, Placement at) {
        for (int i = 0; i < PictureCount(strip, at); ++i) Put(first + i, Draw(strip, at, i));
    }
    consteval Glyph At(int code) const {
        if (!drawn_[code]) throw "a glyph is derived from one not drawn yet";
        Glyph glyph{};
        for (int j = 0; j < kGlyphWidth; ++j) glyph[j] = font_[code * kGlyphWidth + j];
        return glyph;
    }
    consteval const auto& Font() const { return font_; }

private:
    FontBytes font_{};
    std::array<bool, kGlyphCount> drawn_{};
};

// Codes nobody draws stay blank: 0x01, 0x7F, 0x80 (the texts' blank) and the unused ones.
consteval FontBytes BuildFont() {
    FontBuilder font;
    font.Put(GlyphSolidBlock, Inverse(Glyph{}));
    font.PutStrip(0x02, kWedges, kCell);
    font.PutStrip(0x1A, kPadlocksAndCursor, kCell);
    font.PutStrip(0x1E, kOrderSigns, kText);
    font.PutStrip(0x20, kArrow, kCell);
    font.PutStrip(0x21, kPunctuation, kText);
    font.PutStrip(0x30, kDigits, kText);
    font.PutStrip(0x3A, kPunctuation2, kText);
    font.PutStrip(0x41, kCapitals1, kText);
    font.PutStrip(0x4E, kCapitals2, kText);
    font.PutStrip(0x5B, kPunctuation3, kText);
    font.PutStrip(0x61, kSmall1, kText);
    font.PutStrip(0x6E, kSmall2, kText);
    font.PutStrip(0x7B, kPunctuation4, kText);
    font.PutStrip(0x92, kClockOpen, kCell);
    font.PutStrip(0x94, kCoilsAndTriangle, kCell);
    font.PutStrip(0x9A, kNotEqual, kText);
    font.PutStrip(0xF4, kTickAndCross, kCell);

    font.Put(0x1D, font.At(':'));
    // Normally closed: the open contact's clock over a bar in the bottom row.
    constexpr Glyph bottom_bar{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    font.Put(0x9C, Combine(font.At(0x92), bottom_bar));
    for (int arms = 1; arms <= 15; ++arms) font.Put(kWireCode + arms, WirePiece(arms));
    font.Put(0x93, Inverse(font.At('T')));
    for (int i = 0; i < 3; ++i) font.Put(0x97 + i, Inverse(font.At('A' + i)));
    // The inverse numbers 0-16 at 0x09 are the operand numbers' inverse forms as well.
    for (int n = 0; n < kOperandNumbers; ++n) {
        font.Put(0xD1 + n, OperandNumber(n));
        font.Put(0xA9 + n, Inverse(OperandNumber(n)));
        if (n <= 16) font.Put(0x09 + n, Inverse(OperandNumber(n)));
    }
    return font.Font();
}

}  // namespace

const FontBytes kLcdFont = BuildFont();

}  // namespace kavro
