/*
 * Checks how a text id, given as a number or at the start of a string, turns into an English,
 * Portuguese or Polish text, and what happens when the id or the translation is missing. The last
 * test reads the program's sources as plain text, collects the ids they name through the small
 * scanners above it, and looks each one up in the built-in table. The tests share no state and can
 * run in any order, but that last one needs the source tree on disk.
 */
#include "localization/localization.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace plinkqv {
namespace {

// Leading blanks are skipped and reading stops at the first character that is no digit. Zero and
// negative numbers count as no id, and 40000 is refused because a signed 16-bit number ends at
// 32767.
TEST(ReadTextId, ReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        std::optional<int> id;
    };
    const Case cases[] = {
        {"101", 101},
        {"  101", 101},
        {"101abc", 101},
        {"4191", 4191},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"-", std::nullopt},
        {"40000", std::nullopt},  // beyond 16 bits
        {"Main Unit", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadTextId(c.text), c.id) << '"' << c.text << '"';
}

TEST(LocalizedText, PicksTheLanguageOfTheOffset) {
    EXPECT_EQ(TextForIdText("101", LangEnglish), "&File");
    EXPECT_EQ(TextForIdText("101", LangPortuguese), "&Arquivo");
    EXPECT_EQ(TextForIdText("101", LangPolish), "&Plik");
    EXPECT_EQ(TextForIdText("101", 450), "&File");  // an unknown offset runs in English
    // The Transfer menu has texts of its own in Polish, not the toolbar tooltips.
    EXPECT_EQ(LocalizedText(201, LangPolish), "&Transmisja");
    EXPECT_EQ(LocalizedText(2001, LangPolish), "&Otwórz");
    EXPECT_EQ(TextForIdText("abc", LangEnglish), std::nullopt);
    EXPECT_EQ(LocalizedText(9999, LangEnglish), std::nullopt);  // no entry: the design text stays
}

TEST(LocalizedText, FallsBackToEnglishWhereALanguageLacksTheText) {
    // Only the English table has an entry, so Polish gets the English text for 268, while 269 is
    // in no table and gives nothing.
    StringTable table = StringTable::Parse("268\tInstall &USB Cable Drivers\n", "", "");
    EXPECT_EQ(LocalizedText(table, 268, LangPolish), "Install &USB Cable Drivers");
    EXPECT_EQ(LocalizedText(table, 269, LangPolish), std::nullopt);
}

// The leading, doubled and trailing blanks belong to the texts, so loading must not trim them.
// Text 106 is two blanks, which is not the same as a missing entry.
TEST(LocalizedText, EnglishTextsStandExactlyAsWritten) {
    EXPECT_EQ(LocalizedText(4210, LangEnglish), "Do you want to end simulation before exit? ");
    EXPECT_EQ(LocalizedText(4286, LangEnglish),
              "Do you want to update the firmware of your  ZELMO-QV");
    EXPECT_EQ(LocalizedText(243, LangEnglish), "&About  P-LINK QV");
    EXPECT_EQ(LocalizedText(265, LangEnglish), " Comm &Port");
    EXPECT_EQ(LocalizedText(106, LangEnglish), "  ");
    EXPECT_EQ(LocalizedText(4242, LangEnglish), "Please select \"From\" Weekday");
    EXPECT_EQ(LocalizedText(311, LangEnglish), "February ");
}

TEST(LiteralText, PortugueseOnlyAtOffset900) {
    EXPECT_EQ(LiteralText("Delete", "Excluir", LangEnglish), "Delete");
    EXPECT_EQ(LiteralText("Delete", "Excluir", LangPortuguese), "Excluir");
    // Without a Polish argument Polish takes the English text; the longer form below supplies one.
    EXPECT_EQ(LiteralText("Delete", "Excluir", LangPolish), "Delete");
    EXPECT_EQ(LiteralText("Delete", "Excluir", "Usuń", LangPolish), "Usuń");
    EXPECT_EQ(LiteralText("Delete", "Excluir", "Usuń", 450), "Delete");
}

// 48 to 57 are the character codes of 0 to 9 and 8 is Backspace. 47 and 58 test both edges of the
// range; a refused key becomes 0.
TEST(FilterDigitKey, DigitsAndBackspacePass) {
    for (int16_t key : {48, 56, 57, 8}) EXPECT_EQ(FilterDigitKey(key), key);
    for (int16_t key : {46, 45, 13, 32, 47, 58, 0, -1}) EXPECT_EQ(FilterDigitKey(key), 0) << key;
}

