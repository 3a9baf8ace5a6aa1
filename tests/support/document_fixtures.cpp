#include "tests/support/document_fixtures.h"

#include <string>

#include "document/block_records.h"

namespace plinkqv::test {
namespace {

template <typename Table>
void FillBytes(Table& table, int seed) {
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>((i * 7 + seed) % 256);
}

void FillTexts(LadderProgram& p, const std::string& prefix) {
    for (const ElementKind& k : ElementKinds()) {
        auto comments = CommentArray(p, k.kind);
        for (size_t i = 0; i < comments.size(); ++i)
            comments[i] = prefix + k.find_letter + std::to_string(i + 1);
    }
    for (size_t i = 0; i < p.gstrRungComments.size(); ++i)
        p.gstrRungComments[i] = prefix + "rung " + std::to_string(i);
    for (size_t i = 0; i < p.gstrFooterTexts.size(); ++i)
        p.gstrFooterTexts[i] = prefix + "footer " + std::to_string(i);
}

}  // namespace

LadderProgram FilledProgram() {
    LadderProgram p;
    p.gintModel = 3;
    p.gintExtModules = {1, 0, 1};
    FillBytes(p.gbytLadderCells, 1);
    FillBytes(p.gbytTimerParams, 2);
    FillBytes(p.gbytCounterParams, 3);
    FillBytes(p.gbytTimeSwitchParams, 4);
    FillBytes(p.gbytAnalogParams, 5);
    FillBytes(p.gbytCompareParams, 6);
    FillBytes(p.gbytTextMessages, 7);
    p.gbytTextMsgUsed.fill(1);
    FillTexts(p, "old ");
    p.gstrProgramTitle = "plant.q64";
    p.gstrProgramPath = "/home/user/plant.q64";
    return p;
}

LadderProgram AllValuesProgram() {
    LadderProgram p;
    p.gintModel = 2;
    p.gintExtModules = {0, 1, 1};
    for (size_t i = 0; i < p.gbytLadderCells.size(); ++i)
        p.gbytLadderCells[i] = static_cast<uint8_t>(i % 256);
    FillBytes(p.gbytTimerParams, 11);
    FillBytes(p.gbytCounterParams, 12);
    FillBytes(p.gbytTimeSwitchParams, 13);
    FillBytes(p.gbytAnalogParams, 14);
    FillBytes(p.gbytCompareParams, 15);
    for (size_t i = 0; i < p.gbytTextMessages.size(); ++i)
        p.gbytTextMessages[i] = static_cast<uint8_t>(255 - i % 256);
    // Accented Windows-1252 letters, the euro sign and the time switch's own letter.
    FillTexts(p, "Ação ñ € Ø ");
    p.gstrCommentsM[31] = "Relé 32 – último";
    p.gstrCommentsP[15] = "Porównanie 16";
    p.gstrRungComments[249] = "Ende der Übersicht.";
    p.gstrFooterTexts[8] = "Größe ½ ¿ «»";
    return p;
}

LadderProgram RecordsProgram() {
    LadderProgram p;
    ResetToNewProgram(p);
    for (int n = 0; n < kTimerCount; ++n) {
        const TimerView t = Timer(p, n);
        t.SetUsed(n % 2 == 0);
        t.SetLocked(n % 3 == 0);
        t.SetMode(static_cast<uint8_t>(n % 4));
        t.SetTimeBases(static_cast<uint8_t>((n + 1) % 3 | (n % 3) << 4));
        t.SetPreset(0, {static_cast<uint8_t>(n % 10), 2, 3, static_cast<uint8_t>((n + 1) % 6)});
        // Only a timer in mode D keeps a second preset in the device.
        if (t.Asymmetric()) t.SetPreset(1, {0, 4, static_cast<uint8_t>(n % 6), 9});
    }
    for (int n = 0; n < kCounterCount; ++n) {
        const CounterView c = Counter(p, n);
        c.SetUsed(n % 2 == 1);
        c.SetLocked(n % 4 == 0);
        c.SetRetentive(n % 3 == 1);
        c.SetPreset(ValueDigits(n * 611 % 10000));
    }
    for (int n = 0; n < kTimeSwitchCount; ++n) {
        const TimeSwitchView s = TimeSwitch(p, n);
        s.SetUsed(n % 2 == 0);
        s.SetLocked(n % 5 == 0);
        s.SetFirstDay(static_cast<uint8_t>(n % 8));
        s.SetLastDay(static_cast<uint8_t>((n + 3) % 8));
        for (int k = 0; k < 4; ++k)
            s.SetTimeField(k, static_cast<uint8_t>(k % 2 == 0 ? (n + k) % 24 : (n * 7 + k) % 60));
    }
    for (int n = 0; n < kAnalogCount; ++n) {
        const AnalogView a = Analog(p, n);
        a.SetUsed(n % 3 != 0);
        a.SetLocked(n % 2 == 0);
        a.SetOperands(n % 8, n % 3 == 0 ? kAnalogReferenceCode : (n + 3) % 8);
        a.SetReference(n * 85 % 1024);
        a.SetOperator(static_cast<uint8_t>(n % 6));
    }
    for (int n = 0; n < kCompareCount; ++n) {
        const CompareView c = Compare(p, n);
        c.SetFlags(0);
        c.SetUsed(n % 2 == 0);
        c.SetLocked(n % 3 == 0);
        c.SetConstant(n % 4 == 1);
        c.SetReference(c.Constant() ? ValueDigits(n * 397 % 10000) : PresetDigits{});
        c.SetCounters(static_cast<uint8_t>(c.Constant() ? n : (15 - n) * 16 + n));
        c.SetOperator(static_cast<uint8_t>(n % 6));
    }
    for (int m = 0; m < kTextMessageCount; ++m) {
        const TextMessageView x = TextMessage(p, m);
        for (int cell = 0; cell < kTextMessageCells; ++cell)
            x.SetCell(cell, static_cast<uint8_t>('A' + (m + cell) % 26));
        x.SetUsed(m % 2 == 0);
    }
    return p;
}

::testing::AssertionResult SameDocument(const LadderProgram& a, const LadderProgram& b) {
    std::string differ;
    auto check = [&](const char* name, bool same) {
        if (!same) differ += std::string(differ.empty() ? "" : ", ") + name;
    };
#define PLINKQV_MEMBER(m) check(#m, a.m == b.m)
    PLINKQV_MEMBER(gintModel);
    PLINKQV_MEMBER(gintExtModules);
    PLINKQV_MEMBER(gbytLadderCells);
    PLINKQV_MEMBER(gbytTimerParams);
    PLINKQV_MEMBER(gbytCounterParams);
    PLINKQV_MEMBER(gbytTimeSwitchParams);
    PLINKQV_MEMBER(gbytAnalogParams);
    PLINKQV_MEMBER(gbytCompareParams);
    PLINKQV_MEMBER(gbytTextMessages);
    PLINKQV_MEMBER(gbytTextMsgUsed);
    PLINKQV_MEMBER(gstrRungComments);
    PLINKQV_MEMBER(gstrFooterTexts);
    PLINKQV_MEMBER(gstrProgramPath);
    PLINKQV_MEMBER(gstrProgramTitle);
#undef PLINKQV_MEMBER
    for (const ElementKind& k : ElementKinds()) {
        auto x = CommentArray(a, k.kind);
        auto y = CommentArray(b, k.kind);
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i] != y[i]) {
                differ += std::string(differ.empty() ? "" : ", ") + "comment " + k.find_letter +
                          std::to_string(i + 1) + " \"" + x[i] + "\" vs \"" + y[i] + "\"";
                break;
            }
    }
    if (differ.empty() && !(a == b)) differ = "an unnamed member";
    if (differ.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "documents differ in " << differ;
}

