/*
 * Runs the end-of-level screen from opening to leaving. OpenLevelFinishUI stores the concept
 * values and picks a panel; both openers first go through CloseAll, so each fade starts from a
 * hidden panel that takes no input. The button handlers then lead out: most end in
 * StartTransition, whose flag says whether the next run is the revenge replay, while the concept
 * unlock path hands over to another screen. Ads are requested through the game manager, and a
 * revenge video starts the replay only from its completed callback, not from its closed one.
 */
#include "game/levelend/LevelFinishUI.h"

#include "game/flow/CanvasManager.h"
#include "game/core/Constants.h"
#include "game/flow/GameManager.h"
#include "game/flow/TransitionCanvas.h"
#include "game/levelend/ConceptUnlockUI.h"
#include "game/levelend/GemContoller.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "game/runway/PlayAnimator.h"
#include "game/runway/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Ui {

using TavikSdk::Api::AbTesting::InterstitialType;
using TavikSdk::Api::AbTesting::RevengeType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

namespace {

// Both flags move together, so a group that is off neither reacts to clicks nor stops them from
// reaching what lies beneath it.
void TakeInput(Engine::CanvasGroup* group, bool on) {
    if (!group) return;
    group->interactable = on;
    group->blocksRaycasts = on;
}

// Fades a panel in; it takes input only once it is fully shown.
void FadeInPanel(Engine::Ref<Engine::CanvasGroup> group, float duration) {
    if (!group) return;
    // A fade still running on this group would write the same alpha as the new one, so it is
    // killed first.
    Engine::Tweens::Kill(group);
    Engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, duration)
        .OnComplete([group] {
            group->alpha = 1.0f;
            TakeInput(group.Get(), true);
        });
}

void LightImpact() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance()) haptics->LightImpact();
}

void UIHaptic() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance()) haptics->UIHaptic();
}

Managers::PlayerController* Runway() {
    Managers::GameManager* game = Managers::GameManager::Instance();
    return game ? game->playerController.Get() : nullptr;
}

}  // namespace

// The concept values are kept because they are needed only later, when NextButtonClicked decides
// where to go; choosing the panel depends on completed alone.
void LevelFinishUI::OpenLevelFinishUI(bool completed, bool showConceptUnlock, int previousProgress,
                                      ConceptType nextConcept) {
    showConceptUnlockUi = showConceptUnlock;
    previousConceptProgress = previousProgress;
    nextConceptType = nextConcept;
    if (completed)
        OpenCompleteUI();
    else
        OpenFailedUI();
}

void LevelFinishUI::CloseAll() {
    // Input is cut on the two buttons as well as on the panels, because a button group has flags
    // of its own. Only the panels have their alpha reset below; the buttons keep theirs.
    for (const Engine::Ref<Engine::CanvasGroup>& group :
         {nextButtonCG, completeCG, tryAgainButtonCG, failedCG})
        TakeInput(group.Get(), false);
    for (const Engine::Ref<Engine::CanvasGroup>& group : {completeCG, failedCG})
        if (group) {
            // The kill must come before the write to alpha, or a running fade would raise the
            // panel again.
            Engine::Tweens::Kill(group);
            group->alpha = 0.0f;
        }
}

void LevelFinishUI::OpenCompleteUI() {
    if (parent) parent->SetActive(true);
    // Hides whatever the previous level left showing and puts completeCG at alpha 0, so the fade
    // below runs over the full range.
    CloseAll();
    FadeInPanel(completeCG, PanelFadeDuration);
    Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    const Managers::PlayerController* runway = Runway();
    // The gem flow gets the player's last point as its input, or 0 when there is no game manager
    // or player controller.
    if (canvases && canvases->gemContoller)
        canvases->gemContoller->StartLevelEndWonFlow(runway ? runway->GetMyLastPoint() : 0);
}

// Every condition must hold, and a missing manager, player, personality or outfit counts as a no,
// which leaves the player with the plain try-again button. isCurrentlyInRevenge is what stops a
// replay from offering another replay. For example, with the variant on, no gift and
// nonSelectedOutfitCount at 0 the offer is made; a count of 1 refuses it.
bool LevelFinishUI::ShouldOfferRevenge() {
    if (TavikRemoteParameters::GetRevengeType() != RevengeType::VariantB) return false;
    const Managers::GameManager* game = Managers::GameManager::Instance();
    if (!game || game->isCurrentlyInRevenge) return false;
    const Managers::PlayerController* runway = Runway();
    const Models::Personality* personality = runway ? runway->GetMyPersonality() : nullptr;
    const Models::Outfit* outfit = runway ? runway->myCharacter.Get() : nullptr;
    if (!personality || !outfit) return false;
    return !personality->gotGift && outfit->nonSelectedOutfitCount == 0;
}

