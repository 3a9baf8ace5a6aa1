/*
 * Runs the checks and run-state commands that precede a device operation, against a simulated
 * device on an in-memory port. A test builds a GuardRig, sets up the program, the device or a
 * scripted answer, calls a guard, and then looks at what it left behind: messages, prompts, frames
 * written, view calls and the state of the port. The rig's clock is simulated too, so a pause can
 * be compared exactly and an abort placed inside it. Guards that talk to the device are expected
 * to leave the port closed, whether they succeed or fail.
 */
#include "link/session_guards.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/cell_vocabulary.h"
#include "link/link_graph.h"
#include "link/modbus_codes.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_graph_doubles.h"
#include "tests/support/port_doubles.h"
#include "tests/support/session_guard_doubles.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;
using Calls = std::vector<std::string>;
using namespace std::chrono_literals;

// The view's calls, in order, once a run or stop command has got as far as switching the commands
// off. The closing pair is expected after a failure too; without it the user would be left with
// dead commands.
const Calls kCommandsOffAndOn{"undo off", "main off", "simulation end off", "undo on", "main on"};
const Bytes kStopFrame{0x01, 0x65, 0x00, 0x09, 0x00, 0x01, 0x03, 0x40, 0x38};
const std::string kInvalidPassword = "Invalid password. ";

// Empty cells only: the compile finds no rung.
LadderProgram EmptyProgram() {
    LadderProgram program;
    program.ladder_cells.fill(CellEmpty);
    return program;
}

// I1 wired straight to the contactor coil Q1: a program that compiles.
LadderProgram CompilingProgram() {
    LadderProgram program = EmptyProgram();
    const uint8_t lr = Wires(ConnLeft | ConnRight);
    const uint8_t one = OperandNumberBase + 1;
    // Twelve cells in groups of three: the contact with its number, two stretches of link, then
    // the coil with its letter and number. A number is stored as OperandNumberBase plus its value,
    // so the same cell serves I1 and Q1. The copy lands at the start of the grid and the rest
    // stays empty.
    const uint8_t line[] = {'I',       one,       lr, CellHLink,     CellHLink, lr,
                            CellHLink, CellHLink, lr, CoilContactor, 'Q',       one};
    std::copy(std::begin(line), std::end(line), program.ladder_cells.begin());
    return program;
}

// Member order matters here, as C++ initialises members in the order they are declared. The graph
// is built from the link, the rig itself, the view and the scratch folder, so these stand above
// it, and the references into the graph stand below it. The constructor's body runs last, so the
// device gets its pattern after the graph is built and before a test can send anything.
struct GuardRig {
    GuardRig() { link.device.FillPattern(); }
    test::MemoryLinkParts link;
    TextService texts;
    test::ScriptedPortSettings port_settings;
    test::RecordingScreenPointer pointer;
    test::ScratchFolder scratch;
    LadderProgram program = CompilingProgram();
    CompiledNetwork network;
    ErrorList errors{texts};
    test::RecordingSessionView view;
    test::ScriptedPasswordPrompt prompt;
    LinkGraph graph = BuildLinkGraph(
        test::RigGraphParts(link, *this, {.view = view, .dump_folder = scratch.path()}));
    ModbusMaster& master = *graph.master;
    AreaRequests& areas = *graph.areas;
    SessionGuards& guards = *graph.guards;

    std::vector<std::string> Texts() const {
        std::vector<std::string> shown;
        for (const auto& m : link.messages.messages) shown.push_back(m.text);
        return shown;
    }
    // When the port probe went out, the first time.
    LinkClock::TimePoint ProbeTime() const {
        const Bytes probe(std::begin(PortProbeFrame), std::end(PortProbeFrame));
        const auto& writes = link.port.writes;
        // The position found in writes is used as an index into write_times, so the two lists must
        // grow together. If no probe was written, the position is one past the last write and at()
        // throws instead of giving a wrong time.
        const auto at = std::find(writes.begin(), writes.end(), probe) - writes.begin();
        return link.port.write_times.at(static_cast<size_t>(at));
    }
};

TEST(SessionGuards, ProgramErrorsStopTheOperationAfterOneBox) {
    struct Case {
        std::string name;
        std::function<void(GuardRig&)> setup;
        bool has_errors;
        size_t boxes;  // the compile's own and the errors box
    };
    // An Error row already in the list is enough to stop the operation, even though the program
    // compiles; that shows the errors box alone. An empty program adds the compile's own box in
    // front of it, hence 2 boxes and the look at the last one below.
    const Case cases[] = {
        {"clean program", [](GuardRig&) {}, false, 0},
        {"one Error row, compiles",
         [](GuardRig& r) { r.errors.AddErrorRow(3, ErrLocCoil, 0, "Coil missing"); }, true, 1},
        {"compile fails", [](GuardRig& r) { r.program = EmptyProgram(); }, true, 2},
    };
    for (const Case& c : cases) {
        GuardRig rig;
        c.setup(rig);
        EXPECT_EQ(rig.guards.CheckForProgramErrors(), c.has_errors) << c.name;
        ASSERT_EQ(rig.link.messages.messages.size(), c.boxes) << c.name;
        if (c.has_errors) {
            const RecordedMessage& box = rig.link.messages.messages.back();
            EXPECT_EQ(box.text,
                      "Few errors have been noticed while compiling the program. Please verify "
                      "the program before proceeding.");
            EXPECT_EQ(box.icon, MsgIcon::Information);
        }
        // The verdict comes from the program and the error list alone, so nothing may be sent to
        // the device.
        EXPECT_TRUE(rig.link.port.writes.empty()) << c.name;
    }
}

