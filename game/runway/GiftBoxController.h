#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Core::Models {
class AccessoryTabElementSO;
}  // namespace Core::Models

namespace Core::Managers {


// Places a free-standing gift box on the gift levels; the level cycle does not use it.
class GiftBoxController : public Engine::Component {
public:
    Engine::Template giftboxPrefab;
    glm::vec3 giftboxOffset{0.0f};         // not used
    std::shared_ptr<Models::AccessoryTabElementSO> lastSO;      // not used
    Engine::Ref<Engine::GameObject> lastCreatedBox;
    static inline std::vector<int> giftboxLevels{5, 10, 15, 20};

    void CheckLevelAndCreateGiftBox();
};

}  // namespace Core::Managers
