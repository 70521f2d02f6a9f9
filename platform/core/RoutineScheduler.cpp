/*
 * Drives coroutines on behalf of components: Start runs a routine at once up to its first
 * suspension, and Tick later resumes those whose wait has ended. A record keeps just the root
 * handle; nested routines are reached through the promises, so Step descends to the innermost
 * child and Run climbs back through the parents as children finish. A stop that arrives while a
 * routine executes is flagged first and carried out when Run regains control. Emptied records stay
 * in the list until the sweep that ends a Tick.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {
// Accumulated frame steps can land a hair below an exact deadline.
constexpr double TimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& r : records_) DestroyFrame(*r);
    records_.clear();
}

// A coroutine must not be destroyed while it executes, so a running one is just marked and Run
// destroys it. The handle leaves the record before destroy(), so destructors in the frame that
// call Stop find nothing left to destroy.
void RoutineScheduler::DestroyFrame(Record& r) {
    r.stopRequested = true;
    if (r.root && !r.running) {
        auto h = std::exchange(r.root, {});
        h.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto record = std::make_unique<Record>();
    record->id = nextId_++;
    record->owner = &owner;
    record->ownerRaw = &owner;
    record->root = h;
    // The record lives on the heap, so this reference holds even if the routine starts others and
    // records_ grows.
    Record& r = *record;
    records_.push_back(std::move(record));
    Run(r, h);
    if (r.root && r.root.done()) DestroyFrame(r);
    return RoutineHandle(r.id);
}

void RoutineScheduler::Run(Record& r, Routine::Handle h) {
    r.running = true;
    h.resume();
    // A finished child hands control back to the routine that awaited it, in the same frame.
    while (h.done() && h.promise().parent && !r.stopRequested) {
        Routine::Handle parent = h.promise().parent;
        parent.promise().wait = WaitKind::None;
        // Without this reset, Step would descend into the finished child again.
        parent.promise().child = {};
        h = parent;
        h.resume();
    }
    r.running = false;
    if (r.stopRequested && r.root) {
        auto root = std::exchange(r.root, {});
        root.destroy();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& r : records_)
        if (r->id == handle.id()) {
            DestroyFrame(*r);
            return;
        }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& r : records_)
        if (r->ownerRaw == &owner) DestroyFrame(*r);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& r : records_)
        if (r->id == handle.id()) return !r->stopRequested && r->root && !r->root.done();
    return false;
}

bool RoutineScheduler::IsDue(const RoutinePromise& p, bool endOfFrame) const {
    // Skips the frame check below: a wait begun in frame 10 can end in frame 10's own end-of-frame
    // pass.
    if (p.wait == WaitKind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    if (Time::frameCount() <= p.frame) return false;  // every wait lasts at least into the next frame
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::ScaledTime: return Time::timeAsDouble() + TimeEpsilon >= p.until;
        case WaitKind::RealTime: return Time::realtimeAsDouble() + TimeEpsilon >= p.until;
        case WaitKind::NextFrame: return true;
        case WaitKind::Until:
            try {
                return !p.predicate || p.predicate();
            } catch (const std::exception& e) {
                Log::Error("Routine wait condition failed: {}", e.what());
                return true;
            }
        default: return false;
    }
}

bool RoutineScheduler::Step(Record& r, bool endOfFrame) {
    Routine::Handle leaf = r.root;
    while (leaf.promise().wait == WaitKind::Child && leaf.promise().child) leaf = leaf.promise().child;
    if (leaf.done()) return true;
    if (!IsDue(leaf.promise(), endOfFrame)) return false;
    // Cleared before resuming, because the routine stores its next wait while it runs.
    leaf.promise().wait = WaitKind::None;
    leaf.promise().predicate = nullptr;
    Run(r, leaf);
    return true;
}

void RoutineScheduler::Tick(bool endOfFrame) {
    // Routines started during the pass already ran their first part in Start, so they are left for
    // the next Tick.
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        if (r.stopRequested || !r.root) continue;
        if (!r.owner) {  // owner gone without telling us
            DestroyFrame(r);
            continue;
        }
        Step(r, endOfFrame);
        if (r.root && r.root.done()) DestroyFrame(r);
    }
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const std::unique_ptr<Record>& r) { return !r->root && !r->running; }),
                   records_.end());
}

}  // namespace Engine
