#pragma once
// One emulated device over kavro_core, as the tests of the library drive it: a fake PC clock, a
// scratch memory file and the caller's cycle of the device simulator window.
#include <cstdint>
#include <string>

#include "emulator/host_frame.h"
#include "emulator/platform.h"
#include "tests/support/test_support.h"

namespace kavro::test {

// The PC as a test sets it: the tick count moves only when the test moves it.
class FakePlatform final : public Platform {
public:
    uint32_t TickMs() override { return now_ms; }
    HostLocalTime LocalTime() override {
        ++local_time_reads;
        return local;
    }

    uint32_t now_ms = 1000;
    HostLocalTime local{2011, 4, 29, 12, 0, 0, 5};  // Friday 29 April 2011, 12:00:00
    int local_time_reads = 0;
};

class DeviceHarness {
public:
    DeviceHarness();

    const std::string& LadFile() const { return lad_file_; }
    void WriteFile(const std::string& bytes) const;
    std::string FileBytes() const;  // "" when there is no file
    bool FileExists() const;

    // InitialiseDLL on the scratch file, then StartDLLTimer.
    void Start();
    // Writes the file, starts and starts the run; false when the program's check fails.
    bool StartRunning(const std::string& file_bytes);
    // Runs whatever program is in memory, unchecked (for programs the check would refuse).
    void ForceRun();
    // n cycles of the caller, the clock moved on by step_ms before each; they draw into surface.
    void Pass(int n = 1, uint32_t step_ms = kTickPeriodMs);
    // A key pressed for one cycle, then released.
    void Tap(uint8_t key);
    std::string Text() const;       // the 48 bytes of the LCD text buffer
    bool Signal(int signal) const;  // on or off in the signal image
    bool Output(Unit unit, int output) const { return (frame.io().outputs[unit] >> output) & 1; }

    Firmware& fw() { return frame.fw(); }
    FrameState& io() { return frame.io(); }

    FakePlatform platform;
    HostFrame frame{platform};
    const KavroSurface* surface = nullptr;  // none: the cycles draw nothing

private:
    plinkqv::test::ScratchFolder folder_;
    std::string lad_file_;
};

}  // namespace kavro::test
