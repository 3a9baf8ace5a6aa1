/*
 * Drives one emulated device for the tests. A test writes the memory file first, because Start
 * hands its path to the frame; after that, Pass moves the fake clock and runs cycles, and the test
 * reads the results back from the frame's state.
 */
#include "tests/emulator/device_harness.h"

#include <filesystem>

#include "emulator/program_compaction.h"
#include "emulator/run_control.h"
#include "emulator/signal_image.h"

namespace kavro::test {

DeviceHarness::DeviceHarness() : lad_file_(folder_.File("LAD.LAD")) {}

void DeviceHarness::WriteFile(const std::string& bytes) const {
    plinkqv::test::WriteBytes(lad_file_, bytes);
}

std::string DeviceHarness::FileBytes() const {
    return FileExists() ? plinkqv::test::ReadBytes(lad_file_) : std::string();
}

bool DeviceHarness::FileExists() const { return std::filesystem::exists(lad_file_); }

void DeviceHarness::Start() {
    frame.InitialiseDLL(lad_file_.c_str());
    frame.StartDLLTimer();
}

bool DeviceHarness::StartRunning(const std::string& file_bytes) {
    WriteFile(file_bytes);
    Start();
    StartRun(frame);
    return fw().live_run_state & RunRunning;
}

// StartRun is bypassed, so compaction and the used marks have to be done here, before the run bit
// goes on; the other state bits stay.
void DeviceHarness::ForceRun() {
    CompactProgram(fw());
    MarkOutputsUsed(fw());
    MarkBlocksUsed(fw());
    fw().live_run_state |= RunRunning;
}

bool DeviceHarness::Signal(int signal) const { return SignalIsOn(frame.fw(), signal); }

void DeviceHarness::Pass(int n, uint32_t step_ms) {
    for (int i = 0; i < n; ++i) {
        platform.now_ms += step_ms;
        frame.RunInfiniteLoopFunction(surface);
    }
}

void DeviceHarness::Tap(uint8_t key) {
    // The release has to follow the pass: a key released earlier is lost.
    frame.SetNewKeyCode(key);
    Pass();
    frame.ResetNewKeyCode(key);
}

std::string DeviceHarness::Text() const {
    const auto& text = frame.fw().lcd_text;
    return std::string(text.begin(), text.end());
}

}  // namespace kavro::test
