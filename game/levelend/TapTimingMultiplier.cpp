/*
 * Sweeps an arrow between two end slots and turns the slot it is nearest to into a reward factor.
 * StartAnimateTapTiming resets everything and starts a routine that launches one tween per sweep;
 * each tween update refreshes the highlight and the button text. Pressing the rewarded button
 * freezes the arrow, waits briefly and requests a video, and its completion passes the lit slot's
 * factor to the gem controller. Continuing or declining starts the gem animation and fades the bar
 * out. lastHighlightedElement links the sweep to the payout, and rewardClaimed keeps the payout to
 * one per opening.
 */
#include "game/levelend/TapTimingMultiplier.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/levelend/GemContoller.h"
#include "game/levelend/MultiplierUIElement.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "sdk/core/Tavik.h"

namespace Core::Ui {

namespace {

void FadeGroup(Engine::Ref<Engine::CanvasGroup> group, float alpha, float duration) {
    if (!group) return;
    // Only one fade may own a group's alpha, so the previous one ends here.
    Engine::Tweens::Kill(group);
    Engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

void UIHaptic() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance()) haptics->UIHaptic();
}

GemContoller* Gems() {
    Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    return canvases ? canvases->gemContoller.Get() : nullptr;
}

float LocalX(const Engine::Transform& t) {
    return t.localPosition.x;
}

}  // namespace

void TapTimingMultiplier::Start() {
    TakeEnds();
}

// Fills in only the ends that are not set yet, so ends assigned beforehand are kept. Start and
// Reset both call it, which lets the bar be opened before Start has run.
void TapTimingMultiplier::TakeEnds() {
    if (multiplierUIElements.empty()) return;
    if (!firstMultiplierElement && multiplierUIElements.front())
        firstMultiplierElement = &multiplierUIElements.front()->transform();
    if (!lastMultiplierElement && multiplierUIElements.back())
        lastMultiplierElement = &multiplierUIElements.back()->transform();
}

void TapTimingMultiplier::Reset() {
    TakeEnds();
    StopRoutine(animateTapTimingRoutine);
    for (const Engine::Ref<MultiplierUIElement>& element : multiplierUIElements)
        if (element) element->Reset();
    // The arrow returns to the first end, which matches StartAnimateTapTiming sending it towards
    // the last one.
    if (arrow && firstMultiplierElement) arrow->localPosition.x = LocalX(*firstMultiplierElement);
    // With no slot lit, the next highlight takes the first-time branch and shows the amount with
    // its plus sign.
    lastHighlightedElement = nullptr;
    if (containerCG) {
        Engine::Tweens::Kill(containerCG);
        // TapTimingRewardedCompleted fades this container out, so it is made visible again for the
        // next opening.
        containerCG->alpha = 1.0f;
    }
    if (mainCanvasGroup) {
        Engine::Tweens::Kill(mainCanvasGroup);
        mainCanvasGroup->alpha = 0.0f;
        mainCanvasGroup->interactable = mainCanvasGroup->blocksRaycasts = false;
    }
}

void TapTimingMultiplier::StartAnimateTapTiming(int earnGem) {
    // Must come first: it stops an earlier sweep and fills in the end slots, and the direction
    // below is copied from one of them.
    Reset();
    lastEarnGem = earnGem;
    rewardClaimed = false;
    direction = lastMultiplierElement;
    animateTapTimingRoutine = StartRoutine(AnimateTapTiming(earnGem));
    if (mainCanvasGroup) {
        mainCanvasGroup->interactable = mainCanvasGroup->blocksRaycasts = true;
        FadeGroup(mainCanvasGroup, 1.0f, FadeDuration);
    }
}

// Loops until StopRoutine ends it. With a period of 1 second the arrow takes 1 second to reach the
// last slot and 1 second to come back, so a full cycle lasts 2 seconds.
Engine::Routine TapTimingMultiplier::AnimateTapTiming(int earnGem) {
    if (rewardedButtonPlayAnimator) rewardedButtonPlayAnimator->PlayAnimation(rewardedButtonAnimName);
    // A period of zero or less would leave no time between turns, and missing ends would leave
    // nothing to sweep between, so the arrow then stays still.
    if (!arrow || !firstMultiplierElement || !lastMultiplierElement || arrowPeriod <= 0.0f) co_return;
    Engine::Ref<TapTimingMultiplier> self = this;
    for (;;) {
        const float target = direction ? LocalX(*direction) : LocalX(*lastMultiplierElement);
        tweenerCore = Engine::Tweens::LocalMoveX(*arrow, target, arrowPeriod)
                          .SetEase(Engine::Ease::InOutSine)
                          .OnUpdate([self, earnGem] {
                              if (self) self->HighlightNearestSlot(earnGem);
                          });
        co_await Engine::WaitForSeconds(arrowPeriod);
        // The finished sweep is killed before the next begins, so two tweens never pull the
        // arrow's x at once.
        tweenerCore.Kill();
        direction = direction == lastMultiplierElement ? firstMultiplierElement : lastMultiplierElement;
    }
}

