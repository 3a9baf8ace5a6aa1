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
    int16_t rung_count = 0;
    NetworkTable rung_first_line{}, rung_last_line{};

    int16_t or1_count = 0, or2_count = 0, or3_count = 0;
    NetworkTable or1_size{}, or2_size{}, or3_size{};
    NetworkTable or1_line{}, or2_line{}, or3_line{};
    NetworkTable or1_member{}, or2_member{}, or3_member{};

    int16_t and1_count = 0, and2_count = 0;
    std::array<int16_t, kPairEntries> and1_pair{}, and2_pair{};
    NetworkTable and1_line{}, and2_line{};

    // Coil tables, index = operand number - 1, contents = the OR3 group that drives the coil or
    // NoGroup: per output (Q, U, V, W) and auxiliary relay (M) its contactor, remote-control,
    // set and reset coils; a text message's display and reset coils; a timer's trigger and reset
    // coils; a counter's count, reset and direction coils.
    CoilEntries<OperandKind::OutputsBase> q_contactor_coils, q_remote_control_coils, q_set_coils,
        q_reset_coils;
    CoilEntries<OperandKind::OutputsExtA> u_contactor_coils, u_remote_control_coils, u_set_coils,
        u_reset_coils;
    CoilEntries<OperandKind::OutputsExtB> v_contactor_coils, v_remote_control_coils, v_set_coils,
        v_reset_coils;
    CoilEntries<OperandKind::OutputsExtC> w_contactor_coils, w_remote_control_coils, w_set_coils,
        w_reset_coils;
    CoilEntries<OperandKind::AuxRelays> m_contactor_coils, m_remote_control_coils, m_set_coils,
        m_reset_coils;
    CoilEntries<OperandKind::TextMessages> text_message_coils, text_message_reset_coils;
    CoilEntries<OperandKind::Timers> timer_trigger_coils, timer_reset_coils;
    CoilEntries<OperandKind::Counters> counter_count_coils, counter_reset_coils,
        counter_direction_coils;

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
