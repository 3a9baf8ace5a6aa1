/*
 * Judges a drop by its first path alone, so a program file further down the list is not looked
 * for.
 */
#include "editor/dropped_files.h"

namespace plinkqv {

std::optional<std::string> DroppedProgramFile(std::span<const std::string> local_files,
                                              MessageService& messages) {
    if (local_files.empty()) return std::nullopt;
    const std::string& first = local_files.front();
    static constexpr std::string_view kExtension = ".q64";
    // The length test comes first because the subtraction would wrap around for a path shorter
    // than the extension.
    if (first.size() >= kExtension.size() &&
        first.compare(first.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
        return first;
    messages.Show(kNotQ64File, MsgIcon::Warning, MsgButtons::Ok, kErrorTitle);
    return std::nullopt;
}

}  // namespace plinkqv
