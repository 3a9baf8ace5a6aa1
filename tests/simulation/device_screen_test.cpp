// The run-time device screen's model: which messages are active, the message drawn with its live
// values, the default screen, paging with its return to the priority message, and the Z-keys.
#include "simulation/device_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recording_message_service.h"
#include "tests/support/monitor_doubles.h"

namespace plinkqv {
namespace {

// Counts its starts and never fires by itself, so a test calls the step that follows an expiry,
// such as ReturnToPriorityMessage, directly. A Start while running counts again and Stop leaves
// the count alone, which tells a restarted timer from one that merely kept running.
class FakeTimer : public RestartableTimer {
public:
    void Start() override {
        running = true;
        ++starts;
    }
    void Stop() override { running = false; }
    bool running = false;
    int starts = 0;
};

// Stands still at 08:05 on Friday 25 December 2026. The expected texts "08:05", "25/12/26" and
// "FR" all come from this reading, so a change here has to be carried into them.
class FixedClock : public LocalClock {
public:
    LocalClockReading Now() override { return reading; }
    LocalClockReading reading{
        .hour = 8, .minute = 5, .weekday = 5, .day = 25, .month = 12, .year = 2026};
};

// Monday comes first. The clock's weekday 5 is expected to show as FR, the fifth name, so the
// clock counts weekdays from 1 while this array counts from 0.
std::array<WeekdayCells, 7> EnglishWeekdays() {
    const char* names[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    std::array<WeekdayCells, 7> cells{};
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = WeekdayCellsOf(names[i]);
    return cells;
}

// The screen works on the rig's own members, so a test changes the program, the network or the
// state after construction and the next call sees it. The menu item's callback captures `this`, so
// a rig must stay where it was built and not be copied or moved.
struct ScreenRig {
    LadderProgram program;
    CompiledNetwork network;
    SimulationState state;
    SessionFlags session{.simulation_running = true};
    FixedClock clock;
    RecordingMessageService messages;
    TextService texts;
    FakeTimer zkey_timer, return_timer;
    bool item_checked = true;
    // Declared last because members are built in order of declaration: everything the screen is
    // given exists before it and outlives it.
    DeviceScreen screen{{.program = program,
                         .network = network,
                         .state = state,
                         .session = session,
                         .clock = clock,
                         .messages = messages,
                         .texts = texts,
                         .zkey_timer = zkey_timer,
                         .return_timer = return_timer,
                         .menu_item_checked = [this] { return item_checked; },
                         .weekday_cells = EnglishWeekdays()}};

    // Message X(n) enabled by group n (on), its reset coil on group 100 + n when `reset_on`.
    void Activate(int n, bool reset_on = false) {
        // Messages are numbered from 1 and their slots from 0, while the coil's group number is
        // itself the index of its state. X12 uses slot 11 and group 12, and its reset coil group
        // 112, well clear of the enabling groups.
        network.text_message_coils[static_cast<size_t>(n - 1)] = static_cast<int16_t>(n);
        state.coil_group_states[static_cast<size_t>(n)] = 1;
        if (reset_on) {
            network.text_message_reset_coils[static_cast<size_t>(n - 1)] =
                static_cast<int16_t>(100 + n);
            state.coil_group_states[static_cast<size_t>(100 + n)] = 1;
        }
    }
    // Line `line` of message X(n) from `column` on.
    void Write(int n, int line, int column, const std::vector<uint8_t>& bytes) {
        for (uint8_t b : bytes)
            program.text_messages[static_cast<size_t>(
                TextCellIndex(line * kTextLineCells + column++, n - 1))] = b;
    }
    // Writes exactly the text's length from column 0 without padding, so a shorter text leaves the
    // line's remaining cells as they were.
    void Write(int n, int line, const std::string& text) {
        Write(n, line, 0, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Line(int line) const {
        std::string text;
        // Cells lie line after line, 12 to a line. The characters are copied raw, so token bytes
        // such as 0x00 or 0x02 stay in the string and can be compared.
        for (int c = 0; c < kTextLineCells; ++c)
            text += static_cast<char>(screen.Cells()[static_cast<size_t>(line * 12 + c)].character);
        return text;
    }
    // The index counts from 0: Z1 to Z4 are 0 to 3 and ALT is 5.
    void Key(int index, bool down) {
        if (down)
            screen.PressZKey(static_cast<int16_t>(index), 1, 0, 0, 0);
        else
            screen.ReleaseZKey(static_cast<int16_t>(index), 1, 0, 0, 0);
    }
    int16_t Image(int index) const { return state.signal_image[static_cast<size_t>(index)]; }
};

// Count gives a number of messages, but First and Nth give a slot from 0, so X12 is found as 11. A
// rank beyond the last active message gives 0, which is also X1's slot; only the count tells the
// two apart.
TEST(DeviceScreen, ActiveMessagesAreCountedAndFoundFromX16Down) {
    struct Case {
        std::string name;
        bool x12_reset_on;
        int16_t count, first, second, third;
    };
    const Case cases[] = {
        {"X3, X9, X12", false, 3, 11, 8, 2},
        {"X12 held by its reset", true, 2, 8, 2, 0},
    };
    for (const Case& c : cases) {
        ScreenRig rig;
        rig.Activate(3);
        rig.Activate(9);
        rig.Activate(12, c.x12_reset_on);
        // If a coil alone made a message active, X1 would raise the count from 3 to 4. A reset
        // coil likewise holds its message back only while its own group is on, so X3 stays active.
        rig.network.text_message_coils[0] = 50;        // X1's enable coil is off
        rig.network.text_message_reset_coils[2] = 51;  // X3's reset coil exists but is off
        const DeviceScreen& s = rig.screen;
        EXPECT_EQ(s.FindActiveSoftTextMessage(ActiveMessageQuery::Count), c.count) << c.name;
        EXPECT_EQ(s.FindActiveSoftTextMessage(ActiveMessageQuery::First), c.first) << c.name;
        // Ranks count from 1, so rank 2 is the message after the one that First finds.
        EXPECT_EQ(s.FindActiveSoftTextMessage(ActiveMessageQuery::Nth, 2), c.second) << c.name;
        EXPECT_EQ(s.FindActiveSoftTextMessage(ActiveMessageQuery::Nth, 3), c.third) << c.name;
    }
    ScreenRig none;
    EXPECT_EQ(none.screen.FindActiveSoftTextMessage(ActiveMessageQuery::Count), 0);
    EXPECT_EQ(none.screen.FindActiveSoftTextMessage(ActiveMessageQuery::First), 0);
}

// A token is the mark, a type, a block number and an option, and its value is drawn over the cells
// from the mark on. The value must end within the 12 cells: a counter takes five, the last one
// blank, so it fits at column 7 (7 + 5 = 12) but not at 8. An analog value takes four, a date
// eight and a time five.
TEST(DeviceScreen, TokensAreFilledWithTheirValuesWhereTheyFit) {
    constexpr uint8_t M = EmbedMarker;
    struct Case {
        std::string name;
        int column;
        std::vector<uint8_t> token;
        std::string line0;
    };
    // A token that does not fit, or names counter 17, stays as its raw bytes, mark included. One
    // that fits but has no value to show loses only its mark, which turns blank. Strings holding a
    // zero byte are given with their length, since they would otherwise end there, and "EFGHIJKL"
    // is split off because \x03E would be read as one escape.
    const Case cases[] = {
        {"counter 2 preset at 7", 7, {M, 2, 2, 0, 'x'}, "ABCDEFG0042 "},
        {"counter 2 count at 7", 7, {M, 2, 2, 1, 'x'}, "ABCDEFG0007 "},
        {"counter at 8 does not fit", 8, {M, 2, 2, 0}, std::string("ABCDEFGH`\x02\x02\x00", 12)},
        {"counter 17 is plain", 0, {M, 2, 17, 0}, std::string("`\x02\x11\x00", 4) + "EFGHIJKL"},
        {"V2 at 0", 0, {M, 4, 2, 32}, "0512EFGHIJKL"},
        {"V2 at 9 does not fit", 9, {M, 4, 2}, "ABCDEFGHI`\x04\x02"},
        {"date at 4", 4, {M, 7, 32, 0, 0, 0, 0, 0}, "ABCD25/12/26"},
        {"date at 5 does not fit", 5, {M, 7, 32, 0}, std::string("ABCDE`\x07 \x00", 9) + "JKL"},
        {"time at 7", 7, {M, 7, 32, 1, 0}, "ABCDEFG08:05"},
        {"clock option 3 keeps the mark cell",
         0,
         {M, 7, 32, 3},
         " \x07 \x03"
         "EFGHIJKL"},
        {"type 5 keeps the mark cell",
         0,
         {M, 5, 1, 0},
         std::string(" \x05\x01\x00", 4) + "EFGHIJKL"},
        {"timer 1 elapsed in base 1", 0, {M, 1, 1, 1, 0}, "02:00FGHIJKL"},
    };
    for (const Case& c : cases) {
        ScreenRig rig;
        rig.Activate(1);
        rig.Write(1, 0, "ABCDEFGHIJKL");
        // Goes over the plain text written before it, so the letters around the token show which
        // cells the value took.
        rig.Write(1, 0, c.column, c.token);
        // The preset is kept as single digits: entry 3 holds the tens and entry 4 the units, so 4
        // and 2 show as 0042. C2 is index 1.
        rig.program.counter_params[CounterIndex(0, 1)] = 1;  // C2 used, preset 0042, count 7
        rig.program.counter_params[CounterIndex(3, 1)] = 4;
        rig.program.counter_params[CounterIndex(4, 1)] = 2;
        rig.state.counter_values[1] = 7;
        rig.state.analog_inputs[1] = 512;
        rig.program.timer_params[TimerIndex(0, 0)] = 1;  // T1 used, elapsed 119.6 s in base 1
        // The low hex digit is the base of preset 1 and of the elapsed time, the high one that of
        // preset 2. Base 1 shows minutes and seconds, and 119.6 s is rounded to 120 s, hence
        // 02:00.
        rig.program.timer_params[TimerIndex(1, 0)] = 0x21;
        rig.state.timer_elapsed[0] = 119.6f;
        ASSERT_TRUE(rig.screen.UpdateTextDisplay()) << c.name;
        EXPECT_EQ(rig.Line(0), c.line0) << c.name;
        EXPECT_EQ(rig.screen.MessageLine(), "Priority Message 1 of 1") << c.name;
        EXPECT_TRUE(rig.messages.messages.empty()) << c.name;
    }
}

// In mode 0, option 0 shows preset 1 and option 2 preset 2; mode 3 swaps them. Option 1 shows the
// elapsed time, except that phase 2 shows zero in both modes. Base 1 turns 90 s into 01:30, and
// base 2, hours and minutes, turns 3600 s into 01:00.
TEST(DeviceScreen, ATimerTokenShowsThePresetOrElapsedTimeChosenByOptionAndMode) {
    struct Case {
        uint8_t mode, option, phase;
        std::string text;
    };
    // Preset 1 90 s in base 1, preset 2 3600 s in base 2, elapsed 30 s.
    const Case cases[] = {
        {0, 0, 0, "01:30"}, {0, 2, 0, "01:00"}, {3, 0, 0, "01:00"}, {3, 2, 0, "01:30"},
        {0, 1, 0, "00:30"}, {0, 1, 2, "00:00"}, {3, 1, 1, "00:30"}, {3, 1, 2, "00:00"},
    };
    for (const Case& c : cases) {
        ScreenRig rig;
        rig.Activate(1);
        rig.Write(1, 1, 2, {EmbedMarker, EmbedTimer, 4, c.option});
        rig.program.timer_params[TimerIndex(0, 3)] = 1;
        rig.program.timer_params[TimerIndex(1, 3)] = 0x21;
        rig.program.timer_params[TimerIndex(2, 3)] = c.mode;
        rig.state.timer_preset1[3] = 90;
        rig.state.timer_preset2[3] = 3600;
        rig.state.timer_elapsed[3] = 30;
        rig.state.timer_phase[3] = c.phase;
        ASSERT_TRUE(rig.screen.UpdateTextDisplay());
        // to_string gives the numbers; streamed directly, a uint8_t would come out as a character.
        const std::string label = "mode " + std::to_string(c.mode) + " option " +
                                  std::to_string(c.option) + " phase " + std::to_string(c.phase);
        EXPECT_EQ(rig.Line(1).substr(2, 5), c.text) << label;
    }
}

// The first drawing fills the token with 012.3. Once timer 1 is no longer in use, drawing stops at
// its token for that line, so the old value and the old "abcde" stay although the program now
// holds "vwxyz". The next line is still drawn afresh.
TEST(DeviceScreen, AnUnusedBlockLeavesTheRestOfItsLineAsItWas) {
    ScreenRig rig;
    rig.Activate(1);
    rig.Write(1, 0, {'T', '=', EmbedMarker, EmbedTimer, 1, 1, 0, 'a', 'b', 'c', 'd', 'e'});
    rig.Write(1, 1, "second line.");
    rig.program.timer_params[TimerIndex(0, 0)] = 1;
    rig.state.timer_elapsed[0] = 12.3f;
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.Line(0), "T=012.3abcde");

    rig.program.timer_params[TimerIndex(0, 0)] = 0;
    rig.state.timer_elapsed[0] = 45.6f;
    rig.Write(1, 0, 7, {'v', 'w', 'x', 'y', 'z'});
    rig.Write(1, 1, "new second..");
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.Line(0), "T=012.3abcde");
    EXPECT_EQ(rig.Line(1), "new second..");
}

// The cases tie inputs 3, 6 and 8 to extension modules 0, 1 and 2. With the module unselected the
// update shows one box and returns false, and after the module is selected the same token shows
// its value and no further box comes.
TEST(DeviceScreen, AnAnalogValueOfAnUnselectedExtensionEndsTheSessionWithItsBox) {
    struct Case {
        uint8_t input;
        size_t module;
        int text;
    };
    const Case cases[] = {{3, 0, 4249}, {6, 1, 4250}, {8, 2, 4251}};
    for (const Case& c : cases) {
        ScreenRig rig;
        rig.Activate(1);
        rig.Write(1, 2, 0, {EmbedMarker, EmbedAnalog, c.input, 32});
        EXPECT_FALSE(rig.screen.UpdateTextDisplay()) << int{c.input};
        ASSERT_EQ(rig.messages.messages.size(), 1u) << int{c.input};
        EXPECT_EQ(rig.messages.messages[0].text, rig.texts.Text(c.text));
        // Keeps the comparison above from passing on two empty texts.
        EXPECT_FALSE(rig.messages.messages[0].text.empty());
        EXPECT_EQ(rig.messages.messages[0].buttons, MsgButtons::Ok);

        rig.program.ext_modules[c.module] = 1;
        rig.state.analog_inputs[c.input - 1u] = 1023;
        EXPECT_TRUE(rig.screen.UpdateTextDisplay()) << int{c.input};
        EXPECT_EQ(rig.Line(2).substr(0, 4), "1023");
        EXPECT_EQ(rig.messages.messages.size(), 1u);
    }
}

// Each input and output digit is drawn whether its signal is on or off; the state shows only in
// the cell's background.
TEST(DeviceScreen, WithoutAnActiveMessageTheDefaultScreenShowsInputsOutputsWeekdayAndTime) {
    ScreenRig rig;
    rig.state.signal_image[static_cast<size_t>(SignalBaseOf(OperandKind::InputsBase).no_base + 1)] =
        1;
    rig.state
        .signal_image[static_cast<size_t>(SignalBaseOf(OperandKind::OutputsBase).no_base + 3)] = 1;
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.Line(0), "I12345678   ");
    EXPECT_EQ(rig.Line(1), "          FR");
    EXPECT_EQ(rig.Line(2), "Q1234  08:05");
    EXPECT_EQ(rig.screen.MessageLine(), "No message");
    for (int cell = 0; cell < kScreenCells; ++cell) {
        const bool red = cell == 2 || cell == 28;  // I2, Q4
        EXPECT_EQ(rig.screen.Cells()[static_cast<size_t>(cell)].background,
                  red ? kScreenCellOnBgr : kScreenCellBgr)
            << cell;
    }
}

// A cell holds one byte, so the two UTF-8 bytes of Å must become the single 0xC5; copied byte by
// byte, the second cell would hold 0xC3. A one-letter name is filled up with a blank.
TEST(DeviceScreen, WeekdayLettersComeThroughTheCodePage) {
    EXPECT_EQ(WeekdayCellsOf("FR"), (WeekdayCells{'F', 'R'}));
    EXPECT_EQ(WeekdayCellsOf("M\xC3\x85"), (WeekdayCells{'M', 0xC5}));  // "MÅ"
    EXPECT_EQ(WeekdayCellsOf("S"), (WeekdayCells{'S', ' '}));
}

// Returns true all the same: false is kept for an update that failed, such as one that met an
// unselected extension.
TEST(DeviceScreen, WithTheMenuItemUncheckedNothingIsDrawn) {
    ScreenRig rig;
    rig.Activate(1);
    rig.Write(1, 0, "ABCDEFGHIJKL");
    rig.item_checked = false;
    EXPECT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.Line(0), std::string(12, ' '));
    EXPECT_EQ(rig.screen.MessageLine(), "");
    EXPECT_EQ(rig.screen.ScrollMsg().Value(), 0);
}

// The scroll value is a rank among the active messages, counted from the highest number down, and
// not a message. With X12, X9 and X3 active rank 2 is X9; once X15 joins, the same rank 2 is X12.
TEST(DeviceScreen, Z4PagesDownTheActiveMessagesAndTheReturnTimerBringsBackThePriorityOne) {
    ScreenRig rig;
    for (int n : {3, 9, 12}) {
        rig.Activate(n);
        // Fills up to 12 characters for one and two digits alike: 9 + 1 + 2 or 9 + 2 + 1.
        rig.Write(n, 0, "message X" + std::to_string(n) + (n < 10 ? "  " : " "));
    }
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.screen.MessageLine(), "Priority Message 1 of 3");
    EXPECT_EQ(rig.Line(0), "message X12 ");

