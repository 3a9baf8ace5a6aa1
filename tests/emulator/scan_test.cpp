// The scan: inputs, the ladder solved column by column, outputs and relays from their coils, the
// Z keys, a pause, and rungs the main program never writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/run_control.h"
#include "emulator/signal_image.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

// Open-contact element codes. The normally-closed form of a kind is its code plus one, which the
// kQ + 1 case further down relies on.
constexpr uint8_t kI = ElementCode(KindI), kZ = ElementCode(KindZ), kM = ElementCode(KindM),
                  kQ = ElementCode(KindQ), kW = ElementCode(KindW);
// Coil functions, stored in the first byte of a line's last cell. Any other number, such as the 5
// used below, drives nothing.
constexpr uint8_t kContactor = 0, kRemote = 1, kSet = 2, kReset = 3;
// Connects a contact to the line above. ConnRight is left out, so in the OR case the power goes on
// through the head line and not along the contact's own.
constexpr uint8_t kContinue = 0x80 | ConnUp | ConnLeft;

// Base inputs per scan, Q1 after each.
struct Step {
    // Bit n - 1 is input n: 6 means I2 and I3 on with I1 off.
    uint8_t inputs;
    bool q1;
};

// One scan per step on the same device. Latches, relays and edge memory carry over from step to
// step, so the order of the steps is part of each case.
void RunSteps(DeviceHarness& h, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        // The inputs go in before the scan, because a contactor must follow them within that same
        // scan.
        h.frame.UpdateInputs(UnitBase, steps[i].inputs);
        h.Pass();
        EXPECT_EQ(h.Output(UnitBase, 0), steps[i].q1) << "scan " << i;
    }
}

