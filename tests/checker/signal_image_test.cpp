#include "checker/signal_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/colors.h"
#include "tests/checker/checker_fixture.h"

namespace plinkqv {
namespace {

class RecordingLamps : public OutputLamps {
public:
    void SetLampColor(int lamp, uint32_t rgb) override { colors.push_back({lamp, rgb}); }
    std::vector<std::pair<int, uint32_t>> colors;
};

TEST(SignalImage, ContactSignalIndexByCodeAndNumber) {
    struct Case {
        uint8_t code, number;
        int16_t index;
    } cases[] = {
        {73, 212, 2},  // I3
        {73, 51, 2},   // I3 in the older number form
        {CellEmpty, CellEmpty, 0},
        {CellHLink, CellHLink, 255},
        {156, 215, 157},  // time switch 6, normally closed
        {103, 241, 319},  // M32 normally closed
        {88, 225, 223},   // X16 normally open
        {114, 210, 352},  // X1 normally closed: entries of its own
        {114, 225, 367},
        {106, 225, 351},  // P16 normally closed
        {116, 213, 71},   // Z4 normally closed
        {73, 218, 0},     // I9 does not exist
        {77, 48, 0},      // below both number forms
        {'B', 210, 0},    // no operand
    };
    for (const Case& c : cases) {
        LadderProgram program = test::ProgramOf({});
        program.ladder_cells[15] = c.code;
        program.ladder_cells[16] = c.number;
        EXPECT_EQ(ContactSignalIndex(program, 15), c.index) << int(c.code) << " " << int(c.number);
    }
    LadderProgram program = test::ProgramOf({});
    EXPECT_EQ(ContactSignalIndex(program, kLadderBytes - 1),
              0);  // its number byte lies past the grid
    EXPECT_EQ(ContactSignalIndex(program, -1), 0);
}

TEST(SignalImage, ResetPutsEverythingAtRest) {
    LadderProgram program;
    program.counter_params[CounterIndex(0, 3)] = 0x11;  // counter 4 used and retentive
    program.counter_params[CounterIndex(0, 5)] = 0x01;  // counter 6 used only
    CompiledNetwork network;
    network.q_contactor_coils[0] = 3;
    network.counter_direction_coils[15] = 7;
    SimulationState state;
    state.signal_image.fill(1);
    state.counter_values.fill(42);
    state.counter_presets.fill(9);
    state.timer_elapsed.fill(2.5f);
    state.timer_state.fill(3);
    state.coil_group_states.fill(1);
    state.previous_coil_group_states.fill(1);
    RecordingLamps lamps;

    ResetSimulationState(program, network, state, lamps);

    for (const SignalBase& base : SignalIndexBase) {
        for (int i = 0; i < base.count; ++i) {
            EXPECT_EQ(state.signal_image[base.no_base + i], 0) << base.no_base + i;
            EXPECT_EQ(state.signal_image[base.nc_base + i], 1) << base.nc_base + i;
        }
    }
    EXPECT_EQ(state.counter_values[3], 42);
    EXPECT_EQ(state.counter_values[5], 0);
    EXPECT_EQ(state.counter_presets[3], 0);
    EXPECT_EQ(state.timer_elapsed[0], 0.0f);
    EXPECT_EQ(state.timer_state[15], 0);
    EXPECT_EQ(state.coil_group_states[249], 0);
    EXPECT_EQ(state.previous_coil_group_states[0], 0);
    EXPECT_TRUE(network == CompiledNetwork{});  // every coil table back to NoGroup
    ASSERT_EQ(lamps.colors.size(), 16u);
    for (int lamp = 0; lamp < 16; ++lamp)
        EXPECT_EQ(lamps.colors[lamp], std::make_pair(lamp, 0xC0C0C0u));
}

TEST(SignalImage, LampsShowTheNormallyOpenEntryOfEachOutput) {
    SimulationState state;
    state.signal_image[177] = 1;  // Q2
    state.signal_image[184] = 1;  // U1
    state.signal_image[203] = 1;  // W4
    state.signal_image[180] = 1;  // Q1's normally-closed entry does not light a lamp
    RecordingLamps lamps;
    ShowOutputLamps(state, lamps);
    ASSERT_EQ(lamps.colors.size(), 16u);
    for (int lamp = 0; lamp < 16; ++lamp) {
        const bool on = lamp == 1 || lamp == 4 || lamp == 15;
        EXPECT_EQ(lamps.colors[lamp].second, on ? 0xFF0000u : 0xC0C0C0u) << lamp;
    }
    static_assert(BgrToRgb(0x0080FF) == 0xFF8000);
}

}  // namespace
}  // namespace plinkqv
