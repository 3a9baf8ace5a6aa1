/*
 * Parses small tab-separated texts, one each for English, Portuguese and Polish in that order, and
 * checks the lookups and the error list that come out. The last test puts the linked-in tables
 * through the same parser, so a malformed line or an untranslated English id in them fails here.
 */
#include "localization/string_table.h"

#include <gtest/gtest.h>

extern const char kStringTable_en[];
extern const char kStringTable_pt[];
extern const char kStringTable_pl[];

namespace plinkqv {
namespace {

TEST(StringTable, PicksTheLanguageAndFallsBackToEnglish) {
    StringTable table =
        StringTable::Parse("# comment\n101\t&File\n102\tOnly English \n", "101\t&Arquivo\n",
                           "101\t&Plik\r\n103\tTylko\\npolski\n");
    EXPECT_EQ(table.Text(101, LangEnglish), "&File");
    EXPECT_EQ(table.Text(101, LangPortuguese), "&Arquivo");
    EXPECT_EQ(table.Text(101, LangPolish), "&Plik");
    EXPECT_EQ(table.Text(102, LangPolish), "Only English ");  // trailing blank kept
    EXPECT_EQ(table.Text(103, LangPolish), "Tylko\npolski");
    EXPECT_EQ(table.Text(101, 450), "&File");  // unknown offsets run in English
    EXPECT_EQ(table.Text(999, LangEnglish), "");
}

TEST(StringTable, ReportsMalformedEntries) {
    std::vector<std::string> errors;
    StringTable::Parse("101\tA\n101\tduplicate\nno tab\nx1\tbad id\n", "", "", &errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"en line 2", "en line 3", "en line 4"}));
}

TEST(StringTable, BuiltInTablesAreWellFormedAndComplete) {
    std::vector<std::string> errors;
    StringTable table =
        StringTable::Parse(kStringTable_en, kStringTable_pt, kStringTable_pl, &errors);
    // front() runs only when the check fails, so an empty list is never read.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (int id : table.Ids(Language::English)) {
        EXPECT_TRUE(table.Has(id, Language::Portuguese)) << id;
        EXPECT_TRUE(table.Has(id, Language::Polish)) << id;
    }
    EXPECT_EQ(StringTable::Builtin().Text(4226, LangEnglish), "Unable to open file.");
}

}  // namespace
}  // namespace plinkqv
