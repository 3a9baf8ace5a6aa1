#pragma once
// The device simulator: the program runs on the device emulation library while
// DeviceSimulatorWindow shows the device as a wiring picture (the base unit and the selected
// extension modules, their input switches, voltage bars and output lamps, the LCD and keys inside
// the base unit's picture). The program reaches the library through the memory image file, written
// before the library starts and read back when the window closes. While the window is open the main
// window takes no editing input.
//
// The window owns a DeviceSimulator and implements its view; this class keeps the window's state
// (input bytes, previous output bytes, the start-up tick counter, the lamps shown, the key held by
// the mouse) and makes every library call.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "link/device_program_image.h"
#include "localization/text_service.h"
#include "platform/message_pump.h"
#include "platform/message_service.h"
#include "simulation/kavro_binding.h"

namespace plinkqv {

inline constexpr int kDevSimulationCaptionText = 4087;
inline constexpr int kDevSimulationHelpContext = 270;
inline constexpr std::chrono::milliseconds kStartupTimerInterval{20};
inline constexpr std::chrono::milliseconds kCycleTimerInterval{50};
// The pauses after the memory file is written and after the library's timer is ended.
inline constexpr std::chrono::milliseconds kLibraryPause{1000};
inline constexpr int kStartupRepaints = 4;

// Units: 0 the base unit, 1 to 3 the extension modules A to C.
inline constexpr int kSimulatorUnits = 4;
inline constexpr int kUnitInputs = 8;
inline constexpr int kUnitOutputs = 4;
inline constexpr int kUnitVoltageBars = 2;  // bar 0 drives input 7, bar 1 input 8

// The voltage bars run 0 to 1023 with the voltage 1023 minus the value. A voltage below 150
// switches its input off, above 235 on, and in between leaves it.
inline constexpr int kVoltageBarMax = 1023;
// An arrow of a bar moves it by 10, a click on its track by 100: the whole range in about a
// hundred arrow steps or ten clicks, and the switching voltages within a few clicks.
inline constexpr int kVoltageBarSmallChange = 10;
inline constexpr int kVoltageBarLargeChange = 100;
inline constexpr int kVoltageOffBelow = 150;
inline constexpr int kVoltageOnAbove = 235;
int VoltageOfBar(int value);
// The label text of a voltage: four digits with leading zeros.
std::string VoltageLabelText(int voltage);
// The input byte after a voltage of the input at `bit` (6 or 7).
uint8_t ApplyVoltageThreshold(uint8_t inputs, int bit, int voltage);

// The device key (0 to 7) of a PC key code (Right 39, Esc 27, Up 38, Delete 46, Insert 45, Left
// 37, Enter 13, Down 40); nothing for any other key.
std::optional<uint8_t> DeviceKeyOfPcKey(int pc_key);

// The eight key shapes over the keys of the base unit's picture, in the order a mouse press tests
// them. Positions in twips of the picture; each shape is 255 x 255.
inline constexpr int kKeyShapeSize = 255;
struct KeyShape {
    const char* name;
    uint8_t code;
    int left;
    int top;
    bool orange;  // the Z keys; the others are grey
};
inline constexpr std::array<KeyShape, 8> kKeyShapes = {{
    {"DelKey", 3, 2490, 1500, false},
    {"AltKey", 4, 3150, 1500, false},
    {"OkKey", 6, 3135, 3015, false},
    {"EscKey", 1, 2490, 3015, false},
    {"Z1Key", 5, 2520, 2265, true},
    {"Z2Key", 7, 2835, 2640, true},
    {"Z3Key", 0, 3120, 2265, true},
    {"Z4Key", 2, 2835, 1890, true},
}};
// The first shape whose box holds the point (edges included), in twips of the picture.
std::optional<size_t> KeyShapeAt(int x, int y);

// The pictures of a model: only model 0 counts as AC here; the DC models show the voltage bars.
// The keys are views of literals, so each ends in a zero byte.
struct ModelPictures {
    std::string_view base;
    std::string_view extension;
    std::string_view supply;  // SupplyCheck's picture
    bool voltage_bars;
    bool operator==(const ModelPictures&) const = default;
};
ModelPictures ModelPicturesOf(int model);

// The blue bus from the base unit to the last present module: each unit's drop and the six
// pieces of each wire (0 at the base unit, 1 from it to A, 2 at A, 3 A to B, 4 at B, 5 B to C).
struct BusLines {
    std::array<bool, kSimulatorUnits> drops{};
    std::array<bool, 6> pieces{};
    bool operator==(const BusLines&) const = default;
};
BusLines BusLinesShown(const std::array<int16_t, 3>& ext_modules);

// The scroll bars appear on a screen narrower than 1024 pixels. A bar at 0 puts the drawing
// area's edge at 0, at 2 at -3240 twips; 1 leaves it where it is.
inline constexpr int kScrollBarMax = 2;
bool ScrollBarsShown(int screen_width_pixels);
std::optional<int> DrawingAreaEdge(int bar_value);

enum class SimulatorTimer : uint8_t { Startup, Cycle };

// The window's two timers: QTimers in the program; tests fire them themselves.
class SimulatorTimers {
public:
    virtual ~SimulatorTimers() = default;
    virtual void SetTimerRunning(SimulatorTimer timer, bool running) = 0;
};

// The main window while the simulator is open; the workspace serves it.
class MainWindowLockView {
public:
    virtual ~MainWindowLockView() = default;
    // The main window's menus, toolbar and ladder drawing area.
    virtual void EnableEditMenus(bool enabled) = 0;
    virtual void EnableToolbox(bool enabled) = 0;  // the toolbox window
    virtual void RefreshLadderView(bool check) = 0;
};

// DeviceSimulatorWindow as the simulator drives it. Units and indexes as above.
class DeviceSimulatorView {
public:
    virtual ~DeviceSimulatorView() = default;
    // The opening's window steps: the icon, the captions and help id, the DPI scaling.
    virtual void SetWindowIcon() = 0;
    virtual void LocalizeWindow() = 0;
    virtual void ScaleWindowToDpi() = 0;
    virtual void ShowScrollBars(bool shown) = 0;
    virtual void ShowModelPictures(const ModelPictures& pictures) = 0;
    virtual void HideExtensionModule(int unit) = 0;
    virtual void ShowBusLines(const BusLines& lines) = 0;
    virtual void ShowInputSwitch(int unit, int input, bool on) = 0;   // "I_ON" / "I_OFF"
    virtual void ShowInputLed(int unit, int input, bool lit) = 0;     // extension modules
    virtual void ShowOutputLamp(int unit, int output, bool lit) = 0;  // "Q_ON" / "Q_OFF"
    virtual void ShowOutputLed(int unit, int output, bool lit) = 0;   // extension modules
    virtual void ShowVoltageLabel(int unit, int bar, const std::string& text) = 0;
    virtual void ShowSupplyPicture(const char* picture) = 0;  // SupplyCheck
    virtual void ShowKeyShape(size_t shape, bool shown) = 0;
    virtual void MoveDrawingArea(bool horizontal, int edge_twips) = 0;
    virtual void FocusDevicePicture() = 0;  // BaseUnitPicture
    // BaseUnitPicture repainted from its picture; its drawing surface, fetched anew for each cycle.
    virtual void RepaintDevicePicture() = 0;
    virtual KavroSurface DeviceSurface() = 0;
    // The window goes without its closing (an opening that failed).
    virtual void CloseWithoutClosing() = 0;
};

struct DeviceSimulatorParts {
    LadderProgram& program;  // model, ext_modules, program_path; read back at closing
    SessionFlags& session;   // simulation_running, program_modified
    KavroBinding& kavro;
    MessageService& messages;
    const TextService& texts;
    MessagePump& pump;  // lets pending messages through before an input
    std::function<void(std::chrono::milliseconds)> sleep;
    // The memory file's path as the library takes it (the file system's encoding).
    std::function<std::string(const std::string&)> encode_file_name;
    MainWindowLockView& main_window;
    int screen_width_pixels;
};

class DeviceSimulator {
public:
    DeviceSimulator(DeviceSimulatorParts parts, DeviceSimulatorView& view, SimulatorTimers& timers);