// Ids the code names: text constants (kXxxMessage, kXxxQuestion, kXxxCaption, ...), LoadText
// calls, tags and the main window's menu and toolbar builders. Each must have an English, a
// Portuguese and a Polish text.
std::optional<int> DigitsAt(const std::string& s, size_t pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
    size_t end = pos;
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
    // More than four digits are no text id, so "12345" gives nothing; the limit also keeps
    // std::stoi in range.
    if (end == pos || end - pos > 4) return std::nullopt;
    return std::stoi(s.substr(pos, end - pos));
}

// The number after the first quoted word that follows `pos`: f(x, "name", 123) and f("name", 123).
std::optional<int> NumberAfterQuotedName(const std::string& s, size_t pos) {
    size_t open = s.find('"', pos);
    if (open == std::string::npos) return std::nullopt;
    size_t close = s.find('"', open + 1);
    // A comma must follow the closing quote directly, so a call whose name is its last argument
    // gives no number.
    if (close == std::string::npos || close + 1 >= s.size() || s[close + 1] != ',')
        return std::nullopt;
    return DigitsAt(s, close + 2);
}

std::set<int> IdsInSource(const std::string& s) {
    std::set<int> ids;
    auto each = [&](const std::string& marker, auto read) {
        for (size_t pos = s.find(marker); pos != std::string::npos; pos = s.find(marker, pos + 1)) {
            if (std::optional<int> id = read(pos + marker.size())) ids.insert(*id);
        }
    };
    for (const char* call : {"LoadText(", "LoadQText(", "LocalizedText("})
        each(call, [&](size_t at) { return DigitsAt(s, at); });
    for (const char* tag : {"\"tag\", \"", "kTagProperty, \""})
        each(tag, [&](size_t at) { return DigitsAt(s, at); });
    for (const char* builder : {"AddItem(", "AddMenu(", "AddSubmenu(", "AddButton("})
        each(builder, [&](size_t at) { return NumberAfterQuotedName(s, at); });
    // Takes a constant only if its name holds one of the words below: kSaveQuestion = 4210 gives
    // 4210, kLimit = 300 nothing. The limit of 60 characters keeps an equals sign from a later
    // statement from being taken for this one's.
    each("constexpr int k", [&](size_t at) -> std::optional<int> {
        size_t eq = s.find(" = ", at);
        if (eq == std::string::npos || eq - at > 60) return std::nullopt;
        const std::string name = s.substr(at, eq - at);
        for (const char* word :
             {"Message", "Question", "Caption", "Text", "Title", "Prompt", "Tooltip", "Label"}) {
            if (name.find(word) != std::string::npos) return DigitsAt(s, eq + 3);
        }
        return std::nullopt;
    });
    return ids;
}

TEST(StringIds, EveryIdUsedInTheCodeResolvesInEveryLanguage) {
    namespace fs = std::filesystem;
    auto is_text_id = [](int id) {
        return (id >= 101 && id <= 333) || (id >= 2000 && id <= 2015) || (id >= 4000 && id <= 4301);
    };
    std::set<int> ids;
    const fs::path root = PLINKQV_SOURCE_DIR;
    for (const char* folder :
         {"app", "editor", "checker", "blocks", "link", "simulation", "device", "printing"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (int id : IdsInSource(text.str())) {
                if (is_text_id(id)) ids.insert(id);
            }
        }
    }
    // Missing folders are skipped above, so a wrong root would leave the set empty and the loop
    // below would pass with nothing checked.
    ASSERT_GT(ids.size(), 50u);  // the main window's menus alone name more
    const StringTable& table = StringTable::Builtin();
    for (int id : ids) {
        // Asks the table for each language itself, since LocalizedText falls back to English and
        // would hide a missing translation.
        EXPECT_TRUE(table.Has(id, Language::English)) << id;
        EXPECT_TRUE(table.Has(id, Language::Portuguese)) << id;
        EXPECT_TRUE(table.Has(id, Language::Polish)) << id;
    }
}

}  // namespace
}  // namespace plinkqv
