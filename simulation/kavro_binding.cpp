/*
 * Forwards calls to a library opened at run time. Each wrapper passes an index and a declared
 * function type to Call, which gets the address from Resolve and calls it; Resolve opens the
 * library if needed, looks the name up, and keeps both results in library_ and functions_ for
 * later calls. Call drops a failure but ResolveAll passes it on, so running ResolveAll first is
 * how a caller learns why a call would do nothing.
 */
#include "simulation/kavro_binding.h"

#include <type_traits>
#include <utility>

#include "platform/program_folder.h"

namespace plinkqv {

namespace {

// Indexes into kKavroFunctionNames.
enum KavroFunction : size_t {
    kInitialiseDLL,
    kStartDLLTimer,
    kEndDLLTimer,
    kRunInfiniteLoopFunction,
    kSetNewKeyCode,
    kResetNewKeyCode,
    kUpdateInputsBase,
    // Four slots per group, one for each unit: inputs start at 6, voltages at 10 and outputs at
    // 14, so 14 + 3 = 17 is the last of the eighteen names. The order has to match
    // kKavroFunctionNames.
    kUpdateVoltageBase = kUpdateInputsBase + 4,
    kUpdateOutputsBase = kUpdateVoltageBase + 4,
};

}  // namespace

std::string KavroLibraryPath() { return ExecutableFolder() + "/" + kKavroLibraryFileName; }

std::string KavroBindFailureText(const KavroBindFailure& failure, const TextService& texts) {
    // Both library failures share one text; the detail tells them apart, as it carries a reason
    // when the loader refused the file.
    return texts.Text(failure.cause == KavroBindError::FunctionMissing ? kKavroFunctionMissingText
                                                                       : kKavroLibraryFailedText,
                      {failure.detail});
}

KavroBinding::KavroBinding(LibraryLoader& loader, std::string path)
    : loader_(loader), path_(std::move(path)) {}

Result<void, KavroBindFailure> KavroBinding::ResolveAll() {
    for (size_t index = 0; index < functions_.size(); ++index) {
        // Functions found before a failure stay found, so a repeated check gets them without
        // asking the loader.
        Result<void*, KavroBindFailure> function = Resolve(index);
        if (!function) return Err(std::move(function).error());
    }
    return Ok();
}

Result<void*, KavroBindFailure> KavroBinding::Resolve(size_t index) {
    if (functions_[index]) return functions_[index];
    if (!library_) {
        Result<LibraryHandle, LibraryOpenError> opened = loader_.Open(path_);
        if (!opened) {
            const LibraryOpenError& error = opened.error();
            if (error.cause == LibraryOpenCause::Missing)
                return Err(
                    KavroBindFailure{.cause = KavroBindError::LibraryMissing, .detail = path_});
            return Err(KavroBindFailure{.cause = KavroBindError::LibraryNotLoadable,
                                        .detail = path_ + ": " + error.reason});
        }
        // Kept only on success, so a failed open leaves library_ empty and the next call tries
        // again.
        library_ = *opened;
    }
    void* function = loader_.Symbol(*library_, kKavroFunctionNames[index]);
    if (!function)
        return Err(KavroBindFailure{.cause = KavroBindError::FunctionMissing,
                                    .detail = kKavroFunctionNames[index]});
    functions_[index] = function;
    return function;
}

// Function comes from the API header while the symbol is matched by name alone, so the header has
// to agree with the library's real signatures; the cast cannot check it.
template <typename Function, typename... Args>
auto KavroBinding::Call(size_t index, Args... args) {
    using Answer = std::invoke_result_t<Function*, Args...>;
    Result<void*, KavroBindFailure> function = Resolve(index);
    // Value-initialised: 0 for a uint8_t getter, and valid for void too, so one template serves
    // both kinds.
    if (!function) return Answer();
    return reinterpret_cast<Function*>(*function)(args...);
}

void KavroBinding::InitialiseDLL(const char* path) {
    // The leading :: names the library's declaration; without it the lookup would find the member
    // function of the same name.
    Call<decltype(::InitialiseDLL)>(kInitialiseDLL, path);
}
void KavroBinding::StartDLLTimer() { Call<decltype(::StartDLLTimer)>(kStartDLLTimer); }
void KavroBinding::EndDLLTimer() { Call<decltype(::EndDLLTimer)>(kEndDLLTimer); }
void KavroBinding::RunInfiniteLoopFunction(KavroSurface* surface) {
    Call<decltype(::RunInfiniteLoopFunction)>(kRunInfiniteLoopFunction, surface);
}
void KavroBinding::SetNewKeyCode(uint8_t key) {
    Call<decltype(::SetNewKeyCode)>(kSetNewKeyCode, key);
}
void KavroBinding::ResetNewKeyCode(uint8_t key) {
    Call<decltype(::ResetNewKeyCode)>(kResetNewKeyCode, key);
}

void KavroBinding::UpdateInputs_Base(uint8_t inputs) {
    Call<decltype(::UpdateInputs_Base)>(kUpdateInputsBase, inputs);
}
void KavroBinding::UpdateInputs_ExtA(uint8_t inputs) {
    Call<decltype(::UpdateInputs_ExtA)>(kUpdateInputsBase + 1, inputs);
}
void KavroBinding::UpdateInputs_ExtB(uint8_t inputs) {
    Call<decltype(::UpdateInputs_ExtB)>(kUpdateInputsBase + 2, inputs);
}
void KavroBinding::UpdateInputs_ExtC(uint8_t inputs) {
    Call<decltype(::UpdateInputs_ExtC)>(kUpdateInputsBase + 3, inputs);
}

void KavroBinding::UpdateVoltage_Base(uint16_t first, uint16_t second) {
    Call<decltype(::UpdateVoltage_Base)>(kUpdateVoltageBase, first, second);
}
void KavroBinding::UpdateVoltage_ExtA(uint16_t first, uint16_t second) {
    Call<decltype(::UpdateVoltage_ExtA)>(kUpdateVoltageBase + 1, first, second);
}
void KavroBinding::UpdateVoltage_ExtB(uint16_t first, uint16_t second) {
    Call<decltype(::UpdateVoltage_ExtB)>(kUpdateVoltageBase + 2, first, second);
}
void KavroBinding::UpdateVoltage_ExtC(uint16_t first, uint16_t second) {
    Call<decltype(::UpdateVoltage_ExtC)>(kUpdateVoltageBase + 3, first, second);
}

// A 0 can be the library's own answer or a failed lookup; the value alone does not tell which.
uint8_t KavroBinding::UpdateOutputs_Base() {
    return Call<decltype(::UpdateOutputs_Base)>(kUpdateOutputsBase);
}
uint8_t KavroBinding::UpdateOutputs_ExtA() {
    return Call<decltype(::UpdateOutputs_ExtA)>(kUpdateOutputsBase + 1);
}
uint8_t KavroBinding::UpdateOutputs_ExtB() {
    return Call<decltype(::UpdateOutputs_ExtB)>(kUpdateOutputsBase + 2);
}
uint8_t KavroBinding::UpdateOutputs_ExtC() {
    return Call<decltype(::UpdateOutputs_ExtC)>(kUpdateOutputsBase + 3);
}

}  // namespace plinkqv
