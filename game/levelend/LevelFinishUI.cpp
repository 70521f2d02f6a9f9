#include "game/levelend/LevelFinishUI.h"

#include <string>

#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TransitionCanvas.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Podium.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/PlatformManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Ui {

using TavikSdk::Api::AbTesting::InterstitialType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

namespace {

void TakeInput(Engine::CanvasGroup* group, bool on) {
    if (!group) return;
    group->interactable = on;
    group->blocksRaycasts = on;
}

// Fades a panel in; it takes input only once it is fully shown.
void FadeInPanel(Engine::Ref<Engine::CanvasGroup> group, float duration) {
    if (!group) return;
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

}  // namespace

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
    for (const Engine::Ref<Engine::CanvasGroup>& group :
         {nextButtonCG, completeCG, tryAgainButtonCG, failedCG})
        TakeInput(group.Get(), false);
    for (const Engine::Ref<Engine::CanvasGroup>& group : {completeCG, failedCG})
        if (group) {
            Engine::Tweens::Kill(group);
            group->alpha = 0.0f;
        }
}

void LevelFinishUI::OpenCompleteUI() {
    if (parent) parent->SetActive(true);
    CloseAll();
    ShowScores();
    FadeInPanel(completeCG, PanelFadeDuration);
    // The gem reward will run from here and leave through NextButtonClicked; until then the button does.
    TakeInput(nextButtonCG.Get(), true);
}

void LevelFinishUI::OpenFailedUI() {
    if (parent) parent->SetActive(true);
    CloseAll();
    ShowScores();
    FadeInPanel(failedCG, PanelFadeDuration);
    Engine::Ref<Engine::CanvasGroup> tryAgain = tryAgainButtonCG;
    if (!tryAgain) return;
    tryAgain->gameObject().SetActive(true);
    tryAgain->transform().localScale = glm::vec3(0.0f);
    Engine::Tweens::Scale(tryAgain->transform(), 1.0f, TryAgainScaleDuration).OnComplete([tryAgain] {
        TakeInput(tryAgain.Get(), true);
    });
}

void LevelFinishUI::ShowScores() {
    if (!scoreText) return;
    Managers::PlatformManager* platforms = Managers::PlatformManager::Instance();
    Models::Podium* podium = platforms ? platforms->GetPodium() : nullptr;
    Managers::JuriesController* jury = podium ? podium->juriesController.Get() : nullptr;
    // A level ended without a jury verdict (a development shortcut) shows no score.
    const bool judged = jury && jury->GetMyLastPoint() > 0 && jury->GetAiLastPoint() > 0;
    scoreText->text =
        judged ? std::to_string(jury->GetMyLastPoint()) + " : " + std::to_string(jury->GetAiLastPoint()) : "";
}

void LevelFinishUI::NextButtonClicked() {
    CloseAll();
    if (parent) parent->SetActive(false);
    LightImpact();
    // The concept unlock screen is not in the game yet; its hand-over falls through to the next level.
    if (showConceptUnlockUi)
        Engine::Log::Info("LevelFinishUI: concept unlock screen for {} not available yet",
                          ToString(nextConceptType));
    ShowInterstitialInVariantA();
    StartTransition();
}

void LevelFinishUI::TryAgainButtonClicked() {
    ShowInterstitialInVariantA();
    StartTransition();
    LightImpact();
}

void LevelFinishUI::ShowInterstitialInVariantA() {
    if (TavikRemoteParameters::GetInterstitialType() != InterstitialType::VariantA) return;
    Engine::Ref<Managers::GameManager> gameManager = Managers::GameManager::Instance();
    if (!gameManager) return;
    gameManager->ShowInterstitialIfNecessary(
        [gameManager] {
            if (gameManager) gameManager->PlayMusicAfterAd();
        },
        {}, InterstitialDelay);
}

void LevelFinishUI::StartTransition() {
    Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    if (canvases && canvases->transitionCanvas) canvases->transitionCanvas->Animate(false);
}

}  // namespace Core::Ui
