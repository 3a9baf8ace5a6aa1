#pragma once
// The date and time formats of the system's locale, for the device's date and time texts.
#include "link/area_requests.h"

namespace plinkqv {

// The short date format and the long time format (without its time zone) of QLocale::system().
LocaleFormats SystemLocaleFormats();

}  // namespace plinkqv
