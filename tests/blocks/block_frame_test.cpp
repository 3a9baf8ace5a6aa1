/*
 * Checks the rules the block parameter dialogs share, without any window: how a scan of the ladder
 * decides that a block is used, how block numbers become selector names, which edits a numeric box
 * takes, and what the save prompt and a disabled OK do to the document. The free functions are
 * called directly, some on hand-made ladder lines. The dialog logic runs over a rig with the
 * program, the session and the recorded messages: the current block or the simulation flag is set
 * there first, then the dialog is activated and edited, and the whole document is compared with an
 * earlier copy.
 */
#include "blocks/block_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "blocks/analog_dialog.h"
#include "blocks/compare_dialog.h"
#include "blocks/counter_dialog.h"
#include "blocks/time_switch_dialog.h"
#include "blocks/timer_dialog.h"
#include "tests/blocks/dialog_services_rig.h"
#include "tests/support/document_fixtures.h"

namespace plinkqv {
namespace {

using test::SameDocument;

// The dialog's logic, loaded on the current block (a time switch without a local clock).
std::unique_ptr<BlockDialogFrame> MakeDialog(BlockDialog dialog, BlockDialogServices& services) {
    // A text message yields null. Callers use the result unchecked, so they must pass one of the
    // other kinds.
    switch (dialog) {
    case BlockDialog::Timer: return std::make_unique<TimerDialog>(services);
    case BlockDialog::Counter: return std::make_unique<CounterDialog>(services);
    case BlockDialog::Analog: return std::make_unique<AnalogDialog>(services);
    case BlockDialog::TimeSwitch: return std::make_unique<TimeSwitchDialog>(services, nullptr);
    case BlockDialog::Compare: return std::make_unique<CompareDialog>(services);
    case BlockDialog::TextMessage: break;
    }
    return nullptr;
}

// TextMessage is left out because MakeDialog returns null for it and the loop over this list
// dereferences what it gets.
constexpr BlockDialog kBlockDialogs[] = {BlockDialog::Timer, BlockDialog::Counter,
                                         BlockDialog::Analog, BlockDialog::TimeSwitch,
                                         BlockDialog::Compare};

using Line = std::array<uint8_t, kRungBytes>;

// Cells lie rung after rung, kRungBytes apart, so rung 4 starts at cell 4 * kRungBytes. The rung
// must lie inside the program, as nothing checks it here.
void PutLine(LadderProgram& program, int rung, const Line& line) {
    std::copy(line.begin(), line.end(),
              program.ladder_cells.begin() + static_cast<std::ptrdiff_t>(rung * kRungBytes));
}

constexpr uint8_t E = CellEmpty;
// Operand numbers are stored with an offset and count from 1, while block arguments count from 0:
// N(3) behind a 'T' means timer block 2.
constexpr uint8_t N(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }

TEST(BlockFrame, UsedInProgramReadsContactsAndForTimersAndCountersCoils) {
    LadderProgram program;
    program.ladder_cells.fill(E);
    PutLine(program, 4, {E, E, E, E, E, E, E, E, E, CoilTrigger, 'T', N(3)});  // T3: a coil only
    // The number is the plain character '5', not N(5), and the scan does not count it: timer block
    // 4 is expected to be unused.
    PutLine(program, 7, {'T', '5', E, E, E, E, E, E, E, E, E, E});  // T5 in the older number form
    PutLine(program, 9, {E, E, E, 'P' + NcCodeOffset, N(2), E, E, E, E, E, E, E});  // NC P2
    PutLine(program, 11, {E, E, E, E, E, E, E, E, E, CoilContactor, 'P', N(4)});    // not a P use
    PutLine(program, 12, {E, E, E, E, E, E, E, E, E, CoilReset, 'C', N(3)});  // C3: reset only
    PutLine(program, 13, {E, E, E, E, E, E, 146, N(16), E, E, E, E});         // time switch 16

    struct Case {
        BlockDialog dialog;
        int block;
        bool used;
    } cases[] = {
        {BlockDialog::Timer, 2, true},       {BlockDialog::Timer, 4, false},
        {BlockDialog::Compare, 1, true},     {BlockDialog::Compare, 3, false},
        {BlockDialog::Counter, 2, true},     {BlockDialog::Counter, 1, false},
        {BlockDialog::TimeSwitch, 15, true}, {BlockDialog::Analog, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsedInProgram(program, c.dialog, c.block), c.used)
            << FrameInfo(c.dialog).name << " " << c.block + 1;

    // One flag for each input a coil can drive. The reset coil of C3 sets the second one and
    // leaves the others.
    EXPECT_EQ(InputStatus(program, BlockDialog::Counter, 2),
              (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(InputStatus(program, BlockDialog::Timer, 2),
              (std::array<bool, 3>{true, false, false}));
    // The P4 cell stands behind a contactor coil, which drives no input of a compare block, so all
    // three flags stay false.
    EXPECT_EQ(InputStatus(program, BlockDialog::Compare, 3), (std::array<bool, 3>{}));
}

TEST(BlockFrame, SelectorItemsAndModeControls) {
    // Names count from 1 where blocks count from 0, so compare block 15 reads P16.
    EXPECT_EQ(SelectorItem(BlockDialog::Timer, 0), "T1");
    EXPECT_EQ(SelectorItem(BlockDialog::Compare, 15), "P16");
    EXPECT_EQ(SelectorItem(BlockDialog::TimeSwitch, 2), "Clock - 3");
    EXPECT_EQ(FrameControlsFor(DialogMode::Edit), FrameControls{});
    // OK starts disabled in run mode; a dialog turns it on later, once it holds an edit that can
    // be applied.
    const FrameControls run = FrameControlsFor(DialogMode::Run);
    EXPECT_FALSE(run.selector_enabled || run.locked_enabled || run.ok_enabled);
    EXPECT_TRUE(run.run_frame_visible);
    EXPECT_EQ(run.ok_caption_id, kUpdateCaptionId);
    EXPECT_EQ(run.cancel_caption_id, kCloseCaptionId);
}

TEST(BlockFrame, NumericBoxesTakeAllOfAnEditOrNone) {
    struct Case {
        const char* before;
        const char* after;
        const char* kept;
    } cases[] = {
        {"12", "123", "123"},      {"12", "12x", "12"}, {"", "12x", ""},
        {"1234", "12345", "1234"}, {"123", "13", "13"},
    };
    // The last argument is the longest text taken. "12345" is one too long and leaves "1234"
    // standing, while "13" made from "123" is a deletion and passes.
    for (const Case& c : cases)
        EXPECT_EQ(KeepNumericEdit(c.before, c.after, IsDigitCharacter, 4).text, c.kept) << c.after;
}

// The selector's prompt, for the three dialogs that share it word for word: after an edit it asks
// "Save <kind> <n> ?" with Yes and No and no icon; Yes writes the block being left, No writes
// nothing and leaves program_modified as it was; without an edit nothing is asked. Either way
// the chosen block is shown unedited.
TEST(BlockFrame, SelectorPromptSavesTheBlockLeftOnYes) {
    // The expected document differs from the old one in a single byte, so a new case needs an edit
    // that changes just the byte at its row.
    struct Case {
        BlockDialog dialog;
        const char* prompt;
        std::function<void(BlockDialogFrame&)> edit;
        int row;        // the row the edit changes in the block left
        uint8_t value;  // and what Yes writes there
    };
    const Case cases[] = {
        {BlockDialog::Timer, "Save Timer 3 ?",
         [](BlockDialogFrame& d) {
             // The cast holds because MakeDialog builds a TimerDialog for BlockDialog::Timer; each
             // case must cast to the type of its own kind.
             auto& timer = static_cast<TimerDialog&>(d);
             timer.EditText(0, "");
             timer.EditText(0, "7");
         },
         5, 7},
        {BlockDialog::Counter, "Save Counter 3 ?",
         [](BlockDialogFrame& d) { static_cast<CounterDialog&>(d).EditSetPoint("0008"); }, 4, 8},
        {BlockDialog::Compare, "Save Compare Function3 ?",
         [](BlockDialogFrame& d) { static_cast<CompareDialog&>(d).ClickOperator(4); }, 6, 4},
    };
    for (const Case& c : cases) {
        for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
            SCOPED_TRACE(std::string(c.prompt) + (answer == MsgAnswer::Yes ? " Yes" : " No"));
            test::DialogServicesRig rig;
            // Block 2 is the third one, hence the 3 in the prompts. It is set before Activate so
            // that the dialog comes up on it.
            rig.dialogs.CurrentBlock(c.dialog) = 2;
            const LadderProgram before = rig.program;
            const std::unique_ptr<BlockDialogFrame> frame = MakeDialog(c.dialog, rig.services);
            frame->Activate();
            EXPECT_FALSE(frame->Edited());
            EXPECT_EQ(frame->controls, FrameControlsFor(DialogMode::Edit));

            frame->SelectBlock(5);  // nothing edited: no prompt
            frame->SelectBlock(2);
            EXPECT_TRUE(rig.messages.messages.empty());

            c.edit(*frame);
            ASSERT_TRUE(frame->Edited());
            // The answer is queued first, because the prompt is asked and answered inside
            // SelectBlock.
            rig.messages.Script({answer});
            frame->SelectBlock(5);
            ASSERT_EQ(rig.messages.messages.size(), 1u);
            EXPECT_EQ(rig.messages.messages[0].text, c.prompt);
            EXPECT_EQ(rig.messages.messages[0].icon, MsgIcon::None);
            EXPECT_EQ(rig.messages.messages[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(frame->Block(), 5);
            EXPECT_FALSE(frame->Edited());

            LadderProgram expected = before;
            // The value belongs in block 2, the one left, although block 5 is shown by now.
            // Comparing whole documents also catches a write to any other byte.
            if (answer == MsgAnswer::Yes) BlockParam(expected, c.dialog, c.row, 2) = c.value;
            EXPECT_TRUE(SameDocument(rig.program, expected));
            EXPECT_EQ(rig.session.program_modified, answer == MsgAnswer::Yes);
        }
    }
}

// While "&Update" is off, an OK of a run-mode dialog applies nothing and shows nothing, whatever
// was edited and whatever the dialog's own checks would say.
TEST(BlockFrame, RunModeOkWithUpdateOffDoesNothing) {
    for (const BlockDialog dialog : kBlockDialogs) {
        SCOPED_TRACE(FrameInfo(dialog).name);
        test::DialogServicesRig rig;
        // Set before the dialog is built and activated, since the mode decides which controls it
        // starts with.
        rig.session.simulation_running = true;
        const LadderProgram before = rig.program;
        const std::unique_ptr<BlockDialogFrame> frame = MakeDialog(dialog, rig.services);
        frame->Activate();
        // The rest depends on this: with OK enabled, Ok() could rightly write to the program.
        ASSERT_FALSE(frame->controls.ok_enabled);
        // Both edits go through the common frame, so the same steps serve every kind in the list.
        frame->SetLocked(true);
        frame->EditComment("pump");
        EXPECT_FALSE(frame->Ok());
        EXPECT_TRUE(SameDocument(rig.program, before));
        EXPECT_FALSE(rig.session.program_modified);
        EXPECT_TRUE(rig.messages.messages.empty());
        // The edits are neither applied nor dropped: the dialog stays loaded and still counts as
        // edited.
        EXPECT_TRUE(frame->Loaded());
        EXPECT_TRUE(frame->Edited());
    }
}

}  // namespace
}  // namespace plinkqv
