// The connection check, the marking passes and the run states.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "emulator/memory_file.h"
#include "emulator/run_control.h"
#include "emulator/signal_image.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

// Checks the firmware's run logic one level below the menus: the connection check, the marking of
// used blocks, and the start, pause and stop of a run. The first tests put a program image
// straight into a bare Firmware and call a single function, while the run tests boot a harness
// from a memory file because a reload reads that file. A start depends on the connection check:
// passing sets the live and the saved run state, failing clears both, opens the error list and
// locks further starts until the program is reloaded.
constexpr uint8_t kI = ElementCode(KindI), kT = ElementCode(KindT), kP = ElementCode(KindP),
                  kQ = ElementCode(KindQ);

// I1 in column 0 with the given connection byte, links, and the contactor coil Q1.
LineCells LineWith(uint8_t conn0) { return {Contact(kI, 1, conn0), Link(), Link(), {0, kQ, 1}}; }

// Copies only the entries below the count, so leftovers in the fixed array do not matter, and
// gives pairs that compare in order with the expected list.
std::vector<std::pair<int, int>> Errors(const Firmware& fw) {
    std::vector<std::pair<int, int>> errors;
    for (int i = 0; i < fw.connection_error_count; ++i)
        errors.emplace_back(fw.connection_errors[i].code, fw.connection_errors[i].line);
    return errors;
}

