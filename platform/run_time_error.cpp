#include "platform/run_time_error.h"

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

namespace plinkqv {

RunTimeError RunTimeErrorOf(const std::exception_ptr& failure) noexcept {
    if (!failure) return RunTimeError::Other;
    // What the program's code can raise, each kind before the kinds it derives from.
    try {
        std::rethrow_exception(failure);
    } catch (const std::out_of_range&) {
        // at() of a container, substr() past a text's end, a bit past a bitset, a number read
        // from a text that its type cannot hold.
        return RunTimeError::SubscriptOutOfRange;
    } catch (const std::length_error&) {
        // A text or a container grown past its largest size.
        return RunTimeError::OutOfMemory;
    } catch (const std::bad_alloc&) {
        return RunTimeError::OutOfMemory;
    } catch (const std::overflow_error&) {
        return RunTimeError::Overflow;
    } catch (const std::range_error&) {
        return RunTimeError::Overflow;
    } catch (const std::invalid_argument&) {
        // A text that is not a number where one is read.
        return RunTimeError::InvalidCall;
    } catch (const std::domain_error&) {
        return RunTimeError::InvalidCall;
    } catch (const std::logic_error&) {
        // Any other fault of a call's caller, as a Result read on its wrong side.
        return RunTimeError::InvalidCall;
    } catch (const std::bad_function_call&) {
        // A hook of an aggregate left without its function.
        return RunTimeError::ObjectRequired;
    } catch (const std::filesystem::filesystem_error&) {
        // A folder listing that fails on the way.
        return RunTimeError::PathFileAccess;
    } catch (...) {
        return RunTimeError::Other;
    }
}

const char* FailureDescription(const std::exception_ptr& failure) noexcept {
    return RunTimeErrorText(RunTimeErrorOf(failure));
}

}  // namespace plinkqv
