/*
 * Runs one block rule at a time on small hand-built ladder programs and compares the error rows it
 * adds, in exact order and wording. A program is assembled from single-coil or single-contact
 * lines, its parameter tables are adjusted, and then Rows copies it, refreshes the used flags and
 * calls the rule through a function pointer. The same language offset goes to the text service,
 * the rule and the expected strings, so a case must pass one offset to all three. Line positions
 * and table columns are zero-based in the programs, while the rows and block names count from one.
 */
#include "checker/block_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "checker/block_used_flags.h"
#include "tests/checker/checker_fixture.h"

namespace plinkqv {
namespace {

using test::E;
using test::kLR;
using test::LadderLine;
using test::N;

// Added to a contact letter to give the second contact form of the same block, so 'T' and 'T' +
// kNc with the same number both name one timer.
constexpr uint8_t kNc = NcCodeOffset;
// Polish has no expected wording of its own in the cases that choose by Pt, so there it must
// produce the English text.
constexpr int kOffsets[] = {LangEnglish, LangPortuguese, LangPolish};

using Rule = void (*)(const LadderProgram&, ErrorList&, int);

// Contacts in columns 1..3 (E for none) and a coil.
LadderLine Line(std::array<std::pair<uint8_t, uint8_t>, 3> contacts, uint8_t function = E,
                uint8_t letter = E, uint8_t number = E) {
    // Value-initialised, so slots not written below hold zero rather than leftover data.
    LadderLine line{};
    // The loop counts from 0 but the slot helpers take ladder columns from 1, hence c + 1. The
    // array entry 0 therefore shows up in a row as "Contact - 1".
    for (int c = 0; c < 3; ++c) {
        line[ContactCodeSlot(c + 1)] = contacts[c].first;
        // An empty contact gets an empty number too, whatever the caller passed, so no cell has a
        // number without a code.
        line[ContactNumberSlot(c + 1)] = contacts[c].first == E ? E : contacts[c].second;
        // Written for empty columns as well, so all three columns are joined whether or not they
        // hold a contact.
        line[ConnectionSlot(c + 1)] = kLR;
    }
    line[kSlotCoilFunction] = function;
    line[kSlotCoilLetter] = letter;
    line[kSlotCoilNumber] = number;
    return line;
}
// The contact goes in column 1 and the coil slots keep their E defaults, so a row about it is
// expected at "Contact - 1".
LadderLine Contact(uint8_t code, uint8_t number) {
    return Line({{{code, number}, {E, E}, {E, E}}});
}
// Argument order is function, block letter, block number. The three contact columns stay empty, so
// the line can never count as use of a block as a contact.
LadderLine Coil(uint8_t function, uint8_t letter, uint8_t number) {
    return Line({{{E, E}, {E, E}, {E, E}}}, function, letter, number);
}

// The rows one rule adds after the used flags are brought up to date, as the check runs it.
std::vector<ErrorRow> Rows(Rule rule, LadderProgram program, int offset) {
    // The flags must be current before the rule runs, since a rule that depends on them would
    // otherwise judge the program by old contacts. The program is a by-value copy, so the caller's
    // one keeps its flags and can be reused for the next language.
    UpdateBlockUsedFlags(program);
    TextService texts(offset);
    ErrorList list(texts);
    rule(program, list, offset);
    return list.ErrorRows();
}

// Builds the five fields in row order: an empty string, "Error", line, location, message. Tests
// that index a row directly rely on this, with [2] as the line and [4] as the message. A "--"
// stands where the row points to no line or no column.
ErrorRow At(const char* line, const char* location, const std::string& message) {
    return {"", "Error", line, location, message};
}

bool Pt(int offset) { return offset == LangPortuguese; }
const char* Contact1(int offset) { return Pt(offset) ? "Contato - 1" : "Contact - 1"; }

// With a zero preset, T2 gives a trigger row and a preset row at its first contact and nothing for
// the other two. With a preset, the missing trigger is reported at each of the three contacts.
// Both contact forms count as contacts of T2.
TEST(TimerBlocks, ZeroPresetIsReportedOnceAtTheFirstContactAndEndsTheTimer) {
    // T2 on line 3 columns 1 and 2 and line 7; no trigger coil.
    LadderProgram program = test::ProgramAt({
        {2, Line({{{'T', N(2)}, {'T' + kNc, N(2)}, {E, E}}})},
        {6, Contact('T', N(2))},
    });
    for (int offset : kOffsets) {
        const std::string trigger =
            Pt(offset) ? "Temporizador - T2 deve ter acionador da conta na coluna da bobina"
                       : "Timer T2 must have Trigger input in Coil column";
        const std::string preset = Pt(offset)
                                       ? "Temporizador T2 não deve ter zero no tempo presente"
                                       : "Timer T2 must have non-zero Preset Time";
        EXPECT_EQ(Rows(CheckTimerBlocks, program, offset),
                  (std::vector<ErrorRow>{At("003", Contact1(offset), trigger),
                                         At("003", Contact1(offset), preset)}))
            << offset;

        LadderProgram with_preset = program;
        // The second index is the timer number minus one, so 1 means T2. One non-zero entry is
        // enough to remove the preset row, which lets the scan go on to the later contacts.
        with_preset.timer_params[TimerIndex(6, 1)] = 5;
        const std::vector<ErrorRow> rows = Rows(CheckTimerBlocks, with_preset, offset);
        // A fatal check, because the lines after it index rows 0 to 2 and would read past the end
        // of a shorter vector.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], At("003", Contact1(offset), trigger));
        EXPECT_EQ(rows[1], At("003", Pt(offset) ? "Contato - 2" : "Contact - 2", trigger));
        EXPECT_EQ(rows[2], At("007", Contact1(offset), trigger));
    }
}

// A repeated coil gives one row per timer and coil function, with no line, because the fault
// belongs to the pair and not to one place. T3 has one coil of each function and no contact, and
// adds no row here: unused timers are the subject of CheckTimerCoilsUsed.
TEST(TimerBlocks, TriggerAndResetCoilsGivenTwice) {
    LadderProgram program = test::ProgramOf({
        Contact('T', N(1)),
        Coil(CoilTrigger, 'T', N(1)),
        Coil(CoilTrigger, 'T', N(1)),
        Coil(CoilReset, 'T', N(1)),
        Coil(CoilReset, 'T', N(1)),
        Coil(CoilReset, 'T', '0' + 1),  // older number form: not this timer's coil
        Coil(CoilTrigger, 'T', N(3)),
        Coil(CoilReset, 'T', N(3)),
    });
    // Presets for T1 and T3, so that a zero-preset row cannot mix with the duplicate rows. This
    // uses parameter row 3, where the previous case used row 6; either one makes the preset
    // non-zero.
    program.timer_params[TimerIndex(3, 0)] = 1;
    program.timer_params[TimerIndex(3, 2)] = 1;
    EXPECT_EQ(
        Rows(CheckTimerBlocks, program, LangEnglish),
        (std::vector<ErrorRow>{At("--", "--", "Timer T1 Trigger is used more than then once"),
                               At("--", "--", "Timer T1 Reset is used more than then once")}));
    EXPECT_EQ(
        Rows(CheckTimerBlocks, program, LangPortuguese),
        (std::vector<ErrorRow>{
            At("--", "--", "O acionador do temporizador T1 está sendo usado mais de uma vez"),
            At("--", "--", "O reiniciar do temporizador T1 está sendo usado mais de uma vez")}));
}

// T4 has no contact, so its trigger at index 3 and its reset at index 9 each give a row, "004" and
// "010". T5 is used only through the second contact form, which is enough to keep its coil out of
// the list.
TEST(TimerCoilsUsed, OneRowPerLineWithACoilOfAnUnusedTimer) {
    LadderProgram program = test::ProgramAt({
        {3, Coil(CoilTrigger, 'T', N(4))},
        {9, Coil(CoilReset, 'T', N(4))},
        {10, Coil(CoilTrigger, 'T', N(5))},
        {11, Contact('T' + kNc, N(5))},
    });
    for (int offset : kOffsets) {
        const std::string text = Pt(offset) ? "Temporizador - T4 deve ter usado como contato."
                                            : "Timer - T4 must be used as contact.";
        EXPECT_EQ(Rows(CheckTimerCoilsUsed, program, offset),
                  (std::vector<ErrorRow>{At("004", "--", text), At("010", "--", text)}));
    }
}

// No 'C' contact exists at all. C5 counts as used because compare contact P1 names it as an
// operand, while C6 is named nowhere, so only its coil on the third line is reported.
TEST(CounterBlocks, CoilsOfACounterUsedOnlyThroughACompareCounterAreUsed) {
    LadderProgram program = test::ProgramOf({
        Contact('P', N(1)),
        Coil(CoilCount, 'C', N(5)),
        Coil(CoilCount, 'C', N(6)),
    });
    // The reset has to come before the operand is written, or it would overwrite it.
    ResetCompareTable(program);
    // Each nibble is a zero-based counter number, so 4 in both means C5 twice. Equal operands are
    // no concern of the counter rule and add no row here.
    program.compare_params[CompareIndex(5, 0)] = 0x44;  // C5 and C5
    // Every counter gets a preset so that no zero-preset row joins the one under test.
    for (int c = 0; c < kCounterCount; ++c) program.counter_params[CounterIndex(4, c)] = 1;
    for (int offset : kOffsets) {
        const std::string text = Pt(offset) ? "Contador - C6 deve ter usado como contato."
                                            : "Counter - C6 must be used as contact.";
        EXPECT_EQ(Rows(CheckCounterBlocks, program, offset),
                  (std::vector<ErrorRow>{At("003", "--", text)}));
    }
}

// C5 has contacts in columns 2 and 3 of the fifth line and again on the ninth, yet one row is
// expected, at "Contact - 2". This differs from timers, where every contact without a trigger is
// reported. The reset coil does not stand in for the missing count input.
TEST(CounterBlocks, OnlyTheFirstContactOfACounterWithoutCountCoil) {
    LadderProgram program = test::ProgramAt({
        {4, Line({{{E, E}, {'C', N(5)}, {'C' + kNc, N(5)}}})},
        {8, Contact('C', N(5))},
        {9, Coil(CoilReset, 'C', N(5))},
    });
    // Column 4 is C5. The value keeps the zero-preset row away, so the missing count coil is the
    // sole finding.
    program.counter_params[CounterIndex(2, 4)] = 1;
    for (int offset : kOffsets) {
        const std::string text = Pt(offset)
                                     ? "Contador C5 deve ter a entrada da conta na coluna da bobina"
                                     : "Counter C5 must have Count input in Coil column";
        EXPECT_EQ(
            Rows(CheckCounterBlocks, program, offset),
            (std::vector<ErrorRow>{At("005", Pt(offset) ? "Contato - 2" : "Contact - 2", text)}));
    }
}

// Fixes the order of the rule's steps: coils of unused counters by line, then duplicates by
// counter, then zero presets. C2 has no contact, so each of its four coils is reported, and its
// duplicates are still counted. Its zero preset is not reported, as that row is expected only for
// the used counter C1.
TEST(CounterBlocks, CoilsGivenTwiceThenZeroPreset) {
    LadderProgram program = test::ProgramOf({
        Contact('C', N(1)),
        Coil(CoilDirection, 'C', N(1)),
        Coil(CoilDirection, 'C', N(1)),
        Coil(CoilCount, 'C', N(1)),
        Coil(CoilCount, 'C', N(2)),
        Coil(CoilCount, 'C', N(2)),
        Coil(CoilReset, 'C', N(2)),
        Coil(CoilReset, 'C', N(2)),
    });
    const std::vector<ErrorRow> english = Rows(CheckCounterBlocks, program, LangEnglish);
    EXPECT_EQ(english, (std::vector<ErrorRow>{
                           At("005", "--", "Counter - C2 must be used as contact."),
                           At("006", "--", "Counter - C2 must be used as contact."),
                           At("007", "--", "Counter - C2 must be used as contact."),
                           At("008", "--", "Counter - C2 must be used as contact."),
                           At("--", "--", "Counter C1 Direction is used more than then once"),
                           At("--", "--", "Counter C2 Count Input is used more than then once"),
                           At("--", "--", "Counter C2 Reset is used more than then once"),
                           At("--", "--", "Preset Value of Counter C1 must be non-zero"),
                       }));
    const std::vector<ErrorRow> portuguese = Rows(CheckCounterBlocks, program, LangPortuguese);
    // Guards the indexing below. Only the messages of the last four rows are compared, because
    // their positions were already checked in the English run.
    ASSERT_EQ(portuguese.size(), 8u);
    // The two spaces after C1 are part of the expected text, and the comparison is exact.
    EXPECT_EQ(portuguese[4][4], "Contador C1  Direção está sendo usada mais de uma vez");
    EXPECT_EQ(portuguese[5][4], "Contador C2 Entrada da conta está sendo usada mais de uma vez");
    EXPECT_EQ(portuguese[6][4], "Contador C2 Reiniciar está sendo usado mais de uma vez");
    EXPECT_EQ(portuguese[7][4], "O valor presente do contador C1 não deve ser zero.");
}

// Coils are counted per text and per function: X3 has three coils but only its reset is repeated,
// and X4 only its enable coil. No contact is needed for the rows to appear.
TEST(TextMessageCoils, EnableAndResetCoilsGivenTwice) {
    LadderProgram program = test::ProgramOf({
        Coil(CoilReset, 'X', N(3)),
        Coil(CoilReset, 'X', N(3)),
        Coil(CoilContactor, 'X', N(3)),
        Coil(CoilContactor, 'X', N(4)),
        Coil(CoilContactor, 'X', N(4)),
    });
    EXPECT_EQ(Rows(CheckTextMessageCoils, program, LangEnglish),
              (std::vector<ErrorRow>{
                  At("--", "--", "Text X 3 Reset is used more than then once"),
                  At("--", "--", "Text X4 Trigger Input is used more than then once")}));
    EXPECT_EQ(Rows(CheckTextMessageCoils, program, LangPortuguese),
              (std::vector<ErrorRow>{
                  At("--", "--", "O reiniciar do Texto X3 está sendo usado mais de uma vez"),
                  At("--", "--", "Texto X4 acionador da conta está sendo usada mais de uma vez")}));
}

TEST(ExtensionModules, FirstContactThenFirstCoilOfEachUnselectedModule) {
    LadderProgram program = test::ProgramAt({
        {1, Coil(CoilContactor, 'V', N(1))},
        {2, Line({{{E, E}, {E, E}, {'K' + kNc, N(1)}}})},
        {5, Contact('K', N(2))},
        {6, Line({{{'V', N(3)}, {E, E}, {E, E}}}, CoilContactor, 'V', N(2))},
        {7, Contact('J', N(1))},
        {8, Coil(CoilContactor, 'U', N(1))},
    });
    program.ext_modules = {1, 0, 1};  // A and C selected
    for (int offset : kOffsets) {
        const std::string text = Pt(offset)
                                     ? "O módulo B de extensão deve ser selecionado na configuração"
                                     : "Extension Module B should be selected in Configuration";
        EXPECT_EQ(
            Rows(CheckExtensionModules, program, offset),
            (std::vector<ErrorRow>{At("003", Pt(offset) ? "Contato - 3" : "Contact - 3", text),
                                   At("002", Pt(offset) ? "Bobina" : "Coil", text)}));
    }
    program.ext_modules = {1, 1, 1};
    EXPECT_TRUE(Rows(CheckExtensionModules, program, LangEnglish).empty());
    // With nothing selected, C still gives no row because no line uses it. The other two give A
    // contact, B contact, A coil, B coil, which shows that the order follows the steps and not the
    // line numbers.
    program.ext_modules = {0, 0, 0};
    const std::vector<ErrorRow> rows = Rows(CheckExtensionModules, program, LangEnglish);
    ASSERT_EQ(rows.size(), 4u);  // each step takes A, B, C in order
    EXPECT_EQ(rows[0],
              At("008", "Contact - 1", "Extension Module A should be selected in Configuration"));
    EXPECT_EQ(rows[1][2], "003");
    EXPECT_EQ(rows[2], At("009", "Coil", "Extension Module A should be selected in Configuration"));
    EXPECT_EQ(rows[3], At("002", "Coil", "Extension Module B should be selected in Configuration"));
}

// Models 1 and 3 accept analog contacts; on 0 and 2 each analog contact gets its own row, even
// when two share a line.
TEST(ModelFeatures, AnalogContactsOnlyOnTheAcModels) {
    LadderProgram program = test::ProgramOf({
        Line({{{'A', N(1)}, {'A' + kNc, N(2)}, {E, E}}}),
        Contact('I', N(7)),  // inputs 7 and 8 stay allowed on every model
        Contact('I' + kNc, N(8)),
    });
    for (int model = 0; model < 4; ++model) {
        program.model = static_cast<int16_t>(model);
        for (int offset : kOffsets) {
            const std::vector<ErrorRow> rows = Rows(CheckModelFeatures, program, offset);
            if (model == 1 || model == 3) {
                EXPECT_TRUE(rows.empty()) << model;
                continue;
            }
            const std::string text = Pt(offset)
                                         ? "Funções analógicas não são permitidas neste modelo"
                                         : "Analog functions are not permitted in this model";
            EXPECT_EQ(rows, (std::vector<ErrorRow>{
                                At("001", Contact1(offset), text),
                                At("001", Pt(offset) ? "Contato - 2" : "Contact - 2", text)}))
                << model;
        }
    }
}

TEST(TimeSwitchDays, UsedSwitchWithoutAnyDay) {
    // The fields first and last are the two day values stored for the switch, and row tells
    // whether an error is expected. One non-zero value of the two is enough, so {0, 3} and {2, 0}
    // pass, and an unused switch is not judged.
    struct Case {
        uint8_t first, last;
        bool used;
        bool row;
    } cases[] = {
        {0, 0, true, true}, {0, 3, true, false}, {2, 0, true, false}, {0, 0, false, false}};
    for (const Case& c : cases) {
        LadderProgram program =
            test::ProgramOf({c.used ? Contact(ElementCode::TimeSwitchNc, N(3)) : test::kEmptyLine});
        // Column 2 is switch 3, the number used in the contact above and in the expected text.
        program.time_switch_params[TimeSwitchIndex(1, 2)] = c.first;
        program.time_switch_params[TimeSwitchIndex(2, 2)] = c.last;
        for (int offset : kOffsets) {
            const std::string text =
                Pt(offset) ? "Pelo Menos um Bloco de CLOCK - 3 deve ter os dias definidos"
                           : "At Least one Block of CLOCK - 3 must have days defined";
            // The day values are cast to int for the failure message because a uint8_t would be
            // streamed as a character.
            EXPECT_EQ(Rows(CheckTimeSwitchDays, program, offset),
                      c.row ? std::vector<ErrorRow>{At("--", "--", text)} : std::vector<ErrorRow>{})
                << int(c.first) << " " << int(c.last);
        }
    }
}

// After a table reset both operands of P1 are C1, and no coil names C1. That gives one row for
// equal operands, at the contact, then one row for each operand's missing counter. The last two
// are identical because the operands are checked separately.
TEST(CompareCounters, NewProgramContactReportsSameOperandsAndBothMissingCounters) {
    LadderProgram program = test::ProgramAt({{4, Line({{{E, E}, {'P', N(1)}, {E, E}}})}});
    ResetCompareTable(program);
    EXPECT_EQ(Rows(CheckCompareCounters, program, LangEnglish),
              (std::vector<ErrorRow>{
                  At("005", "Contact - 2", "Parameters of compare counter P1 must not be same"),
                  At("005", "--",
                     "Parameters of compare counter P1, Counter1, must be defined in Coil column"),
                  At("005", "--",
                     "Parameters of compare counter P1, Counter1, must be defined in Coil column"),
              }));
    EXPECT_EQ(Rows(CheckCompareCounters, program, LangPortuguese),
              (std::vector<ErrorRow>{
                  At("005", "Contato - 2",
                     "Parâmetro do Comparando Blocos de contato P1 não deve ser same."),
                  At("005", "--",
                     "Parâmetro do Comparando Blocos de contato P1, Contador C1 deve ter a entrada "
                     "da conta na coluna da bobina"),
                  At("005", "--",
                     "Parâmetro do Comparando Blocos de contato P1, Contador C1 deve ter a entrada "
                     "da conta na coluna da bobina"),
              }));

    // The flag is or-ed in so the other bits of the entry stay. A constant can neither equal a
    // counter nor need a coil, so two of the three rows go away and the one for the first operand
    // remains.
    program.compare_params[CompareIndex(0, 0)] |= 8;  // second operand a constant
    EXPECT_EQ(Rows(CheckCompareCounters, program, LangEnglish),
              (std::vector<ErrorRow>{At(
                  "005", "--",
                  "Parameters of compare counter P1, Counter1, must be defined in Coil column")}));
}

// P2 is written with N and P3 with a digit character, and both must be resolved to the right table
// column. A timer coil in the digit form is not matched, so the two kinds of lookup must not be
// merged carelessly.
TEST(CompareCounters, EveryContactInEitherNumberFormNamesItsOwnCounters) {
    LadderProgram program = test::ProgramOf({
        Line({{{'P', N(2)}, {'P' + kNc, '0' + 3}, {E, E}}}),
        Coil(CoilReset, 'C', N(1)),  // any coil function defines the counter
    });
    ResetCompareTable(program);
    // The low nibble is the first operand and the high nibble the second, both zero-based: 0x40
    // gives 0 and 4, hence C1 and C5. C1 is defined by the reset coil, so only C5 is reported.
    program.compare_params[CompareIndex(5, 1)] = 0x40;  // P2: C1 and C5
    program.compare_params[CompareIndex(5, 2)] = 0x06;  // P3: C7 and C1
    EXPECT_EQ(Rows(CheckCompareCounters, program, LangEnglish),
              (std::vector<ErrorRow>{
                  At("001", "--",
                     "Parameters of compare counter P2, Counter5, must be defined in Coil column"),
                  At("001", "--",
                     "Parameters of compare counter P3, Counter7, must be defined in Coil column"),
              }));
    // The high nibble 9 becomes C10, which checks that a two-digit counter number is written out
    // in full.
    program.compare_params[CompareIndex(5, 1)] = 0x90;  // P2: C1 and C10
    const std::vector<ErrorRow> rows = Rows(CheckCompareCounters, program, LangPortuguese);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0][4],
              "Parâmetro do Comparando Blocos de contato P2, Contador C10 deve ter a entrada da "
              "conta na coluna da bobina");
}

