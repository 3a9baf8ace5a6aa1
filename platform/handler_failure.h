#pragma once
// The one guard of the program's event handlers and of the steps that report their own failure.
//
// A window's event handler (a click, an edit, a key, a menu item, a drop) runs its work through
// IgnoreHandlerFailure: a failure inside the work ends it where it failed and is otherwise
// ignored, as the program has always done, so the window stays usable and no box appears. A
// handler or step that reports its failure runs through ReportHandlerFailure, which hands the
// description of the failure's kind (FailureDescription, platform/run_time_error.h) to the box.
// Either way the failure never leaves the handler: an exception that reaches Qt's event loop
// would end the program.
//
// Nothing in the program fails by throwing (its failures are Results); what can still come is a
// fault of the run time, as memory running out or a Result read on its wrong side.
#include <exception>
#include <utility>

#include "platform/run_time_error.h"

namespace plinkqv {

template <typename Work>
void IgnoreHandlerFailure(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (...) {
    }
}

// The same for work with a way out: after a failure `on_failure` runs (as a transfer's failure
// path), and a failure of that is ignored too.
template <typename Work, typename OnFailure>
void IgnoreHandlerFailure(Work&& work, OnFailure&& on_failure) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (...) {
        IgnoreHandlerFailure(std::forward<OnFailure>(on_failure));
    }
}

// Work whose failure is reported: after a failure `report` gets the failure's description (a
// const char*) and shows it, with whatever the way out needs before or after the box; a failure
// of `report` is ignored. True when the work finished.
template <typename Work, typename Report>
bool ReportHandlerFailure(Work&& work, Report&& report) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        const char* description = FailureDescription(std::current_exception());
        IgnoreHandlerFailure([&] { std::forward<Report>(report)(description); });
        return false;
    }
}

}  // namespace plinkqv
