#include "memory_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// Opens the file in mode; when it is missing, makes it first with zero_bytes zeros.
FILE* OpenMemoryFile(const std::string& path, const char* mode, size_t zero_bytes, bool& created) {
    created = false;
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file && errno == ENOENT) {
        created = CreateMissingFile(path, zero_bytes);
        file = std::fopen(path.c_str(), mode);
    }
    return file;
}

FileStatus Finish(Firmware& fw, FileStatus status) {
    fw.file_log.last = status;
    return status;
}

FileStatus ReadAt(HostFrame& host, FILE* file, bool created, uint8_t* buffer, uint32_t offset,
                  size_t size) {
    Firmware& fw = host.fw();
    ++fw.file_log.reads;
    if (!file) return Finish(fw, FileStatus::OpenFailed);
    size_t got = 0;
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0)
        got = std::fread(buffer, 1, size, file);
    std::fclose(file);
    if (got < size) return Finish(fw, FileStatus::Short);
    return Finish(fw, created ? FileStatus::Created : FileStatus::Ok);
}

FileStatus WriteAt(HostFrame& host, FILE* file, bool created, const uint8_t* buffer,
                   uint32_t offset, size_t size) {
    Firmware& fw = host.fw();
    ++fw.file_log.writes;
    if (!file) return Finish(fw, FileStatus::OpenFailed);
    bool written = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
                   std::fwrite(buffer, 1, size, file) == size;
    written = std::fclose(file) == 0 && written;
    if (!written) return Finish(fw, FileStatus::WriteFailed);
    return Finish(fw, created ? FileStatus::Created : FileStatus::Ok);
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
    const MemoryRegion r = host.fw().regions[region];
    if (!r.buffer) return Finish(host.fw(), FileStatus::OpenFailed);
    bool created = false;
    FILE* file = OpenMemoryFile(host.MemoryFilePath(), "rb", kNewFileSize, created);
    return ReadAt(host, file, created, r.buffer, r.offset, r.size);
}

FileStatus WriteMemoryRegion(HostFrame& host, LadRegion region) {
    const MemoryRegion r = host.fw().regions[region];
    if (!r.buffer) return Finish(host.fw(), FileStatus::OpenFailed);
    bool created = false;
    FILE* file = OpenMemoryFile(host.MemoryFilePath(), "r+b", kNewFileSize, created);
    return WriteAt(host, file, created, r.buffer, r.offset, r.size);
}

FileStatus ReadRetentiveBytes(HostFrame& host, uint8_t* buffer, uint16_t offset, uint16_t count) {
    FILE* file = std::fopen(host.MemoryFilePath().c_str(), "rb");
    if (!file && errno == ENOENT) {
        ++host.fw().file_log.reads;
        return Finish(host.fw(), FileStatus::Missing);
    }
    return ReadAt(host, file, false, buffer, offset, count);
}

FileStatus WriteRetentiveBytes(HostFrame& host, const uint8_t* buffer, uint16_t offset,
                               uint16_t count) {
    bool created = false;
    FILE* file = OpenMemoryFile(host.MemoryFilePath(), "r+b", 0, created);
    return WriteAt(host, file, created, buffer, offset, count);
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
        fw.menu.text_node = kNodeRoot;
    }
    LoadRetentiveCounters(host);
    CompactProgram(fw);
    host.ReadClock();
}

bool RetentiveCounterInUse(const Firmware& fw, int counter) {
    if (counter < 0 || counter >= kCounterCount) return false;
    const uint8_t flags = fw.program[kCounterParams + kCounterParamSize * counter];
    return (flags & (BlockUsed | CounterRetentive)) == (BlockUsed | CounterRetentive);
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
