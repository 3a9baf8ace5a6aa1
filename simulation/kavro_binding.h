#pragma once
// The program's side of the device emulation library: the library is opened by its path at the
// first call of any of its eighteen functions, each function is found by name at its own first
// call, and the library stays loaded until the program ends. The program never links it.
//
// A call whose library or function cannot be had does nothing and gives 0; the next call tries
// again (it opens the library again, or looks the name up again). ResolveAll() is the check
// before the device simulator starts: it finds all eighteen, or tells what failed. The library is
// never closed, not even when the binding goes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "emulator/kavro_api.h"
#include "localization/text_service.h"
#include "platform/library_loader.h"
#include "platform/result.h"

namespace plinkqv {

inline constexpr const char* kKavroLibraryFileName = "libKavrodll.so";
inline constexpr int kKavroLibraryFailedText = 9103;    // the library could not be loaded: %1
inline constexpr int kKavroFunctionMissingText = 9104;  // the library lacks the function %1

// The library beside the running executable (PLINKQV_PROGRAM_FOLDER does not move it: it is
// built with the program).
std::string KavroLibraryPath();

enum class KavroBindError : uint8_t {
    LibraryMissing,      // no file at the library's path
    LibraryNotLoadable,  // the file is there, the loader refused it
    FunctionMissing,     // the library lacks one of the eighteen functions
};

struct KavroBindFailure {
    KavroBindError cause = KavroBindError::LibraryMissing;
    // The library's path ("path: reason" when the loader refused the file), or the name of the
    // missing function.
    std::string detail;
};

// What the user is told: text 9103 with the file (and reason) for a library that cannot be
// loaded, text 9104 with the function for a missing one.
std::string KavroBindFailureText(const KavroBindFailure& failure, const TextService& texts);

// The eighteen functions, in the order of the library's interface.
inline constexpr std::array<const char*, 18> kKavroFunctionNames = {
    "InitialiseDLL",      "StartDLLTimer",      "EndDLLTimer",        "RunInfiniteLoopFunction",
    "SetNewKeyCode",      "ResetNewKeyCode",    "UpdateInputs_Base",  "UpdateInputs_ExtA",
    "UpdateInputs_ExtB",  "UpdateInputs_ExtC",  "UpdateVoltage_Base", "UpdateVoltage_ExtA",
    "UpdateVoltage_ExtB", "UpdateVoltage_ExtC", "UpdateOutputs_Base", "UpdateOutputs_ExtA",
    "UpdateOutputs_ExtB", "UpdateOutputs_ExtC"};

class KavroBinding {
public:
    explicit KavroBinding(LibraryLoader& loader, std::string path = KavroLibraryPath());
    KavroBinding(const KavroBinding&) = delete;
    KavroBinding& operator=(const KavroBinding&) = delete;

    const std::string& Path() const { return path_; }

    // Opens the library and finds every function not yet found; the first failure stops it.
    Result<void, KavroBindFailure> ResolveAll();

    void InitialiseDLL(const char* path);
    void StartDLLTimer();
    void EndDLLTimer();
    void RunInfiniteLoopFunction(KavroSurface* surface);
    void SetNewKeyCode(uint8_t key);
    void ResetNewKeyCode(uint8_t key);
    void UpdateInputs_Base(uint8_t inputs);
    void UpdateInputs_ExtA(uint8_t inputs);
    void UpdateInputs_ExtB(uint8_t inputs);
    void UpdateInputs_ExtC(uint8_t inputs);
    void UpdateVoltage_Base(uint16_t first, uint16_t second);
    void UpdateVoltage_ExtA(uint16_t first, uint16_t second);
    void UpdateVoltage_ExtB(uint16_t first, uint16_t second);
    void UpdateVoltage_ExtC(uint16_t first, uint16_t second);
    uint8_t UpdateOutputs_Base();
    uint8_t UpdateOutputs_ExtA();
    uint8_t UpdateOutputs_ExtB();
    uint8_t UpdateOutputs_ExtC();

private:
    // The function at `index` of kKavroFunctionNames: found now unless found before.
    Result<void*, KavroBindFailure> Resolve(size_t index);
    // Calls the function at `index` as a `Function`; without it, nothing happens and a getter
    // gives 0.
    template <typename Function, typename... Args>
    auto Call(size_t index, Args... args);

    LibraryLoader& loader_;
    std::string path_;
    std::optional<LibraryHandle> library_;
    std::array<void*, kKavroFunctionNames.size()> functions_{};
};

}  // namespace plinkqv
