#include "link/link_settings.h"

namespace plinkqv {

std::string CommSettingsText(const CommLineChoice& choice) {
    return choice.gstrBaudRate + "," + choice.gstrParity.substr(0, 1) + ",8," + choice.gstrStopBit;
}

}  // namespace plinkqv
