#include "checker/program_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/checker/checker_fixture.h"

namespace plinkqv {
namespace {

using test::E;
using test::kLR;

std::vector<std::string> Messages(const ErrorList& list) {
    std::vector<std::string> messages;
    for (const ErrorRow& row : list.ErrorRows()) messages.push_back(row[4]);
    return messages;
}

class ProgramCheckTest : public ::testing::Test {
protected:
    ProgramCheckTest() { ResetToNewProgram(program); }
    void SetLine(int line, const std::array<uint8_t, kRungBytes>& bytes) {
        for (int slot = 0; slot < kRungBytes; ++slot)
            program.ladder_cells[static_cast<size_t>(line * kRungBytes + slot)] =
                bytes[static_cast<size_t>(slot)];
    }

    LadderProgram program;
    TextService texts;
    ErrorList list{texts};
};

// A new program breaks no rule; a second check gives the same rows as the first, and the hook
// runs once, after the rules.
TEST_F(ProgramCheckTest, EmptyProgramHasTheHeaderOnlyAndChecksAreRepeatable) {
    int hooks = 0;
    CheckProgram(program, list, 0, [&] {
        ++hooks;
        EXPECT_EQ(list.RowCount(), 1);
    });
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(hooks, 1);

    SetLine(0, {'Q', 210, kLR, E, E, E, E, E, E, E, E, E});  // Q1 contact without a coil
    SetLine(3, {'T', 226, kLR, E, E, E, E, E, E, E, E, E});  // a T17 contact: no such timer
    CheckProgram(program, list, 0);
    const std::vector<std::string> first = Messages(list);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Invalid element number");  // reported before every rule
    CheckProgram(program, list, 0);
    EXPECT_EQ(Messages(list), first);
}

}  // namespace
}  // namespace plinkqv
