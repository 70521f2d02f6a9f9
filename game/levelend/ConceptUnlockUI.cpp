/*
 * Drives the screen that shows progress towards a concept after a level. Show picks one of two
 * layouts, fades the screen in and starts AnimateLevelComplete, which resets the pictures,
 * launches AnimateFill and later decides between the next button and the video offer. AnimateFill
 * moves the bar while AnimateText counts beside it and, at 100, plays the unlock and shows the
 * next button itself. A completed video finishes the concept and runs AnimateFill again. Routines
 * and tweens are kept in members and stopped before they are started anew, since they share the
 * same pictures.
 */
#include "game/levelend/ConceptUnlockUI.h"

#include <string>

#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TransitionCanvas.h"
#include "game/judging/OutfitFeedbackUi.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Ui {

using TavikSdk::Api::AbTesting::ConceptUnlockType;
using TavikSdk::Api::AbTesting::InterstitialType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

namespace {

Managers::HapticManager* Haptics() {
    return Managers::HapticManager::Instance();
}

std::string Percent(int value) {
    return std::to_string(value) + " %";
}

// The concept picture pops up while it unlocks.
constexpr float UnlockedStartScale = 0.8f;
constexpr float UnlockedPeakScale = 1.2f;
// The picture grows for 0.1 s, settles for 0.25 s and rests for 0.4 s, so the next button follows
// 0.75 s after the picture appears.
constexpr float UnlockedPeakDuration = 0.1f;
constexpr float UnlockedSettleDuration = 0.25f;
constexpr float UnlockedRestDuration = 0.4f;
constexpr float NextButtonPeakScale = 1.1f;
constexpr float NextButtonPeakDuration = 0.3f;
constexpr float NextButtonSettleDuration = 0.2f;

}  // namespace

// Has to run before the screen is animated: the other methods reach the layout through these
// active members, so an element added to both layouts needs its line here too.
void ConceptUnlockUI::UseLayout(bool layoutA) {
    parent = layoutA ? parentA : parentB;
    percentageText = layoutA ? percentageTextA : percentageTextB;
    conceptEmptyImage = layoutA ? conceptEmptyImageA : conceptEmptyImageB;
    conceptFilledImage = layoutA ? conceptFilledImageA : conceptFilledImageB;
    conceptUnlockedImage = layoutA ? conceptUnlockedImageA : conceptUnlockedImageB;
    nextButtonCG = layoutA ? nextButtonCGA : nextButtonCGB;
    starParticle = layoutA ? starParticleA : starParticleB;
    animatedLoadingText = layoutA ? animatedLoadingTextA : animatedLoadingTextB;
    rewardedButtonGroup = layoutA ? rewardedButtonGroupA : rewardedButtonGroupB;
    buttonContainer = layoutA ? buttonContainerA : buttonContainerB;
}

Engine::CanvasGroup* ConceptUnlockUI::ScreenGroup() const {
    return parent ? parent->GetComponent<Engine::CanvasGroup>() : nullptr;
}

// The animation treats previousProgress as a percentage within one concept, while the data
// manager's figure runs on across concepts, 100 for each.
void ConceptUnlockUI::Show(int previousProgress, ConceptType conceptType) {
    const ConceptUnlockType variant = TavikRemoteParameters::GetConceptUnlockType();
    UseLayout(variant == ConceptUnlockType::VariantA || variant == ConceptUnlockType::VariantB);

    if (const Managers::DataManager* data = Managers::DataManager::Instance())
        Utility::GameTrace::Write({{"event", "concept_progress"},
                                   {"previousProgress", previousProgress},
                                   {"concept", ToString(conceptType)},
                                   {"progress", data->GetConceptProgress(false)}});

    if (parent) parent->SetActive(true);
    if (starParticle) starParticle->Stop();
    if (Engine::CanvasGroup* group = ScreenGroup()) {
        group->interactable = group->blocksRaycasts = true;
        Engine::Ref<Engine::CanvasGroup> screen = group;
        // A fade out left from Hide would go on lowering alpha and switch the root off at its end,
        // so it has to go before the new fade starts.
        fadeTween.Kill();
        fadeTween = Engine::Tweens::To(
                        screen, [screen] { return screen->alpha; }, [screen](float a) { screen->alpha = a; },
                        1.0f, FadeInDuration)
                        .SetEase(FadeInEase);
    }
    StopRoutine(levelCompleteRoutine);
    levelCompleteRoutine = StartRoutine(AnimateLevelComplete(previousProgress, conceptType));
}

