// The cases both scan engines share, run on the PC scan: each case becomes a program of ladder
// cells and block rows, started as a simulation starts and scanned with the panel's inputs.
#include <gtest/gtest.h>

#include "checker/block_used_flags.h"
#include "checker/counter_evaluation.h"
#include "checker/pc_scan.h"
#include "checker/program_check.h"
#include "checker/rung_compiler.h"
#include "checker/timer_evaluation.h"
#include "platform/recording_message_service.h"
#include "tests/checker/checker_fixture.h"
#include "tests/support/engine_cases.h"

namespace plinkqv {
namespace {

using namespace test::engines;

uint8_t ContactCode(const Contact& contact) {
    const auto code = static_cast<uint8_t>(contact.kind);
    return contact.closed ? static_cast<uint8_t>(code + NcCodeOffset) : code;
}

// The three reset roles share one function code, because the coil's letter already says what is
// reset. The return after the switch covers a value outside the enum.
uint8_t CoilFunctionOf(CoilRole role) {
    switch (role) {
    case CoilRole::Contactor: return CoilContactor;
    case CoilRole::RemoteControl: return CoilRemoteControl;
    case CoilRole::Set: return CoilSet;
    case CoilRole::Reset:
    case CoilRole::TimerReset:
    case CoilRole::CounterReset: return CoilReset;
    case CoilRole::Trigger: return CoilTrigger;
    case CoilRole::Count: return CoilCount;
    case CoilRole::Direction: return CoilDirection;
    }
    return CoilContactor;
}

// The contacts from column 1, horizontal links after them, and the coil.
test::LadderLine LineOf(const Rung& rung) {
    test::LadderLine line{};
    // Column c starts at byte 3 * c, so the contacts take bytes 0 to 8 and the coil bytes 9 to 11.
    // A column without a contact gets the link code in both its element and number bytes. Contacts
    // beyond the third are not placed.
    for (int column = 0; column < 3; ++column) {
        const bool contact = column < static_cast<int>(rung.contacts.size());
        const auto at = static_cast<size_t>(3 * column);
        line[at] = contact ? ContactCode(rung.contacts[static_cast<size_t>(column)]) : test::H;
        line[at + 1] =
            contact ? test::N(rung.contacts[static_cast<size_t>(column)].number) : test::H;
        line[at + 2] = test::kLR;
    }
    line[kSlotCoilFunction] = CoilFunctionOf(rung.role);
    line[kSlotCoilLetter] = static_cast<uint8_t>(rung.kind);
    line[kSlotCoilNumber] = test::N(rung.number);
    return line;
}

// Four decimal digits into rows first..first + 3, thousands first.
template <typename Row>
void PutDigits(int value, int first, Row row) {
    // Digits are taken from the right: 1234 with first = 3 puts 4 into row 6, then 3, 2 and 1 into
    // rows 5, 4 and 3. Digits above the thousands are dropped.
    for (int k = 3; k >= 0; --k, value /= 10) row(first + k) = static_cast<uint8_t>(value % 10);
}

// Indexed by the numeric value of a timer block's mode, so the order here must follow that enum.
constexpr uint8_t kModeRow[] = {TimerModeOnDelay, TimerModeOffDelay, TimerModeSinglePulse,
                                TimerModeAsymmetric};

LadderProgram ProgramOf(const EngineCase& c) {
    LadderProgram program;
    // Must precede the copying below, as it resets the program that the case's rungs and blocks
    // are written into.
    ResetToNewProgram(program);
    for (size_t i = 0; i < c.rungs.size(); ++i) {
        const test::LadderLine line = LineOf(c.rungs[i]);
        std::copy(line.begin(), line.end(), program.ladder_cells.begin() + i * kRungBytes);
    }
    for (const TimerBlock& t : c.timers) {
        const int n = t.number - 1;
        // Returns a reference, so that PutDigits writes straight into the program's table.
        auto row = [&](int r) -> uint8_t& { return program.timer_params[TimerIndex(r, n)]; };
        row(1) = 0;  // both presets in tenths of a second
        row(2) = kModeRow[static_cast<int>(t.mode)];
        PutDigits(t.preset, 3, row);
        PutDigits(t.off_preset, 7, row);
    }
    for (const CounterBlock& k : c.counters) {
        const int n = k.number - 1;
        auto row = [&](int r) -> uint8_t& { return program.counter_params[CounterIndex(r, n)]; };
        // Sets only the retentive bit. The used bit is left to UpdateBlockUsedFlags, which Start
        // calls.
        row(0) = k.retentive ? 0x10 : 0;
        PutDigits(k.preset, 1, row);
    }
    for (const CompareBlock& p : c.compares) {
        const int n = p.number - 1;
        auto row = [&](int r) -> uint8_t& { return program.compare_params[CompareIndex(r, n)]; };
        // Counter numbers begin at 1, so 0 is free to mean that the second operand is a constant.
        const bool constant = p.second == 0;
        row(0) = constant ? 0x08 : 0;
        PutDigits(p.constant, 1, row);
        // Zero-based counters, the first in the low half: counters 4 and 7 give 3 | 6 << 4 = 0x63.
        // With a constant the high half stays 0.
        row(5) = static_cast<uint8_t>((p.first - 1) | (constant ? 0 : (p.second - 1) << 4));
        row(6) = static_cast<uint8_t>(p.op);  // CompareOp follows the row's operator values
    }
    return program;
}

class PanelOfCase : public PanelInputs {
public:
    Result<void, ScanFault> ReadInputs(std::array<bool, kPanelInputCount>& boxes) override {
        boxes = ticked;
        return Ok();
    }
    std::array<bool, kPanelInputCount> ticked{};
};

// Time moves only when Run sets it, so timer results do not depend on how fast the test runs.
class StepClock : public TimerClock {
public:
    double SecondsSinceStart() override { return now; }
    double now = 0;
};

// A fixed reading keeps the scans independent of the time of day at which the tests run.
class NoonClock : public LocalClock {
public:
    LocalClockReading Now() override { return {12, 0, 1}; }
};

class NoLamps : public OutputLamps {
public:
    void SetLampColor(int, uint32_t) override {}
};

// The PC's run of a case: checked, started as a simulation starts, one scan per period.
struct PcEngine {
    explicit PcEngine(const EngineCase& c) : program(ProgramOf(c)) {}

