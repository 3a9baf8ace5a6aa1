/*
 * Turns element codes and operand numbers into places in one flat signal array, and reads,
 * switches and clears those places. Kinds find their table row through Firmware::kind_index, so
 * BuildKindIndex has to run before KindSignalBase and KindCount. Operand numbers count from 1 but
 * signals from 0, hence the "- 1" in the lookups: number 3 of code 22 (Q) is signal 144 + 3 - 1 =
 * 146.
 */
#include "signal_image.h"

namespace kavro {

void BuildKindIndex(Firmware& fw) {
    for (uint8_t code = 0; code < kElementCodeCount; code += 2) fw.kind_index[code / 2] = code;
}

uint8_t KindSignalBase(const Firmware& fw, DeviceOperandKind kind) {
    const uint8_t code = fw.kind_index[kind];
    return code < kElementCodeCount ? DeviceElementTable[code].signal_base : 0;
}

uint8_t KindCount(const Firmware& fw, DeviceOperandKind kind) {
    const uint8_t code = fw.kind_index[kind];
    return code < kElementCodeCount ? DeviceElementTable[code].count : 0;
}

bool CheckElementTable(std::span<const DeviceElement, kElementCodeCount> table) {
    if (table[0].signal_base != 0 || table[0].count != table[1].count) return false;
    if (table[1].signal_base != 0) return false;
    for (int code = 2; code < 30; code += 2) {
        // Each pair has to start where the pair before ends, as T at 36 does after Z with 32 + 4.
        // X is checked after the loop because it has no closed partner at code 31.
        const DeviceElement& open = table[code];
        const DeviceElement& closed = table[code + 1];
        const DeviceElement& previous = table[code - 2];
        if (open.count != closed.count || open.signal_base != closed.signal_base) return false;
        if (open.signal_base != previous.signal_base + previous.count) return false;
    }
    const DeviceElement& x = table[30];
    return x.signal_base == table[28].signal_base + table[28].count && x.signal_base < kSignalCount;
}

uint8_t ContactState(const Firmware& fw, uint8_t code, uint8_t number) {
    if (code >= kElementCodeCount) return 0;
    const DeviceElement& e = DeviceElementTable[code];
    if (number < 1 || number > e.count) return 0;
    const uint8_t state = fw.signal_state[e.signal_base + number - 1];
    return static_cast<uint8_t>(state & (code % 2 == 0 ? SignalOn : SignalOff));
}

int CoilSignal(uint8_t function, uint8_t code, uint8_t number) {
    if (code >= kElementCodeCount) return -1;
    const DeviceElement& e = DeviceElementTable[code];
    if (!(e.placement & (PlacementCoil | PlacementBoth))) return -1;
    if (function >= e.coil_function_count || number < 1 || number > e.count) return -1;
    return e.signal_base + number - 1;
}

bool SignalIsOn(const Firmware& fw, int signal) {
    return signal >= 0 && signal < kSignalCount && (fw.signal_state[signal] & SignalOn);
}

void SetSignal(Firmware& fw, int signal, bool on) {
    if (signal < 0 || signal >= kSignalCount) return;
    uint8_t& state = fw.signal_state[signal];
    // The mask drops both state bits before one is set, so a signal is never on and off at once.
    state = static_cast<uint8_t>((state & 0x3F) | (on ? SignalOn : SignalOff));
}

void ClearSignalImage(HostFrame& host) {
    Firmware& fw = host.fw();
    // The fills also drop the drive bits and the marks of which coils are present.
    fw.signal_state.fill(SignalOff);
    fw.signal_use.fill(UseArmed);
    host.io().outputs.fill(0);
    for (auto& buffer : fw.extension_exchange) buffer.fill(0);
}

}  // namespace kavro
