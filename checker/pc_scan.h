#pragma once
// One scan of the compiled program on the PC, the way the device's own scan runs it: inputs, time
// switches, analog functions, the OR and AND network over the signal image, counters, compare
// counters, timers, then the coils of the relays and outputs, the output lamps and the text
// display. A change made by a coil, timer or counter reaches the rungs in the next scan.
#include <array>
#include <cstdint>
#include <functional>

#include "checker/compiled_network.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "platform/clocks.h"
#include "platform/message_service.h"
#include "platform/result.h"

namespace plinkqv {

// Where a scan takes its inputs from.
inline constexpr int16_t ScanFromPanel = 0;   // the I/O panel's check boxes
inline constexpr int16_t ScanFromDevice = 1;  // already in the image (the device poll wrote them)

// What a scan gives its loop.
inline constexpr int16_t ScanEnd = 1;   // the loop must end
inline constexpr int16_t ScanGoOn = 2;  // the loop may go on

// A run-time failure a seam of the scan reports, by the error's number and description. The
// serial link's numbers end the scan without a box; any other shows its description.
struct ScanFault {
    int number = 0;
    const char* description = "";
};
inline constexpr int kSerialLinkErrorFirst = 8000, kSerialLinkErrorLast = 8021;

// The I/O panel's 32 input check boxes, index unit x 8 + k (units I, J, K, L; k = input - 1).
inline constexpr int kPanelInputCount = 32;
class PanelInputs {
public:
    virtual ~PanelInputs() = default;
    // Fills `ticked` with every box's state.
    virtual Result<void, ScanFault> ReadInputs(std::array<bool, kPanelInputCount>& ticked) = 0;
};

// Everything a scan reads and writes besides the program, its compiled network and the state.
// The analog values come from SimulationState::analog_inputs, which the panel's bars write.
struct ScanSeams {
    PanelInputs& inputs;
    TimerClock& timer_clock;  // read once per scan
    LocalClock& local_clock;  // read once per scan
    OutputLamps& lamps;
    // The run-time device screen; false ends the run. Empty: no screen, the run goes on.
    std::function<bool()> update_text_display;
    MessageService& messages;  // the critical box of a run-time error
};

// The on/off windows of one time switch, by weekday 1 Monday .. 7 Sunday (entry 0 unused): start
// (inclusive) and end (exclusive) in minutes of the day, and the days of its range in order.
inline constexpr int kClockWindowsPerDay = 8;
struct TimeSwitchWindows {
    std::array<int16_t, 8> clock_window_count{};
    std::array<std::array<int16_t, kClockWindowsPerDay>, 8> clock_on_minutes{};
    std::array<std::array<int16_t, kClockWindowsPerDay>, 8> clock_off_minutes{};
    std::array<int16_t, 8> clock_day_list{};
    int day_list_length = 0;
};

// Fills the windows of time switch `n` (0..15) from its table rows: the day range from the first
// to the last day (either 0 takes the other's value; both 0 give no windows; 7 is followed by 1),
// each day's window from ON to OFF, a window passing midnight (or ON = OFF) carried into the day
// after. A day code above 7 ends the build with the windows made so far.
void BuildTimeSwitchWindows(const LadderProgram& program, int n, TimeSwitchWindows& windows);

// Whether a switch with these windows is on at `minute` (0..1439) of `weekday` (1..7).
bool TimeSwitchOn(const TimeSwitchWindows& windows, int weekday, int minute);

// One scan in `mode`; ScanGoOn when the text display lets the run go on. A table index past its
// table (damaged compiled tables) ends the scan with the critical box "Subscript out of range"; a
// fault of the inputs ends it, with a box unless it is a serial-link error.
int16_t RunPcScanCycle(int16_t mode, const LadderProgram& program, const CompiledNetwork& network,
                       SimulationState& state, ScanSeams& seams);

}  // namespace plinkqv