void ExpectEmptyContents(const LadderProgram& p) {
    for (uint8_t cell : p.gbytLadderCells) ASSERT_EQ(cell, CellEmpty);
    for (uint8_t b : p.gbytTimerParams) ASSERT_EQ(b, 0);
    for (uint8_t b : p.gbytCounterParams) ASSERT_EQ(b, 0);
    for (uint8_t b : p.gbytTimeSwitchParams) ASSERT_EQ(b, 0);
    for (int block = 0; block < kAnalogCount; ++block) {
        EXPECT_EQ(p.gbytAnalogParams[AnalogIndex(0, block)], 0);
        EXPECT_EQ(p.gbytAnalogParams[AnalogIndex(1, block)], 0);
        EXPECT_EQ(p.gbytAnalogParams[AnalogIndex(2, block)], 128);
        EXPECT_EQ(p.gbytAnalogParams[AnalogIndex(3, block)], 128);
        EXPECT_EQ(p.gbytAnalogParams[AnalogIndex(4, block)], 0);
    }
    for (int block = 0; block < kCompareCount; ++block) {
        EXPECT_EQ(p.gbytCompareParams[CompareIndex(0, block)], 128);
        for (int row = 1; row < kCompareRows; ++row)
            EXPECT_EQ(p.gbytCompareParams[CompareIndex(row, block)], 0);
    }
    for (uint8_t b : p.gbytTextMessages) ASSERT_EQ(b, 0);
    for (const ElementKind& k : ElementKinds())
        for (const std::string& comment : CommentArray(p, k.kind)) EXPECT_EQ(comment, "");
    for (const std::string& comment : p.gstrRungComments) ASSERT_EQ(comment, "");
    for (const std::string& text : p.gstrFooterTexts) EXPECT_EQ(text, "");
}

}  // namespace plinkqv::test
