/*
 * Checks how ItemReader's text and number reads move one shared position through the input. A text
 * item ends at a comma or line end, so an empty line counts as an item, while number reads pass
 * over line ends.
 */
#include "platform/item_reader.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(ItemReader, TextItemsSplitAtCommasAndLineEnds) {
    // Text after a closing quote is dropped up to the comma, and the final line end adds no empty
    // item.
    ItemReader r("  first, second\r\n\r\n\"quoted, with comma\" dropped,next\r\n last \r\n");
    EXPECT_EQ(r.ReadText(), "first");
    EXPECT_EQ(r.ReadText(), "second");
    EXPECT_EQ(r.ReadText(), "");  // the empty line
    EXPECT_EQ(r.ReadText(), "quoted, with comma");
    EXPECT_EQ(r.ReadText(), "next");
    EXPECT_EQ(r.ReadText(), "last ");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.ReadText(), std::nullopt);
}

TEST(ItemReader, NumbersIgnoreLineEndsAndRejectJunk) {
    ItemReader r(" 1  0 \r\n\r\n 128 ,2.5\r\n x ");
    EXPECT_EQ(r.ReadNumber(), 1);
    EXPECT_EQ(r.ReadNumber(), 0);
    EXPECT_EQ(r.ReadNumber(), 128);
    EXPECT_EQ(r.ReadNumber(), 2.5);
    EXPECT_EQ(r.ReadNumber(), std::nullopt);  // "x"
    EXPECT_EQ(r.ReadNumber(), std::nullopt);  // past the end
}

TEST(ItemReader, NumbersFollowedByATextLine) {
    // The fourth number must take its line end with it, or the next text read would give an empty
    // item.
    ItemReader r(" 1  0  0  0 \r\nUntitled.q64\r\n\r\n 128 ");
    for (int i = 0; i < 4; ++i) r.ReadNumber();
    EXPECT_EQ(r.ReadText(), "Untitled.q64");
    EXPECT_EQ(r.ReadText(), "");
    EXPECT_EQ(r.NumbersLeftOnLine(), 1);
    EXPECT_EQ(r.ReadNumber(), 128);
}

TEST(ItemReader, CountsTheNumbersOfTheCurrentLine) {
    EXPECT_EQ(ItemReader(" 0  0  0  0  0  0  0 \r\n 1 ").NumbersLeftOnLine(), 7);
    EXPECT_EQ(ItemReader("\r\n 1 ").NumbersLeftOnLine(), 0);
    // One item that is not a number turns the whole count into -1.
    EXPECT_EQ(ItemReader(" 1 a 2").NumbersLeftOnLine(), -1);
    EXPECT_EQ(ItemReader("").NumbersLeftOnLine(), 0);
}

TEST(ItemReader, UnclosedQuoteRunsToTheEnd) {
    ItemReader r("\"never closed\r\nmore");
    EXPECT_EQ(r.ReadText(), "never closed\r\nmore");
    EXPECT_TRUE(r.AtEnd());
}

}  // namespace
}  // namespace plinkqv
