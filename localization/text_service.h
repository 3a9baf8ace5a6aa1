#pragma once
// The program's texts in the language of the run. One instance holds the language offset for the
// whole program; everything that shows a text takes it by reference, so a language change reaches
// every window and message at once.
#include <string>

#include "localization/string_table.h"

namespace plinkqv {

class TextService {
public:
    explicit TextService(int language_offset = LangEnglish) : offset_(language_offset) {}

    // gintLanguageOffset: 0, 900 or 1800; any other value runs in English.
    int LanguageOffset() const { return offset_; }
    void SetLanguageOffset(int language_offset) { offset_ = language_offset; }

    // The text of `id` in this language, English where it lacks one, "" for an unknown id.
    std::string Text(int id) const { return LoadText(id, offset_); }

private:
    int offset_;
};

}  // namespace plinkqv