// Compares local x only. With slots at -100, 0 and 100 and the arrow at 50, the distances are 150,
// 50 and 50, and the slot at 0 is returned. The result is null when there is no arrow or no valid
// slot.
MultiplierUIElement* TapTimingMultiplier::NearestToArrow() const {
    if (!arrow) return nullptr;
    MultiplierUIElement* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<MultiplierUIElement>& element : multiplierUIElements) {
        if (!element) continue;
        const float distance = std::abs(LocalX(element->transform()) - LocalX(*arrow));
        // Strictly closer only: on a tie the slot earlier on the bar keeps it.
        if (distance < best) {
            best = distance;
            nearest = element.Get();
        }
    }
    return nearest;
}

// For 20 gems, a first highlight on a slot of 3 shows "+60"; moving on to a slot of 4 shows "80".
void TapTimingMultiplier::HighlightNearestSlot(int earnGem) {
    MultiplierUIElement* nearest = NearestToArrow();
    if (!nearest) return;
    const std::string amount = std::to_string(earnGem * nearest->multiplier);
    if (!lastHighlightedElement) {
        nearest->Highlight();
        lastHighlightedElement = nearest;
        if (rewardedVideoButtonText) rewardedVideoButtonText->text = "+" + amount;
        return;
    }
    // Runs on each tween update, so nothing is restyled or rewritten while the arrow stays nearest
    // to the same slot.
    if (lastHighlightedElement.Get() == nearest) return;
    for (const Engine::Ref<MultiplierUIElement>& element : multiplierUIElements)
        if (element) element->Reset();
    nearest->Highlight();
    lastHighlightedElement = nearest;
    if (rewardedVideoButtonText) rewardedVideoButtonText->text = amount;
}

void TapTimingMultiplier::StopTapTiming() {
    StopRoutine(animateTapTimingRoutine);
    tweenerCore.Kill();
}

void TapTimingMultiplier::RewardedButtonClicked() {
    // One request at a time, and none once the reward is in: a second video would multiply again.
    if (rewardClaimed || delayedRewardedRoutine.IsRunning()) return;
    // Freezing the sweep also freezes lastHighlightedElement, so the factor on display when the
    // button was pressed is the one paid out after the video.
    StopTapTiming();
    delayedRewardedRoutine = StartRoutine(DelayedRewarded(RewardedDelay));
    UIHaptic();
}

// The short wait leaves a moment in which NoThanksButtonClicked can still cancel the request by
// stopping this routine.
Engine::Routine TapTimingMultiplier::DelayedRewarded(float delay) {
    co_await Engine::WaitForSeconds(delay);
    Managers::GameManager* game = Managers::GameManager::Instance();
    if (!game) co_return;
    Engine::Ref<TapTimingMultiplier> self = this;
    game->ShowRewardedVideo(
        RewardedSource::LevelEndMultiplier,
        [self] {
            if (self) self->TapTimingRewardedClosed();
        },
        [self](RewardedSource source) {
            if (self) self->TapTimingRewardedCompleted(source);
        },
        [self](bool show) {
            if (self) self->TapTimingLoadingIndicatorHandler(show);
        },
        true, {});
}

void TapTimingMultiplier::TapTimingLoadingIndicatorHandler(bool show) {
    if (tapTimingLoadingIndicator) tapTimingLoadingIndicator->SetActive(show);
}

void TapTimingMultiplier::TapTimingRewardedCompleted(RewardedSource /*source*/) {
    if (rewardClaimed) return;
    // Set before the gems are multiplied, so a repeated completion returns at the check above.
    rewardClaimed = true;
    // A video finished before the arrow's first step has lit nothing yet; the slot under the arrow counts.
    if (!lastHighlightedElement) HighlightNearestSlot(lastEarnGem);
    // The factor comes from the lit slot and is not measured again, which keeps the payout equal
    // to the amount on the button.
    if (GemContoller* gems = Gems(); gems && lastHighlightedElement)
        gems->LevelEndMultiplier(lastHighlightedElement->multiplier);
    if (rewardedButtonPlayAnimator) rewardedButtonPlayAnimator->PlayAnimation(rewardedButtonContinueAnimName);
    FadeGroup(containerCG, 0.0f, FadeDuration);
}

void TapTimingMultiplier::TapTimingRewardedClosed() {
    if (Managers::GameManager* game = Managers::GameManager::Instance()) game->PlayMusicAfterAd();
}

void TapTimingMultiplier::NoThanksButtonClicked() {
    // A claim pressed just before must not fetch a video for a reward that is already on its way.
    StopRoutine(delayedRewardedRoutine);
    // Sends the gems off with whatever amount the controller holds; no factor is applied on this
    // path.
    if (GemContoller* gems = Gems()) gems->AnimateGems();
    FadeOut();
    if (TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance()) tavik->BlockRewardedWhenReady();
    UIHaptic();
}

void TapTimingMultiplier::ContinueButtonClicked() {
    if (GemContoller* gems = Gems()) gems->AnimateGems();
    FadeOut();
    UIHaptic();
}

void TapTimingMultiplier::FadeOut() {
    if (!mainCanvasGroup) return;
    // Input goes off before the fade begins, so a second press during the fade cannot start the
    // gems again.
    mainCanvasGroup->interactable = mainCanvasGroup->blocksRaycasts = false;
    FadeGroup(mainCanvasGroup, 0.0f, FadeDuration);
}

}  // namespace Core::Ui
