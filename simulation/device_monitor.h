#pragma once
// The simulation with the device: what one pass of monitoring does with the device's readings.
// The inputs go into the signal image (each input's NO entry 1 when it is on, its NC entry the
// opposite) and tick the I/O window's boxes; the device's keys press or release the device
// screen's key buttons on every pass while that screen is shown; each analog value is limited by
// its bar's maximum, shown on the bar and kept for the scan. The outputs the scan set go back to
// the device's coils.
#include <cstdint>

#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "link/standard_requests.h"

namespace plinkqv {

// The I/O panel of the simulation as the device poll sets it: its input check boxes InputChecks
// (0-7 I, 8-15 J, 16-23 K, 24-31 L) and its analog scroll bars AnalogScrollBars (0-7, two per
// unit).
class IoPanelPollView {
public:
    virtual ~IoPanelPollView() = default;
    virtual void SetInputCheck(int index, bool ticked) = 0;
    virtual int AnalogScrollMax(int channel) const = 0;
    virtual void SetAnalogScroll(int channel, int value) = 0;
};

// The device screen with its eight key buttons, as the device monitor presses and releases them.
class DeviceScreenView {
public:
    virtual ~DeviceScreenView() = default;
    virtual bool IsVisible() const = 0;
    virtual void PressZKey(int16_t index, int16_t button, int16_t shift, float x, float y) = 0;
    virtual void ReleaseZKey(int16_t index, int16_t button, int16_t shift, float x, float y) = 0;
};

void ApplyDeviceInputs(const DeviceInputs& inputs, SimulationState& simulation,
                       IoPanelPollView& io_panel, DeviceScreenView& device_screen);
void ApplyAnalogValues(const AnalogValues& values, SimulationState& simulation,
                       IoPanelPollView& io_panel);
// The coils of the outputs that are on (entry 1) in the signal image; the extensions' outputs only
// when the program selects the extension.
DeviceOutputCoils DeviceOutputsOf(const SimulationState& simulation, const LadderProgram& program);

}  // namespace plinkqv
