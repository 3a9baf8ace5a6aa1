// The run-time sessions with recording windows: the order of a PC session's steps, how each
// failure ends it, and a session with a device in memory.
#include "simulation/simulation_session.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/colors.h"
#include "tests/support/device_service_rig.h"
#include "tests/support/monitor_doubles.h"
#include "tests/support/simulation_doubles.h"

namespace plinkqv {
namespace {

using Line = std::array<uint8_t, kRungBytes>;

constexpr uint8_t N(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }
constexpr uint8_t kI = 'I', kQ = 'Q', H = CellHLink;
constexpr uint8_t kLR = Wires(ConnLeft | ConnRight);
// I1, three links and a Q1 contactor; the same without its links (a wiring error).
constexpr Line kI1ToQ1 = {kI, N(1), kLR, H, H, kLR, H, H, kLR, CoilContactor, kQ, N(1)};
// Bytes 2 to 9 are zero, so the coil has lost its function byte along with the wires and links.
constexpr Line kUnwired = {kI, N(1), 0, 0, 0, 0, 0, 0, 0, 0, kQ, N(1)};

LadderProgram ProgramOf(const Line& line) {
    LadderProgram program;
    program.ladder_cells.fill(CellEmpty);
    std::copy(line.begin(), line.end(), program.ladder_cells.begin());
    return program;
}

using test::RecordingSimulationView;
using test::Trace;

// A pass takes 5 ms; the pump of pass `stop_in` presses Stop.
class SteppingPump : public MessagePump, public TimerClock {
public:
    // One object is both the pump and the timer clock, and time moves only when it pumps, so the
    // moment of each pass is exact and no test waits for real time.
    SteppingPump(Trace& trace, SessionFlags& session) : trace_(trace), session_(session) {}
    void PumpMessages() override {
        ++passes;
        now += 0.005;
        trace_.push_back("pump");
        // Stop comes during the pump, ahead of the pass's scan. The loop still finishes that pass,
        // so stop_in = 9 gives nine scans.
        if (passes == stop_in) StopSimulation(session_);
        if (on_pass) on_pass(passes);
    }
    double SecondsSinceStart() override { return now; }

