#pragma once
// The language rules every window shares: how a control's text names a string id, which text
// stands in its place, the English/Portuguese literal pairs, and the digit-only key filter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "localization/string_table.h"

namespace plinkqv {

// A control keeps a string id as decimal text (Tag, menu caption, tooltip). The text is read as
// a number (blanks skipped, reading stops at the first character that cannot go on, no number
// reads 0) rounded to a 16-bit integer; it names an id only when that is at least 1.
std::optional<int> ReadTextId(std::string_view text);

// The text of `id` in the language of the offset, English where that language lacks it;
// nullopt when no table has the id (the control then keeps its design text).
std::optional<std::string> LocalizedText(const StringTable& table, int id, int language_offset);
std::optional<std::string> LocalizedText(int id, int language_offset);

// The replacement for a control text that may hold an id: nullopt when it holds none or the id
// has no entry.
std::optional<std::string> TextForIdText(std::string_view design_text, int language_offset);

// Texts held by the code as literal pairs: the Portuguese one at offset 900 only, the English
// one for every other offset. The three-text form also has a Polish literal for offset 1800.
std::string LiteralText(std::string_view english, std::string_view portuguese, int language_offset);
std::string LiteralText(std::string_view english, std::string_view portuguese,
                        std::string_view polish, int language_offset);

// What the language dialog was closed with: OK and the chosen offset, or any other close, which
// leaves English.
struct LanguageChoice {
    bool ok_pressed = false;
    int16_t language_offset = LangEnglish;
};

// Key filter of the numeric text boxes: digits 0-9 (48-57) and Backspace (8) pass, any other key
// becomes 0, which swallows it.
inline int16_t FilterDigitKey(int16_t key_code) {
    return (key_code >= 48 && key_code <= 57) || key_code == 8 ? key_code : int16_t{0};
}

}  // namespace plinkqv
