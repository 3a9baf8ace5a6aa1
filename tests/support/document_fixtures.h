#pragma once
// Documents for tests: every member filled with values a reset would never leave.
#include <gtest/gtest.h>

#include "document/ladder_program.h"

namespace plinkqv::test {

// Model 3 with modules A and C, named /home/user/plant.q64; every table and text filled.
LadderProgram FilledProgram();

// Every byte value 0..255 across cells and tables, accented comments in every array, all rung
// comments and footer texts.
LadderProgram AllValuesProgram();

// A cleared document whose every block and soft text is written through the named records, with
// values each field can hold and that the program file and the device image both carry.
LadderProgram RecordsProgram();

// Fails the test unless the contents are those of a cleared document (analog row 5 and the soft
// texts' use marks aside).
void ExpectEmptyContents(const LadderProgram& p);

// Success when both documents are equal; otherwise names the members that differ.
::testing::AssertionResult SameDocument(const LadderProgram& actual, const LadderProgram& expected);

}  // namespace plinkqv::test
