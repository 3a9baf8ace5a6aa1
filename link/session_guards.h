#pragma once
// The guards a device operation runs before it changes the device or the program: the program
// must compile without errors, the user confirms that the device leaves run mode, the device
// password is asked when the device has one, and the device is stopped or started. While a guard
// talks to the device the main commands are off. For a simulation with the device three more
// checks ask about the extension modules, put the device under the PC's control and ask whether
// its firmware knows the communication-error query. The guards keep no state.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "link/area_requests.h"
#include "link/modbus_master.h"
#include "link/standard_requests.h"
#include "localization/text_service.h"
#include "platform/link_clock.h"
#include "platform/message_service.h"

namespace plinkqv {

// Messages of the guards (the language offset is added).
inline constexpr int kInvalidPasswordText = 4256;
inline constexpr int kProgramErrorsText = 4257;  // followed directly by 4258
inline constexpr int kVerifyProgramText = 4258;
inline constexpr int kLeaveRunModeText = 4279;  // a line break, then 4282
inline constexpr int kContinueQuestionText = 4282;

inline constexpr const char* kExtensionNotSelectedText[] = {
    "Extension module A is not selected in device.",
    "Extension module B is not selected in device.",
    "Extension module C is not selected in device.",
};

// The pause between the probe and the stop command.
inline constexpr std::chrono::milliseconds kStopRunPause{400};

// What the main window and the editor do for a device operation. The program's workspace
// implements every step; tests record them.
class DeviceSessionView : public ModelNameView {
public:
    // Main commands on or off; on also switches the simulation-stop items off again.
    virtual void EnableMainCommands(bool enable) = 0;
    virtual void UpdateUndoRedoCommands(bool enable) = 0;
    // The toolbar button "SimulationEnd" and SimulationStopItem off.
    virtual void DisableSimulationEnd() = 0;
    // Save As for the current program, asking for a name only when it needs one: 0 when saved,
    // kDialogCancelled when the file chooser was cancelled, another code when the save failed
    // (it has shown why).
    virtual int SaveProgramAs() = 0;
    // The document becomes an empty untitled program of model 1 without extension modules.
    virtual void ResetToUntitledProgram() = 0;
    virtual void RefreshLadderView(bool check) = 0;
    // The first contact cell of the editor selected.
    virtual void SelectFirstContactCell() = 0;
    // The editor's selected cell noted (saved_cell_kind, saved_cell_index).
    virtual void RememberSelectedCell() = 0;
    // The toolbox shows its current category (toolbox_category) again.
    virtual void SelectToolboxCategory() = 0;
};

// A device password is four digits; fewer are refused with "Enter 4 Digit password.".
inline constexpr size_t kPasswordDigits = 4;
inline constexpr int kEnterFourDigitsText = 4301;

// PasswordCheckDialog, shown modally.
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    // The four-digit number entered (0 to 9999); nothing when the prompt was cancelled or closed.
    virtual std::optional<uint16_t> AskDevicePassword() = 0;
};

// Lets window events through for `duration` on the link's clock; ends early when Stop sets
// abort_comm. False when it was stopped.
bool WaitLettingEventsThrough(LinkClock& clock, std::chrono::milliseconds duration,
                              const bool& abort);

struct SessionGuardServices {
    ModbusMaster& master;
    AreaRequests& areas;
    LinkClock& clock;
    SessionFlags& session;  // abort_comm
    MessageService& messages;
    const TextService& texts;
    const LadderProgram& program;  // compiled by the error check; ext_modules
    CompiledNetwork& network;
    const ErrorList& errors;  // the Program Errors list of the last check
    std::string dump_folder;  // where the compile writes x.txt: the program folder
    DeviceSessionView& view;
    PasswordPrompt& password_prompt;
};

class SessionGuards {
public:
    explicit SessionGuards(SessionGuardServices services);

    // True when the program has errors and the operation must stop: the compile fails (it has
    // shown its message) or the Program Errors list holds an "Error" row. One box then says so.
    bool CheckForProgramErrors();
    // Asks whether the device may leave run mode; false only on No.
    bool ConfirmLeaveRunMode();
    // Reads the settings record (with the port check and port handling); a device without a
    // password passes, otherwise the number entered at the prompt must equal the password. A
    // cancelled prompt never passes. False after a failed read. The read moves `progress`.
    bool CheckDevicePassword(ProgressSink* progress = nullptr);
    // Opens and probes the port and, after a pause that lets events through, stops the device.
    // The main commands are off meanwhile and on again at the end, whatever the outcome.
    bool StopDeviceRun();
    // Opens and probes the port and starts the device, with the main commands off meanwhile.
    bool StartDeviceRun();
    // True when every extension module the program uses is selected in the device; else the
    // message of the last one missing.
    bool CheckDeviceExtensionModules();
    bool RequestPcMasterMode();
    // True when the device's protocol level is above 2.
    bool IsDeviceFirmwareAbove2();

private:
    bool OpenAndProbe();
    void MainCommandsOff();
    void MainCommandsOn();

    SessionGuardServices s_;
};

}  // namespace plinkqv
