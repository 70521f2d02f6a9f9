#pragma once

#include <memory>
#include <vector>

#include "game/shop/TabSO.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "sdk/core/RewardedSource.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Core::Managers {
class DataManager;
}  // namespace Core::Managers

namespace Core::Models {
class CustomizationDecor;
}  // namespace Core::Models

namespace Core::Ui {

class BottomButtons;
class DragToRotate;
class NameChangeUI;
class ShopInstructionUI;
class TabElementContainerUI;
class TabElementUI;
class TabTopButton;
class TransitionCanvas;

// The customisation shop: a top button and a grid page per tab, the display character and the bottom bar.
// The player wears owned elements, unlocks a random element of a gem tab for its price and keeps elements
// won in levels with a rewarded video. Also answers which item a gift box offers. Persistent state goes
// through the data manager; the element assets only carry the owned and reserved flags.
class ShopUIController : public Engine::Component {
public:
    using RewardedSource = TavikSdk::Api::Enums::RewardedSource;

    static constexpr float GroupFadeDuration = 0.2f;
    static constexpr float GroupFadeDelay = 0.5f;  // the page switches behind the cover
    static constexpr float selectionTotalDuration = 3.0f;
    static constexpr float FirstStepWait = 0.05f;
    static constexpr float StepWaitIncrease = 0.02f;
    static constexpr float ResultWait = 0.5f;

    // Scene data.
    Models::TabList tabs;
    Engine::Ref<Engine::CanvasGroup> inGameGroup;      // the main menu's shop entry
    Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;  // the shop page
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Transform> containerParent;
    Engine::Ref<Engine::HorizontalLayoutGroup> topButtonsParent;
    Engine::Template tabTopButtonPrefab;
    Engine::Ref<BottomButtons> bottomButtons;
    Engine::Ref<Engine::GameObject> playMore;
    Engine::Ref<Engine::GameObject> comingSoon;
    Engine::Ref<DragToRotate> dragToRotate;
    Engine::Ref<ShopInstructionUI> shopInstructionUI;
    Engine::Ref<TransitionCanvas> transitionCanvas;  // optional cover while the page switches
    Engine::Ref<Models::CustomizationDecor> customizationDecor;
    Engine::Template nameChangeUIPrefab;
    Engine::Ref<Engine::Transform> nameChangeUIParent;  // where the name change screen is created
    Engine::Ref<Engine::Text> gemText;                  // the balance shown in the shop

    // Run-time.
    int lastOpenedTabIndex = 0;
    std::vector<Engine::Ref<TabElementContainerUI>> tabElementContainers;
    std::vector<Engine::Ref<TabTopButton>> tabTopButtons;
    Engine::Ref<Managers::DataManager> dataManager;
    int lastKeptAccessoryID = 0;

    void Start() override;
    void Update() override;

    // Bound to controls.
    void UnlockRandomButtonClicked();
    void BackButtonClicked();
    void ClickLastOpenedTabAgain();
    void ElementButtonClicked(int elementID);
    void TopButtonClicked(int topButtonIndex);

    // Called by other screens and the runway.
    void OpenShopUI();
    void ActivateMainMenuShopButton(bool active);
    std::shared_ptr<Models::AccessoryTabElementSO> GetAvaiableItemForInGame(int tabIndex) const;
    void KeepInGameItem(int elementID);
    void OpenTabAndUseLastEarned(int tabIndex);
    NameChangeUI* OpenNameChangeUI();

    void InitializeData();
    void CreateTabs();
    void UpdateShopUI();
    bool IsThereAvailableElement(int tabIndex) const;
    void ShopKeepItRewardedButtonClicked();
    void KeepRewardedClosed();
    void KeepRewardedCompleted(RewardedSource source);
    void ActivateMainCanvasGroup(bool active);
    void ActivateInGameGroup(bool active);

    // For the bot, tests and the trace.
    bool IsShopOpen() const { return shopOpen_; }
    bool IsSelecting() const { return selecting_; }
    TabElementUI* CellOf(int elementID) const;
    Models::TabElementSO* ElementOf(int elementID) const;
    // The price the random-unlock button shows and asks for: what a purchase charges now.
    int RandomUnlockPrice(int tabIndex) const;

private:
    struct Highlight {
        int elementID;
        float wait;  // before the next hop, or the result's stand
    };
    // The cells the random unlock highlights in turn; the last is the result. None with a single candidate.
    static std::vector<Highlight> PlanHighlights(std::vector<Engine::Ref<TabElementUI>> candidates);
    Engine::Routine RandomSelection(std::vector<Engine::Ref<TabElementUI>> candidates);
    void ActivateGroup(const Engine::Ref<Engine::CanvasGroup>& group, bool active);
    void TraceWear(int tabIndex, int elementID) const;
    void ShowStage(bool shown);
    const Models::TabSO* Tab(int tabIndex) const;

    bool shopOpen_ = false;
    bool selecting_ = false;
    bool started_ = false;
    Engine::RoutineHandle selection_;
    Engine::Ref<NameChangeUI> nameChange_;
};

}  // namespace Core::Ui
