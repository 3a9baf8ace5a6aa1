/*
 * Reads firmware files into memory, takes the version and date texts from their header bytes, and
 * unpacks or checks what follows. The header readers and the extraction each read the file anew
 * through ReadFirmwareBytes and pass its error on. LinearFirmwareImage and ValidateFirmwareFile
 * work only on bytes already in memory.
 */
#include "device/firmware_file.h"

#include <cstdio>
#include <filesystem>

#include "platform/run_time_error.h"
#include "platform/text_files.h"

namespace plinkqv {

const char* FirmwareFileErrorText(FirmwareFileError error) {
    switch (error) {
    case FirmwareFileError::CannotOpen: return "File not found";
    case FirmwareFileError::CannotWrite: return RunTimeErrorText(RunTimeError::PathFileAccess);
    }
    return "";
}

std::string FirmwareScratchImagePath(const std::string& program_folder) {
    return program_folder + "/" + kFirmwareScratchImageName;
}

Result<std::vector<uint8_t>, FirmwareFileError> ReadFirmwareBytes(const std::string& path) {
    std::error_code error;
    // With an error code the query does not throw for a missing path; that, a folder and a failed
    // query all end as CannotOpen.
    if (!std::filesystem::is_regular_file(path, error)) return Err(FirmwareFileError::CannotOpen);
    Result<std::string, FileError> bytes = ReadFileStart(path, kFirmwareFileReadLimit);
    if (!bytes) return Err(FirmwareFileError::CannotOpen);
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

Result<std::string, FirmwareFileError> ReadFirmwareFileVersion(const std::string& path) {
    auto file = ReadFirmwareBytes(path);
    if (!file) return Err(file.error());
    std::string version;
    // A version shorter than its nine places is padded with NULs, which are no part of it.
    for (size_t at = 9; at < 18 && at < file->size(); ++at)
        if ((*file)[at] != 0) version.push_back(static_cast<char>((*file)[at]));
    return version;
}

Result<std::string, FirmwareFileError> ReadFirmwareFileDateTime(const std::string& path) {
    auto file = ReadFirmwareBytes(path);
    if (!file) return Err(file.error());
    const std::vector<uint8_t>& b = *file;
    // Byte 8 is the last one used, so nine bytes are needed.
    if (b.size() < 9) return std::string();
    return std::to_string(b[3]) + "/" + std::to_string(b[4]) + "/" + std::to_string(b[5]) + " " +
           std::to_string(b[6]) + ":" + std::to_string(b[7]) + ":" + std::to_string(b[8]);
}

std::vector<uint8_t> LinearFirmwareImage(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> image;
    size_t p = kLinearRecordsStart;
    while (p < kLinearRecordsEnd && p + 2 <= file.size()) {
        // The low byte comes first: 0x34 0x12 is 0x1234. A high byte of 0x80 or more makes the
        // value negative, which ends the walk below.
        const auto length = static_cast<int16_t>(file[p] | file[p + 1] << 8);
        p += 2;
        if (length < 0 || p + static_cast<size_t>(length) > file.size()) break;
        image.insert(image.end(), file.begin() + static_cast<std::ptrdiff_t>(p),
                     file.begin() + static_cast<std::ptrdiff_t>(p + length));
        // A record at 22 with length 16 has its payload at 24 to 39, so the next length field is
        // at 40.
        p += static_cast<size_t>(length);
    }
    return image;
}

Result<void, FirmwareFileError> ExtractFirmwareImage(const std::string& path,
                                                     const std::string& scratch_path) {
    // Deleted before the read, so that a failure cannot leave the image of an earlier file behind.
    DeleteFirmwareScratchImage(scratch_path);
    auto file = ReadFirmwareBytes(path);
    if (!file) return Err(file.error());
    const std::vector<uint8_t> image = LinearFirmwareImage(*file);
    if (!WriteFileReplacing(scratch_path, std::string(image.begin(), image.end())))
        return Err(FirmwareFileError::CannotWrite);
    return Ok();
}

void DeleteFirmwareScratchImage(const std::string& scratch_path) {
    std::error_code ignored;
    std::filesystem::remove(scratch_path, ignored);
}

std::array<uint8_t, 4> ExtractByteFromLong(uint32_t value) {
    char digits[16];
    // The largest block sum, 5 + 128 * 255 = 32645, prints as "7F85" and gives 0x7F, 0x85, 0, 0,
    // so a block sum fits in four digits.
    std::snprintf(digits, sizeof digits, "%04X", value);
    const std::string text = digits;
    std::array<uint8_t, 4> bytes{};
    for (size_t k = 0; k < bytes.size() && 2 * k < text.size(); ++k)
        bytes[k] = static_cast<uint8_t>(std::stoul(text.substr(2 * k, 2), nullptr, 16));
    return bytes;
}

bool ValidateFirmwareFile(const std::vector<uint8_t>& file) {
    if (file.size() < kTwoRegionHeaderBytes) return false;
    size_t at = kTwoRegionHeaderBytes;
    for (int block = 0; block < kTwoRegionBlocks - 1; ++block) {
        uint32_t sum = 5;
        // Stops quietly at the end of the file; the check bytes are then missing too, and the
        // comparison below refuses the file.
        for (size_t i = 0; i < kTwoRegionBlockData && at < file.size(); ++i) sum += file[at++];
        for (uint8_t expected : ExtractByteFromLong(sum)) {
            if (at >= file.size() || file[at] != expected) return false;
            ++at;
        }
        for (size_t i = 0; i < kTwoRegionBlockFurther; ++i) {
            if (at >= file.size()) return true;
            ++at;
        }
    }
    return true;
}

}  // namespace plinkqv