void LevelFinishUI::OpenFailedUI() {
    if (parent) parent->SetActive(true);
    CloseAll();
    FadeInPanel(failedCG, PanelFadeDuration);
    // The indicator may still be on from an earlier video request, since RevengeIndicatorHandler
    // is what switches it, so each opening starts with it off.
    if (animatedLoadingText) animatedLoadingText->SetActive(false);
    Engine::Ref<Engine::CanvasGroup> tryAgain = tryAgainButtonCG;
    if (ShouldOfferRevenge()) {
        // The try-again button and the revenge offer exclude each other: whichever branch runs
        // switches the other's object off explicitly, because the active state carries over from
        // the last time the screen was open.
        if (tryAgain) tryAgain->gameObject().SetActive(false);
        if (rewardedButtonGroup) rewardedButtonGroup->gameObject().SetActive(true);
        // RevengeRewardedCompleted switches this container off, so it has to be switched on again
        // for a later offer.
        if (buttonContainer) buttonContainer->SetActive(true);
        if (rewardedButtonGroup) rewardedButtonGroup->PlayAnimation(0);
        return;
    }
    if (rewardedButtonGroup) rewardedButtonGroup->gameObject().SetActive(false);
    if (!tryAgain) return;
    tryAgain->gameObject().SetActive(true);
    // The button grows from nothing to full size in 0.3 seconds and takes input only at the end.
    // CloseAll has already cut its input, so it cannot be pressed while growing.
    tryAgain->transform().localScale = glm::vec3(0.0f);
    Engine::Tweens::Scale(tryAgain->transform(), 1.0f, TryAgainScaleDuration).OnComplete([tryAgain] {
        TakeInput(tryAgain.Get(), true);
    });
}

void LevelFinishUI::NextButtonClicked() {
    CloseAll();
    if (parent) parent->SetActive(false);
    LightImpact();
    if (showConceptUnlockUi) {
        // When debug concept testing is on, the unlock screen is skipped and control falls through
        // to the interstitial and the transition below.
        if (!(Constants::IsDebug && Constants::IsTestingConcept)) {
            // That screen carries the flow on, its interstitial included.
            Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
            if (canvases && canvases->conceptUnlockUi)
                canvases->conceptUnlockUi->Show(previousConceptProgress, nextConceptType);
            return;
        }
        ShowInterstitialInVariantA(false);
    } else {
        ShowInterstitialInVariantA(true);
    }
    StartTransition(false);
}

// Unlike NextButtonClicked, this leaves the panel as it is and goes straight to the transition,
// with no revenge.
void LevelFinishUI::TryAgainButtonClicked() {
    ShowInterstitialInVariantA(true);
    StartTransition(false);
    LightImpact();
}

void LevelFinishUI::RevengeButtonClicked() {
    if (Managers::GameManager* game = Managers::GameManager::Instance()) {
        // The callbacks run later, when this screen may be gone, so each one tests the captured
        // reference before using it.
        Engine::Ref<LevelFinishUI> self = this;
        game->ShowRewardedVideo(
            RewardedSource::Revenge,
            [self] {
                if (self) self->RevengeRewardedClosed();
            },
            [self](RewardedSource source) {
                if (self) self->RevengeRewardedCompleted(source);
            },
            [self](bool show) {
                if (self) self->RevengeIndicatorHandler(show);
            },
            true, {});
    }
    UIHaptic();
}

void LevelFinishUI::RevengeIndicatorHandler(bool show) {
    if (animatedLoadingText) animatedLoadingText->SetActive(show);
}

// Reached when the video has earned its reward. The offer's buttons go away before the transition
// starts with its revenge flag set.
void LevelFinishUI::RevengeRewardedCompleted(RewardedSource /*source*/) {
    if (buttonContainer) buttonContainer->SetActive(false);
    StartTransition(true);
}

void LevelFinishUI::RevengeRewardedClosed() {
    if (Managers::GameManager* game = Managers::GameManager::Instance()) game->PlayMusicAfterAd();
}

void LevelFinishUI::NoThanksButtonClicked() {
    if (TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance()) tavik->BlockRewardedWhenReady();
    UIHaptic();
    StartTransition(false);
}

// Outside variant A, or without a game manager, this returns without running any callback. Callers
// must not wait for it: they go on to StartTransition at once, whether or not an ad is shown.
void LevelFinishUI::ShowInterstitialInVariantA(bool playMusicAfterAd) {
    if (TavikRemoteParameters::GetInterstitialType() != InterstitialType::VariantA) return;
    Engine::Ref<Managers::GameManager> gameManager = Managers::GameManager::Instance();
    if (!gameManager) return;
    std::function<void()> dismissed;
    // Without playMusicAfterAd the callback stays empty, so dismissing the ad does not resume the
    // music from here.
    if (playMusicAfterAd)
        dismissed = [gameManager] {
            if (gameManager) gameManager->PlayMusicAfterAd();
        };
    gameManager->ShowInterstitialIfNecessary(std::move(dismissed), {}, InterstitialDelay);
}

void LevelFinishUI::StartTransition(bool takeRevenge) {
    Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    if (canvases && canvases->transitionCanvas) canvases->transitionCanvas->Animate(takeRevenge);
}

}  // namespace Core::Ui