// The expected message is the table text followed by the function number, built with the same
// offset as the rule, so each language is compared with its own table entry.
TEST(AnalogFunctions, UsedFunctionWithTheSameInputsTakesItsTextFromTheStringTable) {
    LadderProgram program = test::ProgramOf({Contact('A', N(1)), Contact('A', N(12))});
    program.analog_params[AnalogIndex(3, 0)] = 0x12;   // second 1, first 2 / 2: same
    // Here 3 is not twice 1, so the inputs differ. Integer division would turn 3 / 2 into 1 and
    // make them look equal, so the remainder matters.
    program.analog_params[AnalogIndex(3, 11)] = 0x13;  // different
    program.analog_params[AnalogIndex(3, 5)] = 0x00;   // same, but A6 is unused
    for (int offset : kOffsets)
        EXPECT_EQ(Rows(CheckAnalogFunctions, program, offset),
                  (std::vector<ErrorRow>{At("--", "--", LoadText(331, offset) + "1")}));
    // The literal pins the English wording, which the loop above cannot do because it takes both
    // sides from the table.
    EXPECT_EQ(Rows(CheckAnalogFunctions, program, LangEnglish)[0][4],
              "Parameters must not be same for Analog Function A1");
}

// No rows are compared; the case passes when every rule returns. Rows also sends the damaged cells
// through UpdateBlockUsedFlags first, so that function has to cope with them too.
TEST(BlockRules, ADamagedProgramGivesNoOutOfRangeRead) {
    LadderProgram program = test::ProgramOf({});
    program.ladder_cells.fill(0xFF);
    for (uint8_t code : {uint8_t{'P'}, uint8_t{'C'}, uint8_t{'T'}})
        for (int line = 0; line < kRungCount; ++line) {
            program.ladder_cells[line * kRungBytes] = code;
            program.ladder_cells[line * kRungBytes + 1] = static_cast<uint8_t>(line);
        }
    // Every nibble becomes 15, the largest operand value a nibble can hold, and all flag bits are
    // set.
    program.compare_params.fill(0xFF);
    // Outside the models 0 to 3 used above.
    program.model = 99;
    // Values other than 0 and 1, including a negative one, in the selection fields.
    program.ext_modules = {-1, 7, 0};
    // The list is kept by hand, so a new rule is covered only once it is added here.
    for (Rule rule : {CheckTimerCoilsUsed, CheckTimerBlocks, CheckCounterBlocks,
                      CheckTextMessageCoils, CheckExtensionModules, CheckModelFeatures,
                      CheckTimeSwitchDays, CheckCompareCounters, CheckAnalogFunctions})
        Rows(rule, program, LangEnglish);
}

}  // namespace
}  // namespace plinkqv
