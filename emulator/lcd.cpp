#include "lcd.h"

namespace kavro {

bool SurfaceUsable(const KavroSurface* surface) {
    if (!surface || !surface->pixels || surface->width <= 0 || surface->height <= 0) return false;
    return static_cast<int64_t>(surface->stride) >= static_cast<int64_t>(surface->width) * 4;
}

void LcdRefresh(HostFrame&) {}

}  // namespace kavro
