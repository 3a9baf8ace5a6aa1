/*
 * Holds a table of small ladder programs with the inputs to play into them and the outputs and
 * counts an engine must show. A trace is a string with one character per scan, '1' for on. An
 * engine is run for ScanCount scans with InputOn as its inputs, and its result goes to
 * ExpectCaseOutputs, which asks ExpectedTrace for each output. Both engines share one expected
 * trace unless a case gives a difference, which holds a trace for each engine and the reason they
 * part.
 */
#include "tests/support/engine_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace plinkqv::test::engines {
namespace {

using R = CoilRole;
using M = TimerMode;

// The timer, counter and compare cases share their wiring: T1 triggered by I1 and reset by I2;
// C1 counted by I1, turned down by I2 and reset by I3; each block's contact drives Q1.
const std::vector<Rung> kTimerRungs = {
    {{{'I', 1}}, R::Trigger, 'T', 1},
    {{{'I', 2}}, R::TimerReset, 'T', 1},
    {{{'T', 1}}, R::Contactor, 'Q', 1},
};
// A case that gives no trace for I2 or I3 leaves those rungs off, so C1 counts up and is never
// reset. The contact reaches Q1 one scan after the count: at preset 5, edges in scans 0, 2, 4, 6
// and 8 turn Q1 on in scan 9.
const std::vector<Rung> kCounterRungs = {
    {{{'I', 1}}, R::Count, 'C', 1},
    {{{'I', 2}}, R::Direction, 'C', 1},
    {{{'I', 3}}, R::CounterReset, 'C', 1},
    {{{'C', 1}}, R::Contactor, 'Q', 1},
};
// C1 counted by I1 and C2 by I2, or C1 alone against a constant; P1 drives Q1.
const std::vector<Rung> kCompareRungs = {
    {{{'I', 1}}, R::Count, 'C', 1},
    {{{'I', 2}}, R::Count, 'C', 2},
    {{{'P', 1}}, R::Contactor, 'Q', 1},
};
// Goes with a compare entry that has 0 for its second counter and the constant as its last value.
// With constant 2, edges in scans 0 and 2 bring C1 to 2 and Q1 comes on in scan 3.
const std::vector<Rung> kConstantCompareRungs = {
    {{{'I', 1}}, R::Count, 'C', 1},
    {{{'P', 1}}, R::Contactor, 'Q', 1},
};

// The device evaluates its blocks before the ladder, the PC after it.
constexpr const char* kBlocksBeforeLadder =
    "the device evaluates its blocks before the ladder, the PC after it: a "
    "block contact on from the start reaches the rungs one scan later on the PC";

// Both engines time an off-delay, a pulse and an asymmetric period alike; only the scan differs.
constexpr const char* kTimerOutputLater =
    "the PC's off-delay, pulse and asymmetric timers switch on in the evaluation after the one "
    "that starts them, the device's in that evaluation: the PC's output comes one scan later and "
    "lasts as long";

// Built on the first call and kept until the program ends. That call reads the rung lists above,
// so it must not come before they are initialised. A counter entry gives number, preset, retentive
// flag and starting count: {1, 9, false, 3} with two edges counted down ends at 1. The timer
// traces depend on how long a scan lasts: with presets 10 and 15 the asymmetric device trace is on
// in scans 2 to 5, off in 6 to 11 and on from 12, so 10 takes four scans and 15 takes six.
const std::vector<EngineCase>& Table() {
    static const std::vector<EngineCase> cases = {
        // ---- coils of outputs and relays ----
        {.name = "a contactor follows its rung in the scan its input changes",
         .rungs = {{{{'I', 1}}, R::Contactor, 'Q', 1}},
         .inputs = {{"I1", "011010"}},
         .outputs = {{"Q1", "011010"}}},
        {.name = "contacts in series, one normally closed",
         .rungs = {{{{'I', 1}, {'I', 2, true}}, R::Contactor, 'Q', 2}},
         .inputs = {{"I1", "01111"}, {"I2", "00110"}},
         .outputs = {{"Q2", "01001"}}},
        {.name = "set latches, reset wins over set",
         .rungs = {{{{'I', 1}}, R::Set, 'Q', 1}, {{{'I', 2}}, R::Reset, 'Q', 1}},
         .inputs = {{"I1", "1101100"}, {"I2", "0011000"}},
         .outputs = {{"Q1", "1100111"}}},
        {.name = "a remote-control coil toggles once per rising edge of its rung",
         .rungs = {{{{'I', 1}}, R::RemoteControl, 'Q', 1}},
         .inputs = {{"I1", "01100110"}},
         .outputs = {{"Q1", "01111000"}}},
        {.name = "a relay reaches an output through its contact one scan later",
         .rungs = {{{{'I', 1}}, R::Contactor, 'M', 1}, {{{'M', 1}}, R::Contactor, 'Q', 1}},
         .inputs = {{"I1", "011000"}},
         .outputs = {{"Q1", "001100"}}},
        {.name = "a relay set and reset keeps its state between",
         .rungs = {{{{'I', 1}}, R::Set, 'M', 2},
                   {{{'I', 2}}, R::Reset, 'M', 2},
                   {{{'M', 2}}, R::Contactor, 'Q', 3}},
         .inputs = {{"I1", "0100000"}, {"I2", "0000110"}},
         .outputs = {{"Q3", "0011100"}}},

        // ---- counters ----
        // Each of the first eight ends with a scan of every input off, in which Q1 shows the
        // contact as the scan before left it on both engines.
        {.name = "four edges below preset 5",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "101010100"}},
         .outputs = {{"Q1", "000000000"}},
         .counters = {{1, 5}},
         .counts = {4}},
        {.name = "the fifth edge reaches it",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "10101010100"}},
         .outputs = {{"Q1", "00000000011"}},
         .counters = {{1, 5}},
         .counts = {5}},
        {.name = "a held input counts once",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "11111111110"}},
         .outputs = {{"Q1", "00000000000"}},
         .counters = {{1, 5}},
         .counts = {1}},
        {.name = "down with the direction coil",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "10100"}, {"I2", "11110"}},
         .outputs = {{"Q1", "00000"}},
         .counters = {{1, 9, false, 3}},
         .counts = {1}},
        {.name = "never below 0",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "101010"}, {"I2", "111110"}},
         .outputs = {{"Q1", "000000"}},
         .counters = {{1, 9, false, 1}},
         .counts = {0}},
        {.name = "never above 9999: more edges keep it there",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "101010"}},
         .outputs = {{"Q1", "011111"}},
         .counters = {{1, 9999, false, 9998}},
         .counts = {9999}},
        {.name = "held in reset at preset 0: 0, edges ignored",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "010100"}, {"I3", "111110"}},
         .outputs = {{"Q1", "000000"}},
         .counters = {{1, 0, false, 4}},
         .counts = {0},
         .difference = {kBlocksBeforeLadder, {{"Q1", "000000"}}, {{"Q1", "100000"}}},
         .pc_check_error = "Preset Value of Counter C1 must be non-zero"},
        {.name = "held in reset at preset 9: 0, edges ignored",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "010100"}, {"I3", "111110"}},
         .outputs = {{"Q1", "000000"}},
         .counters = {{1, 9, false, 4}},
         .counts = {0}},
        {.name = "a counter reaches its preset at the third rising edge",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "10101000"}},
         .outputs = {{"Q1", "00000111"}},
         .counters = {{1, 3}},
         .counts = {3}},
        {.name = "a held count input counts once",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "1111110"}},
         .outputs = {{"Q1", "0000000"}},
         .counters = {{1, 2}},
         .counts = {1}},
        {.name = "down with the direction coil, never below 0",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "1010100"}, {"I2", "1111000"}},
         .outputs = {{"Q1", "0000011"}},
         .counters = {{1, 1}},
         .counts = {1}},
        {.name = "never above 9999",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "101010101000"}, {"I2", "000000011000"}},
         .outputs = {{"Q1", "011111111000"}},
         .counters = {{1, 9999, false, 9998}},
         .counts = {9998}},
        {.name = "a reset holds the count at 0; released under a held input it counts once",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "1101011100"}, {"I3", "0011110000"}},
         .outputs = {{"Q1", "0110000111"}},
         .counters = {{1, 1}},
         .counts = {1}},
        {.name = "a reset released under held count and direction inputs",
         .rungs = kCounterRungs,
         .inputs = {{"I1", "11110"}, {"I2", "11110"}, {"I3", "01000"}},
         .counters = {{1, 1}},
         .difference = {"a count input held through the end of a reset sets the count to 1 on the "
                        "PC whatever the direction; the device counts it as an edge, down from 0",
                        {{"Q1", "00011"}},
                        {{"Q1", "00000"}}}},
        {.name = "a retentive count survives a new run, a plain one starts from 0",
         .rungs = {{{{'I', 1}}, R::Count, 'C', 1},
                   {{{'I', 1}}, R::Count, 'C', 2},
                   {{{'C', 1}}, R::Contactor, 'Q', 1},
                   {{{'C', 2}}, R::Contactor, 'Q', 2}},
         .inputs = {{"I1", "101000"}},
         .outputs = {{"Q1", "000111"}},
         .counters = {{1, 2, true}, {2, 2}},
         .restart_before = 2,
         .counts = {2, 1}},

        // ---- compare counters ----
        {.name = "a compare counter against its constant",
         .rungs = kConstantCompareRungs,
         .inputs = {{"I1", "1010100"}},
         .outputs = {{"Q1", "0001111"}},
         .counters = {{1, 9999}},
         .compares = {{1, 1, 0, CompareOp::GreaterOrEqual, 2}}},
        {.name = "a compare counter of two counters",
         .rungs = kCompareRungs,
         .inputs = {{"I1", "1000000"}, {"I2", "0010100"}},
         .outputs = {{"Q1", "0110000"}},
         .counters = {{1, 9999}, {2, 9999}},
         .compares = {{1, 1, 2, CompareOp::Greater}},
         .counts = {1, 2}},
        {.name = "a compare counter that holds at rest",
         .rungs = kConstantCompareRungs,
         .inputs = {{"I1", "000100"}},
         .counters = {{1, 9999}},
         .compares = {{1, 1, 0, CompareOp::LessOrEqual, 0}},
         .difference = {kBlocksBeforeLadder, {{"Q1", "011100"}}, {{"Q1", "111100"}}}},

        // ---- timers ----
        {.name = "on-delay: a trigger shorter than the preset gives nothing, a longer one turns it "
                 "on at the preset",
         .rungs = kTimerRungs,
         .inputs = {{"I1", "011100111111000"}},
         .timers = {{1, M::OnDelay, 10}},
         .difference = {"the PC's on-delay output stays on in the evaluation that sees its trigger "
                        "fall and goes off in the next, the device's goes off in that evaluation",
                        {{"Q1", "000000000001110"}},
                        {{"Q1", "000000000001100"}}}},
        {.name = "on-delay: a reset holds it off, a trigger still on starts it again",
         .rungs = kTimerRungs,
         .inputs = {{"I1", "0111111111111111"}, {"I2", "0000001111000000"}},
         .timers = {{1, M::OnDelay, 10}},
         .difference = {"the PC's on-delay output stays on in the evaluation that sees its reset "
                        "and goes off in the next, the device's goes off in that evaluation",
                        {{"Q1", "0000001100000001"}},
                        {{"Q1", "0000001000000001"}}}},
        {.name = "off-delay: on with the trigger, off its preset after the trigger falls",
         .rungs = kTimerRungs,
         .inputs = {{"I1", "0111000000000"}},
         .timers = {{1, M::OffDelay, 10}},
         .difference = {kTimerOutputLater, {{"Q1", "0001111111000"}}, {{"Q1", "0011111110000"}}}},
        {.name = "single pulse: one whole pulse from a short trigger",
         .rungs = kTimerRungs,
         .inputs = {{"I1", "0100000000"}},
         .timers = {{1, M::SinglePulse, 10}},
         .difference = {kTimerOutputLater, {{"Q1", "0001111000"}}, {{"Q1", "0011110000"}}}},
        {.name = "asymmetric: on for its preset, off for its off preset, after the trigger drops",
         .rungs = kTimerRungs,
         .inputs = {{"I1", "0110000000000000"}},
         .timers = {{1, M::Asymmetric, 10, 15}},
         .difference = {kTimerOutputLater,
                        {{"Q1", "0001111000000111"}},
                        {{"Q1", "0011110000001111"}}}},
    };
    return cases;
}

