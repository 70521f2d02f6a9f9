#include "game/runway/PlatformManager.h"

#include "game/judging/Podium.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Core::Managers {

void PlatformManager::CreateNewPlatform(const std::string& /*outfit*/,
                                        const std::vector<ClothingType>& clothingTypes) {
    if (Engine::GameObject* previous = lastCreatedPlatformParent.Get()) Engine::Destroy(previous);
    createdPlatformParts.clear();
    lastPodium.Reset();

    const glm::vec3 start = initialPosTR ? initialPosTR->position() : glm::vec3(0.0f);
    Engine::GameObject* parent = Engine::GameObject::Create("Runway");
    parent->transform().SetPosition(start);
    lastCreatedPlatformParent = parent;

    glm::vec3 local(0.0f);
    for (ClothingType type : clothingTypes) {
        if (!platformPartNormal) break;
        Engine::GameObject* part = Engine::Instantiate(platformPartNormal, &parent->transform());
        part->name = "Platform " + std::string(ToString(type));
        part->transform().localPosition = local;
        createdPlatformParts.emplace_back(part);
        local.z += normalPlatformPartDistance;
    }
    if (!podiumPrefNormal) {
        Engine::Log::Error("PlatformManager: no podium template, the runway has no end");
        return;
    }
    Engine::GameObject* podium = Engine::Instantiate(podiumPrefNormal, &parent->transform());
    podium->transform().localPosition = local;
    lastPodium = podium->GetComponent<Models::Podium>();
}

Models::Podium* PlatformManager::GetPodium() const {
    return lastPodium.Get();
}

}  // namespace Core::Managers