    int passes = 0;
    int stop_in = 9;
    double now = 100.0;
    std::function<void(int)> on_pass;  // after the pass's pump

private:
    Trace& trace_;
    SessionFlags& session_;
};

class TracedInputs : public PanelInputs {
public:
    explicit TracedInputs(Trace& trace) : trace_(trace) {}
    Result<void, ScanFault> ReadInputs(std::array<bool, kPanelInputCount>& ticked) override {
        // Traced ahead of the throw, so a throwing scan still leaves its step in the trace.
        trace_.push_back("scan");
        if (throws) throw std::overflow_error("a value past its type");  // "Overflow"
        ticked = boxes;
        return Ok();
    }
    std::array<bool, kPanelInputCount> boxes{};
    bool throws = false;

private:
    Trace& trace_;
};

class Lamps : public OutputLamps {
public:
    void SetLampColor(int lamp, uint32_t rgb) override {
        // at() throws for a lamp outside the array, and for a negative one too, as the cast makes
        // it huge.
        colors.at(static_cast<size_t>(lamp)) = rgb;
    }
    std::array<uint32_t, kOutputLampCount> colors{};
};

class NoonClock : public LocalClock {
public:
    LocalClockReading Now() override { return {12, 0, 1}; }
};

// Puts a session on top of the device rig. The order of the members matters: view, pump and inputs
// take trace by reference, and simulation is made from the members above it, so it has to come
// after them.
struct SessionRig : test::DeviceServiceRig {
    SessionRig() { program = ProgramOf(kI1ToQ1); }
    Trace trace;
    RecordingSimulationView view{trace};
    SteppingPump pump{trace, link.session};
    TracedInputs inputs{trace};
    Lamps lamps;
    NoonClock local_clock;
    SimulationState state;
    test::RecordingIoPanelPoll io_panel_poll;
    test::RecordingDeviceScreen device_screen;
    SimulationSession simulation{
        SimulationSessionParts{.program = program,
                               .network = network,
                               .state = state,
                               .session = link.session,
                               .guards = guards,
                               .master = master,
                               .requests = requests,
                               .messages = link.messages,
                               .texts = texts,
                               .view = view,
                               .pump = pump,
                               .timer_clock = pump,
                               .local_clock = local_clock,
                               .panel_inputs = inputs,
                               .lamps = lamps,
                               .io_panel_poll = io_panel_poll,
                               .device_screen = device_screen,
                               .dump_folder = scratch.path(),
                               .update_text_display = [this] { return screen_goes_on; }}};
    // Read through the callback each time the run asks, so a test can change it after the session
    // object is built.
    bool screen_goes_on = true;  // the device screen's update lets the run go on
};

const Trace kPreparation{"select rung -1", "close list and toolbox", "load panel",
                         "load screen",    "unhighlight cell",       "rebuild parameters"};
// These steps close a session whether it ran, failed in its loop or stopped before a window was
// loaded. In a PC session the restored cell comes after them, and only when Stop ended the loop.
const Trace kEnd{"unload panel", "unload screen", "unload dialogs", "show list and toolbox"};

Trace Join(std::initializer_list<Trace> parts) {
    Trace all;
    for (const Trace& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The clock moves 5 ms a pass and a frame is due after 1/60 s, about 16.7 ms. Pass 1 shows the
// first; passes 2 to 4 come at most 15 ms later and show none, pass 5 comes 20 ms later and shows
// the next, and pass 9 follows in the same way.
TEST(SimulationSession, APcSessionRunsUntilStopAndShowsAFrameEverySixtiethOfASecond) {
    SessionRig rig;
    rig.inputs.boxes[0] = true;  // I1
    rig.simulation.SimulateWithPC();
    Trace passes;
    for (int pass = 1; pass <= 9; ++pass) {
        passes.push_back("pump");
        passes.push_back("scan");
        // 5 ms a pass: frames at 0, 20 and 40 ms.
        if (pass == 1 || pass == 5 || pass == 9) passes.push_back("view");
    }
    EXPECT_EQ(rig.trace, Join({{"remember cell"},
                               kPreparation,
                               {"PC layout", "cell menu", "focus"},
                               passes,
                               {"cell menu"},
                               kEnd,
                               {"restore cell"}}));
    EXPECT_FALSE(rig.link.session.simulation_running);
    EXPECT_FALSE(rig.link.session.simulation_with_device);
    EXPECT_EQ(rig.lamps.colors[0], BgrToRgb(kLampOnBgr));  // Q1 lit by I1
    EXPECT_TRUE(rig.Shown().empty());
}

// Comparing the full trace shows how far each session got and that the closing steps follow from
// there. A run cut short has neither the second cell menu step nor the restored cell; the last
// case has both, since its loop ended by Stop.
TEST(SimulationSession, EveryFailureEndsThePcSessionThroughItsEnd) {
    struct Case {
        std::string name;
        std::function<void(SessionRig&)> setup;
        Trace trace;
        std::string last_box;  // the last box shown; empty: none
    };
    const std::string errors =
        "Few errors have been noticed while compiling the program. Please verify the program "
        "before proceeding.";
    // The unwired program stops after "select rung -1", ahead of the panel and the screen, yet the
    // unload steps still run. In the last case unloading the screen throws, and the steps after it
    // are still carried out.
    const Case cases[] = {
        {"program errors", [](SessionRig& r) { r.program = ProgramOf(kUnwired); },
         Join({{"remember cell", "select rung -1"}, kEnd}), errors},
        {"a failing view step",
         [](SessionRig& r) { r.view.refresh_succeeds = false; },
         Join({{"remember cell"},
               kPreparation,
               {"PC layout", "cell menu", "focus", "pump", "scan", "view"},
               kEnd}),
         {}},
        {"the scan ends the run (the device screen failed)",
         [](SessionRig& r) { r.screen_goes_on = false; },
         Join({{"remember cell"},
               kPreparation,
               {"PC layout", "cell menu", "focus", "pump", "scan"},
               kEnd}),
         ""},
        {"a throwing seam in the loop", [](SessionRig& r) { r.inputs.throws = true; },
         Join({{"remember cell"},
               kPreparation,
               {"PC layout", "cell menu", "focus", "pump", "scan"},
               kEnd}),
         "Overflow"},
        {"a failing end step",
         [](SessionRig& r) {
             // One pass is enough: the fault belongs to the end, and the first pass already shows
             // a frame.
             r.pump.stop_in = 1;
             r.view.throw_at = "unload screen";
         },
         Join({{"remember cell"},
               kPreparation,
               {"PC layout", "cell menu", "focus", "pump", "scan", "view", "cell menu"},
               kEnd,
               {"restore cell"}}),
         "Object required"},
    };
    for (const Case& c : cases) {
        SessionRig rig;
        c.setup(rig);
        rig.simulation.SimulateWithPC();
        EXPECT_EQ(rig.trace, c.trace) << c.name;
        if (c.last_box.empty()) {
            EXPECT_TRUE(rig.Shown().empty()) << c.name;
        } else {
            ASSERT_FALSE(rig.Shown().empty()) << c.name;
            EXPECT_EQ(rig.Shown().back(), c.last_box) << c.name;
        }
        EXPECT_FALSE(rig.link.session.simulation_running) << c.name;
    }
}

TEST(SimulationSession, ADeviceSessionPollsScansAndWritesUntilStopThenStopsTheDevice) {
    SessionRig rig;
    // The rig fills the device with a pattern; clearing the inputs leaves I1 as the only one that
    // can tick a box or drive Q1.
    rig.link.device.inputs.fill(false);
    rig.link.device.inputs[0] = true;  // I1 on the device
    rig.pump.stop_in = 3;
    rig.simulation.SimulateWithDevice();
    EXPECT_EQ(rig.link.windows.error_dialogs, 0);
    EXPECT_TRUE(rig.Shown().empty());
    EXPECT_TRUE(rig.io_panel_poll.checks[0]);          // the device's I1 ticks box 0
    EXPECT_TRUE(rig.link.device.coils[0]);             // and drives Q1 on the device
    EXPECT_EQ(rig.link.device.run_mode, RunModeStop);  // the closing write
    EXPECT_FALSE(rig.link.session.simulation_with_device);
    EXPECT_FALSE(rig.link.port.IsOpen());
    int views = 0;
    for (const std::string& step : rig.trace) views += step == "view" ? 1 : 0;
    // The passes are 5 ms apart, so the pacing of a PC session would have shown one frame in these
    // three.
    EXPECT_EQ(views, 3);  // every device pass
    // The panel's rows follow the device flag once it is set, before the first pass.
    const auto flag = std::find(rig.trace.begin(), rig.trace.end(), "device flag");
    ASSERT_NE(flag, rig.trace.end());
    // The search stops at the flag and returns it when no pump came earlier. The assert before it
    // is needed: without a flag the search would run over the whole trace.
    EXPECT_EQ(std::find(rig.trace.begin(), flag, "pump"), flag);
}

TEST(SimulationSession, ADeviceSessionEndsOnItsFailuresWithTheirOrder) {
    // A communication error reported during the loop: 327, and the closing write.
    SessionRig during;
    // Cleared so that the RunModeStop checked below has to come from a write by the session.
    during.link.device.run_mode = 0;
    during.pump.stop_in = 100;
    int queries = 0;
    during.pump.on_pass = [&](int pass) {
        // Raised inside the second pump and noticed in that same pass: no third pump follows, so
        // queries, which holds the last pass number, stays at 2.
        if (pass == 2) during.link.device.comm_error_status = 1;
        queries = pass;
    };
    during.simulation.SimulateWithDevice();
    EXPECT_EQ(during.Shown(), std::vector<std::string>{"Communication error on device."});
    EXPECT_EQ(during.link.device.run_mode, RunModeStop);
    EXPECT_EQ(queries, 2);

    // A seam that throws in the loop: its box first, then the end (with the closing write).
    SessionRig throwing;
    // The first frame throws. The trace has to end with the last of the closing steps; no restored
    // cell follows, just as in a PC session that fails.
    throwing.view.throw_at = "view";
    throwing.simulation.SimulateWithDevice();
    ASSERT_FALSE(throwing.Shown().empty());
    EXPECT_EQ(throwing.Shown().front(), "Object required");
    EXPECT_EQ(throwing.trace.back(), "show list and toolbox");
    EXPECT_EQ(throwing.link.device.run_mode, RunModeStop);
    EXPECT_FALSE(throwing.link.session.simulation_running);
}

// The error is there before the session begins. run_mode keeping its 0 shows that nothing was
// written to stop the device, unlike a session that fails in its loop.
TEST(SimulationSession, ACommunicationErrorAtTheStartEndsWithoutTheClosingWrite) {
    SessionRig rig;
    rig.link.device.comm_error_status = 1;
    rig.link.device.run_mode = 0;
    rig.simulation.SimulateWithDevice();
    EXPECT_EQ(rig.Shown(), std::vector<std::string>{"Communication error on device."});
    EXPECT_EQ(rig.link.device.run_mode, 0);
    EXPECT_FALSE(rig.link.session.simulation_running);
}

}  // namespace
}  // namespace plinkqv
