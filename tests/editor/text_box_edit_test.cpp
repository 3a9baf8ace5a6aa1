/*
 * Checks KeepEdit, which compares a text before and after an edit and gives back the text to keep
 * together with the place of the cursor. The first test runs a table under a rule that refuses
 * commas; the second uses a stricter rule and none at all. The limit counts characters while the
 * cursor counts bytes, so three two-byte characters fill a limit of 3 and put the cursor at 6.
 */
#include "editor/text_box_edit.h"

#include <gtest/gtest.h>

namespace plinkqv::test {
namespace {

bool NoComma(char32_t c) { return c != U','; }

TEST(KeepEdit, KeepsAllowedCharactersBroughtInUpToTheLimit) {
    const std::string e = "\u00E9";  // two bytes, one character
    const struct {
        const char* what;
        std::string before, after;
        size_t max;
        KeptEdit kept;
    } cases[] = {
        {"typed in the middle", "ac", "abc", 5, {"abc", 2}},
        {"paste with refused characters", "ad", "a,b,,cd", 9, {"abcd", 3}},
        {"paste cut at the limit", "ad", "axyzd", 4, {"axyd", 3}},
        {"full: a typed character goes nowhere", "abcd", "abXcd", 4, {"abcd", 2}},
        {"selection replaced", "abcd", "aXYd", 4, {"aXYd", 3}},
        {"deletion always goes", "a,b,c", "a,c", 2, {"a,c", 2}},
        {"text already over the limit stays", "a,bcd", "a,bcdx", 3, {"a,bcd", 5}},
        {"everything cut", "abc", "", 3, {"", 0}},
        {"UTF-8 counts characters", e, e + e + e + e, 3, {e + e + e, 6}},
        {"UTF-8 in the middle", "a" + e, "a\u00E8" + e, 4, {"a\u00E8" + e, 3}},
        {"a character changed in its last byte", "a" + e, "a\u00E8", 2, {"a\u00E8", 3}},
        {"four-byte characters", "", "\U0001F600,x", 2, {"\U0001F600x", 5}},
        {"malformed bytes count one each", "", "\xC3\xFF", 5, {"\xC3\xFF", 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepEdit(c.before, c.after, NoComma, c.max), c.kept);
    }
}

TEST(KeepEdit, RefusedCharactersBeyondASCIIGoWithAllTheirBytes) {
    const auto ascii_letters = [](char32_t c) { return c >= U'a' && c <= U'z'; };
    // Both refused characters vanish whole, two and four bytes long, and the cursor stands at 2,
    // behind the kept x.
    EXPECT_EQ(KeepEdit("ab", "a\u00E9\U0001F600xb", ascii_letters, 10), (KeptEdit{"axb", 2}));
    // Without a rule nothing comes in, and a deletion still goes.
    EXPECT_EQ(KeepEdit("ab", "axb", nullptr, 10), (KeptEdit{"ab", 1}));
    EXPECT_EQ(KeepEdit("ab", "b", nullptr, 10), (KeptEdit{"b", 0}));
}

}  // namespace
}  // namespace plinkqv::test
