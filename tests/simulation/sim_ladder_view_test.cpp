// The live colours of the ladder editor during a simulation: the signal entry a contact reads, the
// colour a contact or coil takes, the selected cell's colours, and which redraws a refresh makes.
#include "simulation/sim_ladder_view.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recording_message_service.h"
#include "tests/support/sim_ladder_view_doubles.h"

namespace plinkqv {
namespace {

using Draw = test::RecordingSimLadderView::Draw;

// The colours as the forms write them.
constexpr Rgb kOn = BgrToRgb(0x80C0FF);
constexpr Rgb kContactOff = BgrToRgb(0xFFFFFF);
constexpr Rgb kCoilOff = BgrToRgb(0xFFFFC0);
constexpr Rgb kSelectedOff = BgrToRgb(0xC0C000);
constexpr Rgb kSelectedOn = BgrToRgb(0xFFC0C0);
constexpr Rgb kStale = 0x123456;  // a back no rule gives: the next refresh redraws the cell

using LadderLine = std::array<uint8_t, kRungBytes>;
// Short names keep the rungs in the tables below readable; H is a link lying in a contact's place,
// followed by E as its number byte.
constexpr uint8_t E = CellEmpty;
constexpr uint8_t H = CellHLink;
// N(0) is the base itself, 209 by the case that names that byte, so N(1) is 210 and N(32) is 241,
// still inside a byte.
constexpr uint8_t N(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }
constexpr uint8_t Nc(char letter) { return static_cast<uint8_t>(letter + NcCodeOffset); }

// Three contacts joined by links and a coil.
constexpr LadderLine Line(uint8_t c1, uint8_t n1, uint8_t c2, uint8_t n2, uint8_t c3, uint8_t n3,
                          uint8_t function, uint8_t letter, uint8_t number) {
    // Each connection byte gets both wires, even between empty contacts, so kEmptyLine is not
    // twelve CellEmpty bytes. Bytes 0 to 8 are three groups of contact code, number and
    // connection; bytes 9 to 11 are the coil's function, letter and number.
    constexpr uint8_t kLR = Wires(ConnLeft | ConnRight);
    return {c1, n1, kLR, c2, n2, kLR, c3, n3, kLR, function, letter, number};
}
constexpr LadderLine kI1ToQ1 = Line('I', N(1), H, E, H, E, CoilContactor, 'Q', N(1));
constexpr LadderLine kEmptyLine = Line(E, E, E, E, E, E, E, E, E);

struct Rig {
    Rig() {
        program.ladder_cells.fill(CellEmpty);
        editor.selected_cell_index = 2;  // a connection: no contact or coil is selected
    }

    // The rung counts from the top of the program, not of the screen: rung 7 starts at byte 7 * 12
    // = 84 whatever top_rung is.
    void SetLine(int rung, const LadderLine& line) {
        std::copy(line.begin(), line.end(), program.ladder_cells.begin() + rung * kRungBytes);
    }
    // Gives all 40 cells, 30 contacts and 10 coils, a colour that must change, so the next refresh
    // has to draw each of them. Without it a cell that starts with the right colour would pass
    // without being touched.
    void ShowStaleBacks() {
        view.contacts.fill(kStale);
        view.coils.fill(kStale);
    }
    bool Refresh() {
        return RefreshSimLadderView({.program = program,
                                     .network = network,
                                     .state = state,
                                     .editor = editor,
                                     .flags = flags},
                                    view, messages);
    }

