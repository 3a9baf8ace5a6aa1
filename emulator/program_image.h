#pragma once
// The device's program image and settings header as they lie in the memory file: 250 ladder lines
// of 12 bytes, then the parameter records of the blocks and the text messages, 16-bit fields low
// byte first.
#include <array>
#include <cstdint>

namespace kavro {

inline constexpr int kProgramImageSize = 4018;
using ProgramImage = std::array<uint8_t, kProgramImageSize>;

inline constexpr int kLineCount = 250;
inline constexpr int kLineSize = 12;
// A line: three contact cells [code, number, connection] for columns 0-2, then the coil cell
// [function, code, number].
inline constexpr int kCellSize = 3;
inline constexpr int kCoilFunction = 9, kCoilCode = 10, kCoilNumber = 11;

inline constexpr uint8_t CellEmpty = 128;  // in any byte of a cell: nothing there
inline constexpr uint8_t CellHLink = 133;  // a horizontal link in a contact column

// Bits of a connection byte (bit 7 is always set in a used one).
inline constexpr uint8_t ConnLeft = 1;   // the line's signal feeds its vertical group
inline constexpr uint8_t ConnUp = 2;     // the line continues the group of the line above
inline constexpr uint8_t ConnRight = 4;  // the line takes the group's power into the next column
inline constexpr uint8_t ConnDown = 8;   // the line is exempt from the open-connection test

// Block parameter records: offset, record size and count.
inline constexpr int kTimerParams = 3000, kTimerParamSize = 7, kTimerCount = 16;
inline constexpr int kCounterParams = 3112, kCounterParamSize = 3, kCounterCount = 16;
inline constexpr int kTimeSwitchParams = 3160, kTimeSwitchParamSize = 7, kTimeSwitchCount = 16;
inline constexpr int kAnalogParams = 3272, kAnalogParamSize = 6, kAnalogCount = 12;
inline constexpr int kCompareParams = 3344, kCompareParamSize = 6, kCompareCount = 16;
inline constexpr int kTextMessages = 3440, kTextMessageSize = 36, kTextMessageCount = 16;

// The block an element's contact reads; the five function blocks have parameter records.
enum BlockKind : uint8_t {
    BlockPlain,
    BlockTimer,
    BlockCounter,
    BlockTimeSwitch,
    BlockAnalog,
    BlockCompare,
    BlockText,
};
inline constexpr BlockKind kRecordBlockKinds[] = {BlockTimer, BlockCounter, BlockTimeSwitch,
                                                  BlockAnalog, BlockCompare};

struct BlockRecordLayout {
    int offset = 0;
    int record_size = 0;
    int count = 0;  // 0: the kind has no records
};
inline constexpr BlockRecordLayout BlockRecordLayoutOf(BlockKind kind) {
    switch (kind) {
    case BlockTimer: return {kTimerParams, kTimerParamSize, kTimerCount};
    case BlockCounter: return {kCounterParams, kCounterParamSize, kCounterCount};
    case BlockTimeSwitch: return {kTimeSwitchParams, kTimeSwitchParamSize, kTimeSwitchCount};
    case BlockAnalog: return {kAnalogParams, kAnalogParamSize, kAnalogCount};
    case BlockCompare: return {kCompareParams, kCompareParamSize, kCompareCount};
    default: return {};
    }
}
// Where the record of block n (0-based) of a kind starts in the image; -1 for a kind without
// records or a number outside its table.
inline constexpr int BlockRecordOffset(BlockKind kind, int n) {
    const BlockRecordLayout table = BlockRecordLayoutOf(kind);
    return n >= 0 && n < table.count ? table.offset + table.record_size * n : -1;
}

// Bits of a block's flags byte.
inline constexpr uint8_t BlockUsed = 1;
inline constexpr uint8_t BlockLocked = 2;
inline constexpr uint8_t CounterRetentive = 4;
inline constexpr uint8_t CompareWithConstant = 8;  // analog and compare blocks

inline constexpr uint16_t Word(const uint8_t* low) {
    return static_cast<uint16_t>(low[0] | (low[1] << 8));
}
inline constexpr void PutWord(uint8_t* low, uint16_t value) {
    low[0] = static_cast<uint8_t>(value & 0xFF);
    low[1] = static_cast<uint8_t>(value >> 8);
}

// The settings header (8 bytes).
inline constexpr int kHeaderSize = 8;
inline constexpr int kHeaderPasswordMode = 2;  // 0 none, kPasswordSet
inline constexpr uint8_t kPasswordSet = 2;
inline constexpr int kHeaderRunState = 5;  // the saved run state

}  // namespace kavro
