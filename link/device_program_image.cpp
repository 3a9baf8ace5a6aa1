/*
 * Converts a ladder program between the rows and cells the program edits and the fixed-layout byte
 * image the device stores, one section after another. BuildDeviceImage runs the Pack functions,
 * which read the program and fill the image; ParseDeviceImage runs the Unpack functions, which
 * undo the same encodings and use the image as working space. Element codes and element numbers go
 * through 256-entry tables built at compile time, so a byte can index them without a range check.
 * Multi-byte values pass through PutWord and TakeWord, where the device's byte order is handled.
 */
#include "link/device_program_image.h"

#include <algorithm>
#include <utility>

#include "document/soft_text_cells.h"

namespace plinkqv {
namespace {

// The device's kinds, k = 0..15: a normally-open contact of kind k is 2k, normally closed 2k + 1.
constexpr std::array<OperandKind, 16> kDeviceKindOrder = {
    OperandKind::InputsBase,      OperandKind::InputsExtA,   OperandKind::InputsExtB,
    OperandKind::InputsExtC,      OperandKind::ZKeys,        OperandKind::Timers,
    OperandKind::Counters,        OperandKind::TimeSwitches, OperandKind::AnalogFunctions,
    OperandKind::CompareCounters, OperandKind::AuxRelays,    OperandKind::OutputsBase,
    OperandKind::OutputsExtA,     OperandKind::OutputsExtB,  OperandKind::OutputsExtC,
    OperandKind::TextMessages,
};

using CodeTable = std::array<uint8_t, 256>;

// The position of a kind in kDeviceKindOrder fixes its two device codes: timers at k = 5 become 10
// and 11. The two cell marks keep their values, and a code that belongs to no kind in the list
// comes out as 0 because the table starts zeroed.
constexpr CodeTable MakeToDeviceTable() {
    CodeTable table{};
    table[CellEmpty] = CellEmpty;
    table[CellHLink] = CellHLink;
    for (size_t k = 0; k < kDeviceKindOrder.size(); ++k) {
        const ElementKind& info = KindInfo(kDeviceKindOrder[k]);
        table[info.no_code] = static_cast<uint8_t>(2 * k);
        table[info.nc_code] = static_cast<uint8_t>(2 * k + 1);
    }
    return table;
}

// Must list the same pairs as MakeToDeviceTable, so that a code of a listed kind survives the way
// to the device and back. Apart from the two cell marks, a device code from 32 up has no kind and
// gives 0.
constexpr CodeTable MakeFromDeviceTable() {
    CodeTable table{};
    table[CellEmpty] = CellEmpty;
    table[CellHLink] = CellHLink;
    for (size_t k = 0; k < kDeviceKindOrder.size(); ++k) {
        const ElementKind& info = KindInfo(kDeviceKindOrder[k]);
        table[2 * k] = info.no_code;
        table[2 * k + 1] = info.nc_code;
    }
    return table;
}

constexpr CodeTable kToDevice = MakeToDeviceTable();
constexpr CodeTable kFromDevice = MakeFromDeviceTable();

// Taken from the table so that FromDeviceCoilFunction can recognise a timer or counter coil by its
// device code, before the letter has been converted back.
constexpr uint8_t kDeviceTimerCode = kToDevice[ElementCode::T];
constexpr uint8_t kDeviceCounterCode = kToDevice[ElementCode::C];
// These checks stop the build when kDeviceKindOrder is reordered: index 5 gives 2 * 5 = 10 and
// index 6 gives 12.
static_assert(kDeviceTimerCode == 10 && kDeviceCounterCode == 12);
// The end of the list and the normally closed form: index 15 gives 2 * 15 + 1 = 31, and index 11
// gives 22.
static_assert(kToDevice[ElementCode::X + NcCodeOffset] == 31 && kToDevice[ElementCode::Q] == 22);

// Element n is stored as OperandNumberBase + n in the program, as n on the device.
constexpr uint8_t kFirstOperandNumber = OperandNumberBase + 1;

// ---- words ----

// Stores a word at `at` in the image's byte order; a value outside 0..65535 leaves both bytes.
void PutWord(DeviceProgramImage& image, size_t at, int value, bool big_endian) {
    // Callers rely on this: TimerPresetWord reports a misfit as -1, and DecimalDigits can exceed
    // 65535. The image then keeps the two bytes it held before.
    if (value < 0 || value > 0xFFFF) return;
    auto word = static_cast<uint16_t>(value);
    // Swapping first lets the two stores below serve both byte orders: 0x1234 is stored as 34 12,
    // or as 12 34 for a big-endian device.
    SwapWordIfBigEndian(word, big_endian);
    image.bytes[at] = static_cast<uint8_t>(word & 0xFF);  // memory order: low byte first
    image.bytes[at + 1] = static_cast<uint8_t>(word >> 8);
}

// Turns the word at `at` into memory order in place and gives its value.
uint16_t TakeWord(DeviceProgramImage& image, size_t at, bool big_endian) {
    // The swap changes the image itself, so a word may be taken only once per parse; a second call
    // would swap it back and give the wrong value. Big-endian bytes 12 34 become 34 12 and give
    // 0x1234.
    if (big_endian) std::swap(image.bytes[at], image.bytes[at + 1]);
    return static_cast<uint16_t>(image.bytes[at] | (image.bytes[at + 1] << 8));
}

// For words that TakeWord has already turned into memory order; it takes no byte-order flag, as a
// further swap would undo that.
void StoreMemoryWord(DeviceProgramImage& image, size_t at, uint16_t word) {
    image.bytes[at] = static_cast<uint8_t>(word & 0xFF);
    image.bytes[at + 1] = static_cast<uint8_t>(word >> 8);
}

// The digits are plain bytes and are not limited to 9, so the sum can reach 255 * 1111 = 283305.
// It is returned as an int to let PutWord see and drop such a value.
int DecimalDigits(uint8_t d1, uint8_t d2, uint8_t d3, uint8_t d4) {
    return d1 * 1000 + d2 * 100 + d3 * 10 + d4;
}

// A timer preset from its four digits by its time base: seconds as one decimal number, mm:ss and
// hh:mm as two bytes. -1 when a byte would not fit.
int TimerPresetWord(const std::array<uint8_t, 4>& d, int base) {
    // Digits 1 2 3 4 give 1234 with base 0. With another base they are the pairs 12 and 34, which
    // give 12 * 256 + 34 = 3106.
    if (base == 0) return DecimalDigits(d[0], d[1], d[2], d[3]);
    const int high = d[0] * 10 + d[1];
    const int low = d[2] * 10 + d[3];
    // Reachable only with digits above 9, for example 26 and 0, which make 260; without this test
    // the excess would spill into the neighbouring byte.
    if (high > 0xFF || low > 0xFF) return -1;
    return high * 256 + low;
}

std::array<uint8_t, 4> TimerPresetDigits(uint16_t word, int base) {
    // The first digit takes all the thousands, so a word above 9999 gives a digit above 9: 65535
    // becomes 65, 5, 3, 5. TimerPresetWord turns these back into the same word.
    if (base == 0)
        return {static_cast<uint8_t>(word / 1000), static_cast<uint8_t>(word / 100 % 10),
                static_cast<uint8_t>(word / 10 % 10), static_cast<uint8_t>(word % 10)};
    // The inverse of the two-byte form: 3106 is 12 and 34, so the digits are 1, 2, 3, 4. A byte
    // above 99 gives a tens digit above 9, at the most 25.
    const int high = word >> 8;
    const int low = word & 0xFF;
    return {static_cast<uint8_t>(high / 10), static_cast<uint8_t>(high % 10),
            static_cast<uint8_t>(low / 10), static_cast<uint8_t>(low % 10)};
}

// Splits a word into four rows, units last, by repeated division by ten; gives what is left.
template <typename Row>
uint16_t SplitDecimal(uint16_t word, Row row) {
    // `row` must give a reference, as the digits are written through it into rows 4 down to 1.
    // 1234 leaves 1, 2, 3, 4 in rows 1 to 4 and returns 0; 12345 leaves 2, 3, 4, 5 and returns 1.
    for (int digit = 4; digit >= 1; --digit) {
        row(digit) = static_cast<uint8_t>(word % 10);
        word = static_cast<uint16_t>(word / 10);
    }
    return word;
}

// ---- ladder ----

// Per line: the contact codes and the coil letter, the element numbers, and the coil function;
// the connection slots stay.
constexpr int kCodeSlots[] = {ContactCodeSlot(1), ContactCodeSlot(2), ContactCodeSlot(3)};
constexpr int kNumberSlots[] = {ContactNumberSlot(1), ContactNumberSlot(2), ContactNumberSlot(3),
                                kSlotCoilNumber};

// Bytes from kFirstOperandNumber up are element numbers and lose the base: 210 becomes 1 and 255
// becomes 46. Lower bytes, the two cell marks among them, pass unchanged.
constexpr CodeTable MakePackNumberTable() {
    CodeTable table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<uint8_t>(b >= kFirstOperandNumber ? b - OperandNumberBase : b);
    return table;
}

// A number above 46 would not fit its byte: the cell keeps the device's byte, as do 128 and 133.
constexpr CodeTable MakeUnpackNumberTable() {
    // Device number 1 becomes 210 and 46 becomes 255, while 47 would need 256 and so stays 47. The
    // two cell marks are exempt because they stand in number slots without an element.
    CodeTable table{};
    for (int b = 0; b < 256; ++b) {
        const bool kept = b == CellEmpty || b == CellHLink || b + OperandNumberBase > 0xFF;
        table[b] = static_cast<uint8_t>(kept ? b : b + OperandNumberBase);
    }
    return table;
}

constexpr CodeTable kPackNumber = MakePackNumberTable();
constexpr CodeTable kUnpackNumber = MakeUnpackNumberTable();

void PackLadder(const LadderProgram& program, DeviceProgramImage& image) {
    // The whole section is copied first and then converted in place, which is how the connection
    // slots reach the device without being named.
    std::copy(program.ladder_cells.begin(), program.ladder_cells.end(),
              image.bytes.begin() + kImageLadderOffset);
    for (int line = 0; line < kRungCount; ++line) {
        uint8_t* cells = image.bytes.data() + kImageLadderOffset + line * kRungBytes;
        for (int slot : kCodeSlots) cells[slot] = kToDevice[cells[slot]];
        for (int slot : kNumberSlots) cells[slot] = kPackNumber[cells[slot]];
        // The function is judged by the program's letter: slot 10 is converted after slot 9.
        cells[kSlotCoilFunction] =
            ToDeviceCoilFunction(cells[kSlotCoilFunction], cells[kSlotCoilLetter]);
        // Had the letter been converted first, a reset coil on a timer would be compared by its
        // device code 10 and would miss its function value 1.
        cells[kSlotCoilLetter] = kToDevice[cells[kSlotCoilLetter]];
    }
}

// The image stays untouched here, unlike in the sections with words: the conversion runs on the
// program's own copy of the cells.
void UnpackLadder(const DeviceProgramImage& image, LadderProgram& program) {
    std::copy(image.bytes.begin() + kImageLadderOffset,
              image.bytes.begin() + kImageLadderOffset + kLadderBytes,
              program.ladder_cells.begin());
    for (int line = 0; line < kRungCount; ++line) {
        uint8_t* cells = program.ladder_cells.data() + line * kRungBytes;
        for (int slot : kCodeSlots) cells[slot] = kFromDevice[cells[slot]];
        for (int slot : kNumberSlots) cells[slot] = kUnpackNumber[cells[slot]];
        // The function is judged by the device's letter code: slot 10 is converted after slot 9.
        cells[kSlotCoilFunction] =
            FromDeviceCoilFunction(cells[kSlotCoilFunction], cells[kSlotCoilLetter]);
        cells[kSlotCoilLetter] = kFromDevice[cells[kSlotCoilLetter]];
    }
}

// ---- timers ----

void PackTimers(const LadderProgram& program, DeviceProgramImage& image, bool big_endian) {
    // Row 1 holds two time bases, that of the first preset in the low half and that of the second
    // in the high half. Rows 3 to 6 are the digits of the first preset, rows 7 to 10 those of the
    // second, which is used only in mode 3.
    const auto& t = program.timer_params;
    for (int timer = 0; timer < kTimerCount; ++timer) {
        const size_t at = kImageTimersOffset + timer * kDeviceTimerRecordBytes;
        auto row = [&](int r) { return t[static_cast<size_t>(TimerIndex(r, timer))]; };
        const uint8_t bases = row(1);
        const uint8_t mode = row(2);
        image.bytes[at] = static_cast<uint8_t>(row(0) & 3);
        image.bytes[at + 1] = bases;
        image.bytes[at + 2] = mode;
        PutWord(image, at + 3, TimerPresetWord({row(3), row(4), row(5), row(6)}, bases & 15),
                big_endian);
        // In the other modes the second word is written as 0, so digits left in rows 7 to 10 do
        // not reach the device.
        PutWord(image, at + 5,
                mode == 3 ? TimerPresetWord({row(7), row(8), row(9), row(10)}, bases >> 4) : 0,
                big_endian);
        // Both presets are stored in program order first and exchanged afterwards. The halves of
        // the base byte change places with them, 0x21 becoming 0x12, so that each preset keeps its
        // base.
        if (mode == 3) {
            // The asymmetric timer: the device takes the OFF preset and its base first.
            image.bytes[at + 1] = static_cast<uint8_t>((bases << 4) | (bases >> 4));
            // Exchanging matching bytes moves the words whole, so the byte order PutWord gave them
            // is kept.
            std::swap(image.bytes[at + 3], image.bytes[at + 5]);
            std::swap(image.bytes[at + 4], image.bytes[at + 6]);
        }
    }
}

void UnpackTimers(DeviceProgramImage& image, LadderProgram& program, bool big_endian) {
    auto& t = program.timer_params;
    for (int timer = 0; timer < kTimerCount; ++timer) {
        const size_t at = kImageTimersOffset + timer * kDeviceTimerRecordBytes;
        auto row = [&](int r) -> uint8_t& { return t[static_cast<size_t>(TimerIndex(r, timer))]; };
        const uint8_t mode = image.bytes[at + 2];
        row(0) = static_cast<uint8_t>(image.bytes[at] & 3);
        row(2) = mode;
        // The exchange is undone before a base or preset is read, so the code below can treat the
        // first word and the low half as the first preset in either case. This changes the image.
        if (mode == 3) {
            const uint8_t b = image.bytes[at + 1];
            image.bytes[at + 1] = static_cast<uint8_t>((b << 4) | (b >> 4));
            std::swap(image.bytes[at + 3], image.bytes[at + 5]);
            std::swap(image.bytes[at + 4], image.bytes[at + 6]);
        }
        const uint8_t bases = image.bytes[at + 1];
        row(1) = bases;
        const auto preset1 = TimerPresetDigits(TakeWord(image, at + 3, big_endian), bases & 15);
        for (int i = 0; i < 4; ++i) row(3 + i) = preset1[static_cast<size_t>(i)];
        // In the other modes rows 7 to 10 keep what the program held, and the second word is left
        // in the device's byte order.
        if (mode == 3) {
            const auto preset2 = TimerPresetDigits(TakeWord(image, at + 5, big_endian), bases >> 4);
            for (int i = 0; i < 4; ++i) row(7 + i) = preset2[static_cast<size_t>(i)];
        }
    }
}

// ---- counters ----

void PackCounters(const LadderProgram& program, DeviceProgramImage& image, bool big_endian) {
    const auto& c = program.counter_params;
    for (int counter = 0; counter < kCounterCount; ++counter) {
        const size_t at = kImageCountersOffset + counter * kDeviceCounterRecordBytes;
        auto row = [&](int r) { return c[static_cast<size_t>(CounterIndex(r, counter))]; };
        // Bits 0 and 1 keep their places and bit 4 moves to bit 2, so 19 is sent as 7. The
        // remaining bits are dropped.
        const uint8_t flags = row(0);
        image.bytes[at] =
            static_cast<uint8_t>((flags & 3) | ((flags >> 2) & 4));  // retentive 16 -> 4
        PutWord(image, at + 1, DecimalDigits(row(1), row(2), row(3), row(4)), big_endian);
    }
}

void UnpackCounters(DeviceProgramImage& image, LadderProgram& program, bool big_endian) {
    auto& c = program.counter_params;
    for (int counter = 0; counter < kCounterCount; ++counter) {
        const size_t at = kImageCountersOffset + counter * kDeviceCounterRecordBytes;
        auto row = [&](int r) -> uint8_t& {
            return c[static_cast<size_t>(CounterIndex(r, counter))];
        };
        // The reverse move, bit 2 to bit 4: 7 gives 3 + 16 = 19.
        const uint8_t flags = image.bytes[at];
        row(0) = static_cast<uint8_t>((flags & 3) | ((flags & 4) << 2));
        // TakeWord runs first, then SplitDecimal fills rows 4 to 1, and the quotient it leaves
        // overwrites the word in the image. That is 0 for a preset up to 9999, so the preset can
        // be read from the image only once.
        StoreMemoryWord(image, at + 1, SplitDecimal(TakeWord(image, at + 1, big_endian), row));
    }
}

// ---- time switches ----

void PackTimeSwitches(const LadderProgram& program, DeviceProgramImage& image, bool big_endian) {
    const auto& s = program.time_switch_params;
    for (int block = 0; block < kTimeSwitchCount; ++block) {
        const size_t at = kImageTimeSwitchesOffset + block * kDeviceTimeSwitchRecordBytes;
        auto row = [&](int r) { return s[static_cast<size_t>(TimeSwitchIndex(r, block))]; };
        image.bytes[at] = static_cast<uint8_t>(row(0) & 3);
        image.bytes[at + 1] = row(1);
        image.bytes[at + 2] = row(2);
        // Rows 3 and 4 are the high and low byte of one word, as rows 5 and 6 are of the next: 8
        // and 30 make 2078. Two bytes cannot exceed 65535, so PutWord does not skip these.
        PutWord(image, at + 3, row(3) * 256 + row(4), big_endian);
        PutWord(image, at + 5, row(5) * 256 + row(6), big_endian);
    }
}

void UnpackTimeSwitches(DeviceProgramImage& image, LadderProgram& program, bool big_endian) {
    auto& s = program.time_switch_params;
    for (int block = 0; block < kTimeSwitchCount; ++block) {
        const size_t at = kImageTimeSwitchesOffset + block * kDeviceTimeSwitchRecordBytes;
        auto row = [&](int r) -> uint8_t& {
            return s[static_cast<size_t>(TimeSwitchIndex(r, block))];
        };
        row(0) = static_cast<uint8_t>(image.bytes[at] & 3);
        row(1) = image.bytes[at + 1];
        row(2) = image.bytes[at + 2];
        // The halves are split off the value TakeWord returns, not off the image bytes, so high
        // and low are right for both byte orders: 2078 gives 8 and 30.
        const uint16_t on = TakeWord(image, at + 3, big_endian);
        row(3) = static_cast<uint8_t>(on >> 8);
        row(4) = static_cast<uint8_t>(on & 0xFF);
        const uint16_t off = TakeWord(image, at + 5, big_endian);
        row(5) = static_cast<uint8_t>(off >> 8);
        row(6) = static_cast<uint8_t>(off & 0xFF);
    }
}

// ---- analog functions ----

// Row 3 of an analog block: F1 in bits 1-3, F2 in bits 4-6; a high half of exactly 8 means the
// second operand is the constant reference.
constexpr uint8_t kAnalogConstantReference = 128;

void PackAnalogs(const LadderProgram& program, DeviceProgramImage& image, bool big_endian) {
    const auto& a = program.analog_params;
    for (int block = 0; block < kAnalogCount; ++block) {
        const size_t at = kImageAnalogsOffset + block * kDeviceAnalogRecordBytes;
        auto row = [&](int r) { return a[static_cast<size_t>(AnalogIndex(r, block))]; };
        // The program counts inputs from 0 and the device from 1. 0x24 holds 2 and 2 and is sent
        // as 3 and 3; 0x84 holds 2 and the constant mark, and is sent as 3 and 1 with flag 8 set.
        const uint8_t inputs = row(3);
        const bool constant = (inputs >> 4) == (kAnalogConstantReference >> 4);
        image.bytes[at] = static_cast<uint8_t>((row(0) & 3) | (constant ? 8 : 0));
        image.bytes[at + 1] = static_cast<uint8_t>(((inputs >> 1) & 7) + 1);
        image.bytes[at + 2] = static_cast<uint8_t>(constant ? 1 : ((inputs >> 4) & 7) + 1);
        image.bytes[at + 3] = row(4);
        PutWord(image, at + 4, row(1) * 256 + row(2), big_endian);
    }
}

void UnpackAnalogs(DeviceProgramImage& image, LadderProgram& program, bool big_endian) {
    auto& a = program.analog_params;
    for (int block = 0; block < kAnalogCount; ++block) {
        const size_t at = kImageAnalogsOffset + block * kDeviceAnalogRecordBytes;
        auto row = [&](int r) -> uint8_t& { return a[static_cast<size_t>(AnalogIndex(r, block))]; };
        // Flag 8 does not go into row 0; in the program the constant reference is marked by the
        // high half of row 3 instead.
        const uint8_t flags = image.bytes[at];
        row(0) = static_cast<uint8_t>(flags & 3);
        // Inputs from 1; a 0 wraps into the field's mask like any other out-of-range number.
        int inputs = ((image.bytes[at + 1] - 1) * 2) & 14;
        // With the flag set the second input byte is ignored. Without it, input bytes 3 and 3 give
        // 4 + 32 = 36, which is 0x24 again.
        if (flags & 8)
            inputs |= kAnalogConstantReference;
        else
            inputs |= ((image.bytes[at + 2] - 1) * 16) & 112;
        row(3) = static_cast<uint8_t>(inputs);
        row(4) = image.bytes[at + 3];
        const uint16_t reference = TakeWord(image, at + 4, big_endian);
        row(1) = static_cast<uint8_t>(reference >> 8);
        row(2) = static_cast<uint8_t>(reference & 0xFF);
    }
}

// ---- compare counters ----

void PackCompares(const LadderProgram& program, DeviceProgramImage& image, bool big_endian) {
    const auto& p = program.compare_params;
    for (int block = 0; block < kCompareCount; ++block) {
        const size_t at = kImageComparesOffset + block * kDeviceCompareRecordBytes;
        auto row = [&](int r) { return p[static_cast<size_t>(CompareIndex(r, block))]; };
        // Two counter numbers share this byte, the first in the low half and the second in the
        // high half, both from 0. The device takes them apart and from 1, so 0x21 is sent as 2 and
        // 3.
        const uint8_t counters = row(5);
        image.bytes[at] = static_cast<uint8_t>(row(0) & 11);  // used, locked, constant
        image.bytes[at + 1] = static_cast<uint8_t>((counters & 15) + 1);
        image.bytes[at + 2] = static_cast<uint8_t>((counters >> 4) + 1);
        image.bytes[at + 3] = row(6);
        PutWord(image, at + 4, DecimalDigits(row(1), row(2), row(3), row(4)), big_endian);
    }
}

void UnpackCompares(DeviceProgramImage& image, LadderProgram& program, bool big_endian) {
    auto& p = program.compare_params;
    for (int block = 0; block < kCompareCount; ++block) {
        const size_t at = kImageComparesOffset + block * kDeviceCompareRecordBytes;
        auto row = [&](int r) -> uint8_t& {
            return p[static_cast<size_t>(CompareIndex(r, block))];
        };
        const uint8_t flags = image.bytes[at];
        const int first = image.bytes[at + 1];
        const int second = image.bytes[at + 2];
        row(0) = static_cast<uint8_t>(flags & 11);
        row(6) = image.bytes[at + 3];
        // As with the counter presets, the digits go to rows 1 to 4 and the word in the image is
        // replaced by the quotient left over.
        StoreMemoryWord(image, at + 4, SplitDecimal(TakeWord(image, at + 4, big_endian), row));
        // Bytes 2 and 3 give 2 * 16 + 1 = 33, which is 0x21. With the constant flag only the first
        // counter counts, and a 0 there is read as counter 0 instead of -1.
        const int counters =
            (flags & 8) ? (first == 0 ? 0 : first - 1) : (second - 1) * 16 + (first - 1);
        // A first byte of 0 beside a second of 1 gives -1, and a second byte of 17 gives at least
        // 255 whenever the first is not negative in effect; a result outside 0..255 leaves row 5
        // as it was.
        if (counters >= 0 && counters <= 0xFF) row(5) = static_cast<uint8_t>(counters);
    }
}

// ---- soft texts ----

constexpr uint8_t kDeviceBlankCell = 128;

// The number cell follows a marker in cells 0..33 and a kind whose number the device counts
// from 0: timers, counters and analog inputs.
bool CountsFromZero(uint8_t kind) {
    return kind == EmbedTimer || kind == EmbedCounter || kind == EmbedAnalog;
}
// A marker needs two cells after it, the kind and the number, so the scans stop here to keep c + 2
// inside the message.
constexpr int kLastMarkerCell = kTextMessageCells - 3;

void PackTexts(const LadderProgram& program, DeviceProgramImage& image) {
    for (int message = 0; message < kTextMessageCount; ++message) {
        uint8_t* record = image.bytes.data() + kImageTextsOffset + message * kDeviceTextRecordBytes;
        auto cell = [&](int c) {
            return program.text_messages[static_cast<size_t>(TextCellIndex(c, message))];
        };
        for (int c = 0; c < kTextMessageCells; ++c)
            record[c] = cell(c) == kBlankCell ? kDeviceBlankCell : cell(c);
        // The second pass looks for markers in the program's cells, not in the record, so numbers
        // already lowered there cannot affect the search. It overwrites the number cell the first
        // pass copied.
        for (int c = 0; c <= kLastMarkerCell; ++c) {
            if (cell(c) != EmbedMarker || !CountsFromZero(cell(c + 1))) continue;
            // Number 1 is sent as 0. A 0 is kept, since lowering it would wrap to 255.
            const uint8_t number = cell(c + 2);
            record[c + 2] = number == 0 ? 0 : static_cast<uint8_t>(number - 1);
        }
    }
}

void UnpackTexts(DeviceProgramImage& image, LadderProgram& program) {
    for (int message = 0; message < kTextMessageCount; ++message) {
        uint8_t* record = image.bytes.data() + kImageTextsOffset + message * kDeviceTextRecordBytes;
        // One pass is enough because a marker changes the cell two places ahead, which is copied
        // when the loop gets there: a timer number 0 in the record reaches the program as 1.
        for (int c = 0; c < kTextMessageCells; ++c) {
            // Raise the number cell before it is copied; a 255 cannot be raised and stays.
            if (c <= kLastMarkerCell && record[c] == EmbedMarker && CountsFromZero(record[c + 1]) &&
                record[c + 2] < 0xFF)
                ++record[c + 2];
            program.text_messages[static_cast<size_t>(TextCellIndex(c, message))] =
                record[c] == kDeviceBlankCell ? kBlankCell : record[c];
        }
    }
}

}  // namespace

// The shifts are done in int, and the cast drops the bits above 16: 0x1234 becomes 0x3412.
// Swapping twice restores the word, so the same call serves both directions.
void SwapWordIfBigEndian(uint16_t& word, bool swap) {
    if (swap) word = static_cast<uint16_t>((word << 8) | (word >> 8));
}

uint8_t ToDeviceElementCode(uint8_t element_code) { return kToDevice[element_code]; }
uint8_t FromDeviceElementCode(uint8_t device_code) { return kFromDevice[device_code]; }

// Several functions share a device value, and only the coil letter tells them apart: contactor,
// trigger and count are all 0. The letter must be the program's code, not the device's.
uint8_t ToDeviceCoilFunction(uint8_t coil_function, uint8_t coil_letter) {
    switch (coil_function) {
    case CellEmpty:
    case CellHLink: return coil_function;
    case CoilContactor: return 0;
    case CoilRemoteControl: return 1;
    case CoilSet: return 2;
    case CoilTrigger: return 0;
    case CoilCount: return 0;
    case CoilDirection: return 1;
    // Reset has no single value: it is 1 on a timer, 2 on a counter and 3 on other coils.
    case CoilReset:
        if (coil_letter == ElementCode::T) return 1;
        if (coil_letter == ElementCode::C) return 2;
        return 3;
    default: return 0;
    }
}

// Expects the coil's device code, the opposite of ToDeviceCoilFunction. Value 1 therefore reads as
// reset for code 10, direction for code 12 and remote control for the rest.
uint8_t FromDeviceCoilFunction(uint8_t device_value, uint8_t coil_device_code) {
    const bool timer = coil_device_code == kDeviceTimerCode;
    const bool counter = coil_device_code == kDeviceCounterCode;
    switch (device_value) {
    // The cell marks are tested before the numbered values and pass through whatever the coil code
    // is, so a line without a coil keeps its marks.
    case CellEmpty:
    case CellHLink: return device_value;
    case 0: return timer ? CoilTrigger : counter ? CoilCount : CoilContactor;
    case 1: return timer ? CoilReset : counter ? CoilDirection : CoilRemoteControl;
    case 2: return counter ? CoilReset : CoilSet;
    case 3: return CoilReset;
    default: return 0;
    }
}

// The image is not cleared first: where PutWord rejects a value, as for a timer preset that does
// not fit, the bytes the caller's image held remain.
void BuildDeviceImage(const LadderProgram& program, DeviceProgramImage& image, bool big_endian) {
    PackTimeSwitches(program, image, big_endian);
    PackCompares(program, image, big_endian);
    PackLadder(program, image);
    PackTimers(program, image, big_endian);
    PackCounters(program, image, big_endian);
    PackAnalogs(program, image, big_endian);
    PackTexts(program, image);
}

// Parse an image once only, and with the byte order it was built in. A second run on the same
// image would find the counter presets replaced by their quotients and raise the numbers in the
// texts again. Program rows that a step skips keep their earlier values.
void ParseDeviceImage(DeviceProgramImage& image, LadderProgram& program, bool big_endian) {
    UnpackTimeSwitches(image, program, big_endian);
    UnpackCompares(image, program, big_endian);
    UnpackLadder(image, program);
    UnpackTimers(image, program, big_endian);
    UnpackCounters(image, program, big_endian);
    UnpackAnalogs(image, program, big_endian);
    UnpackTexts(image, program);
}

}  // namespace plinkqv
