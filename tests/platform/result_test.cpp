/*
 * Checks a type that holds either a value or an error. A bare value or Ok() makes a success and
 * Err() a failure, so the two stay apart even when both sides have the same type. Reading the side
 * that is not held throws std::logic_error, so a caller asks ok() first. Contents can be moved out
 * of a result, which lets it carry types that cannot be copied.
 */
#include "platform/result.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

// Counting starts at 1, so a zeroed error equals neither cause.
enum class Cause { First = 1, Second };

// Value and error of the same type: only Err() makes an error.
TEST(Result, SameTypeOnBothSidesStaysApart) {
    const Result<int, int> value = 7;
    const Result<int, int> error = Err(7);
    EXPECT_TRUE(value.ok());
    EXPECT_TRUE(static_cast<bool>(value));
    EXPECT_EQ(value.value(), 7);
    EXPECT_EQ(*value, 7);
    EXPECT_FALSE(error.ok());
    EXPECT_FALSE(static_cast<bool>(error));
    EXPECT_EQ(error.error(), 7);

    // Both sides made from a string literal.
    const Result<std::string, std::string> text = "abc";
    const Result<std::string, std::string> failed = Err("abc");
    ASSERT_TRUE(text.ok());
    // The arrow reaches the members of the value held, as the star gives the value itself.
    EXPECT_EQ(text->size(), 3u);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "abc");

    // A value convertible to the error type is still a value.
    const Result<long, int> widened = 3;
    EXPECT_TRUE(widened.ok());
}

TEST(Result, ReadingTheSideNotHeldThrows) {
    Result<std::string, Cause> value = std::string("x");
    Result<std::string, Cause> error = Err(Cause::Second);
    EXPECT_THROW((void)value.error(), std::logic_error);
    EXPECT_THROW((void)error.value(), std::logic_error);
    EXPECT_THROW((void)*error, std::logic_error);
    EXPECT_THROW((void)error->size(), std::logic_error);
    // The call throws before anything is moved, so the error must still be there for the check
    // that follows.
    EXPECT_THROW((void)std::move(error).value(), std::logic_error);
    EXPECT_EQ(error.error(), Cause::Second);

    Result<void, Cause> done = Ok();
    Result<void, Cause> failed = Err(Cause::First);
    EXPECT_THROW((void)done.error(), std::logic_error);
    // A void result has no value to give; value() merely throws on failure and does nothing on
    // success.
    EXPECT_THROW(failed.value(), std::logic_error);
    EXPECT_NO_THROW(done.value());
}

TEST(Result, VoidSuccessAndFailure) {
    // Default construction counts as success, so a void function can return an empty result when
    // all went well.
    const Result<void, Cause> by_default;
    const Result<void, Cause> done = Ok();
    const Result<void, Cause> failed = Err(Cause::Second);
    EXPECT_TRUE(by_default.ok());
    EXPECT_TRUE(done.ok());
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), Cause::Second);
}

TEST(Result, MoveOnlyValueIsMovedOutWhole) {
    Result<std::unique_ptr<int>, Cause> held = std::make_unique<int>(5);
    ASSERT_TRUE(held.ok());
    // A unique_ptr cannot be copied, so this line compiles only because value() on an rvalue hands
    // the pointer on by move.
    std::unique_ptr<int> taken = std::move(held).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);

    // A hundred characters are more than common libraries keep inside the string object, so the
    // move concerns a heap buffer.
    Result<std::string, std::string> error = Err(std::string(100, 'e'));
    std::string moved = std::move(error).error();
    EXPECT_EQ(moved.size(), 100u);
}

}  // namespace
}  // namespace plinkqv
