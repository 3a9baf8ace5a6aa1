#include "platform/handler_failure.h"

#include <bitset>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/message_service.h"
#include "platform/result.h"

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

// Each kind of failure the program's code can raise, raised as the code raises it where it can be,
// reaches the box as the description of its kind, never as the library's own text.
TEST(HandlerFailure, AReportedFailureShowsTheDescriptionOfItsKind) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* description;
    };
    const Case cases[] = {
        {"at() past a table", [] { (void)std::vector<int>(12).at(12); }, "Subscript out of range"},
        {"substr() past a text", [] { (void)std::string("abc").substr(4); },
         "Subscript out of range"},
        {"a bit past a bitset", [] { (void)std::bitset<8>().test(8); }, "Subscript out of range"},
        {"a text past its largest size",
         [] {
             std::string text;
             text.reserve(text.max_size() + 1);
         },
         "Out of memory"},
        {"memory running out", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"an array too long to make", [] { throw std::bad_array_new_length(); }, "Out of memory"},
        {"bits past an unsigned long", [] { (void)std::bitset<200>().set().to_ulong(); },
         "Overflow"},
        {"a result past its range", [] { throw std::range_error("range"); }, "Overflow"},
        {"a text that is not a number", [] { (void)std::stoi("x"); },
         "Invalid procedure call or argument"},
        {"an argument outside the domain", [] { throw std::domain_error("domain"); },
         "Invalid procedure call or argument"},
        {"a Result read on its wrong side",
         [] {
             const Result<int, int> failed = Err(1);
             (void)failed.value();
         },
         "Invalid procedure call or argument"},
        {"a hook without its function", [] { std::function<void()>()(); }, "Object required"},
        {"a folder that cannot be listed",
         [] { (void)std::filesystem::directory_iterator("/nonexistent-plinkqv-folder"); },
         "Path/File access error"},
        {"any other failure", [] { throw std::runtime_error("something"); },
         "Application-defined or object-defined error"},
        {"a failure that is no exception", [] { throw 42; },
         "Application-defined or object-defined error"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        const bool finished = ReportHandlerFailure(
            c.raise, [&](const char* description) { shown.push_back(description); });
        EXPECT_FALSE(finished) << c.name;
        EXPECT_EQ(shown, std::vector<std::string>{c.description}) << c.name;
    }
    EXPECT_EQ(RunTimeErrorOf(nullptr), RunTimeError::Other);
    // The Results that stand for the same faults show the same words.
    EXPECT_STREQ(kSubscriptOutOfRange, "Subscript out of range");
}

// Work that finishes reports nothing; a report that fails itself goes no further.
TEST(HandlerFailure, OnlyAFailureIsReportedAndTheReportCannotFail) {
    std::vector<std::string> log;
    EXPECT_TRUE(ReportHandlerFailure([&] { log.push_back("work"); },
                                     [&](const char*) { log.push_back("report"); }));
    EXPECT_FALSE(ReportHandlerFailure([] { throw std::bad_alloc(); },
                                      [&](const char* description) {
                                          log.push_back(description);
                                          throw std::runtime_error("again");
                                      }));
    EXPECT_EQ(log, (std::vector<std::string>{"work", "Out of memory"}));
}

}  // namespace
}  // namespace plinkqv
