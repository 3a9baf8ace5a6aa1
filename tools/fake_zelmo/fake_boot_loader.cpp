/*
 * Plays a boot loader over a flash held in memory. Answer checks a frame's length with
 * RequestLength, takes command, address and count from its first four bytes, and lets Block turn
 * them into a place in the flash for reads and writes. Replies leave through ReplyFrame, and the
 * knobs change only these replies, not the flash. A command of the other kind of loader, or a
 * block outside the flash, ends in an error status.
 */
#include "tools/fake_zelmo/fake_boot_loader.h"

#include <algorithm>

#include "device/boot_link.h"
#include "tools/fake_zelmo/reply_frame.h"

namespace plinkqv::test {

FakeBootLoader::FakeBootLoader(Kind loader_kind) : kind(loader_kind), flash(kFlashBytes) {
    // The period of 253 does not divide a power of two: byte 256 holds 3, not 0, so data from a
    // shifted address shows.
    for (size_t k = 0; k < flash.size(); ++k) flash[k] = static_cast<uint8_t>(k % 253);
}

int FakeBootLoader::RequestLength(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return 0;
    switch (bytes[0]) {
    case BclCmdWriteFlash:
    case BclCmdWriteRegion1:
    // Four header bytes, the data and two CRC bytes: a count of 128 makes 134.
    case BclCmdWriteRegion2: return bytes.size() < 4 ? 0 : 6 + bytes[3];
    default: return 6;
    }
}

std::span<const uint8_t> FakeBootLoader::Region(int region) const {
    if (kind == Kind::Linear) return flash;
    return std::span<const uint8_t>(flash).subspan(region == 2 ? kRegionBytes : 0, kRegionBytes);
}

std::vector<uint8_t> FakeBootLoader::Status(uint8_t command) const {
    return ReplyFrame({static_cast<uint8_t>(error_bit ? 0x80 : 0x00), command});
}

// The sum of address and count is wider than 16 bits and cannot wrap. In a 32768-byte region,
// address 32752 with count 16 just fits; count 17 gives nullptr.
uint8_t* FakeBootLoader::Block(uint8_t command, uint16_t address, size_t count, bool write) {
    size_t base = 0, size = kRegionBytes;
    if (kind == Kind::Linear) {
        if (command != (write ? BclCmdWriteFlash : BclCmdReadFlash)) return nullptr;
        size = kFlashBytes;
    } else if (command == (write ? BclCmdWriteRegion2 : BclCmdReadRegion2)) {
        base = kRegionBytes;
    } else if (command != (write ? BclCmdWriteRegion1 : BclCmdReadRegion1)) {
        return nullptr;
    }
    if (count == 0 || address + count > size) return nullptr;
    return flash.data() + base + address;
}

std::vector<uint8_t> FakeBootLoader::Answer(std::span<const uint8_t> frame) {
    const int length = RequestLength(frame);
    // From here the frame has at least six bytes, so the header reads below stay inside it.
    if (length <= 0 || frame.size() != static_cast<size_t>(length)) return {};
    const uint8_t command = frame[0];
    const auto address = static_cast<uint16_t>(frame[1] | frame[2] << 8);
    const size_t count = frame[3];
    // Cleared on each accepted frame, so the flag stands only until the next one.
    rebooted = false;
    switch (command) {
    case BclCmdConnect: connected = true; return Status(command);
    case BclCmdQueryBootType:
        if (kind == Kind::Linear) return {};
        return Status(command);
    case BclCmdReboot:
        connected = false;
        rebooted = true;
        return Status(command);
    case BclCmdEraseFlash:
    case BclCmdEraseFirst:
    case BclCmdEraseSecond: {
        const bool linear = kind == Kind::Linear;
        // The linear loader takes only the whole erase, the two-region loader only the two halves.
        if (linear != (command == BclCmdEraseFlash)) break;
        erases.push_back(command);
        const size_t from = command == BclCmdEraseSecond ? kRegionBytes : 0;
        const size_t to = command == BclCmdEraseFirst ? kRegionBytes : kFlashBytes;
        std::fill(flash.begin() + static_cast<std::ptrdiff_t>(from),
                  flash.begin() + static_cast<std::ptrdiff_t>(to), 0xFF);
        return Status(command);
    }
    case BclCmdWriteFlash:
    case BclCmdWriteRegion1:
    case BclCmdWriteRegion2: {
        uint8_t* target = Block(command, address, count, true);
        if (!target) break;
        // Over erased 0xFF the data lands unchanged; 0x0F written over 0xF0 leaves 0x00.
        for (size_t i = 0; i < count; ++i) target[i] &= frame[4 + i];
        return Status(command);
    }
    case BclCmdReadFlash:
    case BclCmdReadRegion1:
    case BclCmdReadRegion2: {
        const uint8_t* source = Block(command, address, count, false);
        if (!source) break;
        std::vector<uint8_t> reply{static_cast<uint8_t>(error_bit ? 0x80 : 0x00),
                                   static_cast<uint8_t>(read_count_zero ? 0 : count)};
        if (!read_count_zero) reply.insert(reply.end(), source, source + count);
        // The count byte keeps the requested number, so it can disagree with the data that
        // follows. When both size knobs are set, the 300-byte one wins.
        if (oversized_read) reply.resize(2 + 250, 0x5A);
        if (overlong_read) reply.resize(300 - 2, 0x5A);
        // Done before framing, so the CRC fits the altered byte and only a comparison of the data
        // finds it. The size test spares the count byte of an empty read.
        if (flip_last_read_byte && reply.size() > 2) reply.back() ^= 0xFF;
        return ReplyFrame(std::move(reply));
    }
    default: break;
    }
    // A command this loader does not take.
    return ReplyFrame({0x80, command});
}

}  // namespace plinkqv::test
