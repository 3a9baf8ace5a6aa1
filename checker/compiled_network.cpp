/*
 * Gives uniform access to the tables of a compiled network and resets them. OrLevel and AndLevel
 * bundle references to one level's tables, so the same code can serve every level and its writes
 * land in the network itself. Level tables are cleared to zero, but coil tables to NoGroup,
 * because 0 is a real group number there. The views and spans point into the network and must not
 * outlive it.
 */
#include "checker/compiled_network.h"

#include <algorithm>

namespace plinkqv {

// The coil tables have no initialisers in the struct, so without this call a new network would
// hold indeterminate entries.
CompiledNetwork::CompiledNetwork() { ClearCoilTables(*this); }

OrLevelTables OrLevel(CompiledNetwork& n, int level) {
    switch (level) {
    case 1: return {n.or1_count, n.or1_size, n.or1_line, n.or1_member};
    case 2: return {n.or2_count, n.or2_size, n.or2_line, n.or2_member};
    // Any level other than 1 or 2 ends up here; the level is not checked.
    default: return {n.or3_count, n.or3_size, n.or3_line, n.or3_member};
    }
}

ConstOrLevelTables OrLevel(const CompiledNetwork& n, int level) {
    // The cast only reuses the table selection above. Nothing is written, and the result exposes
    // const references.
    OrLevelTables t = OrLevel(const_cast<CompiledNetwork&>(n), level);
    return {t.count, t.size, t.line, t.member};
}

AndLevelTables AndLevel(CompiledNetwork& n, int level) {
    if (level == 1) return {n.and1_count, n.and1_pair, n.and1_line};
    // Any level other than 1 selects level 2.
    return {n.and2_count, n.and2_pair, n.and2_line};
}

ConstAndLevelTables AndLevel(const CompiledNetwork& n, int level) {
    AndLevelTables t = AndLevel(const_cast<CompiledNetwork&>(n), level);
    return {t.count, t.pair, t.line};
}

void ClearLevelTables(CompiledNetwork& network, NetworkLevel level) {
    auto clear_or = [&](int number) {
        // The view is a local copy, but its members are references, so these assignments change
        // the network.
        OrLevelTables t = OrLevel(network, number);
        t.count = 0;
        t.size.fill(0);
        t.line.fill(0);
        t.member.fill(0);
    };
    auto clear_and = [&](int number) {
        AndLevelTables t = AndLevel(network, number);
        // The 250 entries zeroed below cover terms 0 to 124. Later pairs keep old values, which
        // the scan and the dump do not reach because they stop at the count.
        t.count = 0;
        // Only the first 250 pair entries; the build rewrites every pair it counts.
        std::fill_n(t.pair.begin(), kNetworkEntries, int16_t{0});
        t.line.fill(0);
    };
    // Only the named level is cleared; the others keep their contents, so a build can clear each
    // level just before filling it.
    switch (level) {
    case NetworkLevel::Or1: clear_or(1); break;
    case NetworkLevel::And1: clear_and(1); break;
    case NetworkLevel::Or2: clear_or(2); break;
    case NetworkLevel::And2: clear_and(2); break;
    case NetworkLevel::Or3: clear_or(3); break;
    }
}

void ClearCoilTables(CompiledNetwork& n) {
    // A braced list needs pointers of one type, and the array length is part of that type. That is
    // why outputs, relays and the remaining kinds have separate loops; a table of another length
    // needs its own.
    for (auto* table :
         {&n.q_contactor_coils, &n.q_remote_control_coils, &n.q_set_coils, &n.q_reset_coils,
          &n.u_contactor_coils, &n.u_remote_control_coils, &n.u_set_coils, &n.u_reset_coils,
          &n.v_contactor_coils, &n.v_remote_control_coils, &n.v_set_coils, &n.v_reset_coils,
          &n.w_contactor_coils, &n.w_remote_control_coils, &n.w_set_coils, &n.w_reset_coils})
        table->fill(NoGroup);
    for (auto* table :
         {&n.m_contactor_coils, &n.m_remote_control_coils, &n.m_set_coils, &n.m_reset_coils})
        table->fill(NoGroup);
    for (auto* table : {&n.text_message_coils, &n.text_message_reset_coils, &n.timer_trigger_coils,
                        &n.timer_reset_coils, &n.counter_count_coils, &n.counter_reset_coils,
                        &n.counter_direction_coils})
        table->fill(NoGroup);
}

// Finds the table in two steps: output and relay letters through the rows, then T, C and X through
// the switch. CoilSet with letter M gives m_set_coils, where operand 1 is entry 0. Callers must
// test for an empty span before indexing.
std::span<int16_t> CoilTable(CompiledNetwork& n, uint8_t function, uint8_t letter) {
    // Rows: contactor, remote control, set, reset for the outputs and relays.
    struct Row {
        uint8_t letter;
        std::span<int16_t> d, p, s, r;
    };
    const Row rows[] = {
        {ElementCode::Q, n.q_contactor_coils, n.q_remote_control_coils, n.q_set_coils,
         n.q_reset_coils},
        {ElementCode::U, n.u_contactor_coils, n.u_remote_control_coils, n.u_set_coils,
         n.u_reset_coils},
        {ElementCode::V, n.v_contactor_coils, n.v_remote_control_coils, n.v_set_coils,
         n.v_reset_coils},
        {ElementCode::W, n.w_contactor_coils, n.w_remote_control_coils, n.w_set_coils,
         n.w_reset_coils},
        {ElementCode::M, n.m_contactor_coils, n.m_remote_control_coils, n.m_set_coils,
         n.m_reset_coils},
    };
    for (const Row& row : rows) {
        if (row.letter != letter) continue;
        switch (function) {
        case CoilContactor: return row.d;
        case CoilRemoteControl: return row.p;
        case CoilSet: return row.s;
        case CoilReset: return row.r;
        // The letter has matched, so no later row or switch case could supply a table for this
        // function.
        default: return {};
        }
    }
    // These kinds share only the reset function; their other coils have functions of their own or,
    // for X, the contactor one.
    switch (letter) {
    case ElementCode::T:
        if (function == CoilTrigger) return n.timer_trigger_coils;
        if (function == CoilReset) return n.timer_reset_coils;
        return {};
    case ElementCode::C:
        if (function == CoilCount) return n.counter_count_coils;
        if (function == CoilDirection) return n.counter_direction_coils;
        if (function == CoilReset) return n.counter_reset_coils;
        return {};
    case ElementCode::X:
        if (function == CoilContactor) return n.text_message_coils;
        if (function == CoilReset) return n.text_message_reset_coils;
        return {};
    default: return {};
    }
}

std::span<const int16_t> CoilTable(const CompiledNetwork& n, uint8_t function, uint8_t letter) {
    // The writable span converts to a read-only one on return, so callers cannot alter the const
    // network.
    return CoilTable(const_cast<CompiledNetwork&>(n), function, letter);
}

}  // namespace plinkqv
