/*
 * Runs the shop page: it builds tabs and cells from the tab assets, decides what a tab offers, and
 * carries out wearing, random unlocks and rewarded keeps. The player record in the data manager is
 * the lasting state; the opened and waiting flags on the elements are set from it at start-up and
 * changed along with it later. After a change, UpdateShopUI refreshes the cells and
 * TopButtonClicked the price, signs and badges. TopButtonClicked does nothing until Start has
 * built the tabs. Ids join tab and position as tab * ElementsPerTab + index, and negative ids
 * belong to take-off cells.
 */
#include "game/shop/ShopUIController.h"

#include <algorithm>
#include <string>

#include "game/core/Constants.h"
#include "game/data/DataManager.h"
#include "game/chapters/ChapterUi.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TransitionCanvas.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/OvraExtensions.h"
#include "game/runway/CameraManager.h"
#include "game/runway/CustomizationDecor.h"
#include "game/shop/BottomButtons.h"
#include "game/shop/DragToRotate.h"
#include "game/shop/NameChangeUI.h"
#include "game/shop/ShopInstructionUI.h"
#include "game/shop/TabElementContainerUI.h"
#include "game/shop/TabElementUI.h"
#include "game/shop/TabTopButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdk/core/Tavik.h"

namespace Core::Ui {

namespace {

void LightImpact() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance()) haptics->LightImpact();
}

void UIHaptic() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance()) haptics->UIHaptic();
}

