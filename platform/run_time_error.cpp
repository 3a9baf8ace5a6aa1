#include "platform/run_time_error.h"

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

namespace plinkqv {
namespace {

template <typename Kind>
bool IsKind(const std::exception_ptr& failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const Kind&) {
        return true;
    } catch (...) {
        return false;
    }
}

struct FailureKind {
    bool (*is)(const std::exception_ptr&) noexcept;
    RunTimeError error;
};

// What the program's code can raise, each kind before the kinds it derives from: the first row
// that the failure is of gives its error.
constexpr FailureKind kFailureKinds[] = {
    // at() of a container, substr() past a text's end, a bit past a bitset, a number read from a
    // text that its type cannot hold.
    {IsKind<std::out_of_range>, RunTimeError::SubscriptOutOfRange},
    // A text or a container grown past its largest size; memory running out.
    {IsKind<std::length_error>, RunTimeError::OutOfMemory},
    {IsKind<std::bad_alloc>, RunTimeError::OutOfMemory},
    {IsKind<std::overflow_error>, RunTimeError::Overflow},
    {IsKind<std::range_error>, RunTimeError::Overflow},
    // A text that is not a number where one is read.
    {IsKind<std::invalid_argument>, RunTimeError::InvalidCall},
    {IsKind<std::domain_error>, RunTimeError::InvalidCall},
    // Any other fault of a call's caller, as a Result read on its wrong side.
    {IsKind<std::logic_error>, RunTimeError::InvalidCall},
    // A hook of an aggregate left without its function.
    {IsKind<std::bad_function_call>, RunTimeError::ObjectRequired},
    // A folder listing that fails on the way.
    {IsKind<std::filesystem::filesystem_error>, RunTimeError::PathFileAccess},
};

}  // namespace

RunTimeError RunTimeErrorOf(const std::exception_ptr& failure) noexcept {
    if (!failure) return RunTimeError::Other;
    for (const FailureKind& kind : kFailureKinds)
        if (kind.is(failure)) return kind.error;
    return RunTimeError::Other;
}

const char* FailureDescription(const std::exception_ptr& failure) noexcept {
    return RunTimeErrorText(RunTimeErrorOf(failure));
}

}  // namespace plinkqv
