#pragma once
// The boot loader of a FakeZelmo: after the jump from the firmware it takes the boot frames
// (a command byte first, no address) until it reboots. A linear loader has one 64 KiB flash; a
// two-region loader has two regions of 32 KiB and answers the boot-type query. Flash is written
// as flash is: a write can only clear bits, so a block written without an erase reads back wrong.
#include <cstdint>
#include <span>
#include <vector>

namespace plinkqv::test {

class FakeBootLoader {
public:
    enum class Kind { Linear, TwoRegion };
    static constexpr size_t kFlashBytes = 65536;
    static constexpr size_t kRegionBytes = 32768;

    // The flash holds an old firmware (byte k = k mod 253) until it is erased.
    explicit FakeBootLoader(Kind kind);

    // The reply to one boot frame whose CRC has been checked; empty for silence.
    std::vector<uint8_t> Answer(std::span<const uint8_t> frame);
    // The length of the boot frame that `bytes` begin: 6 + n for a write once its count is in,
    // 0 while it is not, 6 for every other frame.
    static int RequestLength(std::span<const uint8_t> bytes);

    // The bytes of a region (1 or 2; a linear loader has only region 1, the whole flash).
    std::span<const uint8_t> Region(int region) const;

    Kind kind;
    std::vector<uint8_t> flash;  // region 1, then region 2
    bool connected = false;
    bool rebooted = false;        // the last frame was the reboot: the firmware runs again
    std::vector<uint8_t> erases;  // the erase commands taken, in order

    // Knobs.
    bool error_bit = false;            // every reply has its status's error bit set
    bool read_count_zero = false;      // read replies carry no data and a count of 0
    bool oversized_read = false;       // read replies carry 250 data bytes
    bool overlong_read = false;        // read replies are 300 bytes long, beyond any frame
    bool flip_last_read_byte = false;  // the last byte of every read reply is inverted

private:
    std::vector<uint8_t> Status(uint8_t command) const;
    // Where a block command of this loader reaches in the flash, or nullptr.
    uint8_t* Block(uint8_t command, uint16_t address, size_t count, bool write);
};

}  // namespace plinkqv::test
