// The counter and compare counter dialogs rebuild their run-time views after every scan of a
// simulation: each must stay well under 1 µs and allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "blocks/compare_dialog.h"
#include "blocks/counter_dialog.h"

namespace {

using namespace plinkqv;

// Counter 3 counting, with its three coils on groups 3 to 5 and its output on.
void BM_CounterRunView(benchmark::State& state) {
    SimulationState simulation;
    CompiledNetwork network;
    simulation.counter_values[2] = 42;
    simulation.signal_image[104 + 2] = 1;
    simulation.coil_group_states[4] = 1;
    network.counter_count_coils[2] = 3;
    network.counter_reset_coils[2] = 4;
    network.counter_direction_coils[2] = 5;
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CounterRunViewOf(simulation, network, 2));
        benchmark::ClobberMemory();
    }
    bench::ReportAllocationsPerIteration(state, before, "allocs_per_refresh");
}
BENCHMARK(BM_CounterRunView)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// P3 comparing C3 with C8, and P4 comparing C3 with the reference 150; both used.
void BM_CompareRunView(benchmark::State& state) {
    LadderProgram program;
    SimulationState simulation;
    program.compare_params[CompareIndex(0, 2)] = 0x01;
    program.compare_params[CompareIndex(5, 2)] = 7 * 16 + 2;
    program.compare_params[CompareIndex(0, 3)] = 0x09;
    program.compare_params[CompareIndex(2, 3)] = 1;
    program.compare_params[CompareIndex(3, 3)] = 5;
    program.compare_params[CompareIndex(5, 3)] = 2;
    simulation.counter_values[2] = 42;
    simulation.counter_values[7] = 7;
    int block = 2;
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CompareRunViewOf(program, simulation, block));
        block = block == 2 ? 3 : 2;
        benchmark::ClobberMemory();
    }
    bench::ReportAllocationsPerIteration(state, before, "allocs_per_refresh");
}
BENCHMARK(BM_CompareRunView)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
