// The timer dialog's run-time refresh runs at every screen frame of a simulation: it must take
// well under 1 µs and touch no heap, so the refresh never holds up a scan.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "blocks/timer_dialog.h"
#include "tests/blocks/dialog_services_rig.h"

namespace {

using namespace plinkqv;

// An asymmetric timer half-way through its OFF time, with both coils connected.
void BM_TimerRunView(benchmark::State& state) {
    test::DialogServicesRig rig;
    rig.session.simulation_running = true;
    constexpr int kTimer = 5;
    const int range = TimerBaseSeconds | (TimerBaseMinSec << 4);
    rig.program.timer_params[static_cast<size_t>(TimerIndex(1, kTimer))] =
        static_cast<uint8_t>(range);
    rig.program.timer_params[static_cast<size_t>(TimerIndex(2, kTimer))] = kTimerModeAsymmetric;
    rig.simulation.timer_phase[kTimer] = TimerPhaseOff;
    rig.simulation.timer_preset1[kTimer] = 12.5f;
    rig.simulation.timer_preset2[kTimer] = 600;
    rig.network.timer_trigger_coils[kTimer] = 3;
    rig.network.timer_reset_coils[kTimer] = 4;
    rig.simulation.coil_group_states[3] = 1;
    rig.dialogs.current_timer = kTimer;
    rig.decimal_separator = ",";
    TimerDialog dialog(rig.services);
    dialog.Activate();
    float elapsed = 0;
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        rig.simulation.timer_elapsed[kTimer] = elapsed;
        elapsed = elapsed < 900 ? elapsed + 0.1f : 0;
        benchmark::DoNotOptimize(dialog.UpdateFieldsInRunTime(range));
        benchmark::ClobberMemory();
    }
    bench::ReportAllocationsPerIteration(state, before, "allocs_per_refresh");
}
BENCHMARK(BM_TimerRunView)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