// Without a canvas group there is nothing to fade, so the root goes off at once; otherwise it
// stays active until the fade completes.
void ConceptUnlockUI::Hide() {
    if (starParticle) starParticle->Stop();
    Engine::CanvasGroup* group = ScreenGroup();
    if (!group) {
        if (parent) parent->SetActive(false);
        return;
    }
    group->interactable = group->blocksRaycasts = false;
    Engine::Ref<Engine::CanvasGroup> screen = group;
    // Copied now, because UseLayout can point parent at the other layout.
    Engine::Ref<Engine::GameObject> root = parent;
    fadeTween.Kill();
    fadeTween = Engine::Tweens::To(
                    screen, [screen] { return screen->alpha; }, [screen](float a) { screen->alpha = a; },
                    0.0f, FadeOutDuration)
                    .SetEase(FadeOutEase)
                    .OnComplete([root] {
                        if (root) root->SetActive(false);
                    });
}

// The part before the first wait sets the opening state: a previousProgress of 40 shows 40 % and a
// bar filled to 0.4. The bar then moves in its own routine while this one waits ButtonOrOfferDelay
// before choosing what to offer.
Engine::Routine ConceptUnlockUI::AnimateLevelComplete(int previousProgress, ConceptType conceptType) {
    if (percentageText) percentageText->text = Percent(previousProgress);
    if (conceptFilledImage) conceptFilledImage->SetFillAmount(static_cast<float>(previousProgress) / 100.0f);
    nextButtonTween.Kill();
    nextButtonSettleTween.Kill();
    // The button is hidden by scale rather than switched off, since ShowNextButton only animates
    // the scale.
    if (nextButtonCG) nextButtonCG->transform().localScale = glm::vec3(0.0f);
    if (conceptUnlockedImage) conceptUnlockedImage->gameObject().SetActive(false);
    // A level before may have left the offer open; it only opens again below.
    if (buttonContainer) buttonContainer->SetActive(false);
    if (animatedLoadingText) animatedLoadingText->SetActive(false);
    if (conceptEmptyImage) conceptEmptyImage->sprite = GetEmptySpriteForConcept(conceptType);
    if (conceptFilledImage) conceptFilledImage->sprite = GetFilledSpriteForConcept(conceptType);
    if (conceptUnlockedImage) conceptUnlockedImage->sprite = GetUnlockedSpriteForConcept(conceptType);

    StopRoutine(fillRoutine);
    fillRoutine = StartRoutine(AnimateFill(previousProgress, previousProgress + ProgressStep, conceptType));
    co_await Engine::WaitForSeconds(ButtonOrOfferDelay);

    const Managers::DataManager* data = Managers::DataManager::Instance();
    // Without a data manager the total counts as 0, which leads to the next button. Below the
    // maximum, 240 gets the next button, 340 opens the video offer and 300 gets neither here.
    const int progress = data ? data->GetConceptProgress(false) : 0;
    if (progress < 300 || progress >= Managers::GameManager::MaxConceptProgress) {
        ShowNextButton();
    } else if (progress % 100 != 0) {
        // The last three concepts may be unlocked at once with a video.
        if (buttonContainer) buttonContainer->SetActive(true);
        if (rewardedButtonGroup) rewardedButtonGroup->PlayAnimation(0);
    }
    // Otherwise a concept was just unlocked and the fill routine shows the next button when it is done.
}

