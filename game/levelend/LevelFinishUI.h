#pragma once

#include "game/core/ConceptType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "sdk/core/RewardedSource.h"

namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Core::Models {
class PlayAnimator;
}  // namespace Core::Models

namespace Core::Ui {

// The screen after the podium. A won level shows the "complete" panel and hands over to the gem reward,
// which leaves through NextButtonClicked when its last gem lands; a lost one shows the "failed" panel with
// a try-again button or, in the revenge variant, a rewarded replay against the same opponent. Leaving opens
// the concept unlock screen or starts the transition to the next level.
class LevelFinishUI : public Engine::Component {
public:
    using RewardedSource = TavikSdk::Api::Enums::RewardedSource;

    static constexpr float PanelFadeDuration = 0.25f;
    static constexpr float TryAgainScaleDuration = 0.3f;
    static constexpr float InterstitialDelay = 0.6f;

    // Scene data.
    Engine::Ref<Engine::GameObject> parent;  // the screen's root, active while it shows
    Engine::Ref<Engine::CanvasGroup> completeCG;
    Engine::Ref<Engine::CanvasGroup> nextButtonCG;  // the won panel's continue button
    Engine::Ref<Engine::CanvasGroup> failedCG;
    Engine::Ref<Engine::CanvasGroup> tryAgainButtonCG;
    Engine::Ref<Models::PlayAnimator> rewardedButtonGroup;  // the revenge offer
    Engine::Ref<Engine::GameObject> buttonContainer;        // the revenge offer's buttons
    Engine::Ref<Engine::GameObject> animatedLoadingText;

    bool showConceptUnlockUi = false;
    int previousConceptProgress = 0;
    ConceptType nextConceptType = ConceptType::PyjamaParty;

    void OpenLevelFinishUI(bool completed, bool showConceptUnlockUi, int previousConceptProgress,
                           ConceptType nextConceptType);
    void OpenCompleteUI();
    void OpenFailedUI();
    void CloseAll();

    void NextButtonClicked();
    void TryAgainButtonClicked();
    void RevengeButtonClicked();
    void NoThanksButtonClicked();

    void RevengeRewardedClosed();
    void RevengeRewardedCompleted(RewardedSource source);
    void RevengeIndicatorHandler(bool show);

    // A lost level may be replayed once, in the revenge variant, after a run with every choice answered and
    // no gift collected.
    static bool ShouldOfferRevenge();

private:
    void ShowInterstitialInVariantA(bool playMusicAfterAd);
    static void StartTransition(bool takeRevenge);
};

}  // namespace Core::Ui
