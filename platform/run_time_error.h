#pragma once
// The run-time errors the program's boxes describe, and their descriptions: one table.
//
// A box that reports a run-time error shows the description of its kind ("Subscript out of
// range", "Overflow", ...), never a library's own text ("vector::_M_range_check: __n (which is
// 12) >= this->size() (which is 12)"). A failure caught by a handler's guard
// (platform/handler_failure.h) gets its kind from FailureDescription; a Result whose cause is one
// of these faults (a table index past its table, a number too large for its type) shows
// RunTimeErrorText of it.
#include <exception>

namespace plinkqv {

enum class RunTimeError {
    InvalidCall,          // an argument or a call outside what the operation takes
    Overflow,             // a number too large for its type
    OutOfMemory,          // memory ran out, or a text or table grew past its largest size
    SubscriptOutOfRange,  // an index past its table
    PathFileAccess,       // a folder or file that failed while being read
    ObjectRequired,       // a call through a hook that holds no function
    Other,                // any other failure
};

constexpr const char* RunTimeErrorText(RunTimeError error) {
    switch (error) {
    case RunTimeError::InvalidCall: return "Invalid procedure call or argument";
    case RunTimeError::Overflow: return "Overflow";
    case RunTimeError::OutOfMemory: return "Out of memory";
    case RunTimeError::SubscriptOutOfRange: return "Subscript out of range";
    case RunTimeError::PathFileAccess: return "Path/File access error";
    case RunTimeError::ObjectRequired: return "Object required";
    case RunTimeError::Other: break;
    }
    return "Application-defined or object-defined error";
}

// The kind of a caught failure (as std::current_exception() gives it inside a catch); Other for
// anything the table does not name and for no failure at all.
RunTimeError RunTimeErrorOf(const std::exception_ptr& failure) noexcept;

// The description a box shows for a caught failure: RunTimeErrorText of its kind.
const char* FailureDescription(const std::exception_ptr& failure) noexcept;

}  // namespace plinkqv