    rig.Key(3, true);  // Z4
    rig.Key(3, false);
    // The key changes only the rank and blanks the cells; the next UpdateTextDisplay draws the new
    // page.
    EXPECT_EQ(rig.Line(0), std::string(12, ' '));  // the change cleared the cells
    EXPECT_TRUE(rig.return_timer.running);
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.screen.MessageLine(), "Priority Message 2 of 3");
    EXPECT_EQ(rig.Line(0), "message X9  ");

    rig.Activate(15);  // a new priority message: the page rank stays
    rig.Write(15, 0, "message X15 ");
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.screen.MessageLine(), "Priority Message 2 of 4");
    EXPECT_EQ(rig.Line(0), "message X12 ");

    rig.screen.ReturnToPriorityMessage();
    EXPECT_TRUE(rig.screen.BackToPriorityMessage());
    EXPECT_FALSE(rig.return_timer.running);
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.screen.MessageLine(), "Priority Message 1 of 4");
    EXPECT_EQ(rig.Line(0), "message X15 ");

    rig.Key(1, true);  // Z2 at the first message: nothing
    const int starts = rig.return_timer.starts;
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    EXPECT_EQ(rig.screen.MessageLine(), "Priority Message 1 of 4");
    EXPECT_EQ(rig.return_timer.starts, starts);
}

