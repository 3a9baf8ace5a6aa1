/*
 * Checks the analog dialog's logic without a window. Tests drive a dialog through calls such as
 * ClickF1 and EditReference, then read its fields, the program's parameter table and the recorded
 * messages. The fixture's rig holds the program, session and simulation, so a second dialog opened
 * in the same test sees what the first one stored. Edit mode tests look at what Ok and the block
 * selector store or refuse; run mode tests look at which controls are enabled and at the status
 * view.
 */
#include "blocks/analog_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/blocks/dialog_services_rig.h"

namespace plinkqv {
namespace {

// These are the codes the table stores, and also the F1 list's indexes. The F2 list has VREF at
// index 0, so V6 is code 5 there but index 6.
constexpr int V1 = 0, V2 = 1, V3 = 2, V4 = 3, V5 = 4, V6 = 5;  // input codes
constexpr int VREF = 0;
constexpr int F2(int code) { return code + 1; }  // F2List's index of an input

class AnalogDialogTest : public testing::Test, protected test::DialogServicesRig {
protected:
    // Gives write access to the live table. Row 0 holds flags (0x01 used, 0x02 locked), rows 1 and
    // 2 the reference's high and low bytes, row 3 both inputs and row 4 the operator.
    uint8_t& Row(int row, int block) {
        return program.analog_params[static_cast<size_t>(AnalogIndex(row, block))];
    }

    // Mode and block go into the shared state before the dialog is built, and Activate then loads
    // the block. The running flag is set on every call, so a run mode dialog does not leave its
    // mode to the next one.
    std::unique_ptr<AnalogDialog> Open(int block, bool running = false) {
        session.simulation_running = running;
        dialogs.current_analog = block;
        auto dialog = std::make_unique<AnalogDialog>(services);
        dialog->Activate();
        return dialog;
    }

