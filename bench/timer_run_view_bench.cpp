// A run-time view of a block dialog is rebuilt at every screen frame of a simulation: it must
// take well under 1 µs and touch no heap, so the refresh never holds up a scan.
#include <benchmark/benchmark.h>

#include "blocks/timer_dialog.h"

namespace {

using namespace plinkqv;

// An asymmetric timer half-way through its OFF time, with both coils connected.
void BM_BuildTimerRunView(benchmark::State& state) {
    LadderProgram program;
    SimulationState simulation;
    CompiledNetwork network;
    constexpr int kTimer = 5;
    const int range = TimerBaseSeconds | (TimerBaseMinSec << 4);
    program.gbytTimerParams[static_cast<size_t>(TimerIndex(1, kTimer))] =
        static_cast<uint8_t>(range);
    program.gbytTimerParams[static_cast<size_t>(TimerIndex(2, kTimer))] = kTimerModeAsymmetric;
    simulation.gbytTimerPhase[kTimer] = 2;
    simulation.gsngTimerPreset1[kTimer] = 12.5f;
    simulation.gsngTimerPreset2[kTimer] = 600;
    network.gintCoilTT[kTimer] = 3;
    network.gintCoilRT[kTimer] = 4;
    simulation.gintOr3State[3] = 1;
    float elapsed = 0;
    for (auto _ : state) {
        simulation.gsngTimerElapsed[kTimer] = elapsed;
        elapsed = elapsed < 900 ? elapsed + 0.1f : 0;
        benchmark::DoNotOptimize(
            BuildTimerRunView(program, simulation, network, kTimer, range, ','));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildTimerRunView)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
