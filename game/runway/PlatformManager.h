#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/OutfitTemplate.h"
#include "game/core/ClothingType.h"
#include "game/core/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Core::Models {
class AccessoryTabElementSO;
class GiftBox;
class PlatformPart;
class Podium;
}  // namespace Core::Models

namespace Core::Managers {


// Builds each level's runway: one platform part per clothing choice (with a gift platform on the gift
// levels), then the podium; in the platform-pull variant it brings each next platform to the runner.
class PlatformManager : public Singleton<PlatformManager> {
public:
    // Scene data.
    Engine::Template platformPartNormal;
    Engine::Template platformPartLong;
    Engine::Template platformPartGiftShort;
    Engine::Template platformPartGiftLong;
    Engine::Template podiumPrefNormal;
    Engine::Template podiumPrefLong;
    float normalPlatformPartDistance = 9.0f;
    float longPlatformPartDistance = 14.0f;
    float giftPlatformPartDistance = 9.0f;
    Engine::Ref<Engine::Transform> initialPosTR;

    std::shared_ptr<Models::AccessoryTabElementSO> lastSO;
    std::vector<Engine::Ref<Models::PlatformPart>> createdPlatformParts;
    Engine::Ref<Engine::GameObject> lastCreatedPlatformParent;
    Engine::Ref<Models::Podium> lastPodium;
    Engine::Ref<Engine::GameObject> instantiatedGiftPlatform;
    bool isShowingGiftOnCurrentLevel = false;
    bool hasPulledGiftPlatform = false;
    static inline std::vector<int> giftboxLevels{5, 10, 15, 20};

    void CreateNewPlatform(const Models::OutfitTemplate& outfit,
                           const std::vector<ClothingType>& clothingTypes);
    void PullPlatformsTowardsPlayer(int index);
    void PullGiftPlatformTowardsPlayer();
    void GiftBoxCollided(Models::GiftBox& giftBox);

    Models::Podium* GetPodium() const;
    std::shared_ptr<Models::AccessoryTabElementSO> LastSO() const { return lastSO; }
    void RareItemUIShown() { lastSO.reset(); }
};

}  // namespace Core::Managers