void BlockRewardedWhenReady() {
    if (TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance()) tavik->BlockRewardedWhenReady();
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Gives null for an index outside the list, so callers can test the pointer and need no range
// check of their own.
const Models::TabSO* ShopUIController::Tab(int tabIndex) const {
    if (tabIndex < 0 || tabIndex >= static_cast<int>(tabs.size())) return nullptr;
    return tabs[static_cast<size_t>(tabIndex)].get();
}

Models::TabElementSO* ShopUIController::ElementOf(int elementID) const {
    // A take-off id has no element behind it. Leaving here also keeps a negative remainder away
    // from the unsigned cast below.
    if (elementID < 0) return nullptr;
    const Models::TabSO* tab = Tab(elementID / Models::ElementsPerTab);
    // With 100 ids per tab, 207 splits into tab 2 and index 7.
    const size_t index = static_cast<size_t>(elementID % Models::ElementsPerTab);
    if (!tab || index >= tab->tabElements.size()) return nullptr;
    return tab->tabElements[index].get();
}

TabElementUI* ShopUIController::CellOf(int elementID) const {
    // Take-off ids are mirrored to find their tab: with 100 ids per tab, both -200 and 207 lead to
    // tab 2. The page is then searched with the id as it came, sign included.
    const int tabIndex = elementID < 0 ? -elementID / Models::ElementsPerTab : elementID / Models::ElementsPerTab;
    if (tabIndex < 0 || tabIndex >= static_cast<int>(tabElementContainers.size())) return nullptr;
    const TabElementContainerUI* container = tabElementContainers[static_cast<size_t>(tabIndex)].Get();
    return container ? container->CellOf(elementID) : nullptr;
}

// The price comes from the player record, one per tab, so it can change after a purchase; -1 means
// there is no price to give.
int ShopUIController::RandomUnlockPrice(int tabIndex) const {
    const Managers::DataManager* data = dataManager.Get();
    if (!data || tabIndex < 0 || tabIndex >= Constants::tabCount) return -1;
    return data->Player().lastTabCosts.at(static_cast<size_t>(tabIndex));
}

void ShopUIController::Start() {
    // This runs before the data manager is looked up, so the stage layer follows shopOpen_ even
    // when the shop stays empty.
    ShowStage(shopOpen_);
    // The page starts hidden without a cover.
    if (Engine::CanvasGroup* page = mainCanvasGroup.Get()) {
        page->alpha = 0.0f;
        page->interactable = page->blocksRaycasts = false;
    }
    dataManager = Managers::DataManager::Instance();
    if (!dataManager) {
        Engine::Log::Error("Shop: no data manager; the shop stays empty");
        return;
    }
    // The order matters: the flags must be set before cells are built and refreshed from them,
    // UpdateShopUI needs the pages from CreateTabs, and TopButtonClicked returns at once while
    // started_ is false.
    InitializeData();
    CreateTabs();
    UpdateShopUI();
    started_ = true;
    TopButtonClicked(0);
}

void ShopUIController::Update() {
    if (Constants::IsDebug && Engine::Input::GetKeyDown(Engine::KeyCode::J)) OpenNameChangeUI();
}

// ---- start-up ----

void ShopUIController::InitializeData() {
    Managers::DataManager* data = dataManager.Get();
    if (!data) return;
    // Both flags are cleared first, so what they say afterwards comes from the player record or
    // the first-start grants alone.
    for (const auto& tab : tabs)
        for (const auto& element : tab->tabElements) {
            element->SetOpened(false);
            element->SetWaitForARewardedAd(false);
        }
    const Models::Player& player = data->Player();
    // Owned elements in the record mark a returning player. On a first start the list is empty,
    // and the loop at the end grants the default elements.
    if (!player.openedShopElementIDList.empty()) {
        // An id of an older catalogue stays in the record, so it comes back if the element returns.
        for (int id : player.openedShopElementIDList) {
            if (Models::TabElementSO* element = ElementOf(id))
                element->SetOpened(true);
            else
                Engine::Log::Warning("Shop: the record owns element {}, which the catalogue lacks; skipped", id);
        }
        // This has to follow the loop over owned ids: an id found in both lists counts as owned
        // and is not set to wait for a video again.
        for (int id : player.waitForRewardedAdElementList) {
            Models::TabElementSO* element = ElementOf(id);
            if (!element)
                Engine::Log::Warning("Shop: the record reserves element {}, which the catalogue lacks; skipped",
                                     id);
            else if (!element->IsOpened())
                element->SetWaitForARewardedAd(true);
        }
        return;
    }
    // The first shop start-up of this player: nothing worn, then every default element granted and worn.
    for (int t = 0; t < static_cast<int>(tabs.size()); ++t) {
        const Models::TabSO& tab = *tabs[static_cast<size_t>(t)];
        // The id -1 stands for nothing worn; UpdateShopUI skips a tab whose first worn id is
        // negative.
        data->ChangeLastUsedShopElements(t, -1, tab.multiSelection);
        // Counting down hands over the default element with the lowest index last. With defaults
        // at 0 and 3, element 3 is put on first and element 0 after it, so 0 is the latest choice
        // in a single-choice tab.
        for (int j = static_cast<int>(tab.tabElements.size()) - 1; j >= 0; --j) {
            Models::TabElementSO& element = *tab.tabElements[static_cast<size_t>(j)];
            if (!element.defaultOpen) continue;
            const int id = Models::ElementId(t, j);
            data->AddOpenedShopElementID(id);
            element.SetOpened(true);
            data->ChangeLastUsedShopElements(t, id, tab.multiSelection);
        }
    }
}

void ShopUIController::CreateTabs() {
    if (!tabElementContainers.empty()) return;  // built once, at start-up
    Engine::Transform* pages = containerParent.Get();
    Engine::Transform* buttons = topButtonsParent ? &topButtonsParent->transform() : nullptr;
    if (!pages || !buttons) {
        Engine::Log::Error("Shop: no page or top button parent; no tabs are built");
        return;
    }
    // The cells and buttons keep these callbacks after this call returns, so they hold a reference
    // that is tested before use and not a bare this.
    Engine::Ref<ShopUIController> self = this;
    auto onElement = [self](int id) {
        if (self) self->ElementButtonClicked(id);
    };
    auto onTab = [self](int index) {
        if (self) self->TopButtonClicked(index);
    };
    for (int t = 0; t < static_cast<int>(tabs.size()); ++t) {
        const Models::TabSO& tab = *tabs[static_cast<size_t>(t)];
        Engine::GameObject* page = Engine::Instantiate(tab.tabElementContainerPrefab, pages);
        auto* container = page ? page->GetComponent<TabElementContainerUI>() : nullptr;
        if (container) {
            page->name = "Tab" + std::to_string(t);
            container->CreateTab(tab.tabElementPrefab, tab, t, onElement);
        } else {
            Engine::Log::Error("Shop: tab {} has no grid page template", t);
        }
        // A null page is added too, and so is a null button below. Both lists are read by tab
        // index, and leaving one out would shift the tabs after it.
        tabElementContainers.push_back(container);
        Engine::GameObject* buttonObject = Engine::Instantiate(tabTopButtonPrefab, buttons);
        auto* button = buttonObject ? buttonObject->GetComponent<TabTopButton>() : nullptr;
        if (button) {
            buttonObject->name = "TopButton" + std::to_string(t);
            button->InitUI(container, tab.tabName, t, tab.topButtonActiveSprite, tab.topButtonInactiveSprite, onTab);
        }
        tabTopButtons.push_back(button);
    }
}

void ShopUIController::UpdateShopUI() {
    Managers::DataManager* data = dataManager.Get();
    for (size_t i = 0; i < tabElementContainers.size(); ++i) {
        TabElementContainerUI* container = tabElementContainers[i].Get();
        if (!container) continue;
        // All cells of the page are refreshed before the worn ones are marked, so the marks are
        // put on last.
        for (const auto& cell : container->tabElements)
            if (cell) cell->UpdateVisibilityAndLock();
        const auto worn = data ? data->GetLastCustomizableElementID(static_cast<int>(i)) : std::nullopt;
        // A tab with nothing worn has either no list, an empty one or a negative first id, and
        // then no cell is marked.
        if (!worn || worn->empty() || worn->front() < 0) continue;
        for (int id : *worn)
            if (TabElementUI* cell = container->CellOf(id)) cell->UseElement();
    }
    // Each refresh turns the displayed character back to its resting rotation, so a change of
    // clothes also undoes the player's dragging.
    if (DragToRotate* drag = dragToRotate.Get()) drag->ResetRotation();
}

// ---- tabs ----

bool ShopUIController::IsThereAvailableElement(int tabIndex) const {
    // What counts as available depends on how the tab is paid for; an unknown tab has nothing.
    const Models::TabSO* tab = Tab(tabIndex);
    if (!tab) return false;
    switch (tab->costType) {
        // For gems, whatever is not owned yet can still be drawn.
        case CostType::withGem:
            return std::any_of(tab->tabElements.begin(), tab->tabElements.end(),
                               [](const auto& e) { return !e->IsOpened(); });
        // An element that waits for its rewarded video has already been won on the runway, so it
        // no longer counts as something to play for.
        case CostType::inGame:
            return std::any_of(tab->tabElements.begin(), tab->tabElements.end(),
                               [](const auto& e) { return !e->IsOpened() && !e->MustWaitForARewardedAd(); });
        case CostType::withRewarded:
            return false;
    }
    return false;
}

// Besides answering a tap, this is the refresh that other methods call after gems or ownership
// change. It recomputes everything from the record and the element flags, so calling it for the
// tab already open is useful.
void ShopUIController::TopButtonClicked(int topButtonIndex) {
    if (!gameObject().activeInHierarchy() || !started_) return;
    const Models::TabSO* tab = Tab(topButtonIndex);
    if (!tab) return;
    // UnlockRandomButtonClicked takes its tab from here, so this must name the page that is
    // showing.
    lastOpenedTabIndex = topButtonIndex;
    // Exactly the chosen page is left active; the pages share one parent and would otherwise show
    // together.
    for (size_t i = 0; i < tabElementContainers.size(); ++i)
        if (TabElementContainerUI* page = tabElementContainers[i].Get())
            page->gameObject().SetActive(static_cast<int>(i) == topButtonIndex);
    if (Engine::Image* image = background.Get()) image->sprite = tab->background;

    // This stays false on tabs that are not sold for gems, which hides both bottom buttons there.
    bool buttonsActive = false;
    switch (tab->costType) {
        case CostType::withGem:
            buttonsActive = IsThereAvailableElement(topButtonIndex);
            SetShown(playMore, false);
            // Under the bottom bar: it shows once the tab has nothing left to buy.
            SetShown(comingSoon, !buttonsActive);
            break;
        case CostType::inGame:
            // The sign invites to play on as long as the runway still has an element of this tab
            // to give.
            SetShown(playMore, IsThereAvailableElement(topButtonIndex));
            SetShown(comingSoon, false);
            break;
        case CostType::withRewarded:
            SetShown(playMore, false);
            SetShown(comingSoon, true);
            break;
    }
    if (BottomButtons* bottom = bottomButtons.Get()) bottom->ActivateButtons(buttonsActive);

    const Managers::DataManager* data = dataManager.Get();
    for (size_t i = 0; i < tabTopButtons.size() && i < tabs.size(); ++i) {
        TabTopButton* button = tabTopButtons[i].Get();
        if (!button) continue;
        // The open tab gets no badge, since its offer is already in view.
        const bool active = static_cast<int>(i) == topButtonIndex;
        const Models::TabSO& other = *tabs[i];
        // Only a gem tab can be bought from, so only a gem tab is worth a badge.
        const bool mark = !active && other.costType == CostType::withGem &&
                          IsThereAvailableElement(static_cast<int>(i)) && data &&
                          data->HaveEnoghGemToShop(static_cast<int>(i));
        button->Activate(active, mark);
    }

    if (BottomButtons* bottom = bottomButtons.Get()) {
        const int price = RandomUnlockPrice(topButtonIndex);
        bottom->UpdateRandomCostText(price);
        // With something left to buy, affordability decides about the random button and the free
        // button's input is left as it is. Otherwise both buttons refuse taps.
        if (buttonsActive)
            bottom->SetBlockRaycast(data && data->Player().gemCount >= price, true);
        else
            bottom->SetBlockRaycast(false, false);
    }
    if (Engine::Text* balance = gemText.Get(); balance && data) balance->text = std::to_string(data->Player().gemCount);
    LightImpact();
    BlockRewardedWhenReady();
}

// Leaves the tab as it is and brings its price, signs and badges up to date.
void ShopUIController::ClickLastOpenedTabAgain() {
    TopButtonClicked(lastOpenedTabIndex);
}

// ---- cells ----

void ShopUIController::ElementButtonClicked(int elementID) {
    Managers::DataManager* data = dataManager.Get();
    if (!data) return;
    // With 100 ids per tab, -200 is the take-off cell of tab 2. Tab 0 has no such cell, because
    // its id would be 0 and mean an element.
    if (elementID <= -Models::ElementsPerTab) {
        const int tabIndex = -elementID / Models::ElementsPerTab;
        if (const Models::TabSO* tab = Tab(tabIndex)) {
            data->ChangeLastUsedShopElements(tabIndex, -1, tab->multiSelection);
            TraceWear(tabIndex, elementID);
        }
    } else {
        const int tabIndex = elementID / Models::ElementsPerTab;
        const Models::TabSO* tab = Tab(tabIndex);
        Models::TabElementSO* element = ElementOf(elementID);
        TabElementUI* cell = CellOf(elementID);
        if (!tab || !element) return;
        if (element->IsOpened()) {
            // On a multi-selection tab a second tap takes the element off again. On a
            // single-choice tab it falls through and the element is put on once more.
            if (tab->multiSelection && cell && cell->AlreadySelected()) {
                data->TakeOffElement(tabIndex, elementID, tab->multiSelection);
                TraceWear(tabIndex, elementID);
                UpdateShopUI();
                LightImpact();
                return;
            }
            if (cell) cell->UseElement();
            data->ChangeLastUsedShopElements(tabIndex, elementID, tab->multiSelection);
            TraceWear(tabIndex, elementID);
        } else if (element->MustWaitForARewardedAd()) {
            // The id is noted before the video starts, because the completion callback gets no
            // element id and reads it from this field.
            lastKeptAccessoryID = elementID;
            ShopKeepItRewardedButtonClicked();
        }
    }
    // A tap on an element that is neither owned nor waiting ends up here as well; it changes
    // nothing in the record.
    UpdateShopUI();
    LightImpact();
}

void ShopUIController::TraceWear(int tabIndex, int elementID) const {
    // The enabled check comes first, so the record is not searched while tracing is off.
    if (!Utility::GameTrace::Enabled() || !dataManager) return;
    const auto worn = dataManager->GetLastCustomizableElementID(tabIndex);
    Utility::GameTrace::Write({{"event", "shop_wear"},
                               {"tab", tabIndex},
                               {"elementId", elementID},
                               {"worn", worn ? *worn : std::vector<int>{}}});
}

// ---- random unlock ----

void ShopUIController::UnlockRandomButtonClicked() {
    const int tabIndex = lastOpenedTabIndex;
    const Models::TabSO* tab = Tab(tabIndex);
    Managers::DataManager* data = dataManager.Get();
    // selecting_ turns away a second request while a draw is still hopping; without it the player
    // could pay for two draws at once.
    if (!tab || !data || selecting_) return;
    // The button only takes taps on an affordable gem tab; anything else must not unlock or charge.
    if (tab->costType != CostType::withGem) {
        Engine::Log::Error("Shop: tab {} is not sold for gems; no random unlock", tabIndex);
        return;
    }
    // The price is compared with the gems at the moment of the tap, so the rule does not depend on
    // the button's state being up to date.
    if (data->Player().gemCount < RandomUnlockPrice(tabIndex)) {
        Engine::Log::Error("Shop: {} gems do not pay for tab {} at {}", data->Player().gemCount, tabIndex,
                           RandomUnlockPrice(tabIndex));
        return;
    }
    // Cells without an element behind them and cells already owned are left out, so each candidate
    // is something new for the player.
    std::vector<Engine::Ref<TabElementUI>> candidates;
    if (TabElementContainerUI* container = tabElementContainers[static_cast<size_t>(tabIndex)].Get())
        for (const auto& cell : container->tabElements)
            if (cell && cell->tabElementSO && !cell->tabElementSO->IsOpened()) candidates.push_back(cell);
    if (candidates.empty()) {
        Engine::Log::Error("Satin alinabilr element yok, Button neden aktif?");
        return;
    }
    // The page ignores taps for the whole draw; RandomSelection gives input back as its last step.
    if (Engine::CanvasGroup* page = mainCanvasGroup.Get()) page->blocksRaycasts = false;
    if (BottomButtons* bottom = bottomButtons.Get()) bottom->SetBlockRaycast(false, false);
    // This is set before the routine starts and cleared near its end. In between, a new draw and
    // the back button are refused.
    selecting_ = true;
    selection_ = StartRoutine(RandomSelection(OVRA::Utils::OvraExtensions::ShuffleList(candidates)));
}

// Plans the whole run of highlights in advance, and the last entry is the element won. The waits
// grow in equal steps: hop n stands for FirstStepWait + (n - 1) * StepWaitIncrease, so the
// highlight slows down towards the result.
std::vector<ShopUIController::Highlight> ShopUIController::PlanHighlights(
    std::vector<Engine::Ref<TabElementUI>> candidates) {
    std::vector<Highlight> hops;
    // A single candidate would be skipped as the last one selected on each pass, and the loop
    // below would not end.
    if (candidates.size() < 2) return hops;
    // Starting with the first candidate as the last one selected sends the first hop elsewhere.
    // With A and B, the first hop goes to B and the next to A, whatever order the reshuffle gives.
    int lastSelected = candidates.front()->GetElementID();
    float totalTime = 0.0f;
    float stepWait = FirstStepWait;
    while (true) {
        for (const auto& cell : candidates) {
            if (!cell || cell->GetElementID() == lastSelected) continue;
            lastSelected = cell->GetElementID();
            // The last hop lands on the result, which then stands for ResultWait.
            if (totalTime > selectionTotalDuration) {
                hops.push_back({lastSelected, ResultWait});
                return hops;
            }
            hops.push_back({lastSelected, stepWait});
            totalTime += stepWait;
            stepWait += StepWaitIncrease;
        }
        // Each round gets a new order. lastSelected carries over, so a cell that ended one round
        // is not highlighted again straight away.
        candidates = OVRA::Utils::OvraExtensions::ShuffleList(candidates);
    }
}

Engine::Routine ShopUIController::RandomSelection(std::vector<Engine::Ref<TabElementUI>> candidates) {
    // The tab is fixed here, so the draw stays with it even if lastOpenedTabIndex changes during
    // the waits.
    const int tabIndex = lastOpenedTabIndex;
    const Models::TabSO& tab = *tabs[static_cast<size_t>(tabIndex)];
    Managers::DataManager& data = *dataManager;
    const int gemsBefore = data.Player().gemCount;
    // Gems and price are read before BuyTabElement, so the trace can set them beside gemsAfter and
    // nextPrice, which are looked up after it.
    const int price = RandomUnlockPrice(tabIndex);
    // The ids are copied for the trace and for the case without hops, where the one candidate is
    // the result.
    std::vector<int> candidateIds;
    for (const auto& cell : candidates) candidateIds.push_back(cell->GetElementID());
    // The draw is settled before the first hop: the charge and the element are one save, so a kill during
    // the hops keeps both, and the next start shows the element owned and worn.
    const std::vector<Highlight> hops = PlanHighlights(candidates);
    const int result = hops.empty() ? candidateIds.front() : hops.back().elementID;
    data.BuyTabElement(tabIndex, result, tab.multiSelection);
    const int gemsAfter = data.Player().gemCount;
    Engine::Log::Info("Shop: tab {} unlocked element {} for {} gems", tabIndex, result, price);
    Utility::GameTrace::Write({{"event", "shop_unlock"},
                               {"tab", tabIndex},
                               {"price", price},
                               {"gemsBefore", gemsBefore},
                               {"gemsAfter", gemsAfter},
                               {"candidates", candidateIds},
                               {"highlights", static_cast<int>(hops.size())},
                               {"result", result},
                               {"nextPrice", RandomUnlockPrice(tabIndex)}});

    for (size_t i = 0; i < hops.size(); ++i) {
        // The cell is looked up by id again after each wait, so no plain pointer is carried across
        // a pause in which the page could change.
        if (TabElementUI* cell = CellOf(hops[i].elementID)) cell->SelectElementInRandomSelection();
        co_await Engine::WaitForSeconds(hops[i].wait);
        // The last cell keeps its highlight, since it is the result.
        if (i + 1 == hops.size()) break;
        if (TabElementUI* cell = CellOf(hops[i].elementID)) cell->ResetSelection();
    }
    // With one candidate there is nothing to hop between, but the player still waits ResultWait
    // before the element is shown.
    if (hops.empty()) co_await Engine::WaitForSeconds(ResultWait);

    // Shown now: the cell unlocks and the characters put the element on.
    if (Models::TabElementSO* element = ElementOf(result)) element->SetOpened(true);
    data.WearOnCharacter(tabIndex, result);
    for (const auto& cell : candidates)
        if (cell) cell->UpdateVisibilityAndLock();
    selecting_ = false;
    // The unlock changed the gems and may have changed the price, so the bottom buttons, which
    // were locked for the draw, are set again from the new values.
    TopButtonClicked(tabIndex);
    UpdateShopUI();
    // Taps come back after the refresh, so they meet the finished page.
    if (Engine::CanvasGroup* page = mainCanvasGroup.Get()) page->blocksRaycasts = true;
}

// ---- keeping a won element ----

void ShopUIController::ShopKeepItRewardedButtonClicked() {
    Managers::GameManager* game = Managers::GameManager::Instance();
    if (!game) return;
    Engine::Ref<ShopUIController> self = this;
    // The two callbacks split the work: closing the video brings the music back, and completing it
    // grants the element. Both test the reference first, because the page may be gone by then.
    game->ShowRewardedVideo(
        RewardedSource::KeepItShop,
        [self] {
            if (self) self->KeepRewardedClosed();
        },
        [self](RewardedSource source) {
            if (self) self->KeepRewardedCompleted(source);
        },
        nullptr, false, {});
}

void ShopUIController::KeepRewardedClosed() {
    if (Managers::GameManager* game = Managers::GameManager::Instance()) game->PlayMusicAfterAd();
}

void ShopUIController::KeepRewardedCompleted(RewardedSource /*source*/) {
    // The tab follows from the remembered id: with 100 ids per tab, 305 opens tab 3.
    OpenTabAndUseLastEarned(lastKeptAccessoryID / Models::ElementsPerTab);
}

void ShopUIController::OpenTabAndUseLastEarned(int tabIndex) {
    const Models::TabSO* tab = Tab(tabIndex);
    Managers::DataManager* data = dataManager.Get();
    // Elements are kept for a video on inGame tabs alone, so a call for another kind of tab is
    // ignored.
    if (!tab || !data || tab->costType != CostType::inGame) return;
    TopButtonClicked(tabIndex);
    Models::TabElementSO* element = ElementOf(lastKeptAccessoryID);
    // The tab comes from the caller and the id from lastKeptAccessoryID, so they are compared
    // before anything is granted.
    if (!element || lastKeptAccessoryID / Models::ElementsPerTab != tabIndex) {
        Engine::Log::Error("Shop: no kept element {} on tab {}", lastKeptAccessoryID, tabIndex);
        return;
    }
    // The flags serve the running shop and the record the next start, where InitializeData sets
    // the flags from it again. Changing one without the other would make them disagree.
    element->SetOpened(true);
    element->SetWaitForARewardedAd(false);
    data->AddOpenedShopElementID(lastKeptAccessoryID);
    data->ChangeLastUsedShopElements(tabIndex, lastKeptAccessoryID, tab->multiSelection);
    TraceWear(tabIndex, lastKeptAccessoryID);
    UpdateShopUI();
    // The tab's play-more sign and badges follow the new ownership.
    TopButtonClicked(tabIndex);
}

// ---- in-game items ----

std::shared_ptr<Models::AccessoryTabElementSO> ShopUIController::GetAvaiableItemForInGame(int tabIndex) const {
    // The first element that is neither owned nor waiting is offered, so the order in the tab is
    // the order of the prizes. Null means the tab is not an inGame one or has nothing left to
    // give.
    const Models::TabSO* tab = Tab(tabIndex);
    if (!tab || tab->costType != CostType::inGame) return nullptr;
    for (const auto& element : tab->tabElements)
        if (!element->IsOpened() && !element->MustWaitForARewardedAd())
            return std::dynamic_pointer_cast<Models::AccessoryTabElementSO>(element);
    return nullptr;
}

void ShopUIController::KeepInGameItem(int elementID) {
    // The sign is tested before dividing, because a small negative id such as -1 would be rounded
    // to tab 0.
    const Models::TabSO* tab = elementID < 0 ? nullptr : Tab(elementID / Models::ElementsPerTab);
    Models::TabElementSO* element = ElementOf(elementID);
    if (!tab || !element || tab->costType != CostType::inGame) return;
    lastKeptAccessoryID = elementID;
    // From here on GetAvaiableItemForInGame passes over this element and offers the next one, and
    // a tap on its cell starts the rewarded video.
    element->SetWaitForARewardedAd(true);
    Engine::Log::Info("Shop: kept '{}' until a rewarded video", element->name);
    // Storing the id lets InitializeData set the waiting flag again on the next start.
    if (Managers::DataManager* data = dataManager.Get()) data->AddWaitForRewardedAdShopElementID(elementID);
}

// ---- opening and leaving ----

void ShopUIController::OpenShopUI() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->PlayCustomizeMusic();
    // The buttons keep their places while the active one grows.
    if (Engine::HorizontalLayoutGroup* row = topButtonsParent.Get()) row->SetEnabled(false);
    shopOpen_ = true;
    ShowStage(true);
    ActivateMainCanvasGroup(true);
    ActivateInGameGroup(false);
    if (transitionCanvas) transitionCanvas->JustOpenClose(0.0f, 0.4f);
    // The shop opens on the first tab whichever one was showing before, and lastOpenedTabIndex
    // goes back to 0 with it.
    TopButtonClicked(0);
    UpdateShopUI();
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) {
        // The reset comes before the move to the stage, so the camera does not start from a pose
        // left by the runway.
        cameras->Reset();
        if (customizationDecor && customizationDecor->cameraTarget)
            cameras->HandleLevelEndTween(*customizationDecor->cameraTarget, glm::vec3(0.0f), 0.0f, false,
                                         Engine::Ease::OutSine, Engine::Ease::OutSine);
    }
    if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance()) {
        canvases->ActivateMainMenu(false);
        // The chapter strip belongs to the menu; the model stands where it shows.
        if (canvases->chapterUi) canvases->chapterUi->Disable(false);
    }
    if (ShopInstructionUI* instruction = shopInstructionUI.Get();
        instruction && Managers::DataManager::ShouldShowShopInstrucionUI())
        instruction->OpenInstructionUI();
}

