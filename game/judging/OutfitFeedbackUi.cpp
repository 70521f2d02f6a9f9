#include "game/judging/OutfitFeedbackUi.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Core::Ui {

using Engine::Ease;

void OutfitFeedbackUi::Start() {
    if (feedbackImage) {
        feedbackImage->SetEnabled(false);
        feedbackImageRectTransform = feedbackImage->GetComponent<Engine::RectTransform>();
    }
}

void OutfitFeedbackUi::OnDisable() {
    Reset();
}

void OutfitFeedbackUi::Animate(Engine::SpritePtr sprite) {
    Reset();
    popupRoutine = StartRoutine(AnimateFeedback(std::move(sprite)));
}

void OutfitFeedbackUi::Reset() {
    for (Engine::Tween* tween : {&scaleUpTween, &scaleDownTween, &moveUpTween, &fadeOutTween}) tween->Kill();
    StopRoutine(popupRoutine);
    if (feedbackImage) feedbackImage->SetEnabled(false);
}

Engine::Routine OutfitFeedbackUi::AnimateFeedback(Engine::SpritePtr sprite) {
    Engine::Ref<Engine::Image> image = feedbackImage;
    if (!image) co_return;
    if (!feedbackImageRectTransform)
        feedbackImageRectTransform = image->GetComponent<Engine::RectTransform>();
    Engine::Ref<Engine::RectTransform> rect = feedbackImageRectTransform;
    Engine::Ref<Engine::Transform> transform = &image->transform();

    image->sprite = std::move(sprite);
    transform->localScale = glm::vec3(0.5f);
    if (rect) rect->anchoredPosition = glm::vec2(0.0f);
    image->color.a = 1.0f;
    image->SetEnabled(true);

    scaleUpTween = Engine::Tweens::Scale(*transform, maxScale, ScaleUpDuration).SetEase(Ease::OutSine);
    co_await Engine::WaitForSeconds(ScaleUpDuration);
    if (!image) co_return;
    scaleDownTween = Engine::Tweens::Scale(*transform, 1.0f, ScaleDownDuration).SetEase(Ease::OutSine);
    co_await Engine::WaitForSeconds(ScaleDownDuration + WaitOnCenterDuration);
    if (!image) co_return;

    if (rect)
        moveUpTween = Engine::Tweens::To(
                          rect, [rect] { return rect->anchoredPosition.y; },
                          [rect](float y) { rect->anchoredPosition.y = y; }, MoveY, MoveUpDuration)
                          .SetEase(Ease::OutSine);
    fadeOutTween = Engine::Tweens::To(
                       image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; },
                       MinFadeValue, MoveUpDuration)
                       .SetEase(Ease::InSine);
    co_await Engine::WaitForSeconds(MoveUpDuration);
    if (image) image->SetEnabled(false);
}

}  // namespace Core::Ui
