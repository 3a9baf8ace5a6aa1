#include "platform/locale_formats.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(LocaleFormats, LongTimeFormatsLoseTheirTimeZone) {
    EXPECT_EQ(WithoutTimeZone("HH:mm:ss t"), "HH:mm:ss");
    EXPECT_EQ(WithoutTimeZone("h:mm:ss AP t"), "h:mm:ss AP");
    EXPECT_EQ(WithoutTimeZone("t HH:mm:ss"), "HH:mm:ss");
    EXPECT_EQ(WithoutTimeZone("HH 'h' mm 'at' t"), "HH 'h' mm 'at'");
    EXPECT_EQ(WithoutTimeZone("HH:mm:ss"), "HH:mm:ss");
}

}  // namespace
}  // namespace plinkqv
