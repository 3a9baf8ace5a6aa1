/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions. Bytes survive the
 * way there and back, while UTF-8 that has no such byte, or is malformed, turns into question
 * marks.
 */
#include "platform/win1252.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // The counter is an int because a byte would wrap at 255 and never end the loop. The range
    // includes the five bytes Windows-1252 leaves undefined, such as 0x81.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Win1252, MapsTheHighPageAndLatin1) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"\x80", "\xE2\x82\xAC"},            // euro sign
        {"\x9F", "\xC5\xB8"},                // Y with diaeresis
        {"\xE7\xE3o", "\xC3\xA7\xC3\xA3o"},  // "ção"
        {"\xD8\xF8", "\xC3\x98\xC3\xB8"},    // the time switch labels
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
    }
}

TEST(Win1252, UnmappableAndMalformedTextBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("\xE2\x88\x9E"), "?");        // infinity sign
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80x"), "?x");  // emoji
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");              // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xFF\xC0\x80"), "???");      // invalid lead bytes
    // A broken sequence costs just its lead byte: the bracket is kept, and the stray last byte
    // gets a mark of its own. A complete emoji of four bytes gives one mark.
    EXPECT_EQ(Utf8ToCp1252("\xE2\x28\xA1"), "?(?");      // bad continuation
}

}  // namespace
}  // namespace plinkqv
