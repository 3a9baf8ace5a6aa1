#include "host_frame.h"

#include "device_main_loop.h"
#include "lcd.h"

namespace kavro {

HostFrame::HostFrame(Platform& platform) : platform_(platform) {}

HostFrame::~HostFrame() = default;

void HostFrame::InitialiseDLL(const char* path) {
    has_surface_ = false;
    if (!path) {
        firmware_.reset();
        path_.clear();
        state_ = FrameState{};
        return;
    }
    path_ = path;
    state_ = FrameState{};
    firmware_ = std::make_unique<Firmware>();
    InitFirmware(*this);
    state_.inputs.fill(0);
    state_.analog.fill(0);
    state_.outputs.fill(0);
}

void HostFrame::StartDLLTimer() {}

void HostFrame::EndDLLTimer() {}

void HostFrame::RunInfiniteLoopFunction(const KavroSurface* surface) {
    if (!Initialised()) return;
    has_surface_ = SurfaceUsable(surface);
    if (has_surface_) surface_ = *surface;
    DeviceMainLoop(*this);
    LcdRefresh(*this);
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

void InitFirmware(HostFrame& host) {
    Firmware& fw = host.fw();
    fw.menu.first_pass = true;
    fw.editor.mode = 0;
}

}  // namespace kavro
