#include "host_frame.h"

#include "device_main_loop.h"
#include "lcd.h"
#include "memory_file.h"
#include "signal_image.h"

namespace kavro {

HostFrame::HostFrame(Platform& platform) : platform_(platform) {}

HostFrame::~HostFrame() = default;

// A start keeps the tick as it was armed; everything else begins afresh.
void HostFrame::InitialiseDLL(const char* path) {
    has_surface_ = false;
    hold_ms_ = 0;
    if (!path) {
        firmware_.reset();
        path_.clear();
        state_ = FrameState{};
        tick_armed_ = false;
        return;
    }
    const uint32_t last_tick = state_.last_tick;
    path_ = path;
    state_ = FrameState{};
    state_.last_tick = last_tick;
    firmware_ = std::make_unique<Firmware>();
    InitFirmware(*this);
}

void HostFrame::StartDLLTimer() {
    if (!Initialised()) return;
    const uint32_t now = Now();
    tick_armed_ = true;
    next_tick_ = now + kTickPeriodMs;
    state_.last_tick = now;
}

void HostFrame::EndDLLTimer() {
    if (!Initialised()) return;
    tick_armed_ = false;
}

void HostFrame::RunInfiniteLoopFunction(const KavroSurface* surface) {
    if (!Initialised()) return;
    has_surface_ = SurfaceUsable(surface);
    if (has_surface_) surface_ = *surface;
    const uint32_t now = Now();
    if (tick_armed_) RunDueTicks(now);
    if (!HoldLasts(now)) DeviceMainLoop(*this);
    LcdRefresh(*this);
}

// One tick per 50 ms step that has come due since the last cycle, at most 40; after a longer
// stall the steps start again from now. The stall is told by the time since the last tick, which
// unsigned arithmetic gives truly for any gap (the signed distance to the due step would read a
// gap of 2^31 ms or more as not yet due). The run time grows by that same time, so the first tick
// of a catch-up counts the whole gap and the others nothing.
void HostFrame::RunDueTicks(uint32_t now) {
    const bool stalled = now - state_.last_tick > kMaxCatchUpTicks * kTickPeriodMs;
    int ticks = 0;
    while (stalled || static_cast<int32_t>(now - next_tick_) >= 0) {
        if (ticks == kMaxCatchUpTicks) {
            next_tick_ = now + kTickPeriodMs;
            break;
        }
        TickProc();
        next_tick_ += kTickPeriodMs;
        ++ticks;
    }
}

bool HostFrame::HoldLasts(uint32_t now) {
    if (hold_ms_ == 0) return false;
    if (now - hold_start_ < hold_ms_) return true;
    hold_ms_ = 0;
    return false;
}

void HostFrame::TickProc() {
    if (!Initialised()) return;
    const uint32_t now = Now();
    if (fw().live_run_state & RunRunning) state_.run_time += now - state_.last_tick;
    if (++state_.half_tick >= 2) {
        state_.half_tick = 0;
        ++state_.blink_counter;
        if (++state_.second_counter >= 10) {
            state_.second_counter = 0;
            state_.clock_flag = 1;
            if (state_.display_countdown > 0) --state_.display_countdown;
        }
    }
    state_.last_tick = now;
    ++ticks_run_;
}

void HostFrame::ReadClock() {
    if (!state_.clock_flag) return;
    state_.clock_flag = 0;
    const HostLocalTime local = platform_.LocalTime();
    RtcRegisters& clock = state_.clock;
    clock.second = static_cast<uint8_t>(local.second);
    clock.minute = static_cast<uint8_t>(local.minute);
    clock.hour = static_cast<uint8_t>(local.hour);
    clock.day = static_cast<uint8_t>(local.day);
    clock.month = static_cast<uint8_t>(local.month);
    clock.year = static_cast<uint8_t>((local.year - 2000) & 0xFF);
    clock.weekday =
        static_cast<uint8_t>(local.weekday >= 1 && local.weekday <= 6 ? local.weekday : 7);
}

uint8_t HostFrame::ClockChanged() const {
    if (!Initialised()) return 0;
    const RtcRegisters& now = state_.clock;
    const RtcRegisters& then = fw().clock_snapshot;
    uint8_t changed = 0;
    if (now.day != then.day || now.month != then.month || now.year != then.year) changed |= 1;
    if (now.hour != then.hour || now.minute != then.minute) changed |= 2;
    return changed;
}

void HostFrame::Delay(uint32_t counts) {
    hold_ms_ = counts / 100;
    hold_start_ = Now();
    if (!Initialised()) return;
    held_text_ = fw().lcd_text;
    held_icon_row_ = fw().icon_row;
}

void HostFrame::SetNewKeyCode(uint8_t key) {
    if (!Initialised() || key > kHighestKeyCode) return;
    state_.key_pending = KeyPressed;
    state_.key_code = key;
}

void HostFrame::ResetNewKeyCode(uint8_t key) {
    if (!Initialised() || key > kHighestKeyCode) return;
    state_.key_pending = KeyNone;
    state_.key_code = key;
}

void HostFrame::UpdateInputs(Unit unit, uint8_t inputs) {
    if (!Initialised() || unit > UnitExtC) return;
    state_.inputs[unit] = inputs;
}

// The two analog channels double as inputs 7 and 8 of the unit, with a band between 150 and 235
// in which the input keeps its state.
void HostFrame::UpdateVoltage(Unit unit, uint16_t first, uint16_t second) {
    if (!Initialised() || unit > UnitExtC) return;
    state_.analog[2 * unit] = first;
    state_.analog[2 * unit + 1] = second;
    uint8_t& inputs = state_.inputs[unit];
    const auto follow = [&inputs](uint16_t value, uint8_t bit) {
        if (value < 150) inputs = static_cast<uint8_t>(inputs & ~bit);
        if (value > 235) inputs = static_cast<uint8_t>(inputs | bit);
    };
    follow(first, 0x40);
    follow(second, 0x80);
}

uint8_t HostFrame::UpdateOutputs(Unit unit) const {
    if (!Initialised() || unit > UnitExtC) return 0;
    return state_.outputs[unit];
}

uint8_t ComputeWeekday(uint8_t day, uint8_t month, uint8_t year) {
    static constexpr uint8_t kMonthOffset[12] = {5, 1, 1, 4, 6, 2, 4, 0, 3, 5, 1, 3};
    const uint8_t offset = month >= 1 && month <= 12 ? kMonthOffset[month - 1] : 0;
    uint8_t w = static_cast<uint8_t>(offset + day + year + year / 4);
    if ((month == 1 || month == 2) && year % 4 == 0) --w;
    return static_cast<uint8_t>(w % 7 + 1);
}

// The start-up order of the firmware; InitialiseDLL has made the firmware and the frame state
// (keys and terminals too) fresh before.
void InitFirmware(HostFrame& host) {
    Firmware& fw = host.fw();
    FrameState& io = host.io();
    LcdInit(fw);
    fw.menu.first_pass = true;
    fw.editor.mode = 0;
    BuildKindIndex(fw);
    ClearSignalImage(host);
    InitMemoryRegions(fw);
    if (!CheckElementTable(DeviceElementTable)) LcdShowText(fw, "LadEle");
    // The clock is valid from the first pass: the load reads it at once.
    io.clock_flag = 1;
    LoadMemoryImage(host);
}

}  // namespace kavro
