/*
 * Drives the logic of the compare counter dialog without a window and checks what it reads from
 * and writes to the parameter rows of a block. Row 0 holds flags (0x01 used, 0x02 locked, 0x08
 * reference), rows 1 to 4 the reference digits from the thousands down, row 5 the counters and row
 * 6 the operator. In edit mode Ok() stores the block, runs the program check and reports that the
 * dialog may close; in run mode it stores without the check and the dialog stays open.
 */
#include "blocks/compare_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/blocks/dialog_services_rig.h"
#include "tests/support/document_fixtures.h"

namespace plinkqv {
namespace {

using test::SameDocument;

constexpr int kP3 = 2;                                   // the compare counter most tests show
constexpr int kAbsValue = 0;                             // F2's list index of the reference count
// Entry 0 of the list is the reference, so counters are shifted by one: C8 is counter 7 and entry
// 8.
constexpr int F2Of(int counter) { return counter + 1; }  // F2's list index of a counter (0-based)

// A rig set to P3, in run mode if asked. on_check captures this, so a rig must not be copied or
// moved: the copy's check would mark the block in the first rig.
struct CompareRig : test::DialogServicesRig {
    explicit CompareRig(bool running = false) {
        session.simulation_running = running;
        dialogs.current_compare = kP3;
        // The program check marks the block used, as its contact in the ladder would.
        on_check = [this] { Row(0) |= 0x01; };
    }
    // Refers to the live program, so it serves both to prepare a block and to read what was
    // stored.
    uint8_t& Row(int row, int block = kP3) {
        return program.compare_params[static_cast<size_t>(CompareIndex(row, block))];
    }
    std::array<uint8_t, 4> Digits(int block = kP3) {
        return {Row(1, block), Row(2, block), Row(3, block), Row(4, block)};
    }
    // P3 compares C3 with the reference 150 by "<="; used, not locked.
    void StoreAbs150() {
        // The reference bit 0x08 plus the used bit 0x01.
        Row(0) = 0x09;
        Row(1) = 0, Row(2) = 1, Row(3) = 5, Row(4) = 0;
        Row(5) = 2;
        Row(6) = 3;
    }
};

TEST(CompareDialog, SaveStoresOperandsAndReferenceAndShowsThemAgain) {
    // For two counters row5 packs F2 * 16 + F1, so C3 with C8 is 7 * 16 + 2 = 114. Against the
    // reference it holds F1 alone, 2 for C3.
    struct Case {
        const char* name;
        int f1, f2, op;
        uint8_t row5;
        bool reference_bit;
        std::array<uint8_t, 4> digits;
        const char* reference_shown;
        const char* f2_label;
    };
    const Case cases[] = {
        {"C3 > C8", 2, F2Of(7), 0, 114, false, {0, 0, 0, 0}, "0", "C8 :- 0007"},
        {"C3 <> Abs 150", 2, kAbsValue, 5, 2, true, {0, 1, 5, 0}, "150", "AbsVsl :-  0150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompareRig rig;
        {
            CompareDialog dialog(rig.services);
            dialog.Activate();
            dialog.ClickF1(c.f1);
            dialog.ClickOperator(c.op);
            // Typed before F2 is chosen. With C8 as F2 the 150 is not stored: the digits become
            // zero and the reference reads "0" when loaded again.
            dialog.EditReference("150");
            dialog.ClickF2(c.f2);
            EXPECT_EQ(dialog.reference_frame_visible, c.reference_bit);
            EXPECT_TRUE(dialog.Ok());
        }
        EXPECT_EQ(rig.checks, 1);
        EXPECT_EQ(rig.Row(5), c.row5);
        EXPECT_EQ((rig.Row(0) & 0x08) != 0, c.reference_bit);
        EXPECT_EQ(rig.Digits(), c.digits);
        EXPECT_EQ(rig.Row(6), c.op);
        EXPECT_TRUE(rig.session.program_modified);

        CompareDialog again(rig.services);
        again.Activate();
        EXPECT_EQ(again.f1, c.f1);
        EXPECT_EQ(again.f2, c.f2);
        EXPECT_EQ(again.compare_op, c.op);
        EXPECT_EQ(again.reference, c.reference_shown);
        EXPECT_EQ(again.reference_frame_visible, c.reference_bit);

        rig.simulation.counter_values[2] = 42;
        rig.simulation.counter_values[7] = 7;
        // There is a view only while the used bit is set. Ok() leaves that bit clear, and on_check
        // has set it since.
        const std::optional<CompareRunView> view = again.UpdateFieldsInRealTime();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->f1.View(), "C3 :- 0042");
        EXPECT_EQ(view->f2.View(), c.f2_label);
    }
}

TEST(CompareDialog, SameCounterTwiceIsRefusedInEditMode) {
    CompareRig rig;
    rig.StoreAbs150();
    const LadderProgram before = rig.program;
    CompareDialog dialog(rig.services);
    dialog.Activate();
    dialog.ClickF1(1);
    dialog.ClickF2(F2Of(1));  // C2 with C2
    // The refusal comes before anything is written: no check runs, and the form stays loaded so
    // that the choice can be changed.
    EXPECT_FALSE(dialog.Ok());
    ASSERT_EQ(rig.messages.messages.size(), 1u);
    EXPECT_EQ(rig.messages.messages[0].text,
              "The compare function is not allowed for same counter");
    EXPECT_EQ(rig.messages.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(SameDocument(rig.program, before));
    EXPECT_EQ(rig.checks, 0);
    EXPECT_TRUE(rig.dialogs.compare_form_loaded);
}

TEST(CompareDialog, EditSaveStartsTheBlockAfreshRunUpdateKeepsItsFlags) {
    struct Case {
        const char* name;
        bool running;
        uint8_t row0;
        bool locked;  // the Locked choice before OK (edit mode)
        // Row 0 as the program check finds it, before the used bit is set again; 0 where no check
        // runs.
        uint8_t at_check;
        uint8_t after;
        int checks;
    };
    // 0xCB is 0x0B plus 0xC0, bits outside the three flags. An edit save builds row 0 anew: 0x08,
    // plus 0x02 if locked, and the check adds 0x01, which gives 0x0B. A run update leaves 0xCB as
    // it was.
    const Case cases[] = {
        {"edit, No", false, 0x0B, false, 0x08, 0x09, 1},
        {"edit, Yes, stray bits", false, 0xCB, true, 0x0A, 0x0B, 1},
        {"run", true, 0xCB, true, 0, 0xCB, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompareRig rig(c.running);
        rig.StoreAbs150();
        rig.Row(0) = c.row0;
        uint8_t at_check = 0;
        // Replaces the rig's own hook to record row 0 first. It still has to set the used bit, or
        // the expected 0x09 and 0x0B would not come out.
        rig.on_check = [&] {
            at_check = rig.Row(0);
            rig.Row(0) |= 0x01;
        };
        CompareDialog dialog(rig.services);
        dialog.Activate();
        EXPECT_TRUE(dialog.locked);
        if (!c.running) dialog.SetLocked(c.locked);
        dialog.EditReference("");
        dialog.EditReference("75");
        // In run mode the result is false although the update was applied, as the digits below
        // show.
        EXPECT_EQ(dialog.Ok(), !c.running);
        EXPECT_EQ(rig.checks, c.checks);
        EXPECT_EQ(at_check, c.at_check);
        EXPECT_EQ(rig.Row(0), c.after);
        EXPECT_EQ(rig.Digits(), (std::array<uint8_t, 4>{0, 0, 7, 5}));
        EXPECT_EQ(rig.Row(5), 2);
    }
}

TEST(CompareDialog, RunModeListsEnableUpdateOnlyForTwoCounters) {
    CompareRig rig(true);
    rig.StoreAbs150();  // C3 with the reference
    CompareDialog dialog(rig.services);
    dialog.Activate();
    EXPECT_FALSE(dialog.controls.ok_enabled);

    // A pair that cannot be applied does not count as an edit by itself, but the reference frame
    // goes as soon as F2 names a counter.
    dialog.ClickF2(F2Of(2));  // C3 with C3
    EXPECT_FALSE(dialog.controls.ok_enabled);
    EXPECT_FALSE(dialog.Edited());
    EXPECT_FALSE(dialog.reference_frame_visible);

    dialog.ClickF2(F2Of(7));
    EXPECT_TRUE(dialog.controls.ok_enabled);
    EXPECT_TRUE(dialog.Edited());
    EXPECT_FALSE(dialog.Ok());  // stays open
    EXPECT_EQ(rig.Row(5), 7 * 16 + 2);
    // F2 went from the reference to C8, so the reference bit and the digits are cleared while the
    // used bit stays.
    EXPECT_EQ(rig.Row(0), 0x01);
    EXPECT_EQ(rig.Digits(), (std::array<uint8_t, 4>{0, 0, 0, 0}));

    dialog.ClickOperator(1);
    EXPECT_TRUE(dialog.Edited());
    dialog.ClickF1(7);  // C8 with C8: the edit stays marked, and cannot be applied
    EXPECT_FALSE(dialog.controls.ok_enabled);
    EXPECT_TRUE(dialog.Edited());
    EXPECT_FALSE(dialog.Ok());
    EXPECT_EQ(rig.Row(5), 7 * 16 + 2);

    // The typed reference outlives its hidden frame and the cleared digits, so going back to it
    // stores 0, 1, 5, 0 again.
    dialog.ClickF2(kAbsValue);
    EXPECT_TRUE(dialog.reference_frame_visible);
    EXPECT_TRUE(dialog.controls.ok_enabled);
    EXPECT_FALSE(dialog.Ok());
    // F1 is C8 by now, and with the reference there is no F2 part: 7, not 7 * 16 + 7.
    EXPECT_EQ(rig.Row(5), 7);
    EXPECT_EQ(rig.Row(0), 0x09);
    EXPECT_EQ(rig.Digits(), (std::array<uint8_t, 4>{0, 1, 5, 0}));
    EXPECT_EQ(rig.checks, 0);
    EXPECT_TRUE(rig.dialogs.compare_form_loaded);

    dialog.EditReference("1500");
    EXPECT_TRUE(dialog.controls.ok_enabled);
}

TEST(CompareDialog, RunViewReadsTheStoredTable) {
    CompareRig rig(true);
    rig.StoreAbs150();
    rig.simulation.counter_values[2] = 42;
    CompareDialog dialog(rig.services);
    dialog.Activate();
    dialog.ClickF1(5);  // not saved: the view keeps to the table
    dialog.ClickF2(F2Of(6));
    std::optional<CompareRunView> view = dialog.UpdateFieldsInRealTime();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->f1.View(), "C3 :- 0042");
    EXPECT_EQ(view->f2.View(), "AbsVsl :-  0150");

    rig.Row(0) = 0x08;  // used bit clear: the labels stay as they are
    EXPECT_FALSE(dialog.UpdateFieldsInRealTime());
    EXPECT_FALSE(CompareRunViewOf(rig.program, rig.simulation, kP3));
}

TEST(CompareDialog, StoredValuesOutsideTheirChoicesShowAsTheFirst) {
    CompareRig rig;
    rig.StoreAbs150();
    rig.Row(0, 4) = 0x08;
    // Not a decimal digit. It is shown as 9, which makes the reference "9000".
    rig.Row(1, 4) = 12;
    // With the reference bit set the whole byte is F1. It is not cut to its low half, 200 - 12 *
    // 16 = 8, but falls back to the first counter.
    rig.Row(5, 4) = 200;  // no counter index
    rig.Row(6, 4) = 9;    // no operator
    rig.program.comments_p[4] = "tank";
    CompareDialog dialog(rig.services);
    dialog.Activate();
    dialog.SelectBlock(4);
    EXPECT_EQ(dialog.f1, 0);
    EXPECT_EQ(dialog.f2, kAbsValue);
    EXPECT_EQ(dialog.compare_op, 0);
    EXPECT_EQ(dialog.reference, "9000");
    EXPECT_EQ(dialog.comment, "tank");
}

TEST(CompareDialog, ControlsFollowTheModeAndTheLockedBit) {
    struct Case {
        bool running;
        bool locked;
        bool comment_frame;
        bool fields;  // lists and reference box
    };
    // The locked bit restricts nothing in edit mode; in run mode it disables the lists and the
    // reference box. The comment frame depends on the mode alone.
    for (const Case& c : {Case{false, true, true, true}, Case{true, false, false, true},
                          Case{true, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.running << c.locked);
        CompareRig rig(c.running);
        rig.Row(0) = c.locked ? 0x02 : 0x00;
        CompareDialog dialog(rig.services);
        dialog.Activate();
        EXPECT_EQ(dialog.comment_frame_visible, c.comment_frame);
        EXPECT_EQ(dialog.lists_enabled, c.fields);
        EXPECT_EQ(dialog.reference_enabled, c.fields);
        EXPECT_EQ(dialog.controls.run_frame_visible, c.running);
    }
}

// The frame's comment and numeric-box rules and Cancel, as the compare dialog meets them.
TEST(CompareDialog, BoxesFilterWholeEditsAndCancelDropsThem) {
    CompareRig rig;
    rig.StoreAbs150();
    const LadderProgram before = rig.program;
    CompareDialog dialog(rig.services);
    dialog.Activate();

    // One edit is refused for a letter and one for a fifth digit. The box keeps 150, and a refused
    // edit does not mark the dialog edited.
    EXPECT_EQ(dialog.EditReference("12x").text, "150");
    EXPECT_EQ(dialog.EditReference("15000").text, "150");
    EXPECT_FALSE(dialog.Edited());
    dialog.LeaveReference();  // not empty: kept
    EXPECT_EQ(dialog.reference, "150");

    EXPECT_EQ(dialog.EditComment("a,b&c").text, "abc");
    EXPECT_TRUE(dialog.Edited());
    dialog.EditReference("");
    // Leaving an empty box fills in "0000"; a text that is not empty is left as typed, without
    // padding.
    dialog.LeaveReference();
    EXPECT_EQ(dialog.reference, "0000");
    dialog.ClickF1(9);
    dialog.SetLocked(true);

    dialog.Cancel();
    EXPECT_FALSE(rig.dialogs.compare_form_loaded);
    EXPECT_TRUE(SameDocument(rig.program, before));
    EXPECT_FALSE(rig.session.program_modified);
    EXPECT_EQ(rig.checks, 0);
}

TEST(CompareDialog, EmptiedReferenceStoresZero) {
    CompareRig rig;
    rig.StoreAbs150();
    CompareDialog dialog(rig.services);
    dialog.Activate();
    dialog.EditReference("");
    dialog.LeaveReference();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(rig.Digits(), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(rig.program.comments_p[kP3], "");
}

}  // namespace
}  // namespace plinkqv
