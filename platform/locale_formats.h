#pragma once
// The system's date and time formats, for the device's date and time texts. The program reads
// them from the system locale (platform/ui/qt_locale_formats.h); tests inject their own.
#include <functional>
#include <string>
#include <string_view>

namespace plinkqv {

struct LocaleFormats {
    // The short date format in Qt's letters ("dd/MM/yyyy", "M/d/yy").
    std::function<std::string()> short_date_format;
    // A valid time of day in the long time format, without a time zone.
    std::function<std::string(int hour, int minute, int second)> long_time_text;
};

// A long time format with its time-zone fields ("t" outside quotes) and the blanks before them
// taken out: "HH:mm:ss t" gives "HH:mm:ss".
std::string WithoutTimeZone(std::string_view long_time_format);

}  // namespace plinkqv