    // Also serves a restart in the middle of a case, so it clears the timer and counter helper
    // state itself. The reset comes first, since the conversions and the compile then fill the
    // state and network it was given. Used flags must be set before scanning because an unused
    // counter does not count.
    void Start() {
        ResetSimulationState(program, network, state, lamps);
        state.timer_elapsed.fill(0);
        state.timer_base_changed.fill(false);
        state.timer_preset_changed.fill(false);
        state.timer_await_edge.fill(false);
        state.counter_was_reset.fill(false);
        (void)UpdateBlockUsedFlags(program);
        ConvertTimerPresetsToSeconds(program, state);
        ConvertCounterPresets(program, state);
        // A failed assertion leaves only Start; Run carries on with the failure recorded.
        ASSERT_TRUE(CompileNetwork(program, network).ok());
    }

    EngineRun Run(const EngineCase& c) {
        TextService texts;
        ErrorList errors(texts);
        CheckProgram(program, errors, 0);
        // Row 0 is the header, so 2 rows mean exactly one error. A case that expects an error is
        // still scanned afterwards.
        if (c.pc_check_error) {
            EXPECT_EQ(errors.RowCount(), 2) << "the program check's rows: " << c.name;
            EXPECT_EQ(errors.Row(1)[4], c.pc_check_error) << c.name;
        } else {
            EXPECT_EQ(errors.RowCount(), 1)
                << "the program check refuses: " << c.name << ": " << errors.Row(1)[4] << " (line "
                << errors.Row(1)[2] << ")";
        }
        Start();
        // Set after Start, so that its reset cannot overwrite them. A later restart does not set
        // them again, which leaves the counts to the reset's own rules.
        for (const CounterBlock& k : c.counters)
            state.counter_values[static_cast<size_t>(k.number - 1)] = static_cast<int16_t>(k.start);

        EngineRun run;
        const SignalBase& q = SignalBaseOf(OperandKind::OutputsBase);
        for (int scan = 0; scan < ScanCount(c); ++scan) {
            // The restart comes before this scan's inputs are set, and the clock below runs on
            // without going back to 0.
            if (scan == c.restart_before) Start();
            for (int n = 1; n <= 8; ++n)
                inputs.ticked[static_cast<size_t>(n - 1)] = InputOn(c, n, scan);
            // Derived from the scan number instead of adding a period each time, so rounding
            // errors do not build up.
            clock.now = scan * (kScanMs / 1000.0);
            EXPECT_EQ(RunPcScanCycle(ScanFromPanel, program, network, state, seams), ScanGoOn);
            // Each scan adds one character per output, so position n of a string is the output's
            // state after scan n.
            for (int k = 0; k < 4; ++k)
                run.q[k] += state.signal_image[static_cast<size_t>(q.no_base + k)] ? '1' : '0';
        }
        // Takes the values from counter 1 upward, as many as the case lists.
        for (size_t i = 0; i < c.counts.size(); ++i) run.counts.push_back(state.counter_values[i]);
        EXPECT_TRUE(messages.messages.empty()) << c.name;
        return run;
    }

    LadderProgram program;
    CompiledNetwork network;
    SimulationState state;
    PanelOfCase inputs;
    StepClock clock;
    NoonClock local_clock;
    NoLamps lamps;
    RecordingMessageService messages;
    // Declared last because it refers to the members above, which must already be constructed. A
    // copied PcEngine would still refer to the objects of its source.
    ScanSeams seams{inputs, clock, local_clock, lamps, {}, messages};
};

TEST(EngineCases, ThePcScanShowsTheSharedOutputs) {
    for (const EngineCase& c : EngineCases()) {
        // A new engine per case, so no timer, count or message carries over.
        PcEngine engine(c);
        ExpectCaseOutputs(c, Engine::Pc, engine.Run(c));
    }
}

}  // namespace
}  // namespace plinkqv
