#pragma once
// The program's texts in the language of the run. One instance holds the language offset for the
// whole program; everything that shows a text takes it by reference, so a language change reaches
// every window and message at once.
#include <initializer_list>
#include <string>
#include <string_view>

#include "localization/string_table.h"

namespace plinkqv {

class TextService {
public:
    explicit TextService(int language_offset = LangEnglish) : offset_(language_offset) {}

    // language_offset: 0, 900 or 1800; any other value runs in English.
    int LanguageOffset() const { return offset_; }
    void SetLanguageOffset(int language_offset) { offset_ = language_offset; }

    // The text of `id` in this language, English where it lacks one, "" for an unknown id.
    std::string Text(int id) const { return LoadText(id, offset_); }
    // The same with its marks %1, %2, ... (each at its first place) filled with `values` in turn.
    std::string Text(int id, std::initializer_list<std::string_view> values) const {
        std::string text = Text(id);
        int mark = 0;
        for (std::string_view value : values) {
            const std::string place = "%" + std::to_string(++mark);
            if (const size_t at = text.find(place); at != std::string::npos)
                text.replace(at, place.size(), value);
        }
        return text;
    }

private:
    int offset_;
};

}  // namespace plinkqv
