// The analog function dialog's run view is rebuilt after every scan of a simulation: it must stay
// well under 1 µs and allocate nothing.
#include <benchmark/benchmark.h>

#include "blocks/analog_dialog.h"
#include "platform/recording_message_service.h"

namespace {

// Arg 0: F2 is the reference ("Vref = " and the box's text); arg 1: F2 is an input.
void BM_AnalogRunView(benchmark::State& state) {
    plinkqv::LadderProgram program;
    program.gintExtModules = {1, 1, 1};
    plinkqv::SessionFlags session;
    session.gblnSimulationRunning = true;
    plinkqv::BlockDialogState dialogs;
    dialogs.gintCurAnalog = 5;
    plinkqv::RecordingMessageService messages;
    plinkqv::TextService texts;
    plinkqv::SimulationState simulation;
    simulation.gintAnalogInputs = {512, 7, 1023, 0, 300, 100, 0, 999};
    plinkqv::CompiledNetwork network;
    plinkqv::BlockDialogServices services{program,  session, dialogs,
                                          messages, texts,   simulation,
                                          network,  [] {},   [] { return std::string("."); }};
    plinkqv::AnalogDialog dialog(services);
    dialog.Activate();
    dialog.ClickF1(2);
    dialog.ClickF2(state.range(0) == 0 ? 0 : 6);
    dialog.EditReference("0777");
    int scan = 0;
    for (auto _ : state) {
        simulation.gintSignalImage[229] = static_cast<int16_t>(++scan & 1);
        benchmark::DoNotOptimize(dialog.RunView());
    }
}
BENCHMARK(BM_AnalogRunView)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
