// The structural compile runs before every simulation, transfer and device-simulator start: a full
// program must compile far below what a user could notice, also when one rung spans every line.
#include <benchmark/benchmark.h>

#include "checker/rung_compiler.h"
#include "platform/program_folder.h"
#include "platform/recording_message_service.h"

namespace {

using plinkqv::LadderProgram;

using plinkqv::ConnDown;
using plinkqv::ConnLeft;
using plinkqv::ConnRight;
using plinkqv::ConnUp;
using plinkqv::Wires;

constexpr uint8_t Number(int n) { return static_cast<uint8_t>(plinkqv::OperandNumberBase + n); }

// Three contacts and a coil, the same wires in every connection column.
void SetLine(LadderProgram& program, int line, uint8_t wires) {
    const uint8_t cells[plinkqv::kRungBytes] = {'I',
                                                Number(line % 8 + 1),
                                                wires,
                                                'M',
                                                Number((line + 7) % 32 + 1),
                                                wires,
                                                'T',
                                                Number(line % 16 + 1),
                                                wires,
                                                plinkqv::CoilContactor,
                                                'M',
                                                Number(line % 32 + 1)};
    for (int slot = 0; slot < plinkqv::kRungBytes; ++slot)
        program.ladder_cells[static_cast<size_t>(line * plinkqv::kRungBytes + slot)] = cells[slot];
}

// 250 rungs of one line: three contacts in series and a coil.
LadderProgram FullProgram() {
    LadderProgram program;
    for (int line = 0; line < plinkqv::kRungCount; ++line)
        SetLine(program, line, Wires(ConnLeft | ConnRight));
    return program;
}

// One rung over all 250 lines: every column's wires run down a common bus whose only output is on
// the last line, so every contact and coil searches along the whole bus.
LadderProgram BusProgram() {
    LadderProgram program;
    SetLine(program, 0, Wires(ConnLeft | ConnRight | ConnDown));
    for (int line = 1; line < plinkqv::kRungCount - 1; ++line)
        SetLine(program, line, Wires(ConnLeft | ConnUp | ConnRight | ConnDown));
    SetLine(program, plinkqv::kRungCount - 1, Wires(ConnLeft | ConnUp | ConnRight));
    return program;
}

void RunCompile(benchmark::State& state, const LadderProgram& program) {
    plinkqv::CompiledNetwork network;
    plinkqv::RecordingMessageService messages;
    const plinkqv::TextService texts;
    const plinkqv::CompileOptions options{plinkqv::ProgramFolder(), false};  // no dump
    if (!plinkqv::CompileProgram(program, network, messages, texts, options)) {
        state.SkipWithError("the benchmark program does not compile");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            plinkqv::CompileProgram(program, network, messages, texts, options));
}

void BM_CompileFullProgram(benchmark::State& state) { RunCompile(state, FullProgram()); }
BENCHMARK(BM_CompileFullProgram)->Unit(benchmark::kMicrosecond);

void BM_CompileOneRungAlongTheBus(benchmark::State& state) { RunCompile(state, BusProgram()); }
BENCHMARK(BM_CompileOneRungAlongTheBus)->Unit(benchmark::kMicrosecond);

}  // namespace
