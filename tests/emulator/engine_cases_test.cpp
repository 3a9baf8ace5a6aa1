// The cases both scan engines share, run on the device emulation: each case becomes a memory file
// of the device's own program image, run through the library's cycle with the inputs of the base
// unit.
#include <gtest/gtest.h>

#include "emulator/compare_analog_blocks.h"
#include "emulator/run_control.h"
#include "emulator/signal_image.h"
#include "emulator/timer_counter_blocks.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"
#include "tests/support/engine_cases.h"

namespace kavro::test {
namespace {

using namespace plinkqv::test::engines;

DeviceOperandKind KindOf(char letter) {
    switch (letter) {
    case 'I': return KindI;
    case 'T': return KindT;
    case 'C': return KindC;
    case 'P': return KindP;
    case 'M': return KindM;
    default: return KindQ;
    }
}

uint8_t CodeOf(char letter, bool closed = false) {
    return static_cast<uint8_t>(ElementCode(KindOf(letter)) + (closed ? 1 : 0));
}

// The device numbers the coil functions per kind: contactor, remote control, set, reset;
// trigger, reset; count, direction, reset.
uint8_t FunctionOf(CoilRole role) {
    switch (role) {
    case CoilRole::Contactor: return 0;
    case CoilRole::RemoteControl: return 1;
    case CoilRole::Set: return 2;
    case CoilRole::Reset: return 3;
    case CoilRole::Trigger: return 0;
    case CoilRole::TimerReset: return 1;
    case CoilRole::Count: return 0;
    case CoilRole::Direction: return 1;
    case CoilRole::CounterReset: return 2;
    }
    return 0;
}

constexpr uint8_t kFunctionOf[] = {TimerOnDelay, TimerOffDelay, TimerPulse, TimerCyclic};

LadImage ImageOf(const EngineCase& c) {
    LadImage image;
    for (size_t i = 0; i < c.rungs.size(); ++i) {
        const Rung& rung = c.rungs[i];
        Cell cells[3] = {Link(), Link(), Link()};
        for (size_t k = 0; k < rung.contacts.size(); ++k) {
            const plinkqv::test::engines::Contact& contact = rung.contacts[k];
            cells[k] = kavro::test::Contact(CodeOf(contact.kind, contact.closed),
                                            static_cast<uint8_t>(contact.number));
        }
        image.Line(static_cast<int>(i), cells[0], cells[1], cells[2],
                   {FunctionOf(rung.role), CodeOf(rung.kind), static_cast<uint8_t>(rung.number)});
    }
    for (const TimerBlock& t : c.timers) {
        // The cyclic function times its on period with preset 2 and its off period with preset 1.
        const bool cyclic = t.mode == TimerMode::Asymmetric;
        image.Timer(t.number, kFunctionOf[static_cast<int>(t.mode)],
                    static_cast<uint16_t>(cyclic ? t.off_preset : t.preset), 0,
                    static_cast<uint16_t>(cyclic ? t.preset : 0));
    }
    for (const CounterBlock& k : c.counters)
        image.Counter(k.number, static_cast<uint16_t>(k.preset),
                      static_cast<uint8_t>(BlockUsed | (k.retentive ? CounterRetentive : 0)));
    constexpr uint8_t kOperators[] = {OpGreater,     OpLess,  OpGreaterOrEqual,
                                      OpLessOrEqual, OpEqual, OpNotEqual};
    for (const CompareBlock& p : c.compares) {
        const bool constant = p.second == 0;
        image.Compare(p.number, static_cast<uint8_t>(p.first), static_cast<uint8_t>(p.second),
                      kOperators[static_cast<int>(p.op)], static_cast<uint16_t>(p.constant),
                      static_cast<uint8_t>(BlockUsed | (constant ? CompareWithConstant : 0)));
    }
    return image;
}

// The device's run of a case: started from its memory file, one cycle per period.
EngineRun RunOnDevice(const EngineCase& c) {
    DeviceHarness h;
    EngineRun run;
    EXPECT_TRUE(h.StartRunning(ImageOf(c).Bytes())) << "the device's check refuses: " << c.name;
    for (const CounterBlock& k : c.counters)
        h.fw().counter_values[static_cast<size_t>(k.number - 1)] = static_cast<uint16_t>(k.start);
    for (int scan = 0; scan < ScanCount(c); ++scan) {
        if (scan == c.restart_before) {
            StopRun(h.frame);
            StartRun(h.frame);
        }
        uint8_t inputs = 0;
        for (int n = 1; n <= 8; ++n)
            if (InputOn(c, n, scan)) inputs = static_cast<uint8_t>(inputs | 1 << (n - 1));
        h.frame.UpdateInputs(UnitBase, inputs);
        h.Pass(1, kScanMs);
        for (int k = 0; k < 4; ++k) run.q[k] += h.Output(UnitBase, k) ? '1' : '0';
    }
    for (size_t i = 0; i < c.counts.size(); ++i) run.counts.push_back(h.fw().counter_values[i]);
    return run;
}

TEST(EngineCases, TheDeviceScanShowsTheSharedOutputs) {
    for (const EngineCase& c : EngineCases()) ExpectCaseOutputs(c, Engine::Device, RunOnDevice(c));
}

}  // namespace
}  // namespace kavro::test
