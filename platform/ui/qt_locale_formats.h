#pragma once
// The date and time formats of the system's locale.
#include "platform/locale_formats.h"

namespace plinkqv {

// The short date format (in its classic form) and the long time format (without its time zone)
// of QLocale::system().
LocaleFormats SystemLocaleFormats();

}  // namespace plinkqv
