/*
 * Fades the main menu in and out and passes taps and level results on to the screens that deal
 * with them. Start shows the menu; a tap on start or shop hides it through ActivateMainMenu and
 * then calls the level manager or the shop. The screens are scene references that may be unset, so
 * they are tested before use. FadeCanvasGroup sets a group's input flags when a fade begins and
 * again when it ends, and LogMenuReady waits for the second change on the menu.
 */
#include "game/flow/CanvasManager.h"

#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/levelend/GemContoller.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/levelend/RareItemUI.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/PlatformManager.h"
#include "game/shop/ShopUIController.h"
#include "game/shop/TabSO.h"
#include "sdk/core/Tavik.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Core::Managers {

namespace {

void SelectionHaptic() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->Vibrate(Engine::HapticKind::Selection);
}

}  // namespace

void CanvasManager::Awake() {
    // The first instance stays; a later one removes its whole object and does not register.
    if (CanvasManager* existing = instance_.Get(); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void CanvasManager::Start() {
    // GameManager registers its instance in Awake, so the lookup waits until Start.
    gameManager = GameManager::Instance();
    levelManager = LevelManager::Instance();
    ActivateMainMenu(true);
    StartRoutine(LogMenuReady());
}

Engine::Routine CanvasManager::LogMenuReady() {
    // A missing menu also ends the wait, so the routine cannot hang on it; the log line is then
    // left out.
    co_await Engine::WaitUntil([this] { return !mainMenuCG || mainMenuCG->interactable; });
    if (mainMenuCG) Engine::Log::Info("Main menu: ready for a tap");
}

void CanvasManager::ActivateMainMenu(bool active) {
    // This runs for hiding too and may switch the shop button on, so the hiding branch below must
    // switch it off afterwards.
    UpdateShopButtonVisibility();
    if (gemContoller) gemContoller->UpdateGemTextFromData();
    Engine::CanvasGroup* menu = mainMenuCG.Get();
    if (!menu) return;
    // The cross-promotion banner belongs to the main menu: it comes and goes with it.
    if (TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance()) {
        if (active) tavik->ShowCrossPromoBannerUi();
        else tavik->HideCrossPromoBannerUi();
    }
    if (active) {
        // Input stays off even while the menu appears; taps count only once the fade has ended.
        FadeCanvasGroup(*menu, 1.0f, MainMenuFadeDuration, false, true);
    } else {
        FadeCanvasGroup(*menu, 0.0f, MainMenuFadeDuration, false, false);
        if (shopUIController) shopUIController->ActivateMainMenuShopButton(false);
    }
}

void CanvasManager::UpdateShopButtonVisibility() {
    const DataManager* data = DataManager::Instance();
    if (!shopUIController || !data) return;
    // The button stays hidden until the record counts a finished level.
    shopUIController->ActivateMainMenuShopButton(data->Player().finishedLevelCount > 0);
}

void CanvasManager::FadeCanvasGroup(Engine::CanvasGroup& canvasGroup, float alpha, float duration,
                                    bool interactableAtStart, bool interactableAtTheEnd) {
    Engine::Ref<Engine::CanvasGroup> group = &canvasGroup;
    // A newer fade of the same group wins; the older one must not switch input on when it ends.
    Engine::Tweens::Kill(group);
    // Both flags change at once, not with the alpha, so a menu that is fading out takes no second
    // tap.
    canvasGroup.interactable = interactableAtStart;
    canvasGroup.blocksRaycasts = interactableAtStart;
    Engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration)
        .OnComplete([group, interactableAtTheEnd] {
            group->interactable = interactableAtTheEnd;
            group->blocksRaycasts = interactableAtTheEnd;
        });
}

void CanvasManager::TaptoStartClicked() {
    // The menu goes first: its input is off before the level starts, so one tap cannot start it
    // twice.
    ActivateMainMenu(false);
    if (levelManager) levelManager->StartLevel();
    SelectionHaptic();
}

void CanvasManager::ShopButtonClicked() {
    ActivateMainMenu(false);
    if (shopUIController) shopUIController->OpenShopUI();
    SelectionHaptic();
}

void CanvasManager::OpenLevelFinishUI(bool completed, bool showConceptUnlockUi, int previousConceptProgress,
                                      ConceptType nextConceptType) {
    if (levelFinishUI)
        levelFinishUI->OpenLevelFinishUI(completed, showConceptUnlockUi, previousConceptProgress,
                                         nextConceptType);
}

void CanvasManager::ShowFacebookLoginUi() {
    if (facebookLoginUi) facebookLoginUi->SetActive(true);
}

void CanvasManager::HideFacebookLoginUi() {
    if (facebookLoginUi) facebookLoginUi->SetActive(false);
}

void CanvasManager::ShowRareUIIfNecessary() {
    PlatformManager* platforms = PlatformManager::Instance();
    if (!platforms || !platforms->lastSO) return;
    if (Ui::RareItemUI* offer = rareItemUI.Get()) {
        // The id is set before OpenUI so that the screen opens with the offer already in place.
        offer->offeredElementID = platforms->lastSO->elementID;
        offer->OpenUI(platforms->lastSO->rareItemFoundUISprite);
    } else {
        Engine::Log::Warning("CanvasManager: no rare item screen to offer '{}'", platforms->lastSO->name);
    }
    // The platform manager is told even when there was no screen to show the offer on.
    platforms->RareItemUIShown();
}

}  // namespace Core::Managers
