/*
 * Reaches a block's parameter bytes by an operand kind given at run time: TableOf picks the table
 * and its dimensions, the writable BlockRow turns row and block into a byte reference, and the
 * const overload and both Locked helpers go through it.
 */
#include "document/block_records.h"

namespace plinkqv {
namespace {

struct TableSpan {
    uint8_t* bytes;
    int blocks;
    int rows;
};

TableSpan TableOf(LadderProgram& program, OperandKind kind) {
    switch (kind) {
    case OperandKind::Timers: return {program.timer_params.data(), kTimerCount, kTimerRows};
    case OperandKind::Counters: return {program.counter_params.data(), kCounterCount, kCounterRows};
    case OperandKind::AnalogFunctions:
        return {program.analog_params.data(), kAnalogCount, kAnalogRows};
    case OperandKind::TimeSwitches:
        return {program.time_switch_params.data(), kTimeSwitchCount, kTimeSwitchRows};
    case OperandKind::TextMessages:
        return {program.text_messages.data(), kTextMessageCount, kTextMessageCells};
    default: break;
    }
    // Compare counters share this return with kinds that have no parameter table.
    return {program.compare_params.data(), kCompareCount, kCompareRows};
}

}  // namespace

uint8_t& BlockRow(LadderProgram& program, OperandKind kind, int row, int block) {
    const TableSpan table = TableOf(program, kind);
    // A caller that writes must check its indexes first: the fallback reference is live data, row
    // 0 of block 0.
    if (row < 0 || row >= table.rows || block < 0 || block >= table.blocks) return table.bytes[0];
    // Row 2 of timer index 3, with 16 timers, is byte 2 x 16 + 3 = 35.
    return table.bytes[row * table.blocks + block];
}

uint8_t BlockRow(const LadderProgram& program, OperandKind kind, int row, int block) {
    // The lookup only reads and the byte comes back as a copy, so the const program stays
    // unchanged.
    return BlockRow(const_cast<LadderProgram&>(program), kind, row, block);
}

bool BlockLocked(const LadderProgram& program, OperandKind kind, int block) {
    return (BlockRow(program, kind, 0, block) & kBlockLockedBit) != 0;
}

void SetBlockLocked(LadderProgram& program, OperandKind kind, int block, bool locked) {
    uint8_t& flags = BlockRow(program, kind, 0, block);
    flags = static_cast<uint8_t>(locked ? flags | kBlockLockedBit : flags & ~kBlockLockedBit);
}

std::string_view TimeBaseText(int base) {
    switch (base) {
    case TimerBaseSeconds: return "SEC";
    case TimerBaseMinSec: return "MM:SS";
    case TimerBaseHourMin: return "HH:MM";
    default: return {};
    }
}

}  // namespace plinkqv
