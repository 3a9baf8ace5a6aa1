#pragma once
// Whole-file reads and safe whole-file writes, with failures described in the words the
// program shows to its users ("File not found", "Permission denied", ...).
#include <string>

namespace plinkqv {

struct FileResult {
    bool ok = true;
    std::string error;     // the user-facing description when !ok
    int error_number = 0;  // the errno behind it; 0 when ok
    explicit operator bool() const { return ok; }
};

FileResult ReadWholeFile(const std::string& path, std::string& bytes);

// Writes into a temporary file beside the target and renames it over the target, so that a
// failed write leaves the existing file as it was.
FileResult WriteFileReplacing(const std::string& path, const std::string& bytes);

// The description of an errno value, for a file that was being read or written.
std::string FileErrorText(int error_number, bool writing);

}  // namespace plinkqv
