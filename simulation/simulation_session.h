#pragma once
// A run-time session: the ladder program runs on the PC (its inputs from the I/O panel) or on the
// PC with a device under its control (the device's inputs, keys and analog values read, the
// outputs written back, every pass), as one loop inside the command that started it. The loop
// lets the window system's messages through once per pass; a Stop clears the running flag and
// the next pass ends the session. Every way out passes through EndSimulation.
#include <cstdint>
#include <functional>
#include <string>

#include "checker/compiled_network.h"
#include "checker/pc_scan.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "link/modbus_master.h"
#include "link/session_guards.h"
#include "link/standard_requests.h"
#include "localization/text_service.h"
#include "platform/clocks.h"
#include "platform/message_pump.h"
#include "platform/message_service.h"
#include "simulation/device_monitor.h"

namespace plinkqv {

// The views are refreshed at most once per screen frame: nothing shows faster than the screen.
inline constexpr double kViewFrameSeconds = 1.0 / 60.0;

// The window steps of a session; the workspace serves them.
class SimulationView {
public:
    virtual ~SimulationView() = default;
    // The editor: its rung buttons deselected (-1), its selected cell remembered, restored and
    // shown without its selection colour, its cell menu rebuilt, the focus given to it.
    virtual void SelectRung(int rung) = 0;
    virtual void RememberSelectedCell() = 0;
    virtual void RestoreSelectedCell() = 0;
    virtual void UnhighlightSelectedCell() = 0;
    virtual void PrepareCellContextMenu() = 0;
    virtual void FocusEditor() = 0;
    // The Program Errors list and the toolbox closed as their close boxes do; shown again with
    // their View items checked.
    virtual void CloseErrorListAndToolbox() = 0;
    virtual void ShowErrorListAndToolbox() = 0;
    // The I/O panel loaded, placed and shown, owned by the main window; unloaded.
    virtual void LoadIoPanel() = 0;
    virtual void UnloadIoPanel() = 0;
    // The panel's rows follow the device flag at once (they are off while a device is
    // monitored).
    virtual void ShowDeviceFlag() = 0;
    // The device screen loaded hidden with View > Device Screen checked; laid out for a PC
    // session (its key panel shown) or a device session (its display alone) and shown; unloaded
    // with the item unchecked.
    virtual void LoadDeviceScreen() = 0;
    virtual void LayoutDeviceScreen(bool pc_session) = 0;
    virtual void UnloadDeviceScreen() = 0;
    // The open block dialogs (analog function, compare counter, counter, time switch, timer, in
    // that order) and the Parameters window unloaded.
    virtual void UnloadRunTimeWindows() = 0;
    // A loaded Parameters window rebuilds its grids from the blocks now used.
    virtual void RebuildRunParameters() = 0;
    // One view step: the live ladder, the open block dialogs and the panel take the run state.
    // False ends the session; the failing step has shown its box.
    virtual bool RefreshViews() = 0;
};

struct SimulationSessionParts {
    LadderProgram& program;
    CompiledNetwork& network;
    SimulationState& state;
    SessionFlags& session;
    SessionGuards& guards;
    ModbusMaster& master;
    StandardRequests& requests;
    MessageService& messages;
    const TextService& texts;
    SimulationView& view;
    MessagePump& pump;
    TimerClock& timer_clock;  // the scan's timers and the view's frames
    LocalClock& local_clock;  // the time switches
    PanelInputs& panel_inputs;
    OutputLamps& lamps;
    IoPanelPollView& io_panel_poll;   // the polls' boxes and bars
    DeviceScreenView& device_screen;  // the polls' keys
    std::string dump_folder;          // where the compile writes x.txt: the program folder
    // The run-time device screen's update; false ends the run. Empty: no screen yet.
    std::function<bool()> update_text_display = {};
};

class SimulationSession {
public:
    explicit SimulationSession(SimulationSessionParts parts);

    // Simulation > With PC and With Device (the latter after its command's device guards).
    void SimulateWithPC();
    void SimulateWithDevice();

    // The preparation of both, with the running flag already set: true when the program compiled
    // and the run-time windows are ready.
    bool PrepareSimulation();
    // Every way out: the device put back into run mode 3 and its port closed (device session),
    // the flags cleared, the run-time windows unloaded, the error list and the toolbox shown. A
    // step that fails shows its box; the others still run.
    void EndSimulation();

private:
    // The views at most once per frame (every pass when `every_pass`).
    bool ViewStep(bool every_pass);
    bool DeviceReportsCommError();
    void RunTimeFailure(const char* description);

    SimulationSessionParts p_;
    ScanSeams seams_;
    double last_view_ = 0;
    bool view_shown_ = false;
};

}  // namespace plinkqv