// 1-based index of an operand named "I3", "Q2"; 0 when the name is of another letter.
int Number(const char* operand, char letter) {
    // Accepts only the letter and one digit from 1 to 9, so "I12" and "Q0" give 0 too. The tests
    // stop at the first mismatch, so a one-letter name ends at its terminator and operand[2] is
    // read only after a digit.
    if (operand[0] != letter || operand[1] < '1' || operand[1] > '9' || operand[2] != 0) return 0;
    return operand[1] - '0';
}

// Returns the first match as a pointer to the table's own string, or null when no trace names the
// operand. n must be 1 or more: Number answers 0 for a name it rejects, so n = 0 would match
// those.
const char* Find(const std::vector<Trace>& traces, char letter, int n) {
    for (const Trace& t : traces)
        if (Number(t.operand, letter) == n) return t.scans;
    return nullptr;
}

}  // namespace

// The span points into the static table, so it stays valid after the call and copies no case.
std::span<const EngineCase> EngineCases() { return Table(); }

// Only the inputs set the length, by their longest trace; a case without inputs has 0 scans. I1
// "10100" with I2 "11110" gives 5.
int ScanCount(const EngineCase& c) {
    size_t count = 0;
    for (const Trace& t : c.inputs) count = std::max(count, std::strlen(t.scans));
    return static_cast<int>(count);
}

