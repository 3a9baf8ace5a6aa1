#pragma once
// The emulated LCD draws straight into an image of the device simulator window: the library's
// drawing surface over the image's own pixels.
#include <QImage>

#include "emulator/kavro_api.h"

namespace plinkqv {

// The surface over the pixels of a QImage::Format_RGB32 image (each pixel 0xffRRGGBB, the rows
// bytesPerLine() apart). Any other format gives a surface without pixels, which the library never
// draws on. The surface is good while the image keeps its pixels.
KavroSurface SurfaceOf(QImage& image);

}  // namespace plinkqv
