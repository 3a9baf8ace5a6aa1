// The analog function dialog's run view is rebuilt after every scan of a simulation: it must stay
// well under 1 µs and allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "blocks/analog_dialog.h"
#include "tests/blocks/dialog_services_rig.h"

namespace {

// Arg 0: F2 is the reference ("Vref = " and the box's text); arg 1: F2 is an input.
void BM_AnalogRunView(benchmark::State& state) {
    plinkqv::test::DialogServicesRig rig;
    rig.session.simulation_running = true;
    rig.program.ext_modules = {1, 1, 1};
    rig.dialogs.current_analog = 5;
    rig.simulation.analog_inputs = {512, 7, 1023, 0, 300, 100, 0, 999};
    plinkqv::AnalogDialog dialog(rig.services);
    dialog.Activate();
    dialog.ClickF1(2);
    dialog.ClickF2(state.range(0) == 0 ? 0 : 6);
    dialog.EditReference("0777");
    int scan = 0;
    const size_t before = plinkqv::bench::AllocationCount();
    for (auto _ : state) {
        rig.simulation.signal_image[229] = static_cast<int16_t>(++scan & 1);
        benchmark::DoNotOptimize(dialog.RunView());
    }
    plinkqv::bench::ReportAllocationsPerIteration(state, before, "allocs_per_refresh");
}
BENCHMARK(BM_AnalogRunView)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
