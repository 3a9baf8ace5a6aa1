#pragma once
// The table-driven CRC-16 of Modbus serial lines (initial value FFFF, reflected polynomial A001).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace plinkqv {

// The high-order and low-order byte tables, entry for entry as Modbus publishes them.
extern const std::array<uint8_t, 256> crc_high;
extern const std::array<uint8_t, 256> crc_low;

// The two CRC bytes in the order they go on the wire (low byte of the CRC first).
struct Crc16Bytes {
    uint8_t first;
    uint8_t second;
    bool operator==(const Crc16Bytes&) const = default;
};

Crc16Bytes ModbusCrc16(std::span<const uint8_t> bytes);

}  // namespace plinkqv
