// The heaviest pass of the device's screens, through the built emulation library loaded with
// dlopen: the input/output screen of a running program with all 16 text messages active, the
// shown one holding four embedded values (a timer, a counter, an analog channel and the date),
// so that every cycle scans the program, counts the messages and draws the message with its
// values, then refreshes one LCD row piece into the surface.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/emulator_device.h"
#include "emulator/kavro_api.h"
#include "emulator/signal_image.h"
#include "tests/emulator/lad_image.h"

namespace {

using kavro::ElementCode;
using namespace kavro::test;
using plinkqv::bench::ScratchDevice;

// I1 drives Q1 and X1-X16; every message holds the four kinds of embedded value.
LadImage AllMessagesProgram() {
    LadImage image;
    const uint8_t i = ElementCode(kavro::KindI);
    image.Rung(0, Contact(i, 1), {0, ElementCode(kavro::KindQ), 1});
    for (int x = 1; x <= kavro::kTextMessageCount; ++x)
        image.Rung(x, Contact(i, 1), {0, ElementCode(kavro::KindX), static_cast<uint8_t>(x)});
    image.Timer(1, 0, 1234, 0x10, 0x0203);
    image.Counter(1, 42);
    // Each value's marker, kind, number and selector, then blanks up to the cells it takes.
    constexpr uint8_t B = 128;
    const std::vector<uint8_t> cells = {'T', 96, 1, 0,   0,  B, 'C', 96, 2, 0, 1, 'A', 96,
                                        4,   0,  0, 'D', 96, 7, 0,   0,  B, B, B, B,   '!'};
    for (int x = 0; x < kavro::kTextMessageCount; ++x)
        std::copy(cells.begin(), cells.end(),
                  image.program.begin() + kavro::kTextMessages + x * kavro::kTextMessageSize);
    image.header[kavro::kHeaderRunState] = kavro::RunRunning;  // starts as a device left running
    return image;
}

void BM_EmulatorScreenCycle(benchmark::State& state) {
    ScratchDevice device(state);
    if (!device.ok()) return;
    KavroLibrary& lib = device.lib;
    if (!plinkqv::bench::WriteMemoryFile(device.lad, AllMessagesProgram().Bytes())) {
        state.SkipWithError("the memory file could not be written");
        return;
    }
    std::vector<uint32_t> pixels(200 * 200);
    KavroSurface surface{pixels.data(), 200, 200, 800};
    lib.InitialiseDLL(device.lad.c_str());
    lib.StartDLLTimer();
    lib.UpdateInputs[0](0x01);
    for (int cycle = 0; cycle < 4; ++cycle) lib.RunInfiniteLoopFunction(&surface);
    if (lib.UpdateOutputs[0]() == 0) {
        state.SkipWithError("the program does not run");
        return;
    }
    const size_t before = plinkqv::bench::AllocationCount();
    for (auto _ : state) {
        lib.RunInfiniteLoopFunction(&surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    plinkqv::bench::ReportAllocationsPerIteration(state, before, "allocations_per_cycle");
}
BENCHMARK(BM_EmulatorScreenCycle)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
