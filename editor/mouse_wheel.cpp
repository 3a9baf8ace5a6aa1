/*
 * Steps a scroll value by one per event, testing the bound first so that 0 at min 0 stays 0.
 */
#include "editor/mouse_wheel.h"

namespace plinkqv {

std::optional<int> WheelScrollValue(const WheelTurn& turn, int value, int min, int max) {
    if (turn.phase_notice || (turn.vertical == 0 && turn.horizontal != 0)) return std::nullopt;
    if (turn.vertical > 0) return value > min ? value - 1 : min;
    return value < max ? value + 1 : max;
}

}  // namespace plinkqv
