#pragma once
// What the scan's evaluations share: reading a coil's driving group from the state tables and
// writing an operand's pair of image entries.
#include <cstdint>

#include "checker/compiled_network.h"
#include "checker/signal_image.h"

namespace plinkqv {

// A coil table entry as the scan sees it: no coil, or a coil with its group's state in this scan
// and in the previous one.
struct CoilGroup {
    bool present = false;
    bool on = false;      // the group is 1 in this scan
    bool was_on = false;  // the group was 1 in the previous scan

    bool Rising() const { return on && !was_on; }
};

// The coil of a table entry; false when the entry is neither NoGroup nor a group of the tables.
[[nodiscard]] inline bool ReadCoilGroup(const SimulationState& state, int16_t entry,
                                        CoilGroup& coil) {
    if (entry == NoGroup) {
        coil = {};
        return true;
    }
    if (entry < 0 || entry >= kNetworkEntries) return false;
    const auto g = static_cast<size_t>(entry);
    coil = {true, state.coil_group_states[g] == 1, state.previous_coil_group_states[g] == 1};
    return true;
}

// Switches an operand on (NO 1, NC 0) or off (NO 0, NC 1). The entries are the kind's own, so
// they always lie inside the image.
inline void SetOperand(SimulationState& state, int no_entry, int nc_entry, bool on) {
    state.signal_image[static_cast<size_t>(no_entry)] = on ? 1 : 0;
    state.signal_image[static_cast<size_t>(nc_entry)] = on ? 0 : 1;
}

}  // namespace plinkqv
