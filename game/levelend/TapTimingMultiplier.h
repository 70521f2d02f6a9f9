#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "sdk/core/RewardedSource.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Core::Models {
class PlayAnimator;
}  // namespace Core::Models

namespace Core::Ui {

class MultiplierUIElement;

// After a won level: an arrow sweeps to and fro over a bar of multiplier slots; the slot nearest to it is
// lit and the rewarded-video button shows the reward times that slot. A watched video multiplies the
// level's gems by the slot where the arrow was stopped.
class TapTimingMultiplier : public Engine::Component {
public:
    using RewardedSource = TavikSdk::Api::Enums::RewardedSource;

    static constexpr const char* rewardedButtonAnimName = "BottomButtonWithNoThanks";
    static constexpr const char* rewardedButtonContinueAnimName = "BottomButtonOpenContinue";
    static constexpr float FadeDuration = 0.2f;
    static constexpr float RewardedDelay = 0.25f;

    // Scene data.
    Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;
    // Ordered along the bar, placed by their transforms' local x beside the arrow; the first and the last
    // are the ends of the sweep.
    std::vector<Engine::Ref<MultiplierUIElement>> multiplierUIElements;
    Engine::Ref<Engine::Text> rewardedVideoButtonText;
    Engine::Ref<Engine::Transform> arrow;  // only its local x moves
    float arrowPeriod = 1.0f;              // seconds from one end to the other
    Engine::Ref<Engine::GameObject> tapTimingLoadingIndicator;
    Engine::Ref<Models::PlayAnimator> rewardedButtonPlayAnimator;
    Engine::Ref<Engine::CanvasGroup> containerCG;

    Engine::Ref<Engine::Transform> firstMultiplierElement;
    Engine::Ref<Engine::Transform> lastMultiplierElement;
    Engine::Ref<Engine::Transform> direction;  // the end the arrow is heading for
    Engine::RoutineHandle animateTapTimingRoutine;
    Engine::RoutineHandle delayedRewardedRoutine;
    Engine::Ref<MultiplierUIElement> lastHighlightedElement;
    Engine::Tween tweenerCore;

    void Start() override;

    void StartAnimateTapTiming(int lastEarnGem);
    void Reset();
    void StopTapTiming();
    Engine::Routine AnimateTapTiming(int lastEarnGem);

    void RewardedButtonClicked();
    void NoThanksButtonClicked();
    void ContinueButtonClicked();
    Engine::Routine DelayedRewarded(float delay);

    void TapTimingRewardedClosed();
    void TapTimingRewardedCompleted(RewardedSource source);
    void TapTimingLoadingIndicatorHandler(bool show);

    // The highlight step of every arrow update: lights the slot nearest to the arrow (the earlier on a tie)
    // and shows its amount on the button; "+" marks the amount only until the highlight first moves.
    void HighlightNearestSlot(int earnGem);
    // The gems offered on this opening.
    int LastEarnGem() const { return lastEarnGem; }

private:
    void TakeEnds();
    MultiplierUIElement* NearestToArrow() const;
    void FadeOut();

    int lastEarnGem = 0;
    // The level's reward was multiplied: a second completed video pays nothing more.
    bool rewardClaimed = false;
};

}  // namespace Core::Ui
