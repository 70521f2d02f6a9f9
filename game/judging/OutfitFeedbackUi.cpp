/*
 * Shows a feedback sprite that pops up, rests in the centre, then rises and fades, with a ring of
 * stars flying out behind the same start. Animate resets whatever is still running and starts
 * AnimateFeedback, which steps through the phases by waiting out each tween's duration and calls
 * StarBurst::Play at the beginning. The tween handles and the routine are kept as members so that
 * Reset, also called on disable, can stop everything midway.
 */
#include "game/judging/OutfitFeedbackUi.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Core::Ui {

using Engine::Ease;

void StarBurst::Start() {
    for (const Engine::Ref<Engine::Image>& star : stars)
        if (star) star->SetEnabled(false);
}

void StarBurst::OnDisable() {
    Stop();
}

// Can be called during a burst: Stop ends the old tweens first, so they do not pull at the stars
// being reset here.
void StarBurst::Play() {
    Stop();
    const float count = static_cast<float>(stars.size());
    for (size_t i = 0; i < stars.size(); ++i) {
        Engine::Ref<Engine::Image> star = stars[i];
        if (!star) continue;
        // Evenly around the circle, every other star a little shorter so the ring looks scattered.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.25f) / count;
        // With eight stars the first flies at 11.25 degrees for the full distance and the second
        // at 56.25 degrees for 0.7 of it.
        const float reach = distance * (i % 2 == 0 ? 1.0f : 0.7f);
        Engine::Transform& transform = star->transform();
        transform.localPosition = glm::vec3(0.0f);
        transform.localScale = glm::vec3(0.3f);
        star->color.a = 1.0f;
        star->SetEnabled(true);
        tweens.push_back(Engine::Tweens::LocalMove(
                             transform, glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * reach, Duration)
                             .SetEase(Ease::OutCubic));
        tweens.push_back(Engine::Tweens::Scale(transform, 1.0f, Duration * 0.5f).SetEase(Ease::OutBack));
        tweens.push_back(Engine::Tweens::To(
                             star, [star] { return star->color.a; }, [star](float a) { star->color.a = a; },
                             0.0f, Duration)
                             .SetEase(Ease::InQuad)
                             .OnComplete([star] {
                                 // The fade lasts the full Duration, as long as the move, so the
                                 // star is switched off when both are done.
                                 if (star) star->SetEnabled(false);
                             }));
    }
}

// Hides the stars itself, since a burst cut short has not reached the end of its fade.
void StarBurst::Stop() {
    for (Engine::Tween& tween : tweens) tween.Kill();
    tweens.clear();
    for (const Engine::Ref<Engine::Image>& star : stars)
        if (star) star->SetEnabled(false);
}

// Finished tweens stay in the list until the next Stop, so each one is asked instead of testing
// for an empty list.
bool StarBurst::isPlaying() const {
    for (const Engine::Tween& tween : tweens)
        if (tween.IsActive()) return true;
    return false;
}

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

// The routine has to be stopped along with the tweens, or it would wake from its wait and start
// the next phase.
void OutfitFeedbackUi::Reset() {
    for (Engine::Tween* tween : {&scaleUpTween, &scaleDownTween, &moveUpTween, &fadeOutTween}) tween->Kill();
    if (starParticle) starParticle->Stop();
    StopRoutine(popupRoutine);
    if (feedbackImage) feedbackImage->SetEnabled(false);
}

Engine::Routine OutfitFeedbackUi::AnimateFeedback(Engine::SpritePtr sprite) {
    Engine::Ref<Engine::Image> image = feedbackImage;
    if (!image) co_return;
    // Covers a popup started before Start has looked the rectangle up.
    if (!feedbackImageRectTransform)
        feedbackImageRectTransform = image->GetComponent<Engine::RectTransform>();
    Engine::Ref<Engine::RectTransform> rect = feedbackImageRectTransform;
    Engine::Ref<Engine::Transform> transform = &image->transform();

    image->sprite = std::move(sprite);
    transform->localScale = glm::vec3(0.5f);
    if (rect) rect->anchoredPosition = glm::vec2(0.0f);
    image->color.a = 1.0f;
    image->SetEnabled(true);
    if (starParticle) starParticle->Play();

    scaleUpTween = Engine::Tweens::Scale(*transform, maxScale, ScaleUpDuration).SetEase(ScaleUpEase);
    co_await Engine::WaitForSeconds(ScaleUpDuration);
    // The image may have been destroyed during the wait, so it is tested again before it is used.
    if (!image) co_return;
    scaleDownTween = Engine::Tweens::Scale(*transform, 1.0f, ScaleDownDuration).SetEase(ScaleDownEase);
    co_await Engine::WaitForSeconds(ScaleDownDuration);
    co_await Engine::WaitForSeconds(WaitOnCenterDuration);
    if (!image) co_return;

    // Without a rectangle the popup fades in place; otherwise the rise and the fade share
    // MoveUpDuration and end together.
    if (rect)
        moveUpTween = Engine::Tweens::To(
                          rect, [rect] { return rect->anchoredPosition.y; },
                          [rect](float y) { rect->anchoredPosition.y = y; }, MoveY, MoveUpDuration)
                          .SetEase(MoveUpEase);
    fadeOutTween = Engine::Tweens::To(
                       image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; },
                       MinFadeValue, MoveUpDuration)
                       .SetEase(FadeOutEase);
    co_await Engine::WaitForSeconds(MoveUpDuration);
    if (image) image->SetEnabled(false);
}

}  // namespace Core::Ui