// The camera jumps to the stage and back under the transition's cover, so the stage is drawn exactly while
// the shop is open.
void ShopUIController::ShowStage(bool shown) {
    Managers::CameraManager* cameras = Managers::CameraManager::Instance();
    Engine::Camera* camera = cameras ? cameras->mainCamera.Get() : nullptr;
    // Without a camera manager, or before it has its camera, the engine's main camera is changed
    // instead.
    if (!camera) camera = Engine::Camera::main();
    if (!camera) return;
    const int bit = 1 << Constants::ShopStageLayer;
    // One bit is set or cleared and the other layers keep theirs. With a layer of 3 the bit is 8:
    // a mask of 7 becomes 15 when shown and 7 again when hidden.
    camera->cullingMask = shown ? (camera->cullingMask | bit) : (camera->cullingMask & ~bit);
}

void ShopUIController::BackButtonClicked() {
    // Leaving during a draw would switch to tab 0 while the routine still runs, and the routine
    // would open its own tab again on the closed page.
    if (selecting_) return;
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->StopCustomizeMusic();
    shopOpen_ = false;
    ShowStage(false);
    ActivateMainCanvasGroup(false);
    ActivateInGameGroup(true);
    if (transitionCanvas) transitionCanvas->JustOpenClose(0.0f, 0.4f);
    TopButtonClicked(0);
    UpdateShopUI();
    BlockRewardedWhenReady();
    // Reset alone leaves the camera in the lobby pose; the menu looks down the runway, as after a level load.
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) {
        cameras->Reset();
        cameras->StartLobbyCameraEase();
    }
    if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance()) {
        canvases->ActivateMainMenu(true);
        if (canvases->chapterUi) canvases->chapterUi->Enable(true);
    }
    UIHaptic();
}

