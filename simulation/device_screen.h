#pragma once
// The run-time device screen: the PC's picture of the device's text display and keypad during a
// session. It shows the active soft text message with its embedded values filled in, or the
// default screen (inputs, outputs, weekday and time) when none is active; Z2 and Z4 page through
// the active messages, and in Z-key mode (ALT) the four Z-keys drive the program's Z operands.
// The window mirrors this model: its 36 cells, its message line and the Z-key overlay.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "checker/compiled_network.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "document/soft_text_cells.h"
#include "localization/text_service.h"
#include "platform/clocks.h"
#include "platform/message_service.h"
#include "simulation/device_monitor.h"

namespace plinkqv {

inline constexpr uint32_t kScreenCellBgr = 0xC0FFC0;    // a cell's normal background
inline constexpr uint32_t kScreenCellOnBgr = 0x0000FF;  // an input or output that is on; a held key
inline constexpr int kScreenCells = kTextLines * kTextLineCells;
inline constexpr int kZKeyCount = 4;
inline constexpr int kDeviceKeyCount = 8;  // Z1 Z2 Z3 Z4 DEL ALT ESC OK

// One text cell: a Windows-1252 character and its background.
struct DisplayCell {
    uint8_t character = kBlankCell;
    uint32_t background = kScreenCellBgr;

    bool operator==(const DisplayCell&) const = default;
};

// A scroll bar's value with its rules: the value stays between Min and Max, so setting either can
// move it. Every setter says whether the value changed (the bar's change event).
class ScrollBarValue {
public:
    int Value() const { return value_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    bool SetValue(int value);
    bool SetMin(int min);
    bool SetMax(int max);

private:
    // The value back between Min and Max; whether it differs from `before`.
    bool Settle(int before);
    int value_ = 0;
    int min_ = 0;
    int max_ = 32767;
};

// A timer that ticks once, its interval after the last start, until it is stopped.
class RestartableTimer {
public:
    virtual ~RestartableTimer() = default;
    virtual void Start() = 0;  // (re)starts the interval
    virtual void Stop() = 0;
};
inline constexpr int kDeviceScreenTimerMs = 10000;  // the Z-key timer and the return timer

// The overlay shown in Z-key mode: each Z-key's picture ("Z1 Pressed" / "Z1 Unpressed" ...) and
// its label, red while the key is pressed.
struct ZKeyOverlay {
    bool shown = false;
    std::array<bool, kZKeyCount> pressed{};
};
// The key of a Z-key's picture: "Z1 Pressed", "Z1 Unpressed", ... ("" for a key outside 0..3).
std::string_view ZKeyPictureKey(int key, bool pressed);

// The weekday letters in their cells: the first two characters of a UTF-8 text (the app gives the
// long weekday name's first two letters, upper-cased) in Windows-1252, blanks where it is shorter.
using WeekdayCells = std::array<uint8_t, 2>;
WeekdayCells WeekdayCellsOf(std::string_view letters_utf8);

struct DeviceScreenParts {
    const LadderProgram& program;
    const CompiledNetwork& network;
    SimulationState& state;  // read; the Z-keys written
    const SessionFlags& session;
    LocalClock& clock;
    MessageService& messages;
    const TextService& texts;
    RestartableTimer& zkey_timer;               // ZKeyTimer: ends the Z-key mode
    RestartableTimer& return_timer;             // back to the priority message after paging
    std::function<bool()> menu_item_checked;    // View > Device Screen
    std::array<WeekdayCells, 7> weekday_cells;  // Monday .. Sunday
};

// FindActiveSoftTextMessage's modes.
enum class ActiveMessageQuery : int16_t { Count = 0, First = 1, Nth = 2 };

class DeviceScreen final : public DeviceScreenView {
public:
    explicit DeviceScreen(DeviceScreenParts parts);

    // The state of a fresh load: no Z-key mode, the keys up, the bar at rest, the cells cleared.
    void Reset();

    // Mode Count: how many messages are active; First: the index (0..15) of the priority message,
    // the highest numbered active one; Nth: the index of the n-th active one from X16 down. First
    // and Nth give 0 when none qualifies.
    int16_t FindActiveSoftTextMessage(ActiveMessageQuery mode, int16_t n = 0) const;

    // The scan's last step: the active message or the default screen. False ends the session
    // (an analog value of an extension the program does not select, after its box). Writes the
    // model's fixed storage only.
    bool UpdateTextDisplay();
    void ShowDefaultScreen();
    void ClearTextDisplay();

    // The key buttons (index 0..7) and the device's keys. A key acts on a change only: a press of
    // a key already down, or a release of one already up, does nothing.
    bool IsVisible() const override { return visible_; }
    void PressZKey(int16_t index, int16_t button, int16_t shift, float x, float y) override;
    void ReleaseZKey(int16_t index, int16_t button, int16_t shift, float x, float y) override;
    void SetZKeyMode(bool on);
    void SetZKeyState(int16_t key, int16_t pressed, int16_t released);
    // The timers' ticks.
    void EndZKeyMode();
    void ReturnToPriorityMessage();

    // The window's visibility, which the device's key poll reads.
    void SetVisible(bool visible) { visible_ = visible; }

    const std::array<DisplayCell, kScreenCells>& Cells() const { return cells_; }
    std::string_view MessageLine() const { return {line_.data(), line_length_}; }
    const ScrollBarValue& ScrollMsg() const { return scroll_; }
    const ZKeyOverlay& Overlay() const { return overlay_; }
    bool AllowsZKeys() const { return allow_zkeys_; }
    bool BackToPriorityMessage() const { return back_to_priority_; }

    // The timer and counter values of a message's token at `column` of `line`, the column moved
    // to the value's last cell.
    void DrawCounterValue(int16_t& column, int message, int line);
    void DrawTimerValue(int16_t& column, int message, int line);

private:
    // The bar's change event, when a setter moved its value.
    void Scrolled(bool changed);
    void ClearForScrolledMessage();
    // False: the analog value needs an extension the program does not select.
    bool DrawLine(int message, int line);
    uint8_t MessageByte(int message, int line, int column) const;
    void PutChars(int line, int column, std::string_view chars);
    void SetMessageLine(std::string_view text);
    void AppendText(std::string_view text);
    void AppendNumber(int value);

    DeviceScreenParts p_;
    std::array<DisplayCell, kScreenCells> cells_{};
    std::array<char, 32> line_{};
    size_t line_length_ = 0;
    ScrollBarValue scroll_;
    ZKeyOverlay overlay_;
    std::array<bool, kDeviceKeyCount> held_{};
    bool allow_zkeys_ = false;
    bool back_to_priority_ = false;
    bool visible_ = false;
};

}  // namespace plinkqv
