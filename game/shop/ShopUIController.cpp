#include "game/shop/ShopUIController.h"

#include "game/flow/CanvasManager.h"
#include "game/flow/TransitionCanvas.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HapticManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "sdk/core/Tavik.h"

namespace Core::Ui {

void ShopUIController::Start() {
    // The page starts hidden without a cover.
    if (Engine::CanvasGroup* page = mainCanvasGroup.Get()) {
        page->alpha = 0.0f;
        page->interactable = page->blocksRaycasts = false;
    }
}

void ShopUIController::OpenShopUI() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->PlayCustomizeMusic();
    ActivateMainCanvasGroup(true);
    ActivateInGameGroup(false);
    if (transitionCanvas) transitionCanvas->JustOpenClose(0.0f, 0.4f);
    if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance())
        canvases->ActivateMainMenu(false);
}

void ShopUIController::BackButtonClicked() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->StopCustomizeMusic();
    ActivateMainCanvasGroup(false);
    ActivateInGameGroup(true);
    if (transitionCanvas) transitionCanvas->JustOpenClose(0.0f, 0.4f);
    if (TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance()) tavik->BlockRewardedWhenReady();
    if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance())
        canvases->ActivateMainMenu(true);
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance()) haptics->UIHaptic();
}

void ShopUIController::ActivateMainMenuShopButton(bool active) {
    if (inGameGroup) inGameGroup->gameObject().SetActive(active);
}

void ShopUIController::ActivateMainCanvasGroup(bool active) {
    ActivateGroup(mainCanvasGroup, active);
}

void ShopUIController::ActivateInGameGroup(bool active) {
    ActivateGroup(inGameGroup, active);
}

std::shared_ptr<Managers::GiftItem> ShopUIController::GetAvaiableItemForInGame(int /*tabIndex*/) const {
    return nullptr;
}

void ShopUIController::KeepInGameItem(int /*elementID*/) {}

void ShopUIController::ActivateGroup(const Engine::Ref<Engine::CanvasGroup>& group, bool active) {
    if (!group) return;
    group->interactable = group->blocksRaycasts = active;
    Engine::Tweens::Kill(group);
    const float alpha = active ? 1.0f : 0.0f;
    if (!transitionCanvas) {
        group->alpha = alpha;
        return;
    }
    Engine::Ref<Engine::CanvasGroup> target = group;
    Engine::Tweens::To(
        target, [target] { return target->alpha; }, [target](float a) { target->alpha = a; }, alpha,
        GroupFadeDuration)
        .SetDelay(GroupFadeDelay);
}

}  // namespace Core::Ui
