#pragma once
// The heap allocations of a benchmark executable. Linking allocation_counter.cpp into it replaces
// the global operator new and delete with ones that count; a benchmark reads the count around its
// loop and reports what each iteration allocated.
#include <benchmark/benchmark.h>

#include <cstddef>

namespace plinkqv::bench {

// The allocations made in this executable so far.
size_t AllocationCount();

// The allocations made since `before`, per iteration of the benchmark, as its counter `name`.
inline void ReportAllocationsPerIteration(benchmark::State& state, size_t before,
                                          const char* name) {
    const size_t made = AllocationCount() - before;
    const auto iterations = state.iterations() > 0 ? state.iterations() : 1;
    state.counters[name] = static_cast<double>(made) / static_cast<double>(iterations);
}

}  // namespace plinkqv::bench
