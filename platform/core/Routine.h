#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

class Component;
struct RoutinePromise;

// A timed sequence written as a C++20 coroutine:
//   Routine Blink() { co_await WaitForSeconds(0.35f); ...; co_await NextFrame(); }
// Started with Component::StartRoutine. Take parameters by value: the routine outlives the call.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting another routine runs it at once and continues when it has finished.
    bool await_ready() const noexcept;
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Until, Child };

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int64_t frame = 0;
    std::function<bool()> predicate;
    Routine::Handle child;
    Routine::Handle parent;
    bool failed = false;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Game time: scaled by Time::timeScale.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame; continues in the first frame where the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;
    // True while the routine has not finished and has not been stopped.
    bool IsRunning() const;

private:
    uint64_t id_ = 0;
};

}  // namespace Engine
