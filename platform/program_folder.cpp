/*
 * Works out the program folder anew on each call, from the environment variable if it is not
 * empty, else from the running executable.
 */
#include "platform/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace plinkqv {

std::string ProgramFolder() {
    if (const char* overridden = std::getenv(kProgramFolderVariable); overridden && *overridden) {
        // "/data/" becomes "/data", but a lone "/" stays.
        std::string folder = overridden;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    return ExecutableFolder();
}

std::string ExecutableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the current directory stands in.
    if (error) return std::filesystem::current_path(error).string();
    return exe.parent_path().string();
}

std::string ProgramFolderFile(const std::string& name) { return ProgramFolder() + "/" + name; }

}  // namespace plinkqv
