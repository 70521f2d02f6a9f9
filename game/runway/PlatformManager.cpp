#include "game/runway/PlatformManager.h"

#include "game/judging/Podium.h"
#include "game/runway/GiftBox.h"
#include "game/runway/PlatformPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Core::Managers {

// Interim: plain parts and the podium, no gift platform or pull yet.
void PlatformManager::CreateNewPlatform(const Models::OutfitTemplate&, const std::vector<ClothingType>& clothingTypes) {
    if (Engine::GameObject* previous = lastCreatedPlatformParent.Get()) Engine::Destroy(previous);
    createdPlatformParts.clear();
    lastPodium.Reset();
    glm::vec3 p = initialPosTR ? initialPosTR->position() : glm::vec3(0.0f);
    Engine::GameObject* parent = Engine::GameObject::Create("PlatformParent");
    parent->transform().SetPosition({0.0f, -0.05f, 0.0f});
    lastCreatedPlatformParent = parent;
    for (size_t i = 0; i < clothingTypes.size() && i < 4; ++i) {
        if (!platformPartNormal) break;
        Engine::GameObject* part = Engine::Instantiate(platformPartNormal, &parent->transform());
        part->name = "PlatformPart" + std::to_string(i);
        part->transform().SetPosition(p);
        if (auto* component = part->GetComponent<Models::PlatformPart>()) createdPlatformParts.emplace_back(component);
        p.z += normalPlatformPartDistance;
    }
    if (!podiumPrefNormal) {
        Engine::Log::Error("PlatformManager: no podium template, the runway has no end");
        return;
    }
    Engine::GameObject* podium = Engine::Instantiate(podiumPrefNormal, &parent->transform());
    podium->transform().SetPosition(p);
    lastPodium = podium->GetComponent<Models::Podium>();
}

void PlatformManager::PullPlatformsTowardsPlayer(int) {}
void PlatformManager::PullGiftPlatformTowardsPlayer() {}
void PlatformManager::GiftBoxCollided(Models::GiftBox&) {}

Models::Podium* PlatformManager::GetPodium() const {
    return lastPodium.Get();
}

}  // namespace Core::Managers