TEST(SessionGuards, LeavingRunModeIsAskedOnce) {
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        GuardRig rig;
        // The scripted answer stands in for the user's click. Just one box may appear, and the
        // guard's result must follow the answer.
        rig.link.messages.Script({answer});
        EXPECT_EQ(rig.guards.ConfirmLeaveRunMode(), answer == MsgAnswer::Yes);
        ASSERT_EQ(rig.link.messages.messages.size(), 1u);
        const RecordedMessage& box = rig.link.messages.messages[0];
        EXPECT_EQ(box.text,
                  "The requested operation will move the device out from the run mode.\r\n"
                  "Do you want to continue?");
        EXPECT_EQ(box.icon, MsgIcon::Question);
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    }
}

TEST(SessionGuards, OnlyTheRightNumberOpensAProtectedDevice) {
    struct Case {
        std::string name;
        uint16_t stored;
        bool enabled;
        bool big_endian;
        std::optional<uint16_t> entered;
        bool allowed;
        int prompts;
    };
    // The numbers are compared, not the typed text, so 0012 matches a stored 12. In the big-endian
    // case a mix-up of the bytes would turn 0x1234 into 0x3412 and refuse the right number. Cancel
    // must be refused even where 0xFFFF is stored, so an absent entry cannot be represented by
    // that value. With the password disabled, the differing 4321 is never asked for.
    const Case cases[] = {
        {"no password", 1234, false, false, 4321, true, 0},
        {"right number", 1234, true, false, 1234, true, 1},
        {"0012 typed", 12, true, false, 12, true, 1},
        {"right number, big-endian device", 0x1234, true, true, 0x1234, true, 1},
        {"wrong number", 1234, true, false, 4321, false, 1},
        {"Cancel, 0xFFFF stored", 0xFFFF, true, false, std::nullopt, false, 1},
    };
    for (const Case& c : cases) {
        GuardRig rig;
        // The link's setting and the device's stored bytes must use the same byte order, or the
        // case would test a mismatch instead of the password.
        rig.link.settings.big_endian = c.big_endian;
        rig.link.device.SetPassword(c.stored, c.enabled, c.big_endian);
        rig.prompt.answer = c.entered;
        EXPECT_EQ(rig.guards.CheckDevicePassword(), c.allowed) << c.name;
        EXPECT_EQ(rig.prompt.shown, c.prompts) << c.name;
        EXPECT_EQ(rig.Texts(), c.allowed ? std::vector<std::string>{}
                                         : std::vector<std::string>{kInvalidPassword})
            << c.name;
        if (!c.allowed) {
            EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Warning) << c.name;
        }
        EXPECT_FALSE(rig.link.port.IsOpen()) << c.name;
    }

    // A settings read that fails: the link's own message, no prompt.
    GuardRig rig;
    // With no settings there is no password to compare with, so the check has to fail and not let
    // the user through unasked.
    rig.link.device.silent = true;
    EXPECT_FALSE(rig.guards.CheckDevicePassword());
    EXPECT_EQ(rig.prompt.shown, 0);
    EXPECT_EQ(rig.Texts(), std::vector<std::string>{kLinkFailureText});
}

TEST(SessionGuards, TheLastMissingExtensionModuleIsNamed) {
    struct Case {
        std::array<int16_t, 3> program_modules;
        uint8_t device_modules;
        bool passes;
        std::vector<std::string> texts;
    };
    // The device's byte has one bit per module: 1 for A, 2 for B, 4 for C. With A and B needed and
    // 4 in the device, both are missing and B is named, being the later one. Modules the device
    // has beyond the program's needs do no harm.
    const Case cases[] = {
        {{1, 0, 1}, 0, false, {"Extension module C is not selected in device."}},
        {{1, 0, 1}, 1, false, {"Extension module C is not selected in device."}},
        {{1, 1, 1}, 3, false, {"Extension module C is not selected in device."}},
        {{1, 1, 0}, 4, false, {"Extension module B is not selected in device."}},
        {{1, 1, 1}, 7, true, {}},
        {{0, 0, 0}, 0, true, {}},
    };
    for (const Case& c : cases) {
        GuardRig rig;
        rig.program.ext_modules = c.program_modules;
        rig.link.device.settings[4] = c.device_modules;
        EXPECT_EQ(rig.guards.CheckDeviceExtensionModules(), c.passes) << int{c.device_modules};
        EXPECT_EQ(rig.Texts(), c.texts) << int{c.device_modules};
        if (!c.texts.empty()) {
            EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Warning);
        }
        EXPECT_FALSE(rig.link.port.IsOpen());
    }
    // An unread record passes nothing and names no module; an invalid reply says the link failed.
    GuardRig rig;
    rig.program.ext_modules = {1, 0, 0};
    rig.link.device.exception_code = 2;
    EXPECT_FALSE(rig.guards.CheckDeviceExtensionModules());
    EXPECT_EQ(rig.Texts(), std::vector<std::string>{kLinkFailureText});
}

