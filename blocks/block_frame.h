#pragma once
// What the five block parameter dialogs (timers, counters, compare counters, analog functions,
// time switches) share: the block they show and its number selector with the save prompt, the
// edited flag, the Locked option and the comment, the "Used in program" and input-status boxes
// read from the ladder, the two modes (edit; run, a modeless status view of a simulation) and the
// OK and Cancel flow. Each dialog's own fields, checks and run-time view build on it.
//
// The logic keeps what its window shows; the window mirrors it with its signals blocked and
// forwards the user's events here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "blocks/block_dialog_state.h"
#include "checker/compiled_network.h"
#include "checker/signal_image.h"
#include "document/block_records.h"
#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "editor/editor_view.h"
#include "editor/text_box_edit.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

namespace plinkqv {

// The caption ids of the frame's buttons.
inline constexpr int kOkCaptionId = 4084;      // "&OK"
inline constexpr int kCancelCaptionId = 4085;  // "Ca&ncel"
inline constexpr int kUpdateCaptionId = 4105;  // "&Update"
inline constexpr int kCloseCaptionId = 4086;   // "&Close"
inline constexpr int kCurrentStatusId = 4003;  // "Current status"
inline constexpr int kUsedInProgramId = 4016;  // "Used in program"
// The run views' output line: "Output: Active", "Output: Not Active".
inline constexpr int kOutputActiveId = 4168;
inline constexpr int kOutputNotActiveId = 4169;

inline constexpr int kBlockCommentMaxLength = 50;

// Everything a dialog reads and writes besides its own fields.
struct BlockDialogServices {
    LadderProgram& program;
    SessionFlags& session;  // program_modified; simulation_running picks the mode
    BlockDialogState& dialogs;
    MessageService& messages;
    const TextService& texts;
    SimulationState& simulation;     // the run state the run-time views show and "&Update" writes
    const CompiledNetwork& network;  // the coil tables the run-time views read
    std::function<void()> check_program;  // the program check with its Program Errors list
    // The user's decimal separator, one character, read from the locale at every call.
    std::function<std::string()> decimal_separator;
};

enum class DialogMode { Edit, Run };

// One dialog's row of the frame's table.
struct BlockFrameInfo {
    BlockDialog dialog;
    OperandKind kind;
    const char* name;  // the window's object name
    int title_id;
    int prompt_id;  // the save prompt's text, followed by the number and " ?"
    int help_id;
    const char* selector_prefix;              // "T" .. "Clock - "
    bool coils_count_as_used;                 // timers and counters: any coil of the letter counts
    std::array<uint8_t, 3> status_functions;  // coil functions of the input-status boxes
    int status_count;
};

// The frame of a dialog; a text message has none (its window is not a block dialog).
const BlockFrameInfo& FrameInfo(BlockDialog dialog);

// The selector item of block `index` (0-based): "T1", "P16", "Clock - 3".
std::string SelectorItem(BlockDialog dialog, int index);

// A row 0 .. rows-1 byte of a block in its parameter table.
uint8_t& BlockParam(LadderProgram& program, BlockDialog dialog, int row, int block);
uint8_t BlockParam(const LadderProgram& program, BlockDialog dialog, int row, int block);

// Whether a contact of the kind (normally open or closed) with number byte 209 + n + 1, or, for
// timers and counters, a coil of the kind's letter and that number, is somewhere in the ladder.
// Only the current number form counts.
bool UsedInProgram(const LadderProgram& program, BlockDialog dialog, int block);

// For each input-status box of the dialog, whether some rung's coil has the kind's letter, the
// block's number and the box's coil function.
std::array<bool, 3> InputStatus(const LadderProgram& program, BlockDialog dialog, int block);

// The output line of a block's run view: kOutputActiveId while the block's output signal is 1,
// else kOutputNotActiveId (also for a block outside its kind).
int OutputLineId(const SimulationState& simulation, OperandKind kind, int block);

// A coil's status line in a run view, from its coil table entry: `active_id` while the coil's
// group is on, `active_id` + 1 while it is off (or the entry is no group of the tables),
// `active_id` + 2 for no coil ("... Unconnected").
int CoilLineId(const SimulationState& simulation, int16_t entry, int active_id);

// The frame's controls of a mode: the number selector, the Locked options, the run-time frame and
// the two buttons. The dialog's own controls follow their dialog.
struct FrameControls {
    bool selector_enabled = true;
    bool locked_enabled = true;
    bool run_frame_visible = false;
    int ok_caption_id = kOkCaptionId;
    int cancel_caption_id = kCancelCaptionId;
    bool ok_enabled = true;

