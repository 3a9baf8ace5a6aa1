/*
 * Evaluates time switches, analog comparisons and counter comparisons from their block records and
 * writes each result into the signal image. Every loop skips records not marked as used and stores
 * result i at the signal base of its kind plus i. Analog blocks also keep their last result in a
 * bit of signal_use, which the comparator needs on the next scan; the other two kinds depend only
 * on current values.
 */
#include "compare_analog_blocks.h"

#include "signal_image.h"

namespace kavro {
namespace {

// Analog channel 1-8; any other reads 0.
uint16_t ChannelValue(const HostFrame& host, uint8_t channel) {
    return channel >= 1 && channel <= 8 ? host.io().analog[channel - 1] : 0;
}

// Counter 1-16; any other reads 0.
uint16_t CounterValue(const Firmware& fw, uint8_t counter) {
    return counter >= 1 && counter <= kCounterCount ? fw.counter_values[counter - 1] : 0;
}

// The 16-bit difference is read as signed: 5 - 7 wraps to 65534 and comes back as -2.
int SignedDifference(uint16_t a, uint16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a - b));
}

// The comparator of an analog block: on and off conditions one step apart, so that an input
// hovering at the reference does not make the output flicker.
bool Comparator(uint8_t op, uint16_t a, uint16_t b, bool c) {
    const int d = SignedDifference(a, b);
    switch (op) {
    // With b = 500, 501 switches on, 499 switches off and 500 keeps c. At b = 0 no lower input
    // exists, so a = 0 has to switch off.
    case OpGreater: return a > b ? true : (a < b || (a == 0 && b == 0)) ? false : c;
    case OpLess: return a < b ? true : (a > b || (a == 1023 && b == 1023)) ? false : c;
    // With b = 500, 500 switches on, 499 keeps c and 498 switches off.
    case OpGreaterOrEqual: return a >= b ? true : (b - a > 1) ? false : c;
    case OpLessOrEqual: return a <= b ? true : (a - b > 1) ? false : c;
    // With b = 500, 500 switches on, 499 and 501 keep c, and anything from two steps away switches
    // off. OpNotEqual is the reverse.
    case OpEqual: return a == b ? true : (d > 1 || d < -1) ? false : c;
    case OpNotEqual: return (d > 1 || d < -1) ? true : a == b ? false : c;
    default: return c;
    }
}

// Plain comparison without memory; an unknown operator gives false, whereas Comparator keeps its
// old state.
bool Compare(uint8_t op, uint16_t a, uint16_t b) {
    switch (op) {
    case OpGreater: return a > b;
    case OpLess: return a < b;
    case OpGreaterOrEqual: return a >= b;
    case OpLessOrEqual: return a <= b;
    case OpEqual: return a == b;
    case OpNotEqual: return a != b;
    default: return false;
    }
}

}  // namespace

bool TimeSwitchOn(uint8_t weekday, uint16_t now, uint8_t first_day, uint8_t last_day, uint16_t on,
                  uint16_t off) {
    const int d = weekday, from = first_day, to = last_day;
    const auto in_range = [&](int day) {
        // A range over the week's end (Friday to Monday) wraps.
        if (to < from) return (day >= from && day < 8) || day <= to;
        return from <= day && day <= to;
    };
    if (on < off) return in_range(d) && on <= now && now < off;
    const int next = to + 1 == 8 ? 1 : to + 1;  // the day after the range
    // The early hours of the first day belong to the previous day's window, which exists only when
    // the range covers the whole week, such as 1 to 7, where next is 1 again.
    if (d == from) return now >= on || (from == next && now < off);
    // For Monday to Friday, 22:00 to 06:00, Saturday is on at 03:00 as the tail of Friday's
    // window, but off at 23:00.
    if (d == next) return now < off;
    return in_range(d) && (now >= on || now < off);
}

void EvalTimeSwitches(HostFrame& host) {
    host.ReadClock();
    Firmware& fw = host.fw();
    const RtcRegisters& clock = host.io().clock;
    // Same form as the on and off words, so plain integer comparison orders times: 6:30 gives 6 x
    // 256 + 30 = 1566.
    const uint16_t now = static_cast<uint16_t>(clock.hour << 8 | clock.minute);
    fw.clock_word = now;
    const int base = KindSignalBase(fw, KindTimeSwitch);
    for (int i = 0; i < kTimeSwitchCount; ++i) {
        const uint8_t* p = BlockRecord(fw, BlockTimeSwitch, i);
        if (!(p[0] & BlockUsed)) continue;
        SetSignal(fw, base + i,
                  TimeSwitchOn(clock.weekday, now, p[1], p[2], Word(p + 3), Word(p + 5)));
    }
}

void EvalAnalogBlocks(HostFrame& host) {
    Firmware& fw = host.fw();
    const int base = KindSignalBase(fw, KindA);
    for (int i = 0; i < kAnalogCount; ++i) {
        const uint8_t* p = BlockRecord(fw, BlockAnalog, i);
        if (!(p[0] & BlockUsed)) continue;
        const uint16_t a = ChannelValue(host, p[1]);
        const uint16_t channel_b = ChannelValue(host, p[2]);
        const uint16_t b = (p[0] & CompareWithConstant) ? Word(p + 4) : channel_b;
        fw.analog_live_a[i] = a;
        // Shows the second channel even when the block compares with its constant.
        fw.analog_live_b[i] = channel_b;
        uint8_t& use = fw.signal_use[base + i];
        const bool c = Comparator(p[3], a, b, use & UseComparator);
        // Changes only the comparator bit; the other use bits of this signal stay as they were.
        use = static_cast<uint8_t>(c ? use | UseComparator : use & ~UseComparator);
        SetSignal(fw, base + i, c);
    }
}

void EvalCompareCounters(Firmware& fw) {
    const int base = KindSignalBase(fw, KindP);
    for (int i = 0; i < kCompareCount; ++i) {
        const uint8_t* p = BlockRecord(fw, BlockCompare, i);
        if (!(p[0] & BlockUsed)) continue;
        const uint16_t a = CounterValue(fw, p[1]);
        // The flag selects between the constant in the record and a second counter, whose number
        // is then taken from p[2].
        const uint16_t b = (p[0] & CompareWithConstant) ? Word(p + 4) : CounterValue(fw, p[2]);
        SetSignal(fw, base + i, Compare(p[3], a, b));
    }
}

}  // namespace kavro
