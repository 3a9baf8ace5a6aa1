/*
 * Answers yes or no before a device operation goes on, and stops or starts the device for it. The
 * guards that open the port themselves share one path: open, probe, send a request, stop the
 * time-out and close the port. Their answers differ in sense: true from CheckForProgramErrors
 * means the operation must stop, while true from the confirming and checking guards lets it go on.
 * The session's abort_comm flag carries a press of Stop into the pause of StopDeviceRun.
 */
#include "link/session_guards.h"

#include <iterator>
#include <tuple>
#include <utility>

#include "checker/rung_compiler.h"

namespace plinkqv {
namespace {

constexpr int kErrorKindColumn = 1;
constexpr const char* kErrorRowKind = "Error";
// CheckDeviceExtensionModules uses one index for both arrays, so a module added without a text
// stops the build here instead of reading past the table.
static_assert(std::size(kExtensionNotSelectedText) ==
              std::tuple_size_v<decltype(LadderProgram::ext_modules)>);

}  // namespace

// `abort` is a reference read again on each turn, so a Stop handled during Wait ends the loop; a
// copy would never change. A flag that is already set gives false without waiting.
bool WaitLettingEventsThrough(LinkClock& clock, std::chrono::milliseconds duration,
                              const bool& abort) {
    const LinkClock::TimePoint until = clock.Now() + duration;
    while (!abort && clock.Now() < until) clock.Wait(until);
    return !abort;
}

SessionGuards::SessionGuards(SessionGuardServices services) : s_(std::move(services)) {}

bool SessionGuards::OpenAndProbe() { return s_.master.OpenCommPort() && s_.master.ProbeCommPort(); }

void SessionGuards::MainCommandsOff() {
    s_.view.UpdateUndoRedoCommands(false);
    s_.view.EnableMainCommands(false);
    s_.view.DisableSimulationEnd();
}

void SessionGuards::MainCommandsOn() {
    s_.view.UpdateUndoRedoCommands(true);
    s_.view.EnableMainCommands(true);
}

bool SessionGuards::CheckForProgramErrors() {
    // The rows of the last check; the compile does not check again.
    const int rows = s_.errors.RowCount() - 1;
    bool errors = !CompileProgram(s_.program, s_.network, s_.messages, s_.texts,
                                  CompileOptions(s_.dump_folder));
    // Row 0 is left out: a RowCount() of 3 looks at rows 1 and 2, a RowCount() of 1 at none. Rows
    // of another kind leave the compile's result as it is.
    for (int row = 1; row <= rows; ++row)
        if (s_.errors.Row(row)[kErrorKindColumn] == kErrorRowKind) errors = true;
    if (errors)
        s_.messages.Show(s_.texts.Text(kProgramErrorsText) + s_.texts.Text(kVerifyProgramText),
                         MsgIcon::Information);
    return errors;
}

bool SessionGuards::ConfirmLeaveRunMode() {
    const MsgAnswer answer = s_.messages.Show(
        s_.texts.Text(kLeaveRunModeText) + "\r\n" + s_.texts.Text(kContinueQuestionText),
        MsgIcon::Question, MsgButtons::YesNo);
    return answer != MsgAnswer::No;
}

bool SessionGuards::CheckDevicePassword(ProgressSink* progress) {
    const Result<DeviceSettingsRecord, LinkResult> record = s_.areas.ReadDeviceSettings(progress);
    // A failed read ends here, before any prompt.
    if (!record) return false;
    if (!(record->flags & kPasswordEnabledFlag)) return true;
    // Only a number entered is compared: a cancelled prompt matches no password.
    const std::optional<uint16_t> entered = s_.password_prompt.AskDevicePassword();
    if (entered && *entered == record->password) return true;
    s_.messages.Show(s_.texts.Text(kInvalidPasswordText), MsgIcon::Warning);
    return false;
}

bool SessionGuards::StopDeviceRun() {
    MainCommandsOff();
    s_.session.abort_comm = false;
    bool stopped = false;
    if (OpenAndProbe()) {
        // Cleared a second time, so a Stop pressed during the open and probe is forgotten and only
        // one during the pause holds the command back.
        s_.session.abort_comm = false;
        // Stop pressed during the pause ends here, before the command.
        if (WaitLettingEventsThrough(s_.clock, kStopRunPause, s_.session.abort_comm))
            stopped = Succeeded(s_.areas.WriteDeviceRunMode(RunModeStop), s_.messages);
    }
    // Reached after a failed probe and a stopped pause too; an early return above would leave the
    // main commands off.
    s_.master.CloseCommPort();
    s_.master.StopModbusTimeout();
    MainCommandsOn();
    return stopped;
}

bool SessionGuards::StartDeviceRun() {
    bool started = false;
    if (OpenAndProbe()) {
        MainCommandsOff();
        s_.session.abort_comm = false;
        started = Succeeded(s_.areas.WriteDeviceRunMode(RunModeRun), s_.messages);
    }
    s_.master.CloseCommPort();
    s_.master.StopModbusTimeout();
    MainCommandsOn();
    return started;
}

bool SessionGuards::CheckDeviceExtensionModules() {
    if (!OpenAndProbe()) return false;
    const char* missing = nullptr;
    const Result<DeviceSettingsRecord, LinkResult> record = s_.areas.ReadSettingsRecord();
    const bool read = Succeeded(record, s_.messages);
    if (read) {
        for (size_t module = 0; module < s_.program.ext_modules.size(); ++module) {
            // Module 2 gives the mask 4. If the program uses A and C and the record holds 2 (only
            // B), both are missing and the text for C is kept.
            const auto bit = static_cast<uint8_t>(1u << module);
            if (s_.program.ext_modules[module] != 0 && !(record->extension_modules & bit))
                missing = kExtensionNotSelectedText[module];  // the last one missing is named
        }
    }
    s_.master.StopModbusTimeout();
    s_.master.CloseCommPort();
    // The box waits until the port is closed, so the port is not held while the user reads it.
    if (missing) {
        s_.messages.Show(missing, MsgIcon::Warning);
        return false;
    }
    return read;
}

bool SessionGuards::RequestPcMasterMode() {
    const bool done = OpenAndProbe() && Succeeded(s_.areas.WritePcMasterMode(), s_.messages);
    s_.master.StopModbusTimeout();
    s_.master.CloseCommPort();
    return done;
}

bool SessionGuards::IsDeviceFirmwareAbove2() {
    bool above = false;
    if (OpenAndProbe()) {
        const Result<uint8_t, LinkResult> level = s_.areas.ReadFirmwareVersion();
        // A failed read and a level of 2 or less both give false; the caller cannot tell them
        // apart.
        above = level && *level > 2;
    }
    s_.master.StopModbusTimeout();
    s_.master.CloseCommPort();
    return above;
}

}  // namespace plinkqv
