#pragma once
// Paints a cell picture's primitives into an image: the back colour, then every line and circle
// in order, without antialiasing. The editor, the simulation view and the printouts share it.
#include <QColor>
#include <QImage>

#include "editor/ladder_symbols.h"

namespace plinkqv {

inline QColor ToQColor(Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (rgb & 0xFFFFFFu)));
}

// `image` keeps its size: the picture's inner size, in pixels.
void PaintCellPicture(QImage& image, const CellPicture& picture);

}  // namespace plinkqv
