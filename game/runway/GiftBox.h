#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace Engine

namespace Core::Managers {
class PlatformManager;
}  // namespace Core::Managers

namespace Core::Models {

class AccessoryTabElementSO;

// The box on a gift platform, showing its shop item over it: walking through it wears the item's effect for
// the level and reserves the item.
class GiftBox : public Engine::Component {
public:
    std::shared_ptr<AccessoryTabElementSO> accessoryTabElementSO;  // empty when the shop had nothing to give
    Engine::Ref<Engine::MeshRenderer> boxMeshRenderer;
    Engine::Ref<Engine::ParticleSystem> particleSystem;
    Engine::Ref<Managers::PlatformManager> giftBoxController;
    bool collided = false;
    Engine::Ref<Engine::GameObject> collectable;  // the item shown over the box

    void SetElement(std::shared_ptr<AccessoryTabElementSO> item, Managers::PlatformManager* boxController);
    void Collide();
    Engine::Routine PlayParticleAndDisableAfter(float disableDelay);
};

}  // namespace Core::Models
