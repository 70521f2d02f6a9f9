/*
 * Builds the runway for one level as a row of platform parts along z, with an optional gift
 * platform before the second part and a podium at the end. CreateNewPlatform replaces the previous
 * row and resets the gift state. In the pull variant, parts are then moved in front of the runner
 * one at a time by PullPlatformsTowardsPlayer, and GiftBoxCollided continues that chain after the
 * gift platform. The normal variant leaves the gift collision without a pull.
 */
#include "game/runway/PlatformManager.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/judging/Podium.h"
#include "game/runway/GiftBox.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlatformPart.h"
#include "game/runway/PlayerController.h"
#include "game/shop/ShopUIController.h"
#include "game/shop/TabSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Managers {

using TavikSdk::Api::AbTesting::ClothingChangeType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

namespace {

// Any type other than VariantB selects the normal layout.
bool PullVariant() {
    return TavikRemoteParameters::GetClothingChangeType() == ClothingChangeType::VariantB;
}

// Returns null after logging when the template is unset, so a caller can carry on with the rest of
// the row. The text in what serves only that message.
Engine::GameObject* Place(const Engine::Template& original, const glm::vec3& position,
                          Engine::Transform& parent, const char* what) {
    if (!original) {
        Engine::Log::Error("PlatformManager: no {} template", what);
        return nullptr;
    }
    Engine::GameObject* object = Engine::Instantiate(original, &parent);
    object->transform().SetPosition(position);
    return object;
}

}  // namespace

void PlatformManager::CreateNewPlatform(const Models::OutfitTemplate& /*outfit*/,
                                        const std::vector<ClothingType>& clothingTypes) {
    hasPulledGiftPlatform = false;
    glm::vec3 p = initialPosTR ? initialPosTR->position() : glm::vec3(0.0f);
    createdPlatformParts.clear();
    // Everything placed for a level hangs under this parent, so destroying it removes the old
    // parts, gift platform and podium together.
    if (Engine::GameObject* previous = lastCreatedPlatformParent.Get()) Engine::Destroy(previous);
    lastPodium.Reset();
    instantiatedGiftPlatform.Reset();

    Engine::GameObject* parentObject = Engine::GameObject::Create("PlatformParent");
    parentObject->transform().SetPosition({0.0f, -0.05f, 0.0f});
    lastCreatedPlatformParent = parentObject;
    Engine::Transform& parent = parentObject->transform();

    const bool pull = PullVariant();
    const DataManager* data = DataManager::Instance();
    const int levelId = data ? data->Player().levelId : 0;
    // A gift needs a listed level that is not the one last marked as shown, so replaying a level
    // after its gift was given brings no second box. Without a data manager there is no gift.
    const bool gift = data && levelId != data->Player().lastGiftboxShownLevelId &&
                      std::find(giftboxLevels.begin(), giftboxLevels.end(), levelId) != giftboxLevels.end();
    isShowingGiftOnCurrentLevel = gift;

    const int count = Models::Outfit::CombinationCount;
    if (static_cast<int>(clothingTypes.size()) < count)
        Engine::Log::Error("PlatformManager: {} clothing types for {} platforms; the rest show no icon",
                           clothingTypes.size(), count);
    for (int i = 0; i < count; ++i) {
        // The gift platform goes in after part 0 and before part 1, and is not added to
        // createdPlatformParts, so the part indices do not shift.
        if (i == 1 && gift) {
            Engine::GameObject* giftPlatform =
                Place(pull ? platformPartGiftLong : platformPartGiftShort, p, parent, "gift platform");
            if (giftPlatform) {
                CanvasManager* canvases = CanvasManager::Instance();
                std::shared_ptr<Models::AccessoryTabElementSO> item = canvases && canvases->shopUIController
                                                     ? canvases->shopUIController->GetAvaiableItemForInGame(1)
                                                     : nullptr;
                // Also without an item: the box still stands and opens, but gives nothing.
                if (auto* part = giftPlatform->GetComponent<Models::PlatformPart>())
                    if (Models::GiftBox* box = part->GetGiftBox()) box->SetElement(std::move(item), this);
                instantiatedGiftPlatform = giftPlatform;
            }
            // Only the pull variant gives the gift platform its own stretch. In the normal one p
            // stays put, and part 1 is placed at the same position.
            p.z += pull ? giftPlatformPartDistance : 0.0f;
        }
        Engine::GameObject* object =
            Place(pull ? platformPartLong : platformPartNormal, p, parent, "platform part");
        // Advanced before the null check, so a part that could not be made leaves a gap and the
        // later ones keep their places.
        p.z += pull ? longPlatformPartDistance : normalPlatformPartDistance;
        if (!object) continue;
        object->name = "PlatformPart" + std::to_string(i);
        auto* part = object->GetComponent<Models::PlatformPart>();
        if (!part) continue;
        if (i < static_cast<int>(clothingTypes.size()))
            part->UpdateSprite(clothingTypes[static_cast<size_t>(i)]);
        createdPlatformParts.emplace_back(part);
    }

    // By now p lies past the last part: without a gift that is four part distances from the start,
    // and in the pull variant a gift adds its own distance.
    if (Engine::GameObject* podium = Place(pull ? podiumPrefLong : podiumPrefNormal, p, parent, "podium"))
        lastPodium = podium->GetComponent<Models::Podium>();
}

