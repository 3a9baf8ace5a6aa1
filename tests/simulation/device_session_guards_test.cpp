// Simulation > With Device before its session, over a fake device in memory: each guard that
// declines or fails stops the command; Try Again runs it once more; Cancel stops it.
#include "simulation/device_session_guards.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/device_service_rig.h"

namespace plinkqv {
namespace {

struct GuardRig : test::DeviceServiceRig {
    GuardRig() { program.model = 1; }  // a DC model, as the fake device
    test::RecordingModelName model_name;
    DeviceSessionGuardParts parts{.guards = guards,
                                  .port_check = port_check,
                                  .master = master,
                                  .probe = probe,
                                  .state = link.state,
                                  .pointer = pointer,
                                  .model_check = {.master = master,
                                                  .settings = link.settings,
                                                  .state = link.state,
                                                  .messages = link.messages,
                                                  .texts = texts,
                                                  .model_name = model_name},
                                  .program = program};
};

// The model check is answered; then the address probe meets silence until the communication
// error dialog is answered with `choice`.
void FailTheProbeThen(GuardRig& r, void (*choice)(ModbusIdProbeState&)) {
    r.link.device.broken_after = 2;  // the port probe and the report-slave-ID request
    r.link.windows.on_error_dialog = [&r, choice] {
        choice(r.link.state.probe);
        CommErrorClosed(r.link.state.probe);
        r.link.device.broken_after.reset();
        r.link.windows.on_error_dialog = nullptr;
    };
}

TEST(DeviceSessionGuards, EachGuardCanStopTheCommand) {
    const std::string select = "Please select proper model from 'Configuration -> PLC Model' menu";
    struct Case {
        std::string name;
        std::function<void(GuardRig&)> setup;
        ProbeOutcome outcome;
        size_t boxes;       // the boxes shown, the leave-run-mode question included
        bool sends_frames;  // anything went out on the line
    };
    const Case cases[] = {
        {"all pass", [](GuardRig&) {}, ProbeOutcome::GoOn, 1, true},
        {"No to leaving run mode", [](GuardRig& r) { r.link.messages.Script({MsgAnswer::No}); },
         ProbeOutcome::Stop, 1, false},
        {"no port", [](GuardRig& r) { r.link.settings.comm_port = 0; }, ProbeOutcome::Stop, 1,
         false},
        {"an AC device for a DC model", [](GuardRig& r) { r.link.device.device_kind = 0x30; },
         ProbeOutcome::Stop, 2, true},
        {"Try Again", [](GuardRig& r) { FailTheProbeThen(r, CommErrorTryAgain); },
         ProbeOutcome::RunAgain, 1, true},
        {"Cancel", [](GuardRig& r) { FailTheProbeThen(r, CommErrorCancel); }, ProbeOutcome::Stop, 1,
         true},
    };
    for (const Case& c : cases) {
        GuardRig rig;
        c.setup(rig);
        EXPECT_EQ(GuardDeviceSession(rig.parts), c.outcome) << c.name;
        EXPECT_EQ(rig.Shown().size(), c.boxes) << c.name;
        EXPECT_EQ(!rig.link.port.writes.empty(), c.sends_frames) << c.name;
        EXPECT_FALSE(rig.link.port.IsOpen()) << c.name;
        if (c.outcome == ProbeOutcome::Stop && c.boxes == 2) {
            EXPECT_EQ(rig.Shown().back(), select) << c.name;
        }
    }
}

TEST(DeviceSessionGuards, TryAgainRunsTheCommandOnceMoreAndOneSession) {
    struct Case {
        void (*choice)(ModbusIdProbeState&);
        int starts;  // the command's runs from its start
        int sessions;
    };
    for (const Case& c : {Case{CommErrorTryAgain, 2, 1}, Case{CommErrorCancel, 1, 0}}) {
        GuardRig rig;
        FailTheProbeThen(rig, c.choice);
        int starts = 0, sessions = 0;
        RunDeviceSimulationCommand(
            rig.parts, [&starts] { ++starts; }, [&sessions] { ++sessions; });
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(sessions, c.sessions);
    }
}

}  // namespace
}  // namespace plinkqv
