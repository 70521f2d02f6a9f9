#pragma once

#include "game/flow/ConceptType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace Engine

namespace Core::Ui {

// The screen after the podium: a "complete" panel with a next button for a won level, a "failed" panel with
// a try-again button for a lost one; either leads to the transition to the next level. The gem reward,
// the revenge offer and the concept unlock hand-over come with the level-end work.
class LevelFinishUI : public Engine::Component {
public:
    static constexpr float PanelFadeDuration = 0.25f;
    static constexpr float TryAgainScaleDuration = 0.3f;
    static constexpr float InterstitialDelay = 0.6f;

    // Scene data.
    Engine::Ref<Engine::GameObject> parent;  // the screen's root, active while it shows
    Engine::Ref<Engine::CanvasGroup> completeCG;
    Engine::Ref<Engine::CanvasGroup> nextButtonCG;
    Engine::Ref<Engine::CanvasGroup> failedCG;
    Engine::Ref<Engine::CanvasGroup> tryAgainButtonCG;
    Engine::Ref<Engine::Text> scoreText;  // the jury totals, player first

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

private:
    void ShowScores();
    void ShowInterstitialInVariantA();
    void StartTransition();
};

}  // namespace Core::Ui
