#include "memory_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "menus.h"
#include "program_compaction.h"
#include "run_control.h"

namespace kavro {
namespace {

constexpr size_t kNewFileSize = 4096;

// Makes the missing file, with zero_bytes zero bytes; false when it cannot be made (or another
// has made it meanwhile: it is then left as it is).
bool CreateMissingFile(const std::string& path, size_t zero_bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static const uint8_t kZeros[kNewFileSize] = {};
    size_t done = 0;
    while (done < zero_bytes) {
        const ssize_t n = ::write(fd, kZeros + done, zero_bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

FileStatus Finish(Firmware& fw, FileStatus status) {
    fw.file_log.last = status;
    return status;
}

// What an access does when the file is missing.
enum class WhenMissing : uint8_t {
    MakeZeros,  // make it as 4096 zero bytes, then access it
    MakeEmpty,  // make it empty, then access it
    Report,     // report it missing and access nothing
};

// One access to the memory file: opened for it, size bytes at offset moved between the file and
// buffer, closed again. Byte is uint8_t for a read into buffer, const uint8_t for a write of it.
template <typename Byte>
FileStatus Access(HostFrame& host, Byte* buffer, uint32_t offset, size_t size,
                  WhenMissing missing) {
    constexpr bool kWrite = std::is_const_v<Byte>;
    Firmware& fw = host.fw();
    ++(kWrite ? fw.file_log.writes : fw.file_log.reads);
    const std::string& path = host.MemoryFilePath();
    const char* mode = kWrite ? "r+b" : "rb";
    bool created = false;
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file && errno == ENOENT) {
        if (missing == WhenMissing::Report) return Finish(fw, FileStatus::Missing);
        created = CreateMissingFile(path, missing == WhenMissing::MakeZeros ? kNewFileSize : 0);
        file = std::fopen(path.c_str(), mode);
    }
    if (!file) return Finish(fw, FileStatus::OpenFailed);
    bool moved = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
    if constexpr (kWrite)
        moved = moved && std::fwrite(buffer, 1, size, file) == size;
    else
        moved = moved && std::fread(buffer, 1, size, file) == size;
    // A write is done only when the close has flushed it.
    const bool closed = std::fclose(file) == 0;
    if (!moved || (kWrite && !closed))
        return Finish(fw, kWrite ? FileStatus::WriteFailed : FileStatus::Short);
    return Finish(fw, created ? FileStatus::Created : FileStatus::Ok);
}

template <typename Byte>
FileStatus AccessRegion(HostFrame& host, LadRegion region) {
    Firmware& fw = host.fw();
    if (region >= fw.regions.size() || !fw.regions[region].buffer)
        return Finish(fw, FileStatus::OpenFailed);
    const MemoryRegion& r = fw.regions[region];
    return Access<Byte>(host, r.buffer, r.offset, r.size, WhenMissing::MakeZeros);
}

// Reads one copy of the retentive block, up to five attempts, into the counters' current
// values; the number of retentive values when its checksum holds, else -1. The device pauses
// between attempts; here the attempts simply follow one another.
int ReadRetentiveCopy(HostFrame& host, int copy, uint8_t (&block)[2 * kRetentiveBlockSize]) {
    Firmware& fw = host.fw();
    for (int attempt = 0; attempt < kRetentiveAttempts; ++attempt) {
        std::memset(block, 0, sizeof block);
        ReadRetentiveBytes(host, block, kRetentiveCopy0, sizeof block);
        const uint8_t* values = block + copy * kRetentiveBlockSize;
        int k = 0;
        for (int i = 0; i < kCounterCount; ++i) {
            if (!RetentiveCounterInUse(fw, i)) continue;
            fw.counter_values[i] = Word(values + 2 * k);
            ++k;
        }
        if (RetentiveChecksum(values, 2 * k) == Word(values + 2 * k)) return k;
    }
    return -1;
}

}  // namespace

void InitMemoryRegions(Firmware& fw) {
    fw.regions[LadRegionProgram] = {16, kProgramImageSize, fw.program.data()};
    fw.regions[LadRegionHeader] = {0, kHeaderSize, fw.header.data()};
    fw.regions[LadRegionHeaderCopy] = {8, kHeaderSize, fw.header.data()};
    fw.regions[LadRegionProgramCopy] = {4034, kProgramImageSize, fw.program.data()};
    fw.regions[LadRegionComm] = {8052, 64, fw.comm.data()};
    fw.regions[LadRegionCommCopy] = {8116, 64, fw.comm.data()};
}

FileStatus ReadMemoryRegion(HostFrame& host, LadRegion region) {
    return AccessRegion<uint8_t>(host, region);
}

FileStatus WriteMemoryRegion(HostFrame& host, LadRegion region) {
    return AccessRegion<const uint8_t>(host, region);
}

FileStatus ReadRetentiveBytes(HostFrame& host, uint8_t* buffer, uint16_t offset, uint16_t count) {
    return Access(host, buffer, offset, count, WhenMissing::Report);
}

FileStatus WriteRetentiveBytes(HostFrame& host, const uint8_t* buffer, uint16_t offset,
                               uint16_t count) {
    return Access(host, buffer, offset, count, WhenMissing::MakeEmpty);
}

void LoadMemoryImage(HostFrame& host) {
    Firmware& fw = host.fw();
    ReadMemoryRegion(host, LadRegionProgram);
    ReadMemoryRegion(host, LadRegionHeader);
    ReadMemoryRegion(host, LadRegionComm);
    const uint16_t address = Word(fw.comm.data() + kCommSlaveAddress);
    if (address == 0 || address > 247) {
        PutWord(fw.comm.data() + kCommSlaveAddress, 1);
        WriteMemoryRegion(host, LadRegionComm);
    }
    if (SavedRunState(fw) & RunRunning) {
        // The device was running: reloaded now, the first pass reloads once more and starts it.
        ReloadProgram(host);
        fw.menu.current_node = kNodeRunReset;
    } else {
        fw.menu.current_node = kNodeRoot;
        ShowNodeText(fw, kNodeRoot);
    }
    LoadRetentiveCounters(host);
    CompactProgram(fw);
    host.ReadClock();
}

bool RetentiveCounterInUse(const Firmware& fw, int counter) {
    const uint8_t* record = BlockRecord(fw, BlockCounter, counter);
    return record && (record[0] & (BlockUsed | CounterRetentive)) == (BlockUsed | CounterRetentive);
}

// Copy 0 stands when its checksum holds and it has values; copy 1 is then mended when it differs.
// Otherwise copy 1 is read, and when that fails too every counter starts from 0.
void LoadRetentiveCounters(HostFrame& host) {
    uint8_t block[2 * kRetentiveBlockSize];
    const int k = ReadRetentiveCopy(host, 0, block);
    if (k >= 1) {
        if (std::memcmp(block, block + kRetentiveBlockSize, 2 * static_cast<size_t>(k)) != 0)
            WriteRetentiveBytes(host, block, kRetentiveCopy1, kRetentiveBlockSize);
        return;
    }
    if (ReadRetentiveCopy(host, 1, block) < 0) host.fw().counter_values.fill(0);
}

void SaveRetentiveCounters(HostFrame& host) {
    const Firmware& fw = host.fw();
    uint8_t block[kRetentiveBlockSize] = {};
    int k = 0;
    for (int i = 0; i < kCounterCount; ++i) {
        if (!RetentiveCounterInUse(fw, i)) continue;
        PutWord(block + 2 * k, fw.counter_values[i]);
        ++k;
    }
    PutWord(block + 2 * k, RetentiveChecksum(block, 2 * k));
    const uint16_t size = static_cast<uint16_t>(2 * k + 2);
    WriteRetentiveBytes(host, block, kRetentiveCopy0, size);
    WriteRetentiveBytes(host, block, kRetentiveCopy1, size);
}

void ClearRetentiveCounters(HostFrame& host) {
    uint8_t block[kRetentiveBlockSize] = {};
    PutWord(block, RetentiveChecksum(block, 0));
    WriteRetentiveBytes(host, block, kRetentiveCopy0, kRetentiveBlockSize);
    WriteRetentiveBytes(host, block, kRetentiveCopy1, kRetentiveBlockSize);
    host.fw().counter_values.fill(0);
}

uint16_t RetentiveChecksum(const uint8_t* values, int byte_count) {
    uint16_t sum = 5;
    for (int i = 0; i < byte_count; ++i) sum = static_cast<uint16_t>(sum + values[i]);
    return sum;
}

}  // namespace kavro
