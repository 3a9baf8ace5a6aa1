/*
 * Drives the emulation library from window events and two timers. Opening resolves the library,
 * writes the program to the memory file, sets up the pictures and starts the library; a start-up
 * timer then hands over to the cycle timer, whose ticks run the library and refresh the lamps.
 * Switches and voltage bars share one input byte per unit, and the cycle is paused while they
 * change it. Closing stops the timers and the library before it reads the file back, and takes the
 * result over only if it differs from what was written.
 */
#include "simulation/device_simulator.h"

#include <cstdio>
#include <utility>

#include "link/lad_file.h"
#include "platform/handler_failure.h"

namespace plinkqv {
namespace {

constexpr int kDrawingAreaShiftTwips = -3240;

struct PcKey {
    int pc_key;
    uint8_t device_key;
};
// The second number is the same code the mouse shapes in kKeyShapes carry, so Right (39) gives 0
// and acts as Z3Key does.
constexpr PcKey kPcKeys[] = {{39, 0}, {27, 1}, {38, 2}, {46, 3},
                             {45, 4}, {37, 5}, {13, 6}, {40, 7}};

bool Bit(uint8_t byte, int bit) { return (byte >> bit) & 1; }

// Changes one bit and keeps the rest: 0x01 with bit 6 on gives 0x41. The casts are needed because
// the bit operators work on int.
uint8_t WithBit(uint8_t byte, int bit, bool on) {
    const auto mask = static_cast<uint8_t>(1u << bit);
    return on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

// The default case stands for unit 3; callers check the unit with ValidUnit first, or any wrong
// number would reach module C.
void SendInputs(KavroBinding& kavro, int unit, uint8_t inputs) {
    switch (unit) {
    case 0: kavro.UpdateInputs_Base(inputs); break;
    case 1: kavro.UpdateInputs_ExtA(inputs); break;
    case 2: kavro.UpdateInputs_ExtB(inputs); break;
    default: kavro.UpdateInputs_ExtC(inputs); break;
    }
}

void SendVoltages(KavroBinding& kavro, int unit, uint16_t first, uint16_t second) {
    switch (unit) {
    case 0: kavro.UpdateVoltage_Base(first, second); break;
    case 1: kavro.UpdateVoltage_ExtA(first, second); break;
    case 2: kavro.UpdateVoltage_ExtB(first, second); break;
    default: kavro.UpdateVoltage_ExtC(first, second); break;
    }
}

bool ValidUnit(int unit) { return unit >= 0 && unit < kSimulatorUnits; }

}  // namespace

int VoltageOfBar(int value) { return kVoltageBarMax - value; }

// A voltage of 85 gives "0085". The buffer has room for any int with its sign and the closing
// zero.
std::string VoltageLabelText(int voltage) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", voltage);
    return text;
}

// Both comparisons are strict, so 150 and 235 themselves leave the bit alone. A rising voltage
// switches the input on at 236, and it stays on until the voltage has fallen to 149.
uint8_t ApplyVoltageThreshold(uint8_t inputs, int bit, int voltage) {
    if (voltage < kVoltageOffBelow) return WithBit(inputs, bit, false);
    if (voltage > kVoltageOnAbove) return WithBit(inputs, bit, true);
    return inputs;
}

std::optional<uint8_t> DeviceKeyOfPcKey(int pc_key) {
    for (const PcKey& key : kPcKeys)
        if (key.pc_key == pc_key) return key.device_key;
    return std::nullopt;
}

// The result is an index into kKeyShapes, not a key code: the point (2600, 1600) lies in DelKey's
// box, 2490 to 2745 by 1500 to 1755, and gives 0, while that key's code is 3.
std::optional<size_t> KeyShapeAt(int x, int y) {
    for (size_t i = 0; i < kKeyShapes.size(); ++i) {
        const KeyShape& shape = kKeyShapes[i];
        if (shape.left <= x && x <= shape.left + kKeyShapeSize && shape.top <= y &&
            y <= shape.top + kKeyShapeSize)
            return i;
    }
    return std::nullopt;
}

ModelPictures ModelPicturesOf(int model) {
    if (model == 0)
        return {.base = "ACModelBase1",
                .extension = "ACModelExt1",
                .supply = "AC_ON",
                .voltage_bars = false};
    return {.base = "DCModelBase1",
            .extension = "DCModelExt1",
            .supply = "DC_ON",
            .voltage_bars = true};
}

// Starts with the whole bus shown and takes parts away. With only A present, drops 0 and 1 and
// pieces 0 and 1 remain. With only C present, all six pieces stay because the wire has to pass the
// empty places, and just the drops of A and B go.
BusLines BusLinesShown(const std::array<int16_t, 3>& ext_modules) {
    BusLines lines;
    lines.drops.fill(true);
    lines.pieces.fill(true);
    const bool a = ext_modules[0] != 0, b = ext_modules[1] != 0, c = ext_modules[2] != 0;
    // A missing module's own drop goes with the module; the bus stops at the last one present.
    for (int unit = 1; unit < kSimulatorUnits; ++unit)
        if (ext_modules[static_cast<size_t>(unit - 1)] == 0)
            lines.drops[static_cast<size_t>(unit)] = false;
    auto hide = [&](int unit, int first_piece) {
        lines.drops[static_cast<size_t>(unit)] = false;
        lines.pieces[static_cast<size_t>(first_piece)] = false;
        lines.pieces[static_cast<size_t>(first_piece + 1)] = false;
    };
    if (!c) hide(3, 4);
    if (!b && !c) hide(2, 2);
    // With no module at all the base unit's drop goes too; A's drop was already cleared by the
    // loop.
    if (!a && !b && !c) hide(0, 0);
    return lines;
}

// The first test keeps a zero width out of the division. The division is in floating point because
// 1024 / 800 in integers is 1, which would not count as narrower.
bool ScrollBarsShown(int screen_width_pixels) {
    return screen_width_pixels > 0 && 1024.0 / screen_width_pixels > 1.0;
}

std::optional<int> DrawingAreaEdge(int bar_value) {
    if (bar_value == 0) return 0;
    if (bar_value == kScrollBarMax) return kDrawingAreaShiftTwips;
    return std::nullopt;
}

DeviceSimulator::DeviceSimulator(DeviceSimulatorParts parts, DeviceSimulatorView& view,
                                 SimulatorTimers& timers)
    : p_(std::move(parts)), view_(view), timers_(timers) {}

void DeviceSimulator::SetTimer(SimulatorTimer timer, bool running) {
    timers_.SetTimerRunning(timer, running);
}

// Serves both failures in Open, before and after the main window was locked, so it unlocks it in
// either case. The library's timer is ended only if it was started.
void DeviceSimulator::UndoOpening(const std::string& text) {
    p_.messages.Show(text, MsgIcon::Critical);
    p_.main_window.EnableEditMenus(true);
    p_.main_window.EnableToolbox(true);
    SetTimer(SimulatorTimer::Startup, false);
    SetTimer(SimulatorTimer::Cycle, false);
    if (library_timer_started_) p_.kavro.EndDLLTimer();
    library_timer_started_ = false;
    view_.CloseWithoutClosing();
}

bool DeviceSimulator::Open() {
    inputs_ = {};
    previous_outputs_ = {};
    for (auto& unit : lamps_lit_) unit.fill(false);
    for (auto& unit : voltages_) unit.fill(0);
    startup_ticks_ = 0;
    mouse_key_.reset();
    library_timer_started_ = false;

    // The library is checked before anything is switched off.
    if (Result<void, KavroBindFailure> bound = p_.kavro.ResolveAll(); !bound) {
        UndoOpening(KavroBindFailureText(bound.error(), p_.texts));
        return false;
    }
    view_.SetWindowIcon();
    view_.ShowScrollBars(ScrollBarsShown(p_.screen_width_pixels));
    view_.LocalizeWindow();
    p_.main_window.EnableEditMenus(false);
    p_.main_window.EnableToolbox(false);

    lad_path_ = GetLadFilePath(p_.program.program_path);
    // The image and the module bits are kept for Close, which compares them with what comes back
    // to tell whether the device changed the program.
    BuildDeviceImage(p_.program, written_, false);
    written_modules_ = ExtensionModuleBits(p_.program.ext_modules);
    if (Result<void, LadFileError> written =
            WriteLadFile(lad_path_, written_, p_.program.ext_modules);
        !written) {
        UndoOpening(std::string(LadFileErrorText(written.error())) + ": " + lad_path_);
        return false;
    }
    p_.sleep(kLibraryPause);
    inputs_ = {};

    const ModelPictures pictures = ModelPicturesOf(p_.program.model);
    view_.ShowModelPictures(pictures);
    for (int unit = 1; unit < kSimulatorUnits; ++unit)
        if (p_.program.ext_modules[static_cast<size_t>(unit - 1)] == 0)
            view_.HideExtensionModule(unit);
    for (int unit = 0; unit < kSimulatorUnits; ++unit)
        for (int input = 0; input < kUnitInputs; ++input) view_.ShowInputSwitch(unit, input, false);
    view_.ShowSupplyPicture(pictures.supply.data());
    view_.ShowBusLines(BusLinesShown(p_.program.ext_modules));
    view_.ScaleWindowToDpi();

    // The library gets the path only now, after the file has been written and the pause has
    // passed.
    const std::string encoded = p_.encode_file_name(lad_path_);
    p_.kavro.InitialiseDLL(encoded.c_str());
    p_.kavro.StartDLLTimer();
    library_timer_started_ = true;
    SetTimer(SimulatorTimer::Startup, true);
    return true;
}

// Ticks 0 to 3 repaint the picture and the fifth swaps the timers, so at 20 ms a tick the cycle
// timer starts after about 100 ms.
void DeviceSimulator::StartupTick() {
    if (startup_ticks_ < kStartupRepaints) {
        view_.RepaintDevicePicture();
    } else {
        SetTimer(SimulatorTimer::Startup, false);
        SetTimer(SimulatorTimer::Cycle, true);
    }
    // Stops counting at the type's maximum, so the counter cannot wrap round and start the
    // repaints again.
    if (startup_ticks_ < INT16_MAX) ++startup_ticks_;
}

// The outputs are read after the library's run, so the lamps show the state this run left.
void DeviceSimulator::Cycle() {
    KavroSurface surface = view_.DeviceSurface();
    p_.kavro.RunInfiniteLoopFunction(&surface);
    RefreshOutputPictures();
}

// Reads all four units first, then touches only pictures whose bit changed: a byte going from 0x01
// to 0x03 redraws output 1 alone. Bits 4 to 7 are ignored.
void DeviceSimulator::RefreshOutputPictures() {
    const std::array<uint8_t, kSimulatorUnits> outputs = {
        p_.kavro.UpdateOutputs_Base(), p_.kavro.UpdateOutputs_ExtA(), p_.kavro.UpdateOutputs_ExtB(),
        p_.kavro.UpdateOutputs_ExtC()};
    for (int output = 0; output < kUnitOutputs; ++output) {
        for (int unit = 0; unit < kSimulatorUnits; ++unit) {
            const auto u = static_cast<size_t>(unit);
            const bool lit = Bit(outputs[u], output);
            if (lit == Bit(previous_outputs_[u], output)) continue;
            bool& shown = lamps_lit_[u][static_cast<size_t>(output)];
            if (shown == lit) continue;
            shown = lit;
            view_.ShowOutputLamp(unit, output, lit);
            if (unit > 0) view_.ShowOutputLed(unit, output, lit);
        }
    }
    // Stored after the loops, which still compare with the old bytes.
    previous_outputs_ = outputs;
}

// Pending messages go through while the cycle still runs; then it stops, so no tick falls in the
// middle of the work. The restart stands outside the guarded part, so a failure in the work cannot
// leave the cycle stopped.
template <typename Work>
void DeviceSimulator::PausingCycle(Work&& work) {
    IgnoreHandlerFailure([&] {
        p_.pump.PumpMessages();
        SetTimer(SimulatorTimer::Cycle, false);
        std::forward<Work>(work)();
        view_.FocusDevicePicture();
    });
    // Counting its interval afresh.
    SetTimer(SimulatorTimer::Cycle, true);
}

// Units and inputs out of range are dropped before they index an array. The whole byte is sent, so
// a click also carries bits 6 and 7 as the voltage bars last left them.
void DeviceSimulator::InputSwitchClicked(int unit, int input, bool ticked) {
    if (!ValidUnit(unit) || input < 0 || input >= kUnitInputs) return;
    PausingCycle([&] {
        uint8_t& byte = inputs_[static_cast<size_t>(unit)];
        view_.ShowInputSwitch(unit, input, ticked);
        byte = WithBit(byte, input, ticked);
        if (unit > 0) view_.ShowInputLed(unit, input, ticked);
        SendInputs(p_.kavro, unit, byte);
    });
}

// A bar value of 700 gives voltage 323, the label "0323" and, being above 235, an input that is
// on; 850 gives 173 and leaves the input as it was.
void DeviceSimulator::VoltageBarChanged(int unit, int bar, int value) {
    if (!ValidUnit(unit) || bar < 0 || bar >= kUnitVoltageBars) return;
    PausingCycle([&] {
        auto& voltages = voltages_[static_cast<size_t>(unit)];
        const int voltage = VoltageOfBar(value);
        voltages[static_cast<size_t>(bar)] = voltage;
        view_.ShowVoltageLabel(unit, bar, VoltageLabelText(voltage));
        // The library takes both voltages of a unit in one call, so the bar that did not move is
        // sent again from voltages_.
        SendVoltages(p_.kavro, unit, static_cast<uint16_t>(voltages[0]),
                     static_cast<uint16_t>(voltages[1]));
        // The library applies the same rule itself: the byte goes with the next switch click.
        uint8_t& byte = inputs_[static_cast<size_t>(unit)];
        // Both bars are applied whichever one moved. An input 8 switched on by a click therefore
        // goes off when bar 0 moves while bar 1's voltage is below 150.
        for (int b = 0; b < kUnitVoltageBars; ++b) {
            const int bit = 6 + b;
            byte = ApplyVoltageThreshold(byte, bit, voltages[static_cast<size_t>(b)]);
            if (unit > 0) view_.ShowInputLed(unit, bit, Bit(byte, bit));
        }
    });
}

// Unlike PausingCycle, this leaves the cycle timer running and tells the user about the failure.
template <typename Work>
void DeviceSimulator::ReportingFailure(Work&& work) {
    ReportHandlerFailure(std::forward<Work>(work), [this](const char* description) {
        p_.messages.Show(description, MsgIcon::Critical);
    });
}

void DeviceSimulator::PcKeyDown(int pc_key) {
    ReportingFailure([&] {
        if (const std::optional<uint8_t> key = DeviceKeyOfPcKey(pc_key))
            p_.kavro.SetNewKeyCode(*key);
    });
}

void DeviceSimulator::PcKeyUp(int pc_key) {
    ReportingFailure([&] {
        if (const std::optional<uint8_t> key = DeviceKeyOfPcKey(pc_key))
            p_.kavro.ResetNewKeyCode(*key);
    });
}

void DeviceSimulator::MouseDown(int x_twips, int y_twips) {
    ReportingFailure([&] {
        const std::optional<size_t> shape = KeyShapeAt(x_twips, y_twips);
        if (!shape) return;
        view_.ShowKeyShape(*shape, false);
        // Remembered before the library call, so that MouseUp releases the key even if the press
        // fails there.
        mouse_key_ = kKeyShapes[*shape].code;
        p_.kavro.SetNewKeyCode(*mouse_key_);
    });
}

// The position is ignored: every shape is shown again, whichever one the press hid.
void DeviceSimulator::MouseUp(int, int) {
    ReportingFailure([&] {
        for (size_t shape = 0; shape < kKeyShapes.size(); ++shape) view_.ShowKeyShape(shape, true);
        // The key the press held goes up wherever the button is let go.
        if (!mouse_key_) return;
        const uint8_t key = *mouse_key_;
        // Cleared before the library call, so a release that fails is not repeated by the next
        // one.
        mouse_key_.reset();
        p_.kavro.ResetNewKeyCode(key);
    });
}

void DeviceSimulator::ScrollBarChanged(bool horizontal, int value) {
    if (const std::optional<int> edge = DrawingAreaEdge(value))
        view_.MoveDrawingArea(horizontal, *edge);
}

// Sets the same picture as the opening did, so a click switches nothing, and gives the focus back
// to the device picture.
void DeviceSimulator::SupplyClicked() {
    view_.ShowSupplyPicture(ModelPicturesOf(p_.program.model).supply.data());
    view_.FocusDevicePicture();
}

// The timers stop first so that no cycle calls the library once it is being ended. The main window
// is unlocked before the file steps, since a failed read returns early.
void DeviceSimulator::Close() {
    SetTimer(SimulatorTimer::Startup, false);
    SetTimer(SimulatorTimer::Cycle, false);
    p_.kavro.EndDLLTimer();
    library_timer_started_ = false;
    p_.sleep(kLibraryPause);
    p_.main_window.EnableEditMenus(true);
    p_.main_window.EnableToolbox(true);

    // While a simulation session is running the program is left untouched and the file is only
    // deleted.
    if (!p_.session.simulation_running) {
        // Reading goes into a copy, so a failed read cannot leave the program half changed. In
        // that case the file also stays on disk.
        LadderProgram read = p_.program;
        if (Result<void, LadFileError> done = ReadLadFile(lad_path_, read); !done) {
            p_.messages.Show(LadFileErrorText(done.error()), MsgIcon::Critical);
            return;
        }
        // What the device saved is an edit of the program. A program the device left as it was
        // stays as it is: its packing keeps not every bit of the editor's tables.
        DeviceProgramImage packed;
        // Packed the same way as in Open, so the two images can be compared directly. The module
        // bits are compared separately because the modules are handed to the file beside the
        // image.
        BuildDeviceImage(read, packed, false);
        if (!(packed == written_) || ExtensionModuleBits(read.ext_modules) != written_modules_) {
            p_.program = std::move(read);
            p_.session.program_modified = true;
        }
        p_.main_window.RefreshLadderView(true);
    }
    if (p_.program.program_path.empty()) return;
    if (Result<void, LadFileError> deleted = DeleteLadFile(p_.program.program_path); !deleted)
        p_.messages.Show(LadFileErrorText(deleted.error()), MsgIcon::Critical);
}

}  // namespace plinkqv
