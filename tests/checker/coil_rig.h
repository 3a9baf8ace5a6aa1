#pragma once
// Drives the timer and counter evaluations one scan at a time, with the driving groups of their
// coils set by hand: a scan keeps the previous OR3 states for the edges and sets the new ones.
#include <gtest/gtest.h>

#include <initializer_list>

#include "checker/compiled_network.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"

namespace plinkqv::test {

struct CoilRig {
    LadderProgram program;
    CompiledNetwork network;
    SimulationState state;

    CoilRig() {
        for (const SignalBase& base : SignalIndexBase) {
            for (int i = 0; i < base.count; ++i) {
                state.signal_image[static_cast<size_t>(base.no_base + i)] = 0;
                state.signal_image[static_cast<size_t>(base.nc_base + i)] = 1;
            }
        }
    }

    // The OR3 states of a new scan: group g is on when `on` lists it.
    void SetGroups(std::initializer_list<int> on) {
        state.previous_coil_group_states = state.coil_group_states;
        state.coil_group_states.fill(0);
        for (int g : on) state.coil_group_states[static_cast<size_t>(g)] = 1;
    }

    // An operand's contacts: true when NO is 1 and NC 0; fails the test on any other pair.
    bool On(OperandKind kind, int index) const {
        const SignalBase& base = SignalBaseOf(kind);
        const int no = state.signal_image[static_cast<size_t>(base.no_base + index)];
        const int nc = state.signal_image[static_cast<size_t>(base.nc_base + index)];
        if (no + nc != 1) ADD_FAILURE() << "contacts of one operand disagree: " << no << nc;
        return no == 1;
    }
};

}  // namespace plinkqv::test
