// Packing a program into the device image and unpacking it again sit on every transfer and every
// device simulator start and close: a full program must take a few microseconds both ways.
#include <benchmark/benchmark.h>

#include "document/soft_text_cells.h"
#include "link/device_program_image.h"

namespace {

using namespace plinkqv;

// Every line with three contacts and a coil, every block set, every message with text and values.
LadderProgram FullProgram() {
    // Whatever the loops below leave out keeps the value ResetToNewProgram gave it.
    LadderProgram p;
    ResetToNewProgram(p);
    const uint8_t contacts[] = {ElementCode::I, ElementCode::T + NcCodeOffset, ElementCode::C,
                                ElementCode::TimeSwitch, ElementCode::M + NcCodeOffset};
    // The same line % 4 picks both the pair and the operand number, so the coils are always Q1,
    // T2, C3 and M4 in turn.
    const uint8_t coils[][2] = {{CoilContactor, ElementCode::Q},
                                {CoilReset, ElementCode::T},
                                {CoilDirection, ElementCode::C},
                                {CoilSet, ElementCode::M}};
    for (int line = 0; line < kRungCount; ++line) {
        uint8_t* cells = p.ladder_cells.data() + line * kRungBytes;
        for (int column = 1; column <= 3; ++column) {
            cells[ContactCodeSlot(column)] = contacts[(line + column) % 5];
            cells[ContactNumberSlot(column)] =
                static_cast<uint8_t>(OperandNumberBase + 1 + line % 4);
            cells[ConnectionSlot(column)] = Wires(ConnLeft | ConnRight);
        }
        cells[kSlotCoilFunction] = coils[line % 4][0];
        cells[kSlotCoilLetter] = coils[line % 4][1];
        cells[kSlotCoilNumber] = static_cast<uint8_t>(OperandNumberBase + 1 + line % 4);
    }
    for (int t = 0; t < kTimerCount; ++t) {
        // Row 2 runs through 0 to 3; the other rows are the same for every timer.
        const uint8_t rows[kTimerRows] = {1, 0x21, static_cast<uint8_t>(t % 4), 1, 2, 3, 4, 0, 5,
                                          3, 0};
        for (int r = 0; r < kTimerRows; ++r) p.timer_params[TimerIndex(r, t)] = rows[r];
    }
    for (int c = 0; c < kCounterCount; ++c)
        for (int r = 0; r < kCounterRows; ++r)
            p.counter_params[CounterIndex(r, c)] = static_cast<uint8_t>(r + 1);
    for (int m = 0; m < kTextMessageCount; ++m) {
        for (int cell = 0; cell < kTextMessageCells; ++cell)
            p.text_messages[TextCellIndex(cell, m)] = static_cast<uint8_t>('A' + cell % 26);
        // Written after the letters, since these five cells replace the 'M' to 'Q' that the loop
        // above put in cells 12 to 16.
        const uint8_t value[] = {EmbedMarker, EmbedTimer, 3, 1, kBlankCell};
        for (int cell = 0; cell < 5; ++cell)
            p.text_messages[TextCellIndex(12 + cell, m)] = value[cell];
    }
    return p;
}

void BM_PackAndParseDeviceImage(benchmark::State& state) {
    const LadderProgram program = FullProgram();
    // A copy of the full program, so the first parse already writes over filled cells like the
    // later ones.
    LadderProgram parsed = program;
    for (auto _ : state) {
        // Made anew in each pass, so the time includes constructing it.
        DeviceProgramImage image;
        BuildDeviceImage(program, image, true);
        ParseDeviceImage(image, parsed, true);
        // Together with ClobberMemory this makes the compiler treat the parsed cells as read;
        // otherwise it could drop the stores being measured.
        benchmark::DoNotOptimize(parsed.ladder_cells.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PackAndParseDeviceImage)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
