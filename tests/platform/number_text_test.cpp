/*
 * Checks the reading of a number from the start of a text and the rounding of a number into a
 * small integer type. Reading gives 0 where no number is found, while rounding gives nullopt when
 * the result does not fit.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(NumberText, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks are skipped even between digits, D works as an exponent letter like E, and &HFFFF is
    // taken as a signed 16-bit number, hence -1. A comma ends the number.
    const Case cases[] = {
        {"12", 12},     {"  12  ", 12}, {"1 2 3", 123}, {"-32768", -32768}, {"- 5", -5},
        {"+7", 7},      {"2.5", 2.5},   {".5", 0.5},    {"3.5abc", 3.5},    {"abc", 0},
        {"", 0},        {"1e3", 1000},  {"1D2", 100},   {"1e", 1},          {"&H1F", 31},
        {"&HFFFF", -1}, {"&O17", 15},   {"12,5", 12},   {"\t9\n", 9},       {"1e-999", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(NumberText, RoundsHalvesToEvenAndChecksTheType) {
    EXPECT_EQ(RoundToInt16(2.5), 2);
    EXPECT_EQ(RoundToInt16(3.5), 4);
    EXPECT_EQ(RoundToInt16(-2.5), -2);
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    // The range is checked after rounding: 32767.5 goes to the even 32768, which is one too many.
    // In the same way -0.5 becomes 0 and fits a byte, but -0.6 becomes -1.
    EXPECT_EQ(RoundToInt16(32767.5), std::nullopt);
    EXPECT_EQ(RoundToInt16(-32768), -32768);
    EXPECT_EQ(RoundToByte(255.4), 255);
    EXPECT_EQ(RoundToByte(255.5), std::nullopt);
    EXPECT_EQ(RoundToByte(-0.5), 0);
    EXPECT_EQ(RoundToByte(-0.6), std::nullopt);
    EXPECT_EQ(RoundToByte(Val("1e999")), std::nullopt);
}

}  // namespace
}  // namespace plinkqv
