#include "ladder_scan.h"

#include "compare_analog_blocks.h"
#include "signal_image.h"
#include "text_messages.h"
#include "timer_counter_blocks.h"

namespace kavro {
namespace {

const uint8_t* LineAt(const Firmware& fw, int line) { return fw.program.data() + line * kLineSize; }

constexpr int kNoHead = -1;

// Output and relay signal bits: the coil of each function (bit 1 << function) is present (use)
// or powered (state).
constexpr uint8_t ContactorPowered = 0x01, RemotePowered = 0x02, SetPowered = 0x04,
                  ResetPowered = 0x08;

// The vertical groups of a column: a head line starts a group, every line that feeds it ORs in
// its contact (column 0) or the power it took over from the column before. A continuation line
// before the column's first head belongs to no group and adds nothing.
void GatherGroups(Firmware& fw, int column, int lines) {
    int h = kNoHead;
    for (int i = 0; i < lines; ++i) {
        const uint8_t* cell = LineAt(fw, i) + column * kCellSize;
        const uint8_t c = cell[2];
        if (c == CellEmpty) continue;
        if (!(c & ConnUp)) {
            fw.group_power[i] = 0;
            h = i;
        }
        if (h == kNoHead || !(c & ConnLeft)) continue;
        fw.group_power[h] |= column == 0 ? ContactState(fw, cell[0], cell[1]) : fw.take_over[i];
    }
}

// The power each line takes from its group into the next cell: through a link as it is, through
// a contact when the contact conducts.
void TakeOver(Firmware& fw, int column, int lines) {
    int h = kNoHead;
    for (int i = 0; i < lines; ++i) {
        const uint8_t* line = LineAt(fw, i);
        const uint8_t c = line[column * kCellSize + 2];
        if (c == CellEmpty) continue;
        if (!(c & ConnUp)) h = i;
        if (h == kNoHead || !(c & ConnRight)) continue;
        const uint8_t* next = line + (column + 1) * kCellSize;
        if (next[0] == CellHLink)
            fw.take_over[i] = fw.group_power[h];
        else
            fw.take_over[i] = fw.group_power[h] && ContactState(fw, next[0], next[1]) ? 1 : 0;
    }
}

// Each line that takes its group's power into the coil column drives its coil's function bit.
void DriveCoils(Firmware& fw, int lines) {
    int h = kNoHead;
    for (int i = 0; i < lines; ++i) {
        const uint8_t* line = LineAt(fw, i);
        const uint8_t c = line[2 * kCellSize + 2];
        if (c == CellEmpty) continue;
        if (!(c & ConnUp)) h = i;
        if (h == kNoHead || !(c & ConnRight)) continue;
        fw.group_power[i] = fw.group_power[h];
        const uint8_t function = line[kCoilFunction];
        const int signal = CoilSignal(function, line[kCoilCode], line[kCoilNumber]);
        if (signal < 0) continue;
        const uint8_t bit = static_cast<uint8_t>(1 << function);
        uint8_t& state = fw.signal_state[signal];
        state = static_cast<uint8_t>(fw.group_power[h] ? state | bit : state & ~bit);
    }
}

// An output or relay from its coils: a powered reset wins, then a powered set; a remote-control
// coil toggles once per rising edge of its rung and, while powered, holds off the contactor; a
// contactor follows its coil. Without any coil the state stays.
void DriveFromCoils(Firmware& fw, int signal, uint8_t* output, int bit) {
    uint8_t& use = fw.signal_use[signal];
    uint8_t& state = fw.signal_state[signal];
    const uint8_t mask = static_cast<uint8_t>(1 << bit);
    const auto set = [&](bool on) {
        SetSignal(fw, signal, on);
        if (output) *output = static_cast<uint8_t>(on ? *output | mask : *output & ~mask);
    };
    if ((use & ResetPowered) && (state & ResetPowered)) return set(false);
    if ((use & SetPowered) && (state & SetPowered)) return set(true);
    if (use & RemotePowered) {
        if (state & RemotePowered) {
            if (use & UseArmed) {
                state ^= SignalOn | SignalOff;
                if (output) *output ^= mask;
                use &= static_cast<uint8_t>(~UseArmed);
            }
            return;
        }
        use |= UseArmed;
    }
    if (use & ContactorPowered) set(state & ContactorPowered);
}

}  // namespace

void RunScanCycle(HostFrame& host) {
    Firmware& fw = host.fw();
    if (SavedRunState(fw) & RunPaused) return;
    ReadInputs(host);
    ReadZKeys(host);
    EvalTimers(host);
    EvalCounters(host);
    EvalTimeSwitches(host);
    EvalAnalogBlocks(host);
    EvalCompareCounters(fw);
    EvalAuxRelays(fw);
    EvalTextMessages(host);
    ScanLadder(fw);
    WriteOutputs(host);
}

void ReadInputs(HostFrame& host) {
    Firmware& fw = host.fw();
    const auto& inputs = host.io().inputs;
    for (int s = 0; s < 32; ++s) SetSignal(fw, s, (inputs[s / 8] >> (s % 8)) & 1);
}

void ReadZKeys(HostFrame& host) {
    Firmware& fw = host.fw();
    if (!fw.menu.zkey_mode) return ReleaseZKeys(fw);
    int z = -1;
    switch (host.io().last_key) {
    case 5: z = 0; break;
    case 7: z = 1; break;
    case 0: z = 2; break;
    case 2: z = 3; break;
    default: return;
    }
    if (host.io().key_pending == KeyHeld)
        SetSignal(fw, KindSignalBase(fw, KindZ) + z, true);
    else
        ReleaseZKeys(fw);
}

void ReleaseZKeys(Firmware& fw) {
    const int base = KindSignalBase(fw, KindZ);
    for (int z = 0; z < KindCount(fw, KindZ); ++z) SetSignal(fw, base + z, false);
}

void EvalAuxRelays(Firmware& fw) {
    const int base = KindSignalBase(fw, KindM);
    for (int k = 0; k < KindCount(fw, KindM); ++k) DriveFromCoils(fw, base + k, nullptr, 0);
}

void ScanLadder(Firmware& fw) {
    const int lines = LinesInUse(fw);
    GatherGroups(fw, 0, lines);
    TakeOver(fw, 0, lines);
    GatherGroups(fw, 1, lines);
    TakeOver(fw, 1, lines);
    GatherGroups(fw, 2, lines);
    DriveCoils(fw, lines);
}

void WriteOutputs(HostFrame& host) {
    Firmware& fw = host.fw();
    const DeviceOperandKind units[4] = {KindQ, KindU, KindV, KindW};
    for (int u = 0; u < 4; ++u) {
        const int base = KindSignalBase(fw, units[u]);
        for (int k = 0; k < 4; ++k) DriveFromCoils(fw, base + k, &host.io().outputs[u], k);
    }
}

}  // namespace kavro