    // The window's load, with fresh state. False when it failed: the box is shown, the main
    // window is back and the window has gone.
    bool Open();
    // The window's closing, whatever started it; a failing step shows its box and ends it.
    void Close();

    void StartupTick();  // StartupTimer
    void Cycle();        // CycleTimer
    void RefreshOutputPictures();

    void InputSwitchClicked(int unit, int input, bool ticked);
    void VoltageBarChanged(int unit, int bar, int value);
    void PcKeyDown(int pc_key);
    void PcKeyUp(int pc_key);
    void MouseDown(int x_twips, int y_twips);
    void MouseUp(int x_twips, int y_twips);
    void ScrollBarChanged(bool horizontal, int value);
    void SupplyClicked();

    uint8_t InputByte(int unit) const { return inputs_.at(static_cast<size_t>(unit)); }
    const std::string& LadFilePath() const { return lad_path_; }

private:
    void UndoOpening(const std::string& text);
    // Runs a key or mouse handler; a failure shows its description in a critical box.
    template <typename Work>
    void ReportingFailure(Work&& work);
    // Runs an input handler with the cycle paused; a failure ends it silently.
    template <typename Work>
    void PausingCycle(Work&& work);
    void SetTimer(SimulatorTimer timer, bool running);

    DeviceSimulatorParts p_;
    DeviceSimulatorView& view_;
    SimulatorTimers& timers_;
    std::string lad_path_;
    DeviceProgramImage written_;  // the image the opening wrote
    uint8_t written_modules_ = 0;
    std::array<uint8_t, kSimulatorUnits> inputs_{};
    std::array<uint8_t, kSimulatorUnits> previous_outputs_{};
    std::array<std::array<bool, kUnitOutputs>, kSimulatorUnits> lamps_lit_{};
    std::array<std::array<int, kUnitVoltageBars>, kSimulatorUnits> voltages_{};
    int16_t startup_ticks_ = 0;
    std::optional<uint8_t> mouse_key_;    // the key a mouse press holds down
    bool library_timer_started_ = false;  // StartDLLTimer ran
};

}  // namespace plinkqv
