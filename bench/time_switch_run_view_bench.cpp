// The time switch dialog's run-time view is built after every scan of a simulation: it must stay
// well under a microsecond and allocate nothing.
#include <benchmark/benchmark.h>

#include "blocks/time_switch_dialog.h"

namespace {

void BM_TimeSwitchRunView(benchmark::State& state) {
    plinkqv::SimulationState simulation;
    simulation.gintSignalImage[136 + 4] = 1;
    const plinkqv::GraphGeometry geometry;
    plinkqv::LocalClockReading now{13, 30, 3};
    for (auto _ : state) {
        benchmark::DoNotOptimize(now);
        benchmark::DoNotOptimize(plinkqv::TimeSwitchRunViewOf(simulation, 4, now, geometry));
        now.minute = (now.minute + 1) % 60;
    }
}
BENCHMARK(BM_TimeSwitchRunView)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
