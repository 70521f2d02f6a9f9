#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace Engine {

class Transform;
class TweenManager;

enum class LoopType : uint8_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards; each leg counts as one loop
    Incremental,  // every loop starts where the last one ended and moves by the same change
};

// Handle to a running tween. Copies name the same tween; a handle outlives its tween safely, and every
// call on a dead or default-constructed handle does nothing.
//   Tweens::LocalMoveY(card.transform(), 2.0f, 0.4f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = DefaultEaseOvershoot);
    // Only before the tween has started; replaces what is left of the current delay.
    Tween& SetDelay(float seconds);
    // loops counts plays in total (1 = once); -1 or any negative number repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time, so it keeps moving while the game is paused through timeScale.
    Tween& SetUpdate(bool unscaledTime);
    // The tween dies silently, without callbacks, once target reads null.
    Tween& SetTarget(Ref<Object> target);
    // Fires once when the delay is over, just before the start value is read, so it may set that value.
    Tween& OnStart(std::function<void()> callback);
    // Fires after every value change, the last one included.
    Tween& OnUpdate(std::function<void()> callback);
    // Fires once after the last loop, or on Kill(true).
    Tween& OnComplete(std::function<void()> callback);
    Tween& Pause();
    Tween& Play();

    // complete: jump to the end value (the end of the last loop, or of the current one when looping for
    // ever) and fire OnComplete, after OnStart if still in its delay. Safe inside the tween's own callbacks.
    void Kill(bool complete = false);

    bool IsActive() const;   // neither finished nor killed
    bool IsPlaying() const;  // active, past its delay and not paused
    // Seconds played since the delay ended; includeLoops = false counts the current loop only.
    float Elapsed(bool includeLoops = true) const;
    // One loop's duration times the loops; infinite when looping for ever.
    float Duration(bool includeLoops = true) const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}

    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

// What a tween animates, packed into a vec4 so one code path runs every kind.
enum class TweenValueKind : uint8_t { Float, Int, Vec3, Quat, Color };

template <typename T>
struct TweenValueTraits;  // defined only for the kinds above

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind Kind = TweenValueKind::Float;
    static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValueTraits<int> {
    static constexpr TweenValueKind Kind = TweenValueKind::Int;
    static glm::vec4 Pack(int v) { return {static_cast<float>(v), 0.0f, 0.0f, 0.0f}; }
    static int Unpack(const glm::vec4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <>
struct TweenValueTraits<glm::vec3> {
    static constexpr TweenValueKind Kind = TweenValueKind::Vec3;
    static glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0f}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValueTraits<glm::quat> {
    static constexpr TweenValueKind Kind = TweenValueKind::Quat;
    static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return {v.w, v.x, v.y, v.z}; }
};
template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind Kind = TweenValueKind::Color;
    static glm::vec4 Pack(const Color& c) { return c.ToVec4(); }
    static Color Unpack(const glm::vec4& v) { return Color::FromVec4(v); }
};

template <typename T>
concept TweenValue = requires {
    TweenValueTraits<T>::Kind;
};

// Transform fields the shortcuts write directly, without a getter/setter pair.
enum class TweenChannel : uint8_t {
    Custom,
    Position,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Rotation,
    LocalRotation,
    LocalScale,
};

// Runs every tween of the World, once per frame after the routines. Tweens live in one array updated in
// place; new tweens wait in a side list until the next Update, so callbacks may create and kill tweens
// freely. Main thread only.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);
    void Clear();
    size_t Count() const { return live_; }

    // The generic entry behind Tweens::To; values travel packed as TweenValueTraits packs them.
    Tween Add(TweenValueKind kind, std::function<glm::vec4()> getter,
              std::function<void(const glm::vec4&)> setter, const glm::vec4& endValue, float duration,
              Ref<Object> target);
    // A tween writing one field of transform, which is also its target.
    Tween Add(TweenChannel channel, Transform& transform, const glm::vec4& endValue, float duration);

    // Returns how many tweens were killed.
    int Kill(Ref<Object> target, bool complete);
    int KillAll(bool complete);

