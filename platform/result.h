#pragma once
// Result<T, E>: what an operation gives, or the cause of its failure.
//
//   Result<int, ParseError> Parse(...) { ... return 42; ... return Err(ParseError::Overflow); }
//   Result<void, SaveError> Save(...) { ... return Ok(); ... return Err(SaveError::Full); }
//
// A failure is only ever made through Err(e), and a plain value is never taken for one, so even a
// Result<int, int> or a Result<std::string, std::string> is never in doubt.
//
// Reading the side that a Result does not hold (value() of a failure, error() of a success) is a
// fault of the caller: it throws std::logic_error, in every build, instead of reading garbage.
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace plinkqv {

// The failure side of a Result, as made by Err().
template <typename E>
struct Failure {
    E error;
};

template <typename E>
constexpr Failure<std::decay_t<E>> Err(E&& error) {
    return Failure<std::decay_t<E>>{std::forward<E>(error)};
}

// The success of a Result<void, E>, as made by Ok().
struct Success {};
constexpr Success Ok() { return {}; }

namespace result_detail {

template <typename U>
inline constexpr bool kIsFailure = false;
template <typename E>
inline constexpr bool kIsFailure<Failure<E>> = true;

[[noreturn]] inline void NoValue() { throw std::logic_error("Result: value read from a failure"); }
[[noreturn]] inline void NoError() { throw std::logic_error("Result: error read from a success"); }

}  // namespace result_detail

template <typename T, typename E>
class [[nodiscard]] Result {
    static_assert(!std::is_reference_v<T> && !std::is_reference_v<E>, "Result holds values");
    static_assert(!std::is_void_v<E>, "a Result's error has a type");
    static_assert(!result_detail::kIsFailure<T> && !std::is_same_v<T, Success>);

public:
    using value_type = T;
    using error_type = E;

    // A value: anything T can be made from, except a Failure (that is an error) or a Success.
    template <typename U = T>
    requires(std::is_constructible_v<T, U&&> &&
             !result_detail::kIsFailure<std::remove_cvref_t<U>> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result> &&
             !std::is_same_v<std::remove_cvref_t<U>,
                             Success>) constexpr explicit(!std::is_convertible_v<U&&, T>)
        Result(U&& value)
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}

    // An error, from Err(e).
    template <typename G>
    requires std::is_constructible_v<E, G&&>
    constexpr explicit(!std::is_convertible_v<G&&, E>) Result(Failure<G> failure)
        : state_(std::in_place_index<1>, std::move(failure.error)) {}

    constexpr bool ok() const noexcept { return state_.index() == 0; }
    constexpr explicit operator bool() const noexcept { return ok(); }

    constexpr T& value() & {
        if (!ok()) result_detail::NoValue();
        return *std::get_if<0>(&state_);
    }
    constexpr const T& value() const& {
        if (!ok()) result_detail::NoValue();
        return *std::get_if<0>(&state_);
    }
    constexpr T&& value() && { return std::move(value()); }

    constexpr T& operator*() & { return value(); }
    constexpr const T& operator*() const& { return value(); }
    constexpr T&& operator*() && { return std::move(value()); }
    constexpr T* operator->() { return &value(); }
    constexpr const T* operator->() const { return &value(); }

    constexpr E& error() & {
        if (ok()) result_detail::NoError();
        return *std::get_if<1>(&state_);
    }
    constexpr const E& error() const& {
        if (ok()) result_detail::NoError();
        return *std::get_if<1>(&state_);
    }
    constexpr E&& error() && { return std::move(error()); }

private:
    std::variant<T, E> state_;
};

// A Result with nothing to give on success: made from Ok() (or {}) or from Err(e).
template <typename E>
class [[nodiscard]] Result<void, E> {
    static_assert(!std::is_reference_v<E> && !std::is_void_v<E>);

public:
    using value_type = void;
    using error_type = E;

    constexpr Result() noexcept = default;
    constexpr Result(Success) noexcept {}

    template <typename G>
    requires std::is_constructible_v<E, G&&>
    constexpr explicit(!std::is_convertible_v<G&&, E>) Result(Failure<G> failure)
        : error_(std::in_place, std::move(failure.error)) {}

    constexpr bool ok() const noexcept { return !error_.has_value(); }
    constexpr explicit operator bool() const noexcept { return ok(); }

    // Checks that this is a success.
    constexpr void value() const {
        if (!ok()) result_detail::NoValue();
    }

    constexpr E& error() & {
        if (ok()) result_detail::NoError();
        return *error_;
    }
    constexpr const E& error() const& {
        if (ok()) result_detail::NoError();
        return *error_;
    }
    constexpr E&& error() && { return std::move(error()); }

private:
    std::optional<E> error_;
};

}  // namespace plinkqv
