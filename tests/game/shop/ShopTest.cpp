/*
 * Plays the shop inside a running game scene. A test stores a player record through StartWith,
 * which then starts the game, and acts either by tapping canvas paths or by calling the shop
 * controller directly. Time moves only when the driver advances it, so waits in the tests are
 * matched to the length of fades, hops and pauses. Results are read from the player record, the
 * shop's cells and elements, the two character models (runway and shop display) and the traced
 * events. Record and preferences have to be written before the scene starts, and capture has to
 * begin before the event a test wants to see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "game/content/screens/ShopScreens.h"
#include "game/levelend/RareItemUI.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/SettingsUi.h"
#include "game/runway/CustomizationDecor.h"
#include "game/runway/GiftBox.h"
#include "game/runway/Personality.h"
#include "game/runway/PlatformManager.h"
#include "game/shop/BottomButtons.h"
#include "game/shop/DragToRotate.h"
#include "game/shop/NameChangeUI.h"
#include "game/shop/ShopUIController.h"
#include "game/shop/TabElementUI.h"
#include "game/shop/TabTopButton.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Models::Player;
using Core::Ui::ShopUIController;
using RewardedSource = TavikSdk::Api::Enums::RewardedSource;

// The static helpers look up the live objects on each call instead of keeping pointers, so they
// still work after a test loads the scene again. A reference a test took before such a load does
// not follow and has to be fetched anew.
class ShopTest : public FlowTesting::GameSceneTest {
protected:
    // Stops the capture here rather than in the tests, so that it also ends when a failed ASSERT
    // leaves a test early and does not run on into the next one.
    void TearDown() override {
        Core::Utility::GameTrace::StopCapture();
        GameSceneTest::TearDown();
    }

    // A record that has played a level (so the menu shows the shop button) with these shop lists.
    void StartWith(int gems, std::vector<int> owned = {0}, std::vector<int> reserved = {},
                   std::vector<std::vector<int>> worn = {{0}, {-1}, {-1}, {-1}}, int levelId = 2) {
        // The defaults describe a player on level 2 with one level finished, who owns and wears
        // model 0. Each inner list of worn belongs to the tab at its index, and -1 stands for
        // nothing worn.
        Player record;
        record.levelId = levelId;
        record.finishedLevelCount = levelId - 1;
        record.gemCount = gems;
        record.openedShopElementIDList = std::move(owned);
        record.waitForRewardedAdElementList = std::move(reserved);
        for (size_t t = 0; t < worn.size(); ++t) record.lastUsedShopElements[t] = worn[t];
        StorePlayer(record);
        Core::Managers::DataManager::SetShouldShowShopInstrucionUI(false);
        // The login offer of the second level would cover the menu.
        Engine::Preferences::SetInt(Core::Managers::GameManager::FacebookLoginUiSeenKey, 1);
        Engine::Preferences::SetInt(Core::Managers::GameManager::FeedbackUiSeenKey, 1);
        // The SDK's cross-promotion (banner and interstitial) stays away once its banner was followed.
        Engine::Preferences::SetInt("tavikCrossPromoBannerTapped", 1);
        // The scene reads the stored record and the preferences as it starts, so the writes above
        // must come first.
        StartGame();
        driver.Advance(0.2f);
    }
    static ShopUIController* Shop() { return Canvases()->shopUIController.Get(); }
    static std::vector<int> Worn(int tab) { return Record().lastUsedShopElements[static_cast<size_t>(tab)]; }
    // Asks the element in the running shop, not the list in the record. The two differ during a
    // random draw, when the record already holds the purchase but the element still counts as
    // locked.
    static bool Owned(int id) { return Shop()->ElementOf(id)->IsOpened(); }
    static Core::Models::Personality* RunwayLook() { return Runway()->GetMyPersonality(); }
    static Core::Models::Personality* ShopLook() { return Runway()->shopCharPersonality.Get(); }
    // Whether the main camera's view holds any mesh of the shop's display model.
    static bool MainCameraDrawsTheShopModel() {
        const Engine::Camera* camera = Engine::Camera::main();
        if (!camera || !ShopLook()) return false;
        Engine::RenderQueue queue(Engine::CameraView::FromCamera(*camera, 540, 960));
        // Without culling the queue would also collect meshes outside the view, and the unseen
        // stage would count as drawn.
        queue.EnableCulling();  // as a frame draws
        queue.CollectScene();
        const Engine::Transform& model = ShopLook()->transform();
        for (const Engine::DrawItem& item : queue.items())
            for (const Engine::Transform* t = item.source ? &item.source->transform() : nullptr; t; t = t->parent())
                if (t == &model) return true;
        return false;
    }
    // Opens the shop and waits until its cover has lifted.
    void OpenShop() {
        Shop()->OpenShopUI();
        driver.Advance(2.8f);
    }
    // Tells whether the effect of accessory 100 + index is switched on for the given model. From
    // index 4 on the effects sit in extraEffects, so index 5 reads entry 1. Index 2 has no case
    // here and must not be passed: 2 - 4 is negative and turns into a huge index.
    static bool Effect(Core::Models::Personality* look, int index) {
        switch (index) {
            case 0:
                return look->leftStarWalkParticle->activeSelf();
            case 1:
                return look->sparkleParticle->activeSelf();
            case 3:
                return look->tattoo->activeSelf();
            default:
                return look->extraEffects[static_cast<size_t>(index - 4)]->activeSelf();
        }
    }
    // Returns copies in the order they were captured, so back() is the latest event of that kind.
    static std::vector<nlohmann::json> Traced(const std::string& kind) {
        std::vector<nlohmann::json> found;
        for (const auto& e : Core::Utility::GameTrace::Captured())
            if (e["event"] == kind) found.push_back(e);
        return found;
    }
};

TEST_F(ShopTest, FirstStartUpGrantsAndWearsTheDefaults) {
    // Nothing is owned or worn in the stored record, not even model 0, so the 0 found in both
    // lists below must have been put there by the start-up.
    StartWith(0, {}, {}, {{-1}, {-1}, {-1}, {-1}});
    EXPECT_EQ(Record().openedShopElementIDList, std::vector<int>{0});
    EXPECT_EQ(Worn(0), std::vector<int>{0});
    for (int t = 1; t < 4; ++t) EXPECT_EQ(Worn(t), std::vector<int>{-1}) << "tab " << t;
    EXPECT_TRUE(Owned(0));
    EXPECT_FALSE(Owned(1));
    EXPECT_TRUE(Shop()->CellOf(0)->AlreadySelected());
    // Both models wear body model 0 once the level has loaded.
    EXPECT_EQ(RunwayLook()->skin, RunwayLook()->skins[0]);
    EXPECT_EQ(ShopLook()->skin, ShopLook()->skins[0]);
}

TEST_F(ShopTest, IdsOfAnOlderCatalogueAreSkippedButKept) {
    // Tab 0 ends at id 7, so 42 and 399 among the owned and 250 among the reserved ids match no
    // element. These are the three log entries counted below. The lists must come back unchanged,
    // so the unknown ids are passed over but not deleted.
    StartWith(0, {0, 5, 42, 399}, {103, 250});
    EXPECT_TRUE(Owned(5));
    EXPECT_TRUE(Shop()->ElementOf(103)->MustWaitForARewardedAd());
    EXPECT_EQ(Engine::Log::Count("which the catalogue lacks"), 3);
    EXPECT_EQ(Record().openedShopElementIDList, (std::vector<int>{0, 5, 42, 399}));
    EXPECT_EQ(Record().waitForRewardedAdElementList, (std::vector<int>{103, 250}));
}

TEST_F(ShopTest, WearingFollowsEachTabsSelectionRule) {
    StartWith(0, {0, 3, 101, 103}, {}, {{0}, {101}, {-1}, {-1}});
    EXPECT_TRUE(Effect(RunwayLook(), 1));
    ShopUIController& shop = *Shop();
    // Tab 0: one model at a time, on both characters at once; tapping the worn one keeps it.
    shop.ElementButtonClicked(3);
    // The runway model and the display model are both checked because one click has to change the
    // two together.
    EXPECT_EQ(Worn(0), std::vector<int>{3});
    EXPECT_EQ(RunwayLook()->skin, RunwayLook()->skins[3]);
    EXPECT_EQ(ShopLook()->skin, ShopLook()->skins[3]);
    shop.ElementButtonClicked(3);
    EXPECT_EQ(Worn(0), std::vector<int>{3});
    // Tab 1: effects toggle on and off; the take-off cell clears the tab.
    shop.ElementButtonClicked(103);
    EXPECT_EQ(Worn(1), (std::vector<int>{101, 103}));
    EXPECT_TRUE(Effect(RunwayLook(), 3) && Effect(ShopLook(), 3));
    shop.ElementButtonClicked(103);
    EXPECT_EQ(Worn(1), std::vector<int>{101});
    EXPECT_FALSE(Effect(RunwayLook(), 3) || Effect(ShopLook(), 3));
    shop.ElementButtonClicked(101);
    // Taking off the last effect by its own cell leaves its negated id, -101, whereas the take-off
    // cell further down leaves -1. Code that reads the worn list must treat both as nothing worn.
    EXPECT_EQ(Worn(1), std::vector<int>{-101});
    shop.ElementButtonClicked(101);
    shop.ElementButtonClicked(103);
    // -100 is the take-off id of tab 1. Two effects are worn at this point, so the click has to
    // clear the whole tab and not just one entry.
    shop.ElementButtonClicked(-100);
    EXPECT_EQ(Worn(1), std::vector<int>{-1});
    EXPECT_FALSE(Effect(RunwayLook(), 1) || Effect(ShopLook(), 3));
    // A locked element does nothing.
    shop.ElementButtonClicked(5);
    // 5 and 105 are not in the owned list given to StartWith, so neither tab may change.
    shop.ElementButtonClicked(105);
    EXPECT_EQ(Worn(0), std::vector<int>{3});
    EXPECT_EQ(Worn(1), std::vector<int>{-1});
    // What is worn shows on the next level's model too.
    shop.ElementButtonClicked(103);
    Game()->LoadNextLevel(false);
    driver.Advance(0.1f);
    EXPECT_EQ(RunwayLook()->skin, RunwayLook()->skins[3]);
    EXPECT_TRUE(Effect(RunwayLook(), 3));
}

TEST_F(ShopTest, RandomUnlockChargesAtOnceAndLandsOnThe17thHighlight) {
    Core::Utility::GameTrace::StartCapture();
    // 600 gems pay for exactly one draw at 500. The remaining 100 are far below the next price of
    // 1250, which is why the button is off again at the end.
    StartWith(600);
    OpenShop();
    ShopUIController& shop = *Shop();
    ASSERT_TRUE(shop.bottomButtons->randomButtoncanvasGroup->blocksRaycasts);
    ASSERT_TRUE(driver.Tap("Canvas/Shop/BottomButtons/RandomButton"));
    std::vector<int> highlighted;
    // Notes a highlighted cell only when it differs from the last one noted, so sampling once a
    // frame counts hops and not frames. This depends on the draw never choosing the same cell
    // twice in a row: a repeat would merge into one entry and the count would fall below 17. Cell
    // 0 is left out because it is already owned.
    auto look = [&] {
        for (int i = 1; i < 8; ++i)
            if (shop.CellOf(i)->IsSelectedInRandomSelection() && (highlighted.empty() || highlighted.back() != i))
                highlighted.push_back(i);
    };
    look();
    // The page takes no taps while the highlight hops.
    EXPECT_FALSE(driver.Tap("Canvas/Shop/TopButtons/TopButton1"));
    // Looks again at once, because the tap attempt may have let frames pass and the first
    // highlights stand for only a few hundredths of a second.
    look();
    EXPECT_EQ(Shop()->lastOpenedTabIndex, 0);
    // The price is already gone and the next price already set while the highlight is still
    // hopping.
    EXPECT_EQ(Record().gemCount, 100);
    EXPECT_EQ(Record().lastTabCosts[0], 1250);
    EXPECT_FALSE(shop.mainCanvasGroup->blocksRaycasts);

    float elapsed = 0.0f;
    // The limit of 6 seconds keeps a draw that never ends from hanging the test; the upper bound
    // below then reports it.
    while (shop.IsSelecting() && elapsed < 6.0f) {
        driver.Frame();
        elapsed += 1.0f / 60.0f;
        look();
    }
    // 16 waits of 0.05, 0.07, ... add up to 3.2 s; the result stands 0.5 s; frames round each wait up.
    EXPECT_GE(elapsed, 3.7f);
    // Counting the pause at the end there are 17 waits. Each is rounded up by less than one frame
    // of 1/60 s, together under 0.29 s, so 3.7 s can grow to about 3.99 s and still fits.
    EXPECT_LE(elapsed, 4.1f);
    // Never the same cell twice in a row, also across a reshuffle.
    ASSERT_EQ(highlighted.size(), 17u);
    const auto unlocks = Traced("shop_unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    const int result = unlocks[0]["result"];
    // The cell where the highlight stops must be the element that was sold. The checks below
    // follow the same id through the trace, the shop, the record and the runway model.
    EXPECT_EQ(highlighted.back(), result);
    EXPECT_EQ(unlocks[0]["highlights"], 17);
    EXPECT_EQ(unlocks[0]["price"], 500);
    EXPECT_EQ(unlocks[0]["gemsAfter"], 100);
    EXPECT_EQ(unlocks[0]["nextPrice"], 1250);
    EXPECT_TRUE(Owned(result));
    EXPECT_EQ(Worn(0), std::vector<int>{result});
    EXPECT_EQ(RunwayLook()->skin, RunwayLook()->skins[static_cast<size_t>(result)]);
    EXPECT_TRUE(shop.mainCanvasGroup->blocksRaycasts);
    // 100 gems no longer pay for the next model.
    EXPECT_FALSE(shop.bottomButtons->randomButtoncanvasGroup->blocksRaycasts);
    EXPECT_FALSE(Core::Managers::DataManager::ShouldShowShopInstrucionUI());
}

// A kill while the highlight hops: what a restart reads is the stored record, which must hold the charge and
// the element together; the screen still shows the draw running.
TEST_F(ShopTest, AKillDuringTheHopsFindsTheGemsSpentOnAnOwnedWornModel) {
    // 1300 gems less the price of 500 give the 800 expected at each step. With 0 and 4 owned, the
    // purchase is the third id in the list and has to be 1, 2, 3, 5, 6 or 7.
    StartWith(1300, {0, 4});
    OpenShop();
    ShopUIController& shop = *Shop();
    shop.UnlockRandomButtonClicked();
    // Right after the tap, mid-way and just before the result shows.
    for (float step : {0.0f, 1.0f, 2.5f}) {
        SCOPED_TRACE(step);
        // The steps add up, so the record is read at 0, 1 and 3.5 seconds. The last is just short
        // of the 3.7 seconds after which the result is on show.
        if (step > 0.0f) driver.Advance(step);
        ASSERT_TRUE(shop.IsSelecting());
        auto text = Core::Data::SaveLoadSystem::ReadStoredRecordText();
        ASSERT_TRUE(text.ok()) << text.error();
        auto stored = Player::FromJson(*text);
        // ok() says that the text could be read and has_value() that it held a record. Both must
        // be true before the double dereference below.
        ASSERT_TRUE(stored.ok() && stored->has_value());
        const Player& record = **stored;
        EXPECT_EQ(record.gemCount, 800);
        EXPECT_EQ(record.lastTabCosts[0], 1250);
        ASSERT_EQ(record.openedShopElementIDList.size(), 3u);
        const int bought = record.openedShopElementIDList.back();
        EXPECT_TRUE(bought >= 1 && bought < 8 && bought != 4) << bought;
        EXPECT_EQ(record.lastUsedShopElements[0], std::vector<int>{bought});
        // Not on show yet: the cell stays locked and the characters keep their model until the hops end.
        EXPECT_FALSE(Owned(bought));
        EXPECT_EQ(RunwayLook()->skin, RunwayLook()->skins[0]);
    }
    const int bought = Record().openedShopElementIDList.back();
    // The restart: a new scene reads the store; the element is owned and worn, the gems stay spent.
    Engine::SceneManager::LoadScene(Core::Content::GameSceneName);
    driver.Advance(0.3f);
    EXPECT_TRUE(Owned(bought));
    EXPECT_EQ(Worn(0), std::vector<int>{bought});
    EXPECT_EQ(Record().gemCount, 800);
    EXPECT_EQ(RunwayLook()->skin, RunwayLook()->skins[static_cast<size_t>(bought)]);
    // The record already lists the purchase, so the restart must not try to grant it a second
    // time.
    EXPECT_EQ(Engine::Log::Count("Already has"), 0);
}

TEST_F(ShopTest, TheLastCandidateComesAfterHalfASecondAndAFullTabSellsNothing) {
    StartWith(5000, {0, 1, 2, 3, 4, 5, 6});
    OpenShop();
    ShopUIController& shop = *Shop();
    shop.UnlockRandomButtonClicked();
    // Only element 7 is left, and with one candidate there is nothing to hop between. The 3.2
    // seconds of hops fall away and the half second of pause remains, which the checks at 0.4 and
    // 0.6 seconds enclose.
    driver.Advance(0.4f);
    EXPECT_FALSE(Owned(7));
    driver.Advance(0.2f);
    EXPECT_TRUE(Owned(7));
    EXPECT_EQ(Worn(0), std::vector<int>{7});
    // Everything owned: no bottom buttons, no charge on a stray call.
    EXPECT_EQ(shop.bottomButtons->randomButtoncanvasGroup->alpha, 0.0f);
    EXPECT_FALSE(shop.bottomButtons->randomButtoncanvasGroup->blocksRaycasts);
    EXPECT_TRUE(shop.comingSoon->activeSelf());
    // Taken after the sale, so the comparison below shows only what the stray call did.
    const int gems = Record().gemCount;
    shop.UnlockRandomButtonClicked();
    driver.Advance(1.0f);
    EXPECT_EQ(Record().gemCount, gems);
    // The refused call writes this message. A count of one also shows that the valid unlock before
    // it did not.
    EXPECT_EQ(Engine::Log::Count("Satin alinabilr element yok, Button neden aktif?"), 1);
}

TEST_F(ShopTest, OtherCostTypesNeverUnlockAndOnlyGemTabsGetTheNewMark) {
    // Far more gems than a draw costs, so a refusal must come from the tab's cost type and not
    // from a lack of gems.
    StartWith(99999);
    OpenShop();
    ShopUIController& shop = *Shop();
    for (int tab = 1; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        shop.TopButtonClicked(tab);
        EXPECT_FALSE(shop.bottomButtons->randomButtoncanvasGroup->blocksRaycasts);
        shop.UnlockRandomButtonClicked();
        // Longer than a full draw, so an unlock started by mistake would have finished and would
        // show in the record.
        driver.Advance(4.5f);
        EXPECT_EQ(Record().gemCount, 99999);
        EXPECT_EQ(Record().openedShopElementIDList, std::vector<int>{0});
        EXPECT_TRUE(shop.tabTopButtons[0]->NewMarkShown());
        for (int other = 1; other < 4; ++other) EXPECT_FALSE(shop.tabTopButtons[other]->NewMarkShown());
    }
    // The loop leaves tab 3 open, so this check is about that tab. Tab 1, whose accessories come
    // from gift boxes, shows playMore in its place.
    EXPECT_TRUE(shop.comingSoon->activeSelf());
    shop.TopButtonClicked(1);
    EXPECT_TRUE(shop.playMore->activeSelf());
    EXPECT_FALSE(shop.comingSoon->activeSelf());
}

TEST_F(ShopTest, GiftBoxesOfferTheInGameTabInOrderAndKeepItSurvivesARestart) {
    // 100 is owned and 101 is reserved, so the first accessory still free is 102.
    StartWith(0, {0, 100}, {101});
    ShopUIController& shop = *Shop();
    // Tab 0 is sold for gems and therefore has nothing to offer a gift box, although it holds
    // locked elements.
    EXPECT_EQ(shop.GetAvaiableItemForInGame(0), nullptr);
    for (int id = 102; id < 108; ++id) {
        auto item = shop.GetAvaiableItemForInGame(1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->elementID, id);
        // Reserving the id takes it out of the offers, so the next round gets the following one,
        // from 102 up to 107. After that nothing is offered, even though only 100 is owned.
        shop.KeepInGameItem(id);
    }
    EXPECT_EQ(shop.GetAvaiableItemForInGame(1), nullptr);
    EXPECT_EQ(Record().waitForRewardedAdElementList, (std::vector<int>{101, 102, 103, 104, 105, 106, 107}));

    // After a restart the reserved cells still offer keep-it; a completed video keeps the tapped one.
    Engine::SceneManager::LoadScene(Core::Content::GameSceneName);
    driver.Advance(0.3f);
    ShopUIController& again = *Shop();
    // The cells show what the last refresh gave them, so the shop is refreshed before they are
    // read.
    again.UpdateShopUI();
    EXPECT_TRUE(again.CellOf(104)->KeepItShown());
    EXPECT_FALSE(again.CellOf(100)->KeepItShown());
    again.ElementButtonClicked(104);
    // The completion call below carries only the source of the video and no id. The click
    // therefore has to remember the element, and the completion finds it through this field.
    EXPECT_EQ(again.lastKeptAccessoryID, 104);
    EXPECT_FALSE(Owned(104));  // no video plays with the ad services off
    again.KeepRewardedCompleted(RewardedSource::KeepItShop);
    EXPECT_TRUE(Owned(104));
    EXPECT_FALSE(again.CellOf(104)->KeepItShown());
    EXPECT_EQ(Worn(1), std::vector<int>{104});
}

TEST_F(ShopTest, AGiftLevelGoesThroughTheRareOfferToTheShop) {
    Core::Utility::GameTrace::StartCapture();
    StartWith(0, {0}, {}, {{0}, {-1}, {-1}, {-1}}, 5);
    auto* box = Engine::FindObjectOfType<Core::Models::GiftBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->accessoryTabElementSO, nullptr);
    // The box got its item as the level loaded. Nothing of tab 1 is owned or reserved yet, so it
    // holds the first accessory, 100.
    EXPECT_EQ(box->accessoryTabElementSO->elementID, 100);
    ASSERT_TRUE(box->collectable);
    ASSERT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
    driver.Advance(0.5f);
    // Called directly, so the test need not steer a run into the box.
    box->Collide();
    EXPECT_TRUE(Effect(RunwayLook(), 0));      // worn for this level
    EXPECT_FALSE(Effect(ShopLook(), 0));       // not the shop's: it is not owned
    EXPECT_EQ(Record().waitForRewardedAdElementList, std::vector<int>{100});
    EXPECT_EQ(Record().lastGiftboxShownLevelId, 5);
    ASSERT_EQ(Traced("gift").size(), 1u);
    EXPECT_EQ(Traced("gift")[0]["elementId"], 100);

    FinishLevel(true);
    RunTransition(false);
    Core::Ui::RareItemUI& rare = *Canvases()->rareItemUI;
    EXPECT_TRUE(rare.IsOpen());
    // lastSO carries the collected item from the gift box to the offer. It is empty again once the
    // offer is open, so the same item is not offered a second time.
    EXPECT_EQ(Core::Managers::PlatformManager::Instance()->lastSO, nullptr);
    EXPECT_EQ(rare.itemImage->sprite, Shop()->ElementOf(100)->sprite);
    // The keep button goes through the game's rewarded wrapper; the SDK would call back on completion.
    const auto keep = driver.Tap("Canvas/RareItemUI/RewardedButtonGroup/KeepButton");
    ASSERT_TRUE(keep) << keep.blockedBy;
    // The tap only asks for the video. The item is kept, and the offer closed, when the completion
    // call on the next line arrives.
    EXPECT_TRUE(rare.IsOpen());
    rare.KeepRewardedCompleted(RewardedSource::KeepItRareUI);
    driver.Advance(1.0f);
    EXPECT_FALSE(rare.IsOpen());
    EXPECT_TRUE(Shop()->IsShopOpen());
    EXPECT_EQ(Shop()->lastOpenedTabIndex, 1);
    EXPECT_TRUE(Owned(100));
    EXPECT_EQ(Worn(1), std::vector<int>{100});
    // The item is owned now, so the display model wears it too, unlike right after the collision.
    EXPECT_TRUE(Effect(ShopLook(), 0));
    ASSERT_EQ(Traced("rare_offer").size(), 1u);
    EXPECT_EQ(Traced("rare_offer")[0]["kept"], true);
}

TEST_F(ShopTest, DecliningTheOfferLeavesTheItemReservedAndABoxWithNothingLeftGivesNothing) {
    Core::Utility::GameTrace::StartCapture();
    // Four owned and four reserved ids use up all eight accessories, 100 to 107, so the box on
    // this level has nothing to hold.
    StartWith(0, {0, 100, 101, 102, 103}, {104, 105, 106, 107}, {{0}, {-1}, {-1}, {-1}}, 10);
    auto* box = Engine::FindObjectOfType<Core::Models::GiftBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->accessoryTabElementSO, nullptr);
    EXPECT_FALSE(box->collectable);
    // The call is made although the box is not collectable: it must leave the record alone and
    // trace a gift whose id is null.
    box->Collide();
    // Nothing given, so the level keeps its gift and no offer follows.
    EXPECT_EQ(Record().lastGiftboxShownLevelId, 0);
    EXPECT_EQ(Core::Managers::PlatformManager::Instance()->lastSO, nullptr);
    ASSERT_EQ(Traced("gift").size(), 1u);
    EXPECT_TRUE(Traced("gift")[0]["elementId"].is_null());

    // An offer declined: closed, the item still waits for its video.
    Core::Managers::PlatformManager::Instance()->lastSO =
        std::dynamic_pointer_cast<Core::Models::AccessoryTabElementSO>(Shop()->tabs[1]->tabElements[4]);
    // The box gave nothing, so the item was put into lastSO by hand: element 4 of tab 1, id 104,
    // which is among the reserved ones. The cast gives null for any element that is not an
    // accessory, and with null no offer would open.
    Canvases()->ShowRareUIIfNecessary();
    driver.Advance(0.5f);
    ASSERT_TRUE(driver.Tap("Canvas/RareItemUI/RewardedButtonGroup/LoseItButton"));
    EXPECT_FALSE(Canvases()->rareItemUI->IsOpen());
    EXPECT_FALSE(Owned(104));
    EXPECT_TRUE(Shop()->ElementOf(104)->MustWaitForARewardedAd());
    EXPECT_EQ(Traced("rare_offer").back()["kept"], false);
}

TEST_F(ShopTest, OpeningFromTheMenuUnlockingWearingAndBack) {
    StartWith(700);
    EXPECT_FALSE(MainCameraDrawsTheShopModel()) << "the stage stands off the runway, unseen";
    ASSERT_TRUE(driver.Tap("Canvas/MainMenu/ShopButton"));
    driver.Advance(2.8f);
    ASSERT_TRUE(Shop()->IsShopOpen());
    EXPECT_TRUE(MainCameraDrawsTheShopModel());
    ASSERT_TRUE(driver.Tap("Canvas/Shop/BottomButtons/RandomButton"));
    // The page takes no taps until the draw is over, so a shorter wait would lose the tap on
    // Element0 below.
    driver.Advance(4.5f);
    const int bought = Worn(0).front();
    EXPECT_NE(bought, 0);
    // Model 0 was owned from the start, so tapping its cell puts it back on in place of the new
    // purchase.
    ASSERT_TRUE(driver.Tap("Canvas/Shop/Background/Pages/Tab0/Grid/Element0"));
    EXPECT_EQ(Worn(0), std::vector<int>{0});
    ASSERT_TRUE(driver.Tap("Canvas/Shop/BackButton"));
    driver.Advance(1.0f);
    EXPECT_FALSE(Shop()->IsShopOpen());
    EXPECT_GT(MainMenu()->alpha, 0.9f);
    EXPECT_FALSE(MainCameraDrawsTheShopModel());
}

TEST_F(ShopTest, ADragTurnsTheDisplayModelAndTheNextRefreshFacesItFrontAgain) {
    StartWith(0);
    OpenShop();
    Core::Ui::DragToRotate& drag = *Shop()->dragToRotate;
    const Engine::Transform& model = ShopLook()->transform();
    // The absolute dot product with the identity is the cosine of half the turning angle, and the
    // sign is dropped because q and -q are the same rotation. A limit of 0.999 means that anything
    // beyond about 5 degrees counts as turned.
    auto turned = [&] { return std::abs(glm::dot(model.localRotation, glm::quat(1, 0, 0, 0))) < 0.999f; };
    ASSERT_FALSE(turned());
    const auto swipe = driver.Drag("Canvas/Shop/DragToRotate", {-150.0f, 0.0f}, {150.0f, 0.0f}, 0.3f);
    ASSERT_TRUE(swipe) << swipe.blockedBy;
    EXPECT_TRUE(turned());
    EXPECT_FALSE(drag.selected);
    // A refresh while a finger is down ends the drag, so the model does not swing back to the finger.
    drag.PointerDown({100.0f, 500.0f});
    Shop()->UpdateShopUI();
    EXPECT_FALSE(drag.selected);
    EXPECT_FALSE(turned());
    // The finger moves on by 200 pixels after the refresh has ended the drag. As nothing is
    // selected any more, the model must keep facing front.
    drag.Drag({300.0f, 500.0f});
    EXPECT_FALSE(turned());
}

TEST_F(ShopTest, NameChangeCountsCodePointsAndNamesBothLabels) {
    StartWith(0);
    OpenShop();
    // A tap on the stage's name label, through a ray from the shop camera.
    Core::Models::CustomizationDecor& decor = *Shop()->customizationDecor;
    EXPECT_EQ(decor.nameText->text, Engine::StringTable::Both(Core::Models::CustomizationDecor::NoNameKey, "  "));
    const glm::vec3 label = Engine::Camera::main()->WorldToScreenPoint(decor.nameText->transform().position());
    // Press and release are injected in separate frames, so the scene sees the pointer go down
    // before it comes up.
    Engine::Input::InjectPointer({label.x, label.y}, true);
    driver.Frame();
    Engine::Input::InjectPointer({label.x, label.y}, false);
    driver.Frame();
    auto* popup = Engine::FindObjectOfType<Core::Ui::NameChangeUI>();
    ASSERT_NE(popup, nullptr);
    driver.Advance(0.5f);
    Engine::InputField& field = *popup->inputField;
    struct Case {
        const char* text;
        const char* counter;
        bool usable;
    };
    // The counter goes by code points, not bytes: 米娅 takes six bytes in UTF-8 but counts as 2. One
    // code point is too few to send and two are enough.
    for (const Case& c : {Case{"", "0/12", false}, Case{"M", "1/12", false}, Case{"Mia Kim", "7/12", true},
                          Case{"米娅", "2/12", true}}) {
        field.SetText(c.text);
        driver.Frame();
        EXPECT_EQ(popup->characterLimitText->text, c.counter) << c.text;
        EXPECT_EQ(popup->sendButton->interactable, c.usable) << c.text;
    }
    // The spaces at both ends must survive: the stored name and both labels are compared with the
    // text exactly as typed.
    field.SetText(" 米娅 ");
    popup->SendButton();
    EXPECT_EQ(Data()->GetFirstName(), " 米娅 ");
    EXPECT_EQ(RunwayLook()->nameText->text, " 米娅 ");
    EXPECT_EQ(decor.nameText->text, " 米娅 ");
    driver.Advance(0.5f);
    // The popup is gone half a second after sending, so popup and field must not be used from here
    // on. The next part opens a new one.
    EXPECT_EQ(Engine::FindObjectOfType<Core::Ui::NameChangeUI>(), nullptr);

    // Closing without sending keeps the name.
    Core::Ui::NameChangeUI* second = Shop()->OpenNameChangeUI();
    ASSERT_NE(second, nullptr);
    driver.Advance(0.5f);
    second->inputField->SetText("Zoe");
    second->ExitButtonTapped();
    driver.Advance(0.5f);
    EXPECT_EQ(Data()->GetFirstName(), " 米娅 ");
}

// The backing and the tap area behind the stage's name follow the text; a long name is drawn smaller so it
// stays on the stage. (The no-name invitation in both languages was once twice as wide as its backing.)
TEST_F(ShopTest, TheNamePlateFollowsTheNamesWidth) {
    using Decor = Core::Models::CustomizationDecor;
    StartWith(0);
    OpenShop();
    Decor& decor = *Shop()->customizationDecor;
    for (const char* name : {"", "Al", "Mia 米娅", "WWWWWWWWWWWW", "米娅米娅米娅米娅米娅米娅"}) {
        if (*name)
            decor.ShowName(name, true);
        else
            decor.Start();  // no stored name: the invitation
        Engine::TextMesh& text = *decor.nameText;
        const float width = text.size().x;
        // The plate must cover the text plus its padding but never be narrower than its minimum,
        // so short names such as Al are held by the minimum and long ones by the text.
        const float plate = decor.namePlate->localScale.x;
        EXPECT_LE(width, Decor::MaxNameWidth + 1e-4f) << name;
        EXPECT_GE(plate, width + Decor::PlatePadding - 1e-4f) << name;
        EXPECT_GE(plate, Decor::MinPlateWidth) << name;
        EXPECT_FLOAT_EQ(decor.nameHit->size.x, plate) << name;
        // Text is made smaller only if it would pass the maximum width, so a name clearly below
        // that width must have kept the normal size. The margin leaves out names that were shrunk
        // to just about the maximum.
        if (width < Decor::MaxNameWidth - 1e-3f) {
            EXPECT_FLOAT_EQ(text.characterSize, Decor::NameSize) << name;
        }
    }
    // Depends on the order of the list above: the last name shown has to be one that is too wide
    // at normal size.
    EXPECT_LT(decor.nameText->characterSize, Decor::NameSize);  // twelve wide glyphs are shrunk
}

TEST_F(ShopTest, TheThreeSwitchesAreStoredAndMusicFollowsItsSwitch) {
    using Core::Ui::SettingsUi;
    StartWith(0);
    EXPECT_FALSE(SettingsUi::IsHapticMuted() || SettingsUi::IsMusicMuted() || SettingsUi::IsSoundsMuted());
    const auto gear = driver.Tap("Canvas/MainMenu/SettingsButton");
    ASSERT_TRUE(gear) << gear.blockedBy;
    driver.Advance(0.5f);
    auto& settings = *driver.Get<SettingsUi>("Canvas/SettingsUi");
    EXPECT_FALSE(settings.hapticOffImage->gameObject().activeSelf());
    Core::Audio::AudioManager& audio = *Core::Audio::AudioManager::Instance();
    // Remembered so that switching the music back on can be shown to bring back the same chapter's
    // music. It must be 0 or more here, because -1 is what the field holds while music is muted.
    const int chapterMusic = audio.currentMusicChapterId;
    ASSERT_GE(chapterMusic, 0);
    struct Case {
        const char* button;
        bool (*muted)();
        const char* key;
    };
    for (const Case& c : {Case{"HapticButton", SettingsUi::IsHapticMuted, "muteHaptic"},
                          Case{"MusicButton", SettingsUi::IsMusicMuted, "muteMusic"},
                          Case{"SoundButton", SettingsUi::IsSoundsMuted, "muteSounds"}}) {
        const std::string path = std::string("Canvas/SettingsUi/Panel/") + c.button;
        ASSERT_TRUE(driver.Tap(path)) << path;
        EXPECT_TRUE(c.muted());
        // The default passed is the opposite of the value expected, here and for muteMusic below,
        // so a key that was never stored fails the check.
        EXPECT_EQ(Engine::Preferences::GetInt(c.key, 0), 1);
        EXPECT_TRUE(driver.Find(path + "/OffImage")->activeSelf());
    }
    EXPECT_EQ(audio.currentMusicChapterId, -1);
    // A second tap on the same button undoes the first. Only music is switched back on; the other
    // two stay muted.
    ASSERT_TRUE(driver.Tap("Canvas/SettingsUi/Panel/MusicButton"));
    EXPECT_EQ(Engine::Preferences::GetInt("muteMusic", 1), 0);
    EXPECT_EQ(audio.currentMusicChapterId, chapterMusic);
    ASSERT_TRUE(driver.Tap("Canvas/SettingsUi/Panel/ExitButton"));
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.Find("Canvas/SettingsUi")->activeSelf());
}

}  // namespace