TEST(ConnectionCheck, ConnectionBytesAndCells) {
    // A cell is kind, number, connection. Here the first two are set and the connection is left
    // empty, which is an error even though the coil and links are in order.
    const LineCells number_without_connection{{kI, 1, CellEmpty}, Link(), Link(), {0, kQ, 1}};
    // Column 0 is empty and the contact sits in column 1, so this shows that the check goes beyond
    // the first cell of a line.
    const LineCells next_cell_without_connection{kNoCell, Contact(kI, 2), Link(), {0, kQ, 1}};
    struct Case {
        const char* name;
        std::vector<LineCells> lines;
        std::vector<std::pair<int, int>> errors;  // code, line
    } cases[] = {
        {"0x85: feeds and takes over", {LineWith(0x85)}, {}},
        {"0x8C: takes over, exempt", {LineWith(0x8C)}, {}},
        {"0x88: one bit alone", {LineWith(0x88)}, {{99, 0}}},
        {"0x84: one bit, then open above", {LineWith(0x84)}, {{51, 0}}},
        {"0x82 below a sound head", {LineWith(0x85), LineWith(0x82)}, {{99, 1}}},
        {"0x87 below a sound head", {LineWith(0x85), LineWith(0x87)}, {}},
        {"a continuation before any head", {LineWith(0x87)}, {{51, 0}}},
        {"a number without a connection", {number_without_connection}, {{99, 0}}},
        {"a next cell without a connection", {next_cell_without_connection}, {{99, 0}}},
        {"the empty program", {}, {{50, 0}}},
        {"five faulty lines: four kept",
         {LineWith(0x88), LineWith(0x88), LineWith(0x88), LineWith(0x88), LineWith(0x88)},
         {{99, 0}, {99, 1}, {99, 2}, {99, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Firmware for each case keeps errors of the case before out of the count. Lines are
        // filled from 0 without gaps, so the index in the case is the line in the error.
        Firmware fw;
        LadImage image;
        for (size_t i = 0; i < c.lines.size(); ++i) image.Put(static_cast<int>(i), c.lines[i]);
        fw.program = image.program;
        // The result only says whether there were errors, 1 for one or for several; the number and
        // kind are in the error list.
        EXPECT_EQ(CheckProgramConnections(fw), c.errors.empty() ? 0 : 1);
        EXPECT_EQ(Errors(fw), c.errors);
    }
}

TEST(ConnectionCheck, APassedCheckMarksTheCoilsPresent) {
    Firmware fw;
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kQ, 1});
    // The first value of the coil cell becomes a bit position in the mark. Q1 is used with 0 and
    // 2, so its mark is 1 + 4 = 0x05; T3 is used with 1, which gives 0x02.
    image.Rung(1, Contact(kI, 2), {2, kQ, 1});
    image.Rung(2, Contact(kI, 3), {1, kT, 3});
    image.Rung(3, Contact(kI, 4), {0, ElementCode(KindT) + 1, 4});  // no coil of a closed contact
    fw.program = image.program;
    // Starting from all bits set proves that the check rebuilds the marks: T4 and Q2, which have
    // no coil that counts, must drop to UseArmed alone.
    fw.signal_use.fill(0xFF);
    ASSERT_EQ(CheckProgramConnections(fw), 0);
    EXPECT_EQ(fw.signal_use[144], UseArmed | 0x05);
    EXPECT_EQ(fw.signal_use[38], UseArmed | 0x02);
    EXPECT_EQ(fw.signal_use[39], UseArmed);
    EXPECT_EQ(fw.signal_use[145], UseArmed);
}

TEST(MarkBlocksUsed, ContactsMarkTheirBlocksAndCompareContactsTheirCounters) {
    struct Case {
        const char* name;
        Cell contact;
        uint8_t compare_flags;
        // Counters that must be marked. P1 names C2 and C3, so a contact of P1 marks both; with
        // the constant flag the second operand is not a counter and C3 stays unmarked.
        std::vector<int> counters_used;  // 1-based
        bool timer3_used, compare1_used, no_block_used;
    } cases[] = {
        {"P1 over C2 and C3", Contact(kP, 1), 0, {2, 3}, false, true, false},
        {"P1 against its constant: only C2",
         Contact(kP, 1),
         CompareWithConstant,
         {2},
         false,
         true,
         false},
        {"T3 as a contact", Contact(kT, 3), 0, {}, true, false, false},
        {"T3 only as a coil", kNoCell, 0, {}, false, false, true},
        {"a timer number outside 1-16", Contact(kT, 17), 0, {}, false, false, true},
        {"a code outside the table", Contact(40, 1), 0, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firmware fw;
        LadImage image;
        image.Timer(3, 0, 10);
        for (int n = 1; n <= kCounterCount; ++n) image.Counter(n, 5);
        // P1 enters with BlockUsed already set, yet the T3 cases expect it clear, so the pass must
        // also remove marks of blocks that no contact uses.
        image.Compare(1, 2, 3, 0, 7, static_cast<uint8_t>(BlockUsed | c.compare_flags));
        // The T3 coil is in every case. Only the contact in column 0 varies, so a marked T3 can
        // come only from a contact, never from its coil.
        image.Line(0, c.contact, Link(), Link(), {0, kT, 3});
        fw.program = image.program;
        MarkBlocksUsed(fw);
        for (int n = 1; n <= kCounterCount; ++n) {
            // Parameter records lie one after another from number 1, so C3 starts two records in.
            // The flag is in the first byte, as it is for T3 and P1 below.
            const bool used = fw.program[kCounterParams + kCounterParamSize * (n - 1)] & BlockUsed;
            const bool expected = std::find(c.counters_used.begin(), c.counters_used.end(), n) !=
                                  c.counters_used.end();
            EXPECT_EQ(used, expected) << "C" << n;
        }
        EXPECT_EQ(bool(fw.program[kTimerParams + 2 * kTimerParamSize] & BlockUsed), c.timer3_used);
        EXPECT_EQ(bool(fw.program[kCompareParams] & BlockUsed), c.compare1_used);
        EXPECT_EQ(fw.no_block_used, c.no_block_used);
    }
}

TEST(RunControl, PersistRunStateKeepsASavedByteOnlyWhenNothingRuns) {
    struct Case {
        // In every row the result is the live state: live 3 over saved 4 gives 3, and live 0 over
        // saved 1 or 4 gives 0.
        uint8_t live, saved, result;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {3, 4, 3}, {0, 1, 0}, {0, 4, 0}, {2, 0, 0}, {2, 4, 2}};
    for (const Case& c : cases) {
        Firmware fw;
        fw.live_run_state = c.live;
        SavedRunState(fw) = c.saved;
        PersistRunState(fw);
        EXPECT_EQ(SavedRunState(fw), c.result) << int(c.live) << "/" << int(c.saved);
    }
}

LadImage GoodProgram() {
    LadImage image;
    image.Rung(0, Contact(kI, 1), {0, kQ, 1});
    return image;
}

TEST(RunControl, StartPauseAndStop) {
    DeviceHarness h;
    h.WriteFile(GoodProgram().Bytes());
    h.Start();
    Firmware& fw = h.fw();
    StartRun(h.frame);
    EXPECT_EQ(fw.live_run_state, RunRunning);
    EXPECT_EQ(SavedRunState(fw), RunRunning);
    EXPECT_EQ(fw.error_list_lock, 0);

    PauseRun(h.frame);
    EXPECT_EQ(fw.live_run_state, 0);
    // Paused and stopped both have a live state of 0; only the saved state tells them apart.
    EXPECT_EQ(SavedRunState(fw), RunPaused);
    EXPECT_EQ(fw.menu.current_node, kNodeContinueReset);

    StopRun(h.frame);
    EXPECT_EQ(fw.live_run_state, 0);
    EXPECT_EQ(SavedRunState(fw), 0);
    EXPECT_EQ(fw.menu.current_node, kNodeRoot);
    EXPECT_EQ(fw.menu.screen_number, kScreenInputOutput);
    EXPECT_EQ(fw.menu.back_target, kNodeRunMenu);

    // Continue after a pause: the start clears the pause bit.
    StartRun(h.frame);
    PauseRun(h.frame);
    StartRun(h.frame);
    // The comparison is for equality, so a pause bit left beside RunRunning would fail it.
    EXPECT_EQ(SavedRunState(fw), RunRunning);
}

TEST(RunControl, AFailedCheckLocksTheStartUntilAReload) {
    LadImage bad;
    bad.Rung(0, Contact(kI, 1, 0x88), {0, kQ, 1});
    DeviceHarness h;
    h.WriteFile(bad.Bytes());
    h.Start();
    Firmware& fw = h.fw();
    StartRun(h.frame);
    EXPECT_EQ(fw.live_run_state, 0);
    EXPECT_EQ(SavedRunState(fw), 0) << "back to stopped: the saved bits clear too";
    EXPECT_EQ(fw.error_list_lock, 1);
    EXPECT_EQ(fw.menu.current_node, kNodeErrorList);
    EXPECT_EQ(Errors(fw), (std::vector<std::pair<int, int>>{{99, 0}}));

    // Replacing the program in memory is not enough: the lock belongs to the failed check and
    // stays, so even a sound program is refused.
    fw.program = GoodProgram().program;
    StartRun(h.frame);
    EXPECT_EQ(fw.live_run_state, 0) << "locked";

    // The file must be replaced before the reload, since it still holds the faulty program.
    h.WriteFile(GoodProgram().Bytes());
    ReloadProgram(h.frame);
    StartRun(h.frame);
    EXPECT_EQ(fw.live_run_state, RunRunning);
}

TEST(RunControl, ADeviceSavedAsRunningStartsAgainWithItsRetentiveValues) {
    LadImage image = GoodProgram();
    // The saved run state in the header is what makes the device resume by itself, with no key
    // tapped.
    image.header[kHeaderRunState] = RunRunning;
    image.Counter(1, 5, BlockUsed | CounterRetentive);
    std::string file = image.Bytes();
    file.resize(8248, '\0');
    file[8112] = 1;
    file.replace(8180, 4, std::string("\x2C\x01\x32\x00", 4));  // C1 = 300
    file.replace(8214, 4, std::string("\x2C\x01\x32\x00", 4));
    // The harness is used directly so that the test can look at the state before the first pass
    // and after each one.
    DeviceHarness h;
    h.WriteFile(file);
    h.Start();
    EXPECT_EQ(h.fw().menu.current_node, kNodeRunReset);
    h.Pass();  // the reload of the first pass keeps the retentive values
    EXPECT_EQ(h.fw().counter_values[0], 300);
    // The whole file must be unchanged: resuming may neither reset the stored counter nor rewrite
    // anything around it.
    EXPECT_EQ(h.FileBytes(), file);
    h.Pass();  // the input/output screen starts the run
    EXPECT_EQ(h.fw().live_run_state, RunRunning);

    // RESET later in the run clears them.
    h.fw().menu.current_node = kNodeRunReset;
    h.Pass();
    EXPECT_EQ(h.fw().counter_values[0], 0);
    EXPECT_EQ(h.FileBytes().substr(8180, 2), std::string("\x05\x00", 2));
}

TEST(RunControl, ADeviceSavedAsRunningWithAFaultyProgramStopsAtItsStart) {
    LadImage bad;
    bad.Rung(0, Contact(kI, 1, 0x88), {0, kQ, 1});
    // Only the header says running; the connection check still has to pass before the live state
    // may follow it.
    bad.header[kHeaderRunState] = RunRunning;
    DeviceHarness h;
    h.WriteFile(bad.Bytes());
    h.Start();
    h.Pass(2);  // the reload, then the input/output screen's start
    EXPECT_EQ(h.fw().live_run_state, 0);
    EXPECT_EQ(SavedRunState(h.fw()), 0);
    EXPECT_EQ(h.fw().menu.current_node, kNodeErrorList);
    // Further passes on the error list must not retry the start, so the saved state stays cleared.
    h.Pass(3);
    EXPECT_EQ(SavedRunState(h.fw()), 0) << "no run starts behind the error list";
}

}  // namespace
}  // namespace kavro::test
