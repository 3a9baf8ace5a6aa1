#pragma once
// A stored &HBBGGRR colour as the windows paint it.
#include <QColor>
#include <cstdint>

#include "platform/colors.h"

namespace plinkqv {

inline QColor BgrColour(uint32_t bgr) { return QColor::fromRgb(BgrToRgb(bgr)); }

}  // namespace plinkqv