private:
    friend class Tween;

    struct State {
        glm::vec4 from{0.0f};    // start of the current loop
        glm::vec4 to{0.0f};      // end of the current loop
        glm::vec4 change{0.0f};  // what one Incremental loop adds (a rotation for quaternions)
        double position = 0.0;   // seconds into the current loop
        double delayLeft = 0.0;
        int64_t completedLoops = 0;
        Ref<Object> target;
        Ref<Object> binding;  // the Transform a channel writes
        float duration = 0.0f;
        float overshoot = DefaultEaseOvershoot;
        int loops = 1;
        uint32_t slot = 0;
        Ease ease = Ease::OutQuad;
        TweenValueKind kind = TweenValueKind::Float;
        TweenChannel channel = TweenChannel::Custom;
        LoopType loopType = LoopType::Restart;
        bool started = false;
        bool paused = false;
        bool unscaled = false;
        bool dead = false;
        bool checkTarget = false;  // false when there is no target or it is the binding, checked anyway
        bool hasOnUpdate = false;
    };
    // Kept apart from State so the per-frame pass streams through less memory.
    struct Callbacks {
        std::function<glm::vec4()> getter;
        std::function<void(const glm::vec4&)> setter;
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        uint32_t onUpdateVersion = 0;
    };
    struct Slot {
        uint64_t id = 0;  // 0 = free
        uint32_t index = 0;
        bool pending = false;
    };
    struct Located {
        State* state = nullptr;
        Callbacks* callbacks = nullptr;
        explicit operator bool() const { return state != nullptr; }
    };

    Located Locate(const Tween& handle);
    Tween Insert(State state, Callbacks callbacks);
    void MergePending();
    void Compact();
    void Step(State& s, Callbacks& c, double dt);
    bool Begin(State& s, Callbacks& c);
    void AdvanceLegs(State& s, int64_t legs);
    glm::vec4 ValueAt(const State& s, float progress) const;
    bool Read(State& s, Callbacks& c, glm::vec4& out);
    bool Write(State& s, Callbacks& c, const glm::vec4& value);
    void NotifyUpdate(State& s, Callbacks& c);
    void Finish(State& s, Callbacks& c);
    void Complete(State& s, Callbacks& c);
    bool Alive(const State& s) const;
    void Retire(State& s);
    template <typename F>
    bool Call(State& s, F&& fn);
    template <typename Visit>
    void ForEachLive(Visit&& visit);

    std::vector<State> states_;
    std::vector<Callbacks> callbacks_;
    // Deques keep references stable while callbacks add tweens.
    std::deque<State> pendingStates_;
    std::deque<Callbacks> pendingCallbacks_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t live_ = 0;
    int depth_ = 0;  // > 0 while Update runs or user code is being called back
    bool needsCompact_ = false;
};

namespace Tweens {

// The current World's tween manager; null when no World exists.
TweenManager* Manager();

// Tweens any value through a getter/setter pair; the getter's return type picks the kind
// (float, int, glm::vec3, glm::quat or Color). An int is tweened as a float and written rounded.
//   Tweens::To(this, [this] { return label.alpha; }, [this](float a) { label.alpha = a; }, 0.0f, 0.25f);
template <typename Getter, typename Setter, typename V = std::decay_t<std::invoke_result_t<Getter&>>>
requires TweenValue<V> && std::invocable<Setter&, V> Tween To(Ref<Object> target, Getter getter,
                                                              Setter setter, std::type_identity_t<V> endValue,
                                                              float duration) {
    using Traits = TweenValueTraits<V>;
    TweenManager* manager = Manager();
    if (!manager) return {};
    return manager->Add(
        Traits::Kind, [g = std::move(getter)]() mutable { return Traits::Pack(g()); },
        [s = std::move(setter)](const glm::vec4& v) mutable { s(Traits::Unpack(v)); }, Traits::Pack(endValue),
        duration, target);
}

template <typename Getter, typename Setter, typename V = std::decay_t<std::invoke_result_t<Getter&>>>
requires TweenValue<V> && std::invocable<Setter&, V> Tween To(Getter getter, Setter setter,
                                                              std::type_identity_t<V> endValue,
                                                              float duration) {
    return To(Ref<Object>(), std::move(getter), std::move(setter), endValue, duration);
}

// Transform shortcuts; each targets the transform, so the tween dies with it. Rotations take Euler
// degrees and turn the shortest way.
Tween Move(Transform& transform, const glm::vec3& position, float duration);
Tween LocalMove(Transform& transform, const glm::vec3& localPosition, float duration);
Tween LocalMoveX(Transform& transform, float x, float duration);
Tween LocalMoveY(Transform& transform, float y, float duration);
Tween LocalMoveZ(Transform& transform, float z, float duration);
Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
Tween Scale(Transform& transform, const glm::vec3& localScale, float duration);
Tween Scale(Transform& transform, float uniformScale, float duration);

// Kills the tweens whose target is exactly this object (not its children or components); returns how many.
int Kill(Ref<Object> target, bool complete = false);
int KillAll(bool complete = false);

}  // namespace Tweens

}  // namespace Engine
