/*
 * Each run shares one preparation, then repeats a pass that lets messages through, gathers inputs,
 * scans and refreshes the views. The running flag in the session flags is the stop signal: code
 * called from the message pump can clear it, and the loop tests it at the top of the next pass.
 * The device flag also tells EndSimulation whether there is device work to undo, so where it is
 * set and cleared decides what the teardown does. Failures inside a run are turned into a message
 * box and the same teardown.
 */
#include "simulation/simulation_session.h"

#include <utility>

#include "checker/block_used_flags.h"
#include "checker/counter_evaluation.h"
#include "checker/rung_compiler.h"
#include "platform/handler_failure.h"

namespace plinkqv {
// Members are initialised in declaration order, so p_ must stay declared before seams_. The seams
// read p_ because parts has already been moved from.
SimulationSession::SimulationSession(SimulationSessionParts parts)
    : p_(std::move(parts)),
      seams_{.inputs = p_.panel_inputs,
             .timer_clock = p_.timer_clock,
             .local_clock = p_.local_clock,
             .lamps = p_.lamps,
             .update_text_display = p_.update_text_display,
             .messages = p_.messages} {}

void SimulationSession::RunTimeFailure(const char* description) {
    p_.messages.Show(description, MsgIcon::Critical, MsgButtons::Ok);
}

bool SimulationSession::PrepareSimulation() {
    p_.view.SelectRung(-1);
    // A program with errors stops here, before any run-time window is loaded. The callers still
    // run EndSimulation, so the view's unload steps must accept windows that were not loaded.
    if (p_.guards.CheckForProgramErrors()) return false;
    p_.view.CloseErrorListAndToolbox();
    p_.view.LoadIoPanel();
    ResetSimulationState(p_.program, p_.network, p_.state, p_.lamps);
    // Clearing these arrays keeps elapsed times and edge flags of an earlier run out of the first
    // scan.
    p_.state.timer_elapsed.fill(0);
    p_.state.timer_base_changed.fill(false);
    p_.state.timer_preset_changed.fill(false);
    p_.state.timer_await_edge.fill(false);
    p_.state.counter_was_reset.fill(false);
    p_.view.LoadDeviceScreen();
    p_.view.UnhighlightSelectedCell();
    (void)UpdateBlockUsedFlags(p_.program);
    // The grids are built from the blocks in use, so the used flags have to be updated first.
    p_.view.RebuildRunParameters();
    ConvertTimerPresetsToSeconds(p_.program, p_.state);
    ConvertCounterPresets(p_.program, p_.state);
    // A failed compile returns false with the windows already loaded; the caller has to unload
    // them through EndSimulation.
    return CompileProgram(p_.program, p_.network, p_.messages, p_.texts,
                          CompileOptions(p_.dump_folder));
}

bool SimulationSession::ViewStep(bool every_pass) {
    const double now = p_.timer_clock.SecondsSinceStart();
    // A skipped refresh returns true, because false would end the session. With 1/60 s per frame,
    // a pass 5 ms after the last refresh is skipped and one 17 ms after it is drawn.
    if (!every_pass && view_shown_ && now - last_view_ < kViewFrameSeconds) return true;
    // The time is taken before the refresh, so frames are spaced from start to start and a slow
    // refresh adds no extra wait.
    last_view_ = now;
    view_shown_ = true;
    return p_.view.RefreshViews();
}

void SimulationSession::SimulateWithPC() {
    SessionFlags& session = p_.session;
    p_.view.RememberSelectedCell();
    session.simulation_running = true;
    const auto run = [&] {
        if (!PrepareSimulation()) return EndSimulation();
        session.simulation_with_device = false;
        p_.view.LayoutDeviceScreen(true);
        p_.view.PrepareCellContextMenu();
        p_.view.FocusEditor();
        // Forces the first view step to draw, whatever time an earlier run left in last_view_.
        view_shown_ = false;
        for (;;) {
            // The test comes before the pump, so a Stop handled by the pump still lets that pass
            // scan before the next one leaves here.
            if (!session.simulation_running) {
                p_.view.PrepareCellContextMenu();
                EndSimulation();
                p_.view.RestoreSelectedCell();
                return;
            }
            p_.pump.PumpMessages();
            if (RunPcScanCycle(ScanFromPanel, p_.program, p_.network, p_.state, seams_) != ScanGoOn)
                return EndSimulation();
            if (!ViewStep(false)) return EndSimulation();
        }
    };
    ReportHandlerFailure(run, [this](const char* description) {
        EndSimulation();
        RunTimeFailure(description);
    });
}

bool SimulationSession::DeviceReportsCommError() {
    // A query that itself fails counts as no error reported; the port probe that follows at both
    // call sites decides whether the link works.
    const Result<bool, LinkResult> error = p_.requests.QueryDeviceCommError();
    if (!error || !*error) return false;
    p_.messages.Show(p_.texts.Text(kDeviceCommErrorText), MsgIcon::Warning);
    return true;
}

void SimulationSession::SimulateWithDevice() {
    SessionFlags& session = p_.session;
    session.simulation_running = true;
    session.abort_comm = false;
    const auto run = [&] {
        if (!p_.guards.CheckDeviceExtensionModules()) return EndSimulation();
        if (!PrepareSimulation()) return EndSimulation();
        if (!p_.guards.RequestPcMasterMode()) return EndSimulation();
        // Asked once and kept for the whole loop, so a device that gives false here is never sent
        // the error query.
        const bool ask_comm_error = p_.guards.IsDeviceFirmwareAbove2();
        if (ask_comm_error && DeviceReportsCommError()) return EndSimulation();
        // Set before the port is opened, so a failure thrown from here on makes EndSimulation
        // close the port. The failed-open branch clears it again, which skips both device steps.
        session.simulation_with_device = true;
        p_.view.ShowDeviceFlag();
        if (!p_.master.OpenCommPort() || !p_.master.ProbeCommPort()) {
            session.simulation_with_device = false;
            return EndSimulation();
        }
        p_.view.LayoutDeviceScreen(false);
        p_.view.FocusEditor();
        for (;;) {
            if (!session.simulation_running) return EndSimulation();
            p_.pump.PumpMessages();
            if (ask_comm_error && DeviceReportsCommError()) return EndSimulation();
            if (!p_.master.ProbeCommPort()) {
                session.simulation_with_device = false;
                return EndSimulation();
            }
            // Inputs and analog values are put into the state before the scan, so the outputs
            // written at the end of a pass answer the inputs read at its start.
            const Result<DeviceInputs, LinkResult> inputs = p_.requests.ReadDeviceInputs();
            if (!inputs) {
                p_.master.StopModbusTimeout();
                return EndSimulation();
            }
            ApplyDeviceInputs(*inputs, p_.state, p_.io_panel_poll, p_.device_screen);
            const Result<AnalogValues, LinkResult> analog = p_.requests.ReadAnalogRegisters();
            if (!analog) {
                p_.master.StopModbusTimeout();
                return EndSimulation();
            }
            ApplyAnalogValues(*analog, p_.state, p_.io_panel_poll);
            p_.master.StopModbusTimeout();
            if (RunPcScanCycle(ScanFromDevice, p_.program, p_.network, p_.state, seams_) !=
                ScanGoOn)
                return EndSimulation();
            if (!p_.requests.WriteDeviceOutputs(DeviceOutputsOf(p_.state, p_.program)))
                return EndSimulation();
            p_.master.StopModbusTimeout();
            // Passing true bypasses the frame check, which is why this run does not reset
            // view_shown_.
            if (!ViewStep(true)) return EndSimulation();
        }
    };
    ReportHandlerFailure(run, [this](const char* description) {
        RunTimeFailure(description);
        EndSimulation();
    });
}

void SimulationSession::EndSimulation() {
    // Every step runs even when one before it failed; each failure shows its box.
    auto step = [this](auto&& work) {
        ReportHandlerFailure(work,
                             [this](const char* description) { RunTimeFailure(description); });
    };
    SessionFlags& session = p_.session;
    // The device flag must be read before it is cleared below, or the port would stay open. A
    // second call finds it false and skips the device steps.
    if (session.simulation_with_device) {
        step([this] { p_.master.CloseCommPort(); });
        step([this] { (void)p_.guards.StopDeviceRun(); });
    }
    // Cleared outside the guarded steps, so a failure in one of them cannot leave the loop's flag
    // set, and cleared before the windows unload, so their code sees the session as over.
    session.simulation_running = false;
    session.simulation_with_device = false;
    step([this] { p_.view.UnloadIoPanel(); });
    step([this] { p_.view.UnloadDeviceScreen(); });
    step([this] { p_.view.UnloadRunTimeWindows(); });
    step([this] { p_.view.ShowErrorListAndToolbox(); });
}

}  // namespace plinkqv
