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
#include "game/shop/ShopUIController.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Core::Models {

void GiftBox::SetElement(std::shared_ptr<Managers::GiftItem> item, Managers::PlatformManager* boxController) {
    accessoryTabElementSO = std::move(item);
    giftBoxController = boxController;
}

void GiftBox::Collide() {
    if (collided) return;
    collided = true;

    if (Managers::GameManager* game = Managers::GameManager::Instance(); game && game->playerController)
        if (Personality* personality = game->playerController->GetMyPersonality())
            personality->gotGift = true;

    // A box on a level whose shop had nothing free holds no item: it still opens and uses up the level's
    // gift.
    const std::shared_ptr<Managers::GiftItem> item = accessoryTabElementSO;
    OVRA::Utils::Printer::Print(item ? "Collided " + std::to_string(item->elementID)
                                     : "Collided (empty box)");
    if (Managers::PlatformManager* controller = giftBoxController.Get()) controller->GiftBoxCollided(*this);
    if (item) {
        if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
            canvases && canvases->shopUIController)
            canvases->shopUIController->KeepInGameItem(item->elementID);
        if (Managers::DataManager* data = Managers::DataManager::Instance())
            data->UseEffectTemporary(item->elementID);
    }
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
    co_await Engine::WaitForSeconds(disableDelay);
    gameObject().SetActive(false);
}

}  // namespace Core::Models
