/*
 * Splits and completes paths as plain text, without touching the disk.
 */
#include "platform/file_chooser.h"

namespace plinkqv {

std::string FileTitleOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithDefaultExtension(const std::string& path, const std::string& default_ext) {
    if (default_ext.empty()) return path;
    std::string title = FileTitleOf(path);
    // Only the title counts: "/a.b/plan" with "txt" becomes "/a.b/plan.txt".
    if (title.find('.') != std::string::npos) return path;
    return path + "." + default_ext;
}

}  // namespace plinkqv
