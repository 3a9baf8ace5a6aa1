#include "simulation/ui/kavro_surface.h"

#include <cstdint>

namespace plinkqv {

KavroSurface SurfaceOf(QImage& image) {
    if (image.format() != QImage::Format_RGB32)
        return KavroSurface{.pixels = nullptr, .width = 0, .height = 0, .stride = 0};
    // bits() makes the pixels the image's own before they are written.
    return KavroSurface{.pixels = reinterpret_cast<uint32_t*>(image.bits()),
                        .width = image.width(),
                        .height = image.height(),
                        .stride = static_cast<int32_t>(image.bytesPerLine())};
}

}  // namespace plinkqv
