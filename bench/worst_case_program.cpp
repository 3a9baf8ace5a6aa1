/*
 * Builds a ladder program meant to load a scan as heavily as possible, and checks that no block or
 * output was left out. Each line gets three contacts from a rotating table and one coil chosen by
 * its line number; separate loops then fill the block parameters. The used flags are not set here,
 * so a caller runs UpdateBlockUsedFlags on the program and CompileNetwork into the network before
 * UsesEverything, which reads the flags from the one and the coil tables from the other.
 */
#include "bench/worst_case_program.h"

#include <initializer_list>
#include <iterator>
#include <span>

#include "checker/block_used_flags.h"

namespace plinkqv::bench {
namespace {

// Operand numbers count from 1 and are stored in a cell with OperandNumberBase added.
constexpr uint8_t Number(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }

// The numbers used with a code run from 1 to count.
struct Operand {
    uint8_t code;
    int count;
};

// Contacts in turn: inputs, relays, outputs and every block kind.
constexpr Operand kContacts[] = {
    {ElementCode::I, 8},           {ElementCode::T, 16},
    {ElementCode::C, 16},          {ElementCode::P, 16},
    {ElementCode::TimeSwitch, 16}, {ElementCode::A, 12},
    {ElementCode::M, 32},          {ElementCode::Q + NcCodeOffset, 4},
    {ElementCode::J, 8},
};

// The coil of a line: first a contactor for each of the 48 outputs and relays, then the trigger
// and reset coils of the timers and the count, direction and reset coils of the counters, then
// set, reset, remote-control and contactor coils over the outputs and relays again.
struct Coil {
    uint8_t function;
    uint8_t letter;
    int number;
};
Coil CoilOfLine(int line) {
    const auto relay = [](uint8_t function, int i) {  // i over Q1-4, U1-4, V1-4, W1-4, M1-32
        i %= 48;
        return i < 16 ? Coil{function, static_cast<uint8_t>("QUVW"[i / 4]), i % 4 + 1}
                      : Coil{function, 'M', i - 15};
    };
    if (line < 48) return relay(CoilContactor, line);
    if (line < 64) return {CoilTrigger, 'T', line - 47};
    if (line < 72) return {CoilReset, 'T', line - 63};
    if (line < 88) return {CoilCount, 'C', line - 71};
    if (line < 96) return {CoilDirection, 'C', line - 87};
    if (line < 104) return {CoilReset, 'C', line - 95};
    constexpr uint8_t kFunctions[] = {CoilSet, CoilReset, CoilRemoteControl, CoilContactor};
    return relay(kFunctions[line % 4], line * 5);
}

}  // namespace

LadderProgram WorstCaseProgram() {
    LadderProgram program;
    program.model = 1;
    const uint8_t wire = Wires(ConnLeft | ConnRight);
    constexpr int kContactKinds = static_cast<int>(std::size(kContacts));
    for (int line = 0; line < kRungCount; ++line) {
        uint8_t* cells = &program.ladder_cells[static_cast<size_t>(line * kRungBytes)];
        for (int column = 1; column <= 3; ++column) {
            const int slot = 3 * line + column - 1;
            const Operand& contact = kContacts[slot % kContactKinds];
            cells[ContactCodeSlot(column)] = contact.code;
            cells[ContactNumberSlot(column)] = Number(slot / kContactKinds % contact.count + 1);
            cells[ConnectionSlot(column)] = wire;
        }
        const Coil coil = CoilOfLine(line);
        cells[kSlotCoilFunction] = coil.function;
        cells[kSlotCoilLetter] = coil.letter;
        cells[kSlotCoilNumber] = Number(coil.number);
    }
    for (int i = 0; i < kTimerCount; ++i) {
        const auto set = [&](int row, int v) {
            program.timer_params[TimerIndex(row, i)] = static_cast<uint8_t>(v);
        };
        set(2, i % 4);  // modes A, B, C, D
        set(6, 5);      // preset 1: 0.5 s
        set(10, 3);     // preset 2: 0.3 s
    }
    for (int i = 0; i < kCounterCount; ++i)
        program.counter_params[CounterIndex(4, i)] = static_cast<uint8_t>(i % 5 + 1);
    for (int p = 0; p < kCompareCount; ++p) {
        const auto set = [&](int row, int v) {
            program.compare_params[CompareIndex(row, p)] = static_cast<uint8_t>(v);
        };
        set(0, p % 2 ? 0x08 : 0);  // constant second operand on the odd ones
        set(3, 1);
        set(5, p << 4 | (15 - p));
        set(6, p % 6);
    }
    for (int n = 0; n < kTimeSwitchCount; ++n) {
        const uint8_t rows[kTimeSwitchRows] = {0, 1, 7, static_cast<uint8_t>(n), 0, 6, 30};
        // Row 0 is skipped, so the first entry of rows is only a placeholder.
        for (int row = 1; row < kTimeSwitchRows; ++row)
            program.time_switch_params[TimeSwitchIndex(row, n)] = rows[row];
    }
    for (int a = 0; a < kAnalogCount; ++a) {
        program.analog_params[AnalogIndex(1, a)] = 1;
        program.analog_params[AnalogIndex(3, a)] = static_cast<uint8_t>(a * 0x12);
        program.analog_params[AnalogIndex(4, a)] = static_cast<uint8_t>(a % 6);
    }
    return program;
}

bool UsesEverything(const LadderProgram& program, const CompiledNetwork& network) {
    // Looks at bit 0 of the first count bytes, one for each block.
    const auto all_used = [](const auto& params, int count) {
        for (int i = 0; i < count; ++i)
            if ((params[static_cast<size_t>(i)] & 1) == 0) return false;
        return true;
    };
    // True when each index has a coil in at least one of the tables. The first table sets the
    // length, so the list must not be empty and the others must be at least as long.
    const auto all_coiled = [](std::initializer_list<std::span<const int16_t>> tables) {
        for (size_t i = 0; i < tables.begin()->size(); ++i) {
            bool coiled = false;
            for (std::span<const int16_t> table : tables) coiled = coiled || table[i] != NoGroup;
            if (!coiled) return false;
        }
        return true;
    };
    const CompiledNetwork& n = network;
    // Four tables are merged for each output letter because one coil of any function is enough.
    // Timers and counters are judged by trigger and count coils alone, as CoilOfLine gives reset
    // and direction coils only to the first eight.
    return all_used(program.timer_params, kTimerCount) &&
           all_used(program.counter_params, kCounterCount) &&
           all_used(program.compare_params, kCompareCount) &&
           all_used(program.time_switch_params, kTimeSwitchCount) &&
           all_used(program.analog_params, kAnalogCount) &&
           all_coiled(
               {n.q_contactor_coils, n.q_set_coils, n.q_reset_coils, n.q_remote_control_coils}) &&
           all_coiled(
               {n.u_contactor_coils, n.u_set_coils, n.u_reset_coils, n.u_remote_control_coils}) &&
           all_coiled(
               {n.v_contactor_coils, n.v_set_coils, n.v_reset_coils, n.v_remote_control_coils}) &&
           all_coiled(
               {n.w_contactor_coils, n.w_set_coils, n.w_reset_coils, n.w_remote_control_coils}) &&
           all_coiled(
               {n.m_contactor_coils, n.m_set_coils, n.m_reset_coils, n.m_remote_control_coils}) &&
           all_coiled({n.timer_trigger_coils}) && all_coiled({n.counter_count_coils}) &&
           n.or3_count == kRungCount;
}

}  // namespace plinkqv::bench
