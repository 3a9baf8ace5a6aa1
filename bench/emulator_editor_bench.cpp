// One 50 ms cycle of the device on the live view of its running program (PRG RUN): the scan of a
// program of 250 lines, the four lines redrawn with their live marks and the line number, and the
// LCD refresh step into the caller's surface. The run menu that leads to the view is reached from
// screens the library does not have yet, so the firmware is driven directly, on a clock that moves
// 50 ms a cycle. The global operator new is replaced to count the allocations of a cycle.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "emulator/device_editor.h"
#include "emulator/host_frame.h"
#include "emulator/run_control.h"
#include "emulator/signal_image.h"
#include "tests/emulator/lad_image.h"

namespace {

using namespace kavro::test;

class SteppedClock final : public kavro::Platform {
public:
    uint32_t TickMs() override { return now_ms; }
    kavro::HostLocalTime LocalTime() override { return {2011, 4, 29, 12, 0, 0, 5}; }
    uint32_t now_ms = 1000;
};

// 250 lines of three contacts (inputs, relays, outputs, normally open and closed) and a relay or
// output coil, each line a rung of its own.
LadImage LiveViewProgram() {
    using kavro::ElementCode;
    LadImage image;
    for (int line = 0; line < kavro::kLineCount; ++line) {
        const auto n = static_cast<uint8_t>(line % 8 + 1);
        const auto relay = static_cast<uint8_t>(line % 32 + 1);
        const auto output = static_cast<uint8_t>(line % 4 + 1);
        const Coil coil = line % 2 ? Coil{0, ElementCode(kavro::KindM), relay}
                                   : Coil{0, ElementCode(kavro::KindQ), output};
        image.Line(line, Contact(ElementCode(kavro::KindI), n),
                   Contact(static_cast<uint8_t>(ElementCode(kavro::KindM) + line % 2), relay),
                   Contact(ElementCode(kavro::KindQ), output), coil);
    }
    return image;
}

void BM_EmulatorPrgRunView(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "plinkqv-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string lad = folder + "/LAD.LAD";
    if (FILE* file = std::fopen(lad.c_str(), "wb")) {
        const std::string bytes = LiveViewProgram().Bytes();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    SteppedClock clock;
    kavro::HostFrame frame(clock);
    std::vector<uint32_t> pixels(200 * 200);
    KavroSurface surface{pixels.data(), 200, 200, 800};
    frame.InitialiseDLL(lad.c_str());
    frame.StartDLLTimer();
    frame.RunInfiniteLoopFunction(&surface);
    kavro::StartRun(frame);
    kavro::Firmware& fw = frame.fw();
    fw.menu.current_node = kavro::kNodeProgramRunView;
    frame.RunInfiniteLoopFunction(&surface);  // opens the view on line 1
    fw.editor.top_line = 120;                 // the middle of the program
    fw.editor.cursor_line = 121;
    fw.menu.cursor_row = 1;
    if (!(fw.live_run_state & kavro::RunRunning) ||
        fw.menu.current_node != kavro::kNodeProgramRunView) {
        state.SkipWithError("the program does not run on the live view");
        return;
    }

    uint8_t inputs = 0x55;
    const size_t before = plinkqv::bench::AllocationCount();
    for (auto _ : state) {
        inputs ^= 0xFF;
        frame.UpdateInputs(kavro::UnitBase, inputs);
        clock.now_ms += kavro::kTickPeriodMs;
        frame.RunInfiniteLoopFunction(&surface);
        benchmark::DoNotOptimize(fw.lcd_text.data());
    }
    plinkqv::bench::ReportAllocationsPerIteration(state, before, "allocations_per_cycle");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EmulatorPrgRunView)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
