#pragma once

#include "model/Failure.h"

#include <concepts>
#include <string>
#include <utility>
#include <variant>

namespace zarv {

/// The reason something failed, handed to a `Result`: `return Failed{"why"};` (a `Failure` of
/// no particular kind), `return Failed{systemFailure(...)}`.
template <class E = Failure> struct Failed { E reason; };
template <class E> Failed(E) -> Failed<E>;
Failed(const char*)->Failed<std::string>;

/// A value, or the reason there is none (a `Failure` unless told). The caller must look at it
/// before using the value.
template <class T, class E = Failure> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <class F>
    requires std::constructible_from<E, F> Result(Failed<F> failed)
        : state_(std::in_place_index<1>, std::move(failed.reason)) {}

    /// Whether there is a value.
    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    /// The value; only when `ok()`.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    /// Why there is no value; only when not `ok()`.
    const E& reason() const { return std::get<1>(state_); }
    E& reason() { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

/// Success, or the reason of a failure, for work that gives no value.
template <class E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F>
    requires std::constructible_from<E, F> Result(Failed<F> failed)
        : reason_(std::move(failed.reason)), failed_(true) {}

    [[nodiscard]] bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    /// Why it failed; only when not `ok()`.
    const E& reason() const { return reason_; }

private:
    E reason_{};
    bool failed_ = false;
};

/// What saving, writing and other work without a value answer.
using Done = Result<void>;

} // namespace zarv
