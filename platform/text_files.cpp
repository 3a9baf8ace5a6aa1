/*
 * Reads and writes whole files through POSIX calls and turns each errno into a cause with its own
 * user-facing text. Reading goes through one loop with a byte limit. Writing fills a temporary
 * file, gives it its permissions, flushes it, and only then renames it over the target, so the
 * order of those steps matters.
 */
#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/run_time_error.h"

namespace plinkqv {
namespace {

FileErrorCause CauseOf(int error_number, bool writing) {
    using enum FileErrorCause;
    switch (error_number) {
    case ENOENT:
    // The same errno means a missing file when reading, but a missing folder when writing, since a
    // write creates its file.
    case ENOTDIR: return writing ? PathNotFound : FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return PermissionDenied;
    case ENOSPC:
    case EDQUOT: return DiskFull;
    case EISDIR: return AccessError;
    case ENAMETOOLONG: return BadFileName;
    case EMFILE:
    case ENFILE: return TooManyFiles;
    default: return DeviceError;
    }
}

Failure<FileError> FileFailure(int error_number, bool writing) {
    return Err(FileErrorOf(error_number, writing));
}

}  // namespace

FileError FileErrorOf(int error_number, bool writing) {
    return {.cause = CauseOf(error_number, writing), .error_number = error_number};
}

std::string FileErrorText(const FileError& error) {
    switch (error.cause) {
    case FileErrorCause::FileNotFound: return "File not found";
    case FileErrorCause::PathNotFound: return "Path not found";
    case FileErrorCause::PermissionDenied: return "Permission denied";
    case FileErrorCause::DiskFull: return "Disk full";
    case FileErrorCause::AccessError: return RunTimeErrorText(RunTimeError::PathFileAccess);
    case FileErrorCause::BadFileName: return "Bad file name or number";
    case FileErrorCause::TooManyFiles: return "Too many files";
    case FileErrorCause::DeviceError: break;
    }
    return "Device I/O error";
}

Result<std::string, FileError> ReadWholeFile(const std::string& path) {
    return ReadFileStart(path, SIZE_MAX);
}

Result<std::string, FileError> ReadFileStart(const std::string& path, size_t max_bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileFailure(errno, false);
    struct stat info {};
    // Opening a folder read-only succeeds, so it is detected here and reported as EISDIR.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return FileFailure(EISDIR, false);
    }
    std::string data;
    char buffer[65536];
    while (data.size() < max_bytes) {
        // The request never exceeds what is left of the limit: for 70000 bytes, full reads ask for
        // 65536 and then 4464.
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, max_bytes - data.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            // close() may change errno, so the read's error is kept first.
            int saved = errno;
            ::close(fd);
            return FileFailure(saved, false);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

Result<void, FileError> WriteFileReplacing(const std::string& path, const std::string& bytes) {
    std::filesystem::path target(path);
    // The temporary file goes into the target's own folder because rename() cannot cross file
    // systems. A bare "a.txt" gives "./.a.txt.XXXXXX".
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string pattern = folder + "/." + target.filename().string() + ".XXXXXX";
    // mkstemp writes the chosen name back into `pattern`, which the later unlink and rename rely
    // on.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return FileFailure(errno, true);

    // For failures while the descriptor is still open: closes it and removes the temporary file.
    // The argument takes errno's value before close() can change it.
    auto fail = [&](int error_number) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return FileFailure(error_number, true);
    };
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat existing {};
    mode_t mode = 0666;
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) return fail(EISDIR);
        mode = existing.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 turns
        // 0666 into 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    if (::fchmod(fd, mode) != 0) return fail(errno);

    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        // write() may take fewer bytes than asked, so the loop goes on from the new offset.
        written += static_cast<size_t>(n);
    }
    // Flushed before the rename, so that the target's name is not moved to contents that have yet
    // to reach the disk.
    if (::fsync(fd) != 0) return fail(errno);
    // A close can still report a write error. The descriptor must not be closed again, so `fail`
    // is not used from here on.
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(pattern.c_str());
        return FileFailure(saved, true);
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(pattern.c_str());
        return FileFailure(saved, true);
    }
    return Ok();
}

}  // namespace plinkqv
