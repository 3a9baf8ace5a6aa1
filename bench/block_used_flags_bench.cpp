// The used flags are recomputed before every program check, scan start and printout: a full
// program must take well under 50 µs, so that every edit can refresh them.
#include <benchmark/benchmark.h>

#include "checker/block_used_flags.h"
#include "checker/program_check.h"

namespace {

using plinkqv::LadderProgram;

constexpr uint8_t Number(int n) { return static_cast<uint8_t>(plinkqv::OperandNumberBase + n); }

// 250 lines of three block contacts and a coil: every kind the update marks, compare counters
// with two counter operands, and soft text coils.
LadderProgram FullProgram() {
    LadderProgram program;
    constexpr uint8_t kContacts[] = {'T', 'C' + plinkqv::NcCodeOffset,      'P',
                                     'A', plinkqv::ElementCode::TimeSwitch, 'X'};
    constexpr int kCounts[] = {16, 16, 16, 12, 16, 16};
    const uint8_t wires = plinkqv::Wires(plinkqv::ConnLeft | plinkqv::ConnRight);
    for (int line = 0; line < plinkqv::kRungCount; ++line) {
        uint8_t* cells = &program.ladder_cells[static_cast<size_t>(line * plinkqv::kRungBytes)];
        for (int column = 1; column <= 3; ++column) {
            const int kind = (line + column) % 6;
            cells[plinkqv::ContactCodeSlot(column)] = kContacts[kind];
            cells[plinkqv::ContactNumberSlot(column)] = Number((line + column) % kCounts[kind] + 1);
            cells[plinkqv::ConnectionSlot(column)] = wires;
        }
        cells[plinkqv::kSlotCoilFunction] = line % 2 ? plinkqv::CoilSet : plinkqv::CoilContactor;
        cells[plinkqv::kSlotCoilLetter] = line % 2 ? 'X' : 'M';
        cells[plinkqv::kSlotCoilNumber] = Number(line % 16 + 1);
    }
    for (int p = 0; p < plinkqv::kCompareCount; ++p)
        program.compare_params[static_cast<size_t>(plinkqv::CompareIndex(5, p))] =
            static_cast<uint8_t>(p << 4 | (15 - p));
    return program;
}

void BM_UpdateBlockUsedFlagsFullProgram(benchmark::State& state) {
    LadderProgram program = FullProgram();
    if (!plinkqv::UpdateBlockUsedFlags(program).empty()) {
        state.SkipWithError("the benchmark program has invalid element numbers");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(plinkqv::UpdateBlockUsedFlags(program));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateBlockUsedFlagsFullProgram)->Unit(benchmark::kMicrosecond);

}  // namespace

// The whole check after every edit: the full program above (every line used; it breaks rules in
// a few hundred rows), and 250 lines of three Q1 contacts without a Q1 coil (a row for each of
// the 750 contacts, and one per line without an output).
void BM_CheckProgramFullProgram(benchmark::State& state) {
    LadderProgram program = FullProgram();
    plinkqv::TextService texts;
    plinkqv::ErrorList list(texts);
    for (auto _ : state) plinkqv::CheckProgram(program, list, 0);
    state.counters["rows"] = list.RowCount() - 1;
}
BENCHMARK(BM_CheckProgramFullProgram)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CheckProgram750Rows(benchmark::State& state) {
    LadderProgram program;
    plinkqv::ResetToNewProgram(program);
    const uint8_t wires = plinkqv::Wires(plinkqv::ConnLeft | plinkqv::ConnRight);
    for (int line = 0; line < plinkqv::kRungCount; ++line)
        for (int column = 1; column <= 3; ++column) {
            const size_t at = static_cast<size_t>(line * plinkqv::kRungBytes);
            program.ladder_cells[at + size_t(plinkqv::ContactCodeSlot(column))] = 'Q';
            program.ladder_cells[at + size_t(plinkqv::ContactNumberSlot(column))] = Number(1);
            program.ladder_cells[at + size_t(plinkqv::ConnectionSlot(column))] = wires;
        }
    plinkqv::TextService texts;
    plinkqv::ErrorList list(texts);
    for (auto _ : state) plinkqv::CheckProgram(program, list, 0);
    state.counters["rows"] = list.RowCount() - 1;
}
BENCHMARK(BM_CheckProgram750Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