TEST(LadderScan, RungsAndCoils) {
    struct Case {
        const char* name;
        std::vector<LineCells> lines;
        // Entry k is scan k. For the remote-control coil, I1 rises in scans 0, 3 and 6, so Q1 goes
        // on, off and on again, and holds in between. For the relay, M32 is driven below scan 0's
        // read of it, so Q1 comes on in scan 1 and goes off one scan after I1 does.
        std::vector<Step> steps;
    } cases[] = {
        {"a contactor follows its rung in the scan its input comes on",
         {{Contact(kI, 1), Link(), Link(), {kContactor, kQ, 1}}},
         {{0, false}, {1, true}, {1, true}, {0, false}}},
        {"an OR group: either contact; only the head line takes the power on",
         {{Contact(kI, 1), Link(), Link(), {kContactor, kQ, 1}},
          {Contact(kI, 2, kContinue), Link(), Link(), {kContactor, kQ, 2}}},
         {{0, false}, {1, true}, {2, true}, {3, true}, {0, false}}},
        {"an AND of three contacts",
         {{Contact(kI, 1), Contact(kI, 2), Contact(kI, 3), {kContactor, kQ, 1}}},
         {{3, false}, {6, false}, {7, true}, {5, false}}},
        {"a remote-control coil toggles once per rising edge",
         {{Contact(kI, 1), Link(), Link(), {kRemote, kQ, 1}}},
         {{1, true}, {1, true}, {0, true}, {1, false}, {0, false}, {0, false}, {1, true}}},
        {"set latches, reset wins over set",
         {{Contact(kI, 1), Link(), Link(), {kSet, kQ, 1}},
          {Contact(kI, 2), Link(), Link(), {kReset, kQ, 1}}},
         {{1, true}, {0, true}, {2, false}, {3, false}, {0, false}, {1, true}}},
        {"a relay's contact in the next scan",
         {{Contact(kI, 1), Link(), Link(), {kContactor, kM, 32}},
          {Contact(kM, 32), Link(), Link(), {kContactor, kQ, 1}}},
         {{1, false}, {1, true}, {0, true}, {0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        for (size_t i = 0; i < c.lines.size(); ++i) image.Put(static_cast<int>(i), c.lines[i]);
        // A new device for each case, so that no latched coil or relay reaches the next one.
        DeviceHarness h;
        ASSERT_TRUE(h.StartRunning(image.Bytes()));
        RunSteps(h, c.steps);
        EXPECT_FALSE(h.Output(UnitBase, 1)) << "Q2";
    }
}

// Output n of a unit is bit n - 1 of that unit's byte: W4 gives 0x08 on UnitExtC and U1 gives 0x01
// on UnitExtA, while the base unit stays at 0. Signal 159 is W4, the last one before X1 at 160.
TEST(LadderScan, EveryUnitsOutputsAndNothingAboveBit3) {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {kContactor, kW, 4});
    image.Rung(1, Contact(kI, 2), {kContactor, ElementCode(KindU), 1});
    DeviceHarness h;
    ASSERT_TRUE(h.StartRunning(image.Bytes()));
    h.frame.UpdateInputs(UnitBase, 3);
    h.Pass();
    EXPECT_EQ(h.frame.UpdateOutputs(UnitExtC), 0x08);
    EXPECT_EQ(h.frame.UpdateOutputs(UnitExtA), 0x01);
    EXPECT_EQ(h.frame.UpdateOutputs(UnitBase), 0x00);
    EXPECT_TRUE(h.Signal(159));
}

TEST(LadderScan, APausedProgramKeepsItsOutputsAndTime) {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {kContactor, kQ, 1});
    DeviceHarness h;
    ASSERT_TRUE(h.StartRunning(image.Bytes()));
    h.frame.UpdateInputs(UnitBase, 1);
    h.Pass();
    // Taken before the pause, so that it can be compared after twenty further passes.
    const uint32_t run_time = h.io().run_time;
    PauseRun(h.frame);
    // I1 goes off only after the pause. A scan that still solved the ladder would switch Q1 off.
    h.frame.UpdateInputs(UnitBase, 0);
    h.Pass(20);
    EXPECT_TRUE(h.Output(UnitBase, 0));
    EXPECT_EQ(h.io().run_time, run_time);

    StopRun(h.frame);
    EXPECT_FALSE(h.Output(UnitBase, 0)) << "a stop reloads and clears everything";
    // Signal 0 is I1, the start of the signal image.
    EXPECT_FALSE(h.Signal(0));
}

TEST(LadderScan, ZKeysActOnlyInTheirModeAndWhileHeld) {
    LadImage image;
    image.Rung(0, Contact(kZ, 1), {kContactor, kQ, 1});
    image.Rung(1, Contact(kZ, 4), {kContactor, kQ, 4});
    DeviceHarness h;
    ASSERT_TRUE(h.StartRunning(image.Bytes()));
    h.frame.SetNewKeyCode(5);  // Z1
    h.Pass();
    EXPECT_FALSE(h.Output(UnitBase, 0)) << "mode off";
    // The key is released before the mode is switched on, so the next press counts as a new one.
    h.frame.ResetNewKeyCode(5);

    h.fw().menu.zkey_mode = true;
    h.frame.SetNewKeyCode(5);
    h.Pass();
    EXPECT_TRUE(h.Output(UnitBase, 0));
    // No key event comes before this pass. Z1 has to stay on from the earlier press.
    h.Pass();
    EXPECT_TRUE(h.Output(UnitBase, 0)) << "still held";
    h.frame.ResetNewKeyCode(5);
    h.Pass();
    EXPECT_FALSE(h.Output(UnitBase, 0));

    h.frame.SetNewKeyCode(2);  // Z4
    h.Pass();
    EXPECT_TRUE(h.Output(UnitBase, 3));
    EXPECT_FALSE(h.Output(UnitBase, 0));
    h.frame.ResetNewKeyCode(2);
    // No scan runs between the release of Z4 and the press of OK, so the next scan comes with OK
    // held. Z4 keeps its state, and Q4 goes off only once the mode is off.
    h.frame.SetNewKeyCode(6);  // OK: no Z key, nothing changes
    h.Pass();
    EXPECT_TRUE(h.Output(UnitBase, 3));
    h.fw().menu.zkey_mode = false;
    h.Pass();
    EXPECT_FALSE(h.Output(UnitBase, 3));
}

TEST(LadderScan, RungsTheMainProgramNeverWritesDriveNothing) {
    struct Case {
        const char* name;
        LineCells line;
    } cases[] = {
        {"a link feeding column 0", {Link(), Link(), Link(), {kContactor, kQ, 1}}},
        {"a continuation before any head",
         {Contact(kI, 1, kContinue | ConnRight), Link(), Link(), {kContactor, kQ, 1}}},
        {"a coil of an unknown function", {Contact(kI, 1), Link(), Link(), {5, kQ, 1}}},
        {"a coil of a closed contact's code", {Contact(kI, 1), Link(), Link(), {0, kQ + 1, 1}}},
        {"a coil number outside its kind", {Contact(kI, 1), Link(), Link(), {0, kQ, 5}}},
        {"an unknown contact code", {Contact(31, 1), Link(), Link(), {kContactor, kQ, 1}}},
        {"power into the coil column without a coil", {Contact(kI, 1), Link(), Link(), kNoCoil}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadImage image;
        image.Put(0, c.line);
        DeviceHarness h;
        h.WriteFile(image.Bytes());
        h.Start();
        h.ForceRun();
        // Every input is on, so no rung stays dead merely because its contact is open.
        h.frame.UpdateInputs(UnitBase, 0xFF);
        // More than one scan, since a relay's effect can show up a scan late.
        h.Pass(3);
        for (Unit u : {UnitBase, UnitExtA, UnitExtB, UnitExtC})
            EXPECT_EQ(h.frame.UpdateOutputs(u), 0);
        // Starts at N1 (N32 is 143, so N1 is 112) and runs through the outputs and the X coils.
        for (int s = 112; s < kSignalCount; ++s) EXPECT_FALSE(h.Signal(s)) << "signal " << s;
    }
}

}  // namespace
}  // namespace kavro::test
