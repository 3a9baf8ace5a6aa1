#pragma once
// Ladder programs run scan by scan on both scan engines, the PC simulation's and the device
// emulation's, described in the terms they share: rungs of contacts and a coil, block parameters,
// the inputs I1-I8 in each scan and the outputs Q1-Q4 after it. Each engine's tests build their
// engine's program from a case with an adapter of their own, run its scans and hand the outputs
// they saw to ExpectCaseOutputs, so both engines are held to the same traces.
//
// The outputs are what both engines show the user (the lamps, the output bytes); a block's own
// contact is watched through a rung to an output, because the engines evaluate the blocks at
// different points of the scan and only the outputs are meant to agree.
#include <span>
#include <string>
#include <vector>

namespace plinkqv::test::engines {

// Scans follow each other at this period on both engines' clocks.
inline constexpr int kScanMs = 250;

// A contact: its operand's letter (I, M, T, C, P, Q) and number from 1.
struct Contact {
    char kind;
    int number;
    bool closed = false;  // the normally-closed form
};

enum class CoilRole {
    Contactor,
    RemoteControl,
    Set,
    Reset,    // of an output or relay
    Trigger,  // of a timer
    TimerReset,
    Count,  // of a counter
    Direction,
    CounterReset,
};

// One to three contacts in series, then the coil of operand `kind` `number` (Q, M, T or C).
struct Rung {
    std::vector<Contact> contacts;
    CoilRole role;
    char kind;
    int number;
};

enum class TimerMode { OnDelay, OffDelay, SinglePulse, Asymmetric };

// Presets in tenths of a second. An asymmetric timer is on for `preset` and off for `off_preset`
// once started.
struct TimerBlock {
    int number;
    TimerMode mode;
    int preset;
    int off_preset = 0;
};

struct CounterBlock {
    int number;
    int preset;
    bool retentive = false;
    int start = 0;  // the value it holds when the run starts
};

enum class CompareOp { Greater, Less, GreaterOrEqual, LessOrEqual, Equal, NotEqual };

// Counter `first` against counter `second`, or against `constant` when `second` is 0.
struct CompareBlock {
    int number;
    int first;
    int second;
    CompareOp op;
    int constant = 0;
};

// An input or output scan by scan: '1' on, '0' off.
struct Trace {
    const char* operand;  // "I1".."I8", "Q1".."Q4"
    const char* scans;
};

// Where the engines' own rules give different outputs, the case says why and gives each engine's
// traces for the outputs concerned; every other output follows `outputs` on both.
struct Difference {
    const char* rule;
    std::vector<Trace> pc;
    std::vector<Trace> device;
};

struct EngineCase {
    const char* name;
    std::vector<Rung> rungs;
    std::vector<Trace> inputs;  // every input trace is as long as the run; unnamed inputs are off
    std::vector<Trace> outputs = {};  // unnamed outputs stay off in every scan
    std::vector<TimerBlock> timers = {};
    std::vector<CounterBlock> counters = {};
    std::vector<CompareBlock> compares = {};
    int restart_before = -1;       // the run is stopped and started again before this scan
    std::vector<int> counts = {};  // counter values after the last scan, C1 first
    Difference difference = {};
    // A program the PC's check refuses (a counter preset of 0) while the device runs it names the
    // one row the check adds; the PC's run scans the program all the same.
    const char* pc_check_error = nullptr;
};

enum class Engine { Pc, Device };

// What an engine showed: Q1-Q4 as traces, and the counts of the counters named by the case.
struct EngineRun {
    std::string q[4];
    std::vector<int> counts;
};

std::span<const EngineCase> EngineCases();

// The number of scans of a case, and whether input `n` (1..8) is on in `scan`.
int ScanCount(const EngineCase& c);
bool InputOn(const EngineCase& c, int n, int scan);

// The outputs an engine must show for a case.
std::string ExpectedTrace(const EngineCase& c, Engine engine, int q);

// Adds a failure for every output trace and count that differs from the case.
void ExpectCaseOutputs(const EngineCase& c, Engine engine, const EngineRun& run);

}  // namespace plinkqv::test::engines
