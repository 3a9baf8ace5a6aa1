#include "platform/library_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace plinkqv {

Result<LibraryHandle, LibraryOpenError> DlLibraryLoader::Open(const std::string& path) {
    // A file that cannot be looked at (a folder not allowed, ...) is the loader's to describe.
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error)
        return Err(LibraryOpenError{.cause = LibraryOpenCause::Missing, .reason = {}});
    dlerror();  // forget an earlier failure
    if (LibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    const char* said = dlerror();
    std::string reason = said ? said : "the library could not be loaded";
    // The loader names the file first ("path: invalid ELF header"); the caller knows the path.
    if (const std::string named = path + ": "; reason.starts_with(named) && reason != named)
        reason.erase(0, named.size());
    return Err(LibraryOpenError{.cause = LibraryOpenCause::NotLoadable, .reason = reason});
}

void* DlLibraryLoader::Symbol(LibraryHandle library, const std::string& name) {
    if (!library) return nullptr;
    return dlsym(library, name.c_str());
}

}  // namespace plinkqv
