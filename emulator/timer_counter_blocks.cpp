#include "timer_counter_blocks.h"

namespace kavro {

void ClearTimerValues(Firmware& fw) {
    for (TimerRun& timer : fw.timers) timer.value = 0;
}

void ClearCounterValues(Firmware& fw) {
    for (int i = 0; i < kCounterCount; ++i) {
        if (!(fw.program[kCounterParams + kCounterParamSize * i] & CounterRetentive))
            fw.counter_values[i] = 0;
    }
}

}  // namespace kavro
