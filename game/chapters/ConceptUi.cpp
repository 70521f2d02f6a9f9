/*
 * Animates the concept's title card by tweening its scale, alpha and anchors. Initialize sets the
 * texts and background and leaves the card hidden; MoveToCenter then centres it and calls FadeIn,
 * whose finished fade calls MoveToTop with a delay. FadeOut ends the showing. Each tween has its
 * own member, killed before it is replaced, so two animations never drive the same value.
 */
#include "game/chapters/ConceptUi.h"


#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

using Engine::Ease;

void ConceptUi::Initialize(std::string type, ConceptType conceptType) {
    if (conceptText) conceptText->text = Engine::Text::ToUpperInvariant(type);
    if (conceptNameText) {
        const std::string key = "concept." + std::string(ToString(conceptType));
        const Engine::Language language = Engine::StringTable::language() == Engine::Language::Chinese
                                              ? Engine::Language::English
                                              : Engine::StringTable::language();
        // Under a Chinese interface the described text is the big line and the English name goes beneath;
        // otherwise the English name is the big line. Either way the two lines differ.
        conceptNameText->text = Engine::Text::ToUpperInvariant(Engine::StringTable::In(key, language));
    }
    // Both steps leave the card hidden; showing it takes a later MoveToCenter or FadeIn.
    SetBackground(conceptType);
    Reset();
}

void ConceptUi::SetBackground(ConceptType conceptType) {
    if (!backgroundImage) return;
    // The last matching set wins, and without a match the old background stays.
    for (const Models::ConceptSpriteSet& set : backgroundSets)
        if (set.conceptType == conceptType) backgroundImage->sprite = set.sprite;
}

// Stops no tweens itself: one still running would overwrite these values, so FadeIn kills the
// scale and fade tweens first.
void ConceptUi::Reset() {
    transform().localScale = glm::vec3(HiddenScale);
    if (containerCanvasGroup) containerCanvasGroup->alpha = 0.0f;
}

void ConceptUi::MoveToCenter(bool animated) {
    // A slide to the top still pending from the last showing must not pull the new card away.
    for (Engine::Tween* tween : {&anchorMinTween, &anchorMaxTween, &anchoredYTween}) tween->Kill();
    if (containerRt) {
        containerRt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        containerRt->anchoredPosition.y = 0.0f;
    }
    FadeIn(animated);
}

// Animated, the card grows from 0.6 to 1.4 in 0.28 s and settles to 1 in another 0.2 s, while the
// fade takes 0.4 s. The slide is requested when the fade ends, so it starts about 2.4 s after this
// call. Without animation the durations are zero, but the 2 s wait remains.
void ConceptUi::FadeIn(bool animated) {
    const float duration = animated ? FadeInDuration : 0.0f;
    scaleTween.Kill();
    fadeTween.Kill();
    Reset();

    Engine::Ref<ConceptUi> self = this;
    Engine::Transform& card = transform();
    scaleTween =
        Engine::Tweens::Scale(card, PopScale, 0.7f * duration)
            .SetEase(Ease::OutBack)
            .OnComplete([self, duration] {
                if (!self) return;
                // The settling tween takes over the same member, so a later FadeIn can kill
                // whichever stage is running.
                self->scaleTween =
                    Engine::Tweens::Scale(self->transform(), 1.0f, 0.5f * duration).SetEase(Ease::OutBack);
            });
    // Without a canvas group there is no fade, and so no automatic slide to the top either.
    if (!containerCanvasGroup) return;
    Engine::Ref<Engine::CanvasGroup> group = containerCanvasGroup;
    fadeTween =
        Engine::Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, duration)
            .SetEase(Ease::OutSine)
            .OnComplete([self, animated] {
                if (self) self->MoveToTop(animated, true);
            });
}

void ConceptUi::MoveToTop(bool animated, bool delay) {
    for (Engine::Tween* tween : {&anchorMinTween, &anchorMaxTween, &anchoredYTween}) tween->Kill();
    if (!containerRt) return;
    const float duration = animated ? FadeInDuration : 0.0f;
    const float wait = delay ? TopDelay : 0.0f;
    const glm::vec3 top(0.5f, TopAnchorY, 0.0f);
    Engine::Ref<Engine::RectTransform> rt = containerRt;
    // Both anchors share target, ease and delay, so after MoveToCenter has made them equal they
    // stay equal throughout the slide. They are tweened as vec3 with an unused z of 0. InBack
    // first dips slightly the other way before rising.
    anchorMinTween = Engine::Tweens::To(
                         rt, [rt] { return glm::vec3(rt->anchorMin, 0.0f); },
                         [rt](glm::vec3 v) { rt->anchorMin = glm::vec2(v); }, top, duration)
                         .SetEase(Ease::InBack)
                         .SetDelay(wait);
    anchorMaxTween = Engine::Tweens::To(
                         rt, [rt] { return glm::vec3(rt->anchorMax, 0.0f); },
                         [rt](glm::vec3 v) { rt->anchorMax = glm::vec2(v); }, top, duration)
                         .SetEase(Ease::InBack)
                         .SetDelay(wait);
    // Brings any vertical offset to 0 so that the card ends exactly at the anchor height.
    anchoredYTween = Engine::Tweens::To(
                         rt, [rt] { return rt->anchoredPosition.y; },
                         [rt](float y) { rt->anchoredPosition.y = y; }, 0.0f, duration)
                         .SetEase(Ease::InBack)
                         .SetDelay(wait);
}

// Changes only the alpha; scale and position stay as they are until the next MoveToCenter or
// FadeIn.
void ConceptUi::FadeOut(bool animated) {
    fadeTween.Kill();
    if (!containerCanvasGroup) return;
    Engine::Ref<Engine::CanvasGroup> group = containerCanvasGroup;
    fadeTween = Engine::Tweens::To(
                    group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
                    animated ? FadeOutDuration : 0.0f)
                    .SetEase(Ease::OutSine);
}

void ConceptUi::DebugOpen() {
    switch (test) {
        case 0:
            Reset();
            break;
        case 1:
            MoveToCenter(true);
            break;
        case 2:
            MoveToTop(true, false);
            break;
        case 3:
            FadeIn(true);
            break;
        case 4:
            FadeOut(true);
            break;
        default:
            break;
    }
}

}  // namespace Core::Ui