TEST(SessionGuards, StopDeviceRunPausesBeforeTheStopCommand) {
    GuardRig rig;
    ASSERT_TRUE(rig.guards.StopDeviceRun());
    EXPECT_EQ(rig.link.port.writes.back(), kStopFrame);
    EXPECT_EQ(rig.link.device.run_mode, RunModeStop);
    // The probe's settle, the pause, and the settle of the port reopened for the command.
    const LinkTiming timing;
    // The clock moves only as the rig's steps let it, so the gap between the probe and the stop
    // command can be checked for equality. A missing settle or a shortened pause changes the sum.
    EXPECT_EQ(rig.link.port.write_times.back() - rig.ProbeTime(),
              timing.PortSettleMs + kStopRunPause + timing.PortSettleMs);
    // The pause lets events through: it is no blocking sleep.
    EXPECT_EQ(std::count(rig.link.clock.sleeps.begin(), rig.link.clock.sleeps.end(), kStopRunPause),
              0);
    EXPECT_EQ(rig.view.calls, kCommandsOffAndOn);
    EXPECT_FALSE(rig.link.port.IsOpen());
    EXPECT_FALSE(rig.master.ModbusTimeoutArmed());

    // Stop pressed during the pause: no command goes out.
    GuardRig stopped;
    // The moment is worked out from the first rig and used in the second. That holds because both
    // go through the same steps up to the pause, so 200ms after the first settle falls inside it
    // in both.
    const auto during_pause = rig.ProbeTime() + timing.PortSettleMs + 200ms;
    stopped.link.clock.At(during_pause, [&stopped] { stopped.link.session.abort_comm = true; });
    EXPECT_FALSE(stopped.guards.StopDeviceRun());
    EXPECT_NE(stopped.link.port.writes.back(), kStopFrame);
    // The run mode is still 0, so the device has not acted on a stop, and the view's commands are
    // back on although the operation was given up.
    EXPECT_EQ(stopped.link.device.run_mode, 0);
    EXPECT_EQ(stopped.view.calls, kCommandsOffAndOn);
}

TEST(SessionGuards, MainCommandsComeBackAfterEveryOutcome) {
    struct Case {
        std::string name;
        std::function<void(GuardRig&)> fault;
        bool succeeds;
    };
    const Case cases[] = {
        {"success", [](GuardRig&) {}, true},
        {"port does not open", [](GuardRig& r) { r.link.port.refuse_open = "Busy"; }, false},
        {"command refused", [](GuardRig& r) { r.link.device.exception_code = 4; }, false},
    };
    for (const Case& c : cases) {
        for (bool start : {false, true}) {
            GuardRig rig;
            c.fault(rig);
            const bool done = start ? rig.guards.StartDeviceRun() : rig.guards.StopDeviceRun();
            EXPECT_EQ(done, c.succeeds) << c.name << start;
            if (c.succeeds) {
                EXPECT_EQ(rig.link.device.run_mode, start ? RunModeRun : RunModeStop);
            }
            // StartDeviceRun switches the commands off only once the port is ready.
            const bool port_ready = !rig.link.port.refuse_open;
            // StopDeviceRun switches the commands off before it opens the port, so a busy port
            // still gives the full list. StartDeviceRun opens first, and on a busy port just the
            // closing pair is recorded. A refused command comes after the port is ready, so both
            // then give the full list.
            const Calls expected =
                start && !port_ready ? Calls{"undo on", "main on"} : kCommandsOffAndOn;
            EXPECT_EQ(rig.view.calls, expected) << c.name << start;
            EXPECT_FALSE(rig.link.port.IsOpen()) << c.name << start;
        }
    }
}

TEST(SessionGuards, SimulationChecksAskTheDevice) {
    // The whole byte counts: 0x12 ends in the same digit as 0x02 and must still come out as above
    // 2.
    for (uint8_t level : {0x02, 0x03, 0x12}) {
        GuardRig rig;
        rig.link.device.device_info[11] = level;
        EXPECT_EQ(rig.guards.IsDeviceFirmwareAbove2(), level != 0x02) << int{level};
        EXPECT_FALSE(rig.link.port.IsOpen());
    }
    GuardRig rig;
    EXPECT_TRUE(rig.guards.RequestPcMasterMode());
    EXPECT_TRUE(rig.link.device.pc_master_mode);
    EXPECT_FALSE(rig.link.port.IsOpen());
    // The device is already in PC master mode from the call above, yet the second request must
    // fail: the result tells whether this request got through, not what mode the device is in.
    rig.link.port.refuse_open = "Busy";
    EXPECT_FALSE(rig.guards.RequestPcMasterMode());
    EXPECT_FALSE(rig.guards.IsDeviceFirmwareAbove2());
}

}  // namespace
}  // namespace plinkqv
