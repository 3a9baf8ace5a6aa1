#pragma once
// The device's own packed form of a program: 4018 bytes holding the 250 ladder lines in the
// device's element and coil codes, every function block as a small record with 16-bit words, and
// the sixteen soft text messages. The same bytes travel in the device's program area and sit
// behind the header of the device memory image file.
#include <array>
#include <cstddef>
#include <cstdint>

#include "document/ladder_program.h"

namespace plinkqv {

inline constexpr size_t kDeviceImageBytes = 4018;

// Where each section starts; its records follow each other without gaps.
inline constexpr size_t kImageLadderOffset = 0;
inline constexpr size_t kImageTimersOffset = 3000;
inline constexpr size_t kImageCountersOffset = 3112;
inline constexpr size_t kImageTimeSwitchesOffset = 3160;
inline constexpr size_t kImageAnalogsOffset = 3272;
inline constexpr size_t kImageComparesOffset = 3344;
inline constexpr size_t kImageTextsOffset = 3440;
inline constexpr size_t kImageReservedOffset = 4016;  // two bytes, written as 0, never read

inline constexpr size_t kDeviceTimerRecordBytes = 7;
inline constexpr size_t kDeviceCounterRecordBytes = 3;
inline constexpr size_t kDeviceTimeSwitchRecordBytes = 7;
inline constexpr size_t kDeviceAnalogRecordBytes = 6;
inline constexpr size_t kDeviceCompareRecordBytes = 6;
inline constexpr size_t kDeviceTextRecordBytes = 36;

static_assert(kImageTimersOffset == kImageLadderOffset + kLadderBytes);
static_assert(kImageCountersOffset == kImageTimersOffset + kTimerCount * kDeviceTimerRecordBytes);
static_assert(kImageTimeSwitchesOffset ==
              kImageCountersOffset + kCounterCount * kDeviceCounterRecordBytes);
static_assert(kImageAnalogsOffset ==
              kImageTimeSwitchesOffset + kTimeSwitchCount * kDeviceTimeSwitchRecordBytes);
static_assert(kImageComparesOffset ==
              kImageAnalogsOffset + kAnalogCount * kDeviceAnalogRecordBytes);
static_assert(kImageTextsOffset ==
              kImageComparesOffset + kCompareCount * kDeviceCompareRecordBytes);
static_assert(kImageReservedOffset ==
              kImageTextsOffset + kTextMessageCount * kDeviceTextRecordBytes);
static_assert(kDeviceImageBytes == kImageReservedOffset + 2);

struct DeviceProgramImage {
    std::array<uint8_t, kDeviceImageBytes> bytes{};

    bool operator==(const DeviceProgramImage&) const = default;
};

// Packs the program's tables into `image`, section by section: time switches, compare counters,
// ladder, timers, counters, analog functions, soft texts. Every 16-bit word is stored high byte
// first when `big_endian`, low byte first otherwise. A field whose value does not fit its bytes
// (only possible with table values outside their ranges) leaves those bytes as the caller passed
// them; so does the reserved word.
void BuildDeviceImage(const LadderProgram& program, DeviceProgramImage& image, bool big_endian);

// Unpacks `image` into the program's tables in the same section order; model, extension modules,
// comments and names stay. The image is working space: its words are turned into memory order,
// the timers' halves exchanged back, the counter and compare words divided down and the embedded
// numbers raised, so it must not be used again. Nothing aborts: a field whose result does not fit
// its byte leaves that byte of the tables as it was.
void ParseDeviceImage(DeviceProgramImage& image, LadderProgram& program, bool big_endian);

// Exchanges the word's two bytes when `swap` is set.
void SwapWordIfBigEndian(uint16_t& word, bool swap);

// Contact and coil letter codes: normally open 2k, normally closed 2k + 1, for the kinds I, J, K,
// L, Z, T, C, time switch, A, P, M, Q, U, V, W, X (k = 0..15). The empty cell (128) and the
// horizontal link (133) keep their values; any other byte gives 0 both ways.
uint8_t ToDeviceElementCode(uint8_t element_code);
uint8_t FromDeviceElementCode(uint8_t device_code);

// Coil functions, numbered per coil kind; `coil_letter` is the program's letter code (84 "T",
// 67 "C"), `coil_device_code` the device's (10 timer, 12 counter). 128 and 133 keep their
// values; any other byte outside the table gives 0.
uint8_t ToDeviceCoilFunction(uint8_t coil_function, uint8_t coil_letter);
uint8_t FromDeviceCoilFunction(uint8_t device_value, uint8_t coil_device_code);

}  // namespace plinkqv