    bool operator==(const FrameControls&) const = default;
};
FrameControls FrameControlsFor(DialogMode mode);

// A numeric box's edit: kept when everything it brings in passes `allowed` and the text stays
// within `max_chars`; otherwise refused whole, the box keeping `before`.
KeptEdit KeepNumericEdit(std::string_view before, std::string_view after,
                         const std::function<bool(char32_t)>& allowed, size_t max_chars);
bool IsDigitCharacter(char32_t c);

// The frame's behaviour. Made at the dialog's load (the loaded flag is set); Cancel, or an OK that
// closes, unloads it (the flag is cleared), and so does its destruction when neither came first.
// The mode is the session's at the load.
class BlockDialogFrame {
public:
    BlockDialogFrame(BlockDialog dialog, BlockDialogServices& services);
    virtual ~BlockDialogFrame();
    BlockDialogFrame(const BlockDialogFrame&) = delete;
    BlockDialogFrame& operator=(const BlockDialogFrame&) = delete;

    BlockDialog Dialog() const { return info_.dialog; }
    const BlockFrameInfo& Info() const { return info_; }
    DialogMode Mode() const { return mode_; }
    bool RunMode() const { return mode_ == DialogMode::Run; }
    int Block() const;  // the current block number, 0-based
    bool Edited() const { return edited_ != 0; }
    bool Activated() const { return activated_; }
    bool Loaded() const { return !unloaded_; }
    const TextService& Texts() const { return services_.texts; }

    // The window's first activation: shows the current block and sets the controls of the mode;
    // later activations do nothing.
    void Activate();

    // The number selector's choice: asks whether to save an edited block first ("Yes" saves into
    // the block being left), then shows the chosen one.
    virtual void SelectBlock(int index);

    // The user's changes of the frame's fields; each sets the edited flag.
    void SetLocked(bool locked);
    KeptEdit EditComment(std::string_view text);  // no "," or "&", at most 50 characters

    // OK: the dialog's own checks (a refusal shows its box and changes nothing), then the save;
    // in edit mode the after-save step and the unload (true: the window closes), in run mode the
    // update of the running simulation (the dialog stays). A run-mode OK while "&Update" is off
    // does nothing.
    bool Ok();

    // Cancel, "&Close" and the close box: unload without saving or asking.
    void Cancel();

    // The save routine: nothing when nothing was edited; otherwise marks the program modified and
    // writes the dialog's fields into the current block.
    void Save();

    // What the window shows of the frame.
    bool locked = false;  // "Yes" of the Locked options
    std::string comment;
    bool used_in_program = false;
    std::array<bool, 3> input_status{};
    FrameControls controls;

protected:
    BlockDialogServices& services_;
    LadderProgram& Program() { return services_.program; }

    void SetEdited() { edited_ = 1; }
    void ClearEdited() { edited_ = 0; }
    // Shows the current block: the Locked option, the dialog's fields, the comment, the used and
    // input-status boxes.
    void ShowBlock();

    // The dialog's own parts.
    virtual void ShowFields() = 0;
    virtual void WriteFields() = 0;  // between the Locked bit and the comment
    virtual bool CheckOk() { return true; }
    virtual void AfterEditSave() {}
    virtual void AfterRunUpdate() {}
    virtual void SetModeControls() {}          // the dialog's own controls of the mode
    virtual void BeforeSave() {}               // runs even when nothing was edited
    virtual bool CheckSave() { return true; }  // an edited block's last check; false writes nothing
    virtual void WriteLockedBit();             // bit 1 of row 0 from the Locked option

    // A refusal of OK: an information box with the text of `id`.
    void Refuse(int id);

private:
    const BlockFrameInfo& info_;
    DialogMode mode_;
    uint8_t edited_ = 0;
    bool activated_ = false;
    bool unloaded_ = false;  // the flag was cleared; a newer dialog of the kind may own it now
};

}  // namespace plinkqv
