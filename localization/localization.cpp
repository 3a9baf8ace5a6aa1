/*
 * Turns the id text a control holds into the string to show, by way of a number and the built-in
 * table; nullopt at either step means there is no replacement.
 */
#include "localization/localization.h"

#include "platform/number_text.h"

namespace plinkqv {

std::optional<int> ReadTextId(std::string_view text) {
    std::optional<int16_t> value = RoundToInt16(Val(text));
    // A caption without a number reads as 0 and so names no id.
    if (!value || *value < 1) return std::nullopt;
    return *value;
}

std::optional<std::string> LocalizedText(const StringTable& table, int id, int language_offset) {
    // Text() gives "" for an unknown id, so presence is checked first; an entry with an empty text
    // still returns a value.
    if (!table.Has(id, LanguageOfOffset(language_offset)) && !table.Has(id, Language::English))
        return std::nullopt;
    return table.Text(id, language_offset);
}

std::optional<std::string> LocalizedText(int id, int language_offset) {
    return LocalizedText(StringTable::Builtin(), id, language_offset);
}

std::optional<std::string> TextForIdText(std::string_view design_text, int language_offset) {
    std::optional<int> id = ReadTextId(design_text);
    if (!id) return std::nullopt;
    return LocalizedText(*id, language_offset);
}

std::string LiteralText(std::string_view english, std::string_view portuguese,
                        int language_offset) {
    return std::string(language_offset == LangPortuguese ? portuguese : english);
}

std::string LiteralText(std::string_view english, std::string_view portuguese,
                        std::string_view polish, int language_offset) {
    if (language_offset == LangPolish) return std::string(polish);
    // Offset 900 and unknown offsets are settled by the two-text form.
    return LiteralText(english, portuguese, language_offset);
}

}  // namespace plinkqv
