/*
 * Carries either success or an error text as a return value, built only through Ok and Fail.
 * Callers test ok() before reading the value, because dereferencing an empty optional is
 * undefined; error() can be read at any time and is empty on success.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Engine {

// A value or an error text; decoders of outside input return this instead of throwing.
template <typename T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value)); }
    static Result Fail(std::string error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    // Lets a temporary Result give up its value by move, which also works for move-only types.
    T&& value() && { return std::move(*value_); }
    const T& operator*() const& { return *value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    Result() = default;
    explicit Result(T value) : value_(std::move(value)) {}
    std::optional<T> value_;
    std::string error_;
};

// The error-or-nothing form.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string error) {
        Status s;
        s.error_ = std::move(error);
        // Failure rests on this flag, so an empty error text still counts as a failure.
        s.ok_ = false;
        return s;
    }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace Engine
