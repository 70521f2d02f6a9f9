/*
 * Reads the tag of whatever was touched and turns it into one action: a slowdown, the combine UI,
 * the walk to the podium or opening a gift box. The player controller may be absent; the gift box
 * branch does without it.
 */
#include "game/runway/CollisionListener.h"

#include "game/core/Constants.h"
#include "game/runway/GiftBox.h"
#include "game/runway/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Models {

using TavikSdk::Api::AbTesting::ClothingChangeType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

void CollisionListener::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& zone = other.gameObject();
    // A platform's zones are boxes; switching one off makes it fire once.
    const bool isBox = dynamic_cast<Engine::BoxCollider*>(&other) != nullptr;
    Managers::PlayerController* controller = playerController.Get();

    if (zone.CompareTag(PlatformStartTag)) {
        if (isBox) zone.SetActive(false);
        // The zone is already off by now, so it is used up in the other variants too, just without
        // the slowdown.
        if (controller && TavikRemoteParameters::GetClothingChangeType() == ClothingChangeType::VariantA)
            controller->TimeSlowDown(SlowDownDuration);
    }
    if (zone.CompareTag(PlatformDashLineTag)) {
        if (isBox) zone.SetActive(false);
        if (controller) controller->OpenCombinUI();
    }
    // This zone stays on, so entering it again calls MoveToPodium again.
    if (zone.CompareTag(PodiumStartTag) && controller) controller->MoveToPodium();
    if (zone.CompareTag(Constants::giftboxTag))
        if (GiftBox* giftBox = zone.GetComponent<GiftBox>()) giftBox->Collide();
}

}  // namespace Core::Models