namespace {

// In front of the runner: the runway root's position two units on.
bool PutInFrontOfRunner(Engine::Transform& target) {
    GameManager* game = GameManager::Instance();
    PlayerController* runner = game ? game->playerController.Get() : nullptr;
    if (!runner || !runner->player) {
        Engine::Log::Error("PlatformManager: no runway root to pull '{}' to", target.gameObject().name);
        return false;
    }
    // A runner root at z 30 puts the target at z 32, with x and y taken from the root as well.
    target.SetPosition(runner->player->position() + glm::vec3(0.0f, 0.0f, 2.0f));
    return true;
}

}  // namespace

// The index names the part the runner is on, and the following one is fetched. With four parts,
// index 0 brings part 1 and index 2 brings part 3, while index 3 has no successor and brings the
// podium.
void PlatformManager::PullPlatformsTowardsPlayer(int index) {
    // On a gift level the first call with index 0 fetches the gift platform instead. The flag then
    // lets the next call with 0, made by GiftBoxCollided, fetch part 1.
    if (index == 0 && isShowingGiftOnCurrentLevel && !hasPulledGiftPlatform) {
        PullGiftPlatformTowardsPlayer();
        return;
    }
    const int count = static_cast<int>(createdPlatformParts.size());
    if (index + 1 < count) {
        // The clamp keeps an index below -1 from turning into a huge unsigned position.
        if (Models::PlatformPart* next =
                createdPlatformParts[static_cast<size_t>(std::max(index + 1, 0))].Get())
            PutInFrontOfRunner(next->transform());
        return;
    }
    if (Models::Podium* podium = lastPodium.Get()) PutInFrontOfRunner(podium->transform());
    // The last parts' side paths would run on past the podium that now stands on them.
    for (int i = std::max(count - 2, 0); i < count; ++i)
        if (Models::PlatformPart* part = createdPlatformParts[static_cast<size_t>(i)].Get())
            part->HidePaths();
}

void PlatformManager::PullGiftPlatformTowardsPlayer() {
    if (createdPlatformParts.size() < 2) return;
    if (Engine::GameObject* giftPlatform = instantiatedGiftPlatform.Get())
        PutInFrontOfRunner(giftPlatform->transform());
    // Set even when the gift platform no longer exists, so the next call moves on to part 1
    // instead of trying the gift again.
    hasPulledGiftPlatform = true;
}

void PlatformManager::GiftBoxCollided(Models::GiftBox& giftBox) {
    // An empty box gives nothing to offer and leaves the level its gift, but the run goes on past it as past
    // any box: in the pull variant the next part still has to come in front of the runner.
    if (giftBox.accessoryTabElementSO) {
        lastSO = giftBox.accessoryTabElementSO;
        if (DataManager* data = DataManager::Instance()) data->UpdateLastGiftboxShownLevelId();
    }
    // Index 0 because the gift stands between parts 0 and 1.
    if (PullVariant()) PullPlatformsTowardsPlayer(0);
}

// Null before the first row is built, when the podium could not be placed, and once it has been
// destroyed.
Models::Podium* PlatformManager::GetPodium() const {
    return lastPodium.Get();
}

}  // namespace Core::Managers
