// The time switch dialog's run-time view is built after every scan of a simulation: it must stay
// well under a microsecond and allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "blocks/time_switch_dialog.h"

namespace {

void BM_TimeSwitchRunView(benchmark::State& state) {
    plinkqv::SimulationState simulation;
    simulation.signal_image[136 + 4] = 1;
    const plinkqv::GraphGeometry geometry;
    plinkqv::LocalClockReading now{13, 30, 3};
    const size_t before = plinkqv::bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(now);
        benchmark::DoNotOptimize(plinkqv::TimeSwitchRunViewOf(simulation, 4, now, geometry));
        now.minute = (now.minute + 1) % 60;
    }
    plinkqv::bench::ReportAllocationsPerIteration(state, before, "allocs_per_refresh");
}
BENCHMARK(BM_TimeSwitchRunView)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
