#pragma once
// Recorders for what the ID probe, the scan and the standard requests show: the screen pointer,
// the scan frame, the I/O window, the device screen, the clock window and the model name.
#include <array>
#include <string>
#include <vector>

#include "link/modbus_id_probe.h"
#include "link/standard_requests.h"
#include "platform/screen_pointer.h"

namespace plinkqv::test {

class RecordingScreenPointer : public ScreenPointer {
public:
    void ShowHourglass() override { changes.push_back("hourglass"); }
    void ShowNormalPointer() override { changes.push_back("normal"); }
    std::vector<std::string> changes;
};

class RecordingScanView : public ScanView {
public:
    void ShowScanProgress(const ScanProgressBar& bar) override { values.push_back(bar.value); }
    void ShowTrialModbusId(uint8_t id) override { trial_ids.push_back(id); }
    void StopScanAnimation() override { ++animation_stops; }
    std::vector<int> values;  // prgScan as shown, in order
    std::vector<uint8_t> trial_ids;
    int animation_stops = 0;
};

class RecordingIoForm : public IoFormView {
public:
    RecordingIoForm() {
        checks.fill(false);
        scroll_max.fill(kMaxAdcValue);
        scrolls.fill(-1);
    }
    void SetInputCheck(int index, bool ticked) override {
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

class RecordingRunTextForm : public RunTextFormView {
public:
    bool IsVisible() const override { return visible; }
    void ZKeyButton_MouseDown(int16_t index, int16_t, int16_t, float, float) override {
        keys.push_back("down " + std::to_string(index));
    }
    void ZKeyButton_MouseUp(int16_t index, int16_t, int16_t, float, float) override {
        keys.push_back("up " + std::to_string(index));
    }
    bool visible = false;
    std::vector<std::string> keys;
};

class RecordingClockSettings : public ClockSettingsView {
public:
    void SetClockSettings(std::span<const uint8_t> reply, int position) override {
        clock_reply.assign(reply.begin(), reply.end());
        clock_position = position;
    }
    void SetDSTSettings(std::span<const uint8_t> reply) override {
        dst_reply.assign(reply.begin(), reply.end());
    }
    std::vector<uint8_t> clock_reply, dst_reply;
    int clock_position = -1;
};

class RecordingModelName : public ModelNameView {
public:
    void ShowModelName() override { ++shown; }
    int shown = 0;
};

}  // namespace plinkqv::test
