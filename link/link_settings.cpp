/*
 * Joins a line choice into comma-separated port text; "EVEN" gives E.
 */
#include "link/link_settings.h"

namespace plinkqv {

std::string CommSettingsText(const CommLineChoice& choice) {
    return choice.baud_rate + "," + choice.parity.substr(0, 1) + ",8," + choice.stop_bit;
}

}  // namespace plinkqv