    // Keeps the order of showing, so one comparison checks both which messages came and their
    // sequence.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const RecordedMessage& m : messages.messages) shown.push_back(m.text);
        return shown;
    }
};

// The inputs byte is F2's code x 16 + F1's code x 2, with code 8 for VREF. V2 against VREF is 128
// + 2 = 130, and V3 against V6 is 80 + 4 = 84. The reference is split by 256: 1023 = 3 x 256 +
// 255.
TEST_F(AnalogDialogTest, OkStoresTheChoicesAndTheyAreReselectedOnShow) {
    struct Case {
        int f1, f2;
        const char* typed;
        std::array<int16_t, 3> modules;
        uint8_t high, low, inputs;
        const char* shown;
    } cases[] = {
        {V2, VREF, "1023", {0, 0, 0}, 3, 255, 130, "1023"},
        {V1, VREF, "256", {0, 0, 0}, 1, 0, 128, "0256"},
        {V3, F2(V6), "0", {1, 1, 0}, 0, 0, 84, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs);
        program = LadderProgram{};
        program.ext_modules = c.modules;
        session.program_modified = false;
        // Locking must add its bit to the flags and keep this one, so 0x01 becomes 0x03. Row 5
        // gets a pattern to show that Ok leaves it alone.
        Row(0, 4) = 0x01;  // used in the program: not the dialog's to change
        Row(5, 4) = 0x5A;
        auto dialog = Open(4);
        EXPECT_EQ(dialog->reference_text, "0000");
        dialog->ClickF1(c.f1);
        dialog->ClickF2(c.f2);
        dialog->ClickOperator(3);
        dialog->EditReference(c.typed);
        dialog->EditComment("level");
        dialog->SetLocked(true);
        EXPECT_TRUE(dialog->Ok());
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_TRUE(session.program_modified);
        EXPECT_EQ(Row(0, 4), 0x03);
        EXPECT_EQ(Row(1, 4), c.high);
        EXPECT_EQ(Row(2, 4), c.low);
        EXPECT_EQ(Row(3, 4), c.inputs);
        EXPECT_EQ(Row(4, 4), 3);
        EXPECT_EQ(Row(5, 4), 0x5A);
        EXPECT_EQ(program.comments_a[4], "level");

        // A second dialog loads from the table, so matching values prove the round trip, and
        // loading must not count as an edit.
        auto again = Open(4);
        EXPECT_EQ(again->f1_index, c.f1);
        EXPECT_EQ(again->f2_index, c.f2);
        EXPECT_EQ(again->operator_index, 3);
        EXPECT_EQ(again->reference_text, c.shown);
        EXPECT_EQ(again->reference_frame_visible, c.f2 == VREF);
        EXPECT_TRUE(again->locked);
        EXPECT_FALSE(again->Edited());
    }
}

// Stored values no list holds show as the first choice; a reference above 1023 as "1023".
TEST_F(AnalogDialogTest, ShowMendsStoredValuesOutsideTheLists) {
    // The first row is valid: 5 x 16 + 3 x 2 is V6 and V4. In the second, F2 code 12 and operator
    // 9 are in no list, and 4 x 256 = 1024 is over the limit. In the third, the low half 15 gives
    // F1 index 7, as bit 0 is not part of the code.
    struct Case {
        uint8_t high, low, inputs, op;
        int f1, f2, shown_op;
        const char* reference;
    } cases[] = {
        {1, 0, V6 * 16 + V4 * 2, 5, V4, F2(V6), 5, "0256"},
        {4, 0, 12 * 16 + V3 * 2, 9, V3, VREF, 0, "1023"},
        {255, 255, 15 * 16 + 15, 200, 7, VREF, 0, "1023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs);
        Row(1, 0) = c.high;
        Row(2, 0) = c.low;
        Row(3, 0) = c.inputs;
        Row(4, 0) = c.op;
        auto dialog = Open(0);
        EXPECT_EQ(dialog->f1_index, c.f1);
        EXPECT_EQ(dialog->f2_index, c.f2);
        EXPECT_EQ(dialog->operator_index, c.shown_op);
        EXPECT_EQ(dialog->reference_text, c.reference);
    }
}

// Ok stops at the first refused input with one message, while the save offered on a block change
// reports both inputs. The parameters stay unwritten either way.
TEST_F(AnalogDialogTest, UnselectedModulesRefuseOkAtTheFirstInputAndTheSaveAtBoth) {
    const std::string module_a = texts.Text(4216), module_b = texts.Text(4217);
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        messages.messages.clear();
        auto dialog = Open(0, running);
        dialog->ClickF1(V3);
        dialog->ClickF2(F2(V5));
        // Copied after the clicks, so the comparison below covers what Ok does.
        const LadderProgram before = program;
        EXPECT_FALSE(dialog->Ok());
        EXPECT_EQ(Shown(), std::vector<std::string>{module_a});
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(messages.messages[0].title, kProgramTitle);
        EXPECT_EQ(program.analog_params, before.analog_params);
        EXPECT_TRUE(dialog->Loaded());
    }

    messages.messages.clear();
    session.program_modified = false;
    auto dialog = Open(0);
    dialog->ClickF1(V3);
    dialog->ClickF2(F2(V5));
    dialog->EditComment("not written");
    // Answers the save question. Although the save is then refused, the selector still moves on to
    // block 1 and the program counts as modified.
    messages.Script({MsgAnswer::Yes});
    dialog->SelectBlock(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Save Analog Function1 ?", module_a, module_b}));
    EXPECT_EQ(program.analog_params, LadderProgram{}.analog_params);
    EXPECT_EQ(program.comments_a[0], "");
    EXPECT_TRUE(session.program_modified);
    EXPECT_EQ(dialogs.current_analog, 1);
}

// Edit mode lets the clash stand until Ok, which refuses it with a message. Run mode holds back
// "Ok" as soon as both sides match, and brings it back once they differ.
TEST_F(AnalogDialogTest, TheSameInputOnBothSidesIsRefusedInEditModeAndNotAppliedInRunMode) {
    program.ext_modules = {1, 0, 0};
    auto edit = Open(0);
    edit->ClickF1(V4);
    edit->ClickF2(F2(V4));
    EXPECT_FALSE(edit->Ok());
    EXPECT_EQ(Shown(), std::vector<std::string>{texts.Text(kSameAnalogInputId)});
    EXPECT_EQ(program.analog_params, LadderProgram{}.analog_params);
    edit.reset();

    // Starts run mode from a valid pair, V4 against V5, so the clash comes from the click that
    // follows.
    Row(3, 0) = V4 * 2 + V5 * 16;
    auto run = Open(0, true);
    run->ClickF2(F2(V4));
    EXPECT_FALSE(run->controls.ok_enabled);
    EXPECT_FALSE(run->Edited());
    // A valid change elsewhere must not enable Ok while the inputs still clash.
    run->ClickOperator(2);
    EXPECT_FALSE(run->controls.ok_enabled);
    run->ClickF2(F2(V3));
    EXPECT_TRUE(run->controls.ok_enabled);
    EXPECT_TRUE(run->Edited());
}

TEST_F(AnalogDialogTest, ReferenceBoxTakesFourDigitsUpTo1023) {
    auto dialog = Open(0, true);
    struct Step {
        const char* typed;
        const char* shown;
    } steps[] = {
        {"", ""},          {"2", "2"},     {"20", "20"},    {"200", "200"},  {"2000", "1023"},
        {"10235", "1023"}, {"102", "102"}, {"1a02", "102"}, {"1 02", "102"}, {"7", "7"},
    };
    // Each step passes the box's whole new text, not one key. Letters and spaces drop out and the
    // rest is capped, so "1a02" becomes "102" and "2000" becomes "1023". Padding to four digits
    // waits until the box is left.
    for (const Step& s : steps) {
        const KeptEdit kept = dialog->EditReference(s.typed);
        EXPECT_EQ(kept.text, s.shown) << s.typed;
        EXPECT_EQ(dialog->reference_text, s.shown) << s.typed;
    }
    EXPECT_TRUE(dialog->Edited());
    EXPECT_TRUE(dialog->controls.ok_enabled);
    dialog->LeaveReference();
    EXPECT_EQ(dialog->reference_text, "0007");
    dialog->EditReference("");
    dialog->LeaveReference();
    EXPECT_EQ(dialog->reference_text, "0000");
}

// Without an edit there is no question and no mark. After an edit both answers mark the program,
// but only Yes writes the block being left.
TEST_F(AnalogDialogTest, SelectorMarksTheProgramModifiedAfterEitherAnswer) {
    struct Case {
        bool edit;
        MsgAnswer answer;
        bool prompt, modified, written;
    } cases[] = {
        {false, MsgAnswer::Yes, false, false, false},
        {true, MsgAnswer::No, true, true, false},
        {true, MsgAnswer::Yes, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer) + 10 * c.edit);
        program = LadderProgram{};
        session.program_modified = false;
        messages.messages.clear();
        auto dialog = Open(0);
        if (c.edit) dialog->ClickF1(V2);
        if (c.prompt) messages.Script({c.answer});
        dialog->SelectBlock(2);
        EXPECT_EQ(messages.messages.size(), c.prompt ? 1u : 0u);
        EXPECT_EQ(session.program_modified, c.modified);
        // The blank table has F2 at code 0, which is V1, so choosing V2 for F1 stores 0 x 16 + 1 x
        // 2 = 2.
        EXPECT_EQ(Row(3, 0), c.written ? V2 * 2 : 0);
        EXPECT_EQ(Row(3, 2), 0);
        EXPECT_EQ(dialog->f1_index, V1);
        EXPECT_FALSE(dialog->Edited());
    }
}

// The lock matters in run mode alone, where it disables the lists and the box. In edit mode the
// box stays enabled even while its frame is hidden.
TEST_F(AnalogDialogTest, ControlsFollowTheModeTheLockAndTheReference) {
    struct Case {
        bool running, locked;
        int f2;
        bool lists, comment, frame, box;
    } cases[] = {
        {false, true, F2(V2), true, true, false, true},
        {true, false, VREF, true, false, true, true},
        {true, true, VREF, false, false, true, false},
        {true, false, F2(V2), true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running * 100 + c.locked * 10 + c.f2);
        Row(0, 0) = c.locked ? 0x02 : 0x00;
        Row(3, 0) = static_cast<uint8_t>((c.f2 == VREF ? kAnalogVrefCode : c.f2 - 1) * 16);
        auto dialog = Open(0, c.running);
        EXPECT_EQ(dialog->lists_enabled, c.lists);
        EXPECT_EQ(dialog->comment_frame_enabled, c.comment);
        EXPECT_EQ(dialog->reference_frame_visible, c.frame);
        EXPECT_EQ(dialog->reference_enabled, c.box);
        EXPECT_EQ(dialog->controls.ok_enabled, !c.running);
    }

    // Row 3 still holds 16 from the last case, V1 against V2, so this dialog opens with the
    // reference hidden.
    Row(0, 0) = 0;
    auto run = Open(0, true);
    run->ClickF2(VREF);
    EXPECT_TRUE(run->reference_frame_visible && run->reference_enabled);
    // F1 is V1 as well, so this choice clashes, yet the frame still follows the list.
    run->ClickF2(F2(V1));
    EXPECT_FALSE(run->reference_frame_visible || run->reference_enabled);
}

TEST_F(AnalogDialogTest, RunViewShowsTheListsAndTheBoxAsChosenAndTheOutputSignal) {
    program.ext_modules = {1, 1, 1};
    simulation.analog_inputs = {512, 7, 0, 0, 0, 100, 0, 1023};
    const int output = SignalBaseOf(OperandKind::AnalogFunctions).no_base;
    simulation.signal_image[static_cast<size_t>(output + 3)] = 1;  // A4, not the one shown
    Row(3, 2) = kAnalogVrefCode * 16;
    auto dialog = Open(2, true);
    // The view shows the box's text as typed, without padding, while rows 1 and 2 stay 0 because
    // nothing was applied.
    dialog->EditReference("77");

    AnalogRunView view = dialog->RunView();
    EXPECT_EQ(view.f1.View(), "V1 Base = 0512");
    EXPECT_EQ(view.f2.View(), "Vref = 77");
    EXPECT_EQ(view.output_id, kOutputNotActiveId);
    EXPECT_EQ(Row(1, 2), 0);
    EXPECT_EQ(Row(2, 2), 0);

    // Now the shown block's own signal is set. The new inputs appear in the view without an Ok,
    // with their values padded to four digits.
    simulation.signal_image[static_cast<size_t>(output + 2)] = 1;
    dialog->ClickF1(V6);
    dialog->ClickF2(F2(7));
    view = dialog->RunView();
    EXPECT_EQ(view.f1.View(), "V6  Ext.B = 0100");
    EXPECT_EQ(view.f2.View(), "V8  Ext.C = 1023");
    EXPECT_EQ(view.output_id, kOutputActiveId);
}

// The F2 list is the input list moved up by one, and a code past the last input gives an empty
// text.
TEST(AnalogLists, F2ListIsVrefThenTheInputsAndTypedKeysSelectNothing) {
    EXPECT_EQ(AnalogF2Text(0), "VREF");
    for (int code = 0; code < kAnalogInputCount; ++code)
        EXPECT_EQ(AnalogF2Text(code + 1), AnalogInputText(code));
    EXPECT_EQ(AnalogInputText(2), "V3  Ext.A");
    EXPECT_EQ(AnalogInputText(8), "");
    EXPECT_EQ(AnalogOperatorText(5), "<>");
    EXPECT_FALSE(AnalogListKeyAccepted(U'V') || AnalogListKeyAccepted(U'1'));
}

}  // namespace
}  // namespace plinkqv
