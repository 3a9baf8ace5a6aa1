/*
 * Builds ladder documents with predictable contents and checks documents for equality or
 * emptiness. Two builders write the byte tables directly through FillBytes and the strings through
 * FillTexts; the third clears a document and then writes its blocks through their record views.
 * Values come from an index and fixed seeds, so the content at a position can be worked out by
 * hand. SameDocument returns a result for its caller to assert, while ExpectEmptyContents raises
 * the test failures itself.
 */
#include "tests/support/document_fixtures.h"

#include <string>

#include "document/block_records.h"

namespace plinkqv::test {
namespace {

// Steps by 7, which shares no factor with 256, so a value repeats only after 256 entries. The seed
// shifts the sequence: seed 1 starts 1, 8, 15 and seed 2 starts 2, 9, 16, so a table copied into
// another's place is noticed.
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
    for (size_t i = 0; i < p.rung_comments.size(); ++i)
        p.rung_comments[i] = prefix + "rung " + std::to_string(i);
    for (size_t i = 0; i < p.footer_texts.size(); ++i)
        p.footer_texts[i] = prefix + "footer " + std::to_string(i);
}

}  // namespace

LadderProgram FilledProgram() {
    LadderProgram p;
    p.model = 3;
    p.ext_modules = {1, 0, 1};
    FillBytes(p.ladder_cells, 1);
    FillBytes(p.timer_params, 2);
    FillBytes(p.counter_params, 3);
    FillBytes(p.time_switch_params, 4);
    FillBytes(p.analog_params, 5);
    FillBytes(p.compare_params, 6);
    FillBytes(p.text_messages, 7);
    p.text_message_used.fill(1);
    FillTexts(p, "old ");
    p.program_title = "plant.q64";
    p.program_path = "/home/user/plant.q64";
    return p;
}

LadderProgram AllValuesProgram() {
    LadderProgram p;
    p.model = 2;
    p.ext_modules = {0, 1, 1};
    for (size_t i = 0; i < p.ladder_cells.size(); ++i)
        p.ladder_cells[i] = static_cast<uint8_t>(i % 256);
    FillBytes(p.timer_params, 11);
    FillBytes(p.counter_params, 12);
    FillBytes(p.time_switch_params, 13);
    FillBytes(p.analog_params, 14);
    FillBytes(p.compare_params, 15);
    for (size_t i = 0; i < p.text_messages.size(); ++i)
        p.text_messages[i] = static_cast<uint8_t>(255 - i % 256);
    // Accented Windows-1252 letters, the euro sign and the time switch's own letter.
    FillTexts(p, "Ação ñ € Ø ");
    // These replace entries FillTexts has just written, so they must follow it. Index 31 is the
    // comment FillTexts numbers 32, the number its text carries.
    p.comments_m[31] = "Relé 32 – último";
    p.comments_p[15] = "Porównanie 16";
    p.rung_comments[249] = "Ende der Übersicht.";
    p.footer_texts[8] = "Größe ½ ¿ «»";
    return p;
}