    LadderProgram program;
    CompiledNetwork network;
    SimulationState state;
    EditorState editor;
    SessionFlags flags{.simulation_running = true};
    test::RecordingSimLadderView view;
    RecordingMessageService messages;
};

// Checks the lookup through GetElementState and then through the colour a refresh gives contact 0.
// Normally closed contacts have entries of their own: I3 is entry 2 and its closed form entry 10,
// eight further on for the eight inputs.
TEST(SimLadderView, AContactReadsTheSignalEntryOfItsCodeAndNumber) {
    struct Case {
        std::string name;
        uint8_t code;
        uint8_t number;
        int entry;  // -1: the contact has none
    };
    // I9 is the telling miss: index 8 counted from I1 would land on the first normally closed
    // input, so the number has to be checked against the count of inputs and not only against the
    // image's size. The digit '1' of older files has to reach the same entry as N(1).
    const Case cases[] = {
        {"I3", 'I', N(3), 2},
        {"I3 normally closed", Nc('I'), N(3), 10},
        {"time switch 1", ElementCode::TimeSwitch, N(1), 136},
        {"time switch 16 normally closed", ElementCode::TimeSwitchNc, N(16), 167},
        {"X1 normally closed", Nc('X'), N(1), 352},
        {"P16", 'P', N(16), 335},
        {"I1 of an older file", 'I', '1', 0},
        {"empty cell", CellEmpty, CellEmpty, -1},
        {"horizontal link", CellHLink, CellEmpty, -1},
        {"I9, past the inputs", 'I', N(9), -1},
        {"Q with number byte 209", 'Q', N(0), -1},
        {"a code of no kind", 200, N(1), -1},
    };
    for (const Case& c : cases) {
        SimulationState state;
        // Each entry holds its own index plus one, so the value returned tells which entry was
        // read: 3 for I3 at entry 2. Starting at one keeps 0 free for a contact without an entry.
        for (size_t i = 0; i < state.signal_image.size(); ++i)
            state.signal_image[i] = static_cast<int16_t>(i + 1);
        EXPECT_EQ(GetElementState(state, c.code, OperandNumberIndex(c.number)),
                  c.entry < 0 ? 0 : c.entry + 1)
            << c.name;

        // The refresh takes the index from the number byte: only the contact's own entry lights
        // it, and one without an entry stays off with every entry (the link's too) on.
        Rig rig;
        rig.SetLine(0, Line(c.code, c.number, E, E, E, E, E, E, E));
        rig.state.signal_image.fill(c.entry < 0 ? 1 : 0);
        if (c.entry >= 0) rig.state.signal_image[static_cast<size_t>(c.entry)] = 1;
        rig.ShowStaleBacks();
        ASSERT_TRUE(rig.Refresh()) << c.name;
        EXPECT_EQ(rig.view.contacts[0], c.entry < 0 ? kContactOff : kOn) << c.name;
    }
}

// By this table the rung is index / 12 and the row is the rung minus top. Within a rung each three
// bytes are a contact with its connection, and the last three are the coil. Index 66 with top 3 is
// rung 5, row 2, third contact, so cell 2 * 3 + 2 = 8.
TEST(SimLadderView, CellIndexesMapOntoTheScreenCellsOfTheRungsShown) {
    struct Case {
        int index, top;
        ScreenCell cell;
    };
    const Case cases[] = {
        {0, 0, {kCellContact, 0}},
        {1, 0, {kCellContact, 0}},
        {2, 0, {kCellConnection, 0}},
        {3, 0, {kCellContact, 1}},
        {4, 0, {kCellContact, 1}},
        {5, 0, {kCellConnection, 1}},
        {7, 0, {kCellContact, 2}},
        {8, 0, {kCellConnection, 2}},
        {9, 0, {kCellCoil, 0}},
        {11, 0, {kCellCoil, 0}},
        {5 * 12 + 6, 3, {kCellContact, 8}},
        {12 * 12 + 10, 3, {kCellCoil, 9}},
        // A rung below the ten shown wraps onto the first rows.
        {13 * 12 + 3, 3, {kCellContact, 1}},
        {13 * 12 + 9, 3, {kCellCoil, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellIndexToScreenCell(c.index, c.top), c.cell) << c.index << " top " << c.top;
}

// Selection replaces the state colour but still tells on from off. A contact counts as selected by
// byte 0 or 1 of its group, a coil by bytes 9 to 11.
TEST(SimLadderView, ContactsAndCoilsTakeTheColourOfTheirStateAndTheSelectedCellItsOwn) {
    struct Case {
        std::string name;
        int top;
        bool on;
        int selected;  // selected_cell_index
        Rgb contact, coil;
    };
    // The selections ten rungs down guard against the wrap: index 120 with top 0 maps to contact
    // 0, yet that contact must keep its plain colour, so the selected rung has to be checked
    // against the rungs shown. Index -1 needs the same care, since -1 / 12 is 0 in C++.
    const Case cases[] = {
        {"off", 0, false, 2, kContactOff, kCoilOff},
        {"on", 0, true, 2, kOn, kOn},
        {"contact selected, off", 0, false, 0, kSelectedOff, kCoilOff},
        {"contact selected by its number byte, on", 0, true, 1, kSelectedOn, kOn},
        {"coil selected, off", 0, false, 10, kContactOff, kSelectedOff},
        {"coil selected by its function byte, on", 0, true, 9, kOn, kSelectedOn},
        {"selection index -1, which divides into rung 0", 0, true, -1, kOn, kOn},
        {"selection ten rungs down, on the row it wraps to", 0, true, 10 * 12, kOn, kOn},
        {"selection ten rungs down, on the coil it wraps to", 0, false, 10 * 12 + 10, kContactOff,
         kCoilOff},
        {"scrolled: contact selected, on", 5, true, 5 * 12, kSelectedOn, kOn},
        {"scrolled: coil selected, off", 5, false, 5 * 12 + 11, kContactOff, kSelectedOff},
        {"scrolled: selection above the rungs shown", 5, true, 0, kOn, kOn},
        {"scrolled: selection ten rungs down", 5, true, 15 * 12, kOn, kOn},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.SetLine(c.top, kI1ToQ1);
        rig.editor.top_rung = c.top;
        rig.editor.selected_cell_index = c.selected;
        // Group 4 differs from Q1's index 0, so the output's number cannot be mistaken for its
        // group.
        rig.network.q_contactor_coils[0] = 4;
        rig.state.coil_group_states[4] = c.on;
        rig.state.signal_image[0] = c.on;
        rig.ShowStaleBacks();
        ASSERT_TRUE(rig.Refresh()) << c.name;
        EXPECT_EQ(rig.view.contacts[0], c.contact) << c.name;
        EXPECT_EQ(rig.view.coils[0], c.coil) << c.name;
        EXPECT_EQ(rig.view.contacts[1], kContactOff) << c.name << ": the link after it";
    }
}

// Shows which compiled table each pair of coil function and letter reads. Number n uses entry n -
// 1, so W4 is [3] and M32 is [31], and the entry holds the group whose state colours the coil.
TEST(SimLadderView, ACoilShowsTheGroupItsTableGivesIt) {
    using Entry = int16_t& (*)(CompiledNetwork&);
    struct Case {
        std::string name;
        uint8_t function, letter, number;
        Entry entry;
    };
    const Case cases[] = {
        {"Q1 contactor", CoilContactor, 'Q', N(1),
         [](CompiledNetwork& n) -> int16_t& { return n.q_contactor_coils[0]; }},
        {"W4 remote control", CoilRemoteControl, 'W', N(4),
         [](CompiledNetwork& n) -> int16_t& { return n.w_remote_control_coils[3]; }},
        {"M32 set", CoilSet, 'M', N(32),
         [](CompiledNetwork& n) -> int16_t& { return n.m_set_coils[31]; }},
        {"U2 reset", CoilReset, 'U', N(2),
         [](CompiledNetwork& n) -> int16_t& { return n.u_reset_coils[1]; }},
        {"T3 reset", CoilReset, 'T', N(3),
         [](CompiledNetwork& n) -> int16_t& { return n.timer_reset_coils[2]; }},
        {"T16 trigger", CoilTrigger, 'T', N(16),
         [](CompiledNetwork& n) -> int16_t& { return n.timer_trigger_coils[15]; }},
        {"C1 count", CoilCount, 'C', N(1),
         [](CompiledNetwork& n) -> int16_t& { return n.counter_count_coils[0]; }},
        {"C16 direction", CoilDirection, 'C', N(16),
         [](CompiledNetwork& n) -> int16_t& { return n.counter_direction_coils[15]; }},
        {"X2 message", CoilContactor, 'X', N(2),
         [](CompiledNetwork& n) -> int16_t& { return n.text_message_coils[1]; }},
        {"X1 reset of an older file", CoilReset, 'X', '1',
         [](CompiledNetwork& n) -> int16_t& { return n.text_message_reset_coils[0]; }},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.SetLine(0, Line(E, E, E, E, E, E, c.function, c.letter, c.number));
        c.entry(rig.network) = 7;
        rig.state.coil_group_states[7] = 1;
        ASSERT_TRUE(rig.Refresh()) << c.name;
        EXPECT_EQ(rig.view.coils[0], kOn) << c.name;
        // Every other group on, its own off.
        rig.state.coil_group_states.fill(1);
        // The coil still has the on colour of the first refresh, so this half needs a real redraw,
        // and it catches a coil that reads any other group.
        rig.state.coil_group_states[7] = 0;
        ASSERT_TRUE(rig.Refresh()) << c.name;
        EXPECT_EQ(rig.view.coils[0], kCoilOff) << c.name;
    }
}

// Selected and with all groups on, the empty cell still takes neither the selected nor the on
// colour. Only coil 0 is made stale, so the single draw also shows that the other cells already
// had their normal backs.
TEST(SimLadderView, AnEmptyCoilCellOnlyGetsTheCoilBackColour) {
    Rig rig;
    rig.SetLine(0, kEmptyLine);
    rig.editor.selected_cell_index = 10;
    rig.state.coil_group_states.fill(1);
    rig.view.coils[0] = kStale;
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.view.draws, (std::vector<Draw>{{kCellCoil, 0, kCoilOff}}));

    rig.view.draws.clear();
    ASSERT_TRUE(rig.Refresh());
    EXPECT_TRUE(rig.view.draws.empty());
}

// The draws come in rung order, the three contacts from the left and then the coil. T1 is the
// second contact of rung 1, so it appears as contact 1 * 3 + 1 = 4.
TEST(SimLadderView, AFrameDrawsOnlyTheCellsWhoseColourChanged) {
    Rig rig;
    rig.SetLine(0, Line('I', N(1), Nc('I'), N(2), H, E, CoilContactor, 'Q', N(1)));
    rig.SetLine(1, Line('M', N(1), 'T', N(1), E, E, CoilSet, 'M', N(1)));
    rig.SetLine(3, Line('C', N(1), 'P', N(1), 'Z', N(1), CoilTrigger, 'T', N(1)));
    rig.network.q_contactor_coils[0] = 0;
    rig.network.m_set_coils[0] = 1;
    rig.network.timer_trigger_coils[0] = 2;
    rig.state.signal_image[0] = 1;       // I1
    rig.state.signal_image[9] = 1;       // i2
    rig.state.signal_image[72] = 1;      // T1
    rig.state.coil_group_states[0] = 1;  // Q1
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.view.draws, (std::vector<Draw>{{kCellContact, 0, kOn},
                                                 {kCellContact, 1, kOn},
                                                 {kCellCoil, 0, kOn},
                                                 {kCellContact, 4, kOn}}));

    rig.view.draws.clear();
    ASSERT_TRUE(rig.Refresh());
    EXPECT_TRUE(rig.view.draws.empty()) << "an unchanged frame draws nothing";

    // I1 goes off and the coils of rungs 1 and 3 come on. The closed contact of I2, T1 and Q1 stay
    // on and must be missing from the list, because their backs already match.
    rig.state.signal_image[0] = 0;
    rig.state.coil_group_states[1] = 1;
    rig.state.coil_group_states[2] = 1;
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.view.draws,
              (std::vector<Draw>{
                  {kCellContact, 0, kContactOff}, {kCellCoil, 1, kOn}, {kCellCoil, 3, kOn}}));
    EXPECT_TRUE(rig.messages.messages.empty());
}

// With top 0, rung 7 begins at contact 21 and rung 9 at contact 27. Nothing announces a scroll
// beyond the new top_rung, so colours left behind in moved rows have to be found by comparing each
// cell's back with the colour it should have.
TEST(SimLadderView, AScrollOrAMovedSelectionRecoloursAtTheNextRefresh) {
    Rig rig;
    rig.SetLine(7, Line('I', N(2), E, E, E, E, E, E, E));
    rig.SetLine(9, Line('I', N(3), E, E, E, E, E, E, E));
    rig.state.signal_image[1] = 1;  // I2
    rig.editor.selected_cell_index = 9 * 12;
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.view.contacts[21], kOn);
    EXPECT_EQ(rig.view.contacts[27], kSelectedOff);

