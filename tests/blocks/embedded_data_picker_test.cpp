/*
 * Checks the picker that turns a choice of counter, timer, analog input, date or time into a short
 * text token. The fixture builds a small program, and Open creates a picker that fills its lists
 * from it at once. Tests then follow the user's path: a kind, a list entry where the kind has one,
 * a data option where needed, then Ok or Cancel. The token is empty until a valid Ok, and the last
 * test passes it on to the text editor through a callback.
 */
#include "blocks/embedded_data_picker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "blocks/soft_text_editor.h"
#include "platform/recording_message_service.h"

namespace plinkqv {
namespace {

using Items = std::vector<std::string>;
using Kind = EmbeddedDataKind;

// Turns a one-based element number into the byte form the ladder cells use.
constexpr uint8_t N(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }

class EmbeddedDataPickerTest : public ::testing::Test {
protected:
    EmbeddedDataPickerTest() {
        // Every cell is emptied first, so the used blocks are exactly the ones the contacts below
        // place.
        program.ladder_cells.fill(CellEmpty);
        // Contacts of T3, T12, C5 and C12; a stale used bit on T7 is cleared by the refresh.
        Contact(0, 'T', 3);
        Contact(1, 'T', 12);
        Contact(2, 'C', 5);
        Contact(3, 'C', 12);
        program.timer_params[TimerIndex(0, 6)] = 1;
        program.timer_params[TimerIndex(2, 2)] = 3;  // T3 in mode D
        program.model = 1;
    }
    // Writes the letter and number bytes at the very start of the rung, so each contact needs a
    // rung of its own.
    void Contact(int rung, uint8_t letter, int number) {
        program.ladder_cells[static_cast<size_t>(rung * kRungBytes)] = letter;
        program.ladder_cells[static_cast<size_t>(rung * kRungBytes + 1)] = N(number);
    }
    // emplace destroys the previous picker before building the next, so finish with one reference
    // before calling this again. Program changes must come before the call, since the lists are
    // built on construction.
    EmbeddedDataPicker& Open() {
        picker.emplace(program, messages, texts);
        return *picker;
    }