TEST(DeviceScreen, PagingOutsideASessionStartsNoReturnTimer) {
    ScreenRig rig;
    rig.Activate(3);
    rig.Activate(9);
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    rig.session.simulation_running = false;
    // Set by hand so that the check below proves the timer was stopped, not just never started.
    rig.return_timer.running = true;
    rig.Key(3, true);
    EXPECT_EQ(rig.screen.ScrollMsg().Value(), 2);
    EXPECT_FALSE(rig.return_timer.running);
}

// ALT turns the mode on. Each Z-key then drives two image entries with opposite values: Z1 has 64
// and 68, Z4 has 67 and 71, the first being 1 while the key is down.
TEST(DeviceScreen, InZKeyModeAZKeyDrivesItsOperandAndTheOverlay) {
    ScreenRig rig;
    // 7 is neither of the values a key writes, so every write to these entries shows.
    rig.state.signal_image.fill(7);
    rig.Key(5, true);  // ALT
    rig.Key(5, false);
    EXPECT_TRUE(rig.screen.AllowsZKeys());
    EXPECT_TRUE(rig.screen.Overlay().shown);
    EXPECT_TRUE(rig.zkey_timer.running);

    const int starts = rig.zkey_timer.starts;
    rig.Key(0, true);  // Z1
    EXPECT_EQ(rig.Image(64), 1);
    EXPECT_EQ(rig.Image(68), 0);
    EXPECT_TRUE(rig.screen.Overlay().pressed[0]);
    EXPECT_EQ(ZKeyPictureKey(0, rig.screen.Overlay().pressed[0]), "Z1 Pressed");
    EXPECT_EQ(rig.zkey_timer.starts, starts + 1);  // restarted by the press

    rig.Key(0, false);
    EXPECT_EQ(rig.Image(64), 0);
    EXPECT_EQ(rig.Image(68), 1);
    EXPECT_FALSE(rig.screen.Overlay().pressed[0]);
    EXPECT_EQ(ZKeyPictureKey(0, false), "Z1 Unpressed");

    rig.Key(3, true);  // Z4 presses Z4 and does not page
    EXPECT_EQ(rig.Image(67), 1);
    EXPECT_EQ(rig.Image(71), 0);
    EXPECT_EQ(rig.screen.ScrollMsg().Value(), 0);
    rig.Key(3, false);

    rig.screen.EndZKeyMode();
    EXPECT_FALSE(rig.screen.AllowsZKeys());
    EXPECT_FALSE(rig.screen.Overlay().shown);
    EXPECT_FALSE(rig.zkey_timer.running);
}

