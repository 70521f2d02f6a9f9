#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Collider;
}  // namespace Engine

namespace Core::Managers {
class PlayerController;
}  // namespace Core::Managers

namespace Core::Models {

// Turns the runway's trigger zones into calls on the runway controller. Only the player's model keeps its
// capsule collider, so only it fires.
class CollisionListener : public Engine::Component {
public:
    Engine::Ref<Managers::PlayerController> playerController;

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Core::Models
