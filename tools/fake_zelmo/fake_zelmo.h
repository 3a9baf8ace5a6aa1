#pragma once
// A ZELMO-QV as the link sees it: one request frame in, its reply (or silence) out. It serves the
// standard requests on the device's register maps, the report-slave-ID reply and the own area
// requests, keeps its own position in a multi-block transfer, and has knobs for the faults the
// link must survive. Every request is logged with what went back.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/fake_zelmo/fake_boot_loader.h"

namespace plinkqv::test {

struct FakeFrame {
    std::vector<uint8_t> request;
    std::vector<uint8_t> reply;  // empty: the device stayed silent
};

class FakeZelmo {
public:
    static constexpr size_t kProgramBytes = 4018;
    static constexpr int kProgramBlocks = 17;

    FakeZelmo();

    // A fixed set of values in every register, bit and area, the same for every fake: inputs
    // k with k mod 3 = 0 on, coils off, analog channel i = 100 i + 7, the clock 05/03/2011
    // 12:34:56, daylight saving 1 to 13, program byte k = k mod 251.
    void FillPattern();
    // The protocol level (0 to 99) in the device information, as two decimal digits.
    void SetProtocolLevel(int level);

    // The device's answer to one request; empty for silence. Silent to another address, a bad
    // CRC and a frame too short for its function's fields.
    std::vector<uint8_t> Answer(std::span<const uint8_t> request);

    // The settings record's password word as the device keeps it (high byte first on a
    // big-endian device) and its enable bit.
    void SetPassword(uint16_t password, bool enabled, bool big_endian = false);

    // The length of the request that `bytes` begin: > 0 once known, 0 while its count bytes are
    // still due, -1 for a frame that only a silence ends (an unknown function, the port probe).
    // In the boot loader, the length of a boot frame.
    int RequestLength(std::span<const uint8_t> bytes) const;

    // The firmware's version text (nine characters) and its information byte 1 (1: the boot
    // loader is two-region) in the device information.
    void SetFirmwareVersion(const std::string& version);
    void SetInfoByte1(uint8_t value) { device_info[10] = value; }

    // The device.
    uint8_t modbus_id = 1;
    std::array<bool, 40> inputs{};          // discrete inputs 0-39
    std::array<bool, 16> coils{};           // coils 0-15
    std::array<uint16_t, 8> analog{};       // input registers 48-55
    std::array<uint16_t, 19> holding{};     // holding registers 256-274
    uint8_t slave_id_count = 48;            // byte count of the report-slave-ID reply
    uint8_t device_kind = 0x31;             // its byte 47: 0x31 DC, 0x30 AC
    std::array<uint8_t, 14> device_info{};  // area 1: version text and information bytes
    std::vector<uint8_t> program;           // area 2
    std::array<uint8_t, 8> settings{};      // area 4
    std::array<uint8_t, 3> date{};          // area 5: day, month, year - 2000
    std::array<uint8_t, 3> time{};          // area 6: hour, minute, second
    bool pc_master_mode = false;            // area 8 written
    uint8_t run_mode = 0;                   // area 9
    uint8_t comm_error_status = 0;          // area 13
    std::optional<int> comm_error_from;     // area 13 reports an error from the n-th request on
    int program_commits = 0;                // program writes completed by their last block
    int settings_commits = 0;               // settings records written

    // A program read block with another data count than its own.
    struct ResizedBlock {
        int block;     // from 1
        size_t count;  // data bytes it carries (past the program: zeros)
    };

    // Knobs.
    bool silent = false;                    // answers nothing
    std::optional<uint32_t> garbage;        // answers every frame with 1-20 bytes of noise
                                            // from this seed
    bool bad_crc = false;                   // every reply carries a wrong CRC
    std::optional<uint8_t> foreign_id;      // replies carry this address
    std::optional<uint8_t> exception_code;  // every request gets this exception
    int short_replies = 0;                  // the next n replies are cut to
    size_t short_reply_bytes = 4;           // ... this many bytes
    bool restart_at_block_2 = false;        // a program read restarts at block 2 from block 3
    std::optional<uint8_t> program_blocks;  // the program area's block count the query reports
    std::optional<int> broken_after;        // silent from the request after the n-th
    std::optional<int> lost_reply;          // the n-th request (from 1) goes unanswered
    bool echo_writes = false;               // the line hands every written frame back first
    int pacing_baud = 0;                    // bytes take their time on the line (0: at once)

    std::optional<ResizedBlock> resized_block;

    // The boot loader: the jump (area 11) goes unanswered and hands every later frame to it
    // until it reboots. silent, bad_crc and broken_after hold for its frames as well.
    std::optional<FakeBootLoader> boot_loader;
    bool in_boot_loader = false;  // set to start in the boot loader

    // The line's timing of replies (MemoryTransport): a reply starts this late, and a reply cut
    // after `at` bytes has its rest follow after `gap`.
    std::chrono::milliseconds reply_delay{0};
    struct SplitReply {
        size_t at;
        std::chrono::milliseconds gap;
    };
    std::optional<SplitReply> split_reply;

    std::vector<FakeFrame> log;

private:
    std::vector<uint8_t> Reply(std::span<const uint8_t> request);
    std::vector<uint8_t> ReadArea(std::span<const uint8_t> request);
    std::vector<uint8_t> WriteArea(std::span<const uint8_t> request);
    std::vector<uint8_t> Exception(uint8_t function, uint8_t code) const;

    int requests_ = 0;
    // The device's own position in a multi-block read.
    uint8_t read_area_ = 0;
    int read_block_ = 0;
    std::vector<uint8_t> staged_program_;
};

}  // namespace plinkqv::test
