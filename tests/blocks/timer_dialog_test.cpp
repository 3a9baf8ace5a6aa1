/*
 * Checks the timer dialog without a window: how times are split into text, how typed presets are
 * filtered and normalised, what OK stores and which simulation flags it sets, and what the run
 * view shows. Most tests build a rig, write a timer's parameter rows, open the dialog on it, drive
 * it through its handlers and compare its public fields with the rows, the recorded messages or
 * the simulation state. The rig has to outlive the dialog, which works on the rig's services.
 * Run-mode tests set the simulation flag before opening, because the dialog takes its mode from
 * it.
 */
#include "blocks/timer_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/soft_text_cells.h"
#include "tests/blocks/dialog_services_rig.h"

namespace plinkqv {
namespace {

constexpr int kSec = TimerBaseSeconds, kMinSec = TimerBaseMinSec, kHourMin = TimerBaseHourMin;

struct TimerRig : test::DialogServicesRig {
    // Row 0 holds flags, row 1 both time bases, row 2 the mode counted from 0, rows 3 to 6 the
    // digits of preset 1 and rows 7 to 10 those of preset 2.
    uint8_t& Row(int row, int timer) {
        return program.timer_params[static_cast<size_t>(TimerIndex(row, timer))];
    }
    std::array<int, 11> Column(int timer) {
        std::array<int, 11> rows{};
        for (int row = 0; row < 11; ++row) rows[static_cast<size_t>(row)] = Row(row, timer);
        return rows;
    }
    // `bases` has the base of preset 1 in its low four bits and that of preset 2 in the next four.
    // The digits mean different times by base: {0, 1, 3, 0} is 013.0 in seconds and 01:30 in
    // MM:SS.
    void StoreTimer(int timer, int mode, int bases, std::array<int, 4> p1,
                    std::array<int, 4> p2 = {}) {
        Row(1, timer) = static_cast<uint8_t>(bases);
        Row(2, timer) = static_cast<uint8_t>(mode);
        for (int k = 0; k < 4; ++k) {
            Row(3 + k, timer) = static_cast<uint8_t>(p1[static_cast<size_t>(k)]);
            Row(7 + k, timer) = static_cast<uint8_t>(p2[static_cast<size_t>(k)]);
        }
    }
    std::unique_ptr<TimerDialog> Open(int timer) {
        dialogs.current_timer = timer;
        auto dialog = std::make_unique<TimerDialog>(services);
        dialog->Activate();
        return dialog;
    }
    // A timer value showing its preset in soft text message `message`, from cell `cell`.
    void EmbedTimerValue(int message, int cell, int timer) {
        // The timer is stored by its number, index plus 1. Cells of one message lie 16 bytes
        // apart, because the table holds cell 0 of the 16 messages first, then cell 1, and so on.
        const uint8_t cells[] = {EmbedMarker, EmbedTimer, static_cast<uint8_t>(timer + 1), 0, 32};
        for (int k = 0; k < 5; ++k)
            program.text_messages[static_cast<size_t>((cell + k) * 16 + message)] = cells[k];
    }
    bool Embedded(int message, int cell) const {
        return program.text_messages[static_cast<size_t>(cell * 16 + message)] == EmbedMarker;
    }
};

// Types `text` into an emptied box one character at a time, then leaves the box.
void Type(TimerDialog& dialog, int box, const std::string& text) {
    // Feeding the growing text step by step makes the limits act as they do for a user: "75"
    // arrives as "7" and then "75". An empty `text` just clears the box.
    dialog.EditText(box, "");
    for (size_t i = 1; i <= text.size(); ++i) dialog.EditText(box, text.substr(0, i));
}

TEST(TimerValueText, FormsOfEachBase) {
    // Rounding comes before the split into fields: 119.6 s becomes 120 s and shows 02:00, and
    // 3599.6 s becomes 60 minutes and shows 01:00. Values too large for the base show its largest
    // text, while a negative value or NaN shows zero.
    struct Case {
        double seconds;
        int base;
        char separator;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {125.4, kMinSec, '.', "02", "05"},
        {3720, kHourMin, '.', "01", "02"},
        {119.6, kMinSec, '.', "02", "00"},    // whole seconds first, then the split
        {3599.6, kHourMin, '.', "01", "00"},  // not 00:60
        {7199.6, kHourMin, '.', "02", "00"},  // not 01:60
        {2.5, kMinSec, '.', "00", "02"},      // halves to even
        {3.5, kMinSec, '.', "00", "04"},
        {0.25, kSec, ',', "000,2", ""},
        {12.5, kSec, ',', "012,5", ""},
        {6000, kMinSec, '.', "99", "59"},  // past the fields: their largest
        {1e9, kHourMin, '.', "99", "59"},
        {1e9, kSec, '.', "999.9", ""},
        {-3, kSec, '.', "000.0", ""},
        {std::nan(""), kMinSec, '.', "00", "00"},
        {7.5, 9, '.', "007.5", ""},  // an unknown base shows seconds
    };
    for (const Case& c : cases) {
        const TimerValueText text = FormatTimerValue(c.seconds, c.base, c.separator);
        EXPECT_EQ(text.left.View(), c.left) << c.seconds << " base " << c.base;
        EXPECT_EQ(text.right.View(), c.right) << c.seconds << " base " << c.base;
    }
}

// Offsets other than zero give the Portuguese names, even 37. A mode past the last one gives an
// empty name. Mode m stands in grid row m + 1, below the header.
TEST(TimerModeNames, EnglishOnlyAtOffsetZero) {
    EXPECT_EQ(TimerModeName(0, LangEnglish), "On-Delay");
    EXPECT_EQ(TimerModeName(3, LangEnglish), "Asymmetric");
    EXPECT_EQ(TimerModeName(0, LangPortuguese), "Temporizador em retardo");
    EXPECT_EQ(TimerModeName(3, 37), "Temporizador ON/OFF assimétrico");
    EXPECT_EQ(TimerModeName(4, LangEnglish), "");

    TimerRig rig;
    rig.texts.SetLanguageOffset(LangPolish);
    const auto dialog = rig.Open(0);
    EXPECT_EQ(dialog->mode_grid_cells[1][0], "A");
    EXPECT_EQ(dialog->mode_grid_cells[1][1], "Temporizador em retardo");
    EXPECT_EQ(dialog->mode_grid_cells[0][1], "");  // the header row is not filled
}

class TimerPresetsUnderSeparator : public testing::TestWithParam<char> {};

// Runs once with a point and once with a comma as the separator; the table is written with points
// and converted, so both runs cover the same cases. Nothing and zero are raised to the smallest
// preset, 000.1, without a message, while a value above 999.9 is cut with exactly one.
TEST_P(TimerPresetsUnderSeparator, NormaliseTypedPresets) {
    const char sep = GetParam();
    const auto with_sep = [sep](std::string text) {
        for (char& c : text)
            if (c == '.') c = sep;
        return text;
    };
    struct Case {
        const char* typed;
        const char* shown;
        bool warned;
    };
    const Case seconds[] = {{"", "000.1", false},
                            {"0", "000.1", false},
                            {"5", "005.0", false},
                            {"1000", "999.9", true},
                            {"12.25", "012.2", false}};
    for (const Case& c : seconds) {
        TimerRig rig;
        rig.decimal_separator = std::string(1, sep);
        const auto dialog = rig.Open(0);
        Type(*dialog, 0, with_sep(c.typed));
        dialog->ValidateBox(0);
        EXPECT_EQ(dialog->time_box_text[0], with_sep(c.shown)) << c.typed;
        ASSERT_EQ(rig.messages.messages.size(), c.warned ? 1u : 0u) << c.typed;
        if (c.warned) {
            EXPECT_EQ(rig.messages.messages[0].text, "Maximum Value is 999.9");
            EXPECT_EQ(rig.messages.messages[0].icon, MsgIcon::None);
            EXPECT_EQ(rig.messages.messages[0].buttons, MsgButtons::Ok);
        }
    }

    TimerRig rig;
    rig.decimal_separator = std::string(1, sep);
    rig.StoreTimer(0, 0, kMinSec, {0, 0, 0, 0});
    const auto dialog = rig.Open(0);
    EXPECT_EQ(dialog->time_box_text[0], "00");
    EXPECT_EQ(dialog->time_box_text[1], "00");
    // The smallest MM:SS preset is one second, so it goes into the right-hand box and the left one
    // keeps "00".
    dialog->ValidateBox(1);
    EXPECT_EQ(dialog->time_box_text[0], "00");
    EXPECT_EQ(dialog->time_box_text[1], "01");
    Type(*dialog, 1, "75");
    EXPECT_EQ(dialog->time_box_text[1], "59");  // at once, without a message
    EXPECT_TRUE(rig.messages.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(PointAndComma, TimerPresetsUnderSeparator, testing::Values('.', ','));

TEST(TimerDialogBoxes, KeyFilterAndEditsTakeDigitsAndOneSeparator) {
    TimerRig rig;
    rig.decimal_separator = ",";
    const auto dialog = rig.Open(0);
    Type(*dialog, 0, "12");
    EXPECT_TRUE(dialog->KeyPress(0, U'7'));
    EXPECT_TRUE(dialog->KeyPress(0, U'\b'));
    EXPECT_TRUE(dialog->KeyPress(0, U','));
    EXPECT_FALSE(dialog->KeyPress(0, U'.'));  // not the user's separator
    EXPECT_FALSE(dialog->KeyPress(0, U'x'));
    dialog->EditText(0, "12,");
    EXPECT_FALSE(dialog->KeyPress(0, U','));  // one separator per box
    rig.decimal_separator = ".";              // read again at every key
    // The point passes because the box holds a comma, which is no longer the separator being
    // counted.
    EXPECT_TRUE(dialog->KeyPress(0, U'.'));

    rig.decimal_separator = ",";
    struct Case {
        const char* pasted;
        const char* kept;
    };
    // An edit is taken whole or refused whole. A letter, a second separator and a text that is too
    // long each bring back the "12," set just before.
    const Case pastes[] = {{"12x", "12,"}, {"1,2,3", "12,"}, {"123456", "12,"}, {"12,5", "12,5"}};
    for (const Case& c : pastes) {
        dialog->EditText(0, "12,");
        EXPECT_EQ(dialog->EditText(0, c.pasted).text, c.kept) << c.pasted;
        EXPECT_EQ(dialog->time_box_text[0], c.kept) << c.pasted;
    }
    // A box holding only the separator is emptied.
    dialog->EditText(0, "");
    EXPECT_EQ(dialog->EditText(0, ",").text, "");
}

// Boxes 0 and 1 are the left and right fields of preset 1, but box 5 is the left field of preset 2
// and box 4 its right one. Time base buttons come in threes, one group per value frame, so button
// 1 is MM:SS for preset 1.
TEST(TimerDialogSave, ModeDStoresBothPresetsAndShowsThemAgain) {
    TimerRig rig;
    {
        const auto dialog = rig.Open(2);
        dialog->ChooseModeRow(4);
        EXPECT_TRUE(dialog->value_frame_visible[2]);
        EXPECT_EQ(dialog->value_frame_caption[0], kTimerSpOnId);
        EXPECT_EQ(dialog->value_frame_caption[2], kTimerSpOffId);
        dialog->ClickTimeBase(1);
        EXPECT_TRUE(dialog->separator_visible[0]);
        EXPECT_EQ(dialog->time_box_max_length[0], 2);
        Type(*dialog, 0, "00");
        Type(*dialog, 1, "30");
        Type(*dialog, 5, "15");
        EXPECT_TRUE(dialog->Ok());
        EXPECT_FALSE(rig.dialogs.timer_form_loaded);
    }
    // Row 1 is MM:SS for preset 1 with seconds, 0, above it. Mode D is 3. The digits are 00:30 and
    // then 015.0, to which OK completed the typed "15".
    EXPECT_EQ(rig.Column(2), (std::array<int, 11>{0, 1, 3, 0, 0, 3, 0, 0, 1, 5, 0}));
    EXPECT_TRUE(rig.session.program_modified);

    const auto dialog = rig.Open(2);
    EXPECT_EQ(dialog->time_box_text[0], "00");
    EXPECT_EQ(dialog->time_box_text[1], "30");
    EXPECT_EQ(dialog->time_box_text[5], "015.0");
    EXPECT_EQ(dialog->time_base, (std::array<int, 4>{kMinSec, 0, kSec, 0}));
    EXPECT_EQ(dialog->mode_grid_row, 4);
    EXPECT_EQ(dialog->picture_key, "AsyncTimer");
    EXPECT_TRUE(dialog->value_frame_visible[2]);
    EXPECT_EQ(dialog->value_frame_caption[0], kTimerSpOnId);
    EXPECT_FALSE(dialog->Edited());
}

TEST(TimerDialogSave, PresetTwoBaseIsStoredOnlyInModeD) {
    TimerRig rig;
    rig.StoreTimer(0, 0, kSec, {0, 0, 5, 0}, {0, 0, 2, 0});
    const auto dialog = rig.Open(0);
    EXPECT_FALSE(dialog->value_frame_visible[2]);
    // Button 7 puts the hidden preset 2 in MM:SS, which also resets it to 00:01. OK in mode A
    // keeps the stored base but writes the digits 0, 0, 0, 1 over the old 002.0.
    dialog->ClickTimeBase(7);
    dialog->Ok();
    EXPECT_EQ(rig.Row(1, 0), 0);
    // Its digits come from the hidden boxes all the same.
    EXPECT_EQ(rig.Row(9, 0), 0);
    EXPECT_EQ(rig.Row(10, 0), 1);
}

// Opens on a timer with two fields and changes to one with bytes out of range, so leftovers of the
// first would show. Mode 9 and base 7 fall back to the first choice, and digits above 9 show as 9:
// {12, 0, 0, 200} reads 900.9.
TEST(TimerDialogSave, OutOfRangeStoredValuesShowAsFirstChoice) {
    TimerRig rig;
    rig.StoreTimer(0, 3, 0x12, {1, 2, 3, 4}, {5, 6, 7, 8});
    rig.StoreTimer(1, 9, 0x57, {12, 0, 0, 200}, {0, 0, 0, 0});
    const auto first = rig.Open(0);
    first->SelectBlock(1);
    EXPECT_EQ(first->mode_grid_row, 1);
    EXPECT_EQ(first->time_base[0], kSec);
    EXPECT_EQ(first->time_box_text[0], "900.9");
    EXPECT_EQ(first->time_box_text[1], "");  // nothing of T1 stays
    EXPECT_FALSE(first->value_frame_visible[2]);
    EXPECT_EQ(first->value_frame_caption[0], kTimerSpId);
    EXPECT_EQ(first->picture_key, "OnDelayTimer");
}

// The preset flag follows the stored digits, not the time they stand for. Going from 005.0 s to
// 00:50 keeps 0, 0, 5, 0 and therefore sets the base flag alone, although the preset is now 50 s.
TEST(TimerDialogSave, ChangeFlagsFollowWhatChanged) {
    struct Case {
        const char* name;
        void (*edit)(TimerDialog&);
        bool base_changed;
        bool preset_changed;
    };
    const Case cases[] = {
        {"same digits", [](TimerDialog& d) { Type(d, 0, "5"); }, false, false},
        {"a digit", [](TimerDialog& d) { Type(d, 0, "6"); }, false, true},
        {"a base", [](TimerDialog& d) { d.ClickTimeBase(1); }, true, false},
    };
    for (const Case& c : cases) {
        TimerRig rig;
        // 005.0 s; shown in MM:SS its digits would read 00:50.
        rig.StoreTimer(4, 0, kSec, {0, 0, 5, 0}, {0, 0, 0, 0});
        const auto dialog = rig.Open(4);
        c.edit(*dialog);
        if (c.base_changed) {
            Type(*dialog, 0, "00");
            Type(*dialog, 1, "50");
        }
        dialog->Ok();
        EXPECT_EQ(rig.simulation.timer_base_changed[4], c.base_changed) << c.name;
        EXPECT_EQ(rig.simulation.timer_preset_changed[4], c.preset_changed) << c.name;
    }
}

// Choosing the current row marks the dialog as edited but keeps the presets. Another row sets both
// to the smallest value of their own base: 00:01 in MM:SS and 000.1 in seconds.
TEST(TimerDialogGrid, ChoosingAnotherRowResetsBothPresets) {
    TimerRig rig;
    rig.StoreTimer(0, 3, 0x01, {0, 1, 3, 0}, {0, 4, 2, 5});
    const auto dialog = rig.Open(0);
    dialog->ChooseModeRow(4);  // the current row: a click only
    EXPECT_EQ(dialog->time_box_text[0], "01");
    EXPECT_EQ(dialog->time_box_text[5], "042.5");
    EXPECT_TRUE(dialog->Edited());

    dialog->ChooseModeRow(0);  // the header
    EXPECT_EQ(dialog->mode_grid_row, 4);

    dialog->ChooseModeRow(2);
    EXPECT_EQ(dialog->mode_grid_row, 2);
    EXPECT_EQ(dialog->time_box_text[0], "00");
    EXPECT_EQ(dialog->time_box_text[1], "01");
    EXPECT_EQ(dialog->time_box_text[5], "000.1");
    EXPECT_EQ(dialog->time_base[0], kMinSec);  // the bases stay
    EXPECT_FALSE(dialog->value_frame_visible[2]);
    EXPECT_EQ(dialog->value_frame_caption[0], kTimerSpId);
    EXPECT_EQ(dialog->picture_key, "OffDelayTimer");
}

// Values embedded in soft text messages go when a save takes their timer out of mode D, whether by
// OK or by Yes at the prompt. Values of other timers stay.
TEST(TimerDialogSave, LeavingModeDRemovesTheTimersEmbeddedValues) {
    struct Case {
        const char* name;
        int t1_mode;
        int t3_mode;
        void (*steps)(TimerRig&, TimerDialog&);
        bool t1_removed;
        bool t3_removed;
    };
    const Case cases[] = {
        {"D to A", 0, 3,
         [](TimerRig&, TimerDialog& d) {
             d.ChooseModeRow(1);
             d.Ok();
         },
         false, true},
        {"A to D", 0, 0,
         [](TimerRig&, TimerDialog& d) {
             d.ChooseModeRow(4);
             d.Ok();
         },
         false, false},
        {"T1 in D, then T3 in A, then OK", 3, 0,
         [](TimerRig&, TimerDialog& d) {
             // T1 in mode D is shown on the way back to T3. OK must judge T3 by its own stored
             // mode A and not by the mode seen last, or it would remove T3's values.
             d.SelectBlock(0);
             d.SelectBlock(2);
             d.SetLocked(true);
             d.Ok();
         },
         false, false},
        {"D to A, then Yes to the prompt", 0, 3,
         [](TimerRig& rig, TimerDialog& d) {
             d.ChooseModeRow(1);
             rig.messages.Script({MsgAnswer::Yes});
             d.SelectBlock(0);
         },
         false, true},
    };
    for (const Case& c : cases) {
        TimerRig rig;
        rig.StoreTimer(0, c.t1_mode, kSec, {0, 0, 1, 0}, {0, 0, 2, 0});
        rig.StoreTimer(2, c.t3_mode, kSec, {0, 0, 1, 0}, {0, 0, 2, 0});
        rig.EmbedTimerValue(0, 0, 0);    // X1: T1
        rig.EmbedTimerValue(15, 12, 2);  // X16: T3
        // A second value in the same message checks that removal does not stop at the first one
        // found.
        rig.EmbedTimerValue(15, 24, 2);
        const auto dialog = rig.Open(2);
        c.steps(rig, *dialog);
        EXPECT_EQ(!rig.Embedded(0, 0), c.t1_removed) << c.name;
        EXPECT_EQ(!rig.Embedded(15, 12), c.t3_removed) << c.name;
        EXPECT_EQ(!rig.Embedded(15, 24), c.t3_removed) << c.name;
    }
}

class TimerRunMode : public testing::Test {
protected:
    TimerRunMode() { rig.session.simulation_running = true; }
    TimerRig rig;
};

// In run mode the presets can be edited unless the timer's lock flag is set; mode, bases and
// comment cannot.
TEST_F(TimerRunMode, ControlsOfTheMode) {
    rig.Row(0, 1) = 0x02;  // T2 Locked
    const auto open = rig.Open(0);
    EXPECT_EQ(open->controls, FrameControlsFor(DialogMode::Run));
    EXPECT_FALSE(open->controls.ok_enabled);
    EXPECT_FALSE(open->mode_grid_enabled);
    EXPECT_FALSE(open->time_base_enabled);
    EXPECT_FALSE(open->comment_enabled);
    EXPECT_TRUE(open->presets_enabled);
    EXPECT_FALSE(open->Edited());
    EXPECT_FALSE(rig.Open(1)->presets_enabled);
}

// A visible preset typed as zero blocks the update. An empty box does not, and neither does a zero
// in preset 2 while the mode hides it.
TEST_F(TimerRunMode, UpdateWaitsForPresetsThatAreNotZero) {
    struct Case {
        const char* name;
        int mode;
        int bases;
        int box;
        const char* typed;
        bool enabled;
    };
    const Case cases[] = {
        {"P1 zero", 0, kSec, 0, "0", false},    {"P1 empty", 0, kSec, 0, "", true},
        {"P1 set", 0, kSec, 0, "0.5", true},    {"P1 00:00", 0, kMinSec, 1, "0", false},
        {"D, P2 zero", 3, kSec, 5, "0", false}, {"A, hidden P2 zero", 0, kSec, 5, "0", true},
    };
    for (const Case& c : cases) {
        rig.StoreTimer(0, c.mode, c.bases, {0, 0, 0, 0}, {0, 0, 1, 0});
        // Starts preset 1 at 001.0, so in the preset 2 cases nothing but the typed box can block.
        // The MM:SS case keeps 00:00 and tests the two fields together.
        if (c.bases == kSec) rig.Row(5, 0) = 1;
        const auto dialog = rig.Open(0);
        Type(*dialog, c.box, c.typed);
        EXPECT_EQ(dialog->controls.ok_enabled, c.enabled) << c.name;
    }
}

TEST_F(TimerRunMode, UpdateWritesConvertsAndStaysOpen) {
    rig.StoreTimer(3, 0, kSec, {0, 1, 0, 0});
    rig.simulation.timer_preset1[3] = 10;
    const auto dialog = rig.Open(3);
    Type(*dialog, 0, "25");
    // False because the dialog stays open, not because the update failed: the digits 0, 2, 5, 0
    // are stored and the running preset becomes 25 seconds.
    EXPECT_FALSE(dialog->Ok());
    EXPECT_TRUE(rig.dialogs.timer_form_loaded);
    EXPECT_TRUE(rig.session.program_modified);
    EXPECT_EQ(rig.Row(4, 3), 2);
    EXPECT_EQ(rig.Row(5, 3), 5);
    EXPECT_FLOAT_EQ(rig.simulation.timer_preset1[3], 25.0f);
    EXPECT_TRUE(rig.simulation.timer_preset_changed[3]);
}

// Phase 2 counts against preset 2 and shows under off time in that preset's base: 75 s reads
// 01:15. Elapsed time is held at the preset before it is formatted, so 42.7 s against 30 s shows
// 030.0. The side not being timed shows zero in its own base.
TEST(TimerRunView, ElapsedTimeInTheBaseOfThePresetBeingTimed) {
    struct Case {
        const char* name;
        int mode;
        int bases;
        int phase;
        float elapsed;
        float preset1;
        float preset2;
        const char* on_left;
        const char* on_right;
        const char* off_left;
        const char* off_right;
    };
    const Case cases[] = {
        {"MM:SS", 0, kMinSec, 0, 125.4f, 600, 0, "02", "05", "000.0", ""},
        {"HH:MM", 0, kHourMin, 1, 3720, 7200, 0, "01", "02", "000.0", ""},
        {"rounded before the split", 0, kMinSec, 0, 119.6f, 600, 0, "02", "00", "000.0", ""},
        {"past the preset", 0, kSec, 0, 42.7f, 30, 0, "030.0", "", "000.0", ""},
        {"phase 2", 3, kSec | (kMinSec << 4), 2, 75, 5, 600, "000.0", "", "01", "15"},
        {"phase 2 held", 3, kSec | (kMinSec << 4), 2, 75, 5, 60, "000.0", "", "01", "00"},
    };
    for (const Case& c : cases) {
        TimerRig rig;
        rig.StoreTimer(6, c.mode, c.bases, {});
        rig.simulation.timer_phase[6] = static_cast<uint8_t>(c.phase);
        rig.simulation.timer_elapsed[6] = c.elapsed;
        rig.simulation.timer_preset1[6] = c.preset1;
        rig.simulation.timer_preset2[6] = c.preset2;
        const TimerRunView view =
            BuildTimerRunView(rig.program, rig.simulation, rig.network, 6, c.bases, '.');
        EXPECT_EQ(view.on_time.value.left.View(), c.on_left) << c.name;
        EXPECT_EQ(view.on_time.value.right.View(), c.on_right) << c.name;
        EXPECT_EQ(view.off_time.value.left.View(), c.off_left) << c.name;
        EXPECT_EQ(view.off_time.value.right.View(), c.off_right) << c.name;
        EXPECT_EQ(view.off_time.enabled, c.mode == 3) << c.name;
    }
}

// The two sides have different layouts here: on time is one wide box in seconds, off time two
// narrow ones in MM:SS. As with preset 2, the left field of off time has the higher number, so 30
// s puts "00" in box 7 and "30" in box 6.
TEST(TimerRunView, PhaseTwoZeroesOnTimeInItsOwnLayout) {
    TimerRig rig;
    rig.session.simulation_running = true;
    rig.StoreTimer(0, 3, kSec | (kMinSec << 4), {0, 0, 5, 0}, {0, 1, 0, 0});
    const auto dialog = rig.Open(0);
    rig.simulation.timer_phase[0] = 2;
    rig.simulation.timer_elapsed[0] = 30;
    rig.simulation.timer_preset2[0] = 60;
    dialog->UpdateFieldsInRunTime(rig.Row(1, 0));
    EXPECT_EQ(dialog->time_box_text[2], "000.0");
    EXPECT_FALSE(dialog->time_box_visible[3]);
    EXPECT_FALSE(dialog->separator_visible[1]);
    EXPECT_EQ(dialog->time_box_width[2], kSingleBoxWidth);
    EXPECT_EQ(dialog->time_base[1], kSec);
    EXPECT_EQ(dialog->time_box_text[7], "00");
    EXPECT_EQ(dialog->time_box_text[6], "30");
    EXPECT_TRUE(dialog->time_box_visible[6]);
    EXPECT_EQ(dialog->time_box_width[7], kFieldBoxWidth);
    EXPECT_EQ(dialog->time_base[3], kMinSec);
    EXPECT_TRUE(dialog->value_frame_enabled[3]);
    // The presets themselves stay as shown.
    EXPECT_EQ(dialog->time_box_text[0], "005.0");
    EXPECT_FALSE(dialog->Edited());
}

// The refresh runs at every screen frame: it uses the separator read at the show and asks for it
// no more.
TEST(TimerRunView, RefreshKeepsTheSeparatorOfTheShow) {
    TimerRig rig;
    rig.session.simulation_running = true;
    int reads = 0;
    // Counts how often the dialog asks for the separator; installed before the dialog opens so
    // that the reads of the show are counted too.
    rig.services.decimal_separator = [&rig, &reads] {
        ++reads;
        return rig.decimal_separator;
    };
    rig.decimal_separator = ",";
    rig.StoreTimer(0, 0, kSec, {0, 0, 5, 0});
    const auto dialog = rig.Open(0);
    rig.simulation.timer_elapsed[0] = 2;
    rig.simulation.timer_preset1[0] = 5;
    const int after_show = reads;
    rig.decimal_separator = ".";
    for (int refresh = 0; refresh < 3; ++refresh) dialog->UpdateFieldsInRunTime(rig.Row(1, 0));
    EXPECT_EQ(reads, after_show);
    EXPECT_EQ(dialog->time_box_text[2], "002,0");
    EXPECT_TRUE(dialog->KeyPress(0, U'.'));  // the key filter reads it afresh
}

// Off time keeps the layout of preset 2's stored base, here HH:MM, even in a mode that does not
// use it.
TEST(TimerRunView, ModesAToCShowOffTimeZeroedAndDisabled) {
    TimerRig rig;
    rig.session.simulation_running = true;
    rig.StoreTimer(0, 1, kSec | (kHourMin << 4), {0, 0, 5, 0}, {0, 1, 0, 0});
    const auto dialog = rig.Open(0);
    EXPECT_EQ(dialog->time_box_text[2], "000.0");
    EXPECT_EQ(dialog->time_box_text[7], "00");
    EXPECT_EQ(dialog->time_box_text[6], "00");
    EXPECT_FALSE(dialog->value_frame_enabled[3]);
    rig.simulation.timer_elapsed[0] = 2;
    rig.simulation.timer_preset1[0] = 5;
    dialog->UpdateFieldsInRunTime(rig.Row(1, 0));
    EXPECT_EQ(dialog->time_box_text[2], "002.0");
    EXPECT_FALSE(dialog->value_frame_enabled[3]);
}

TEST(TimerRunView, StatusLines) {
    TimerRig rig;
    // Builds a new view at each call, so the lines below see the state just set.
    const auto view = [&rig] {
        return BuildTimerRunView(rig.program, rig.simulation, rig.network, 4, 0, '.');
    };
    EXPECT_EQ(view().trigger_id, kTriggerUnconnectedId);
    EXPECT_EQ(view().reset_id, kResetUnconnectedId);
    EXPECT_EQ(view().output_id, kOutputNotActiveId);

    rig.network.timer_trigger_coils[4] = 7;
    rig.network.timer_reset_coils[4] = 8;
    rig.simulation.coil_group_states[7] = 1;
    rig.simulation.signal_image[72 + 4] = 1;
    EXPECT_EQ(view().trigger_id, kTriggerActiveId);
    EXPECT_EQ(view().reset_id, kResetNotActiveId);
    EXPECT_EQ(view().output_id, kOutputActiveId);

    rig.simulation.coil_group_states[8] = 1;
    // A coil number outside the tables reads as connected but not active; "unconnected" is kept
    // for a timer without a coil.
    rig.network.timer_trigger_coils[4] = 9999;  // no group of the tables
    EXPECT_EQ(view().reset_id, kResetActiveId);
    EXPECT_EQ(view().trigger_id, kTriggerNotActiveId);

    // The timers are 0 to 15, so index 16 gives an empty view and reads no table.
    EXPECT_EQ(BuildTimerRunView(rig.program, rig.simulation, rig.network, 16, 0, '.'),
              TimerRunView{});
}

}  // namespace
}  // namespace plinkqv