TEST(DeviceScreen, OutsideZKeyModeZ1AndZ3AndTheDisabledKeysDoNothing) {
    ScreenRig rig;
    rig.state.signal_image.fill(7);
    for (int key : {0, 2, 4, 6, 7}) rig.Key(key, true);
    EXPECT_EQ(rig.Image(64), 7);
    EXPECT_EQ(rig.Image(66), 7);
    EXPECT_EQ(rig.Image(68), 7);
    EXPECT_FALSE(rig.screen.Overlay().shown);
    EXPECT_FALSE(rig.screen.Overlay().pressed[0]);
    EXPECT_FALSE(rig.zkey_timer.running);
    EXPECT_EQ(rig.screen.ScrollMsg().Value(), 0);
}

// The device reports its keys as bits, bit n being key index n: 0x20 is ALT and 0x08 is Z4. Only a
// bit that differs from the previous poll acts, so the polls with 0 are needed between two
// presses.
TEST(DeviceScreen, TheDevicesKeysActOnAChangeOnly) {
    ScreenRig rig;
    rig.Activate(3);
    rig.Activate(9);
    rig.Activate(12);
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    rig.screen.SetVisible(true);
    test::RecordingIoPanelPoll io_panel_poll;
    const auto poll = [&](uint8_t keys) {
        ApplyDeviceInputs({.units = {}, .keys = keys}, rig.state, io_panel_poll, rig.screen);
    };
    for (int pass = 0; pass < 5; ++pass) poll(0x20);  // ALT held
    EXPECT_TRUE(rig.screen.AllowsZKeys());
    poll(0);
    poll(0x20);
    EXPECT_FALSE(rig.screen.AllowsZKeys());
    poll(0);
    // Three messages are active, so paging on every poll would reach rank 3 instead of 2.
    for (int pass = 0; pass < 3; ++pass) poll(0x08);  // Z4 held: one page
    EXPECT_EQ(rig.screen.ScrollMsg().Value(), 2);
}

