/*
 * Brackets a button's steps between a busy and an idle call, and turns the outcome of a
 * device-address probe into a go or stop answer.
 */
#include "device/device_road.h"

namespace plinkqv {
namespace {

// Leaves the busy state however the steps end.
class IdleOnExit {
public:
    explicit IdleOnExit(const std::function<void(bool)>& busy) : busy_(busy) {}
    ~IdleOnExit() { busy_(false); }
    IdleOnExit(const IdleOnExit&) = delete;
    IdleOnExit& operator=(const IdleOnExit&) = delete;

private:
    // Held by reference, so the callback must outlive this object, as Run's parameter does.
    const std::function<void(bool)>& busy_;
};

}  // namespace

void DeviceRoad::Run(const std::function<void(bool)>& busy, const std::function<void()>& steps) {
    busy(true);
    IdleOnExit idle(busy);
    steps();
}

bool DeviceRoad::ProbeDeviceModbusId(const std::function<void()>& again) {
    probe_.ProbeDeviceModbusId();
    switch (TakeProbeOutcome(probe_.State())) {
    case ProbeOutcome::GoOn: return true;
    case ProbeOutcome::RunAgain: again(); return false;
    case ProbeOutcome::Stop: return false;
    }
    return false;
}

}  // namespace plinkqv
