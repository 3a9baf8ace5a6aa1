#include "platform/handler_failure.h"

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

// A failing handler's work ends where it failed and the failure goes no further, whatever was
// thrown; the way out runs only after a failure, and its own failure is ignored too.
TEST(HandlerFailure, AFailureEndsTheWorkAndGoesNoFurther) {
    std::vector<std::string> log;
    IgnoreHandlerFailure([&] {
        log.push_back("work");
        throw std::bad_alloc();
    });
    IgnoreHandlerFailure([] { throw 42; });
    IgnoreHandlerFailure(
        [&] {
            log.push_back("failing work");
            throw std::logic_error("Result: value read from a failure");
        },
        [&] {
            log.push_back("way out");
            throw std::runtime_error("again");
        });
    IgnoreHandlerFailure([&] { log.push_back("passing work"); },
                         [&] { log.push_back("way out of passing work"); });
    EXPECT_EQ(log, (std::vector<std::string>{"work", "failing work", "way out", "passing work"}));
}

}  // namespace
}  // namespace plinkqv
