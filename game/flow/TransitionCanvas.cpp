/*
 * Runs the cover as a chain of tweens: the canvas group fades in, the completion callback does its
 * work behind the opaque cover, and a delayed fade-out ends by deactivating the object. Animate
 * has GameManager load the next level in that callback, while JustOpenClose runs the same chain
 * without a load. Both fetch the references and reset the revenge images first, so leftovers of an
 * earlier run do not show. The callbacks hold an engine reference to the cover and test it, as the
 * object may be gone by the time they run.
 */
#include "game/flow/TransitionCanvas.h"

#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/levelend/LevelFinishUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Ui {

using Engine::Ease;
using TavikSdk::Api::AbTesting::InterstitialType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

namespace {

Engine::Tween FadeAlpha(Engine::Ref<Engine::CanvasGroup> group, float alpha, float duration) {
    return Engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

// The image is passed as the tween's target, which lets ResetRevengeImages stop a running fade by
// naming the image.
Engine::Tween FadeImage(Engine::Ref<Engine::Image> image, float alpha, float duration) {
    return Engine::Tweens::To(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha, duration);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void TransitionCanvas::TakeReferences() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    canvasManager = Managers::CanvasManager::Instance();
    gameManager = Managers::GameManager::Instance();
}

void TransitionCanvas::ShowDefaultCover(bool show) {
    SetActive(defaultLoadingImage, show);
    SetActive(defaultLoadingText, show);
    SetActive(revengeLoadingText, !show);
}

void TransitionCanvas::ResetRevengeImages() {
    // Image 1 waits on the left at -400 and image 2 on the right at 400; AnimateRevengeImages
    // brings them in to -200 and 200.
    const float startX[] = {-RevengeImageStartX, RevengeImageStartX};
    const Engine::Ref<Engine::Image> images[] = {revengeImage1, revengeImage2};
    for (int i = 0; i < 2; ++i) {
        Engine::Image* image = images[i].Get();
        if (!image) continue;
        // Applied at once, and whatever an earlier slide still had running is dropped.
        Engine::Tweens::Kill(images[i]);
        // The slide runs on the transform and the fade on the image, so each needs its own kill.
        Engine::Tweens::Kill(Engine::Ref<Engine::Transform>(&image->transform()));
        image->color.a = 0.0f;
        image->transform().localPosition.x = startX[i];
    }
}

void TransitionCanvas::Animate(bool takeRevenge) {
    TakeReferences();
    if (!canvasGroup) return;
    // Set before the object is activated, so the cover does not flash up at the opacity it had
    // before.
    canvasGroup->alpha = 0.0f;
    gameObject().SetActive(true);
    ShowDefaultCover(!takeRevenge);
    ResetRevengeImages();
    if (takeRevenge) AnimateRevengeImages();

    Engine::Ref<TransitionCanvas> self = this;
    FadeAlpha(canvasGroup, 1.0f, FadeInDuration).SetEase(FadeInEase).OnComplete([self, takeRevenge] {
        if (!self) return;
        if (Managers::CanvasManager* canvases = self->canvasManager.Get())
            if (LevelFinishUI* levelFinish = canvases->levelFinishUI.Get()) {
                // The level-end screen is closed only now, when the cover hides it, and before the
                // next level loads.
                levelFinish->CloseAll();
                if (levelFinish->parent) levelFinish->parent->SetActive(false);
            }
        if (self->gameManager) self->gameManager->LoadNextLevel(takeRevenge);

        // The hold is counted from the end of the load call. With both 0.4 s fades, variant A
        // takes 2.4 s besides the load, variant B 1.8 s and a revenge round 2.8 s, whichever
        // interstitial variant is set.
        float delay = CoverDurationVariantA;
        if (takeRevenge)
            delay = CoverDurationRevenge;
        else if (TavikRemoteParameters::GetInterstitialType() == InterstitialType::VariantB)
            delay = CoverDurationVariantB;
        FadeAlpha(self->canvasGroup, 0.0f, FadeOutDuration)
            .SetEase(FadeOutEase)
            .SetDelay(delay)
            .OnStart([self] {
                // The fade-in in this method's name is the scene's: the call is tied to the start
                // of the cover's fade-out.
                if (self && self->gameManager) self->gameManager->OnTransitionFadeInStart();
            })
            .OnComplete([self] {
                if (self) self->gameObject().SetActive(false);
            });
    });
}

void TransitionCanvas::AnimateRevengeImages() {
    // These tweens start together with the cover's own fade-in. The images are opaque after 0.7 s
    // and in place after 1.0 s, well before the cover starts to lift at 2.4 s or later.
    constexpr float delay = 0.2f;
    constexpr float slideDuration = 0.8f;
    constexpr float fadeDuration = 0.5f;
    if (Engine::Image* image = revengeImage1.Get())
        Engine::Tweens::LocalMoveX(image->transform(), -RevengeImageEndX, slideDuration)
            .SetEase(Ease::OutCubic)
            .SetDelay(delay);
    if (Engine::Image* image = revengeImage2.Get())
        Engine::Tweens::LocalMoveX(image->transform(), RevengeImageEndX, slideDuration)
            .SetEase(Ease::OutCubic)
            .SetDelay(delay);
    for (const Engine::Ref<Engine::Image>& image : {revengeImage1, revengeImage2})
        if (image) FadeImage(image, 1.0f, fadeDuration).SetDelay(delay);
}

// Callers choose only the two fades; the hold between them is fixed at 2.2 s, so fades of 0.4 s
// each give 3.0 s in all. The level-end screen is left as it is.
void TransitionCanvas::JustOpenClose(float fadeInDuraton, float fadeOutDuration) {
    TakeReferences();
    if (!canvasGroup) return;
    SetActive(defaultLoadingImage, true);
    SetActive(revengeLoadingText, false);
    SetActive(defaultLoadingText, true);
    ResetRevengeImages();
    canvasGroup->alpha = 0.0f;
    gameObject().SetActive(true);

    Engine::Ref<TransitionCanvas> self = this;
    FadeAlpha(canvasGroup, 1.0f, fadeInDuraton).SetEase(FadeInEase).OnComplete([self, fadeOutDuration] {
        if (!self) return;
        FadeAlpha(self->canvasGroup, 0.0f, fadeOutDuration)
            .SetEase(FadeOutEase)
            .SetDelay(JustOpenCloseCoverDuration)
            .OnComplete([self] {
                if (self) self->gameObject().SetActive(false);
            });
    });
}

}  // namespace Core::Ui
