#pragma once

#include <string_view>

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
    // Tags of the runway's trigger zones (the gift box's is Constants::giftboxTag).
    static constexpr std::string_view PlatformStartTag = "platformStartColl";
    static constexpr std::string_view PlatformDashLineTag = "platformDashLine";
    static constexpr std::string_view PodiumStartTag = "podiumStart";
    static constexpr float SlowDownDuration = 2.0f;

    Engine::Ref<Managers::PlayerController> playerController;

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Core::Models
