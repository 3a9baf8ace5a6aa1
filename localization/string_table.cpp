/*
 * Parses tab-separated texts into one hash map per language and looks strings up by id. Builtin()
 * parses the embedded tables on its first call and then returns the same object. A malformed line
 * is skipped and parsing goes on; it is reported only when the caller passes an error list, which
 * Builtin() does not. The index of each map equals its Language value, so the order in Parse must
 * match the enum.
 */
#include "localization/string_table.h"

#include <algorithm>
#include <charconv>

extern const char kStringTable_en[];
extern const char kStringTable_pt[];
extern const char kStringTable_pl[];

namespace plinkqv {
namespace {

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (next == 't') {
                out += '\t';
                ++i;
                continue;
            }
            // Taking both characters together makes an escaped backslash followed by n come out as
            // a backslash and the letter n, not as a line break.
            if (next == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        // A backslash before any other character, or at the very end, is kept as written.
        out += text[i];
    }
    return out;
}

void ParseTable(std::string_view source, const char* name,
                std::unordered_map<int, std::string>& table, std::vector<std::string>* errors) {
    size_t line_number = 0;
    size_t pos = 0;
    while (pos < source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines count too, so a reported number is the line's place in the
        // source.
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        size_t tab = line.find('\t');
        int id = 0;
        auto [ptr, error] = std::from_chars(
            line.data(), line.data() + (tab == std::string_view::npos ? line.size() : tab), id);
        // The number must fill everything before the tab: "12x" stops at the x and is refused, as
        // are an empty id and one too large for int.
        bool bad =
            tab == std::string_view::npos || error != std::errc() || ptr != line.data() + tab;
        // The first entry of an id wins; a repeat counts as malformed.
        if (!bad && table.count(id)) bad = true;
        if (bad) {
            if (errors)
                errors->push_back(std::string(name) + " line " + std::to_string(line_number));
            continue;
        }
        table.emplace(id, Unescape(line.substr(tab + 1)));
    }
}

}  // namespace

Language LanguageOfOffset(int language_offset) {
    switch (language_offset) {
    case LangPortuguese: return Language::Portuguese;
    case LangPolish: return Language::Polish;
    default: return Language::English;
    }
}

const StringTable& StringTable::Builtin() {
    // Each array becomes a string_view up to its first zero character, so it must end with one.
    static const StringTable table = Parse(kStringTable_en, kStringTable_pt, kStringTable_pl);
    return table;
}

StringTable StringTable::Parse(std::string_view english, std::string_view portuguese,
                               std::string_view polish, std::vector<std::string>* errors) {
    StringTable table;
    ParseTable(english, "en", table.tables_[0], errors);
    ParseTable(portuguese, "pt", table.tables_[1], errors);
    ParseTable(polish, "pl", table.tables_[2], errors);
    return table;
}

std::string StringTable::Text(int id, int language_offset) const {
    const auto& own = tables_[static_cast<size_t>(LanguageOfOffset(language_offset))];
    // Presence decides, not content: an empty entry in the chosen language is returned without
    // trying English.
    if (auto it = own.find(id); it != own.end()) return it->second;
    if (auto it = tables_[0].find(id); it != tables_[0].end()) return it->second;
    return {};
}

bool StringTable::Has(int id, Language language) const {
    return tables_[static_cast<size_t>(language)].count(id) != 0;
}

std::vector<int> StringTable::Ids(Language language) const {
    std::vector<int> ids;
    for (const auto& [id, text] : tables_[static_cast<size_t>(language)]) ids.push_back(id);
    // The hash map has no useful order, so the ids are sorted for the caller.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace plinkqv
