// One 50 ms cycle of the device simulator window through the built emulation library, loaded
// with dlopen as the program loads it: a main-loop pass with the scan of the largest program, one
// LCD refresh step drawn into a 200 x 200 surface and the four output getters. The program has 250
// lines of three contacts and a coil, and uses every timer, counter, time switch, analog and
// compare block. The inputs change every cycle. The global operator new is replaced (and exported
// to the loaded library) to count the allocations of a cycle. A second run holds a counter in reset
// with retentive counters, so that every scan writes the retentive block twice; a third shows the
// program on the device's live view of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/emulator_device.h"
#include "emulator/kavro_api.h"
#include "emulator/signal_image.h"
#include "tests/emulator/kavro_library.h"
#include "tests/emulator/lad_image.h"

namespace {

using kavro::ElementCode;
using namespace kavro::test;
using plinkqv::bench::ScratchDevice;

struct Operand {
    kavro::DeviceOperandKind kind;
    int count;
};

// Contacts in turn: inputs, every block kind, relays and outputs.
constexpr Operand kContacts[] = {
    {kavro::KindI, 8},  {kavro::KindT, 16},          {kavro::KindC, 16},
    {kavro::KindP, 16}, {kavro::KindTimeSwitch, 16}, {kavro::KindA, 12},
    {kavro::KindM, 32}, {kavro::KindQ, 4},           {kavro::KindJ, 8},
};

// The coil of a line: a contactor for each output and relay, then the timers' trigger and reset
// coils, the counters' count, direction and reset coils, the text messages, then set, reset,
// remote-control and contactor coils over the outputs and relays again.
Coil CoilOfLine(int line) {
    const auto relay = [](uint8_t function, int i) {  // over Q, U, V, W 1-4 and M1-32
        i %= 48;
        if (i == 0 && function != 0) i = 16;  // Q1 has only the contactor of line 0
        const kavro::DeviceOperandKind units[] = {kavro::KindQ, kavro::KindU, kavro::KindV,
                                                  kavro::KindW};
        return i < 16 ? Coil{function, ElementCode(units[i / 4]), static_cast<uint8_t>(i % 4 + 1)}
                      : Coil{function, ElementCode(kavro::KindM), static_cast<uint8_t>(i - 15)};
    };
    const auto coil = [](uint8_t function, kavro::DeviceOperandKind kind, int number) {
        return Coil{function, ElementCode(kind), static_cast<uint8_t>(number)};
    };
    if (line < 48) return relay(0, line);
    if (line < 64) return coil(0, kavro::KindT, line - 47);
    if (line < 80) return coil(1, kavro::KindT, line - 63);
    if (line < 96) return coil(0, kavro::KindC, line - 79);
    if (line < 104) return coil(1, kavro::KindC, line - 95);
    if (line < 111) return coil(2, kavro::KindC, line - 103);
    if (line < 127) return coil(0, kavro::KindX, line - 110);
    constexpr uint8_t kFunctions[] = {2, 3, 1, 0};
    return relay(kFunctions[line % 4], line * 5);
}

// Line 0 drives Q1 from I1, I2 and I3; counter 16's reset coil sits on the last line, on I8
// alone.
LadImage WorstCaseProgram(bool retentive) {
    LadImage image;
    constexpr int kKinds = static_cast<int>(std::size(kContacts));
    for (int line = 0; line < kavro::kLineCount; ++line) {
        Cell cells[3];
        for (int column = 0; column < 3; ++column) {
            const int slot = 3 * line + column;
            const Operand& contact = kContacts[slot % kKinds];
            cells[column] = Contact(ElementCode(contact.kind),
                                    static_cast<uint8_t>(slot / kKinds % contact.count + 1));
        }
        image.Line(line, cells[0], cells[1], cells[2], CoilOfLine(line));
    }
    const uint8_t i = ElementCode(kavro::KindI);
    image.Line(0, Contact(i, 1), Contact(i, 2), Contact(i, 3), CoilOfLine(0));
    image.Line(kavro::kLineCount - 1, Contact(ElementCode(kavro::KindI), 8), Link(), Link(),
               {2, ElementCode(kavro::KindC), 16});
    for (int n = 1; n <= kavro::kTimerCount; ++n)
        image.Timer(n, static_cast<uint8_t>(n % 4), 5, 0, 3);
    for (int n = 1; n <= kavro::kCounterCount; ++n)
        image.Counter(
            n, static_cast<uint16_t>(n % 5 + 1),
            static_cast<uint8_t>(kavro::BlockUsed | (retentive ? kavro::CounterRetentive : 0)));
    for (int n = 1; n <= kavro::kTimeSwitchCount; ++n)
        image.TimeSwitch(n, 1, 7, static_cast<uint16_t>(n << 8), 0x061E);
    for (int n = 1; n <= kavro::kCompareCount; ++n)
        image.Compare(
            n, static_cast<uint8_t>(n), static_cast<uint8_t>(17 - n), static_cast<uint8_t>(n % 6),
            3, static_cast<uint8_t>(kavro::BlockUsed | (n % 2 ? kavro::CompareWithConstant : 0)));
    for (int n = 1; n <= kavro::kAnalogCount; ++n)
        image.Analog(n, 1, static_cast<uint8_t>(n % 8 + 1), static_cast<uint8_t>(n % 6), 500);
    return image;
}

// The worst-case program written as a device left running, the library started on it and the
// run started by the first two cycles; false (the benchmark skipped) when the program does not
// run.
bool StartWorstCase(benchmark::State& state, ScratchDevice& device, KavroSurface& surface,
                    bool held_reset) {
    KavroLibrary& lib = device.lib;
    LadImage image = WorstCaseProgram(held_reset);
    image.header[kavro::kHeaderRunState] = kavro::RunRunning;
    plinkqv::bench::WriteMemoryFile(device.lad, image.Bytes());
    const size_t before_load = plinkqv::bench::AllocationCount();
    lib.InitialiseDLL(device.lad.c_str());  // allocates the firmware state
    if (plinkqv::bench::AllocationCount() == before_load) {
        state.SkipWithError("the library's allocations are not counted");
        return false;
    }
    lib.StartDLLTimer();
    lib.RunInfiniteLoopFunction(&surface);  // reloads
    lib.RunInfiniteLoopFunction(&surface);  // starts the run
    lib.UpdateInputs[0](0x07);
    lib.RunInfiniteLoopFunction(&surface);
    if (lib.UpdateOutputs[0]() == 0) {
        state.SkipWithError("the program does not run");
        return false;
    }
    return true;
}

// The timed cycles: the inputs changed, one cycle, the four outputs read.
void RunCycles(benchmark::State& state, KavroLibrary& lib, KavroSurface& surface, uint8_t held) {
    uint8_t inputs = 0x55;
    const size_t before = plinkqv::bench::AllocationCount();
    for (auto _ : state) {
        inputs ^= 0x7F;
        lib.UpdateInputs[0](static_cast<uint8_t>(inputs | held));
        lib.RunInfiniteLoopFunction(&surface);
        int outputs = 0;
        for (auto getter : lib.UpdateOutputs) outputs += getter();
        benchmark::DoNotOptimize(outputs);
    }
    plinkqv::bench::ReportAllocationsPerIteration(state, before, "allocations_per_cycle");
}

void BM_EmulatorCycle(benchmark::State& state) {
    const bool held_reset = state.range(0) != 0;
    ScratchDevice device(state);
    if (!device.ok()) return;
    // Covers the whole LCD: x up to 156, y up to 190.
    std::vector<uint32_t> pixels(200 * 200);
    KavroSurface surface{pixels.data(), 200, 200, 800};
    if (!StartWorstCase(state, device, surface, held_reset)) return;
    // I8 holds counter 16 in reset in the second run.
    RunCycles(state, device.lib, surface, held_reset ? 0x80 : 0x00);
}
BENCHMARK(BM_EmulatorCycle)
    ->ArgName("held_retentive_reset")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

// The same program on the device's live view of it (PRG RUN), reached with the keys: ESC from the
// input/output screen to the run menu, Z4 to PRG RUN, OK. Every pass redraws the four lines with
// their live marks and the line number.
void BM_EmulatorCyclePrgRunView(benchmark::State& state) {
    ScratchDevice device(state);
    if (!device.ok()) return;
    KavroLibrary& lib = device.lib;
    std::vector<uint32_t> pixels(200 * 200);
    KavroSurface surface{pixels.data(), 200, 200, 800};
    if (!StartWorstCase(state, device, surface, false)) return;
    constexpr uint8_t kEsc = 1, kZ4 = 2, kOk = 6;
    for (uint8_t key : {kEsc, kZ4, kOk}) {
        lib.SetNewKeyCode(key);
        lib.RunInfiniteLoopFunction(&surface);
        lib.ResetNewKeyCode(key);
        lib.RunInfiniteLoopFunction(&surface);
    }
    // A whole picture: the view's line number lights segments of the icon row (white); the
    // input/output screen leaves it dark.
    for (int cycle = 0; cycle < 12; ++cycle) lib.RunInfiniteLoopFunction(&surface);
    bool line_number = false;
    for (uint32_t pixel : pixels) line_number |= pixel == 0xFFFFFFFFu;
    if (!line_number) {
        state.SkipWithError("the keys did not reach the live program view");
        return;
    }
    RunCycles(state, lib, surface, 0x00);
}
BENCHMARK(BM_EmulatorCyclePrgRunView)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

// One whole LCD picture: 12 cycles of a stopped device in its root menu, each drawing one row
// piece (84 columns of 8 pixels, or 7 icon-row segments) into the surface.
void BM_LcdPicture(benchmark::State& state) {
    ScratchDevice device(state);
    if (!device.ok()) return;
    KavroLibrary& lib = device.lib;
    constexpr uint32_t kMark = 0x12345678;
    std::vector<uint32_t> pixels(200 * 200, kMark);
    KavroSurface surface{pixels.data(), 200, 200, 800};
    lib.InitialiseDLL(device.lad.c_str());
    lib.StartDLLTimer();
    for (int cycle = 0; cycle < 12; ++cycle) lib.RunInfiniteLoopFunction(&surface);
    if (pixels[137 * 200 + 20] != kMark || pixels[150 * 200 + 20] == kMark) {
        state.SkipWithError("the first picture is not drawn as the controller starts");
        return;
    }
    const size_t before = plinkqv::bench::AllocationCount();
    for (auto _ : state) {
        for (int cycle = 0; cycle < 12; ++cycle) lib.RunInfiniteLoopFunction(&surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    plinkqv::bench::ReportAllocationsPerIteration(state, before, "allocations_per_picture");
}
BENCHMARK(BM_LcdPicture)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
