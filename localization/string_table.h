#pragma once
// The numbered string table in English, Portuguese and Polish. Every user text of the windows and
// messages is looked up here by its English id; the language offset only picks the language.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plinkqv {

inline constexpr int LangEnglish = 0;
inline constexpr int LangPortuguese = 900;
inline constexpr int LangPolish = 1800;

enum class Language { English = 0, Portuguese = 1, Polish = 2 };

// Any offset other than the three known ones runs in English.
Language LanguageOfOffset(int language_offset);

class StringTable {
public:
    // The tables compiled into the program.
    static const StringTable& Builtin();

    // Each table is lines of "id<TAB>text"; "#" starts a comment line; in the text "\n" is a line
    // break and "\\" a backslash. `errors` receives a line for every malformed entry.
    static StringTable Parse(std::string_view english, std::string_view portuguese,
                             std::string_view polish, std::vector<std::string>* errors = nullptr);

    // The text of `id` in the language of the offset; the English text where that language lacks
    // one; "" for an id no table has.
    std::string Text(int id, int language_offset) const;

    bool Has(int id, Language language) const;
    std::vector<int> Ids(Language language) const;

private:
    std::array<std::unordered_map<int, std::string>, 3> tables_;
};

// Shorthand for the built-in table.
inline std::string LoadText(int id, int language_offset) {
    return StringTable::Builtin().Text(id, language_offset);
}

}  // namespace plinkqv
