#pragma once
// The language of the program check's messages. The checker's messages come in two languages,
// English and Portuguese: Portuguese when the language offset is 900 (LangPortuguese), English at
// every other offset, so Polish shows the English one. (A text a rule takes from the string table
// follows the table's three languages.)
#include <string>
#include <utility>

#include "localization/string_table.h"

namespace plinkqv {

// One rule's text in both languages.
struct RuleText {
    const char* english;
    const char* portuguese;
};

// Picks a text's English or Portuguese form for the language offset it was made with.
class RuleTexts {
public:
    explicit RuleTexts(int language_offset) : portuguese_(language_offset == LangPortuguese) {}

    const char* operator()(const char* english, const char* portuguese) const {
        return portuguese_ ? portuguese : english;
    }
    const char* operator()(const RuleText& text) const {
        return (*this)(text.english, text.portuguese);
    }
    // Texts built at run time, such as those that name an element.
    std::string operator()(std::string english, std::string portuguese) const {
        return portuguese_ ? std::move(portuguese) : std::move(english);
    }

private:
    bool portuguese_;
};

}  // namespace plinkqv
