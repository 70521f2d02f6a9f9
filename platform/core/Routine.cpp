/*
 * Implements the suspension side of routines: each awaiter records in the promise what the routine
 * waits for, and awaiting a Routine runs it as a child. A Routine owns its coroutine frame and
 * destroys it unless Release has handed it over.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// An empty or finished routine is skipped without suspending, so await_suspend has a handle to
// work with.
bool Routine::await_ready() const noexcept { return !handle_ || handle_.done(); }

bool Routine::await_suspend(Handle parent) {
    handle_.promise().parent = parent;
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = handle_;
    parent.promise().frame = Time::frameCount();
    // The parent's wait is recorded before the child runs. A child that finishes without
    // suspending has it cleared again, and returning false continues the parent at once, in the
    // same frame.
    handle_.resume();
    if (handle_.done()) {
        parent.promise().wait = WaitKind::None;
        parent.promise().child = {};
        return false;
    }
    return true;
}

// Logs the exception and swallows it, so the coroutine still reaches its final suspend and counts
// as done.
void RoutinePromise::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

namespace {
void Mark(Routine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = Time::frameCount();
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Mark(h, WaitKind::ScaledTime);
    h.promise().until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Mark(h, WaitKind::RealTime);
    h.promise().until = Time::realtimeAsDouble() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { Mark(h, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const { Mark(h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) {
    Mark(h, WaitKind::Until);
    h.promise().predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    Mark(h, WaitKind::Until);
    auto p = std::move(predicate);
    // Stored negated, so both predicate waits share the Until kind and end when the stored
    // predicate is true.
    h.promise().predicate = [p = std::move(p)] { return !p(); };
}

bool RoutineHandle::IsRunning() const { return World::HasCurrent() && World::Current().routines().IsRunning(*this); }

}  // namespace Engine
