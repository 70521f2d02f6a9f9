#pragma once

#include "game/core/ConceptType.h"
#include "platform/core/Component.h"
#include "platform/core/Ease.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/render/Texture.h"
#include "sdk/core/RewardedSource.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Core::Models {
class PlayAnimator;
}  // namespace Core::Models

namespace Core::Ui {

class StarBurst;

// The screen after a won level while concepts are still locked: the concept's picture fills by a quarter,
// unlocks at 100 %, and for the last three concepts a rewarded video may unlock it at once.
class ConceptUnlockUI : public Engine::Component {
public:
    using RewardedSource = TavikSdk::Api::Enums::RewardedSource;

    static constexpr float FadeInDuration = 0.4f;
    static constexpr Engine::Ease FadeInEase = Engine::Ease::OutSine;
    static constexpr float FadeOutDuration = 0.4f;
    static constexpr Engine::Ease FadeOutEase = Engine::Ease::InSine;
    static constexpr float InterstitialDelay = 0.6f;
    // One won level moves the concept this far (percent of one concept).
    static constexpr int ProgressStep = 25;
    static constexpr float FillStartDelay = 0.7f;
    static constexpr float FillDuration = 1.2f;
    static constexpr float ButtonOrOfferDelay = 2.0f;

    // Working set, copied from layout A or B when the screen opens.
    Engine::Ref<Engine::GameObject> parent;
    Engine::Ref<Engine::Text> percentageText;
    Engine::Ref<Engine::Image> conceptEmptyImage;
    Engine::Ref<Engine::Image> conceptFilledImage;
    Engine::Ref<Engine::Image> conceptUnlockedImage;
    Engine::Ref<Engine::CanvasGroup> nextButtonCG;
    Engine::Ref<StarBurst> starParticle;
    Engine::Ref<Engine::GameObject> animatedLoadingText;
    Engine::Ref<Models::PlayAnimator> rewardedButtonGroup;
    Engine::Ref<Engine::GameObject> buttonContainer;

    // Scene data: layout A (shown for concept-unlock variants A and B).
    Engine::Ref<Engine::GameObject> parentA;
    Engine::Ref<Engine::Text> percentageTextA;
    Engine::Ref<Engine::Image> conceptEmptyImageA;
    Engine::Ref<Engine::Image> conceptFilledImageA;
    Engine::Ref<Engine::Image> conceptUnlockedImageA;
    Engine::Ref<Engine::CanvasGroup> nextButtonCGA;
    Engine::Ref<StarBurst> starParticleA;
    Engine::Ref<Engine::GameObject> animatedLoadingTextA;
    Engine::Ref<Models::PlayAnimator> rewardedButtonGroupA;
    Engine::Ref<Engine::GameObject> buttonContainerA;

    // Scene data: layout B (variant C).
    Engine::Ref<Engine::GameObject> parentB;
    Engine::Ref<Engine::Text> percentageTextB;
    Engine::Ref<Engine::Image> conceptEmptyImageB;
    Engine::Ref<Engine::Image> conceptFilledImageB;
    Engine::Ref<Engine::Image> conceptUnlockedImageB;
    Engine::Ref<Engine::CanvasGroup> nextButtonCGB;
    Engine::Ref<StarBurst> starParticleB;
    Engine::Ref<Engine::GameObject> animatedLoadingTextB;
    Engine::Ref<Models::PlayAnimator> rewardedButtonGroupB;
    Engine::Ref<Engine::GameObject> buttonContainerB;

    // Scene data: the six unlockable concepts as outline, filled and unlocked pictures.
    Engine::SpritePtr beachEmptySprite;
    Engine::SpritePtr eightiesEmptySprite;
    Engine::SpritePtr pyjamaPartyEmptySprite;
    Engine::SpritePtr bohemianEmptySprite;
    Engine::SpritePtr schoolEmptySprite;
    Engine::SpritePtr winterEmptySprite;
    Engine::SpritePtr beachFilledSprite;
    Engine::SpritePtr eightiesFilledSprite;
    Engine::SpritePtr pyjamaPartyFilledSprite;
    Engine::SpritePtr bohemianFilledSprite;
    Engine::SpritePtr schoolFilledSprite;
    Engine::SpritePtr winterFilledSprite;
    Engine::SpritePtr beachUnlockedSprite;
    Engine::SpritePtr eightiesUnlockedSprite;
    Engine::SpritePtr pyjamaPartyUnlockedSprite;
    Engine::SpritePtr bohemianUnlockedSprite;
    Engine::SpritePtr schoolUnlockedSprite;
    Engine::SpritePtr winterUnlockedSprite;

    void Show(int previousProgress, ConceptType conceptType);
    void Hide();
    void NextButtonClicked();
    void DontWantToWaitButton();
    // The rewarded offer's decline: the video stops being offered and the player moves on.
    void NoThanksButtonClicked();

    void ConceptUnlockRewardedClosed() {}
    void ConceptUnlockRewardedCompleted(RewardedSource source);
    void ConceptUnlockLoadingIndicatorHandler(bool show);

    Engine::Routine AnimateLevelComplete(int previousProgress, ConceptType conceptType);
    Engine::Routine AnimateFill(int previousProgress, int newProgress, ConceptType conceptType);
    Engine::Routine AnimateText(float duration);

    // Null for the concepts that are never locked.
    Engine::SpritePtr GetEmptySpriteForConcept(ConceptType conceptType) const;
    Engine::SpritePtr GetFilledSpriteForConcept(ConceptType conceptType) const;
    Engine::SpritePtr GetUnlockedSpriteForConcept(ConceptType conceptType) const;

private:
    void UseLayout(bool layoutA);
    void ShowNextButton();
    Engine::CanvasGroup* ScreenGroup() const;

    Engine::Tween fadeTween;
    Engine::Tween fillTween;
    Engine::Tween unlockedTween;
    Engine::Tween nextButtonTween;
    Engine::Tween nextButtonSettleTween;
    Engine::RoutineHandle levelCompleteRoutine;
    Engine::RoutineHandle fillRoutine;
    Engine::RoutineHandle textRoutine;
};

}  // namespace Core::Ui
