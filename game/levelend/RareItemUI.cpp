/*
 * Drives the popup that offers a touched item, from fade-in to the player's decision. Opening and
 * closing both flip open_ at once and leave the visible change to tweens, so IsOpen reports the
 * intent and not what is still fading. Keeping the item goes through a rewarded video whose
 * completed callback closes the popup and opens the shop; losing it just closes. Both outcomes are
 * traced before the popup closes.
 */
#include "game/levelend/RareItemUI.h"

#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/HapticManager.h"
#include "game/shop/ShopFade.h"
#include "game/shop/ShopUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "sdk/core/Tavik.h"

namespace Core::Ui {

void RareItemUI::Start() {
    // Closed until a touched box is offered; a popup opened before the first frame stays open.
    if (!open_) CloseUI();
}

void RareItemUI::OpenUI(Engine::SpritePtr itemSprite) {
    open_ = true;
    Engine::Image* picture = itemImage.Get();
    // The picture starts at zero so that it grows from nothing on each opening, not just the
    // first.
    if (picture) picture->transform().localScale = glm::vec3(0.0f);
    if (Engine::CanvasGroup* group = mainCanvasGroup.Get()) {
        // Input is taken as soon as the fade starts, so the buttons can be pressed before the
        // popup is fully visible.
        group->interactable = group->blocksRaycasts = true;
        FadeGroup(*group, 1.0f, FadeDuration);
    }
    if (picture) Engine::Tweens::Scale(picture->transform(), 1.0f, FadeDuration);
    if (Engine::GameObject* particles = particeParent.Get()) particles->SetActive(true);
    if (Engine::Transform* buttons = rewardedButtonGroup.Get()) {
        buttons->localScale = glm::vec3(0.6f);
        // The delay equals the fade time, so the buttons stay at 0.6 scale for 0.2 seconds and
        // reach full size at 0.55 seconds.
        Engine::Tweens::Scale(*buttons, 1.0f, 0.35f).SetEase(Engine::Ease::OutBack).SetDelay(FadeDuration);
    }
    if (picture) picture->sprite = std::move(itemSprite);
    // A negative volume tells the audio manager to keep the volume the source already has; the
    // delay of 0 plays the sound at once.
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
        audio->PlaySound(Audio::AudioManager::RareItemKey, -1.0f, false, 0.0f);
}

void RareItemUI::CloseUI() {
    open_ = false;
    if (Engine::CanvasGroup* group = mainCanvasGroup.Get()) {
        group->interactable = group->blocksRaycasts = false;
        // The particles stay on until the fade-out ends, so they do not vanish ahead of the popup.
        // The callback holds its own reference and does not need this object.
        Engine::Ref<Engine::GameObject> particles = particeParent;
        FadeGroup(*group, 0.0f, FadeDuration).OnComplete([particles] {
            if (particles) particles->SetActive(false);
        });
    }
    KeepLoadingIndicatorHandler(false);
}

void RareItemUI::RewardedButtonClicked() {
    if (Managers::GameManager* game = Managers::GameManager::Instance()) {
        // The video can outlast the popup, so each callback checks that the popup still exists.
        Engine::Ref<RareItemUI> self = this;
        game->ShowRewardedVideo(
            RewardedSource::KeepItRareUI,
            [self] {
                if (self) self->KeepRewardedClosed();
            },
            [self](RewardedSource source) {
                if (self) self->KeepRewardedCompleted(source);
            },
            [self](bool show) {
                if (self) self->KeepLoadingIndicatorHandler(show);
            },
            false, {});
    }
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance()) haptics->UIHaptic();
}

void RareItemUI::KeepLoadingIndicatorHandler(bool show) {
    if (Engine::GameObject* loading = animtedLoadingText.Get()) loading->SetActive(show);
}

// The popup is closed before the shop is opened, and closing does not depend on the canvas manager
// being there.
void RareItemUI::KeepRewardedCompleted(RewardedSource /*source*/) {
    TraceDecision(true);
    CloseUI();
    Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    if (!canvases) return;
    canvases->ShopButtonClicked();
    if (ShopUIController* shop = canvases->shopUIController.Get()) {
        shop->TopButtonClicked(1);
        shop->OpenTabAndUseLastEarned(1);
    }
}

// Closing the video only brings the music back; the item is handled in KeepRewardedCompleted.
void RareItemUI::KeepRewardedClosed() {
    if (Managers::GameManager* game = Managers::GameManager::Instance()) game->PlayMusicAfterAd();
}

void RareItemUI::LoseItButtonClicked() {
    TraceDecision(false);
    CloseUI();
    if (TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance()) tavik->BlockRewardedWhenReady();
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance()) haptics->UIHaptic();
}

// Reads offeredElementID at the moment of the decision, so whoever opens the popup has to set it
// beforehand; otherwise the trace carries -1 or the previous item.
void RareItemUI::TraceDecision(bool kept) const {
    Utility::GameTrace::Write({{"event", "rare_offer"}, {"elementId", offeredElementID}, {"kept", kept}});
}

}  // namespace Core::Ui