LadderProgram RecordsProgram() {
    LadderProgram p;
    ResetToNewProgram(p);
    for (int n = 0; n < kTimerCount; ++n) {
        const TimerView t = Timer(p, n);
        t.SetUsed(n % 2 == 0);
        t.SetLocked(n % 3 == 0);
        // The mode must be set before Asymmetric is asked below, since it decides whether the
        // second preset is written.
        t.SetMode(static_cast<uint8_t>(n % 4));
        // Two codes of 0 to 2 share the byte, one in each nibble, and are never equal: n = 1 gives
        // 2 | 1 << 4 = 0x12, n = 2 gives 0x20.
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
        // Even fields stay below 24 and odd ones below 60: n = 9 gives 9, 4, 11 and 6, where 9 * 7
        // + 1 = 64 wraps to 4.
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
        // Clearing comes first; done later, it would wipe the used, locked and constant marks set
        // next.
        c.SetFlags(0);
        c.SetUsed(n % 2 == 0);
        c.SetLocked(n % 3 == 0);
        c.SetConstant(n % 4 == 1);
        c.SetReference(c.Constant() ? ValueDigits(n * 397 % 10000) : PresetDigits{});
        // Without a constant the high nibble is 15 - n and the low one n, so n must not pass 15: n
        // = 3 gives 12 * 16 + 3 = 0xC3. The two add up to 15, an odd number, so they never match.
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
// Gives a member's printed name and its comparison from one word. A member added to LadderProgram
// needs its own line below to be reported by name.
#define PLINKQV_MEMBER(m) check(#m, a.m == b.m)
    PLINKQV_MEMBER(model);
    PLINKQV_MEMBER(ext_modules);
    PLINKQV_MEMBER(ladder_cells);
    PLINKQV_MEMBER(timer_params);
    PLINKQV_MEMBER(counter_params);
    PLINKQV_MEMBER(time_switch_params);
    PLINKQV_MEMBER(analog_params);
    PLINKQV_MEMBER(compare_params);
    PLINKQV_MEMBER(text_messages);
    PLINKQV_MEMBER(text_message_used);
    PLINKQV_MEMBER(rung_comments);
    PLINKQV_MEMBER(footer_texts);
    PLINKQV_MEMBER(program_path);
    PLINKQV_MEMBER(program_title);
#undef PLINKQV_MEMBER
    for (const ElementKind& k : ElementKinds()) {
        auto x = CommentArray(a, k.kind);
        auto y = CommentArray(b, k.kind);
        // Only the first difference of each kind is quoted, numbered from 1 as FillTexts does.
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i] != y[i]) {
                differ += std::string(differ.empty() ? "" : ", ") + "comment " + k.find_letter +
                          std::to_string(i + 1) + " \"" + x[i] + "\" vs \"" + y[i] + "\"";
                break;
            }
    }
    // Catches a difference in a member not listed above, so success never rests on the list alone.
    if (differ.empty() && !(a == b)) differ = "an unnamed member";
    if (differ.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "documents differ in " << differ;
}

void ExpectEmptyContents(const LadderProgram& p) {
    // ASSERT leaves the function at the first wrong byte, so a bad table gives one failure instead
    // of one per byte. The checks after it are then skipped, though the calling test goes on.
    for (uint8_t cell : p.ladder_cells) ASSERT_EQ(cell, CellEmpty);
    for (uint8_t b : p.timer_params) ASSERT_EQ(b, 0);
    for (uint8_t b : p.counter_params) ASSERT_EQ(b, 0);
    for (uint8_t b : p.time_switch_params) ASSERT_EQ(b, 0);
    for (int block = 0; block < kAnalogCount; ++block) {
        EXPECT_EQ(p.analog_params[AnalogIndex(0, block)], 0);
        EXPECT_EQ(p.analog_params[AnalogIndex(1, block)], 0);
        // A cleared document is not all zeros: rows 2 and 3 of each analog block and row 0 of each
        // compare block hold 128.
        EXPECT_EQ(p.analog_params[AnalogIndex(2, block)], 128);
        EXPECT_EQ(p.analog_params[AnalogIndex(3, block)], 128);
        EXPECT_EQ(p.analog_params[AnalogIndex(4, block)], 0);
    }
    for (int block = 0; block < kCompareCount; ++block) {
        EXPECT_EQ(p.compare_params[CompareIndex(0, block)], 128);
        for (int row = 1; row < kCompareRows; ++row)
            EXPECT_EQ(p.compare_params[CompareIndex(row, block)], 0);
    }
    for (uint8_t b : p.text_messages) ASSERT_EQ(b, 0);
    for (const ElementKind& k : ElementKinds())
        for (const std::string& comment : CommentArray(p, k.kind)) EXPECT_EQ(comment, "");
    for (const std::string& comment : p.rung_comments) ASSERT_EQ(comment, "");
    for (const std::string& text : p.footer_texts) EXPECT_EQ(text, "");
}

}  // namespace plinkqv::test
