// A PC simulation runs scan after scan without pacing, so a scan of the largest program must stay
// in the microseconds and must not touch the heap. The program here uses everything a scan
// evaluates: 250 rungs, every timer, counter, compare counter, time switch and analog function,
// and a coil for every output and auxiliary relay. The executable counts its allocations
// (bench/allocation_counter.h) to report those made while the scans run.
#include <benchmark/benchmark.h>

#include <array>
#include <initializer_list>
#include <span>

#include "bench/allocation_counter.h"
#include "bench/worst_case_program.h"
#include "checker/block_used_flags.h"
#include "checker/counter_evaluation.h"
#include "checker/pc_scan.h"
#include "checker/rung_compiler.h"
#include "platform/recording_message_service.h"

namespace {

using namespace plinkqv;
using plinkqv::bench::UsesEverything;
using plinkqv::bench::WorstCaseProgram;

class HalfTickedInputs : public PanelInputs {
public:
    Result<void, ScanFault> ReadInputs(std::array<bool, kPanelInputCount>& ticked) override {
        for (size_t i = 0; i < ticked.size(); ++i) ticked[i] = ((i + flip_) & 1) != 0;
        flip_ ^= scan_++ % 3 == 0;  // the inputs change now and then, so counters count
        return Ok();
    }

private:
    size_t flip_ = 0;
    size_t scan_ = 0;
};

class SteppingTimerClock : public TimerClock {
public:
    double SecondsSinceStart() override { return now_ += 0.01; }

private:
    double now_ = 0;
};

class FixedLocalClock : public LocalClock {
public:
    LocalClockReading Now() override { return {9, 30, 3}; }
};

class NullLamps : public OutputLamps {
public:
    void SetLampColor(int, uint32_t) override {}
};

void BM_PcScanWorstCaseProgram(benchmark::State& bench) {
    LadderProgram program = WorstCaseProgram();
    CompiledNetwork network;
    SimulationState state;
    NullLamps lamps;
    ResetSimulationState(program, network, state, lamps);
    if (!UpdateBlockUsedFlags(program).empty() || !CompileNetwork(program, network).ok()) {
        bench.SkipWithError("the benchmark program does not compile");
        return;
    }
    if (!UsesEverything(program, network)) {
        bench.SkipWithError("the benchmark program leaves a block or an output unused");
        return;
    }
    ConvertTimerPresetsToSeconds(program, state);
    ConvertCounterPresets(program, state);
    for (int a = 0; a < 8; ++a)
        state.analog_inputs[static_cast<size_t>(a)] = static_cast<int16_t>(a * 130);

    HalfTickedInputs inputs;
    SteppingTimerClock timer_clock;
    FixedLocalClock local_clock;
    RecordingMessageService messages;
    ScanSeams seams{inputs, timer_clock, local_clock, lamps, [] { return true; }, messages};
    if (RunPcScanCycle(ScanFromPanel, program, network, state, seams) != ScanGoOn) {
        bench.SkipWithError("the scan ended");
        return;
    }

    const size_t allocations_before = plinkqv::bench::AllocationCount();
    for (auto _ : bench)
        benchmark::DoNotOptimize(RunPcScanCycle(ScanFromPanel, program, network, state, seams));
    plinkqv::bench::ReportAllocationsPerIteration(bench, allocations_before, "allocs_per_scan");
    bench.counters["ended"] = messages.messages.empty() ? 0 : 1;
}
BENCHMARK(BM_PcScanWorstCaseProgram)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
