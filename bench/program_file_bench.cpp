// Program files are written for every undo point and read for every undo or redo: both must stay
// far below what a user could notice.
#include <benchmark/benchmark.h>

#include "document/program_text_file.h"

namespace {

plinkqv::LadderProgram BusyProgram() {
    plinkqv::LadderProgram p;
    plinkqv::ResetToNewProgram(p);
    for (size_t i = 0; i < p.ladder_cells.size(); ++i)
        p.ladder_cells[i] = static_cast<uint8_t>(128 + i % 100);
    for (auto& comment : p.rung_comments) comment = "Conveyor belt interlock with emergency stop";
    return p;
}

void BM_ProgramFileText(benchmark::State& state) {
    plinkqv::LadderProgram p = BusyProgram();
    for (auto _ : state) benchmark::DoNotOptimize(plinkqv::ProgramFileText(p));
}
BENCHMARK(BM_ProgramFileText);

void BM_ParseProgramFileText(benchmark::State& state) {
    std::string text = plinkqv::ProgramFileText(BusyProgram());
    plinkqv::LadderProgram target;
    for (auto _ : state)
        benchmark::DoNotOptimize(plinkqv::ParseProgramFileText(text, target, false));
}
BENCHMARK(BM_ParseProgramFileText);

}  // namespace
