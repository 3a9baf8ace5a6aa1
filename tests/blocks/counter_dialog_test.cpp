/*
 * Drives the counter dialog against an in-memory program, session and simulation, and checks what
 * it shows and what it writes back. A test fills the rig first, because the dialog takes its
 * starting values from there on Activate; it then edits through the dialog's methods and ends with
 * Ok, Save or Cancel. Results are read from the rig, which the dialog changes through the shared
 * services. Many tests run a table of cases with a new rig for each, so no case inherits another's
 * state.
 */
#include "blocks/counter_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/blocks/dialog_services_rig.h"
#include "tests/support/document_fixtures.h"

namespace plinkqv {
namespace {

using test::SameDocument;

// Zero-based index into the per-counter arrays. The ladder cells hold one-based numbers, so
// helpers such as SetCoil are given kC3 + 1 = 3 for the same counter.
constexpr int kC3 = 2;  // the counter most tests show

struct CounterRig : test::DialogServicesRig {
    // The mode and the counter are set here, before a test can build its dialog. Without an
    // argument the rig is in edit mode.
    explicit CounterRig(bool running = false) {
        session.simulation_running = running;
        dialogs.current_counter = kC3;
    }
    // Returns a reference, so tests can both seed and inspect the stored byte. Row 0 holds the
    // flag bits, and rows 1 to 4 hold the preset's digits.
    uint8_t& Row(int row, int counter = kC3) {
        return program.counter_params[static_cast<size_t>(CounterIndex(row, counter))];
    }
    // Digits go in most significant first: {0, 0, 1, 2} is a preset of 12. Nothing limits them to
    // 0 to 9, which lets a test store invalid digits.
    void StorePreset(std::array<uint8_t, 4> digits, int counter = kC3) {
        for (int row = 1; row <= 4; ++row) Row(row, counter) = digits[static_cast<size_t>(row - 1)];
    }
    std::array<uint8_t, 4> Preset(int counter = kC3) {
        return {Row(1, counter), Row(2, counter), Row(3, counter), Row(4, counter)};
    }
};

TEST(CounterDialog, SetPointIsStoredAsFourDigitsAndShownAgain) {
    struct Case {
        const char* typed;
        std::array<uint8_t, 4> stored;
        const char* shown;
    };
    // Short input is right-aligned when stored: "7" becomes 0, 0, 0, 7 and comes back as "0007".
    // The range ends at 9999, the largest value four digits can hold.
    for (const Case& c : {Case{"7", {0, 0, 0, 7}, "0007"}, Case{"150", {0, 1, 5, 0}, "0150"},
                          Case{"9999", {9, 9, 9, 9}, "9999"}}) {
        SCOPED_TRACE(c.typed);
        CounterRig rig;
        {
            CounterDialog dialog(rig.services);
            dialog.Activate();
            EXPECT_EQ(dialog.set_point, "0000");
            // Empties the box before the typed text goes in, and shows that an empty text is
            // accepted while editing.
            EXPECT_EQ(dialog.EditSetPoint("").text, "");
            dialog.EditSetPoint(c.typed);
            EXPECT_TRUE(dialog.Ok());
            EXPECT_FALSE(rig.dialogs.counter_form_loaded);
        }
        EXPECT_EQ(rig.Preset(), c.stored);
        EXPECT_TRUE(rig.session.program_modified);
        EXPECT_TRUE(rig.messages.messages.empty());
        // A second dialog on the same rig proves the value made the round trip through the
        // program, since it shares nothing else with the first.
        CounterDialog again(rig.services);
        again.Activate();
        EXPECT_EQ(again.set_point, c.shown);
    }
}

TEST(CounterDialog, ZeroSetPointIsRefusedInEditMode) {
    // An empty box counts as zero, just like "0" and "0000".
    for (const char* typed : {"", "0", "0000"}) {
        SCOPED_TRACE(typed);
        CounterRig rig;
        // A nonzero preset makes an unwanted write visible: if 0000 were stored, the comparison
        // with the copy taken below would fail.
        rig.StorePreset({0, 0, 1, 2});
        const LadderProgram before = rig.program;
        CounterDialog dialog(rig.services);
        dialog.Activate();
        dialog.EditSetPoint("");
        dialog.EditSetPoint(typed);
        EXPECT_FALSE(dialog.Ok());
        // ASSERT rather than EXPECT, because the lines below index the first message and must not
        // run on an empty list.
        ASSERT_EQ(rig.messages.messages.size(), 1u);
        EXPECT_EQ(rig.messages.messages[0].text,
                  "Preset count value of counter should not be zero.");
        EXPECT_EQ(rig.messages.messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(rig.messages.messages[0].title, "P-LINK QV");
        EXPECT_TRUE(SameDocument(rig.program, before));
        EXPECT_FALSE(rig.session.program_modified);
        EXPECT_TRUE(rig.dialogs.counter_form_loaded);
        // The refused entry still counts as an edit, and the form stays loaded so the user can
        // correct it.
        EXPECT_TRUE(dialog.Edited());
    }
}

TEST(CounterDialog, SaveWritesLockedAndRetentiveBitsOnly) {
    struct Case {
        uint8_t before;
        bool locked;
        bool retentive;
        uint8_t after;
    };
    // Locked is 0x02 and retentive is 0x10; the other bits must survive. Setting both turns 0x01
    // into 0x13, and clearing both turns 0xFF into 0xED. The last case clears one bit while
    // setting the other: 0x10 becomes 0x02.
    for (const Case& c : {Case{0x01, true, true, 0x13}, Case{0xFF, false, false, 0xED},
                          Case{0x10, true, false, 0x02}}) {
        SCOPED_TRACE(static_cast<int>(c.before));
        CounterRig rig;
        rig.Row(0) = c.before;
        // Ok in edit mode refuses a zero set point, so a nonzero preset is needed for the flags to
        // be written at all.
        rig.StorePreset({0, 0, 0, 1});
        CounterDialog dialog(rig.services);
        dialog.Activate();
        dialog.SetLocked(c.locked);
        dialog.ClickRetentive(c.retentive);
        EXPECT_TRUE(dialog.Ok());
        EXPECT_EQ(rig.Row(0), c.after);
    }
}

TEST(CounterDialog, RetentiveChangeZeroesTheCountOnlyOutsideASimulation) {
    struct Case {
        const char* name;
        bool running;
        bool toggle;
        int16_t count;
    };
    // Only the first case may lose its count of 42. The second shows that saving alone does not
    // reset it, the third that a running simulation keeps its count even though the retentive bit
    // changes.
    for (const Case& c :
         {Case{"edit, toggled", false, true, 0}, Case{"edit, kept", false, false, 42},
          Case{"run, toggled", true, true, 42}}) {
        SCOPED_TRACE(c.name);
        CounterRig rig(c.running);
        rig.Row(0) = 0x10;
        rig.StorePreset({0, 0, 0, 5});
        rig.simulation.counter_values[kC3] = 42;
        CounterDialog dialog(rig.services);
        dialog.Activate();
        if (c.toggle) dialog.ClickRetentive(false);
        // The edit methods work even where the controls are disabled: in the running case the
        // comment and the retentive change are still saved.
        dialog.EditComment("pump");
        // Save is called directly, so the outcome does not depend on whether Ok is enabled in run
        // mode.
        dialog.Save();
        EXPECT_EQ(rig.simulation.counter_values[kC3], c.count);
        EXPECT_EQ(rig.Row(0), c.toggle ? 0x00 : 0x10);
        EXPECT_EQ(rig.program.comments_c[kC3], "pump");
    }
}

TEST(CounterDialog, RunModeUpdateFollowsTheSetPointAndRebuildsThePresets) {
    CounterRig rig(true);
    rig.StorePreset({0, 0, 0, 5});
    // The simulation has its own preset as a plain number, beside the digits in the program. Both
    // start at 5 so that the update can be seen to change both.
    rig.simulation.counter_presets[kC3] = 5;
    CounterDialog dialog(rig.services);
    dialog.Activate();
    EXPECT_FALSE(dialog.controls.ok_enabled);
    EXPECT_EQ(dialog.controls.ok_caption_id, kUpdateCaptionId);

    // The text differs from a stored 5, but the button stays disabled because zero is not a usable
    // preset. Run mode thus blocks zero through the button, where edit mode shows a message.
    dialog.EditSetPoint("0000");
    EXPECT_FALSE(dialog.controls.ok_enabled);
    EXPECT_FALSE(dialog.Ok());  // a disabled "&Update" applies nothing
    EXPECT_EQ(rig.Preset(), (std::array<uint8_t, 4>{0, 0, 0, 5}));
    EXPECT_FALSE(rig.session.program_modified);
    dialog.EditSetPoint("0012");
    EXPECT_TRUE(dialog.controls.ok_enabled);
    dialog.EditSetPoint("");
    EXPECT_FALSE(dialog.controls.ok_enabled);
    dialog.EditSetPoint("0012");

    // The result of Ok tells whether the dialog closed, not whether values were applied. It is
    // false here after a successful update, as it was above when nothing was applied.
    EXPECT_FALSE(dialog.Ok());  // stays open
    EXPECT_TRUE(rig.dialogs.counter_form_loaded);
    // The digits 0, 0, 1, 2 are combined into the number 12 for the simulation.
    EXPECT_EQ(rig.simulation.counter_presets[kC3], 12);
    EXPECT_EQ(rig.Preset(), (std::array<uint8_t, 4>{0, 0, 1, 2}));
    EXPECT_TRUE(rig.session.program_modified);
    EXPECT_TRUE(rig.messages.messages.empty());
}

TEST(CounterDialog, LeavingTheSetPointRewritesItInFourDigits) {
    struct Case {
        bool running;
        const char* typed;
        const char* left;
        bool ok_enabled;
    };
    // Leaving pads to four digits, and an empty box becomes "0000". That text leaves Ok enabled in
    // edit mode, where zero is refused on the click, but disabled in run mode.
    for (const Case& c : {Case{false, "5", "0005", true}, Case{false, "", "0000", true},
                          Case{true, "", "0000", false}, Case{true, "12", "0012", true}}) {
        SCOPED_TRACE(c.typed);
        CounterRig rig(c.running);
        CounterDialog dialog(rig.services);
        dialog.Activate();
        dialog.EditSetPoint("");
        dialog.EditSetPoint(c.typed);
        dialog.LeaveSetPoint();
        EXPECT_EQ(dialog.set_point, c.left);
        EXPECT_EQ(dialog.controls.ok_enabled, c.ok_enabled);
    }
}

TEST(CounterDialog, ControlsFollowTheModeAndTheLockedBit) {
    struct Case {
        bool running;
        bool locked;
        bool own_controls;  // comment frame and Retentive
        bool set_point;
    };
    // The lock matters only in run mode, where it also disables the set point. The comment frame
    // and Retentive depend on the mode alone, so a locked counter is still fully editable in edit
    // mode.
    for (const Case& c : {Case{false, true, true, true}, Case{true, false, false, true},
                          Case{true, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.running << c.locked);
        CounterRig rig(c.running);
        rig.Row(0) = c.locked ? 0x02 : 0x00;
        CounterDialog dialog(rig.services);
        dialog.Activate();
        EXPECT_EQ(dialog.comment_frame_enabled, c.own_controls);
        EXPECT_EQ(dialog.retentive_enabled, c.own_controls);
        EXPECT_EQ(dialog.set_point_enabled, c.set_point);
        EXPECT_EQ(dialog.controls,
                  FrameControlsFor(c.running ? DialogMode::Run : DialogMode::Edit));
        // Loading the stored values must not count as an edit.
        EXPECT_FALSE(dialog.Edited());
    }
}

TEST(CounterDialog, StoredDigitsAboveNineShowAsNine) {
    CounterRig rig;
    // Each digit is limited on its own with no carry: 12 and 255 both show as 9, while 3 and 0
    // stay, giving "9390".
    rig.StorePreset({12, 3, 255, 0});
    rig.Row(0) = 0x10;
    rig.program.comments_c[kC3] = "belt";
    CounterDialog dialog(rig.services);
    dialog.Activate();
    EXPECT_EQ(dialog.set_point, "9390");
    EXPECT_TRUE(dialog.retentive);
    EXPECT_EQ(dialog.comment, "belt");
}

TEST(CounterDialog, ScansShowUseAndCoils) {
    struct Case {
        const char* name;
        uint8_t contact;  // 0: none
        uint8_t coil;     // coil function of C3, 0: none
        bool used;
        std::array<bool, 3> status;  // count, reset, direction
    };
    // A contact marks the counter as used but sets no input status; a coil does both, in the entry
    // for its function. An empty status list means three times false.
    for (const Case& c : {Case{"reset coil only", 0, CoilReset, true, {false, true, false}},
                          Case{"normally closed contact", 'C' + NcCodeOffset, 0, true, {}},
                          Case{"count coil", 0, CoilCount, true, {true, false, false}},
                          Case{"nothing", 0, 0, false, {}}}) {
        SCOPED_TRACE(c.name);
        CounterRig rig;
        // C4 has a contact and a direction coil in every case, so the "nothing" case fails if the
        // scan matches the letter without comparing the number.
        rig.SetContact(0, 1, 'C', 4);  // another counter
        rig.SetCoil(0, CoilDirection, 'C', 4);
        // The elements sit away from the first line and column, so a scan that stopped early would
        // miss them.
        if (c.contact) rig.SetContact(7, 2, c.contact, kC3 + 1);
        if (c.coil) rig.SetCoil(9, c.coil, 'C', kC3 + 1);
        CounterDialog dialog(rig.services);
        dialog.Activate();
        EXPECT_EQ(dialog.used_in_program, c.used);
        EXPECT_EQ(dialog.input_status, c.status);
    }
}

TEST(CounterDialog, RunViewShowsTheCountTheOutputAndEachCoil) {
    struct Case {
        int16_t count;
        int16_t output;
        int16_t count_group, reset_group, direction_group;
        const char* count_text;
        std::array<const char*, 4> lines;  // output, count, reset, direction
    };
    // Groups 3 and 4 are on; 300 lies outside the state tables.
    const Case cases[] = {
        {42,
         1,
         NoGroup,
         5,
         4,
         "0042",
         {"Output: Active", "Count: Unconnected", "Reset: Not Active", "Direction: Active (down)"}},
        {0,
         0,
         3,
         NoGroup,
         NoGroup,
         "0000",
         {"Output: Not Active", "Count: Active", "Reset: Unconnected", "Direction: Unconnected"}},
        {9999,
         0,
         300,
         4,
         5,
         "9999",
         {"Output: Not Active", "Count: Not Active", "Reset: Active",
          "Direction: Not Active (up)"}},
    };
    // An input without a group reads "Unconnected", one whose group is off "Not Active". Group 300
    // must also give "Not Active" instead of an out-of-range read. Direction adds its sense: group
    // 4 is on, so it counts down; group 5 is off, so up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count_text);
        CounterRig rig(true);
        rig.simulation.counter_values[kC3] = c.count;
        // The output comes from the signal image, not from the count: for C3 the entry is 104 + 2
        // = 106.
        rig.simulation.signal_image[104 + kC3] = c.output;
        rig.simulation.coil_group_states[3] = 1;
        rig.simulation.coil_group_states[4] = 1;
        rig.network.counter_count_coils[kC3] = c.count_group;
        rig.network.counter_reset_coils[kC3] = c.reset_group;
        rig.network.counter_direction_coils[kC3] = c.direction_group;
        CounterDialog dialog(rig.services);
        dialog.Activate();
        const CounterRunView view = dialog.UpdateFieldsInRunTime();
        EXPECT_EQ(view.count.View(), c.count_text);
        EXPECT_EQ(rig.texts.Text(view.output_id), c.lines[0]);
        EXPECT_EQ(rig.texts.Text(view.count_id), c.lines[1]);
        EXPECT_EQ(rig.texts.Text(view.reset_id), c.lines[2]);
        EXPECT_EQ(rig.texts.Text(view.direction_id), c.lines[3]);
        // The dialog's view must equal the one computed directly from the simulation and network,
        // so the two cannot drift apart.
        EXPECT_EQ(view, CounterRunViewOf(rig.simulation, rig.network, kC3));
    }
}

// The frame's comment and numeric-box rules and Cancel, as the counter dialog meets them.
TEST(CounterDialog, BoxesFilterWholeEditsAndCancelDropsThem) {
    CounterRig rig;
    rig.StorePreset({0, 0, 0, 4});
    // A retentive change saved in edit mode would zero this count, so 42 surviving shows that
    // Cancel did not apply the click.
    rig.simulation.counter_values[kC3] = 42;
    const LadderProgram before = rig.program;
    CounterDialog dialog(rig.services);
    dialog.Activate();

    // One bad character rejects the whole edit and the old text stays; it is not reduced to "12".
    // The comment box below differs: it drops the comma and the ampersand and keeps "abc".
    EXPECT_EQ(dialog.EditSetPoint("12x").text, "0004");  // a paste over the whole text
    EXPECT_EQ(dialog.EditSetPoint("00045").text, "0004");
    EXPECT_EQ(dialog.set_point, "0004");
    EXPECT_FALSE(dialog.Edited());

    EXPECT_EQ(dialog.EditComment("a,b&c").text, "abc");
    EXPECT_EQ(dialog.comment, "abc");
    EXPECT_TRUE(dialog.Edited());
    dialog.EditSetPoint("0009");
    dialog.ClickRetentive(true);
    dialog.SetLocked(true);

    dialog.Cancel();
    EXPECT_FALSE(rig.dialogs.counter_form_loaded);
    EXPECT_TRUE(SameDocument(rig.program, before));
    EXPECT_FALSE(rig.session.program_modified);
    EXPECT_EQ(rig.simulation.counter_values[kC3], 42);
    EXPECT_TRUE(rig.messages.messages.empty());
}

}  // namespace
}  // namespace plinkqv