// n counts from 1 as in the operand names; scan counts from 0 and must not be negative. An input
// without a trace, or a scan past its end, is off.
bool InputOn(const EngineCase& c, int n, int scan) {
    const char* scans = Find(c.inputs, 'I', n);
    // The null test must stay first, as strlen needs a string, and the length test must come
    // before the character is read.
    return scans && scan < static_cast<int>(std::strlen(scans)) && scans[scan] == '1';
}

// Takes the engine's own trace from the difference first, then the shared one, then all off. The
// counter held in reset at preset 0 gives Q1 in both places, so the difference wins: "000000" for
// the PC, "100000" for the device. Its Q2 is named nowhere and gets six zeros.
std::string ExpectedTrace(const EngineCase& c, Engine engine, int q) {
    const auto& own = engine == Engine::Pc ? c.difference.pc : c.difference.device;
    if (const char* scans = Find(own, 'Q', q)) return scans;
    if (const char* scans = Find(c.outputs, 'Q', q)) return scans;
    // The zeros must span the whole run, because the caller compares complete strings.
    return std::string(static_cast<size_t>(ScanCount(c)), '0');
}

void ExpectCaseOutputs(const EngineCase& c, Engine engine, const EngineRun& run) {
    const char* name = engine == Engine::Pc ? "PC scan" : "device scan";
    const size_t scans = static_cast<size_t>(ScanCount(c));
    // Checks the table's own lengths first, so that a trace typed one character short is not taken
    // for an engine error. The difference traces of both engines are checked, whichever one ran.
    for (const auto* traces : {&c.inputs, &c.outputs, &c.difference.pc, &c.difference.device})
        for (const Trace& t : *traces)
            EXPECT_EQ(std::strlen(t.scans), scans) << t.operand << " of the table: " << c.name;
    // run.q needs four entries, with Q1 at index 0. An output no trace names is compared with all
    // zeros, so one switched on by mistake fails the case as well.
    for (int q = 1; q <= 4; ++q) {
        EXPECT_EQ(run.q[q - 1], ExpectedTrace(c, engine, q))
            << name << ", Q" << q << ": " << c.name;
    }
    // The counts are those at the end of the run, in counter order. In the case restarted before
    // scan 2, both counters reach 1 in scan 0; the retentive C1 keeps that and ends at 2, while C2
    // starts from 0 and ends at 1, hence {2, 1}.
    EXPECT_EQ(run.counts, c.counts) << name << ", counts: " << c.name;
}

}  // namespace plinkqv::test::engines
