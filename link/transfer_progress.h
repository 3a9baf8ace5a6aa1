#pragma once
// The progress of a multi-block area transfer. The area reads and writes report their blocks to
// the sink their caller passes in; the Transfer dialog's bar keeps its range and value the way a
// progress bar does: a value below the range's start jumps to it, a step past its end stops there,
// and a new range keeps the value.
#include <cstdint>

namespace plinkqv {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void SetProgressRange(int16_t min, int16_t max) = 0;
    virtual void StepProgress(int16_t step) = 0;
};

struct TransferProgress {
    int min = 0;
    int max = 100;
    int value = 0;

    void SetRange(int16_t from, int16_t to) {
        min = from;
        max = to;
    }
    void Step(int16_t step) {
        if (min > value) value = min;
        value = value + step <= max ? value + step : max;
    }
    bool operator==(const TransferProgress&) const = default;
};

}  // namespace plinkqv
