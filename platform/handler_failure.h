#pragma once
// A window's event handler (a click, an edit, a key, a menu item, a drop) runs its work through
// IgnoreHandlerFailure: a failure inside the work ends it where it failed and is otherwise
// ignored, as the program has always done, so the window stays usable and no box appears. The
// failure never leaves the handler either: an exception that reaches Qt's event loop would end
// the program.
//
// Nothing in the program fails by throwing (its failures are Results); what can still come is a
// fault of the run time, as memory running out or a Result read on its wrong side.
#include <utility>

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

}  // namespace plinkqv
