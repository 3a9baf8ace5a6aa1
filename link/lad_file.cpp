/*
 * Moves a device program image between memory and the simulator's memory file. Writing assembles
 * the whole 4034-byte block in a zeroed buffer and puts it down from offset 0; reading fetches the
 * same block, refuses a short one, and only then unpacks it into the program's tables. Both
 * directions go through helpers that resume after partial transfers and interrupted calls. The
 * file name is derived from the program's path, and deletion uses the same derivation, so both
 * agree on which file belongs to a program.
 */
#include "link/lad_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/program_folder.h"

namespace plinkqv {
namespace {

// Closes the descriptor when the scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reported an error (for a written file: lost bytes).
    bool Close() {
        const int fd = fd_;
        // Cleared before the close, so the destructor can't close the same number again, even when
        // this close fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAllAt(int fd, const uint8_t* bytes, size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t written = ::pwrite(fd, bytes, count, offset);
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure too: with bytes still left, retrying without progress could loop
        // forever.
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

// Reads `count` bytes from `offset`; gives how many came before the end of the file, -1 on error.
ssize_t ReadAt(int fd, uint8_t* bytes, size_t count, off_t offset) {
    size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd, bytes + done, count - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        // End of file is no error here; the short count reaches ReadLadFile, which turns it into
        // TooShort.
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

LadFileError ReadOpenError() {
    return errno == ENOENT ? LadFileError::NotFound : LadFileError::OpenFailed;
}

}  // namespace

const char* LadFileErrorText(LadFileError error) {
    switch (error) {
    case LadFileError::NotFound: return "The device memory image file does not exist";
    case LadFileError::OpenFailed: return "The device memory image file could not be opened";
    case LadFileError::WriteFailed: return "The device memory image file could not be written";
    case LadFileError::ReadFailed: return "The device memory image file could not be read";
    case LadFileError::TooShort: return "The device memory image file ends before its program";
    case LadFileError::DeleteFailed: return "The device memory image file could not be deleted";
    }
    return "The device memory image file could not be used";
}

std::string GetLadFilePath(const std::string& program_path) {
    if (program_path.empty()) return ProgramFolderFile(kUntitledLadFileName);
    const size_t name_start = program_path.rfind('/');
    const size_t dot = program_path.rfind('.');
    // A dot counts only after the last slash: "/a.b/prog" has its dot at 2 and that slash at 4,
    // giving "/a.b/prog.LAD", while "/a/x.y.prg" gives "/a/x.y.LAD".
    const bool name_has_dot =
        dot != std::string::npos && (name_start == std::string::npos || dot > name_start);
    return (name_has_dot ? program_path.substr(0, dot) : program_path) + ".LAD";
}

// A nonzero entry sets its unit's bit, so {1, 0, 2} gives 1 | 4 = 5. The value itself is lost:
// turning 5 back yields {1, 0, 1}.
uint8_t ExtensionModuleBits(const std::array<int16_t, 3>& ext_modules) {
    uint8_t bits = 0;
    for (size_t unit = 0; unit < ext_modules.size(); ++unit)
        if (ext_modules[unit] != 0) bits = static_cast<uint8_t>(bits | (1u << unit));
    return bits;
}

std::array<int16_t, 3> ExtensionModulesFromBits(uint8_t bits) {
    std::array<int16_t, 3> modules{};
    for (size_t unit = 0; unit < modules.size(); ++unit)
        if (bits & (1u << unit)) modules[unit] = 1;
    return modules;
}

Result<void, LadFileError> WriteLadFile(const std::string& lad_path,
                                        const DeviceProgramImage& image,
                                        const std::array<int16_t, 3>& ext_modules) {
    std::array<uint8_t, kLadFileBytes> bytes{};  // header and the 8 bytes after it all 0 ...
    bytes[kLadExtensionByte] = ExtensionModuleBits(ext_modules);  // ... but the module bits
    std::copy(image.bytes.begin(), image.bytes.end(), bytes.begin() + kLadProgramOffset);

    FileDescriptor file(::open(lad_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (file.get() < 0) return Err(LadFileError::OpenFailed);
    if (!WriteAllAt(file.get(), bytes.data(), bytes.size(), 0))
        return Err(LadFileError::WriteFailed);
    // Closed by hand because the destructor would drop the result, and a write error may surface
    // only at close.
    if (!file.Close()) return Err(LadFileError::WriteFailed);
    return Ok();
}

Result<void, LadFileError> ReadLadFile(const std::string& lad_path, LadderProgram& program) {
    std::array<uint8_t, kLadFileBytes> bytes{};
    {
        FileDescriptor file(::open(lad_path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.get() < 0) return Err(ReadOpenError());
        const ssize_t got = ReadAt(file.get(), bytes.data(), bytes.size(), 0);
        if (got < 0) return Err(LadFileError::ReadFailed);
        // The negative case must be handled first: cast to size_t, -1 would pass this test as a
        // huge count.
        if (static_cast<size_t>(got) < bytes.size()) return Err(LadFileError::TooShort);
    }
    DeviceProgramImage image;
    std::copy(bytes.begin() + kLadProgramOffset, bytes.end(), image.bytes.begin());
    // First change to the program; the failing returns all lie above, which keeps it intact on
    // error.
    program.ext_modules = ExtensionModulesFromBits(bytes[kLadExtensionByte]);
    // Parsing uses up the image, which is why it works on a local copy.
    ParseDeviceImage(image, program, false);
    return Ok();
}

Result<void, LadFileError> DeleteLadFile(const std::string& program_path) {
    if (program_path.empty()) return Ok();
    const std::string lad_path = GetLadFilePath(program_path);
    if (lad_path == GetLadFilePath("")) return Ok();
    if (std::remove(lad_path.c_str()) != 0)
        return Err(errno == ENOENT ? LadFileError::NotFound : LadFileError::DeleteFailed);
    return Ok();
}

}  // namespace plinkqv
