/*
 * Keeps a component's callbacks in step with its enabled flag, its object's activity and any
 * pending destruction. Changes end up in Refresh, which compares the wanted state with awoken_ and
 * live_ and calls only what is due; routines are passed on to the current world.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

Component::~Component() {
    if (World::HasCurrent()) World::Current().routines().StopAll(*this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Refresh();
}

void Component::Refresh() {
    // Before Attach sets the object, SetEnabled only stores the flag; Attach refreshes later.
    if (!gameObject_) return;
    World& world = World::Current();
    const bool active = gameObject_->activeInHierarchy();
    if (world.AwakeSuspended()) {
        world.QueueAwake(this);
        return;
    }
    if (!awoken_ && active && !destroying_) {
        // Set before the callback, so a Refresh from inside Awake can't run it twice; live_
        // follows the same rule.
        awoken_ = true;
        Awake();
    }
    // Activity is read again because Awake may have changed it.
    const bool shouldBeLive =
        awoken_ && enabled_ && gameObject_->activeInHierarchy() && !destroying_ && !destroyRequested_;
    if (shouldBeLive && !live_) {
        live_ = true;
        world.BecameLive(this);
        OnEnable();
    } else if (!shouldBeLive && live_) {
        live_ = false;
        world.BecameIdle(this);
        OnDisable();
    }
}

void Component::WakeLateUpdate() {
    if (!noLateUpdate_) return;
    noLateUpdate_ = false;
    if (live_) World::Current().ResumeLateUpdate(this);  // an idle one is listed when it becomes live
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy() || destroying_) {
        Log::Error("Routine couldn't be started because the game object '{}' is inactive!",
                   gameObject_->name);
        return {};
    }
    return World::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    World::Current().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    World::Current().routines().StopAll(*this);
}

}  // namespace Engine
