#pragma once
// The ladder symbols: what each drawing routine paints into one cell picture. A routine clears
// the picture to its back colour and lists the lines and circles it draws, in the picture's
// pixels and in drawing order; the windows paint the list, tests read it.
#include <cstdint>
#include <vector>

namespace plinkqv {

using Rgb = uint32_t;  // 0xRRGGBB

inline constexpr Rgb kBlack = 0x000000;

// Guide pen: dotted, 1 pixel wide. Symbol pen: solid, 2 pixels wide.
enum class SymbolPen : uint8_t { Guide, Symbol };
inline constexpr int kSymbolPenWidth = 2;

// A line from (x1, y1) to (x2, y2), or a circle of `radius` round (x1, y1) drawn with the symbol
// pen in `colour` and filled with `fill`.
struct SymbolPrimitive {
    enum class Kind : uint8_t { Line, Circle } kind = Kind::Line;
    SymbolPen pen = SymbolPen::Symbol;
    Rgb colour = kBlack;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;  // circles only, not rounded
    Rgb fill = 0;       // circles only
    bool operator==(const SymbolPrimitive&) const = default;
};

// One cell picture: its inner scale size W x H in pixels, its back colour and what is drawn on
// it. The routines keep the size and replace everything else.
struct CellPicture {
    double width = 0;
    double height = 0;
    Rgb back = 0xFFFFFF;
    std::vector<SymbolPrimitive> primitives;
    bool operator==(const CellPicture&) const = default;
};

// Every computed coordinate becomes a whole number, halves going to the even one.
int SymbolCoordinate(double value);

// The drawing routines. `scale` is the screen scale (768 / screen height), in single precision.
void DrawGuideLines(CellPicture& picture, Rgb back, Rgb colour, bool with_vertical);
void DrawConnectionWires(CellPicture& picture, Rgb back, Rgb line, uint8_t bits, float scale);
void DrawJoiningLink(CellPicture& picture, Rgb back, Rgb line, float scale);
void DrawLabelledLine(CellPicture& picture, Rgb back, Rgb line, float scale, float gap_width);
void DrawCoilCircle(CellPicture& picture, Rgb back, Rgb line, float scale);
void DrawPlcContact(CellPicture& picture, Rgb back, Rgb line, float scale);
void DrawPlcContactNC(CellPicture& picture, Rgb back, Rgb line, float scale);
void DrawElectricalContact(CellPicture& picture, Rgb back, Rgb line, float scale);
void DrawElectricalContactNC(CellPicture& picture, Rgb back, Rgb line, float scale);

}  // namespace plinkqv
