#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace Engine

namespace Core::Managers {
class PlatformManager;
struct GiftItem;
}  // namespace Core::Managers

namespace Core::Models {

// The box on a gift platform: walking through it grants its shop item's effect for the level.
class GiftBox : public Engine::Component {
public:
    std::shared_ptr<Managers::GiftItem> accessoryTabElementSO;  // empty when the shop had nothing to give
    Engine::Ref<Engine::MeshRenderer> boxMeshRenderer;
    Engine::Ref<Engine::ParticleSystem> particleSystem;
    Engine::Ref<Managers::PlatformManager> giftBoxController;
    bool collided = false;

    void SetElement(std::shared_ptr<Managers::GiftItem> item, Managers::PlatformManager* boxController);
    void Collide();
    Engine::Routine PlayParticleAndDisableAfter(float disableDelay);
};

}  // namespace Core::Models
