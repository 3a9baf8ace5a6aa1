#include "checker/compiled_network.h"

#include <algorithm>

namespace plinkqv {

CompiledNetwork::CompiledNetwork() { ClearCoilTables(*this); }

OrLevelTables OrLevel(CompiledNetwork& n, int level) {
    switch (level) {
    case 1: return {n.gintOr1Count, n.gintOr1Size, n.gintOr1Line, n.gintOr1Member};
    case 2: return {n.gintOr2Count, n.gintOr2Size, n.gintOr2Line, n.gintOr2Member};
    default: return {n.gintOr3Count, n.gintOr3Size, n.gintOr3Line, n.gintOr3Member};
    }
}

ConstOrLevelTables OrLevel(const CompiledNetwork& n, int level) {
    OrLevelTables t = OrLevel(const_cast<CompiledNetwork&>(n), level);
    return {t.count, t.size, t.line, t.member};
}

AndLevelTables AndLevel(CompiledNetwork& n, int level) {
    if (level == 1) return {n.gintAnd1Count, n.gintAnd1Pair, n.gintAnd1Line};
    return {n.gintAnd2Count, n.gintAnd2Pair, n.gintAnd2Line};
}

ConstAndLevelTables AndLevel(const CompiledNetwork& n, int level) {
    AndLevelTables t = AndLevel(const_cast<CompiledNetwork&>(n), level);
    return {t.count, t.pair, t.line};
}

void ClearLevelTables(CompiledNetwork& network, NetworkLevel level) {
    auto clear_or = [&](int number) {
        OrLevelTables t = OrLevel(network, number);
        t.count = 0;
        t.size.fill(0);
        t.line.fill(0);
        t.member.fill(0);
    };
    auto clear_and = [&](int number) {
        AndLevelTables t = AndLevel(network, number);
        t.count = 0;
        // Only the first 250 pair entries; the build rewrites every pair it counts.
        std::fill_n(t.pair.begin(), kNetworkEntries, int16_t{0});
        t.line.fill(0);
    };
    switch (level) {
    case NetworkLevel::Or1: clear_or(1); break;
    case NetworkLevel::And1: clear_and(1); break;
    case NetworkLevel::Or2: clear_or(2); break;
    case NetworkLevel::And2: clear_and(2); break;
    case NetworkLevel::Or3: clear_or(3); break;
    }
}

void ClearCoilTables(CompiledNetwork& n) {
    for (auto* table :
         {&n.gintCoilQD, &n.gintCoilQP, &n.gintCoilQS, &n.gintCoilQR, &n.gintCoilUD, &n.gintCoilUP,
          &n.gintCoilUS, &n.gintCoilUR, &n.gintCoilVD, &n.gintCoilVP, &n.gintCoilVS, &n.gintCoilVR,
          &n.gintCoilWD, &n.gintCoilWP, &n.gintCoilWS, &n.gintCoilWR})
        table->fill(NoGroup);
    for (auto* table : {&n.gintCoilMD, &n.gintCoilMP, &n.gintCoilMS, &n.gintCoilMR})
        table->fill(NoGroup);
    for (auto* table : {&n.gintCoilXD, &n.gintCoilRX, &n.gintCoilTT, &n.gintCoilRT, &n.gintCoilCC,
                        &n.gintCoilRC, &n.gintCoilDC})
        table->fill(NoGroup);
}

std::span<int16_t> CoilTable(CompiledNetwork& n, uint8_t function, uint8_t letter) {
    // Rows: contactor, remote control, set, reset for the outputs and relays.
    struct Row {
        uint8_t letter;
        std::span<int16_t> d, p, s, r;
    };
    const Row rows[] = {
        {ElementCode::Q, n.gintCoilQD, n.gintCoilQP, n.gintCoilQS, n.gintCoilQR},
        {ElementCode::U, n.gintCoilUD, n.gintCoilUP, n.gintCoilUS, n.gintCoilUR},
        {ElementCode::V, n.gintCoilVD, n.gintCoilVP, n.gintCoilVS, n.gintCoilVR},
        {ElementCode::W, n.gintCoilWD, n.gintCoilWP, n.gintCoilWS, n.gintCoilWR},
        {ElementCode::M, n.gintCoilMD, n.gintCoilMP, n.gintCoilMS, n.gintCoilMR},
    };
    for (const Row& row : rows) {
        if (row.letter != letter) continue;
        switch (function) {
        case CoilContactor: return row.d;
        case CoilRemoteControl: return row.p;
        case CoilSet: return row.s;
        case CoilReset: return row.r;
        default: return {};
        }
    }
    switch (letter) {
    case ElementCode::T:
        if (function == CoilTrigger) return n.gintCoilTT;
        if (function == CoilReset) return n.gintCoilRT;
        return {};
    case ElementCode::C:
        if (function == CoilCount) return n.gintCoilCC;
        if (function == CoilDirection) return n.gintCoilDC;
        if (function == CoilReset) return n.gintCoilRC;
        return {};
    case ElementCode::X:
        if (function == CoilContactor) return n.gintCoilXD;
        if (function == CoilReset) return n.gintCoilRX;
        return {};
    default: return {};
    }
}

std::span<const int16_t> CoilTable(const CompiledNetwork& n, uint8_t function, uint8_t letter) {
    return CoilTable(const_cast<CompiledNetwork&>(n), function, letter);
}

}  // namespace plinkqv
