/*
 * Checks how ErrorList turns its public error fields into text rows, and how its header follows
 * the language. A caller sets the line, position and message fields and then calls AddErrorRow,
 * which appends one row under the header at row 0. The expected rows are compared as five texts:
 * an empty one, the word for an error, line, location and description.
 */
#include "checker/error_list.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(ErrorList, EmptyListIsTheHeaderInTheLanguageOfTheRun) {
    TextService texts(LangEnglish);
    ErrorList list(texts);
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Row(0), (ErrorRow{"", " ", "Line no.", "Location", "Description"}));
    // The list was built before this change, so the header is looked up when it is read and not
    // stored.
    texts.SetLanguageOffset(LangPortuguese);
    EXPECT_EQ(list.Row(0), (ErrorRow{"", " ", "Linha nº", "Local", "Descrição"}));
    // An index past the end or below zero gives an empty row.
    EXPECT_EQ(list.Row(1), ErrorRow{});
    EXPECT_EQ(list.Row(-1), ErrorRow{});
}

TEST(ErrorList, RowFormatByLocationAndLanguage) {
    struct Case {
        int offset;
        int16_t line, kind, pos;
        const char* line_text;
        const char* location;
    } cases[] = {
        {LangEnglish, 7, ErrLocContact, 2, "007", "Contact - 2"},
        {LangPortuguese, 7, ErrLocContact, 2, "007", "Contato - 2"},
        {LangPolish, 7, ErrLocContact, 2, "007", "Contact - 2"},
        {LangEnglish, 0, ErrLocNone, 3, "--", "--"},
        {LangEnglish, 250, ErrLocConnection, 3, "250", "Connection - 3"},
        {LangPortuguese, 12, ErrLocConnection, 1, "012", "Conexões - 1"},
        {LangEnglish, 1, ErrLocCoil, 2, "001", "Coil"},
        {LangPortuguese, 1, ErrLocCoil, 0, "001", "Bobina"},
        {LangPolish, 1, ErrLocCoil, 0, "001", "Coil"},
        {LangEnglish, 5, 4, 1, "005", ""},
        {LangPortuguese, 5, -1, 1, "005", ""},
    };
    for (const Case& c : cases) {
        TextService texts(c.offset);
        ErrorList list(texts);
        list.error_line = c.line;
        list.error_position_kind = c.kind;
        list.error_position = c.pos;
        list.error_message = "msg";
        list.AddErrorRow();
        ASSERT_EQ(list.RowCount(), 2);
        EXPECT_EQ(list.Row(1), (ErrorRow{"", "Error", c.line_text, c.location, "msg"}))
            << c.offset << " " << c.kind;
    }
}

TEST(ErrorList, RowsKeepTheirOrderAndResetLeavesTheHeader) {
    TextService texts;
    ErrorList list(texts);
    list.error_line = 3;
    list.error_position_kind = ErrLocCoil;
    list.error_message = "first";
    list.AddErrorRow();
    list.error_message = "second";  // the other fields keep their values
    list.AddErrorRow();
    ASSERT_EQ(list.RowCount(), 3);
    // The first row keeps its message after the field has changed, so a row holds its own text.
    EXPECT_EQ(list.Row(1)[4], "first");
    EXPECT_EQ(list.Row(2), (ErrorRow{"", "Error", "003", "Coil", "second"}));
    list.Reset();
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_TRUE(list.ErrorRows().empty());
    EXPECT_EQ(list.Row(0)[2], "Line no.");
}

}  // namespace
}  // namespace plinkqv
