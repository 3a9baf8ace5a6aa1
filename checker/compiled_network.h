#pragma once
// The compiled network: the rung split of the 250 ladder lines, three levels of OR groups and two
// levels of AND terms that follow the contact and connection columns of a line, and the coil
// tables that say which OR3 group drives which coil. Rebuilt by every compile.
#include <array>
#include <cstdint>
#include <span>

#include "document/cell_vocabulary.h"

namespace plinkqv {

inline constexpr int16_t NoGroup = 255;             // a coil table entry without a driving group
inline constexpr int kNetworkEntries = kRungCount;  // groups, terms, members per level
inline constexpr int kPairEntries = 2 * kNetworkEntries;

using NetworkTable = std::array<int16_t, kNetworkEntries>;

// A coil table of a kind: an entry per element.
template <OperandKind kind>
using CoilEntries = std::array<int16_t, KindInfo(kind).count>;

struct CompiledNetwork {
    int16_t gintRungCount = 0;
    NetworkTable gintRungFirstLine{}, gintRungLastLine{};

    int16_t gintOr1Count = 0, gintOr2Count = 0, gintOr3Count = 0;
    NetworkTable gintOr1Size{}, gintOr2Size{}, gintOr3Size{};
    NetworkTable gintOr1Line{}, gintOr2Line{}, gintOr3Line{};
    NetworkTable gintOr1Member{}, gintOr2Member{}, gintOr3Member{};

    int16_t gintAnd1Count = 0, gintAnd2Count = 0;
    std::array<int16_t, kPairEntries> gintAnd1Pair{}, gintAnd2Pair{};
    NetworkTable gintAnd1Line{}, gintAnd2Line{};

    // Coil tables, index = operand number - 1, contents = OR3 group or NoGroup.
    CoilEntries<OperandKind::OutputsBase> gintCoilQD, gintCoilQP, gintCoilQS, gintCoilQR;
    CoilEntries<OperandKind::OutputsExtA> gintCoilUD, gintCoilUP, gintCoilUS, gintCoilUR;
    CoilEntries<OperandKind::OutputsExtB> gintCoilVD, gintCoilVP, gintCoilVS, gintCoilVR;
    CoilEntries<OperandKind::OutputsExtC> gintCoilWD, gintCoilWP, gintCoilWS, gintCoilWR;
    CoilEntries<OperandKind::AuxRelays> gintCoilMD, gintCoilMP, gintCoilMS, gintCoilMR;
    CoilEntries<OperandKind::TextMessages> gintCoilXD, gintCoilRX;
    CoilEntries<OperandKind::Timers> gintCoilTT, gintCoilRT;
    CoilEntries<OperandKind::Counters> gintCoilCC, gintCoilRC, gintCoilDC;

    CompiledNetwork();
    bool operator==(const CompiledNetwork&) const = default;
};

// One OR level's tables, level 1 to 3.
struct OrLevelTables {
    int16_t& count;
    NetworkTable& size;
    NetworkTable& line;
    NetworkTable& member;
};
struct ConstOrLevelTables {
    const int16_t& count;
    const NetworkTable& size;
    const NetworkTable& line;
    const NetworkTable& member;
};
OrLevelTables OrLevel(CompiledNetwork& network, int level);
ConstOrLevelTables OrLevel(const CompiledNetwork& network, int level);

// One AND level's tables, level 1 or 2.
struct AndLevelTables {
    int16_t& count;
    std::array<int16_t, kPairEntries>& pair;  // term k: 2k feeding OR group, 2k+1 signal index
    NetworkTable& line;
};
struct ConstAndLevelTables {
    const int16_t& count;
    const std::array<int16_t, kPairEntries>& pair;
    const NetworkTable& line;
};
AndLevelTables AndLevel(CompiledNetwork& network, int level);
ConstAndLevelTables AndLevel(const CompiledNetwork& network, int level);

// The levels in build order, for ClearLevelTables.
enum class NetworkLevel { Or1, And1, Or2, And2, Or3 };

// Zeroes the size, line and member (or pair and line) tables of one level and its count.
void ClearLevelTables(CompiledNetwork& network, NetworkLevel level);

// Sets every entry of the 27 coil tables to NoGroup.
void ClearCoilTables(CompiledNetwork& network);

// The coil table that a coil's function and letter select; empty when the pair has none.
std::span<int16_t> CoilTable(CompiledNetwork& network, uint8_t function, uint8_t letter);
std::span<const int16_t> CoilTable(const CompiledNetwork& network, uint8_t function,
                                   uint8_t letter);

}  // namespace plinkqv