NameChangeUI* ShopUIController::OpenNameChangeUI() {
    if (!nameChangeUIPrefab) return nullptr;
    // One popup at a time: a second tap on the name while it shows does nothing.
    if (NameChangeUI* open = nameChange_.Get()) return open;
    Engine::GameObject* object = Engine::Instantiate(nameChangeUIPrefab, nameChangeUIParent.Get());
    auto* popup = object ? object->GetComponent<NameChangeUI>() : nullptr;
    if (!popup) {
        Engine::Log::Error("Shop: the name change template has no NameChangeUI");
        return nullptr;
    }
    // The popup destroys its own object after fading out. Until then a further call gets this same
    // popup back, even while it is closing.
    nameChange_ = popup;
    popup->OpenUi();
    return popup;
}

void ShopUIController::ActivateMainMenuShopButton(bool active) {
    // This switches the whole object on or off at once, while ActivateInGameGroup fades the same
    // group and leaves the object active.
    if (inGameGroup) inGameGroup->gameObject().SetActive(active);
}

void ShopUIController::ActivateMainCanvasGroup(bool active) {
    ActivateGroup(mainCanvasGroup, active);
}

void ShopUIController::ActivateInGameGroup(bool active) {
    ActivateGroup(inGameGroup, active);
}

void ShopUIController::ActivateGroup(const Engine::Ref<Engine::CanvasGroup>& group, bool active) {
    if (!group) return;
    // Input changes at once, ahead of the delayed fade, so the group being left takes no more taps
    // while it is still visible.
    group->interactable = group->blocksRaycasts = active;
    // A fade still running from the last switch would go on towards the old alpha, so it is
    // stopped before the new one starts.
    Engine::Tweens::Kill(group);
    const float alpha = active ? 1.0f : 0.0f;
    // With no transition to cover the change there is nothing to time the fade against, so the
    // alpha is set directly.
    if (!transitionCanvas) {
        group->alpha = alpha;
        return;
    }
    Engine::Ref<Engine::CanvasGroup> target = group;
    Engine::Tweens::To(
        target, [target] { return target->alpha; }, [target](float a) { target->alpha = a; }, alpha,
        GroupFadeDuration)
        .SetDelay(GroupFadeDelay);
}

}  // namespace Core::Ui
