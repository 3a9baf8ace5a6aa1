/*
 * Runs the used timers and counters from the coil bits in the signal image and writes each result
 * back as the on or off state of the same signal. A timer goes through a fixed order: reset,
 * trigger edge, elapsed time, then the output rule of its function. A counter goes through reset,
 * count edge and comparison with its preset. Both use UseArmed as edge memory: an unpowered coil
 * sets it, and the next powered scan uses it up.
 */
#include "timer_counter_blocks.h"

#include "memory_file.h"
#include "signal_image.h"

namespace kavro {
namespace {

// Timer signal bits.
constexpr uint8_t TriggerPowered = 0x01, ResetPowered = 0x02, Triggered = 0x04, Timing = 0x08;
// Counter signal bits.
constexpr uint8_t CountPowered = 0x01, DownPowered = 0x02, CounterResetPowered = 0x04;

constexpr uint16_t kCounterMaximum = 9999;

// The time value of elapsed ms in a time base: tenths of a second; minutes:seconds or
// hours:minutes in the high and low byte. A base the device does not know keeps the value.
uint16_t TimeValue(uint32_t elapsed, uint8_t base, uint16_t value) {
    switch (base) {
    case TimeBaseSeconds: return static_cast<uint16_t>(elapsed / 100);
    case TimeBaseMinSec:
    case TimeBaseHourMin: {
        const uint16_t t =
            static_cast<uint16_t>(elapsed / (base == TimeBaseMinSec ? 1000u : 60000u));
        // 754 seconds are 12:34, stored as 0x0C22. With the larger unit in the high byte, values
        // of one base compare in time order as plain numbers.
        return static_cast<uint16_t>(((t / 60) & 0xFF) << 8 | t % 60);
    }
    default: return value;
    }
}

void EvalTimer(HostFrame& host, int i) {
    Firmware& fw = host.fw();
    const uint32_t now = host.io().run_time;
    const uint8_t* p = BlockRecord(fw, BlockTimer, i);
    const int signal = KindSignalBase(fw, KindT) + i;
    uint8_t& use = fw.signal_use[signal];
    uint8_t& state = fw.signal_state[signal];
    TimerRun& t = fw.timers[i];
    const uint8_t function = p[2];
    const uint16_t preset1 = Word(p + 3);
    const uint16_t preset2 = Word(p + 5);
    const auto output = [&](bool on) { SetSignal(fw, signal, on); };

    // Held in reset by a powered reset coil or a zero preset.
    const bool reset = (use & ResetPowered) && (state & ResetPowered);
    // A cyclic timer needs both presets, since a phase of length zero would end in the very scan
    // it is evaluated.
    if (reset || preset1 == 0 || (function == TimerCyclic && preset2 == 0)) {
        state &= static_cast<uint8_t>(~(Timing | Triggered));
        t.value = 0;
        output(false);
        // A trigger still powered when the reset ends counts as a new rising edge.
        if (reset) use |= UseArmed;
        return;
    }

    if (use & TriggerPowered) {
        if (!(state & TriggerPowered)) {
            use |= UseArmed;
            if (function == TimerOffDelay && (state & Triggered)) {
                // The off-delay runs from the falling edge.
                t.start = now;
                t.value = 0;
                // With this bit gone, the off-delay branch below stops holding the start time at
                // now and lets the time run.
                state &= static_cast<uint8_t>(~Triggered);
            }
            if (function == TimerOnDelay) {
                state &= static_cast<uint8_t>(~(Triggered | Timing));
                t.value = 0;
            }
        } else if (use & UseArmed) {
            use &= static_cast<uint8_t>(~UseArmed);
            // A new edge during a running pulse or cycle is ignored. The off-delay cleared the bit
            // on the falling edge, so there a new trigger starts over.
            if (!(state & Triggered)) {
                state |= Timing | Triggered;
                t.value = 0;
                t.start = now;
                if (function == TimerCyclic) {
                    // A cycle begins in its second phase with the output on: it is on for preset
                    // 2, then off for preset 1. The flag is set rather than flipped because a
                    // reset may have left either phase behind.
                    t.flags |= TimerSecondPhase;
                    output(true);
                }
            }
        }
    }

    // Read after the trigger step, because a start there can change the phase and with it the
    // preset and time base.
    const bool second_phase = TimerUsesPreset2(p, t);
    const uint16_t preset = second_phase ? preset2 : preset1;
    const uint8_t base = TimeBaseOf(p, second_phase);
    if (i == fw.screen_timer) fw.screen_time_base = base;

    // The value is no longer refreshed once it reaches the preset, so it holds there until the
    // function below deals with it.
    if ((state & Timing) && t.value < preset) t.value = TimeValue(now - t.start, base, t.value);

    const bool triggered = state & Triggered;
    switch (function) {
    case TimerOnDelay:
        if (!triggered) {
            output(false);
        } else if (t.value >= preset) {
            output(true);
            state &= static_cast<uint8_t>(~Timing);
            t.value = preset;
        } else if (!(state & Timing)) {
            // The time has already run out but the value is below the preset, as after the preset
            // was raised. The value follows it and the output is left as it is.
            t.value = preset;
        }
        break;
    case TimerOffDelay:
        if (triggered) {
            t.start = now;
            t.value = 0;
            output(true);
        } else if (t.value >= preset) {
            output(false);
            state &= static_cast<uint8_t>(~Timing);
            t.value = 0;
        }
        if (t.value < preset && !(state & Timing)) t.value = 0;
        break;
    case TimerPulse:
        if (triggered) {
            output(true);
            if (t.value >= preset) {
                output(false);
                // Clearing the trigger mark ends the pulse. A coil still powered doesn't start
                // another, since its edge is used up.
                state &= static_cast<uint8_t>(~(Triggered | Timing));
                t.value = preset;
            }
        }
        if (t.value != preset && t.value != 0 && !(state & Timing)) t.value = preset;
        break;
    case TimerCyclic:
        if (triggered && t.value >= preset) {
            t.flags ^= TimerSecondPhase;
            // The next phase counts from this scan, not from the exact moment the last one ran
            // out, so scan delay adds to the cycle.
            t.start = now;
            t.value = 0;
            output(!SignalIsOn(fw, signal));
        }
        break;
    default: output(false); break;
    }
}

}  // namespace

void EvalTimers(HostFrame& host) {
    const Firmware& fw = host.fw();
    for (int i = 0; i < kTimerCount; ++i) {
        if (BlockRecord(fw, BlockTimer, i)[0] & BlockUsed) EvalTimer(host, i);
    }
}

void EvalCounters(HostFrame& host) {
    Firmware& fw = host.fw();
    const int base = KindSignalBase(fw, KindC);
    bool changed = false;
    bool retentive = false;
    for (int i = 0; i < kCounterCount; ++i) {
        const uint8_t* p = BlockRecord(fw, BlockCounter, i);
        if (!(p[0] & BlockUsed)) continue;
        const int signal = base + i;
        uint8_t& use = fw.signal_use[signal];
        const uint8_t state = fw.signal_state[signal];
        uint16_t& value = fw.counter_values[i];
        if ((use & CounterResetPowered) && (state & CounterResetPowered)) {
            value = 0;
            SetSignal(fw, signal, false);
            // A count coil still powered when the reset ends therefore counts once.
            use |= UseArmed;
            changed = true;
        } else {
            if (use & CountPowered) {
                if (!(state & CountPowered)) {
                    use |= UseArmed;
                } else if (use & UseArmed) {
                    // The edge is used up even when the value is already at 0 or 9999 and can't
                    // move.
                    use &= static_cast<uint8_t>(~UseArmed);
                    const bool down = (use & DownPowered) && (state & DownPowered);
                    if (down && value > 0) {
                        --value;
                        changed = true;
                    } else if (!down && value < kCounterMaximum) {
                        ++value;
                        changed = true;
                    }
                }
            }
            // Compared on each call outside reset, so a changed preset takes effect without a new
            // count, and a preset of 0 keeps the signal on.
            SetSignal(fw, signal, value >= Word(p + 1));
        }
        if (p[0] & CounterRetentive) retentive = true;
    }
    // Saving after the loop means one write at most per call, however many counters changed.
    if (retentive && changed) SaveRetentiveCounters(host);
}

void ClearTimerValues(Firmware& fw) {
    for (TimerRun& timer : fw.timers) timer.value = 0;
}

void ClearCounterValues(Firmware& fw) {
    for (int i = 0; i < kCounterCount; ++i) {
        if (!(BlockRecord(fw, BlockCounter, i)[0] & CounterRetentive)) fw.counter_values[i] = 0;
    }
}

}  // namespace kavro
