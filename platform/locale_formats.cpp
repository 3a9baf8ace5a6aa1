#include "platform/locale_formats.h"

namespace plinkqv {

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
    const size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

}  // namespace plinkqv
