/*
 * Pins down the exact primitives that the symbol routines leave in a cell picture, with
 * coordinates in pixels relative to the cell. A test builds a cell with a stale line in it, runs a
 * routine with a back colour, a line colour and usually a scale, then compares the resulting list
 * with hand-computed lines in drawing order. Several tests pass the same cell to a second routine,
 * which works only because each routine replaces the earlier list. Rounding is checked on its own
 * first, since the expected coordinates rest on it.
 */
#include "editor/ladder_symbols.h"

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

namespace plinkqv {

// Readable failures: "solid 0000ff (43,14)-(43,34)".
void PrintTo(const SymbolPrimitive& p, std::ostream* out) {
    *out << (p.pen == SymbolPen::Guide ? "dotted " : "solid ") << std::hex << p.colour << std::dec;
    // A circle has its centre in x1, y1 and no second point, so radius and fill are printed
    // instead.
    if (p.kind == SymbolPrimitive::Kind::Circle)
        *out << " circle (" << p.x1 << "," << p.y1 << ") r " << p.radius << " fill " << std::hex
             << p.fill;
    else
        *out << " (" << p.x1 << "," << p.y1 << ")-(" << p.x2 << "," << p.y2 << ")";
}

namespace {

constexpr Rgb kBlue = 0x0000FF;
constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kGrey = 0xE0E0E0;
// About 0.711, kept as a float like the scale handed to the routines; the circle test needs the
// same precision for its exact radius.
const float kTallScreen = 768.0f / 1080.0f;

SymbolPrimitive Solid(int x1, int y1, int x2, int y2, Rgb colour = kBlue) {
    SymbolPrimitive p;
    p.pen = SymbolPen::Symbol;
    p.colour = colour;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    return p;
}

// Guides are expected in black even where the routine is given blue for its wires.
SymbolPrimitive Dotted(int x1, int y1, int x2, int y2) {
    SymbolPrimitive p = Solid(x1, y1, x2, y2, kBlack);
    p.pen = SymbolPen::Guide;
    return p;
}

using Lines = std::vector<SymbolPrimitive>;

// A cell that still holds an old drawing, so that every test also sees it replaced.
CellPicture Cell(double width, double height) {
    // Neither 0x123456 nor 0x654321 is used by a routine call here, so finding one afterwards
    // means that something old survived.
    CellPicture picture{width, height, 0x123456, {Solid(1, 2, 3, 4, 0x654321)}};
    return picture;
}

// Rounding to even decides real pixels: a centre of 48 -/+ 7.5 gives 40.5 and 55.5, which become
// 40 and 56.
TEST(SymbolCoordinate, HalvesGoToTheEvenNumberAndNothingOverflows) {
    for (auto [value, expected] : std::initializer_list<std::pair<double, int>>{{0.5, 0},
                                                                                {1.5, 2},
                                                                                {2.5, 2},
                                                                                {40.5, 40},
                                                                                {55.5, 56},
                                                                                {-0.5, 0},
                                                                                {-1.5, -2},
                                                                                {44.44, 44},
                                                                                {16.9, 17}}) {
        EXPECT_EQ(SymbolCoordinate(value), expected) << value;
    }
    // Converting NaN or an out-of-range double straight to int is undefined in C++, so the
    // expected results are zero and the nearest int limit.
    EXPECT_EQ(SymbolCoordinate(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(SymbolCoordinate(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(SymbolCoordinate(-1e300), std::numeric_limits<int>::min());
}

TEST(LadderSymbols, PlcContactsAtScaleOne) {
    CellPicture cell = Cell(96, 48);
    DrawPlcContact(cell, kWhite, kBlue, 1.0f);
    // The centre is 48, 24; the bars stand 5 to each side and reach 10 up and down. The left lead
    // starts at -2, outside the cell, so the line meets its edge.
    const Lines no = {Solid(-2, 24, 43, 24), Solid(43, 14, 43, 34), Solid(53, 14, 53, 34),
                      Solid(53, 24, 96, 24)};
    EXPECT_EQ(cell.primitives, no);
    EXPECT_EQ(cell.back, kWhite);

    cell = Cell(96, 48);
    DrawPlcContactNC(cell, kWhite, kBlue, 1.0f);
    Lines nc = no;
    nc.push_back(Solid(43, 34, 53, 14));  // lower end of the left bar to the top of the right
    EXPECT_EQ(cell.primitives, nc);
    EXPECT_EQ(cell.back, kWhite);
}

TEST(LadderSymbols, ElectricalContactsAtScaleOne) {
    CellPicture cell = Cell(96, 48);
    DrawElectricalContact(cell, kWhite, kBlue, 1.0f);
    EXPECT_EQ(cell.primitives,
              (Lines{Solid(-2, 24, 40, 24), Solid(40, 24, 57, 34), Solid(56, 24, 96, 24)}));

    // The cell is not reset: three lines instead of six show that the open contact was cleared
    // first. The blade now ends 4 above the centre line instead of 10 below it.
    DrawElectricalContactNC(cell, kWhite, kBlue, 1.0f);
    EXPECT_EQ(cell.primitives,
              (Lines{Solid(-2, 24, 40, 24), Solid(40, 24, 57, 20), Solid(56, 24, 96, 24)}));
}

TEST(LadderSymbols, SymbolsShrinkOnATallScreenButTheNcBladeLiftStaysFourPixels) {
    CellPicture cell = Cell(96, 48);
    DrawPlcContact(cell, kWhite, kBlue, kTallScreen);
    ASSERT_EQ(cell.primitives.size(), 4u);
    // 5 * 0.711 is 3.56, so the bars fall on 44.44 and 51.56; 10 * 0.711 is 7.11, so they run from
    // 16.89 to 31.11.
    EXPECT_EQ(cell.primitives[1], Solid(44, 17, 44, 31));
    EXPECT_EQ(cell.primitives[2], Solid(52, 17, 52, 31));

    DrawElectricalContactNC(cell, kWhite, kBlue, kTallScreen);
    ASSERT_EQ(cell.primitives.size(), 3u);
    EXPECT_EQ(cell.primitives[1], Solid(43, 24, 54, 20));  // 48 - 5.33, 48 + 6.4
}

TEST(LadderSymbols, AnOddCellSizeRoundsItsCentreToEven) {
    // The centre is 47.5, 23.5 and both halves round up to the even 48 and 24, while the far ends
    // stay at 95 and 47.
    CellPicture cell = Cell(95, 47);
    DrawJoiningLink(cell, kWhite, kBlue, 1.0f);
    EXPECT_EQ(cell.primitives, (Lines{Solid(-2, 24, 95, 24)}));

    DrawConnectionWires(cell, kGrey, kBlue, 128 | 8, 1.0f);
    EXPECT_EQ(cell.primitives,
              (Lines{Dotted(-2, 24, 95, 24), Dotted(48, -2, 48, 47), Solid(48, 24, 48, 47)}));
}

TEST(LadderSymbols, ConnectionWiresDrawTheDottedCrossAndOneHalfPerBit) {
    const Lines cross = {Dotted(-2, 24, 96, 24), Dotted(48, -2, 48, 48)};
    CellPicture cell = Cell(96, 48);
    DrawConnectionWires(cell, kGrey, kBlue, 128, kTallScreen);
    EXPECT_EQ(cell.primitives, cross);
    EXPECT_EQ(cell.back, kGrey);

    // 143 is 128 + 1 + 2 + 4 + 8: left, up, right and down, drawn in that order after the cross.
    // The scale changes nothing, because wires run from the centre to the edges.
    DrawConnectionWires(cell, kGrey, kBlue, 143, kTallScreen);
    Lines all = cross;
    for (SymbolPrimitive half : {Solid(-2, 24, 48, 24), Solid(48, 24, 48, -2),
                                 Solid(48, 24, 96, 24), Solid(48, 24, 48, 48)})
        all.push_back(half);
    EXPECT_EQ(cell.primitives, all);

    // Without 128 the cross is still drawn, so only the low four bits choose wires.
    DrawConnectionWires(cell, kGrey, kBlue, 2 | 4, 1.0f);  // up and right only
    EXPECT_EQ(cell.primitives,
              (Lines{cross[0], cross[1], Solid(48, 24, 48, -2), Solid(48, 24, 96, 24)}));
}

TEST(LadderSymbols, GuideAndLabelledLines) {
    CellPicture cell = Cell(96, 48);
    DrawGuideLines(cell, kWhite, kBlack, false);
    EXPECT_EQ(cell.primitives, (Lines{Dotted(-2, 24, 96, 24)}));

    // The gap is centred: 48 -/+ 7.75 gives 40.25 and 55.75.
    DrawLabelledLine(cell, kWhite, kBlue, 1.0f, 15.5f);
    EXPECT_EQ(cell.primitives, (Lines{Solid(-2, 24, 40, 24), Solid(56, 24, 96, 24)}));
}

TEST(LadderSymbols, CoilCircleHidesTheLineInsideIt) {
    constexpr Rgb kCoilBack = 0xC0FFFF;
    CellPicture cell = Cell(95, 47);
    DrawCoilCircle(cell, kCoilBack, kBlue, kTallScreen);
    ASSERT_EQ(cell.primitives.size(), 2u);
    // The line crosses the whole cell and must come first; the circle's fill, in the back colour,
    // then covers its middle. Drawn the other way round, the line would show through the circle.
    EXPECT_EQ(cell.primitives[0], Solid(-2, 24, 95, 24));
    const SymbolPrimitive& circle = cell.primitives[1];
    EXPECT_EQ(circle.kind, SymbolPrimitive::Kind::Circle);
    EXPECT_EQ(circle.pen, SymbolPen::Symbol);
    EXPECT_EQ(circle.colour, kBlue);
    EXPECT_EQ(circle.x1, 48);
    EXPECT_EQ(circle.y1, 24);
    EXPECT_EQ(circle.radius, 8 * static_cast<double>(kTallScreen));  // not rounded
    EXPECT_EQ(circle.fill, kCoilBack);
    EXPECT_EQ(cell.back, kCoilBack);
}

TEST(LadderSymbols, EveryRoutineRepaintsTheWholeCellAndKeepsItsSize) {
    // A new drawing routine is covered here only once it is added to this list.
    const std::vector<std::function<void(CellPicture&)>> routines = {
        [](CellPicture& c) { DrawGuideLines(c, kGrey, kBlack, true); },
        [](CellPicture& c) { DrawConnectionWires(c, kGrey, kBlue, 0, 1.0f); },
        [](CellPicture& c) { DrawJoiningLink(c, kGrey, kBlue, 1.0f); },
        [](CellPicture& c) { DrawLabelledLine(c, kGrey, kBlue, 1.0f, 20.0f); },
        [](CellPicture& c) { DrawCoilCircle(c, kGrey, kBlue, 1.0f); },
        [](CellPicture& c) { DrawPlcContact(c, kGrey, kBlue, 1.0f); },
        [](CellPicture& c) { DrawPlcContactNC(c, kGrey, kBlue, 1.0f); },
        [](CellPicture& c) { DrawElectricalContact(c, kGrey, kBlue, 1.0f); },
        [](CellPicture& c) { DrawElectricalContactNC(c, kGrey, kBlue, 1.0f); },
    };
    for (size_t i = 0; i < routines.size(); ++i) {
        // Names the routine's position in the list when a check in the loop fails.
        SCOPED_TRACE(i);
        CellPicture cell = Cell(96, 48);
        routines[i](cell);
        EXPECT_EQ(cell.back, kGrey);
        EXPECT_EQ(cell.width, 96);
        EXPECT_EQ(cell.height, 48);
        // An empty list would let the colour loop below pass without checking anything.
        ASSERT_FALSE(cell.primitives.empty());
        for (const SymbolPrimitive& p : cell.primitives) EXPECT_NE(p.colour, 0x654321u);
    }
}

}  // namespace
}  // namespace plinkqv
