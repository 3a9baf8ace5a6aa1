#pragma once
// The firmware file (.zlx) and its scratch image. Every firmware file starts with the letters
// "TRQ", three date bytes, three time bytes and the nine-character version text ("04.00.000").
// A linear file carries its image in records from byte 22 on (a 16-bit length, low byte first,
// then that many bytes); the picked file's records are unpacked into the scratch image "ZLX.bin"
// of the program folder, which the linear update sends. A two-region file carries after its
// 64-byte header 512 blocks of 128 data bytes, 4 check bytes and 6 further bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace plinkqv {

inline constexpr const char* kFirmwareScratchImageName = "ZLX.bin";
// The scratch image of a program folder.
std::string FirmwareScratchImagePath(const std::string& program_folder);
// The records of a linear file are read while a record's length field starts below this.
inline constexpr size_t kLinearRecordsEnd = 66106;
inline constexpr size_t kLinearRecordsStart = 22;
// The two-region layout.
inline constexpr size_t kTwoRegionHeaderBytes = 64;
inline constexpr size_t kTwoRegionBlockData = 128;
inline constexpr size_t kTwoRegionBlockCheck = 4;
inline constexpr size_t kTwoRegionBlockFurther = 6;
inline constexpr size_t kTwoRegionBlockBytes =
    kTwoRegionBlockData + kTwoRegionBlockCheck + kTwoRegionBlockFurther;
inline constexpr int kTwoRegionBlocks = 512;
inline constexpr size_t kTwoRegionFileBytes =
    kTwoRegionHeaderBytes + kTwoRegionBlocks * kTwoRegionBlockBytes;  // 70720
// No layout uses a byte past the longest record whose length field starts below
// kLinearRecordsEnd; a longer file is read up to here.
inline constexpr size_t kFirmwareFileReadLimit = kLinearRecordsEnd + 2 + INT16_MAX;
static_assert(kFirmwareFileReadLimit > kTwoRegionFileBytes);

enum class FirmwareFileError {
    CannotOpen,   // the file is missing or cannot be read
    CannotWrite,  // the scratch image cannot be written
};
const char* FirmwareFileErrorText(FirmwareFileError error);

// The file up to kFirmwareFileReadLimit, or why it could not be read.
Result<std::vector<uint8_t>, FirmwareFileError> ReadFirmwareBytes(const std::string& path);

// The version text of the header (bytes 9 to 17, without NUL characters; shorter when the file
// ends within them).
Result<std::string, FirmwareFileError> ReadFirmwareFileVersion(const std::string& path);
// "d/m/y h:m:s" of header bytes 3 to 8 in decimal ("1/2/3 4:5:6"); empty for a file too short
// for them.
Result<std::string, FirmwareFileError> ReadFirmwareFileDateTime(const std::string& path);

// The payloads of a linear file's records joined in order. A negative length or a record cut by
// the end of the file ends the image there; a length of 0 adds nothing.
std::vector<uint8_t> LinearFirmwareImage(const std::vector<uint8_t>& file);
// Writes LinearFirmwareImage of the file at `path` to `scratch_path` (the scratch image deleted
// first).
Result<void, FirmwareFileError> ExtractFirmwareImage(const std::string& path,
                                                     const std::string& scratch_path);
// Deletes the scratch image; a missing file or a failure is ignored.
void DeleteFirmwareScratchImage(const std::string& scratch_path);

// The check bytes of a value: its upper-case hexadecimal text padded to four digits, read as digit
// pairs; 0 where there is no pair. A block sum gives high byte, low byte, 0, 0.
std::array<uint8_t, 4> ExtractByteFromLong(uint32_t value);
// Whether the bytes are a valid two-region file: the header whole, and blocks 0 to 510 each
// carrying the check bytes of its sum (5 plus its data bytes); a file that ends among a block's
// further bytes is valid up to there. The 512th block is not examined.
bool ValidateFirmwareFile(const std::vector<uint8_t>& file);

}  // namespace plinkqv