    // Scrolled down five rungs, the cells still showing the old frame's backs: rung 7 comes to
    // row 2, rung 12 (empty) to row 7, and the selection with rung 9 to row 4.
    rig.editor.top_rung = 5;
    rig.view.draws.clear();
    ASSERT_TRUE(rig.Refresh());
    // Contact 27 now belongs to rung 14, which is empty, so the selected colour left there from
    // rung 9 has to go.
    EXPECT_EQ(rig.view.draws, (std::vector<Draw>{{kCellContact, 6, kOn},
                                                 {kCellContact, 12, kSelectedOff},
                                                 {kCellContact, 21, kContactOff},
                                                 {kCellContact, 27, kContactOff}}));

    // The editor's own redraw after a scroll leaves the normal backs: only the on cells change.
    rig.editor.top_rung = 7;
    rig.view.ShowNormalBacks();
    rig.view.draws.clear();
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.view.draws,
              (std::vector<Draw>{{kCellContact, 0, kOn}, {kCellContact, 6, kSelectedOff}}));

    // The selection moves to the on contact of rung 7.
    rig.editor.selected_cell_index = 7 * 12;
    rig.view.draws.clear();
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.view.draws,
              (std::vector<Draw>{{kCellContact, 0, kSelectedOn}, {kCellContact, 6, kContactOff}}));
}

