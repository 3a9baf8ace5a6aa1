/*
 * Runs the wire rules and the coil usage rules over tables of small ladder programs and compares
 * the reported rows, in order, with the expected texts. Each case lists just the lines it needs;
 * ProgramOfGrid lays them over the program that test::ProgramOf({}) gives, and after the check
 * ShownRows cuts the error list down to the columns being compared. Each case builds its own text
 * service and error list, so rows from one case can't reach the next. The case's language offset
 * goes both to the text service and to the checker.
 */
#include "checker/wiring_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "localization/string_table.h"
#include "tests/checker/checker_fixture.h"

namespace plinkqv {
namespace {

using test::E;
using test::H;
using test::kD;
using test::kI;
using test::kL;
using test::kLD;
using test::kLR;
using test::kLU;
using test::kM;
using test::kQ;
using test::kRD;
using test::kU;
using test::kUR;
using test::LadderLine;
using test::N;

// Line, location and message of a row.
using Shown = std::vector<std::string>;

// Lines given by their number 1..250.
struct Grid {
    // Pairs may come in any order and leave gaps. If a number occurs twice, the later pair
    // overwrites the earlier one.
    std::vector<std::pair<int, LadderLine>> lines;
};
LadderProgram ProgramOfGrid(const Grid& grid) {
    LadderProgram program = test::ProgramOf({});
    for (const auto& [line, cells] : grid.lines)
        for (int slot = 0; slot < kRungBytes; ++slot)
            program.ladder_cells[static_cast<size_t>((line - 1) * kRungBytes + slot)] =
                cells[static_cast<size_t>(slot)];
    return program;
}

// Keeps the rows in the order they were reported, because the tests also pin down the order in
// which the rules run.
std::vector<Shown> ShownRows(const ErrorList& list) {
    std::vector<Shown> shown;
    for (const ErrorRow& row : list.ErrorRows()) {
        // The severity column is checked here and then left out of Shown. It reads "Error" in the
        // Portuguese and Polish cases too.
        EXPECT_EQ(row[1], "Error");
        shown.push_back({row[2], row[3], row[4]});
    }
    return shown;
}

// Links fill all three contact positions, yet the cases expect a row for contact 1 alone: a link
// is accepted in contacts 2 and 3.
constexpr LadderLine kLinkFirst = {H, H, kLR, H, H, kLR, H, H, kLR, CoilContactor, kQ, N(1)};

TEST(CheckLadderWires, SmallGrids) {
    struct Case {
        const char* what;
        int offset;
        Grid grid;
        // Line number padded to three digits, location, message. An empty list means that the
        // check must report nothing.
        std::vector<Shown> rows;
    } cases[] = {
        {"I1 link link Q1", LangEnglish, {{{1, test::kStraightLine}}}, {}},
        {"empty program", LangEnglish, {}, {}},
        {"link in contact 1",
         LangEnglish,
         {{{12, kLinkFirst}}},
         {{"012", "Contact - 1", "Improper Connection"}}},
        {"link in contact 1, Portuguese",
         LangPortuguese,
         {{{12, kLinkFirst}}},
         {{"012", "Contato - 1", "Conexão faltante"}}},
        {"down alone above an empty cell",
         LangEnglish,
         {{{5, {E, E, kD, E, E, E, E, E, E, E, E, E}}}},
         {{"005", "Connection - 1", "Improper or missing Connection"},
          {"005", "Connection - 1", "DOWN Connection open or not required"}}},
        {"down alone above an empty cell, Portuguese",
         LangPortuguese,
         {{{5, {E, E, kD, E, E, E, E, E, E, E, E, E}}}},
         {{"005", "Conexões - 1", "Conexão faltante ou imprópria"},
          {"005", "Conexões - 1", "Conexões baixo abertas ou não necessárias."}}},
        {"down on the last line",
         LangEnglish,
         {{{250, {E, E, E, E, E, E, E, E, kD, E, E, E}}}},
         {{"250", "Connection - 3", "Improper or missing Connection"},
          {"250", "Connection - 3", "DOWN Connection not required"}}},
        {"up on line 1",
         LangPolish,
         {{{1, {E, E, E, E, E, kU, E, E, E, E, E, E}}}},
         {{"001", "Connection - 2", "Improper or missing Connection"},
          {"001", "Connection - 2", "UP Connection not required"}}},
        {"up on line 1, Portuguese",
         LangPortuguese,
         {{{1, {E, E, E, E, E, kU, E, E, E, E, E, E}}}},
         {{"001", "Conexões - 2", "Conexão faltante ou imprópria"},
          {"001", "Conexões - 2", "Conexões cima não necessária"}}},
        {"wires into empty cells",
         LangEnglish,
         {{{7, {E, E, kLR, E, E, E, E, E, E, E, E, E}}}},
         {{"007", "Connection - 1", "Left connection missing"},
          {"007", "Connection - 1", "Right connection missing"}}},
        {"cells without their wires, Portuguese",
         LangPortuguese,
         {{{7, {kI, N(1), kRD, E, E, E, E, E, E, E, E, E}},
           {8, {E, E, kUR, kI, N(2), E, E, E, E, E, E, E}}}},
         {{"007", "Conexões - 1", "Faltando a conexão da esquerda"},
          {"008", "Conexões - 2", "Faltando a conexão da esquerda"},
          {"007", "Conexões - 1", "Faltando conexão da direita"},
          {"008", "Conexões - 1", "Rung without input"}}},
        {"a chain with a left wire and no right wire",
         LangEnglish,
         {{{3, {kI, N(1), kLD, E, E, E, E, E, E, E, E, E}},
           {4, {kI, N(2), kLU, E, E, E, E, E, E, E, E, E}}}},
         {{"004", "Connection - 1", "Rung without output"}}},
        {"a chain with a left wire and no right wire, Portuguese",
         LangPortuguese,
         {{{3, {kI, N(1), kLD, E, E, E, E, E, E, E, E, E}},
           {4, {kI, N(2), kLU, E, E, E, E, E, E, E, E, E}}}},
         {{"004", "Conexões - 1", "Rung without output"}}},
        {"a chain with a right wire and no left wire",
         LangEnglish,
         {{{20, {E, E, E, E, E, E, E, E, kRD, CoilContactor, kQ, N(1)}},
           {21, {E, E, E, E, E, E, E, E, kUR, CoilSet, kQ, N(2)}}}},
         {{"021", "Connection - 3", "Rung without input"}}},
        {"each rule over all lines before the next",
         LangEnglish,
         {{{1, {E, E, kL, E, E, E, E, E, E, E, E, E}}, {2, kLinkFirst}}},
         {{"002", "Contact - 1", "Improper Connection"},
          {"001", "Connection - 1", "Improper or missing Connection"},
          {"001", "Connection - 1", "Left connection missing"},
          {"001", "Connection - 1", "Rung without output"}}},
        // A chain entered by an up wire keeps the marks of the chain before it, also in the next
        // column.
        {"chain marks carry over",
         LangEnglish,
         {{{2, {kI, N(2), kL, E, E, E, E, E, E, E, E, E}},
           {10, {E, E, E, E, E, kU, E, E, E, E, E, E}}}},
         {{"002", "Connection - 1", "Improper or missing Connection"},
          {"010", "Connection - 2", "Improper or missing Connection"},
          {"010", "Connection - 2", "UP Connection open or not required"},
          {"002", "Connection - 1", "Rung without output"},
          {"010", "Connection - 2", "Rung without output"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextService texts(c.offset);
        ErrorList list(texts);
        CheckLadderWires(ProgramOfGrid(c.grid), list, c.offset);
        // Compares the whole list, so a missing, extra or reordered row fails. The loop still goes
        // on to the remaining cases, and the trace names the one that failed.
        EXPECT_EQ(ShownRows(list), c.rows);
    }
}

// Column counts from 1, matching the "Contact - 2" shown in the rows. A normally closed contact is
// made by passing the letter plus NcCodeOffset as the code.
LadderLine ContactAt(int column, uint8_t code, uint8_t number) {
    LadderLine line = test::kEmptyLine;
    line[static_cast<size_t>(ContactCodeSlot(column))] = code;
    line[static_cast<size_t>(ContactNumberSlot(column))] = number;
    return line;
}
// The coil takes the last three cells of the line: function, letter, number. The wires stay empty,
// which the usage check doesn't report.
LadderLine Coil(uint8_t function, uint8_t letter, uint8_t number) {
    return {E, E, E, E, E, E, E, E, E, function, letter, number};
}

// Coils are counted per element. One set with one reset passes, while a set alone, a reset alone
// or two sets with one reset fails. Two contactors plus a remote control give just the "more than
// once" row, not the "multiple ways" row as well. Rows about the coils themselves show "--" for
// line and location, while a contact without a coil is reported at its own place, once per
// contact. All rows of Q1 come before those of Q2, even when the Q2 contact sits on an earlier
// line.
TEST(CheckCoilUsage, ContactsAndCoilKinds) {
    // Begins with a space because it is appended to the coil's name, as in "Coil Q1".
    const std::string no_coil = " should be defined, since it is used as a contact";
    struct Case {
        const char* what;
        uint8_t letter;
        // Counts from 0: 3 covers Q1 to Q4, so a Q5 contact without a coil goes unreported, and 31
        // reaches M32.
        int last_index;
        int offset;
        Grid grid;
        std::vector<Shown> rows;
    } cases[] = {
        {"Q1 contacts without a coil",
         kQ,
         3,
         LangEnglish,
         {{{3, ContactAt(2, kQ, N(1))}, {7, ContactAt(1, kQ + NcCodeOffset, N(1))}}},
         {{"003", "Contact - 2", "Coil Q1" + no_coil},
          {"007", "Contact - 1", "Coil Q1" + no_coil}}},
        {"Q1 contacts and one coil anywhere",
         kQ,
         3,
         LangEnglish,
         {{{3, ContactAt(2, kQ, N(1))},
           {7, ContactAt(1, kQ + NcCodeOffset, N(1))},
           {200, Coil(CoilContactor, kQ, N(1))}}},
         {}},
        {"older number form is not matched",
         kQ,
         3,
         LangEnglish,
         {{{3, ContactAt(3, kQ, '1')}, {4, Coil(CoilSet, kQ, '1')}}},
         {}},
        {"a Q4 contact without a coil, Portuguese",
         kQ,
         3,
         LangPortuguese,
         {{{250, ContactAt(3, kQ, N(4))}}},
         {{"250", "Contato - 3", "Bobina Q4 deve ser definido já que é usado como contato."}}},
        {"set and reset",
         kQ,
         3,
         LangEnglish,
         {{{1, Coil(CoilSet, kQ, N(1))}, {2, Coil(CoilReset, kQ, N(1))}}},
         {}},
        {"two sets and one reset",
         kQ,
         3,
         LangEnglish,
         {{{1, Coil(CoilSet, kQ, N(1))},
           {2, Coil(CoilReset, kQ, N(1))},
           {3, Coil(CoilSet, kQ, N(1))}}},
         {{"--", "--", "Coil Q1 Set/ Reset Improper"}}},
        {"two sets and one reset, Portuguese",
         kQ,
         3,
         LangPortuguese,
         {{{1, Coil(CoilSet, kQ, N(1))},
           {2, Coil(CoilReset, kQ, N(1))},
           {3, Coil(CoilSet, kQ, N(1))}}},
         {{"--", "--", "Bobina  Q1 armada / definição / reiniciar imprópria"}}},
        {"a reset alone",
         kQ,
         3,
         LangEnglish,
         {{{9, Coil(CoilReset, kQ, N(2))}}},
         {{"--", "--", "Coil Q2 Set/ Reset Improper"}}},
        {"contactor and set",
         kQ,
         3,
         LangEnglish,
         {{{1, Coil(CoilContactor, kQ, N(1))}, {2, Coil(CoilSet, kQ, N(1))}}},
         {{"--", "--", "Coil Q1 is assigned in multiple ways"}}},
        {"remote control and reset, Portuguese",
         kQ,
         3,
         LangPortuguese,
         {{{1, Coil(CoilRemoteControl, kQ, N(1))}, {2, Coil(CoilReset, kQ, N(1))}}},
         {{"--", "--", "Bobina Q1 atribuída de várias maneiras"}}},
        {"two remote controls",
         kQ,
         3,
         LangEnglish,
         {{{1, Coil(CoilRemoteControl, kQ, N(1))}, {2, Coil(CoilRemoteControl, kQ, N(1))}}},
         {{"--", "--", "Coil Q1 is assigned more than once"}}},
        {"two contactors and a remote control, Portuguese",
         kQ,
         3,
         LangPortuguese,
         {{{1, Coil(CoilContactor, kQ, N(3))},
           {2, Coil(CoilContactor, kQ, N(3))},
           {3, Coil(CoilRemoteControl, kQ, N(3))}}},
         {{"--", "--", "Bobina Q3 atribuída mais de uma vez"}}},
        {"one contactor or one remote control alone",
         kQ,
         3,
         LangEnglish,
         {{{1, Coil(CoilContactor, kQ, N(1))}, {2, Coil(CoilRemoteControl, kQ, N(2))}}},
         {}},
        {"steps in order per element",
         kQ,
         3,
         LangEnglish,
         {{{1, ContactAt(1, kQ, N(2))},
           {2, Coil(CoilContactor, kQ, N(1))},
           {3, Coil(CoilContactor, kQ, N(1))},
           {4, ContactAt(1, kQ, N(1))},
           {5, Coil(CoilReset, kQ, N(3))}}},
         {{"--", "--", "Coil Q1 is assigned more than once"},
          {"001", "Contact - 1", "Coil Q2" + no_coil},
          {"--", "--", "Coil Q3 Set/ Reset Improper"}}},
        {"other letters are not counted",
         kQ,
         3,
         LangEnglish,
         {{{1, ContactAt(1, kM, N(1))}, {2, Coil(CoilSet, 'U', N(1))}}},
         {}},
        {"M32",
         kM,
         31,
         LangEnglish,
         {{{6, ContactAt(2, kM + NcCodeOffset, N(32))}, {8, Coil(CoilSet, kM, N(32))}}},
         {{"--", "--", "Coil M32 Set/ Reset Improper"}}},
        {"M32 contact without a coil",
         kM,
         31,
         LangEnglish,
         {{{6, ContactAt(2, kM, N(32))}}},
         {{"006", "Contact - 2", "Coil M32" + no_coil}}},
        {"beyond the last index", kQ, 3, LangEnglish, {{{6, ContactAt(2, kQ, N(5))}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextService texts(c.offset);
        ErrorList list(texts);
        // One call checks a single operand letter; contacts and coils of other letters give no
        // rows.
        CheckCoilUsage(ProgramOfGrid(c.grid), list, c.offset, c.letter, c.last_index);
        EXPECT_EQ(ShownRows(list), c.rows);
    }
}

}  // namespace
}  // namespace plinkqv
