/*
 * Checks how the bytes of a ladder cell translate into element kinds and zero-based element
 * numbers. Number bytes come in a current form starting at 210 and an older one starting at 49,
 * and both are held against a limit, taken from the kind or given by the caller. The kind table is
 * checked for consistency with the code lookups and with the sizes of the document's comment
 * arrays.
 */
#include "document/cell_vocabulary.h"

#include <gtest/gtest.h>

#include "document/ladder_program.h"

namespace plinkqv {
namespace {

TEST(CellVocabulary, OperandNumbersDecodeInBothFormsWithinTheirKind) {
    struct Case {
        uint8_t byte;
        OperandKind kind;
        std::optional<int> index;
    };
    // The limits follow from the kind's count: with 32 relays, 241 - 210 = 31 is the last index
    // and 242 gives none.
    const Case cases[] = {
        {210, OperandKind::InputsBase, 0},  // current form, element 1
        {217, OperandKind::InputsBase, 7},
        {218, OperandKind::InputsBase, {}},  // I9 does not exist
        {49, OperandKind::InputsBase, 0},    // older form "1"
        {56, OperandKind::InputsBase, 7},
        {57, OperandKind::InputsBase, {}},
        {241, OperandKind::AuxRelays, 31},  // M32
        {242, OperandKind::AuxRelays, {}},
        {213, OperandKind::ZKeys, 3},
        {214, OperandKind::ZKeys, {}},
        {48, OperandKind::Timers, {}},         // below both forms
        {CellEmpty, OperandKind::Timers, {}},  // 128 - 49 = 79, past every kind
        {CellHLink, OperandKind::AuxRelays, {}},
        {209, OperandKind::Timers, {}},
        {0, OperandKind::Timers, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(OperandIndex(c.byte, c.kind), c.index) << int(c.byte);
}

// Tables whose size is not a kind's count (a coil table) check against their own size.
TEST(CellVocabulary, OperandNumbersDecodeWithinAGivenCount) {
    struct Case {
        uint8_t byte;
        int count;
        std::optional<int> index;
    };
    // 209 is the highest byte of the older form, 209 - 49 = 160, and 255 gives 45 in the current
    // form. A count of 0 accepts nothing.
    const Case cases[] = {
        {210, 1, 0},   {211, 1, {}},  {49, 1, 0},      {50, 1, {}},    {210, 0, {}},
        {255, 46, 45}, {255, 45, {}}, {209, 161, 160}, {209, 160, {}}, {'0', 200, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OperandIndexIn(c.byte, c.count), c.index) << int(c.byte) << " " << c.count;
}

TEST(CellVocabulary, KindTableHoldsCountsCodesAndCategories) {
    int total = 0;
    for (const ElementKind& k : ElementKinds()) {
        total += k.count;
        // Time switches are the exception to the fixed distance between open and closed codes.
        EXPECT_EQ(k.nc_code, k.kind == OperandKind::TimeSwitches ? 156 : k.no_code + NcCodeOffset);
        EXPECT_EQ(KindOfCode(k.no_code), k.kind);
        EXPECT_EQ(KindOfCode(k.nc_code), k.kind);
        EXPECT_TRUE(IsNormallyClosed(k.nc_code));
        EXPECT_FALSE(IsNormallyClosed(k.no_code));
        EXPECT_EQ(std::atoi(k.category_code), k.no_code);
    }
    // The sum, 176, catches a kind that is missing or has a wrong count.
    EXPECT_EQ(total, 4 * 8 + 4 * 4 + 32 + 16 * 3 + 12 + 16 + 4 + 16);
    EXPECT_EQ(KindInfo(OperandKind::AuxRelays).toolbox_category, 7);
    EXPECT_EQ(KindInfo(OperandKind::CompareCounters).toolbox_category, 10);
    EXPECT_EQ(KindInfo(OperandKind::InputsExtC).unit, 3);
    EXPECT_EQ(KindInfo(OperandKind::TimeSwitches).label_no, u'\u00D8');
    EXPECT_FALSE(KindInfo(OperandKind::CompareCounters).in_coils);
    EXPECT_TRUE(KindInfo(OperandKind::TextMessages).in_coils);
    EXPECT_EQ(KindOfCode(CellEmpty), std::nullopt);
    EXPECT_EQ(KindOfCode(CellHLink), std::nullopt);
}

TEST(CellVocabulary, CommentArraysMatchTheirKindsCounts) {
    LadderProgram program;
    for (const ElementKind& k : ElementKinds())
        EXPECT_EQ(CommentArray(program, k.kind).size(), static_cast<size_t>(k.count));
    // Writing through the returned array must reach the document itself, so it cannot be a copy.
    CommentArray(program, OperandKind::TimeSwitches)[15] = "last switch";
    EXPECT_EQ(program.comments_rtc[15], "last switch");
}

}  // namespace
}  // namespace plinkqv
