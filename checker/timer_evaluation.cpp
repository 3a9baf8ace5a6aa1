#include "checker/timer_evaluation.h"

#include "checker/scan_tables.h"

namespace plinkqv {
namespace {

// One timer during one evaluation: its coils, its run arrays and this scan's clock reading.
struct TimerStep {
    SimulationState& state;
    size_t i;
    CoilGroup trigger;
    CoilGroup reset;
    double now;
    float preset1;
    float preset2;

    int16_t& State() { return state.timer_state[i]; }
    float& Elapsed() { return state.timer_elapsed[i]; }
    bool& AwaitEdge() { return state.timer_await_edge[i]; }
    bool& BaseChanged() { return state.timer_base_changed[i]; }
    bool& PresetChanged() { return state.timer_preset_changed[i]; }

    bool TriggerOn() const { return trigger.on; }
    bool ResetOn() const { return reset.present && reset.on; }

    void StartTiming() { state.timer_start[i] = now; }
    void Measure() { Elapsed() = static_cast<float>(now - state.timer_start[i]); }
    void Output(bool on) {
        const int t = static_cast<int>(i);
        const SignalBase& base = SignalBaseOf(OperandKind::Timers);
        SetOperand(state, base.no_base + t, base.nc_base + t, on);
    }
    void ClearChangeFlags() {
        BaseChanged() = false;
        PresetChanged() = false;
    }

