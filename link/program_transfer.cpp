/*
 * Carries a whole program to or from the device in one click, as a fixed chain of guards, address
 * probe, password check, run stop, pause, model check and area transfers. The port is opened once
 * for the model check and again for the transfer itself. Stop may arrive while the chain is
 * waiting, so it just sets flags and closes the port; the chain notices at its next test and
 * leaves through the failure path of its direction. Reading fills a separate program, so a failure
 * leaves the document untouched.
 */
#include "link/program_transfer.h"

#include <utility>

#include "link/device_program_image.h"
#include "link/lad_file.h"
#include "link/standard_requests.h"
#include "platform/handler_failure.h"

namespace plinkqv {

ProgramTransfer::ProgramTransfer(ProgramTransferServices services, TransferView& view)
    : s_(std::move(services)), view_(view) {}

void ProgramTransfer::Bar::SetProgressRange(int16_t min, int16_t max) {
    progress_.SetRange(min, max);
    view_.ShowTransferProgress(progress_.min, progress_.max, progress_.value);
}

void ProgramTransfer::Bar::StepProgress(int16_t step) {
    progress_.Step(step);
    view_.ShowTransferProgress(progress_.min, progress_.max, progress_.value);
}

// Puts back the value alone; the range stays until the next SetProgressRange.
void ProgramTransfer::Bar::Reset() {
    progress_.value = 0;
    view_.SetProgressValue(0);
}

void ProgramTransfer::FormUnload() {
    s_.master.CloseCommPort();  // when it is open
}

void ProgramTransfer::FormActivate() { view_.SetStatusLine(""); }

// The probe needs an open port, so it is skipped when the opening fails. After a failed probe the
// port is still open; the failure paths close it, and another OpenCommPort starts afresh.
bool ProgramTransfer::OpenAndProbe() {
    return s_.master.OpenCommPort() && s_.master.ProbeCommPort();
}

void ProgramTransfer::ClosePort() {
    s_.master.CloseCommPort();
    s_.master.StopModbusTimeout();
}

void ProgramTransfer::PointersNormal() {
    s_.pointer.ShowNormalPointer();
    view_.SetDialogHourglass(false);
}

void ProgramTransfer::ResetProgress() { bar_.Reset(); }

// Stop wins over the result: a step that passed still ends on the failure path once stopped_ is
// set. The failure path shows a message, so a caller must return at once on false and not ask
// again.
bool ProgramTransfer::GoesOn(bool passed) {
    if (stopped_) {
        (this->*failure_path_)();
        return false;
    }
    return passed;
}

bool ProgramTransfer::ModelSuits(LadderProgram& program) {
    return CheckDeviceModel({.master = s_.master,
                             .settings = s_.settings,
                             .state = s_.state,
                             .messages = s_.messages,
                             .texts = s_.texts,
                             .model_name = s_.session_view},
                            program);
}

// Runs while the stopped transfer is still under way. abort_comm ends a wait for a reply, and
// stopped_ is what the transfer tests between its steps. No message is shown here; the failure
// path shows it.
void ProgramTransfer::Stop() {
    stopped_ = true;
    s_.session.abort_comm = true;
    ModbusIdProbeState& probe = s_.state.probe;
    probe.modbus_id_scan = false;
    probe.modbus_id_probe = false;
    probe.probe_attempt = kProbeAttemptClosed;
    s_.master.CloseCommPort();
    PointersNormal();
}

// PC > Device.

void ProgramTransfer::PcToDevice() {
    view_.EnableTransferButtons(false);
    // stopped_ and failure_path_ outlive a click, so both are set before the run can test them.
    stopped_ = false;
    failure_path_ = &ProgramTransfer::WriteFailed;
    IgnoreHandlerFailure([this] { RunPcToDevice(); }, [this] { WriteFailed(); });
    view_.EnableTransferButtons(true);
}

// The port is closed and the pointers are put back before the message is shown.
void ProgramTransfer::WriteFailed() {
    const std::string text = s_.texts.Text(kDeviceWriteFailedText);
    view_.SetStatusLine(text);
    ClosePort();
    PointersNormal();
    s_.messages.Show(text, MsgIcon::Critical);
    view_.ShowProgressBar(false);
}

void ProgramTransfer::RunPcToDevice() {
    view_.SetStatusLine("");
    ResetProgress();
    view_.ShowProgressBar(false);
    if (s_.guards.CheckForProgramErrors()) return;
    if (!s_.guards.ConfirmLeaveRunMode()) return;
    if (!s_.port_check.CheckCommPort()) return;

    // An earlier Stop leaves this flag set, so it is cleared before the first request goes out.
    s_.session.abort_comm = false;
    s_.pointer.ShowHourglass();
    s_.probe.ProbeDeviceModbusId();
    switch (TakeProbeOutcome(s_.state.probe)) {
    // The nested click clears stopped_ and does the entire transfer, buttons included. Going on
    // here afterwards would send the program a second time.
    case ProbeOutcome::RunAgain: PcToDevice(); return;  // that run is the transfer
    case ProbeOutcome::Stop: return;
    case ProbeOutcome::GoOn: break;
    }
    if (EndedByStop()) return;
    if (!GoesOn(s_.guards.CheckDevicePassword(&bar_))) return;
    ResetProgress();
    if (!GoesOn(s_.guards.StopDeviceRun())) return;

    s_.pointer.ShowHourglass();
    WaitLettingEventsThrough(s_.clock, s_.timing.BeforeWriteMs, stopped_);
    if (EndedByStop()) return;
    // The model check; a port that does not open here is tried again below.
    if (OpenAndProbe()) {
        // The result is kept until the port is closed and the pointers are normal, so a model that
        // does not suit can return directly.
        const bool suits = ModelSuits(s_.program);
        ClosePort();
        PointersNormal();
        if (!GoesOn(suits)) return;
    }

    view_.SetStatusLine(s_.texts.Text(kWritingDeviceText));
    view_.SetDialogHourglass(true);
    // A port that no longer opens ends on the failure path too, so the status line does not go
    // on saying that the device is being written.
    if (!OpenAndProbe()) return WriteFailed();
    const bool big_endian = s_.settings.BigEndian();
    DeviceProgramImage image;
    BuildDeviceImage(s_.program, image, big_endian);
    // The simulator writes its file again before it starts, so a failed write is no reason to
    // stop.
    (void)WriteLadFile(GetLadFilePath(s_.program.program_path), image, s_.program.ext_modules);
    bool written = false;
    // Starts as a failure, so a Stop before the read skips the writing below and ends in
    // WriteFailed.
    Result<DeviceSettingsRecord, LinkResult> read = Err(LinkResult::LinkAborted);
    // The record is read first because it is written back whole: the fields not changed here must
    // return with the device's own values.
    if (!stopped_) read = s_.areas.ReadSettingsRecord(&bar_);
    if (read) {
        DeviceSettingsRecord& record = *read;
        SwapWordIfBigEndian(record.password, big_endian);
        ResetProgress();
        view_.ShowProgressBar(true);
        // The settings record follows only a program image that was written, so the device does
        // not get extension bits for a program that failed to arrive.
        if (s_.areas.WriteProgramImage(image, &bar_)) {
            // Only the extension bits change; the password goes back in the order it came.
            record.extension_modules = ExtensionModuleBits(s_.program.ext_modules);
            SwapWordIfBigEndian(record.password, big_endian);
            written = s_.areas.WriteSettingsRecord(record, &bar_).ok();
        }
    }
    // Comes before the failure test, so the file is removed after a failed write as well.
    if (!s_.program.program_path.empty()) (void)DeleteLadFile(s_.program.program_path);
    // A Stop during the last request counts as a failure even when that write reported success.
    if (!written || stopped_) return WriteFailed();
    view_.SetStatusLine(s_.texts.Text(kDeviceWrittenText));
    ClosePort();
    PointersNormal();
    s_.messages.Show(s_.texts.Text(kProgramDownloadedText), MsgIcon::Information);
    view_.ShowProgressBar(false);
}

// Device > PC.

void ProgramTransfer::DeviceToPc() {
    view_.EnableTransferButtons(false);
    stopped_ = false;
    failure_path_ = &ProgramTransfer::ReadFailed;
    IgnoreHandlerFailure([this] { RunDeviceToPc(); }, [this] { ReadFailed(); });
    // An adoption that did not happen is not left for a later model check.
    s_.state.adopt_model = false;
    view_.EnableTransferButtons(true);
}

void ProgramTransfer::ReadFailed() {
    view_.SetStatusLine(kDeviceReadFailedText);
    ClosePort();
    PointersNormal();
    s_.messages.Show(kDeviceReadFailedText, MsgIcon::Critical);
    view_.ShowProgressBar(false);
    s_.session_view.SelectFirstContactCell();
}

void ProgramTransfer::RunDeviceToPc() {
    s_.session_view.RememberSelectedCell();
    view_.SetStatusLine("");
    ResetProgress();
    if (!s_.port_check.CheckCommPort()) return;
    s_.session.abort_comm = false;
    if (!s_.guards.ConfirmLeaveRunMode()) return;

    s_.pointer.ShowHourglass();
    s_.probe.ProbeDeviceModbusId();
    switch (TakeProbeOutcome(s_.state.probe)) {
    // As in the other direction, the nested click does the whole transfer and this one must end.
    case ProbeOutcome::RunAgain: DeviceToPc(); return;  // that run is the transfer
    case ProbeOutcome::Stop: return;
    case ProbeOutcome::GoOn: break;
    }
    if (EndedByStop()) return;
    if (!GoesOn(s_.guards.CheckDevicePassword(&bar_))) return;
    if (!GoesOn(s_.guards.StopDeviceRun())) return;

    s_.pointer.ShowHourglass();
    WaitLettingEventsThrough(s_.clock, s_.timing.BeforeReadMs, stopped_);
    if (EndedByStop()) return;
    // Asked before reading because a successful read replaces the document. No goes on, and the
    // changes are lost only once everything has been read.
    if (s_.session.program_modified) {
        const MsgAnswer answer =
            s_.messages.Show(kSaveChangesQuestion, MsgIcon::Warning, MsgButtons::YesNoCancel);
        // A save that did not happen (cancelled or failed) keeps the changes: nothing is read.
        if (answer == MsgAnswer::Cancel ||
            (answer == MsgAnswer::Yes && s_.session_view.SaveProgramAs() != 0)) {
            PointersNormal();
            return;
        }
    }

    // The device's program goes into a fresh untitled one of model 1, which takes over the
    // device's AC or DC kind; the document stays as it is until everything has been read.
    LadderProgram incoming;
    ResetToNewProgram(incoming);
    // Set just before the model check it is meant for; DeviceToPc clears it after the run.
    s_.state.adopt_model = true;
    if (OpenAndProbe()) {
        const bool suits = ModelSuits(incoming);
        ClosePort();
        PointersNormal();
        if (!GoesOn(suits)) return;
    }

    view_.SetStatusLine(kReadingDeviceText);
    // stopped_ is tested first, so the port is not opened again after a Stop.
    if (stopped_ || !OpenAndProbe()) return ReadFailed();
    view_.SetDialogHourglass(true);
    ResetProgress();
    view_.ShowProgressBar(true);
    const bool big_endian = s_.settings.BigEndian();
    Result<DeviceProgramImage, LinkResult> image = s_.areas.ReadProgramImage(&bar_);
    // Nothing has reached the document yet, so this return and the one after the settings record
    // need no undoing.
    if (!image) return ReadFailed();
    ParseDeviceImage(*image, incoming, big_endian);
    const Result<DeviceSettingsRecord, LinkResult> record = s_.areas.ReadSettingsRecord(&bar_);
    if (!record || stopped_) return ReadFailed();
    incoming.ext_modules = ExtensionModulesFromBits(record->extension_modules);

    // Both read: the document becomes the device's program.
    s_.session_view.ResetToUntitledProgram();
    // s_.program is a reference, so this replaces the contents of the document itself. The reset
    // has to come before it and the view updates after it, so that they show the new program.
    s_.program = std::move(incoming);
    s_.session_view.ShowModelName();
    s_.session_view.RefreshLadderView(true);
    s_.session_view.SelectToolboxCategory();
    view_.SetStatusLine(kDeviceReadText);
    ClosePort();
    PointersNormal();
    s_.messages.Show(kProgramReadText, MsgIcon::Information);
    s_.session_view.SelectFirstContactCell();
    view_.ShowProgressBar(false);
    // Set last, so the next read asks about saving this program, which has not been saved on the
    // PC.
    s_.session.program_modified = true;
}

}  // namespace plinkqv
