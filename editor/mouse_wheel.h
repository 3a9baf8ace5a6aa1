#pragma once
// The mouse wheel over the ladder editor window: one rung per wheel event, whatever its size.
#include <optional>

namespace plinkqv {

// One wheel event: its vertical and horizontal turns (eighths of a degree, 120 a notch) and
// whether it only notices the start or end of a touchpad scroll.
struct WheelTurn {
    int vertical = 0;
    int horizontal = 0;
    bool phase_notice = false;
};

// The rung bar's value after the event: a turn away from the user shows one rung up (at least
// `min`), any other vertical turn one rung down (at most `max`), a zero vertical delta included.
// nullopt for an event that is no vertical turn: a horizontal one or a phase notice.
std::optional<int> WheelScrollValue(const WheelTurn& turn, int value, int min, int max);

}  // namespace plinkqv
