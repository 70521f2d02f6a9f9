/*
 * Runs a gift box from being filled to vanishing. SetElement stores the item and hangs its model
 * over the box; Collide then hands the item out once, telling the platform manager, the shop and
 * the data manager, and starts the routine that swaps the box for a particle burst before
 * switching the whole object off. An empty box goes through the same opening but skips the steps
 * that give something.
 */
#include "game/runway/GiftBox.h"

#include <string>

#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Printer.h"
#include "game/runway/Personality.h"
#include "game/runway/PlatformManager.h"
#include "game/runway/PlayerController.h"
#include "game/presentation/GameTrace.h"
#include "game/shop/ShopUIController.h"
#include "game/shop/TabSO.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Core::Models {

void GiftBox::SetElement(std::shared_ptr<AccessoryTabElementSO> item, Managers::PlatformManager* boxController) {
    accessoryTabElementSO = std::move(item);
    giftBoxController = boxController;
    // The box can be filled again: the earlier model goes first, and a null item leaves nothing
    // floating.
    if (Engine::GameObject* shown = collectable.Get()) Engine::Destroy(shown);
    collectable.Reset();
    // The item floats over the box, so the player sees what walking through it gives.
    if (accessoryTabElementSO && accessoryTabElementSO->collectableAccessoryPrefab)
        if (Engine::GameObject* shown =
                Engine::Instantiate(accessoryTabElementSO->collectableAccessoryPrefab, &transform())) {
            shown->name = "Collectable";
            collectable = shown;
        }
}

void GiftBox::Collide() {
    // The flag is set before anything else happens and is not cleared here, so a second touch
    // cannot give the item twice.
    if (collided) return;
    collided = true;

    // This copy keeps the item alive to the end of the method, even if a call below refills the
    // box.
    const std::shared_ptr<AccessoryTabElementSO> item = accessoryTabElementSO;
    const Managers::DataManager* data = Managers::DataManager::Instance();
    Utility::GameTrace::Write({{"event", "gift"},
                               {"levelId", data ? data->Player().levelId : 0},
                               {"elementId", item ? nlohmann::json(item->elementID) : nlohmann::json(nullptr)}});
    OVRA::Utils::Printer::Print(item ? "Collided " + std::to_string(item->elementID) : "Collided (empty box)");
    if (Engine::GameObject* shown = collectable.Get()) shown->SetActive(false);
    // A box with nothing left to offer (every in-game item owned or reserved) only opens: it gives nothing,
    // so it does not use up the level's gift either (the platform manager leaves an empty box's gift alone).
    if (Managers::GameManager* game = Managers::GameManager::Instance(); item && game && game->playerController)
        if (Personality* personality = game->playerController->GetMyPersonality()) personality->gotGift = true;
    // Told about empty boxes as well, and only after gotGift has been set on the model.
    if (Managers::PlatformManager* controller = giftBoxController.Get()) controller->GiftBoxCollided(*this);
    if (item) {
        if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
            canvases && canvases->shopUIController)
            canvases->shopUIController->KeepInGameItem(item->elementID);
        if (Managers::DataManager* look = Managers::DataManager::Instance()) look->UseEffectTemporary(item->elementID);
    }
    // The box stays active while the routine runs; it is switched off at the routine's end.
    StartRoutine(PlayParticleAndDisableAfter(1.0f));
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
        audio->PlaySound(Audio::AudioManager::RareItemTouchKey, -1.0f, false, 0.0f);
}

Engine::Routine GiftBox::PlayParticleAndDisableAfter(float disableDelay) {
    if (Engine::MeshRenderer* mesh = boxMeshRenderer.Get()) mesh->gameObject().SetActive(false);
    if (Engine::ParticleSystem* burst = particleSystem.Get()) {
        burst->gameObject().SetActive(true);
        burst->Play();
    }
    // The wait leaves the burst time to be seen, since switching off the box also hides everything
    // parented under it.
    co_await Engine::WaitForSeconds(disableDelay);
    gameObject().SetActive(false);
}

}  // namespace Core::Models
