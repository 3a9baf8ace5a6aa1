#pragma once
// The frame around the firmware: the eighteen exports' behaviour, the 50 ms tick that stands in
// for the device's hardware timer, the PC clock as the device's clock and the input, output and
// analog images that stand in for the terminals. No thread and no sleep: the tick is virtual and
// runs when the caller's cycle finds it due.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "firmware.h"
#include "kavro_api.h"
#include "platform.h"

namespace kavro {

inline constexpr uint32_t kTickPeriodMs = 50;
inline constexpr int kMaxCatchUpTicks = 40;
inline constexpr uint8_t kHighestKeyCode = 10;

enum Unit : uint8_t { UnitBase, UnitExtA, UnitExtB, UnitExtC };

// The key pending flag.
inline constexpr uint8_t KeyNone = 0, KeyPressed = 1, KeyHeld = 2;

struct FrameState {
    uint32_t last_tick = 0;
    uint32_t run_time = 0;  // ms; grows only while the program runs
    uint8_t half_tick = 0;
    uint8_t blink_counter = 0;   // 100 ms steps
    uint8_t second_counter = 0;  // 100 ms steps 0-9
    uint8_t clock_flag = 0;      // 1: a second has passed, read the clock again
    uint8_t display_countdown = 0;
    std::array<uint8_t, 4> inputs{};   // per unit, bit i = input i + 1
    std::array<uint8_t, 4> outputs{};  // per unit, bits 0-3 = outputs 1-4
    std::array<uint16_t, 8> analog{};  // channels 1-8: two per unit
    uint8_t key_pending = KeyNone;
    uint8_t key_code = 0;
    uint8_t last_key = 0;
    RtcRegisters clock{};
};

class HostFrame {
public:
    explicit HostFrame(Platform& platform);
    ~HostFrame();
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;

    // The exports. Before a successful InitialiseDLL each does nothing and the getter gives 0.
    void InitialiseDLL(const char* path);
    void StartDLLTimer();
    void EndDLLTimer();
    void RunInfiniteLoopFunction(const KavroSurface* surface);
    void SetNewKeyCode(uint8_t key);
    void ResetNewKeyCode(uint8_t key);
    void UpdateInputs(Unit unit, uint8_t inputs);
    void UpdateVoltage(Unit unit, uint16_t first, uint16_t second);
    uint8_t UpdateOutputs(Unit unit) const;

    bool Initialised() const { return firmware_ != nullptr; }
    Firmware& fw() { return *firmware_; }
    const Firmware& fw() const { return *firmware_; }
    FrameState& io() { return state_; }
    const FrameState& io() const { return state_; }
    const std::string& MemoryFilePath() const { return path_; }
    uint32_t Now() { return platform_.TickMs(); }
    // The surface of the current cycle; null when the caller gave none that can be drawn on.
    const KavroSurface* Surface() const { return has_surface_ ? &surface_ : nullptr; }

    // The 50 ms tick: the run time, the 100 ms and 1 s counters.
    void TickProc();
    bool TickArmed() const { return tick_armed_; }
    uint32_t TicksRun() const { return ticks_run_; }
    // Reads the PC's local time into the device clock when the clock flag says a second passed.
    void ReadClock();
    // Bit 0: the date differs from the clock screen's snapshot; bit 1: the hour or minute does.
    uint8_t ClockChanged() const;
    // Holds a message on the LCD for counts / 100 ms of the PC clock: the main-loop passes of
    // that time are skipped, the ticks and the LCD steps go on and a pending key stays pending.
    // Meanwhile the LCD shows the text and the icon row as they were when the hold began.
    void Delay(uint32_t counts);
    bool Holding() const { return hold_ms_ != 0; }
    // What the LCD streams: the held copies while a message is held, else the live buffers.
    const std::array<uint8_t, kLcdTextSize>& ShownText() const {
        return Holding() ? held_text_ : fw().lcd_text;
    }
    const std::array<uint8_t, kIconRowSize>& ShownIconRow() const {
        return Holding() ? held_icon_row_ : fw().icon_row;
    }

private:
    void RunDueTicks(uint32_t now);
    bool HoldLasts(uint32_t now);

    Platform& platform_;
    std::string path_;
    std::unique_ptr<Firmware> firmware_;
    FrameState state_{};
    KavroSurface surface_{};
    bool has_surface_ = false;
    bool tick_armed_ = false;
    uint32_t next_tick_ = 0;  // when the next 50 ms step is due
    uint32_t ticks_run_ = 0;
    uint32_t hold_start_ = 0;
    uint32_t hold_ms_ = 0;  // 0: no message held
    std::array<uint8_t, kLcdTextSize> held_text_{};
    std::array<uint8_t, kIconRowSize> held_icon_row_{};
};

// Day of week 1 Monday .. 7 Sunday of a date (year - 2000).
uint8_t ComputeWeekday(uint8_t day, uint8_t month, uint8_t year);

// The start-up of a fresh firmware and frame state: the first-pass flag, the kind index and the
// signal image, the region table, the element table check and the load of the memory image.
void InitFirmware(HostFrame& host);

}  // namespace kavro
