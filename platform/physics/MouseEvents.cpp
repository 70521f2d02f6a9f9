/*
 * Remembers the collider under the pointer when button 0 goes down, and tells the handlers on its
 * object when the button comes up over the same collider. An interface element under the pointer
 * at either moment prevents the tap.
 */
#include "platform/physics/MouseEvents.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Raycast.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

Collider* ColliderUnderScreenPoint(const glm::vec2& screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // The ray ends at the far clip plane, so colliders beyond the camera's view depth take no
    // taps.
    const auto hit = Raycast(ray.origin, ray.direction, camera->farClipPlane);
    return hit ? hit->collider.Get() : nullptr;
}

void MouseEventSystem::Input() {
    if (Input::GetMouseButtonDown(0)) {
        pressed_.Reset();
        if (!EventSystem::IsPointerOverGameObject()) pressed_ = ColliderUnderScreenPoint(Input::mousePosition());
    }
    if (!Input::GetMouseButtonUp(0) || !pressed_) return;
    Collider* pressed = pressed_.Get();
    // Cleared before any handler runs, so one press gives at most one tap.
    pressed_.Reset();
    if (EventSystem::IsPointerOverGameObject() || ColliderUnderScreenPoint(Input::mousePosition()) != pressed)
        return;
    for (Component* component : pressed->gameObject().GetComponents<Component>())
        if (auto* handler = dynamic_cast<IMouseUpAsButtonHandler*>(component)) handler->OnMouseUpAsButton();
}

MouseEventSystem& InstallMouseEvents(World& world) {
    // Installing twice returns the first system, so a tap is not reported double.
    if (auto* existing = world.GetSystem<MouseEventSystem>()) return *existing;
    auto system = std::make_unique<MouseEventSystem>();
    MouseEventSystem& ref = *system;
    world.AddSystem(std::move(system));
    return ref;
}

}  // namespace Engine
