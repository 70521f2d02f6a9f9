/*
 * Shows, hides, locks and animates the shop's two bottom buttons; SetBlockRaycast is where the
 * parts meet, since it sets the input flags, the inactive overlay and the random button's pulsing
 * together.
 */
#include "game/shop/BottomButtons.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

namespace {

void Accept(const Engine::Ref<Engine::CanvasGroup>& group, const Engine::Ref<Engine::Image>& overlay,
            bool accept) {
    if (Engine::CanvasGroup* g = group.Get()) g->interactable = g->blocksRaycasts = accept;
    if (Engine::Image* o = overlay.Get()) o->gameObject().SetActive(!accept);
}

}  // namespace

void BottomButtons::ActivateButtons(bool active) {
    for (const auto& group : {randomButtoncanvasGroup, freeButtoncanvasGroup})
        if (Engine::CanvasGroup* g = group.Get()) g->alpha = active ? 1.0f : 0.0f;
    SetBlockRaycast(active, false);
}

// A true block lets taps through and hides the overlay; false refuses them and shows it.
void BottomButtons::SetBlockRaycast(bool block, bool onlyRandomButton) {
    Accept(randomButtoncanvasGroup, randomButtonInactiveImage, block);
    if (!onlyRandomButton) Accept(freeButtoncanvasGroup, freeButtonInactiveImage, block);
    ActivateRandomButtonAnimator(block);
}

void BottomButtons::ActivateRandomButtonAnimator(bool active) {
    Engine::Transform* animated = randomButtonAnimator.Get();
    if (!animated) return;
    if (active) {
        // A second endless tween on the same scale would compete with the first, so a running one
        // is kept.
        if (attention_.IsActive()) return;
        attention_ = Engine::Tweens::Scale(*animated, AttentionScale, AttentionPeriod)
                         .SetEase(Engine::Ease::InOutSine)
                         .SetLoops(-1, Engine::LoopType::Yoyo);
        return;
    }
    attention_.Kill(false);
    // The pulse can stop anywhere between 1 and 1.06, so the resting size is put back by hand.
    animated->localScale = glm::vec3(1.0f);
}

void BottomButtons::UpdateRandomCostText(int cost) {
    if (Engine::Text* label = randomCostText.Get()) label->text = std::to_string(cost);
}

}  // namespace Core::Ui
