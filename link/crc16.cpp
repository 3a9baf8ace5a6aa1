#include "link/crc16.h"

namespace plinkqv {
namespace {

// Entry i of the published tables is the reflected CRC of the single byte i, split into its
// low byte (the "Hi" table, the byte sent first) and its high byte (the "Lo" table).
constexpr uint16_t ReflectedCrcOfByte(unsigned i) {
    uint16_t crc = static_cast<uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit)
        crc = static_cast<uint16_t>((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
    return crc;
}

constexpr std::array<uint8_t, 256> BuildTable(bool high_order) {
    std::array<uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = ReflectedCrcOfByte(i);
        table[i] = static_cast<uint8_t>(high_order ? crc & 0xFF : crc >> 8);
    }
    return table;
}

}  // namespace

constexpr std::array<uint8_t, 256> kCrcHi = BuildTable(true);
constexpr std::array<uint8_t, 256> kCrcLo = BuildTable(false);
static_assert(kCrcHi[1] == 0xC1 && kCrcHi[2] == 0x81 && kCrcHi[3] == 0x40);
static_assert(kCrcLo[1] == 0xC0 && kCrcLo[2] == 0xC1 && kCrcLo[3] == 0x01);

const std::array<uint8_t, 256> crc_high = kCrcHi;
const std::array<uint8_t, 256> crc_low = kCrcLo;

Crc16Bytes ModbusCrc16(std::span<const uint8_t> bytes) {
    uint8_t a = 0xFF;  // high-order register
    uint8_t b = 0xFF;  // low-order register, sent first
    for (uint8_t d : bytes) {
        uint8_t i = b ^ d;
        b = a ^ crc_high[i];
        a = crc_low[i];
    }
    return {b, a};
}

}  // namespace plinkqv
