/*
 * The recorders let a test read back what the monitor showed and pressed. The panel keeps the last
 * value for each index beside a count of calls, so a repeated identical update still shows. The
 * screen keeps an ordered list of key events instead.
 */
#pragma once
// Recorders for the windows of the simulation with the device: the I/O window's boxes and bars
// and the device screen's key buttons.
#include <array>
#include <string>
#include <vector>

#include "simulation/device_monitor.h"

namespace plinkqv::test {

class RecordingIoPanelPoll : public IoPanelPollView {
public:
    RecordingIoPanelPoll() {
        checks.fill(false);
        scroll_max.fill(kMaxAdcValue);
        scrolls.fill(-1);
    }
    void SetInputCheck(int index, bool ticked) override {
        // An index out of range changes no box but is still counted, whereas the scroll methods
        // throw through at() before counting.
        if (index >= 0 && index < static_cast<int>(checks.size()))
            checks[static_cast<size_t>(index)] = ticked;
        ++check_calls;
    }
    int AnalogScrollMax(int channel) const override {
        return scroll_max.at(static_cast<size_t>(channel));
    }
    void SetAnalogScroll(int channel, int value) override {
        scrolls.at(static_cast<size_t>(channel)) = value;
        ++scroll_calls;
    }
    std::array<bool, 32> checks;
    std::array<int, 8> scroll_max;
    std::array<int, 8> scrolls;  // -1: never set
    int check_calls = 0;
    int scroll_calls = 0;
};

class RecordingDeviceScreen : public DeviceScreenView {
public:
    bool IsVisible() const override { return visible; }
    // Only the index is kept: pressing and releasing key 3 leaves "down 3", then "up 3".
    void PressZKey(int16_t index, int16_t, int16_t, float, float) override {
        keys.push_back("down " + std::to_string(index));
    }
    void ReleaseZKey(int16_t index, int16_t, int16_t, float, float) override {
        keys.push_back("up " + std::to_string(index));
    }
    bool visible = false;
    std::vector<std::string> keys;
};

}  // namespace plinkqv::test