// The first argument is unused: the tween starts from whatever the bar shows, so
// AnimateLevelComplete sets the fill before starting this. A newProgress of 60 ends the bar at
// 0.6. Only exactly 100 brings the unlock sequence, so the steps have to land on it.
Engine::Routine ConceptUnlockUI::AnimateFill(int /*previousProgress*/, int newProgress,
                                             ConceptType conceptType) {
    co_await Engine::WaitForSeconds(FillStartDelay);

    if (Engine::Ref<Engine::Image> filled = conceptFilledImage) {
        fillTween.Kill();
        fillTween = Engine::Tweens::To(
                        filled, [filled] { return filled->fillAmount(); },
                        [filled](float amount) { filled->SetFillAmount(amount); },
                        static_cast<float>(newProgress) / 100.0f, FillDuration)
                        .SetEase(Engine::Ease::OutSine);
    }
    StopRoutine(textRoutine);
    textRoutine = StartRoutine(AnimateText(FillDuration));
    co_await Engine::WaitForSeconds(1.0f);

    // The sound starts 0.2 s ahead of the unlocked picture.
    if (newProgress == 100)
        if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
            audio->PlaySound(Audio::AudioManager::NewConceptKey, -1.0f, false, 0.0f);
    co_await Engine::WaitForSeconds(0.2f);

    // AnimateText cuts fractions, so a bar at 0.599 reads 59 %; this writes the exact figure.
    if (percentageText) percentageText->text = Percent(newProgress);
    // An unfinished concept ends here; its button or offer comes from AnimateLevelComplete.
    if (newProgress != 100) co_return;

    if (Engine::Ref<Engine::Image> unlocked = conceptUnlockedImage) {
        unlocked->gameObject().SetActive(true);
        unlocked->transform().localScale = glm::vec3(UnlockedStartScale);
    }
    if (starParticle) starParticle->Play();
    if (percentageText) percentageText->text = Managers::DataManager::GetConceptTypeAsString(conceptType);
    unlockedTween.Kill();
    if (conceptUnlockedImage)
        unlockedTween =
            Engine::Tweens::Scale(conceptUnlockedImage->transform(), UnlockedPeakScale, UnlockedPeakDuration)
                .SetEase(Engine::Ease::InSine);
    co_await Engine::WaitForSeconds(UnlockedPeakDuration);

    if (Managers::HapticManager* haptics = Haptics()) haptics->OnConceptUnlocked();
    // The growing tween must not pull at the scale while the picture settles.
    unlockedTween.Kill();
    if (conceptUnlockedImage)
        unlockedTween = Engine::Tweens::Scale(conceptUnlockedImage->transform(), 1.0f, UnlockedSettleDuration)
                            .SetEase(Engine::Ease::OutSine);
    co_await Engine::WaitForSeconds(UnlockedSettleDuration);
    co_await Engine::WaitForSeconds(UnlockedRestDuration);

    ShowNextButton();
}

// The number is read back from the bar, so it follows the bar's easing; duration only says how
// long to watch. A frame in which the whole percentage has risen gives one haptic pulse, so a jump
// from 41 to 44 gives one, not three.
Engine::Routine ConceptUnlockUI::AnimateText(float duration) {
    const auto counted = [this] {
        const Engine::Image* filled = conceptFilledImage.Get();
        return filled ? static_cast<int>(filled->fillAmount() * 100.0f) : 0;
    };
    int last = counted();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const int value = counted();
        if (value > last) {
            if (Managers::HapticManager* haptics = Haptics()) haptics->OnConceptUnlockCounterIncrease();
            last = value;
        }
        if (percentageText) percentageText->text = Percent(value);
        elapsed += Engine::Time::deltaTime();
        co_await Engine::EndOfFrame();
    }
    // One closing pulse marks the end, whether or not the last frame raised the number.
    if (Managers::HapticManager* haptics = Haptics()) haptics->OnConceptUnlockCounterIncrease();
}

// Grows the button to 1.1 in 0.3 s; the second tween waits out that time and brings it back to 1
// in 0.2 s. Both are killed first, so a repeated call starts the pop afresh.
void ConceptUnlockUI::ShowNextButton() {
    if (!nextButtonCG) return;
    Engine::Transform& button = nextButtonCG->transform();
    nextButtonTween.Kill();
    nextButtonSettleTween.Kill();
    nextButtonTween = Engine::Tweens::Scale(button, NextButtonPeakScale, NextButtonPeakDuration);
    nextButtonSettleTween =
        Engine::Tweens::Scale(button, 1.0f, NextButtonSettleDuration).SetDelay(NextButtonPeakDuration);
}

// The screen starts to fade and the transition begins before an interstitial is asked for, which
// happens only when the remote parameter is VariantA.
void ConceptUnlockUI::NextButtonClicked() {
    if (buttonContainer) buttonContainer->SetActive(false);
    Hide();
    Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    if (canvases && canvases->transitionCanvas) canvases->transitionCanvas->Animate(false);
    if (TavikRemoteParameters::GetInterstitialType() == InterstitialType::VariantA) {
        // Held as a reference and checked again in the callback, since the ad may close after the
        // game manager is gone.
        Engine::Ref<Managers::GameManager> game = Managers::GameManager::Instance();
        if (game)
            game->ShowInterstitialIfNecessary(
                [game] {
                    if (game) game->PlayMusicAfterAd();
                },
                {}, InterstitialDelay);
    }
    if (Managers::HapticManager* haptics = Haptics()) haptics->LightImpact();
}

