#include "document/soft_text_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace plinkqv {
namespace {

void Put(LadderProgram& program, int message, int cell, std::vector<uint8_t> cells) {
    for (uint8_t c : cells)
        program.text_messages[static_cast<size_t>(TextCellIndex(cell++, message))] = c;
}

std::vector<uint8_t> Cells(const LadderProgram& program, int message, int cell, int count) {
    std::vector<uint8_t> cells;
    for (int k = 0; k < count; ++k)
        cells.push_back(
            program.text_messages[static_cast<size_t>(TextCellIndex(cell + k, message))]);
    return cells;
}

TEST(SoftTextCells, MessagesAreInterleavedCellByCell) {
    EXPECT_EQ(TextCellIndex(13, 2), 210);  // X3, line 1, column 1
    LadderProgram program;
    Put(program, 0, 0, {96, 2, 5, 1, 32});  // C5's count at the start of X1
    const std::vector<uint8_t> bytes = {program.text_messages[0], program.text_messages[16],
                                        program.text_messages[32], program.text_messages[48],
                                        program.text_messages[64]};
    EXPECT_EQ(bytes, (std::vector<uint8_t>{96, 2, 5, 1, 32}));
}

TEST(SoftTextCells, ValuesInTheirStoredAndTextForms) {
    struct Case {
        EmbeddedValue value;
        std::vector<uint8_t> stored;
        const char* token;
    } cases[] = {
        {{EmbedCounter, 5, EmbedOptPresentValue}, {96, 2, 5, 1, 32}, "`2 51"},
        {{EmbedTimer, 12, EmbedOptPresentValue}, {96, 1, 12, 1, 32}, "`1121"},
        {{EmbedAnalog, 3, kBlankCell}, {96, 4, 3, 32}, "`43x"},
        {{EmbedClock, kBlankCell, EmbedOptDate}, {96, 7, 32, 0, 32, 32, 32, 32}, "`7 0"},
        {{EmbedClock, kBlankCell, EmbedOptTime}, {96, 7, 32, 1, 32}, "`7 1"},
    };
    for (const Case& c : cases) {
        const StoredValueCells stored = StoredCells(c.value);
        EXPECT_EQ(std::vector<uint8_t>(stored.cells.begin(), stored.cells.begin() + stored.count),
                  c.stored)
            << c.token;
        EXPECT_EQ(EmbeddedValueToken(c.value), c.token);
        EXPECT_EQ(ParseEmbeddedValueToken(c.token), c.value) << c.token;

        // The walk of a message holding it finds it again with its cells.
        LadderProgram program;
        Put(program, 6, 12, c.stored);
        const MessageItems read = ReadMessage(program, 6);
        const auto found = std::find_if(read.items.begin(), read.items.begin() + read.count,
                                        [](const MessageItem& item) { return item.embedded; });
        ASSERT_NE(found, read.items.begin() + read.count) << c.token;
        EXPECT_EQ(found->cell, 12);
        EXPECT_EQ(found->cells, static_cast<int>(c.stored.size()));
        EXPECT_EQ(found->value, c.value);
    }
    for (const char* junk : {"", "`", "`9 1", "`1a21", "`4 x", "`7x0", "`2 5"})
        EXPECT_EQ(ParseEmbeddedValueToken(junk), std::nullopt) << junk;
}

TEST(SoftTextCells, ValuesThatDoNotFitTheirLineReadAsPlainCells) {
    LadderProgram program;
    Put(program, 0, 8, {96, 2, 5, 1, 32});  // a counter value in columns 8..12 crosses the line
    Put(program, 0, 33, {96, 7, 32});       // a marker in the last cells of the message
    Put(program, 0, 20, {96, 9, 1, 1});     // a marker before a byte that is no kind
    const MessageItems read = ReadMessage(program, 0);
    EXPECT_EQ(read.count, kTextMessageCells);
    for (int i = 0; i < read.count; ++i) {
        EXPECT_FALSE(read.items[static_cast<size_t>(i)].embedded) << i;
        EXPECT_EQ(read.items[static_cast<size_t>(i)].cell, i);
    }
    EXPECT_EQ(read.items[8].character, 96);
}

TEST(SoftTextCells, RemovingABlocksValuesBlanksEveryOptionAndNothingElse) {
    LadderProgram program;
    Put(program, 0, 0, {96, 1, 3, 0, 32});    // X1: T3 set point
    Put(program, 0, 12, {96, 1, 3, 2, 32});   // X1: T3 "SP ON"
    Put(program, 15, 24, {96, 1, 3, 1, 32});  // X16: T3 present value
    Put(program, 1, 0, {96, 1, 13, 1, 32});   // T13 stays
    Put(program, 2, 0, {96, 2, 3, 1, 32});    // C3 stays
    RemoveEmbeddedDataReferences(program, EmbedTimer, 3);
    const std::vector<uint8_t> blank(5, 32);
    EXPECT_EQ(Cells(program, 0, 0, 5), blank);
    EXPECT_EQ(Cells(program, 0, 12, 5), blank);
    EXPECT_EQ(Cells(program, 15, 24, 5), blank);
    EXPECT_EQ(Cells(program, 1, 0, 5), (std::vector<uint8_t>{96, 1, 13, 1, 32}));
    EXPECT_EQ(Cells(program, 2, 0, 5), (std::vector<uint8_t>{96, 2, 3, 1, 32}));

    // A marker in the last three cells has no room for its number: nothing past the message.
    LadderProgram edge;
    Put(edge, 4, 33, {96, 1, 3});
    const LadderProgram before = edge;
    RemoveEmbeddedDataReferences(edge, EmbedTimer, 3);
    EXPECT_EQ(edge, before);
}

}  // namespace
}  // namespace plinkqv
