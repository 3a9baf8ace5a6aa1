/*
 * Checks the rewriting of a locale's format texts: one function takes the time zone field out of a
 * time format, the other brings a short date format to one fixed shape. Both work from string to
 * string, so the cases need no installed locale.
 */
#include "platform/locale_formats.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(LocaleFormats, LongTimeFormatsLoseTheirTimeZone) {
    EXPECT_EQ(WithoutTimeZone("HH:mm:ss t"), "HH:mm:ss");
    EXPECT_EQ(WithoutTimeZone("h:mm:ss AP t"), "h:mm:ss AP");
    EXPECT_EQ(WithoutTimeZone("t HH:mm:ss"), "HH:mm:ss");
    // The t inside the quoted 'at' is literal text and stays. The bare t goes together with the
    // space that parted it from the rest.
    EXPECT_EQ(WithoutTimeZone("HH 'h' mm 'at' t"), "HH 'h' mm 'at'");
    EXPECT_EQ(WithoutTimeZone("HH:mm:ss"), "HH:mm:ss");
}

TEST(LocaleFormats, ShortDatesTakeTheirClassicForm) {
    struct Case {
        const char* locale_format;
        const char* classic;
    };
    // A lone d or M is doubled, MMMM shrinks to MMM and a single y grows to yyyy, while "M/d/yy"
    // passes unchanged. Whatever stood between the fields becomes one separator, as in "yy. M. d."
    // giving "yy.MM.dd"; a space gives a slash.
    const Case cases[] = {
        {"d.MM.yyyy", "dd.MM.yyyy"},    // pl_PL
        {"d MMM yyyy", "dd/MMM/yyyy"},  // C
        {"M/d/yy", "M/d/yy"},           // en_US
        {"MM/dd/yy", "MM/dd/yy"},
        {"M/dd/yyyy", "MM/dd/yyyy"},
        {"dd/MM/yyyy", "dd/MM/yyyy"},
        {"d/M/yy", "dd/MM/yy"},
        {"d-M-yyyy", "dd-MM-yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"yyyy/M/d", "yyyy/MM/dd"},
        {"yy. M. d.", "yy.MM.dd"},
        {"d. MMMM yyyy", "dd.MMM.yyyy"},
        {"d.MM.yy 'г'.", "dd.MM.yy"},
        {"\u200Fd\u200F/M\u200F/yyyy", "dd/MM/yyyy"},  // right-to-left marks
        {"dd/MM yyyy", "dd/MM/yyyy"},
        {"y-MM-dd", "yyyy-MM-dd"},
        // A weekday name and quoted letters are no fields.
        {"dddd, d/M/yy", "dd/MM/yy"},
        {"'day' d 'of' M, yyyy", "dd/MM/yyyy"},
        // Without day, month and year: as it came.
        {"EEEE", "EEEE"},
        {"dd/MM", "dd/MM"},
        {"dddd MMM yyyy", "dddd MMM yyyy"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassicShortDateFormat(c.locale_format), c.classic) << c.locale_format;
}

}  // namespace
}  // namespace plinkqv
