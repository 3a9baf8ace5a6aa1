#pragma once
// Files dropped on the ladder editor window: which one becomes the program to open.
#include <optional>
#include <span>
#include <string>

#include "platform/message_service.h"

namespace plinkqv {

inline constexpr const char* kNotQ64File = "This is not a .Q64 file.";
inline constexpr const char* kErrorTitle = "Error";

// The program file to open for a drop of `local_files` (paths, in the order dropped): the first,
// when its name ends in ".q64" as written (".Q64" is refused). Any other first file shows "This
// is not a .Q64 file." and opens nothing; a drop without files does nothing.
std::optional<std::string> DroppedProgramFile(std::span<const std::string> local_files,
                                              MessageService& messages);

}  // namespace plinkqv
