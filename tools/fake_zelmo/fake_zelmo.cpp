/*
 * Simulates a device on a Modbus link, from the request's bytes to the reply's. Answer is the
 * entry: it counts the request, applies the fault knobs, and passes the frame to the boot loader
 * or to Reply, which hands area requests to ReadArea and WriteArea. An empty reply means silence.
 * The mode flag in_boot_loader decides how both RequestLength and Answer read a frame, so a length
 * must be asked for in the mode the frame arrives in. Area transfers keep state between requests:
 * a read position and a staged program.
 */
#include "tools/fake_zelmo/fake_zelmo.h"

#include <algorithm>
#include <utility>

#include "link/modbus_codes.h"
#include "link/modbus_master.h"
#include "tools/fake_zelmo/reply_frame.h"

namespace plinkqv::test {
namespace {

// High byte first: 0x01 0x02 gives 258.
uint16_t Word(std::span<const uint8_t> frame, size_t at) {
    return static_cast<uint16_t>(frame[at] << 8 | frame[at + 1]);
}

// A frame too short for its function's fields; a device drops it as line noise.
bool Truncated(int length, std::span<const uint8_t> request) {
    // A length of -1, an unknown function, does not count as truncated, so Reply can still answer
    // it with an exception.
    return length == 0 || (length > 0 && request.size() < static_cast<size_t>(length));
}

constexpr uint8_t kIllegalFunction = 1;
// Also the answer to counts and lengths that do not fit.
constexpr uint8_t kIllegalAddress = 2;

}  // namespace

FakeZelmo::FakeZelmo() : program(kProgramBytes, 0) {
    const char version[] = "ZQV 1.00 ";
    // Nine characters, without the terminating zero.
    std::copy(version, version + 9, device_info.begin());
    SetProtocolLevel(10);  // information byte 2
}

void FakeZelmo::SetProtocolLevel(int level) {
    // Two decimal digits share one byte, hence the limit of 99: level 42 is stored as 0x42.
    level = std::clamp(level, 0, 99);
    device_info[11] = static_cast<uint8_t>((level / 10) << 4 | level % 10);
}

void FakeZelmo::FillPattern() {
    for (size_t k = 0; k < inputs.size(); ++k) inputs[k] = k % 3 == 0;
    coils.fill(false);
    // Each input gets its own value (7, 107, 207), so a reply from the wrong register shows.
    for (size_t i = 0; i < analog.size(); ++i) analog[i] = static_cast<uint16_t>(100 * i + 7);
    // The same moment is set twice: here with the full year, in the date bytes below with year 11.
    const uint16_t clock[] = {5, 3, 2011, 12, 34, 56};
    std::copy(std::begin(clock), std::end(clock), holding.begin());
    for (size_t i = 0; i < RegDstCount; ++i)
        holding[RegClockCount + i] = static_cast<uint16_t>(i + 1);
    for (size_t k = 0; k < program.size(); ++k) program[k] = static_cast<uint8_t>(k % 251);
    date = {5, 3, 11};
    time = {12, 34, 56};
}

void FakeZelmo::SetPassword(uint16_t password, bool enabled, bool big_endian) {
    const auto high = static_cast<uint8_t>(password >> 8);
    const auto low = static_cast<uint8_t>(password & 0xFF);
    settings[0] = big_endian ? high : low;
    settings[1] = big_endian ? low : high;
    // Bit 1 alone switches the password on; the byte's other bits stay as they were.
    settings[2] = static_cast<uint8_t>(enabled ? settings[2] | 2 : settings[2] & ~2);
}

void FakeZelmo::SetFirmwareVersion(const std::string& version) {
    // Shorter versions are padded with spaces and longer ones cut, so the protocol level behind
    // them is untouched.
    for (size_t i = 0; i < 9; ++i)
        device_info[i] = i < version.size() ? static_cast<uint8_t>(version[i]) : ' ';
}

// Returns 0 while more bytes are needed to tell the length, and -1 for a function the firmware
// does not know.
int FakeZelmo::RequestLength(std::span<const uint8_t> bytes) const {
    if (in_boot_loader) return FakeBootLoader::RequestLength(bytes);
    if (bytes.size() < 2) return 0;
    switch (bytes[1]) {
    case FcReadDiscreteInputs:
    case FcReadHoldingRegisters:
    case FcReadInputRegisters:
    case FcReadArea: return 8;
    case FcReportSlaveId: return 4;
    case FcWriteMultipleCoils:
    // Seven header bytes, the data and two CRC bytes; two registers carry 4 data bytes and make
    // 13.
    case FcWriteMultipleRegisters: return bytes.size() < 7 ? 0 : 9 + bytes[6];
    case FcWriteArea: return bytes.size() < 6 ? 0 : 8 + bytes[5];
    default: return -1;
    }
}

std::vector<uint8_t> FakeZelmo::Answer(std::span<const uint8_t> request) {
    ++requests_;
    std::vector<uint8_t> reply;
    // With broken_after at 3, requests 1 to 3 are answered and the rest are not. lost_reply drops
    // a single one. In both cases the request is not carried out either, so a lost write changes
    // nothing.
    bool broken = (broken_after && requests_ > *broken_after) || lost_reply == requests_;
    if (garbage && !silent && !broken) {
        // The same noise for the same request number, so every run sees the same line.
        uint32_t seed = (*garbage | 1u) ^ static_cast<uint32_t>(requests_ * 2654435761u);
        auto next = [&seed] {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            return seed;
        };
        // Between 1 and 20 bytes of noise, sent without looking at the request or acting on it.
        reply.resize(1 + next() % 20);
        for (uint8_t& byte : reply) byte = static_cast<uint8_t>(next());
    } else if (in_boot_loader && boot_loader) {
        if (!silent && !broken && CheckReplyCrc(request).ok()) {
            // Boot frames carry no address, so only their CRC is checked.
            reply = boot_loader->Answer(request);
            // The reply to the reboot still goes out; the next request meets the firmware again.
            if (boot_loader->rebooted) in_boot_loader = false;
            if (bad_crc && !reply.empty()) reply.back() ^= 0xFF;
        }
    } else if (!silent && !broken && CheckReplyCrc(request).ok() && request[0] == modbus_id &&
               !Truncated(RequestLength(request), request)) {
        // A set exception_code takes the place of the work, so a write refused this way leaves the
        // device unchanged.
        reply = exception_code ? Exception(request[1], *exception_code) : Reply(request);
        if (foreign_id && !reply.empty()) {
            reply[0] = *foreign_id;
            // The old CRC is cut off and a new one made, so the id is the only thing wrong.
            // Spoiling the CRC has to come after this, or it would be repaired here.
            reply = ReplyFrame({reply.begin(), reply.end() - 2});
        }
        if (bad_crc && !reply.empty()) reply.back() ^= 0xFF;
        // Silence does not use up a short reply. The minimum keeps resize from lengthening a reply
        // that is already shorter.
        if (short_replies > 0 && !reply.empty()) {
            --short_replies;
            reply.resize(std::min(reply.size(), short_reply_bytes));
        }
    }
    // Silent requests are logged too, with an empty reply; other replies are logged as altered by
    // the knobs.
    log.push_back({std::vector<uint8_t>(request.begin(), request.end()), reply});
    return reply;
}

std::vector<uint8_t> FakeZelmo::Exception(uint8_t function, uint8_t code) const {
    return ReplyFrame({modbus_id, static_cast<uint8_t>(function | kExceptionBit), code});
}

std::vector<uint8_t> FakeZelmo::Reply(std::span<const uint8_t> request) {
    const uint8_t function = request[1];
    std::vector<uint8_t> reply{modbus_id, function};
    auto bits_reply = [&](auto& bits, size_t first_bit, size_t count) {
        // Bits are packed lowest first and the count is rounded up: 10 bits take 2 bytes, with the
        // upper six bits of the second left 0.
        reply.push_back(static_cast<uint8_t>((count + 7) / 8));
        for (size_t i = 0; i < count; i += 8) {
            uint8_t byte = 0;
            for (size_t b = 0; b < 8 && i + b < count; ++b)
                if (bits[first_bit + i + b]) byte |= static_cast<uint8_t>(1 << b);
            reply.push_back(byte);
        }
    };
    auto registers_reply = [&](auto& registers, size_t first, size_t count) {
        reply.push_back(static_cast<uint8_t>(2 * count));
        for (size_t i = 0; i < count; ++i) PutWord(reply, registers[first + i]);
    };
    switch (function) {
    case FcReadDiscreteInputs:
    case FcReadHoldingRegisters:
    case FcReadInputRegisters: {
        if (request.size() != 8) return Exception(function, kIllegalAddress);
        uint16_t start = Word(request, 2);
        uint16_t count = Word(request, 4);
        if (function == FcReadDiscreteInputs) {
            // The sum is computed wider than 16 bits, so a start near 65535 cannot wrap round into
            // the valid range.
            if (count == 0 || start + count > inputs.size())
                return Exception(function, kIllegalAddress);
            bits_reply(inputs, start, count);
        } else if (function == FcReadInputRegisters) {
            // The lower bound must hold before the start is subtracted below, or the index would
            // fall in front of the array.
            if (count == 0 || start < RegAnalogInputsStart ||
                start + count > RegAnalogInputsStart + analog.size())
                return Exception(function, kIllegalAddress);
            registers_reply(analog, start - RegAnalogInputsStart, count);
        } else {
            if (count == 0 || start < RegClockStart ||
                start + count > RegClockStart + holding.size())
                return Exception(function, kIllegalAddress);
            registers_reply(holding, start - RegClockStart, count);
        }
        break;
    }
    case FcWriteMultipleCoils:
    case FcWriteMultipleRegisters: {
        if (request.size() < 9) return Exception(function, kIllegalAddress);
        uint16_t start = Word(request, 2);
        uint16_t count = Word(request, 4);
        size_t bytes = request[6];
        // The byte count must match the frame exactly, while the checks below only ask that it
        // cover the items: 10 coils need at least 2 bytes, and surplus bytes are ignored.
        if (request.size() != 9 + bytes) return Exception(function, kIllegalAddress);
        if (function == FcWriteMultipleCoils) {
            if (count == 0 || start + count > coils.size() || bytes < (count + 7u) / 8)
                return Exception(function, kIllegalAddress);
            // Coil 10 of the request comes from frame byte 8, bit 2.
            for (size_t i = 0; i < count; ++i)
                coils[start + i] = (request[7 + i / 8] >> (i % 8)) & 1;
        } else {
            if (count == 0 || start < RegClockStart ||
                start + count > RegClockStart + holding.size() || bytes < 2u * count)
                return Exception(function, kIllegalAddress);
            for (size_t i = 0; i < count; ++i)
                holding[start - RegClockStart + i] = Word(request, 7 + 2 * i);
        }
        PutWord(reply, start);  // the reply echoes the start and the count
        PutWord(reply, count);
        break;
    }
    case FcReportSlaveId: {
        reply.push_back(slave_id_count);
        const char name[] = "ZELMO-QV";
        for (size_t i = 0; i < slave_id_count; ++i) {
            // The name fills the first eight places and zeros the rest, then the kind replaces
            // whatever stands at its index. A slave_id_count too small to reach that index leaves
            // the kind out.
            size_t at = 3 + i;  // index in the reply frame
            uint8_t byte = i < sizeof(name) - 1 ? static_cast<uint8_t>(name[i]) : 0;
            if (at == kSlaveIdKindByte) byte = device_kind;
            reply.push_back(byte);
        }
        break;
    }
    // The area functions build and frame their own replies, so they bypass the framing at the end.
    case FcReadArea: return ReadArea(request);
    case FcWriteArea: return WriteArea(request);
    default: return Exception(function, kIllegalFunction);
    }
    return ReplyFrame(std::move(reply));
}

std::vector<uint8_t> FakeZelmo::ReadArea(std::span<const uint8_t> request) {
    if (request.size() != 8) return Exception(FcReadArea, kIllegalAddress);
    const uint8_t type = request[2];
    const uint8_t area = request[3];
    // Bytes 4 and 5, the block number and the data count, are filled in below and stay 0 where
    // they do not apply.
    std::vector<uint8_t> reply{modbus_id, FcReadArea, type, area, 0, 0};
    auto data = [&reply](std::span<const uint8_t> bytes) {
        reply[5] = static_cast<uint8_t>(bytes.size());
        reply.insert(reply.end(), bytes.begin(), bytes.end());
    };
    // A query returns small areas whole, but for the program and the settings only the number of
    // blocks to read.
    if (type == BlockTypeQuery) {
        switch (area) {
        case AreaDeviceInfo: data(device_info); break;
        case AreaProgramImage: reply[4] = program_blocks.value_or(kProgramBlocks); break;
        case AreaSettings: reply[4] = 1; break;
        case AreaDate: data(date); break;
        case AreaTime: data(time); break;
        case AreaCommErrorStatus:
            // From request number comm_error_from on the status is 1; before that, or without it,
            // the fixed status is given.
            reply[4] = comm_error_from && requests_ >= *comm_error_from ? 1 : comm_error_status;
            break;
        default: return Exception(FcReadArea, kIllegalAddress);
        }
    } else if (area == AreaProgramImage || area == AreaSettings) {
        // The device keeps the position itself and does not look at the block number in the
        // request. A first-block request or a change of area starts at block 1, and any other
        // moves one block on, so a repeated request gets the next block, not the same one.
        if (type == BlockTypeFirst || read_area_ != area) {
            read_area_ = area;
            read_block_ = 1;
        } else {
            ++read_block_;
        }
        // The blocks then run 1, 2, 2, 2 and so on, as each step to 3 is set back.
        if (restart_at_block_2 && area == AreaProgramImage && read_block_ >= 3) read_block_ = 2;
        std::span<const uint8_t> whole =
            area == AreaProgramImage ? std::span<const uint8_t>(program) : settings;
        // Past the end the offset stops at the size, which gives an empty block marked as the
        // last.
        size_t offset = std::min(whole.size(), (read_block_ - 1) * AreaBlockSize);
        size_t count = std::min(AreaBlockSize, whole.size() - offset);
        reply[4] = static_cast<uint8_t>(read_block_);
        if (offset + count >= whole.size()) reply[2] = BlockTypeLast;
        if (resized_block && area == AreaProgramImage && resized_block->block == read_block_) {
            std::vector<uint8_t> bytes(whole.begin() + static_cast<std::ptrdiff_t>(offset),
                                       whole.begin() + static_cast<std::ptrdiff_t>(offset + count));
            // Cuts the block or pads it with zeros. The count byte follows the new size, while the
            // last-block mark still goes by the real one.
            bytes.resize(resized_block->count, 0);
            data(bytes);
        } else {
            data(whole.subspan(offset, count));
        }
    } else {
        return Exception(FcReadArea, kIllegalAddress);
    }
    return ReplyFrame(std::move(reply));
}

std::vector<uint8_t> FakeZelmo::WriteArea(std::span<const uint8_t> request) {
    // Answer has already dropped write frames under six bytes, so these header bytes exist.
    const uint8_t type = request[2];
    const uint8_t area = request[3];
    const uint8_t block = request[4];
    const size_t count = request[5];
    if (request.size() != 8 + count) return Exception(FcWriteArea, kIllegalAddress);
    std::span<const uint8_t> bytes = request.subspan(6, count);
    switch (area) {
    case AreaProgramImage: {
        // Blocks are staged and take effect with the last one.
        if (type == BlockTypeFirst) staged_program_ = program;
        // Blocks count from 1, so block 3 starts two block sizes in; block 0 is taken as the start
        // too. The staged copy began as the current program, so blocks that are not sent keep
        // their old bytes.
        size_t offset = block == 0 ? 0 : (block - 1) * AreaBlockSize;
        // An empty staging area means no first block has come since the last commit.
        if (staged_program_.empty() || offset + count > staged_program_.size())
            return Exception(FcWriteArea, kIllegalAddress);
        std::copy(bytes.begin(), bytes.end(), staged_program_.begin() + offset);
        if (type == BlockTypeLast) {
            program = staged_program_;
            // Emptied so that a later block without a new first one is refused.
            staged_program_.clear();
            ++program_commits;
        }
        break;
    }
    case AreaSettings:
        // Settings are written whole, in one request, and take effect at once.
        if (count != settings.size()) return Exception(FcWriteArea, kIllegalAddress);
        std::copy(bytes.begin(), bytes.end(), settings.begin());
        ++settings_commits;
        break;
    case AreaDate:
    case AreaTime:
        if (count != 3) return Exception(FcWriteArea, kIllegalAddress);
        std::copy(bytes.begin(), bytes.end(), (area == AreaDate ? date : time).begin());
        break;
    // Any data sent along is ignored.
    case AreaPcMasterMode: pc_master_mode = true; break;
    case AreaJumpToBootloader:
        // Without a boot loader to jump to, the firmware stays and refuses.
        if (!boot_loader) return Exception(FcWriteArea, kIllegalAddress);
        in_boot_loader = true;  // the firmware leaves without a word
        return {};
    case AreaRunMode:
        if (count != 1) return Exception(FcWriteArea, kIllegalAddress);
        run_mode = bytes[0];
        break;
    default: return Exception(FcWriteArea, kIllegalAddress);
    }
    // The acknowledgement repeats the six header bytes, including the count, but none of the data.
    std::vector<uint8_t> reply(request.begin(), request.begin() + 6);
    reply[0] = modbus_id;
    return ReplyFrame(std::move(reply));
}

}  // namespace plinkqv::test
