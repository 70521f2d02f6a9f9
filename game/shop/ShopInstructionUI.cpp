/*
 * Opens and closes the shop's instruction overlay by fading its group and scaling its panel, with
 * showingNow switched at the call and not when the animation ends.
 */
#include "game/shop/ShopInstructionUI.h"

#include "game/shop/ShopFade.h"
#include "platform/core/Transform.h"

namespace Core::Ui {

void ShopInstructionUI::OpenInstructionUI() {
    if (Engine::CanvasGroup* group = mainCanvasGroup.Get()) {
        group->interactable = group->blocksRaycasts = true;
        FadeGroup(*group, 1.0f, 0.2f);
    }
    // The background starts out invisible on each opening; BGClicked is what fades it in.
    if (Engine::CanvasGroup* bg = bgCanvasGroup.Get()) bg->alpha = 0.0f;
    if (Engine::Transform* panel = instruction.Get())
        Engine::Tweens::Scale(*panel, 1.0f, 0.4f).SetEase(Engine::Ease::OutBack);
    showingNow = true;
}

void ShopInstructionUI::BGClicked() {
    if (Engine::CanvasGroup* bg = bgCanvasGroup.Get()) FadeGroup(*bg, 1.0f, 0.2f);
}

void ShopInstructionUI::CloseInstructionUI() {
    if (Engine::CanvasGroup* group = mainCanvasGroup.Get()) {
        // Input is released before the 0.2 s fade, so the fading overlay no longer holds back
        // taps.
        group->interactable = group->blocksRaycasts = false;
        FadeGroup(*group, 0.0f, 0.2f);
    }
    if (Engine::CanvasGroup* bg = bgCanvasGroup.Get()) bg->alpha = 0.0f;
    if (Engine::Transform* panel = instruction.Get()) Engine::Tweens::Scale(*panel, 0.0f, 0.2f);
    showingNow = false;
}

}  // namespace Core::Ui
