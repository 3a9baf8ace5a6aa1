#pragma once
// What a text box keeps of an edit (typed, pasted, cut or deleted): the rule every filtered box
// of the editor shares, each with its own characters and length.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace plinkqv {

// The box's text after an edit, and the byte offset behind what the edit brought in (where the
// cursor goes).
struct KeptEdit {
    std::string text;
    size_t cursor = 0;
    bool operator==(const KeptEdit&) const = default;
};

// The edit from `before` to `after` (UTF-8) brings in the characters between their common start
// and common end. Of those, the characters `allowed` refuses are dropped and those that would
// make the text longer than `max_chars` characters are refused; the text already there stays as
// it is, and what an edit takes away always goes.
KeptEdit KeepEdit(std::string_view before, std::string_view after,
                  const std::function<bool(char32_t)>& allowed, size_t max_chars);

}  // namespace plinkqv
