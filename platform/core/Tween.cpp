/*
 * Animates values over time, with states and callbacks in parallel arrays and Tween handles that
 * name an entry by slot and id. New tweens enter pending lists; Update merges them, steps the live
 * ones and compacts the retired ones away. Step counts down the delay, Begin reads the start value
 * when play starts, ValueAt eases and Write applies the result, and AdvanceLegs and Finish handle
 * loop ends. Retiring just marks an entry, because callbacks may kill or create tweens while the
 * arrays are walked. The Tweens functions work on the current World's manager.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Engine {

namespace {

// Frame steps summed up can land a hair short of an exact duration or delay.
constexpr double TimeEpsilon = 1e-5;
// Caps the loops one step may skip, so a near-zero duration cannot overflow the count.
constexpr double MaxLegsPerStep = 1e12;

// Unique across worlds, so a handle from a torn-down world never names a tween of the next one.
uint64_t g_nextTweenId = 1;

glm::quat ToQuat(const glm::vec4& v) {
    return TweenValueTraits<glm::quat>::Unpack(v);
}
glm::vec4 FromQuat(const glm::quat& q) {
    return TweenValueTraits<glm::quat>::Pack(q);
}

glm::vec4 Mix(TweenValueKind kind, const glm::vec4& from, const glm::vec4& to, float t) {
    // The exact ends are returned as stored, so a finished tween lands on its target without
    // rounding error. Other values of t, including those outside 0 to 1, go through the formula.
    if (t == 0.0f) return from;
    if (t == 1.0f) return to;
    if (kind == TweenValueKind::Quat)
        return FromQuat(glm::normalize(glm::slerp(ToQuat(from), ToQuat(to), t)));
    return from + (to - from) * t;
}

// Rotation q applied n times, through its angle so that huge counts cost nothing.
glm::quat Power(const glm::quat& q, int64_t n) {
    const glm::quat unit = glm::normalize(q);
    const float angle = glm::angle(unit);
    // A rotation this small has no dependable axis, so it counts as none.
    if (angle < 1e-7f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // A quaternion returns to the same sign after two full turns, hence 4 pi and not 2 pi. A 90
    // degree step taken 10 times is 900 degrees, which reduces to 180.
    const double total =
        std::fmod(static_cast<double>(angle) * static_cast<double>(n), 4.0 * glm::pi<double>());
    return glm::angleAxis(static_cast<float>(total), glm::axis(unit));
}

Transform& AsTransform(Object* o) {
    return *static_cast<Transform*>(o);
}

}  // namespace

// ---- handle ----

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this)) {
            t.state->ease = ease;
            t.state->overshoot = overshoot;
        }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The delay is used up before the start, so a change after that is ignored.
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this); t && !t.state->started) t.state->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this)) {
            // Any negative count means endless and is stored as -1; 0 is raised to 1, so a tween
            // plays at least once.
            t.state->loops = loops < 0 ? -1 : std::max(1, loops);
            t.state->loopType = type;
        }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this)) t.state->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this)) {
            TweenManager::State& s = *t.state;
            s.target = target;
            // A channel checks its transform every step anyway; a second lookup of the same object is waste.
            const bool isBinding = s.channel != TweenChannel::Custom && target.Slot() == s.binding.Slot() &&
                                   target.Get() == s.binding.Get();
            // Slot 0 stands for no target, and the tween then isn't tied to one. With a nonzero
            // slot, the tween retires once the object is gone.
            s.checkTarget = target.Slot() != 0 && !isBinding;
        }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this); t && !t.state->started) t.callbacks->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this)) {
            t.state->hasOnUpdate = static_cast<bool>(callback);
            t.callbacks->onUpdate = std::move(callback);
            // Lets NotifyUpdate see that the callback was replaced during its own call.
            ++t.callbacks->onUpdateVersion;
        }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this)) t.callbacks->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this)) t.state->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto* m = Tweens::Manager())
        if (auto t = m->Locate(*this)) t.state->paused = false;
    return *this;
}

// With complete, the value jumps to its end and the remaining callbacks fire; without it, the
// value stays where it is and OnComplete is not called.
void Tween::Kill(bool complete) {
    auto* m = Tweens::Manager();
    if (!m) return;
    auto t = m->Locate(*this);
    if (!t) return;
    if (complete)
        m->Complete(*t.state, *t.callbacks);
    else
        m->Retire(*t.state);
}

bool Tween::IsActive() const {
    auto* m = Tweens::Manager();
    return m && m->Locate(*this);
}

bool Tween::IsPlaying() const {
    auto* m = Tweens::Manager();
    if (!m) return false;
    auto t = m->Locate(*this);
    // Still false while the delay runs, although IsActive is already true.
    return t && t.state->started && !t.state->paused;
}

float Tween::Elapsed(bool includeLoops) const {
    auto* m = Tweens::Manager();
    if (!m) return 0.0f;
    auto t = m->Locate(*this);
    if (!t || !t.state->started) return 0.0f;
    const TweenManager::State& s = *t.state;
    double elapsed = s.position;
    // With a duration of 2 s, two finished loops and a position of 0.5 s, this gives 4.5 s. The
    // delay is not counted.
    if (includeLoops) elapsed += static_cast<double>(s.completedLoops) * s.duration;
    return static_cast<float>(elapsed);
}

float Tween::Duration(bool includeLoops) const {
    auto* m = Tweens::Manager();
    if (!m) return 0.0f;
    auto t = m->Locate(*this);
    if (!t) return 0.0f;
    if (!includeLoops) return t.state->duration;
    if (t.state->loops < 0) return std::numeric_limits<float>::infinity();
    return t.state->duration * static_cast<float>(t.state->loops);
}

// ---- manager ----

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// The id decides whether a handle is still valid, since slots are reused by later tweens. The
// pointers lead into the arrays, so they must not be kept past a call that adds, merges or
// compacts tweens.
TweenManager::Located TweenManager::Locate(const Tween& handle) {
    if (handle.id_ == 0 || handle.slot_ >= slots_.size()) return {};
    const Slot& slot = slots_[handle.slot_];
    if (slot.id != handle.id_) return {};
    if (slot.pending) return {&pendingStates_[slot.index], &pendingCallbacks_[slot.index]};
    return {&states_[slot.index], &callbacks_[slot.index]};
}

Tween TweenManager::Insert(State state, Callbacks callbacks) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    const uint64_t id = g_nextTweenId++;
    // The index refers to the pending list until MergePending moves the entry and rewrites it. The
    // handle holds just slot and id, so it survives that move.
    slots_[slot] = {id, static_cast<uint32_t>(pendingStates_.size()), true};
    state.slot = slot;
    pendingStates_.push_back(std::move(state));
    pendingCallbacks_.push_back(std::move(callbacks));
    ++live_;
    return Tween(slot, id);
}

// The start value is not read here but in Begin, so a delayed tween starts from whatever the value
// is by then. A negative duration becomes 0.
Tween TweenManager::Add(TweenValueKind kind, std::function<glm::vec4()> getter,
                        std::function<void(const glm::vec4&)> setter, const glm::vec4& endValue,
                        float duration, Ref<Object> target) {
    State s;
    s.kind = kind;
    s.to = endValue;
    s.duration = std::max(0.0f, duration);
    s.target = target;
    s.checkTarget = target.Slot() != 0;
    Callbacks c;
    c.getter = std::move(getter);
    c.setter = std::move(setter);
    return Insert(std::move(s), std::move(c));
}

Tween TweenManager::Add(TweenChannel channel, Transform& transform, const glm::vec4& endValue,
                        float duration) {
    State s;
    switch (channel) {
        case TweenChannel::Position:
        case TweenChannel::LocalPosition:
        case TweenChannel::LocalScale:
            s.kind = TweenValueKind::Vec3;
            break;
        case TweenChannel::Rotation:
        case TweenChannel::LocalRotation:
            s.kind = TweenValueKind::Quat;
            break;
        case TweenChannel::LocalPositionX:
        case TweenChannel::LocalPositionY:
        case TweenChannel::LocalPositionZ:
            s.kind = TweenValueKind::Float;
            break;
        case TweenChannel::Custom:
            return {};  // needs a getter and setter
    }
    s.channel = channel;
    s.to = endValue;
    s.duration = std::max(0.0f, duration);
    s.binding = &transform;
    // Set so that Kill by target finds the tween. checkTarget stays off because the binding to the
    // same object is already checked.
    s.target = &transform;
    return Insert(std::move(s), {});
}

// A target that is gone ends any tween that checks it, and a channel tween also needs its bound
// transform.
bool TweenManager::Alive(const State& s) const {
    if (s.checkTarget && !s.target) return false;
    return s.channel == TweenChannel::Custom || s.binding;
}

// Clearing the slot's id makes the handles stale at once, and the slot can be reused right away.
// The entry stays in its array until Compact or MergePending drops it, so neither may touch the
// slot of a dead state. A second call does nothing, which keeps live_ and freeSlots_ correct.
void TweenManager::Retire(State& s) {
    if (s.dead) return;
    s.dead = true;
    slots_[s.slot].id = 0;
    freeSlots_.push_back(s.slot);
    --live_;
    needsCompact_ = true;
}

// Runs user code with depth_ raised, so a nested Update returns at once and a nested Clear just
// marks tweens. False means that the callback threw and the tween is now retired.
template <typename F>
bool TweenManager::Call(State& s, F&& fn) {
    ++depth_;
    bool ok = true;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("Tween stopped by an exception in its callback: {}", e.what());
        ok = false;
    } catch (...) {
        Log::Error("Tween stopped by an unknown exception in its callback");
        ok = false;
    }
    --depth_;
    // A throwing callback would throw again next frame; stop the tween instead.
    if (!ok) Retire(s);
    return ok;
}

bool TweenManager::Read(State& s, Callbacks& c, glm::vec4& out) {
    if (s.channel == TweenChannel::Custom) {
        if (!c.getter) {
            // Without a getter the start equals the end, so a plain tween holds that value
            // throughout.
            out = s.to;
            return true;
        }
        return Call(s, [&] { out = c.getter(); });
    }
    Object* bound = s.binding.Get();
    if (!bound) {
        Retire(s);
        return false;
    }
    Transform& t = AsTransform(bound);
    switch (s.channel) {
        case TweenChannel::Position:
            out = glm::vec4(t.position(), 0.0f);
            break;
        case TweenChannel::LocalPosition:
            out = glm::vec4(t.localPosition, 0.0f);
            break;
        case TweenChannel::LocalPositionX:
            // Single-axis values travel in x whichever axis they belong to, and Write takes them
            // from v.x. The other axes are left alone, so tweens on X and Y of one transform can
            // run together.
            out = {t.localPosition.x, 0.0f, 0.0f, 0.0f};
            break;
        case TweenChannel::LocalPositionY:
            out = {t.localPosition.y, 0.0f, 0.0f, 0.0f};
            break;
        case TweenChannel::LocalPositionZ:
            out = {t.localPosition.z, 0.0f, 0.0f, 0.0f};
            break;
        case TweenChannel::Rotation:
            out = FromQuat(t.rotation());
            break;
        case TweenChannel::LocalRotation:
            out = FromQuat(t.localRotation);
            break;
        case TweenChannel::LocalScale:
            out = glm::vec4(t.localScale, 0.0f);
            break;
        case TweenChannel::Custom:
            break;
    }
    return true;
}

// False means that the tween was retired here, because its object is gone or its setter threw;
// callers then stop and fire no further callbacks.
bool TweenManager::Write(State& s, Callbacks& c, const glm::vec4& v) {
    if (s.channel == TweenChannel::Custom) {
        if (!c.setter) return true;
        return Call(s, [&] { c.setter(v); });
    }
    Object* bound = s.binding.Get();
    if (!bound) {
        Retire(s);
        return false;
    }
    Transform& t = AsTransform(bound);
    switch (s.channel) {
        case TweenChannel::Position:
            t.SetPosition(glm::vec3(v));
            break;
        case TweenChannel::LocalPosition:
            t.localPosition = glm::vec3(v);
            break;
        case TweenChannel::LocalPositionX:
            t.localPosition.x = v.x;
            break;
        case TweenChannel::LocalPositionY:
            t.localPosition.y = v.x;
            break;
        case TweenChannel::LocalPositionZ:
            t.localPosition.z = v.x;
            break;
        case TweenChannel::Rotation:
            t.SetRotation(ToQuat(v));
            break;
        case TweenChannel::LocalRotation:
            t.localRotation = ToQuat(v);
            break;
        case TweenChannel::LocalScale:
            t.localScale = glm::vec3(v);
            break;
        case TweenChannel::Custom:
            break;
    }
    return true;
}

void TweenManager::NotifyUpdate(State& s, Callbacks& c) {
    if (!s.hasOnUpdate || s.dead) return;
    // Run a local copy: the callback may replace or clear itself, which would free the running closure.
    const uint32_t version = c.onUpdateVersion;
    auto fn = std::exchange(c.onUpdate, nullptr);
    if (!fn) return;
    Call(s, fn);
    // Put back unless the callback set another one or cleared itself, both of which raise the
    // version, or the tween ended during the call.
    if (c.onUpdateVersion == version && !s.dead) c.onUpdate = std::move(fn);
}

bool TweenManager::Begin(State& s, Callbacks& c) {
    // Set before OnStart runs, so the callback already sees the tween as playing and can't change
    // its delay.
    s.started = true;
    if (c.onStart) {
        auto fn = std::exchange(c.onStart, nullptr);
        if (!Call(s, fn) || s.dead) return false;
    }
    if (!Alive(s)) {  // OnStart may have destroyed the target
        Retire(s);
        return false;
    }
    // Read after OnStart, so a value that the callback sets becomes the starting point.
    if (!Read(s, c, s.from)) return false;
    if (s.kind == TweenValueKind::Quat) {
        const glm::quat from = ToQuat(s.from);
        glm::quat to = ToQuat(s.to);
        if (glm::dot(from, to) < 0.0f) to = -to;  // same rotation, shortest way
        s.to = FromQuat(to);
        // The rotation that takes from to to when applied on the left; AdvanceLegs repeats it for
        // each incremental loop.
        s.change = FromQuat(glm::normalize(to * glm::inverse(from)));
    } else {
        s.change = s.to - s.from;
    }
    return !s.dead;
}

// Counts finished loops, and for incremental tweens moves both ends along. Going from 0 to 10,
// three legs at once give 30 to 40. Other loop types keep their ends, and a count of zero or less
// is ignored.
void TweenManager::AdvanceLegs(State& s, int64_t legs) {
    if (legs <= 0) return;
    s.completedLoops += legs;
    if (s.loopType != LoopType::Incremental) return;
    if (s.kind == TweenValueKind::Quat) {
        const glm::quat step = ToQuat(s.change);
        // A single leg starts exactly where the last one ended; several legs are jumped in one go
        // through Power.
        const glm::quat from = legs == 1 ? ToQuat(s.to) : glm::normalize(Power(step, legs) * ToQuat(s.from));
        s.from = FromQuat(from);
        s.to = FromQuat(glm::normalize(step * from));
    } else {
        s.from += s.change * static_cast<float>(legs);
        s.to = s.from + s.change;
    }
}

glm::vec4 TweenManager::ValueAt(const State& s, float progress) const {
    // Odd loops of a yoyo run backwards: a progress of 0.25 in the second loop evaluates the ease
    // at 0.75, so the way back mirrors the way out.
    const bool backwards = s.loopType == LoopType::Yoyo && (s.completedLoops & 1) != 0;
    const float eased = Evaluate(s.ease, backwards ? 1.0f - progress : progress, s.overshoot);
    return Mix(s.kind, s.from, s.to, eased);
}

// Lands on the end of the current loop, then fires the last OnUpdate and OnComplete.
void TweenManager::Finish(State& s, Callbacks& c) {
    // The end depends on the loop: a yoyo of two loops finishes back at its start value. If the
    // write fails, no final callbacks fire.
    if (!Write(s, c, ValueAt(s, 1.0f))) return;
    s.position = s.duration;
    // Retired before the callbacks, so inside OnComplete the handle is inactive and killing the
    // same tween does nothing.
    Retire(s);
    auto onUpdate = std::exchange(c.onUpdate, nullptr);
    auto onComplete = std::exchange(c.onComplete, nullptr);
    if (onUpdate) Call(s, onUpdate);
    if (onComplete) Call(s, onComplete);
}

void TweenManager::Complete(State& s, Callbacks& c) {
    if (s.dead) return;
    if (!Alive(s)) return Retire(s);
    // A tween that is still waiting skips the rest of its delay but begins properly, so OnStart
    // fires and the start value is known.
    if (!s.started && !Begin(s, c)) return;
    // Leaves the last loop to Finish: with 5 loops and 1 completed, it advances 3. An endless
    // tween just ends its current loop.
    if (s.loops > 0) AdvanceLegs(s, s.loops - 1 - s.completedLoops);
    Finish(s, c);
}

void TweenManager::Step(State& s, Callbacks& c, double dt) {
    if (s.checkTarget && !s.target) return Retire(s);
    if (!s.started) {
        if (s.delayLeft > dt + TimeEpsilon) {
            s.delayLeft -= dt;
            return;
        }
        // With 0.010 s of delay left and a 0.016 s frame, the tween plays its first 0.006 s now.
        dt = std::max(0.0, dt - s.delayLeft);  // the rest of the frame counts as play time
        s.delayLeft = 0.0;
        if (!Alive(s)) return Retire(s);  // no OnStart for a tween whose object is gone
        // A tween paused in OnStart stays at position 0 and drops the rest of this frame.
        if (!Begin(s, c) || s.paused) return;
    }
    // position is the time inside the current loop, not since the start.
    s.position += dt;
    if (s.duration > 0.0f && s.position + TimeEpsilon < s.duration) {
        if (Write(s, c, ValueAt(s, static_cast<float>(s.position / s.duration)))) NotifyUpdate(s, c);
        return;
    }
    // One or more loops ended in this step; the time past the end carries into the next loop.
    const bool forever = s.loops < 0;
    // Includes the current loop. It can be zero or less if SetLoops lowered the count midway; the
    // tween then finishes in this step.
    const int64_t legsLeft = forever ? std::numeric_limits<int64_t>::max() : s.loops - s.completedLoops;
    int64_t ended = 1;
    // A 0.5 s loop at position 1.3 has ended 2 loops and carries 0.3 s on. With zero duration, a
    // finite tween ends all its loops at once, while an endless one ends a single loop per step.
    if (s.duration > 0.0f)
        ended = static_cast<int64_t>(
            std::min(MaxLegsPerStep, std::floor((s.position + TimeEpsilon) / s.duration)));
    else if (!forever)
        ended = legsLeft;
    // Finish plays out the last loop itself, so one leg fewer is advanced.
    if (ended >= legsLeft) {
        AdvanceLegs(s, legsLeft - 1);
        Finish(s, c);
        return;
    }
    AdvanceLegs(s, ended);
    // The tolerance can count a loop as ended slightly early, which would leave a tiny negative
    // rest; the clamp removes it.
    s.position =
        s.duration > 0.0f ? std::max(0.0, s.position - static_cast<double>(ended) * s.duration) : 0.0;
    const float progress = s.duration > 0.0f ? static_cast<float>(s.position / s.duration) : 1.0f;
    if (Write(s, c, ValueAt(s, progress))) NotifyUpdate(s, c);
}

void TweenManager::MergePending() {
    for (size_t i = 0; i < pendingStates_.size(); ++i) {
        State& s = pendingStates_[i];
        // Killed before its first step. Its slot may already belong to another tween, so it must
        // not be rewritten.
        if (s.dead) continue;
        slots_[s.slot] = {slots_[s.slot].id, static_cast<uint32_t>(states_.size()), false};
        states_.push_back(std::move(s));
        callbacks_.push_back(std::move(pendingCallbacks_[i]));
    }
    pendingStates_.clear();
    pendingCallbacks_.clear();
}

// Slides the live entries down over the dead ones, keeping their order and moving both arrays
// alike. It runs after the update loop, whose indices would otherwise shift.
void TweenManager::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    size_t w = 0;
    for (size_t r = 0; r < states_.size(); ++r) {
        if (states_[r].dead) continue;
        if (w != r) {
            states_[w] = std::move(states_[r]);
            callbacks_[w] = std::move(callbacks_[r]);
        }
        // Each slot must follow its entry to the new place, or handles would reach the wrong
        // tween.
        slots_[states_[w].slot].index = static_cast<uint32_t>(w);
        ++w;
    }
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(w), states_.end());
    callbacks_.erase(callbacks_.begin() + static_cast<std::ptrdiff_t>(w), callbacks_.end());
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (depth_ > 0) return;  // a callback driving the frame again; the outer pass is still running
    if (!pendingStates_.empty()) MergePending();
    ++depth_;
    // Tweens created from here on wait in the pending list, so the array stays put under the loop.
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        State& s = states_[i];
        // Tweens killed by an earlier callback in this same pass are skipped here.
        if (s.dead || s.paused) continue;
        Step(s, callbacks_[i], s.unscaled ? unscaledDeltaTime : deltaTime);
    }
    --depth_;
    Compact();
}

template <typename Visit>
void TweenManager::ForEachLive(Visit&& visit) {
    // Index loops with the sizes taken first: completing a tween may add new ones.
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i)
        if (!states_[i].dead) visit(states_[i], callbacks_[i]);
    // Pending tweens are visited too, so one created this frame can be killed before it ever
    // steps.
    const size_t p = pendingStates_.size();
    for (size_t i = 0; i < p; ++i)
        if (!pendingStates_[i].dead) visit(pendingStates_[i], pendingCallbacks_[i]);
}

int TweenManager::Kill(Ref<Object> target, bool complete) {
    const Object* object = target.Get();
    // A null target, or one whose object is gone, matches nothing; tweens without a target are
    // never hit by it.
    if (!object) return 0;
    int killed = 0;
    ForEachLive([&](State& s, Callbacks& c) {
        if (s.target.Slot() != target.Slot() || s.target.Get() != object) return;
        ++killed;
        if (complete)
            Complete(s, c);
        else
            Retire(s);
    });
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    ForEachLive([&](State& s, Callbacks& c) {
        ++killed;
        if (complete)
            Complete(s, c);
        else
            Retire(s);
    });
    return killed;
}

void TweenManager::Clear() {
    if (depth_ > 0) {  // called back from a tween: the arrays are in use, so only mark
        KillAll(false);
        return;
    }
    states_.clear();
    callbacks_.clear();
    pendingStates_.clear();
    pendingCallbacks_.clear();
    // Slots start again from 0, but ids keep growing, so handles from before don't match the
    // tweens that reuse them.
    slots_.clear();
    freeSlots_.clear();
    live_ = 0;
    needsCompact_ = false;
}

// ---- shortcuts ----

namespace Tweens {

// Null without a current World, which turns the handle methods and shortcuts into calls without
// effect.
TweenManager* Manager() {
    return World::HasCurrent() ? &World::Current().tweens() : nullptr;
}

namespace {
Tween AddChannel(TweenChannel channel, Transform& transform, const glm::vec4& end, float duration) {
    TweenManager* manager = Manager();
    // An empty handle has id 0, which Locate rejects, so callers can chain setters on it without a
    // check.
    return manager ? manager->Add(channel, transform, end, duration) : Tween();
}
}  // namespace

Tween Move(Transform& transform, const glm::vec3& position, float duration) {
    return AddChannel(TweenChannel::Position, transform, glm::vec4(position, 0.0f), duration);
}
Tween LocalMove(Transform& transform, const glm::vec3& localPosition, float duration) {
    return AddChannel(TweenChannel::LocalPosition, transform, glm::vec4(localPosition, 0.0f), duration);
}
Tween LocalMoveX(Transform& transform, float x, float duration) {
    return AddChannel(TweenChannel::LocalPositionX, transform, {x, 0.0f, 0.0f, 0.0f}, duration);
}
Tween LocalMoveY(Transform& transform, float y, float duration) {
    return AddChannel(TweenChannel::LocalPositionY, transform, {y, 0.0f, 0.0f, 0.0f}, duration);
}
Tween LocalMoveZ(Transform& transform, float z, float duration) {
    return AddChannel(TweenChannel::LocalPositionZ, transform, {z, 0.0f, 0.0f, 0.0f}, duration);
}
// The angles become a quaternion, so the turn takes the shortest way: from 0 to 350 degrees goes
// 10 degrees back, and full turns are lost.
Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return AddChannel(TweenChannel::Rotation, transform, FromQuat(EulerToQuat(eulerDegrees)), duration);
}
Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return AddChannel(TweenChannel::LocalRotation, transform, FromQuat(EulerToQuat(eulerDegrees)), duration);
}
Tween Scale(Transform& transform, const glm::vec3& localScale, float duration) {
    return AddChannel(TweenChannel::LocalScale, transform, glm::vec4(localScale, 0.0f), duration);
}
Tween Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, glm::vec3(uniformScale), duration);
}

int Kill(Ref<Object> target, bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->KillAll(complete) : 0;
}

}  // namespace Tweens

}  // namespace Engine
