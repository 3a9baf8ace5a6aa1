/*
 * Builds the checker tests' ladder programs: it empties all cells, then copies each line to its
 * line number times kRungBytes.
 */
#include "tests/checker/checker_fixture.h"

#include <algorithm>

namespace plinkqv::test {

LadderProgram ProgramAt(std::initializer_list<std::pair<int, LadderLine>> lines) {
    LadderProgram program;
    program.ladder_cells.fill(CellEmpty);
    // Line numbers must lie inside the ladder; when one is repeated, the later entry wins.
    for (const auto& [line, cells] : lines)
        std::copy(cells.begin(), cells.end(), program.ladder_cells.begin() + line * kRungBytes);
    return program;
}

LadderProgram ProgramOf(std::initializer_list<LadderLine> lines) {
    LadderProgram program;
    program.ladder_cells.fill(CellEmpty);
    int line = 0;
    for (const LadderLine& cells : lines)
        std::copy(cells.begin(), cells.end(), program.ladder_cells.begin() + line++ * kRungBytes);
    return program;
}

}  // namespace plinkqv::test
