#pragma once
// The system's date and time formats, for the device's date and time texts. The program reads
// them from the system locale (platform/ui/qt_locale_formats.h); tests inject their own.
#include <functional>
#include <string>
#include <string_view>

namespace plinkqv {

struct LocaleFormats {
    // The short date format in Qt's letters, in its classic form (ClassicShortDateFormat):
    // "dd/MM/yyyy", "M/d/yy".
    std::function<std::string()> short_date_format;
    // A valid time of day in the long time format, without a time zone.
    std::function<std::string(int hour, int minute, int second)> long_time_text;
};

// A locale's short date format in the classic form that the device's date texts know: the
// locale's order of day, month and year, its first separator when that is "/", "-" or "."
// (else "/"), two-digit day and month ("MMM" for a month name), and a year of two digits or
// four. A month-first format with one-digit day and month keeps them so ("M/d/yy"). A format
// that lacks the day, the month or the year comes back as it is. "d.MM.yyyy" gives
// "dd.MM.yyyy", "d MMM yyyy" "dd/MMM/yyyy", "yyyy/M/d" "yyyy/MM/dd".
std::string ClassicShortDateFormat(std::string_view locale_format);

// A long time format with its time-zone fields ("t" outside quotes) and the blanks before them
// taken out: "HH:mm:ss t" gives "HH:mm:ss".
std::string WithoutTimeZone(std::string_view long_time_format);

}  // namespace plinkqv
