#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;

// A behaviour attached to a game object. The engine calls, in this order over a component's life:
// Awake (when its object is first active), OnEnable, Start (before its first Update), Update and
// LateUpdate every frame while active and enabled, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults tell the world the component has no such step, so it stops calling them.
    // Overrides therefore never call Component::Update or Component::LateUpdate.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    bool IsDestroyRequested() const { return destroyRequested_; }
    bool HasStarted() const { return started_; }

protected:
    // For a LateUpdate that has nothing to do until one of the component's own calls gives it work:
    // called from inside LateUpdate, it takes the component off the world's per-frame list;
    // WakeLateUpdate, from whatever gives it work again, puts it back for the next LateUpdate round.
    void SleepLateUpdate() { noLateUpdate_ = true; }
    void WakeLateUpdate();

private:
    friend class GameObject;
    friend class World;
    // Brings the Awake/OnEnable/OnDisable state in line with the object's activity.
    void Refresh();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    bool queuedAwake_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    size_t updateIndex_ = 0;  // slot in the world's list of all components
    uint64_t serial_ = 0;     // creation order, never reused
};

}  // namespace Engine

#include "platform/core/GameObject.h"
