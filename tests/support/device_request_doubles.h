#pragma once
// Recorders for what the ID probe, the scan and the model check show: the screen pointer, the scan
// frame and the model name.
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
    std::vector<int> values;  // ScanProgress as shown, in order
    std::vector<uint8_t> trial_ids;
    int animation_stops = 0;
};

class RecordingModelName : public ModelNameView {
public:
    void ShowModelName() override { ++shown; }
    int shown = 0;
};

}  // namespace plinkqv::test
