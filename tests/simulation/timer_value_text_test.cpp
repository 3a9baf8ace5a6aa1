// The five characters of a timer's time by its base, as the device screen and the Parameters
// window show it.
#include "simulation/timer_value_text.h"

#include <string>

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(TimerValueText, EveryBaseReadsInFiveCharacters) {
    struct Case {
        float seconds;
        int base;
        char separator;
        std::string text;
    };
    const Case cases[] = {
        {119.6f, 1, '.', "02:00"},  {7199.6f, 2, '.', "02:00"}, {3599.6f, 2, '.', "01:00"},
        {3599.0f, 2, '.', "00:59"}, {3725.0f, 1, '.', "62:05"}, {3725.0f, 2, '.', "01:02"},
        {0.5f, 1, '.', "00:00"},    {1.5f, 1, '.', "00:02"},    {125.4f, 0, '.', "125.4"},
        {5.0f, 0, ',', "005,0"},    {-3.0f, 0, '.', "000.0"},   {99999.0f, 1, '.', "99:59"},
        {5000.0f, 0, '.', "999.9"}, {5.0f, 9, '.', "005.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimerValue(c.seconds, c.base, c.separator).View(), c.text)
            << c.seconds << " s base " << c.base;
}

}  // namespace
}  // namespace plinkqv
