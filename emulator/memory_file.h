#pragma once
// The device's non-volatile memory, kept in the memory file LadFile: the settings header, the
// program, the communication block and two copies of the retentive counter values. The file is
// opened and closed for every access; a missing file is made (mode 0600) as 4096 zero bytes by
// the first region access, an existing one is never truncated, and an access whose open fails
// reads and writes nothing.
#include <cstdint>

#include "host_frame.h"

namespace kavro {

// The region table, in the order the start-up sets it up.
enum LadRegion : uint8_t {
    LadRegionProgram,
    LadRegionHeader,
    LadRegionHeaderCopy,
    LadRegionProgramCopy,
    LadRegionComm,
    LadRegionCommCopy,
};

inline constexpr uint16_t kRetentiveCopy0 = 8180;
inline constexpr uint16_t kRetentiveCopy1 = 8214;
inline constexpr uint16_t kRetentiveBlockSize = 34;
inline constexpr int kCommSlaveAddress = 60;  // the device's own Modbus address, 1-247
inline constexpr int kRetentiveAttempts = 5;

void InitMemoryRegions(Firmware& fw);

// A region of the table from or to its buffer.
FileStatus ReadMemoryRegion(HostFrame& host, LadRegion region);
FileStatus WriteMemoryRegion(HostFrame& host, LadRegion region);

// The retentive block's own access: a read of a missing file does nothing; a write makes a
// missing file empty first.
FileStatus ReadRetentiveBytes(HostFrame& host, uint8_t* buffer, uint16_t offset, uint16_t count);
FileStatus WriteRetentiveBytes(HostFrame& host, const uint8_t* buffer, uint16_t offset,
                               uint16_t count);

// The start-up load: program, header, communication block (a bad slave address becomes 1 and is
// written back), the run state the device was left in, the retentive values, the line count and
// the clock.
void LoadMemoryImage(HostFrame& host);

// The retentive counters: used counters whose retentive flag is set, in counter order.
bool RetentiveCounterInUse(const Firmware& fw, int counter);
void LoadRetentiveCounters(HostFrame& host);
void SaveRetentiveCounters(HostFrame& host);
void ClearRetentiveCounters(HostFrame& host);
// 5 plus every byte of the values, in 16 bits.
uint16_t RetentiveChecksum(const uint8_t* values, int byte_count);

}  // namespace kavro
