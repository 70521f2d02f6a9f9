#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/ClothingType.h"
#include "game/flow/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Core::Models {
class Podium;
}  // namespace Core::Models

namespace Core::Managers {

// What a collected gift box leaves for the rare item offer. Stands in for the shop's accessory element
// until the shop catalogue exists; only the picture is read by the offer.
struct GiftItem {
    std::string name;
    Engine::SpritePtr rareItemFoundUISprite;
};

// Builds each level's runway: one platform part per clothing choice, then the podium. Gift platforms and
// the platform-pull variant come with the runway work; for now every part is a plain platform.
class PlatformManager : public Singleton<PlatformManager> {
public:
    // Scene data.
    Engine::Template platformPartNormal;
    Engine::Template podiumPrefNormal;
    float normalPlatformPartDistance = 9.0f;
    Engine::Ref<Engine::Transform> initialPosTR;

    // The item of the gift box collected on this level, waiting to be offered; empty otherwise.
    std::shared_ptr<GiftItem> lastSO;
    std::vector<Engine::Ref<Engine::GameObject>> createdPlatformParts;
    Engine::Ref<Engine::GameObject> lastCreatedPlatformParent;
    Engine::Ref<Models::Podium> lastPodium;

    void CreateNewPlatform(const std::string& outfit, const std::vector<ClothingType>& clothingTypes);

    Models::Podium* GetPodium() const;
    std::shared_ptr<GiftItem> LastSO() const { return lastSO; }
    void RareItemUIShown() { lastSO.reset(); }
};

}  // namespace Core::Managers
