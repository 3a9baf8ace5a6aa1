/*
 * Carries one polling pass between the device and the simulation. Inputs and analog readings are
 * written into the shared SimulationState and mirrored on the I/O panel; outputs are read back out
 * of its signal image as packed coils. Outputs reflect the latest scan only if they are collected
 * after it.
 */
#include "simulation/device_monitor.h"

#include <algorithm>
#include <iterator>

namespace plinkqv {
namespace {

// The input units in the order of the input bytes, and their output units.
constexpr OperandKind kInputKinds[kInputUnits] = {OperandKind::InputsBase, OperandKind::InputsExtA,
                                                  OperandKind::InputsExtB, OperandKind::InputsExtC};
constexpr OperandKind kOutputKinds[] = {OperandKind::OutputsBase, OperandKind::OutputsExtA,
                                        OperandKind::OutputsExtB, OperandKind::OutputsExtC};

}  // namespace

void ApplyDeviceInputs(const DeviceInputs& inputs, SimulationState& simulation,
                       IoPanelPollView& io_panel, DeviceScreenView& device_screen) {
    auto& image = simulation.signal_image;
    for (int b = 0; b < 8; ++b) {
        for (size_t unit = 0; unit < kInputUnits; ++unit) {
            const int16_t v = (inputs.units[unit] >> b) & 1;
            const SignalBase& base = SignalBaseOf(kInputKinds[unit]);
            image[static_cast<size_t>(base.no_base + b)] = v;
            image[static_cast<size_t>(base.nc_base + b)] = static_cast<int16_t>(1 - v);
            // Boxes are numbered eight to a unit: bit 3 of unit 2 is box 8 * 2 + 3 = 19.
            io_panel.SetInputCheck(static_cast<int>(8 * unit) + b, v == 1);
        }
        if (device_screen.IsVisible()) {
            const auto index = static_cast<int16_t>(b);
            // Sent on every pass; DeviceScreen ignores a press of a key it already holds and a
            // release of one it does not.
            if ((inputs.keys >> b) & 1)
                device_screen.PressZKey(index, 0, 0, 0.0f, 0.0f);
            else
                device_screen.ReleaseZKey(index, 0, 0, 0.0f, 0.0f);
        }
    }
}

void ApplyAnalogValues(const AnalogValues& values, SimulationState& simulation,
                       IoPanelPollView& io_panel) {
    for (size_t i = 0; i < values.size(); ++i) {
        const int channel = static_cast<int>(i);
        // Limits the reading from above: 1200 on a bar with maximum 999 becomes 999.
        const int shown = std::min<int>(values[i], io_panel.AnalogScrollMax(channel));
        io_panel.SetAnalogScroll(channel, shown);
        // The bar's change handling keeps its value for the scan.
        simulation.analog_inputs[i] = static_cast<int16_t>(shown);
    }
}

DeviceOutputCoils DeviceOutputsOf(const SimulationState& simulation, const LadderProgram& program) {
    DeviceOutputCoils coils{};
    const auto& image = simulation.signal_image;
    for (size_t unit = 0; unit < std::size(kOutputKinds); ++unit) {
        // Unit 0 is the base unit and needs no selection, so the extension flags are indexed one
        // lower.
        if (unit > 0 && program.ext_modules[unit - 1] != 1) continue;
        const SignalBase& base = SignalBaseOf(kOutputKinds[unit]);
        for (int k = 0; k < 4; ++k) {
            if (image[static_cast<size_t>(base.no_base + k)] != 1) continue;
            // Four coils per unit, packed from the lowest bit: unit 2, output 1 is coil 9, which
            // is bit 1 of byte 1.
            const size_t coil = 4 * unit + static_cast<size_t>(k);
            coils[coil / 8] |= static_cast<uint8_t>(1 << (coil % 8));
        }
    }
    return coils;
}

}  // namespace plinkqv