// Each setter returns whether the value changed, not whether the limit did. SetMax(3) leaves 0
// alone and returns false, SetMin(1) lifts 0 to 1, and SetMax(1) pulls 3 down to 1, both returning
// true.
TEST(DeviceScreen, TheScrollBarKeepsItsValueBetweenMinAndMax) {
    ScrollBarValue bar;
    EXPECT_FALSE(bar.SetMax(3));
    EXPECT_TRUE(bar.SetMin(1));
    EXPECT_EQ(bar.Value(), 1);
    EXPECT_TRUE(bar.SetValue(2));
    EXPECT_TRUE(bar.SetValue(7));  // clamped to Max
    EXPECT_EQ(bar.Value(), 3);
    EXPECT_TRUE(bar.SetMax(1));
    EXPECT_EQ(bar.Value(), 1);
    EXPECT_FALSE(bar.SetValue(1));
}

TEST(DeviceScreen, ClearTextDisplayBlanksEveryCellAndTheMessageLine) {
    ScreenRig rig;
    // An input that is on gives one cell a background of its own, so the check also covers the
    // colours.
    rig.state.signal_image[static_cast<size_t>(SignalBaseOf(OperandKind::InputsBase).no_base)] = 1;
    ASSERT_TRUE(rig.screen.UpdateTextDisplay());
    rig.screen.ClearTextDisplay();
    for (const DisplayCell& cell : rig.screen.Cells()) EXPECT_EQ(cell, DisplayCell{});
    EXPECT_EQ(rig.screen.MessageLine(), "");
}

}  // namespace
}  // namespace plinkqv
