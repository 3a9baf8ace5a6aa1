/*
 * Opens the shared library and fills public function pointers: single ones named after their
 * export, and arrays indexed by unit. All the lookups run in the constructor, through Get() and
 * Symbol(), so a test checks Loaded() and Complete() once and then calls the pointers like plain
 * functions. The pointers are good only while the object lives, since its destructor closes the
 * library.
 */
#pragma once
// The built emulation library as the program loads it: opened by path with dlopen, its exports
// looked up by name and typed by the C header's declarations. A name that does not resolve stays
// null; Complete() says whether all eighteen did.
#include <dlfcn.h>

#include <array>
#include <string>

#include "emulator/kavro_api.h"

namespace kavro::test {

class KavroLibrary {
public:
    explicit KavroLibrary(const std::string& path)
        : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) {
            // dlerror() may return null, and a std::string cannot be built from null.
            const char* error = dlerror();
            error_ = error ? error : "dlopen failed";
            return;
        }
        InitialiseDLL = Get<decltype(::InitialiseDLL)>("InitialiseDLL");
        StartDLLTimer = Get<decltype(::StartDLLTimer)>("StartDLLTimer");
        EndDLLTimer = Get<decltype(::EndDLLTimer)>("EndDLLTimer");
        RunInfiniteLoopFunction =
            Get<decltype(::RunInfiniteLoopFunction)>("RunInfiniteLoopFunction");
        SetNewKeyCode = Get<decltype(::SetNewKeyCode)>("SetNewKeyCode");
        ResetNewKeyCode = Get<decltype(::ResetNewKeyCode)>("ResetNewKeyCode");
        static constexpr const char* kUnits[4] = {"Base", "ExtA", "ExtB", "ExtC"};
        for (int u = 0; u < 4; ++u) {
            const std::string unit = kUnits[u];
            // All four units take the type of the Base export, so the ExtA, ExtB and ExtC
            // functions must keep the same signatures; the cast in Get() would hide a difference.
            UpdateInputs[u] = Get<decltype(::UpdateInputs_Base)>("UpdateInputs_" + unit);
            UpdateVoltage[u] = Get<decltype(::UpdateVoltage_Base)>("UpdateVoltage_" + unit);
            UpdateOutputs[u] = Get<decltype(::UpdateOutputs_Base)>("UpdateOutputs_" + unit);
        }
    }
    ~KavroLibrary() {
        if (handle_) dlclose(handle_);
    }
    // A copy would hold the same handle and close it a second time.
    KavroLibrary(const KavroLibrary&) = delete;
    KavroLibrary& operator=(const KavroLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }  // why dlopen failed
    void* Symbol(const std::string& name) const {
        // With glibc a null handle means RTLD_DEFAULT, which would search the whole process
        // instead of finding nothing.
        return handle_ ? dlsym(handle_, name.c_str()) : nullptr;
    }

    bool Complete() const {
        for (int u = 0; u < 4; ++u)
            if (!UpdateInputs[u] || !UpdateVoltage[u] || !UpdateOutputs[u]) return false;
        return InitialiseDLL && StartDLLTimer && EndDLLTimer && RunInfiniteLoopFunction &&
               SetNewKeyCode && ResetNewKeyCode;
    }

    // The leading :: is needed because the member has the same name as the global function it
    // points to.
    decltype(&::InitialiseDLL) InitialiseDLL = nullptr;
    decltype(&::StartDLLTimer) StartDLLTimer = nullptr;
    decltype(&::EndDLLTimer) EndDLLTimer = nullptr;
    decltype(&::RunInfiniteLoopFunction) RunInfiniteLoopFunction = nullptr;
    decltype(&::SetNewKeyCode) SetNewKeyCode = nullptr;
    decltype(&::ResetNewKeyCode) ResetNewKeyCode = nullptr;
    // Per unit: Base, ExtA, ExtB, ExtC.
    std::array<decltype(&::UpdateInputs_Base), 4> UpdateInputs{};
    std::array<decltype(&::UpdateVoltage_Base), 4> UpdateVoltage{};
    std::array<decltype(&::UpdateOutputs_Base), 4> UpdateOutputs{};

private:
    template <typename Function>
    Function* Get(const std::string& name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace kavro::test
