#pragma once

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {

class Collider;

// Components on a collider's object that want taps in the 3D scene implement this.
class IMouseUpAsButtonHandler {
public:
    virtual ~IMouseUpAsButtonHandler() = default;
    // A press went down and came up over this object's collider, with no interface element on top.
    virtual void OnMouseUpAsButton() = 0;
};

// Taps on scene objects: at each press and release, a ray from the main camera through the pointer finds
// the nearest collider; a release over the collider that took the press tells its object's handlers.
// Presses over the interface are the interface's.
class MouseEventSystem : public EngineSystem {
public:
    void Input() override;

private:
    Ref<Collider> pressed_;
};

// The collider under a screen point seen by the main camera; null when none (or no camera).
Collider* ColliderUnderScreenPoint(const glm::vec2& screenPoint);

MouseEventSystem& InstallMouseEvents(World& world);

}  // namespace Engine
