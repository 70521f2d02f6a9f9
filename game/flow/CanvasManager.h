#pragma once

#include "game/chapters/ConceptUi.h"
#include "game/core/ConceptType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Core::Ui {
class ChapterUi;
class ConceptUnlockUI;
class GemContoller;
class LevelFinishUI;
class OutfitFeedbackUi;
class RareItemUI;
class SelectCombinUI;
class SelectSpeechUi;
class ShopUIController;
class TransitionCanvas;
}  // namespace Core::Ui

namespace Core::Managers {

class GameManager;
class LevelManager;

// The directory of the game's 2D screens and the owner of the main menu: fades the menu in and out, starts
// the level on the tap-to-start button, opens the shop and offers a rare item after a level.
class CanvasManager : public Engine::Component {
public:
    static constexpr float MainMenuFadeDuration = 0.1f;

    static CanvasManager* Instance() { return instance_.Get(); }

    // Scene data, in the order the screens are listed.
    Engine::Ref<Engine::CanvasGroup> mainMenuCG;
    Engine::Ref<Ui::SelectCombinUI> selectCombinUI;
    Engine::Ref<Ui::OutfitFeedbackUi> outfitFeedbackUi;
    Engine::Ref<Ui::LevelFinishUI> levelFinishUI;
    Engine::Ref<Ui::ChapterUi> chapterUi;
    Engine::Ref<Engine::GameObject> facebookLoginUi;
    Engine::Ref<Ui::TransitionCanvas> transitionCanvas;
    Engine::Ref<Ui::ConceptUi> conceptUi;
    Engine::Ref<Ui::ConceptUnlockUI> conceptUnlockUi;
    Engine::Ref<Ui::ShopUIController> shopUIController;
    Engine::Ref<Ui::GemContoller> gemContoller;
    Engine::Ref<Ui::RareItemUI> rareItemUI;
    Engine::Ref<Ui::SelectSpeechUi> speechSelectionUi;
    // Taken before the first frame.
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<LevelManager> levelManager;

    void Awake() override;
    void Start() override;

    void TaptoStartClicked();
    void ShopButtonClicked();
    void ActivateMainMenu(bool active);
    void UpdateShopButtonVisibility();
    // The group takes no input while it fades: its flags follow interactableAtStart until the fade ends.
    void FadeCanvasGroup(Engine::CanvasGroup& canvasGroup, float alpha, float duration,
                         bool interactableAtStart, bool interactableAtTheEnd);
    void OpenLevelFinishUI(bool completed, bool showConceptUnlockUi, int previousConceptProgress,
                           ConceptType nextConceptType);
    void ShowFacebookLoginUi();
    void HideFacebookLoginUi();
    void ShowRareUIIfNecessary();

private:
    // One log line when the menu first takes a tap: the mark start-up is measured to.
    Engine::Routine LogMenuReady();
    static inline Engine::Ref<CanvasManager> instance_;
};

}  // namespace Core::Managers