// Declining calls BlockRewardedWhenReady first, then leaves the same way as the next button.
void ConceptUnlockUI::NoThanksButtonClicked() {
    if (TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance()) tavik->BlockRewardedWhenReady();
    NextButtonClicked();
}

// The video's callbacks can come much later, so each holds its own reference to this component and
// does nothing once it is destroyed. Without a game manager the tap gives only the haptic.
void ConceptUnlockUI::DontWantToWaitButton() {
    if (Managers::GameManager* game = Managers::GameManager::Instance()) {
        Engine::Ref<ConceptUnlockUI> self = this;
        game->ShowRewardedVideo(
            RewardedSource::ConceptUnlock,
            [self] {
                if (self) self->ConceptUnlockRewardedClosed();
            },
            [self](RewardedSource source) {
                if (self) self->ConceptUnlockRewardedCompleted(source);
            },
            [self](bool show) {
                if (self) self->ConceptUnlockLoadingIndicatorHandler(show);
            },
            true, {});
    }
    if (Managers::HapticManager* haptics = Haptics()) haptics->UIHaptic();
}

void ConceptUnlockUI::ConceptUnlockLoadingIndicatorHandler(bool show) {
    if (animatedLoadingText) animatedLoadingText->SetActive(show);
}

// Tops the total up to the next full hundred: 340 asks for 60 more. A round total would ask for a
// full 100, but AnimateLevelComplete opens the offer only between hundreds.
void ConceptUnlockUI::ConceptUnlockRewardedCompleted(RewardedSource /*source*/) {
    Managers::DataManager* data = Managers::DataManager::Instance();
    if (!data) return;
    const int progress = data->GetConceptProgress(false);
    // Taken before the progress is increased, since the lookup goes by the current progress.
    const ConceptType unlocked = data->GetNextUnlockableConceptTypeForCurrentProgress();
    data->IncreaseConceptProgress(100 - progress % 100);
    // At the front of the loop, so the very next level plays it.
    data->UnlockNewConceptIfNecessary(false);
    Managers::DataManager::SetCurrentConceptType(unlocked);
    StopRoutine(fillRoutine);
    // Ending at 100 makes AnimateFill play the unlock and show the next button, which was held
    // back while the offer stood.
    fillRoutine = StartRoutine(AnimateFill(progress % 100, 100, unlocked));
    if (buttonContainer) buttonContainer->SetActive(false);
}

// A concept not listed gives null, so a new one needs a case here and in the two lookups below.
Engine::SpritePtr ConceptUnlockUI::GetEmptySpriteForConcept(ConceptType conceptType) const {
    switch (conceptType) {
        case ConceptType::Beach:
            return beachEmptySprite;
        case ConceptType::Eighties:
            return eightiesEmptySprite;
        case ConceptType::PyjamaParty:
            return pyjamaPartyEmptySprite;
        case ConceptType::Bohemian:
            return bohemianEmptySprite;
        case ConceptType::School:
            return schoolEmptySprite;
        case ConceptType::Winter:
            return winterEmptySprite;
        default:
            return nullptr;
    }
}

Engine::SpritePtr ConceptUnlockUI::GetFilledSpriteForConcept(ConceptType conceptType) const {
    switch (conceptType) {
        case ConceptType::Beach:
            return beachFilledSprite;
        case ConceptType::Eighties:
            return eightiesFilledSprite;
        case ConceptType::PyjamaParty:
            return pyjamaPartyFilledSprite;
        case ConceptType::Bohemian:
            return bohemianFilledSprite;
        case ConceptType::School:
            return schoolFilledSprite;
        case ConceptType::Winter:
            return winterFilledSprite;
        default:
            return nullptr;
    }
}

// Gives the picture that AnimateFill pops up at 100; it is assigned at the start, while its object
// is still switched off.
Engine::SpritePtr ConceptUnlockUI::GetUnlockedSpriteForConcept(ConceptType conceptType) const {
    switch (conceptType) {
        case ConceptType::Beach:
            return beachUnlockedSprite;
        case ConceptType::Eighties:
            return eightiesUnlockedSprite;
        case ConceptType::PyjamaParty:
            return pyjamaPartyUnlockedSprite;
        case ConceptType::Bohemian:
            return bohemianUnlockedSprite;
        case ConceptType::School:
            return schoolUnlockedSprite;
        case ConceptType::Winter:
            return winterUnlockedSprite;
        default:
            return nullptr;
    }
}

}  // namespace Core::Ui