// With stale backs a running refresh would draw all 40 cells, so the empty list means that none
// was touched. That counts as success, without a box.
TEST(SimLadderView, NothingIsDrawnWhileNoSimulationRuns) {
    Rig rig;
    rig.SetLine(0, kI1ToQ1);
    rig.SetLine(1, kEmptyLine);
    rig.network.q_contactor_coils[0] = 0;
    rig.state.coil_group_states[0] = 1;
    rig.state.signal_image[0] = 1;
    rig.ShowStaleBacks();
    rig.flags.simulation_running = false;
    EXPECT_TRUE(rig.Refresh());
    EXPECT_TRUE(rig.view.draws.empty());
    EXPECT_TRUE(rig.messages.messages.empty());
}

// A failure shows one critical box, returns false and leaves the later cells with their old backs.
// The draw counts tell where it stopped: three contacts go before a coil, so a failed lookup for
// coil 0 leaves 3.
TEST(SimLadderView, AFailureShowsItsBoxAndEndsTheRefresh) {
    struct Case {
        std::string name;
        uint8_t coil_number;
        int16_t group;  // of Q1's coil table entry
        std::optional<ScreenCell> failing_cell;
        CellDrawError failure;
        bool done;
        std::string box;  // "" none
        size_t draws;     // redraws made before it ended, of the 40 stale cells
    };
    const auto none = CellDrawError::NoLabelCharacter;
    // The recorder counts the refused draw too, so a failing contact 0 gives 1 and a failing coil
    // 0 gives 3 + 1 = 4. NoGroup is a legal entry that reads as off, while kNetworkEntries is past
    // the end and fails.
    const Case cases[] = {
        {"a coil without a group is off", N(1), NoGroup, {}, none, true, "", 10 * 4},
        {"Q5, past the outputs", N(5), 0, {}, none, false, kSubscriptOutOfRange, 3},
        {"a group past the groups",
         N(1),
         kNetworkEntries,
         {},
         none,
         false,
         kSubscriptOutOfRange,
         3},
        {"a contact that cannot be drawn", N(1), 0, ScreenCell{kCellContact, 0},
         CellDrawError::NoLabelCharacter, false, "Invalid procedure call or argument", 1},
        {"a coil that cannot be drawn", N(1), 0, ScreenCell{kCellCoil, 0},
         CellDrawError::NoCoilPicture, false, kNoCoilPictureError, 4},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.SetLine(0, Line('I', N(1), H, E, H, E, CoilContactor, 'Q', c.coil_number));
        rig.SetLine(1, kI1ToQ1);
        rig.network.q_contactor_coils[0] = c.group;
        // With all groups on, the off colour of the NoGroup row cannot come from a group that
        // happened to be off.
        rig.state.coil_group_states.fill(1);
        rig.view.failing_cell = c.failing_cell;
        rig.view.failure = c.failure;
        rig.ShowStaleBacks();
        EXPECT_EQ(rig.Refresh(), c.done) << c.name;
        if (c.box.empty()) {
            EXPECT_TRUE(rig.messages.messages.empty()) << c.name;
            EXPECT_EQ(rig.view.coils[0], kCoilOff) << c.name;
        } else {
            // An assert, because the next lines index the first box; it ends the whole test, so
            // later cases are not run.
            ASSERT_EQ(rig.messages.messages.size(), 1u) << c.name;
            EXPECT_EQ(rig.messages.messages[0].text, c.box) << c.name;
            EXPECT_EQ(rig.messages.messages[0].icon, MsgIcon::Critical) << c.name;
            EXPECT_EQ(rig.messages.messages[0].title, kProgramTitle) << c.name;
        }
        EXPECT_EQ(rig.view.draws.size(), c.draws) << c.name;
    }
}

}  // namespace
}  // namespace plinkqv