    LadderProgram program;
    RecordingMessageService messages;
    TextService texts;
    // Declared last and therefore destroyed first, before the program, messages and texts handed
    // to its constructor.
    std::optional<EmbeddedDataPicker> picker;
};

TEST_F(EmbeddedDataPickerTest, ListsHoldTheUsedBlocksAndTheModulesAnalogInputs) {
    // Only the middle module is present. Input numbers belong to the slot and do not close up: the
    // list goes from V2 straight to V5 and V6, leaving out V3 and V4.
    program.ext_modules = {0, 1, 0};
    EmbeddedDataPicker& p = Open();
    EXPECT_EQ(p.timer_items, (Items{"3", "12"}));
    EXPECT_EQ(p.counter_items, (Items{"5", "12"}));
    EXPECT_FALSE(p.data_frame_visible || p.counter_list_enabled || p.timer_list_enabled);
    EXPECT_TRUE(p.token.empty());

    struct Case {
        int model;
        std::array<int16_t, 3> modules;
        Items analog;
    } cases[] = {
        {1, {0, 1, 0}, {"V1 BASE", "V2 BASE", "V5 EXT B", "V6 EXT B"}},
        {1,
         {1, 1, 1},
         {"V1 BASE", "V2 BASE", "V3 EXT A", "V4 EXT A", "V5 EXT B", "V6 EXT B", "V7 EXT C",
          "V8 EXT C"}},
        {3, {1, 1, 1}, {}},
        {0, {0, 0, 0}, {}},
        {2, {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        program.model = static_cast<int16_t>(c.model);
        program.ext_modules = c.modules;
        EmbeddedDataPicker& q = Open();
        EXPECT_EQ(q.analog_items, c.analog) << c.model;
        EXPECT_EQ(q.analog_enabled, c.model == 1) << c.model;
        EXPECT_EQ(q.analog_list_enabled, c.model == 1) << c.model;
        // On a model without analog inputs the click must be ignored, leaving the kind at None,
        // even when modules are configured as in the third case.
        q.KindClicked(Kind::Analog);
        EXPECT_EQ(q.kind, c.model == 1 ? Kind::Analog : Kind::None) << c.model;
    }
}

// A block token is a backquote, the kind digit, the number padded to two places, and a data code.
// List entry 1 of the counters is C12, so option 1 gives "`2121"; entry 0 is C5, padded with a
// space, so option 0 gives "`2 50".
TEST_F(EmbeddedDataPickerTest, TheChoiceBecomesItsToken) {
    program.ext_modules = {0, 1, 0};
    // For timers the code depends on the mode as well as the option. In mode D options 0, 1 and 2
    // give codes 2, 1 and 0; in mode A option 0 gives 0.
    program.timer_params[TimerIndex(2, 11)] = 0;  // T12 in mode A
    struct Case {
        Kind kind;
        int item;                  // list index
        std::vector<int> options;  // data options clicked in order
        const char* token;
        uint8_t t3_mode = 3;
    } cases[] = {
        {Kind::Counter, 1, {1}, "`2121"},    {Kind::Counter, 0, {0}, "`2 50"},
        {Kind::Counter, 0, {1, 0}, "`2 50"}, {Kind::Timer, 0, {0}, "`1 32"},
        {Kind::Timer, 0, {2}, "`1 30"},      {Kind::Timer, 0, {0}, "`1 30", 0},
        {Kind::Timer, 0, {1}, "`1 31"},      {Kind::Timer, 1, {0}, "`1120"},
        {Kind::Analog, 3, {}, "`46x"},       {Kind::Date, -1, {}, "`7 0"},
        {Kind::Time, -1, {}, "`7 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        // Set again for every case, because one case puts T3 in mode A and the change would
        // otherwise carry over to the next.
        program.timer_params[TimerIndex(2, 2)] = c.t3_mode;
        EmbeddedDataPicker& p = Open();
        p.KindClicked(c.kind);
        if (c.kind == Kind::Counter) p.CounterListClicked(c.item);
        if (c.kind == Kind::Timer) p.TimerListClicked(c.item);
        if (c.kind == Kind::Analog) p.AnalogListClicked(c.item);
        // When several options are clicked the last one wins: 1 followed by 0 gives the same token
        // as 0 alone.
        for (int option : c.options) p.DataOptionClicked(option);
        EXPECT_TRUE(p.Ok());
        EXPECT_TRUE(p.closed);
        EXPECT_EQ(p.token, c.token);
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(EmbeddedDataPickerTest, TheDataOptionsFollowTheChosenBlock) {
    EmbeddedDataPicker& p = Open();
    p.KindClicked(Kind::Timer);
    EXPECT_TRUE(p.timer_list_enabled);
    EXPECT_FALSE(p.counter_list_enabled || p.analog_list_enabled);
    p.TimerListClicked(0);  // T3, mode D
    EXPECT_TRUE(p.data_frame_visible);
    EXPECT_EQ(p.data_option_visible, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(p.data_option_caption_ids, (std::array<int, 3>{4134, 4118, 4119}));
    // The same picker is used throughout, so this also checks that moving from a mode D timer to a
    // mode A one hides the third option again.
    p.TimerListClicked(1);  // T12, mode A
    EXPECT_EQ(p.data_option_visible, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(p.data_option_caption_ids[0], 4117);
    p.KindClicked(Kind::Counter);
    p.CounterListClicked(0);
    EXPECT_EQ(p.data_option_caption_ids[0], 4047);
    EXPECT_EQ(p.data_option_caption_ids[1], 4116);
    p.KindClicked(Kind::Date);
    // Date needs neither a block nor a data option, so what the counter choice had opened must be
    // closed again.
    EXPECT_FALSE(p.data_frame_visible || p.counter_list_enabled || p.timer_list_enabled);
}

// The missing block is reported before the missing option: with index -1 neither is chosen, yet
// the single message asks for the number. Once a block is selected, the message asks for a
// parameter and has no icon.
TEST_F(EmbeddedDataPickerTest, MissingChoicesAreRefusedAndTheDialogStaysOpen) {
    struct Case {
        Kind kind;
        int item;
        const char* text;
        MsgIcon icon;
    } cases[] = {
        {Kind::Counter, -1, "Please select the counter number.", MsgIcon::Information},
        {Kind::Timer, -1, "Please select the timer number.", MsgIcon::Information},
        {Kind::Timer, 0, "Select at least one parameter.", MsgIcon::None},
        {Kind::Counter, 1, "Select at least one parameter.", MsgIcon::None},
        {Kind::Analog, -1, "Please select the analog input number.", MsgIcon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EmbeddedDataPicker& p = Open();
        p.KindClicked(c.kind);
        if (c.kind == Kind::Counter) p.CounterListClicked(c.item);
        if (c.kind == Kind::Timer) p.TimerListClicked(c.item);
        // The recorder is shared by all cases, so it is emptied just before Ok to count only the
        // message that Ok raises.
        messages.messages.clear();
        EXPECT_FALSE(p.Ok());
        EXPECT_FALSE(p.closed);
        EXPECT_TRUE(p.token.empty());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.text);
        EXPECT_EQ(messages.messages[0].icon, c.icon);
        EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    }

    // A program without counters: an empty list, and 4245.
    program.ladder_cells.fill(CellEmpty);
    EmbeddedDataPicker& p = Open();
    EXPECT_TRUE(p.counter_items.empty());
    p.KindClicked(Kind::Counter);
    EXPECT_FALSE(p.Ok());
    // The loop's final message, about the analog input, is still recorded, so finding the counter
    // text at the end proves that a new message was added.
    EXPECT_EQ(messages.messages.back().text, "Please select the counter number.");
}

TEST_F(EmbeddedDataPickerTest, NoKindOrCancelLeavesTheTokenEmptyAndTheEditorInsertsNothing) {
    EmbeddedDataPicker& p = Open();
    // Ok without a kind is not an error: the dialog closes with an empty token, the same result as
    // Cancel. Only a kind with an incomplete choice is refused.
    EXPECT_TRUE(p.Ok());
    EXPECT_TRUE(p.closed && p.token.empty());
    EmbeddedDataPicker& q = Open();
    q.KindClicked(Kind::Date);
    q.Cancel();
    EXPECT_TRUE(q.closed && q.token.empty());
}

// The editor with the picker behind its seam: "HELLO", then C5's count inserted, then OK.
TEST_F(EmbeddedDataPickerTest, TheEditorInsertsWhatThePickerChose) {
    SessionFlags session;
    BlockDialogState dialogs;
    dialogs.current_text_message = 0;
    // Stands in for the user. The callback below captures it by reference, so it must be assigned
    // before each insertion; calling an empty std::function throws.
    std::function<void(EmbeddedDataPicker&)> choose;
    SoftTextEditorServices services{.program = program,
                                    .session = session,
                                    .dialogs = dialogs,
                                    .messages = messages,
                                    .texts = texts,
                                    .show_picker = [&] {
                                        EmbeddedDataPicker dialog(program, messages, texts);
                                        choose(dialog);
                                        // The token is returned as a copy, because the dialog is
                                        // destroyed when the callback ends.
                                        return dialog.token;
                                    }};
    SoftTextEditor editor(services);
    editor.Activate();
    for (char c : std::string("HELLO")) editor.KeyPress(c);

    choose = [](EmbeddedDataPicker& dialog) { dialog.Ok(); };  // no kind
    editor.InsertEmbeddedData();
    editor.Activate();
    // An empty token must insert nothing, so no embedded extent appears after the typed letters.
    EXPECT_TRUE(editor.Extents().empty());

    choose = [](EmbeddedDataPicker& dialog) {
        dialog.KindClicked(Kind::Counter);
        dialog.CounterListClicked(0);
        dialog.DataOptionClicked(1);
        dialog.Ok();
    };
    editor.InsertEmbeddedData();
    editor.Activate();
    editor.Ok();
    // The token "`2 51" is stored as a backquote (96) and then the values 2, 5 and 1 as raw bytes,
    // not as digit characters. Spaces (32) fill the rest of the line.
    const std::vector<uint8_t> expected = {'H', 'E', 'L', 'L', 'O', 96, 2, 5, 1, 32, 32, 32};
    for (int c = 0; c < kTextLineCells; ++c)
        EXPECT_EQ(program.text_messages[static_cast<size_t>(TextCellIndex(c, 0))],
                  expected[static_cast<size_t>(c)])
            << c;
    EXPECT_TRUE(session.program_modified);
    EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace plinkqv
