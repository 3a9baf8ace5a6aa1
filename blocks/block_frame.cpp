/*
 * Drives what the block parameter dialogs have in common and reads a block's use and state from
 * the ladder and the simulation. A constant table holds what differs between the dialogs, and the
 * lookups pick their row by BlockDialog. A frame object marks its dialog as loaded, shows the
 * current block on Activate, gathers edits behind one flag and writes them to the program in Save,
 * with virtual calls for the derived dialog's own steps. The current block number lives in the
 * shared BlockDialogState, so an edited block has to be saved before that number changes.
 */
#include "blocks/block_frame.h"

#include <algorithm>

#include "checker/scan_tables.h"
#include "editor/toolbox.h"

namespace plinkqv {
namespace {

// clang-format off
constexpr BlockFrameInfo kFrames[] = {
    {BlockDialog::Timer, OperandKind::Timers, "timer_form", 4066, 4227, 70, "T", true,
     {CoilTrigger, CoilReset, 0}, 2},
    {BlockDialog::Counter, OperandKind::Counters, "counter_form", 4045, 4221, 80, "C", true,
     {CoilCount, CoilReset, CoilDirection}, 3},
    {BlockDialog::Analog, OperandKind::AnalogFunctions, "analog_form", 4070, 4214, 110, "A", false,
     {}, 0},
    {BlockDialog::TimeSwitch, OperandKind::TimeSwitches, "frmTimeswitchBlock", 4071, 4241, 90,
     "Clock - ", false, {}, 0},
    {BlockDialog::TextMessage, OperandKind::TextMessages, "run_text_form", 0, 0, 0, "X", false,
     {}, 0},
    {BlockDialog::Compare, OperandKind::CompareCounters, "compare_form", 4068, 4219, 100, "P",
     false, {}, 0},
};
// clang-format on
static_assert(std::size(kFrames) == 6);

// FrameInfo uses the enum value as the row index, so a row out of place would give a dialog
// another one's ids and operand kind. The assertion below turns that into a build error.
constexpr bool FramesInDialogOrder() {
    for (size_t i = 0; i < std::size(kFrames); ++i)
        if (static_cast<size_t>(kFrames[i].dialog) != i) return false;
    return true;
}
static_assert(FramesInDialogOrder());

// The number byte starts one above the base: with the base 209, block 0 is stored as 210 and block
// 4 as 214.
uint8_t CurrentNumber(int block) { return static_cast<uint8_t>(OperandNumberBase + block + 1); }

}  // namespace

const BlockFrameInfo& FrameInfo(BlockDialog dialog) { return kFrames[static_cast<size_t>(dialog)]; }

std::string SelectorItem(BlockDialog dialog, int index) {
    return FrameInfo(dialog).selector_prefix + std::to_string(index + 1);
}

// The reference points into the program, so a write through it takes effect at once and does not
// mark the program modified.
uint8_t& BlockParam(LadderProgram& program, BlockDialog dialog, int row, int block) {
    return BlockRow(program, FrameInfo(dialog).kind, row, block);
}

uint8_t BlockParam(const LadderProgram& program, BlockDialog dialog, int row, int block) {
    return BlockRow(program, FrameInfo(dialog).kind, row, block);
}

bool UsedInProgram(const LadderProgram& program, BlockDialog dialog, int block) {
    const BlockFrameInfo& info = FrameInfo(dialog);
    const ElementKind& kind = KindInfo(info.kind);
    const uint8_t number = CurrentNumber(block);
    for (int rung = 0; rung < kRungCount; ++rung) {
        const uint8_t* line = &program.ladder_cells[static_cast<size_t>(rung * kRungBytes)];
        for (int column = 1; column <= 3; ++column) {
            const uint8_t code = line[ContactCodeSlot(column)];
            if ((code == kind.no_code || code == kind.nc_code) &&
                line[ContactNumberSlot(column)] == number)
                return true;
        }
        // A coil's letter byte is compared with the same code as a normally open contact. The coil
        // function is ignored here, so a reset coil alone counts as use.
        if (info.coils_count_as_used && line[kSlotCoilLetter] == kind.no_code &&
            line[kSlotCoilNumber] == number)
            return true;
    }
    return false;
}

std::array<bool, 3> InputStatus(const LadderProgram& program, BlockDialog dialog, int block) {
    const BlockFrameInfo& info = FrameInfo(dialog);
    const uint8_t letter = KindInfo(info.kind).no_code;
    const uint8_t number = CurrentNumber(block);
    std::array<bool, 3> status{};
    for (int rung = 0; rung < kRungCount; ++rung) {
        const uint8_t* line = &program.ladder_cells[static_cast<size_t>(rung * kRungBytes)];
        if (line[kSlotCoilLetter] != letter || line[kSlotCoilNumber] != number) continue;
        // The loop stops at status_count because unused places in status_functions hold 0, which
        // is no box's function. Different rungs can each set a box, so the scan goes on to the
        // last rung.
        for (int box = 0; box < info.status_count; ++box)
            if (line[kSlotCoilFunction] == info.status_functions[static_cast<size_t>(box)])
                status[static_cast<size_t>(box)] = true;
    }
    return status;
}

int OutputLineId(const SimulationState& simulation, OperandKind kind, int block) {
    const SignalBase& base = SignalBaseOf(kind);
    const int signal = base.no_base + block;
    // The range tests come before the lookup, so a bad block number never indexes the image. A
    // block past its kind's count would otherwise read the signal of something else.
    const bool active = block >= 0 && block < base.count && signal < kSignalImageEntries &&
                        simulation.signal_image[static_cast<size_t>(signal)] == 1;
    return active ? kOutputActiveId : kOutputNotActiveId;
}

int CoilLineId(const SimulationState& simulation, int16_t entry, int active_id) {
    if (entry == NoGroup) return active_id + 2;
    CoilGroup coil;
    if (ReadCoilGroup(simulation, entry, coil) && coil.on) return active_id;
    return active_id + 1;
}

FrameControls FrameControlsFor(DialogMode mode) {
    if (mode == DialogMode::Edit) return {};
    // The values follow the member order of FrameControls, so a member added in the middle shifts
    // them. The last one starts "&Update" off; the dialog turns it on when there is something to
    // apply.
    return {false, false, true, kUpdateCaptionId, kCloseCaptionId, false};
}

bool IsDigitCharacter(char32_t c) { return c >= U'0' && c <= U'9'; }

KeptEdit KeepNumericEdit(std::string_view before, std::string_view after,
                         const std::function<bool(char32_t)>& allowed, size_t max_chars) {
    // With "12" in the box, pasting "1a2" leaves "12" after the filter, which differs from the
    // pasted text, so the whole edit is refused.
    KeptEdit kept = KeepEdit(before, after, allowed, max_chars);
    // KeepEdit drops what it refuses; a numeric box takes all of an edit or none of it.
    if (kept.text == after) return kept;
    return {std::string(before), before.size()};
}

// The services are kept by reference and used again in the destructor, so they must outlive the
// dialog. The mode is fixed here and does not follow a simulation that starts or stops later.
BlockDialogFrame::BlockDialogFrame(BlockDialog dialog, BlockDialogServices& services)
    : services_(services),
      info_(FrameInfo(dialog)),
      mode_(services.session.simulation_running ? DialogMode::Run : DialogMode::Edit) {
    services_.dialogs.Loaded(dialog) = true;
}

BlockDialogFrame::~BlockDialogFrame() { Cancel(); }

int BlockDialogFrame::Block() const {
    const int block = services_.dialogs.CurrentBlock(info_.dialog);
    // The shared number is clamped at each read, so it can index the tables: for a kind with 12
    // blocks, a stored 15 reads as 11.
    return std::clamp(block, 0, KindInfo(info_.kind).count - 1);
}

void BlockDialogFrame::Activate() {
    if (activated_) return;
    activated_ = true;
    // Without this, an edit made before the first activation would bring up the save prompt in
    // SelectBlock.
    ClearEdited();
    SelectBlock(Block());
    ShowBlock();
    // The mode's defaults go in first, so that SetModeControls can override them. The flag is
    // cleared last, since nothing done here is a user's edit.
    controls = FrameControlsFor(mode_);
    SetModeControls();
    ClearEdited();
}

void BlockDialogFrame::SelectBlock(int index) {
    // Block() still names the block being left, both in the prompt and in Save. After "No", or
    // when CheckSave refuses, the edits are lost, because ShowBlock overwrites the fields and the
    // switch goes ahead.
    if (Edited()) {
        const std::string prompt =
            Texts().Text(info_.prompt_id) + std::to_string(Block() + 1) + " ?";
        if (services_.messages.Show(prompt, MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes) {
            Save();
            services_.session.program_modified = true;
        }
    }
    services_.dialogs.CurrentBlock(info_.dialog) =
        std::clamp(index, 0, KindInfo(info_.kind).count - 1);
    ShowBlock();
    ClearEdited();
}

void BlockDialogFrame::SetLocked(bool value) {
    locked = value;
    SetEdited();
}

KeptEdit BlockDialogFrame::EditComment(std::string_view text) {
    KeptEdit kept = KeepEdit(comment, text, CommentKeyAccepted, kBlockCommentMaxLength);
    // An edit that was refused completely leaves the comment as it was and does not set the flag.
    if (kept.text != comment) {
        comment = kept.text;
        SetEdited();
    }
    return kept;
}

bool BlockDialogFrame::Ok() {
    // "&Update" off: nothing to apply, whatever the dialog would check.
    if (mode_ == DialogMode::Run && !controls.ok_enabled) return false;
    if (!CheckOk()) return false;
    Save();
    // Edit mode closes even when nothing was edited and Save wrote nothing. Run mode returns false
    // after a successful update too, so false does not mean a refusal.
    if (mode_ == DialogMode::Edit) {
        AfterEditSave();
        Cancel();
        return true;
    }
    AfterRunUpdate();
    return false;
}

void BlockDialogFrame::Cancel() {
    // A closed dialog may be destroyed after a new one of its kind has loaded. Without this test
    // the late call would clear the flag the new dialog had set.
    if (unloaded_) return;
    unloaded_ = true;
    services_.dialogs.Loaded(info_.dialog) = false;
}

void BlockDialogFrame::Save() {
    // This hook comes before the edited test, so a dialog can still set the flag in it. CheckSave
    // runs only for an edited block and ahead of the writes, so a refusal leaves the record as it
    // was.
    BeforeSave();
    if (!Edited() || !CheckSave()) return;
    services_.session.program_modified = true;
    ClearEdited();
    WriteLockedBit();
    WriteFields();
    const std::span<std::string> comments = CommentArray(services_.program, info_.kind);
    comments[static_cast<size_t>(Block())] = comment;
}

void BlockDialogFrame::WriteLockedBit() {
    SetBlockLocked(services_.program, info_.kind, Block(), locked);
}

void BlockDialogFrame::ShowBlock() {
    // Locked is read before ShowFields, so a dialog can use it there. The used and status boxes
    // are a snapshot of the ladder and change only with the next call.
    locked = BlockLocked(services_.program, info_.kind, Block());
    ShowFields();
    comment = CommentArray(services_.program, info_.kind)[static_cast<size_t>(Block())];
    used_in_program = UsedInProgram(services_.program, info_.dialog, Block());
    input_status = InputStatus(services_.program, info_.dialog, Block());
}

void BlockDialogFrame::Refuse(int id) {
    services_.messages.Show(Texts().Text(id), MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace plinkqv
