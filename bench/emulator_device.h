#pragma once
// The built emulation library for the benchmarks, loaded once with dlopen as the program loads
// it, and a scratch memory file for it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/emulator/kavro_library.h"

namespace plinkqv::bench {

using kavro::test::KavroLibrary;

// The built library, loaded once for the whole run.
inline KavroLibrary& TheLibrary() {
    static KavroLibrary library(KAVRO_LIBRARY_PATH);
    return library;
}

// The library and a memory file path in a scratch folder; when either is missing the benchmark
// is skipped and ok() is false. At the end the library is left unstarted and the folder removed.
class ScratchDevice {
public:
    explicit ScratchDevice(benchmark::State& state) {
        if (!lib.Complete()) {
            state.SkipWithError("the emulation library could not be loaded");
            return;
        }
        std::string folder =
            (std::filesystem::temp_directory_path() / "plinkqv-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            state.SkipWithError("no scratch folder");
            return;
        }
        folder_ = folder;
        lad = folder + "/LAD.LAD";
    }
    ~ScratchDevice() {
        if (!ok()) return;
        lib.InitialiseDLL(nullptr);
        std::filesystem::remove_all(folder_);
    }
    ScratchDevice(const ScratchDevice&) = delete;
    ScratchDevice& operator=(const ScratchDevice&) = delete;
    bool ok() const { return !lad.empty(); }

    KavroLibrary& lib = TheLibrary();
    std::string lad;

private:
    std::string folder_;
};

// Writes a memory file's bytes; false when the file could not be written.
inline bool WriteMemoryFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace plinkqv::bench
