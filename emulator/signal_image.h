#pragma once
// The device's operand vocabulary and its signal image: the element table that maps element codes
// to operands, the coil symbols, and the two bytes of each of the 200 signals that every part of
// the firmware reads and writes.
#include <array>
#include <cstdint>
#include <span>

#include "firmware.h"
#include "host_frame.h"

namespace kavro {

// Element codes: the normally-open contact of kind k is 2k, its normally-closed contact 2k + 1;
// X (text messages) has no normally-closed form.
enum DeviceOperandKind : uint8_t {
    KindI,
    KindJ,
    KindK,
    KindL,
    KindZ,
    KindT,
    KindC,
    KindTimeSwitch,
    KindA,
    KindP,
    KindM,
    KindQ,
    KindU,
    KindV,
    KindW,
    KindX,
    kDeviceOperandKindCount
};
inline constexpr uint8_t ElementCode(DeviceOperandKind kind) {
    return static_cast<uint8_t>(2 * kind);
}
inline constexpr uint8_t kElementCodeCount = 31;

// Where an element may stand.
inline constexpr uint8_t PlacementContact = 1, PlacementCoil = 2, PlacementBoth = 4;

struct DeviceElement {
    uint8_t letter;  // the editor's glyph; lower case for the normally-closed form
    uint8_t count;   // operands of the kind, numbered from 1
    uint8_t placement;
    uint8_t block_kind;  // BlockKind: the block the element's contact reads
    uint8_t coil_function_count;
    uint8_t coil_glyph_offset;  // the first coil-function symbol in CoilGlyphTable
    uint8_t signal_base;
};

// clang-format off
inline constexpr std::array<DeviceElement, kElementCodeCount> DeviceElementTable = {{
    {'I', 8, 1, 0, 0, 0, 0},      {'i', 8, 1, 0, 0, 0, 0},
    {'J', 8, 1, 0, 0, 0, 8},      {'j', 8, 1, 0, 0, 0, 8},
    {'K', 8, 1, 0, 0, 0, 16},     {'k', 8, 1, 0, 0, 0, 16},
    {'L', 8, 1, 0, 0, 0, 24},     {'l', 8, 1, 0, 0, 0, 24},
    {'Z', 4, 1, 0, 0, 0, 32},     {'z', 4, 1, 0, 0, 0, 32},
    {'T', 16, 4, 1, 2, 4, 36},    {'t', 16, 1, 1, 0, 0, 36},
    {'C', 16, 4, 2, 3, 6, 52},    {'c', 16, 1, 2, 0, 0, 52},
    {0x92, 16, 1, 3, 0, 0, 68},   {0x9C, 16, 1, 3, 0, 0, 68},
    {'A', 12, 1, 4, 0, 0, 84},    {'a', 12, 1, 4, 0, 0, 84},
    {'P', 16, 1, 5, 0, 0, 96},    {'p', 16, 1, 5, 0, 0, 96},
    {'M', 32, 4, 0, 4, 0, 112},   {'m', 32, 1, 0, 4, 0, 112},
    {'Q', 4, 4, 0, 4, 0, 144},    {'q', 4, 1, 0, 4, 0, 144},
    {'U', 4, 4, 0, 4, 0, 148},    {'u', 4, 1, 0, 4, 0, 148},
    {'V', 4, 4, 0, 4, 0, 152},    {'v', 4, 1, 0, 4, 0, 152},
    {'W', 4, 4, 0, 4, 0, 156},    {'w', 4, 1, 0, 4, 0, 156},
    {'X', 16, 2, 6, 1, 0, 160},
}};
// clang-format on

// Contactor, remote control, set, reset; timer trigger and reset; counter count, direction and
// reset.
inline constexpr std::array<uint8_t, 9> CoilGlyphTable = {0x94, 0x95, 'S', 'R', 'T',
                                                          'R',  'C',  'D', 'R'};

// SignalState: bit 7 on, bit 6 off, bits 0-3 the coil drive bits.
inline constexpr uint8_t SignalOn = 0x80, SignalOff = 0x40;
// SignalUse: bits 0-3 the coils present, bit 7 the edge memory (armed), bit 6 the analog
// comparator.
inline constexpr uint8_t UseArmed = 0x80, UseComparator = 0x40;

// The normally-open element code of every operand kind, kept in Firmware::kind_index.
void BuildKindIndex(Firmware& fw);
// The first signal and the count of a kind, through the kind index.
uint8_t KindSignalBase(const Firmware& fw, DeviceOperandKind kind);
uint8_t KindCount(const Firmware& fw, DeviceOperandKind kind);

// The start-up check of the table: pairs of equal count and base, each kind starting where the
// one before ends, X last and below signal 200.
bool CheckElementTable(std::span<const DeviceElement, kElementCodeCount> table);

// 0x80 or 0 for a normally-open code, 0x40 or 0 for a normally-closed one; 0 for a code outside
// the table or a number outside its kind.
uint8_t ContactState(const Firmware& fw, uint8_t code, uint8_t number);

// The signal a coil drives, or -1 for a code that is no coil, a function the element lacks or a
// number outside its kind.
int CoilSignal(uint8_t function, uint8_t code, uint8_t number);

bool SignalIsOn(const Firmware& fw, int signal);
// Switches a signal on or off, keeping its drive bits.
void SetSignal(Firmware& fw, int signal, bool on);

// Every signal off and armed; the outputs and the extension exchange buffers cleared. The analog
// values are the caller's terminals and stay.
void ClearSignalImage(HostFrame& host);

}  // namespace kavro