    // The idle step of modes A, C and D: a trigger starts the timing, or only its rising edge
    // while the timer waits for one.
    bool StartsFromIdle() {
        if (AwaitEdge()) {
            if (!trigger.Rising()) return false;
            AwaitEdge() = false;
        } else if (!TriggerOn()) {
            return false;
        }
        StartTiming();
        return true;
    }
};

void AdvanceOnDelayTimer(TimerStep& t) {
    if (t.TriggerOn()) {
        t.Measure();
        if (t.Elapsed() >= t.preset1) {
            t.Output(true);
            t.State() = TimerOnDelayDone;
        }
    } else {
        t.State() = TimerIdle;
    }
}

// Mode A: on when the trigger has been on for preset 1, off in the scan after it drops.
void EvaluateOnDelayTimer(TimerStep& t) {
    switch (t.State()) {
    case TimerIdle:
        if (!t.ResetOn() && t.StartsFromIdle()) t.State() = TimerOnDelayTiming;
        t.Output(false);
        t.ClearChangeFlags();
        t.Elapsed() = 0;
        break;
    case TimerOnDelayTiming:
        if (t.BaseChanged()) {
            t.State() = TimerIdle;
            t.Elapsed() = 0;
            t.BaseChanged() = false;
            t.AwaitEdge() = true;
        } else if (t.PresetChanged()) {
            if (t.Elapsed() >= t.preset1) {
                t.Elapsed() = t.preset1;
                AdvanceOnDelayTimer(t);
            }
            t.PresetChanged() = false;
        } else if (t.ResetOn()) {
            t.State() = TimerIdle;
        } else {
            AdvanceOnDelayTimer(t);
        }
        break;
    case TimerOnDelayDone:
        // The output stays on in this scan; the idle step of the next one turns it off.
        if (t.ResetOn() || !t.TriggerOn() || t.BaseChanged()) t.State() = TimerIdle;
        t.ClearChangeFlags();
        t.Elapsed() = t.preset1;
        break;
    default: break;
    }
}

// Mode B: on in the scan after the trigger rises, off preset 1 after it falls.
void EvaluateOffDelayTimer(TimerStep& t) {
    switch (t.State()) {
    case TimerIdle:
        if (t.TriggerOn()) t.State() = TimerOffDelayHeld;
        t.Output(false);
        t.Elapsed() = 0;
        break;
    case TimerOffDelayHeld:
        t.Output(true);
        if (t.TriggerOn()) {
            t.Elapsed() = 0;
        } else {
            t.State() = TimerOffDelayTiming;
            t.StartTiming();
        }
        break;
    case TimerOffDelayTiming:
        if (t.BaseChanged()) {
            t.State() = TimerIdle;
            t.BaseChanged() = false;
        } else {
            t.Measure();
            if (t.Elapsed() >= t.preset1) t.State() = TimerOffDelayExpired;
            if (t.TriggerOn()) t.State() = TimerOffDelayHeld;
        }
        break;
    case TimerOffDelayExpired:
        if (t.TriggerOn()) t.State() = TimerOffDelayHeld;
        t.Output(false);
        t.Elapsed() = 0;
        break;
    default: break;
    }
    if (t.ResetOn()) t.State() = TimerIdle;
}

// A time-base change stops a running timer of mode C or D until its trigger rises again.
void StopForBaseChange(TimerStep& t) {
    t.BaseChanged() = false;
    t.AwaitEdge() = true;
    t.State() = TimerIdle;
}

// The idle step of modes C and D, whose machines start in their first running state.
void IdleStep(TimerStep& t, TimerState started) {
    if (t.StartsFromIdle()) t.State() = started;
    t.Output(false);
    t.Elapsed() = 0;
    t.ClearChangeFlags();
}

// Mode C: one pulse of preset 1 per trigger, however long the trigger lasts.
void EvaluateSinglePulseTimer(TimerStep& t) {
    switch (t.State()) {
    case TimerIdle: IdleStep(t, TimerPulseRunning); break;
    case TimerPulseRunning:
        if (t.BaseChanged()) {
            StopForBaseChange(t);
        } else {
            t.Output(true);
            t.Measure();
            if (t.Elapsed() >= t.preset1) t.State() = TimerPulseDone;
        }
        break;
    case TimerPulseDone:
        t.Output(false);
        if (!t.TriggerOn()) t.State() = TimerIdle;
        t.ClearChangeFlags();
        t.Elapsed() = t.preset1;
        break;
    default: break;
    }
    if (t.ResetOn()) t.State() = TimerIdle;
}

// Mode D: once started, on for preset 1 and off for preset 2, over and over.
void EvaluateAsymmetricTimer(TimerStep& t) {
    t.state.timer_phase[t.i] = static_cast<uint8_t>(t.State());
    switch (t.State()) {
    case TimerIdle: IdleStep(t, TimerOnPeriod); break;
    case TimerOnPeriod:
    case TimerOffPeriod: {
        if (t.BaseChanged()) {
            StopForBaseChange(t);
            break;
        }
        const bool on_period = t.State() == TimerOnPeriod;
        t.Output(on_period);
        t.Measure();
        if (t.Elapsed() >= (on_period ? t.preset1 : t.preset2)) {
            t.State() = on_period ? TimerOffPeriod : TimerOnPeriod;
            t.StartTiming();
        }
        break;
    }
    default: break;
    }
    if (t.ResetOn()) t.State() = TimerIdle;
}

}  // namespace

bool EvaluateTimers(const LadderProgram& program, const CompiledNetwork& network,
                    SimulationState& state, double now) {
    for (size_t i = 0; i < kTimerCount; ++i) {
        const int n = static_cast<int>(i);
        const ConstTimerView timer = Timer(program, n);
        if (!timer.Used()) continue;
        const uint8_t mode = timer.Mode();
        if (mode > TimerModeAsymmetric) continue;

        TimerStep t{state, i, {}, {}, now, state.timer_preset1[i], state.timer_preset2[i]};
        if (!ReadCoilGroup(state, network.timer_trigger_coils[i], t.trigger) ||
            !ReadCoilGroup(state, network.timer_reset_coils[i], t.reset)) {
            return false;
        }
        if (!t.trigger.present) {
            state.timer_elapsed[i] = 0;
            continue;
        }
        if (mode != TimerModeAsymmetric) state.timer_phase[i] = TimerPhaseNone;
        switch (mode) {
        case TimerModeOnDelay: EvaluateOnDelayTimer(t); break;
        case TimerModeOffDelay: EvaluateOffDelayTimer(t); break;
        case TimerModeSinglePulse: EvaluateSinglePulseTimer(t); break;
        default: EvaluateAsymmetricTimer(t); break;
        }
    }
    return true;
}

}  // namespace plinkqv
