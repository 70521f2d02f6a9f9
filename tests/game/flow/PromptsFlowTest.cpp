/*
 * Checks the review dialog, the cross-promotion interstitial and the banner as they appear over
 * the main menu. StartAfter stores a number of finished levels, which decides the prompts that
 * come up, and starts the scene. The tests then answer by tapping object paths and compare three
 * records: the trace of prompt steps, the stored preferences and the links the game tried to open.
 * The last test probes presses instead, to find out what lies on top of the banner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/levelend/RareItemUI.h"
#include "game/presentation/GameTrace.h"
#include "game/runway/PlatformManager.h"
#include "game/shop/ShopUIController.h"
#include "platform/app/GameDriverUi.h"
#include "platform/app/Url.h"
#include "platform/data/Preferences.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Engine::Preferences;

constexpr const char* Review = "ReviewUi(Clone)";
constexpr const char* TapToStart = "Canvas/MainMenu/TapToStart";

// The SDK's prompts in the game scene, answered by taps as a player would, with the trace recording them.
class PromptsFlowTest : public FlowTesting::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Replaces the real launcher, so no link leaves the test. The last argument of each launch
        // is kept in opened, and returning true reports success to the caller.
        Engine::Url::SetLauncherForTests([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        Core::Utility::GameTrace::StartCapture();
    }
    void TearDown() override {
        Core::Utility::GameTrace::StopCapture();
        // The launcher captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        Engine::Url::SetLauncherForTests({});
        GameSceneTest::TearDown();
    }
    // The record and the seen flag must be stored before StartGame, because the prompts are chosen
    // while the scene loads. The 0.6 s afterwards let the menu and its prompts finish appearing.
    void StartAfter(int finishedLevels, bool reviewSeen) {
        Core::Models::Player player;
        player.finishedLevelCount = finishedLevels;
        StorePlayer(player);
        if (reviewSeen) Preferences::SetInt(Core::Managers::GameManager::FeedbackUiSeenKey, 1);
        StartGame();
        driver.Advance(0.6f);
    }
    // Joins each prompt event into "kind/step", for example "review/opened", in the order of
    // capture. Capture begins in SetUp, so prompts raised by the start of the scene are included.
    std::vector<std::string> PromptSteps() const {
        std::vector<std::string> steps;
        for (const nlohmann::json& e : Core::Utility::GameTrace::Captured())
            if (e["event"] == "prompt") steps.push_back(e["kind"].get<std::string>() + "/" + e["step"].get<std::string>());
        return steps;
    }
    bool BannerShown() const { return Active("CrossPromoBannerUi/Container"); }

    std::vector<std::string> opened;
};

TEST_F(PromptsFlowTest, TheReviewAfterThreeLevelsIsAnsweredWithALowRatingAndAnOpinion) {
    StartAfter(3, false);
    ASSERT_NE(driver.Find(Review), nullptr);
    EXPECT_TRUE(BannerShown());                 // the menu's banner, under the dialog
    EXPECT_FALSE(driver.Tap(TapToStart));       // the dialog covers the menu
    ASSERT_TRUE(driver.Tap(std::string(Review) + "/Panel/StarPage/Stars/Star2"));
    driver.Advance(0.7f);                       // slid to the opinion page
    ASSERT_TRUE(driver.Tap(std::string(Review) + "/Panel/OpinionPage/InputField"));
    driver.TypeText("Harder judges please");
    driver.Frame();
    ASSERT_TRUE(driver.Tap(std::string(Review) + "/Panel/OpinionPage/SendButton"));
    driver.Advance(0.3f);
    EXPECT_EQ(driver.Find(Review), nullptr);
    EXPECT_TRUE(opened.empty());                // a low rating never opens the store

    ASSERT_TRUE(driver.Tap(TapToStart));
    driver.Advance(0.2f);
    EXPECT_FALSE(BannerShown());                // the banner goes with the menu
    // The whole list is compared, so an extra, missing or reordered step fails. The banner comes
    // first because it is already up when the dialog opens.
    EXPECT_EQ(PromptSteps(), (std::vector<std::string>{
                                 "cross_promo_banner/shown", "review/opened", "review/rated", "review/opinion",
                                 "review/sent", "toast/shown", "review/closed", "cross_promo_banner/hidden"}));
    EXPECT_EQ(Preferences::GetInt("tavikReviewUiRated"), 1);
}

TEST_F(PromptsFlowTest, TheCrossPromotionInterstitialAfterFiveLevelsIsDeclinedAndTheMenuTakesTapsAgain) {
    // The review is marked as seen, which leaves the interstitial as the prompt under test.
    StartAfter(5, true);
    ASSERT_NE(driver.Find("CrossPromoInterstitialUi(Clone)"), nullptr);
    const Engine::TapResult declined = driver.Tap("CrossPromoInterstitialUi(Clone)/Container/NoThanksButton");
    ASSERT_TRUE(declined.delivered) << declined.blockedBy;
    driver.Advance(0.3f);
    EXPECT_EQ(driver.Find("CrossPromoInterstitialUi(Clone)"), nullptr);
    EXPECT_EQ(Preferences::GetInt("tavikCrossPromoInterstitialShowCount"), 1);
    // The tap is delivered only if the declined interstitial no longer covers the menu.
    const Engine::TapResult start = driver.Tap(TapToStart);
    EXPECT_TRUE(start.delivered) << start.blockedBy;
    EXPECT_TRUE(opened.empty());
}

// The banner belongs to the menu, and the menu's popups open over it: a press where the banner sits lands on
// the popup, which is drawn over it in the same order.
TEST_F(PromptsFlowTest, TheMenusPopupsCoverTheCrossPromotionBanner) {
    constexpr const char* BannerFrame = "CrossPromoBannerUi/Container/Frame";
    // Two finished levels are fewer than the three and five that bring up the review and the
    // interstitial in the tests above, so neither lies over the banner.
    StartAfter(2, true);
    ASSERT_TRUE(BannerShown());
    EXPECT_EQ(Engine::ProbePress(driver.world(), BannerFrame).problem, "");  // the menu alone leaves it free

    // The path also serves as the expected prefix of whatever receives the press. Opening and
    // closing are functions because the settings are reached by taps and the other two popups by
    // direct calls.
    struct Popup {
        const char* path;
        std::function<void()> open;
        std::function<void()> close;
    };
    auto* canvases = Canvases();
    const Popup popups[] = {
        {"Canvas/SettingsUi", [this] { ASSERT_TRUE(driver.Tap("Canvas/MainMenu/SettingsButton")); },
         [this] { ASSERT_TRUE(driver.Tap("Canvas/SettingsUi/Panel/ExitButton")); }},
        {"Canvas/RareItemUI",
         [canvases] {
             // No level has been played in this scene, so the test puts a shop item in lastSO
             // itself before asking for the screen.
             Core::Managers::PlatformManager::Instance()->lastSO =
                 canvases->shopUIController->GetAvaiableItemForInGame(1);
             canvases->ShowRareUIIfNecessary();
         },
         [canvases] { canvases->rareItemUI->LoseItButtonClicked(); }},
        {"Canvas/FacebookLoginUi", [canvases] { canvases->ShowFacebookLoginUi(); },
         [canvases] { canvases->HideFacebookLoginUi(); }},
    };
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.path);
        popup.open();
        driver.Advance(0.8f);
        // The banner must still be active here, otherwise the press would miss it for being hidden
        // and not for being covered.
        ASSERT_TRUE(BannerShown());
        const std::string blockedBy = Engine::ProbePress(driver.world(), BannerFrame).problem;
        // Matching only the start of the path accepts the popup itself or a child of it, such as
        // its panel.
        EXPECT_EQ(blockedBy.rfind(popup.path, 0), 0u) << "a press on the banner reached " << blockedBy;
        popup.close();
        driver.Advance(0.8f);
        // An empty problem means the press reaches the banner again, so this popup cannot affect
        // the check of the next one.
        EXPECT_EQ(Engine::ProbePress(driver.world(), BannerFrame).problem, "");
    }
    EXPECT_TRUE(opened.empty());
}

}  // namespace
