/*
 * Rewrites locale format strings into the plain forms used for the device's texts. For dates,
 * DateFields locates the day, month and year letters, and ClassicShortDateFormat sorts them by
 * position and writes them out again with a single separator, so literal text and weekday names
 * drop out. WithoutTimeZone is a separate pass over the characters. Both treat a single quote as a
 * switch, so letters inside quoted text are not taken for fields.
 */
#include "platform/locale_formats.h"

#include <algorithm>
#include <array>
#include <optional>

namespace plinkqv {
namespace {

// One run of a date letter outside quotes: "dd", "MMM", "yyyy".
struct DateField {
    char letter;
    size_t begin;
    size_t length;
};

// The first day (one or two "d": more is a weekday name), month and year field of a format.
std::array<std::optional<DateField>, 3> DateFields(std::string_view format) {
    // The position of a letter here is its index in the result: 0 day, 1 month, 2 year.
    constexpr std::string_view kLetters = "dMy";
    std::array<std::optional<DateField>, 3> fields;
    bool quoted = false;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        const size_t kind = kLetters.find(c);
        if (c == '\'' || quoted || kind == std::string_view::npos) {
            if (c == '\'') quoted = !quoted;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < format.size() && format[end] == c) ++end;
        // In "dddd, d MMMM yyyy" the run of four is passed over and the later "d" becomes the day.
        const bool weekday = c == 'd' && end - i > 2;
        if (!fields[kind] && !weekday) fields[kind] = DateField{c, i, end - i};
        i = end;
    }
    return fields;
}

}  // namespace

std::string ClassicShortDateFormat(std::string_view format) {
    const std::array<std::optional<DateField>, 3> found = DateFields(format);
    if (!found[0] || !found[1] || !found[2]) return std::string(format);
    std::array<DateField, 3> order{*found[0], *found[1], *found[2]};
    std::sort(order.begin(), order.end(),
              [](const DateField& a, const DateField& b) { return a.begin < b.begin; });

    // Only the text between the first two fields decides the separator: "d.MM.yyyy" has "." there,
    // "d MMM yyyy" only a blank, so it gets "/".
    const size_t gap = order[0].begin + order[0].length;
    const size_t at = format.substr(gap, order[1].begin - gap).find_first_of("/-.");
    const std::string separator(1, at == std::string_view::npos ? '/' : format[gap + at]);

    const DateField& day = *found[0];
    const DateField& month = *found[1];
    const DateField& year = *found[2];
    // "M/d/yy" qualifies, but "M/dd/yyyy" does not and becomes "MM/dd/yyyy".
    const bool us_form = order[0].letter == 'M' && day.length == 1 && month.length == 1;
    auto written = [&](const DateField& field) -> std::string {
        switch (field.letter) {
        case 'd': return us_form ? "d" : "dd";
        case 'M': return month.length > 2 ? "MMM" : us_form ? "M" : "MM";
        default: return year.length == 2 ? "yy" : "yyyy";
        }
    };
    return written(order[0]) + separator + written(order[1]) + separator + written(order[2]);
}

std::string WithoutTimeZone(std::string_view format) {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\'') quoted = !quoted;
        if (c != 't' || quoted) {
            out += c;
            continue;
        }
        // A zone field: it goes with the blanks before it.
        while (!out.empty() && out.back() == ' ') out.pop_back();
    }
    // A zone at the front leaves its following blank behind: "t HH:mm" ends as "HH:mm".
    const size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

}  // namespace plinkqv
