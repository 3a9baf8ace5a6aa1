/*
 * Works out what an edit changed by comparing the old and new text from both ends, then rebuilds
 * the text from the untouched start, the accepted part of the middle and the untouched end.
 * Comparison is by bytes, while limits and filters count whole UTF-8 characters.
 */
#include "editor/text_box_edit.h"

#include <algorithm>

namespace plinkqv {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsBoundary(std::string_view text, size_t at) {
    return at >= text.size() || !IsContinuationByte(text[at]);
}

// The code point starting at `at` and its length in bytes (at least 1). A malformed sequence
// counts as one U+FFFD per byte.
struct CodePoint {
    char32_t value;
    size_t length;
};
CodePoint NextCodePoint(std::string_view text, size_t at) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the
        // malformed case.
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0x80) {
        return {kReplacement, 1};
    }
    if (length == 1) return {value, 1};
    if (at + length > text.size()) return {kReplacement, 1};
    for (size_t i = 1; i < length; ++i) {
        const char c = text[at + i];
        if (!IsContinuationByte(c)) return {kReplacement, 1};
        value = (value << 6) | (static_cast<unsigned char>(c) & 0x3F);
    }
    return {value, length};
}

size_t Characters(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += NextCodePoint(text, at).length) ++count;
    return count;
}

}  // namespace

KeptEdit KeepEdit(std::string_view before, std::string_view after,
                  const std::function<bool(char32_t)>& allowed, size_t max_chars) {
    // The unchanged start and end, on whole characters.
    const size_t shorter = std::min(before.size(), after.size());
    // Characters can differ in their last byte only: é (C3 A9) changed to è (C3 A8) matches one
    // byte, and head then steps back to 0.
    size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    while (head > 0 && !(IsBoundary(before, head) && IsBoundary(after, head))) --head;
    size_t tail = 0;
    // Stopping at shorter - head keeps start and end from overlapping: from "aa" to "aaa" head is
    // 2, tail 0, and one "a" counts as brought in.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && !IsBoundary(after, after.size() - tail)) --tail;

    const std::string_view kept_start = after.substr(0, head);
    const std::string_view kept_end = after.substr(after.size() - tail);
    const std::string_view brought = after.substr(head, after.size() - tail - head);
    const size_t there = Characters(kept_start) + Characters(kept_end);
    // A text already over the limit gives 0 here; the unsigned subtraction would wrap to a huge
    // number.
    size_t room = there < max_chars ? max_chars - there : 0;

    KeptEdit edit{std::string(kept_start), 0};
    for (size_t at = 0; at < brought.size() && room > 0;) {
        const CodePoint c = NextCodePoint(brought, at);
        // An empty function lets nothing in, where calling it would throw.
        if (allowed && allowed(c.value)) {
            edit.text += brought.substr(at, c.length);
            --room;
        }
        at += c.length;
    }
    edit.cursor = edit.text.size();
    edit.text += kept_end;
    return edit;
}

}  // namespace plinkqv
