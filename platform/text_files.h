#pragma once
// Whole-file reads and safe whole-file writes, with failures described in the words the
// program shows to its users ("File not found", "Permission denied", ...).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/result.h"

namespace plinkqv {

// Why a file could not be read or written; each cause has its own words (FileErrorText).
enum class FileErrorCause : uint8_t {
    FileNotFound,      // nothing of that name to read
    PathNotFound,      // no folder of that name to write into
    PermissionDenied,  // refused, or on a read-only file system
    DiskFull,          // no room left, or over the user's quota
    AccessError,       // a folder where a file was meant
    BadFileName,       // a name too long
    TooManyFiles,      // no file can be opened any more
    DeviceError,       // any other failure of the file system or the disk
};

struct FileError {
    FileErrorCause cause = FileErrorCause::DeviceError;
    int error_number = 0;  // the errno behind it
};

// The cause of an errno value, for a file that was being read or written.
FileError FileErrorOf(int error_number, bool writing);

// The user-facing description of a failure.
std::string FileErrorText(const FileError& error);

Result<std::string, FileError> ReadWholeFile(const std::string& path);
// The file's first `max_bytes` bytes, or all of it when it is shorter.
Result<std::string, FileError> ReadFileStart(const std::string& path, size_t max_bytes);

// Writes into a temporary file beside the target and renames it over the target, so that a
// failed write leaves the existing file as it was.
Result<void, FileError> WriteFileReplacing(const std::string& path, const std::string& bytes);

}  // namespace plinkqv
