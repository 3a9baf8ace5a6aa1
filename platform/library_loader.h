#pragma once
// Shared libraries loaded at run time: a library opened by its path, its functions found by name.
// A library once opened stays loaded until the process ends; there is no close.
#include <cstdint>
#include <string>

#include "platform/result.h"

namespace plinkqv {

// An opened library, as the loader knows it.
using LibraryHandle = void*;

// Why a library could not be opened.
enum class LibraryOpenCause : uint8_t {
    Missing,      // no file at that path
    NotLoadable,  // the loader refused the file (not a library, wrong machine, a dependency lacks)
};

struct LibraryOpenError {
    LibraryOpenCause cause = LibraryOpenCause::NotLoadable;
    std::string reason;  // the loader's own description; empty for a missing file
};

class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;

    // Opens the library at `path`, resolving all its references now.
    virtual Result<LibraryHandle, LibraryOpenError> Open(const std::string& path) = 0;
    // The address of the function `name` of an opened library; nullptr when it has none.
    virtual void* Symbol(LibraryHandle library, const std::string& name) = 0;
};

// The system's dynamic loader: dlopen with RTLD_NOW | RTLD_LOCAL, dlsym.
class DlLibraryLoader final : public LibraryLoader {
public:
    Result<LibraryHandle, LibraryOpenError> Open(const std::string& path) override;
    void* Symbol(LibraryHandle library, const std::string& name) override;
};

}  // namespace plinkqv
