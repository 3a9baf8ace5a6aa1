#include "editor/ladder_symbols.h"

#include <cmath>
#include <limits>

namespace plinkqv {
namespace {

// Starts a routine: the whole cell is repainted in the back colour.
void Clear(CellPicture& picture, Rgb back) {
    picture.primitives.clear();
    picture.back = back;
}

void Line(CellPicture& picture, SymbolPen pen, Rgb colour, double x1, double y1, double x2,
          double y2) {
    SymbolPrimitive line;
    line.kind = SymbolPrimitive::Kind::Line;
    line.pen = pen;
    line.colour = colour;
    line.x1 = SymbolCoordinate(x1);
    line.y1 = SymbolCoordinate(y1);
    line.x2 = SymbolCoordinate(x2);
    line.y2 = SymbolCoordinate(y2);
    picture.primitives.push_back(line);
}

void SymbolLine(CellPicture& picture, Rgb colour, double x1, double y1, double x2, double y2) {
    Line(picture, SymbolPen::Symbol, colour, x1, y1, x2, y2);
}

// Lines that enter from the left edge (and wires that leave through the top) start two pixels
// outside the picture, so that they run on into the neighbouring cell without a gap.
constexpr double kOutside = -2;

}  // namespace

int SymbolCoordinate(double value) {
    // A picture of absurd size must not turn into an undefined conversion.
    if (std::isnan(value)) return 0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    const double whole = std::nearbyint(value);  // halves to even in the default rounding mode
    if (whole <= kLowest) return std::numeric_limits<int>::min();
    if (whole >= kHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

void DrawGuideLines(CellPicture& picture, Rgb back, Rgb colour, bool with_vertical) {
    Clear(picture, back);
    const double w = picture.width, h = picture.height;
    Line(picture, SymbolPen::Guide, colour, kOutside, h / 2, w, h / 2);
    if (with_vertical) Line(picture, SymbolPen::Guide, colour, w / 2, kOutside, w / 2, h);
}

void DrawConnectionWires(CellPicture& picture, Rgb back, Rgb line, uint8_t bits, float /*scale*/) {
    DrawGuideLines(picture, back, kBlack, true);
    const double w = picture.width, h = picture.height, cy = h / 2;
    if (bits & 1) SymbolLine(picture, line, kOutside, cy, w / 2, cy);
    if (bits & 2) SymbolLine(picture, line, w / 2, cy, w / 2, kOutside);
    if (bits & 4) SymbolLine(picture, line, w / 2, cy, w, cy);
    if (bits & 8) SymbolLine(picture, line, w / 2, cy, w / 2, h);
}

void DrawJoiningLink(CellPicture& picture, Rgb back, Rgb line, float /*scale*/) {
    Clear(picture, back);
    const double cy = picture.height / 2;
    SymbolLine(picture, line, kOutside, cy, picture.width, cy);
}

void DrawLabelledLine(CellPicture& picture, Rgb back, Rgb line, float /*scale*/, float gap_width) {
    Clear(picture, back);
    const double w = picture.width, cy = picture.height / 2, gap = gap_width;
    SymbolLine(picture, line, kOutside, cy, w / 2 - gap / 2, cy);
    SymbolLine(picture, line, gap / 2 + w / 2, cy, w, cy);
}

void DrawCoilCircle(CellPicture& picture, Rgb back, Rgb line, float scale) {
    Clear(picture, back);
    const double w = picture.width, cy = picture.height / 2, s = scale;
    SymbolLine(picture, line, kOutside, cy, w, cy);
    // The circle is filled with the back colour so that it hides the line inside it.
    SymbolPrimitive circle;
    circle.kind = SymbolPrimitive::Kind::Circle;
    circle.pen = SymbolPen::Symbol;
    circle.colour = line;
    circle.x1 = SymbolCoordinate(w / 2);
    circle.y1 = SymbolCoordinate(cy);
    circle.x2 = circle.x1;
    circle.y2 = circle.y1;
    circle.radius = 8 * s;
    circle.fill = back;
    picture.primitives.push_back(circle);
}

void DrawPlcContact(CellPicture& picture, Rgb back, Rgb line, float scale) {
    Clear(picture, back);
    const double w = picture.width, h = picture.height, cy = h / 2, s = scale;
    SymbolLine(picture, line, kOutside, cy, w / 2 - 5 * s, cy);
    SymbolLine(picture, line, w / 2 - 5 * s, h / 2 - 10 * s, w / 2 - 5 * s, h / 2 + 10 * s);
    SymbolLine(picture, line, w / 2 + 5 * s, h / 2 - 10 * s, w / 2 + 5 * s, h / 2 + 10 * s);
    SymbolLine(picture, line, w / 2 + 5 * s, cy, w, cy);
}

void DrawPlcContactNC(CellPicture& picture, Rgb back, Rgb line, float scale) {
    DrawPlcContact(picture, back, line, scale);
    const double w = picture.width, h = picture.height, s = scale;
    // From the lower end of the left bar to the upper end of the right bar.
    SymbolLine(picture, line, w / 2 - 5 * s, h / 2 + 10 * s, w / 2 + 5 * s, h / 2 - 10 * s);
}

namespace {

// The electrical contact; its blade ends 9 s right of the centre, at height blade_y.
void ElectricalContact(CellPicture& picture, Rgb back, Rgb line, double s, double blade_y) {
    Clear(picture, back);
    const double w = picture.width, cy = picture.height / 2;
    SymbolLine(picture, line, kOutside, cy, w / 2 - 7.5 * s, cy);
    SymbolLine(picture, line, w / 2 - 7.5 * s, cy, w / 2 + 9 * s, blade_y);
    SymbolLine(picture, line, w / 2 + 7.5 * s, cy, w, cy);
}

}  // namespace

void DrawElectricalContact(CellPicture& picture, Rgb back, Rgb line, float scale) {
    const double s = scale;
    ElectricalContact(picture, back, line, s, picture.height / 2 + 10 * s);
}

void DrawElectricalContactNC(CellPicture& picture, Rgb back, Rgb line, float scale) {
    // The closed blade rests a fixed two pen widths above the line, across the right lead.
    ElectricalContact(picture, back, line, scale, picture.height / 2 - 2 * kSymbolPenWidth);
}

}  // namespace plinkqv
